// Opening a saved file with the desktop's program for its kind, and knowing beforehand whether there is
// one (the desktop's opener starts and then fails silently when no program takes the kind).
#pragma once

#include <QString>
#include <QStringList>

namespace vx
{

// Whether the desktop has a program that opens the file: the desktop's opener (xdg-open) is installed,
// and a desktop entry opens the file's type or a type it derives from (its default application, an
// added association, or an entry listing the type), or a web browser is installed, which the opener
// gives what nothing else takes. `applicationFolders` replaces the standard folders of desktop entries
// and association lists (the XDG data and config folders) when it is not empty.
bool DesktopOpensFile(const QString& file, const QStringList& applicationFolders = {});
// Opens the file with the desktop's program for its kind; false, without starting anything, when
// DesktopOpensFile says no program opens it, or when the opener cannot be started.
bool OpenWithDesktopProgram(const QString& file);
// The message for a file no program opens: "No program on this computer opens .sav files; the file is
// saved as /path/name.sav."
QString NoProgramOpensText(const QString& file);

} // namespace vx
