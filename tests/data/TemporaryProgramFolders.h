// The program's work folder and settings files moved into a test's temporary folder, so that the data
// module's tests never touch the user's own.
#pragma once

#include "common/environment/ProgramState.h"
#include "common/settings/Settings.h"

#include <QDir>
#include <QTemporaryDir>

namespace vxtest
{

// Work folder dir/work/ (made) with its side folder dir/work/MRW_Temp/ (not made), program settings dir/verbarix.ini, maker settings dir/quennick.ini.
inline void useTemporaryProgramFolders(const QTemporaryDir& dir, vx::ProgramState& program)
{
    program.WorkFolder = dir.filePath(QStringLiteral("work")) + QLatin1Char('/');
    QDir().mkpath(program.WorkFolder);
    program.WorkTempFolder = program.WorkFolder + QStringLiteral("MRW_Temp/");
    program.ProgramSettingsFile = dir.filePath(QStringLiteral("verbarix.ini"));
    program.MakerSettingsFile = dir.filePath(QStringLiteral("quennick.ini"));
}

} // namespace vxtest
