// The document conversion as the import's forms run it, for the import tests: the session's settings,
// the program's folders and the progress line of the document.
#pragma once

#include "common/environment/ProgramState.h"
#include "engine/run/Session.h"
#include "import/DocumentConversion.h"

namespace vxtest
{

inline vx::DocumentConversionSettings importSettings(vx::Session& session, const QString& progressText = QString())
{
    vx::DocumentConversionSettings s = vx::WithProgramFolders(session.documentConversion(), session.program());
    s.progressText = progressText;
    return s;
}

} // namespace vxtest
