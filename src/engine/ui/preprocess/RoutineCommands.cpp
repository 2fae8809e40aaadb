/*
 * Lists, creates, edits and deletes the preprocessing routines kept as ".exp" files. Creating and
 * editing use either the shared Python editor or a local ExternalRoutineDialog, and write the file
 * only after the dialog was accepted. When a file is edited, its first line picks the dialog. A
 * standard exception raised on the way is shown as an error message and becomes a false result.
 */
#include "engine/ui/preprocess/RoutineCommands.h"

#include "common/environment/ProgramState.h"
#include "common/files/FileUtils.h"
#include "common/settings/IniFile.h"
#include "common/strings/StringUtils.h"
#include "common/ui/InputLineDialog.h"
#include "common/userio/Messages.h"
#include "engine/model/LemmaExceptions.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "engine/ui/preprocess/ExternalRoutineDialog.h"
#include "engine/ui/preprocess/PythonEditorDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vx
{

QStringList PreprocessingRoutineNames(const ProgramState& program)
{
    QStringList names;
    // The file list arrives as one text with CRLF between names. The first occurrence of a name
    // keeps its place and later ones are dropped; the comparison is case-sensitive.
    for (const QString& n :
        ListProofFiles(program, QStringLiteral("*.exp"), true).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (!names.contains(n))
            names << n;
    return names;
}

bool CreatePreprocessingRoutine(Session& session, QWidget* parent, NewRoutineKind kind, QString* name)
{
    QString value;
    if (!ShowMyQuery(QCoreApplication::translate("RoutineCommands", "External Process"),
            QCoreApplication::translate("RoutineCommands", "Name"), value))
        return false;
    value = value.trimmed();
    if (value.isEmpty()) {
        ShowProgramMessage(QCoreApplication::translate("RoutineCommands", "Name required!"));
        return false;
    }
    const QString& folder = session.program().SpellingFolder;
    // With an empty folder the path below would be relative to the current directory, so nothing
    // is created.
    if (folder.isEmpty())
        return false;
    QDir().mkpath(folder);
    // No separator is added, so SpellingFolder has to end with one.
    const QString file = folder + value + QStringLiteral(".exp");
    if (QFileInfo::exists(file)
        && !AskYesNo(QCoreApplication::translate(
            "RoutineCommands", "This external routine already exists. Do you want to overwrite it?")))
        return false;
    bool written = false;
    try {
        if (kind == NewRoutineKind::Python) {
            PythonEditorDialog& editor = pythonEditor(session, parent);
            // SaveRoutine runs only if the editor was closed with OK; after Cancel the old file is
            // left as it was.
            written = editor.NewRoutine(value) && editor.SaveRoutine(file);
        } else {
            ExternalRoutineDialog dialog(session, parent);
            if (dialog.exec() == QDialog::Accepted) {
                // A new routine replaces the old file whole: no key of it stays.
                ForceDeleteFile(file);
                dialog.SavePreprocessingRoutine(file);
                written = true;
            }
        }
    } catch (const std::exception& e) {
        // Arrives here, for instance, when the session has no Python interpreter or the settings
        // cannot be written.
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
    // The caller's name is touched only on success, and may be null.
    if (written && name)
        *name = value;
    return written;
}

bool EditPreprocessingRoutine(Session& session, QWidget* parent, const QString& file)
{
    try {
        QStringList lines;
        LoadUnicodeStrings(lines, file);
        if (!lines.isEmpty() && lines.first() == QLatin1String("[PYTHON]")) {
            // SaveRoutine puts this line back, so leaving it in the script would double it. A file
            // with nothing after it gives an empty script, for which EditRoutine returns false
            // without opening.
            lines.removeFirst();
            PythonEditorDialog& editor = pythonEditor(session, parent);
            return editor.EditRoutine(lines.join(QLatin1Char('\n'))) && editor.SaveRoutine(file);
        }
        ExternalRoutineDialog dialog(session, parent);
        dialog.LoadPreprocessingRoutine(file);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        dialog.SavePreprocessingRoutine(file);
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
}

bool DeletePreprocessingRoutine(const ProgramState& program, const QString& name)
{
    if (!AskYesNo(QCoreApplication::translate("RoutineCommands", "Are you sure you want to delete this routine?")))
        return false;
    const QString file = FindProofFile(program, name + QStringLiteral(".exp"));
    if (!file.isEmpty())
        ForceDeleteFile(file);
    return !file.isEmpty();
}

void RefillLemmatizationList(const ProgramState& program, TextProcessingOptions& options)
{
    options.FillLemmatizationList(LemmatizationFolders(program));
}

} // namespace vx
