// The data window's commands that need no window.
#include "data/window/DataCommands.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/FileUtils.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectPackage.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vx
{

// The list is built on the first call and shared afterwards. QT_TRANSLATE_NOOP only marks a
// caption for translation and leaves the source text in place, so whoever shows it must translate
// it in the context "vx::DataWindow".
const QList<ConversionItem>& conversionItems()
{
    // A tag has a meaning only together with its command: tag 1 occurs with StringToNumeric,
    // StringToDate and TransformVariable. The item "N1" with the caption "-" carries no command.
    static const QList<ConversionItem> items {
        { "IntoNominal", QT_TRANSLATE_NOOP("vx::DataWindow", "String -> Nominal/Ordinal"), 3,
            DataCommand::TransformVariable },
        { "intoDocument", QT_TRANSLATE_NOOP("vx::DataWindow", "String -> Document"), 5,
            DataCommand::TransformVariable },
        { "StringNumeric1", QT_TRANSLATE_NOOP("vx::DataWindow", "String -> Numeric"), 1, DataCommand::StringToNumeric },
        { "StringDate2", QT_TRANSLATE_NOOP("vx::DataWindow", "String -> Date"), 0, DataCommand::StringToDate },
        { "StringDateTime2", QT_TRANSLATE_NOOP("vx::DataWindow", "String -> Date && Time"), 1,
            DataCommand::StringToDate },
        { "intoInteger", QT_TRANSLATE_NOOP("vx::DataWindow", "Float -> Integer"), 1, DataCommand::TransformVariable },
        { "intoString2", QT_TRANSLATE_NOOP("vx::DataWindow", "Float -> String"), 6, DataCommand::TransformVariable },
        { "IntoNominal2", QT_TRANSLATE_NOOP("vx::DataWindow", "Float -> Nominal/Ordinal"), 3,
            DataCommand::TransformVariable },
        { "intoFloat", QT_TRANSLATE_NOOP("vx::DataWindow", "Integer -> Float"), 2, DataCommand::TransformVariable },
        { "intoString3", QT_TRANSLATE_NOOP("vx::DataWindow", "Integer -> String"), 7, DataCommand::TransformVariable },
        { "IntoNominal3", QT_TRANSLATE_NOOP("vx::DataWindow", "Integer -> Nominal/Ordinal"), 3,
            DataCommand::TransformVariable },
        { "intoString", QT_TRANSLATE_NOOP("vx::DataWindow", "Nominal -> String"), 4, DataCommand::TransformVariable },
        { "NominalDate1", QT_TRANSLATE_NOOP("vx::DataWindow", "Nominal -> Date"), 100, DataCommand::StringToDate },
        { "NominalDateTime1", QT_TRANSLATE_NOOP("vx::DataWindow", "Nominal -> Date && Time"), 101,
            DataCommand::StringToDate },
        { "DateString1", QT_TRANSLATE_NOOP("vx::DataWindow", "Date -> String"), 8, DataCommand::TransformVariable },
        { "DateNominal1", QT_TRANSLATE_NOOP("vx::DataWindow", "Date -> Nominal/Ordinal"), 3,
            DataCommand::TransformVariable },
        { "DocumentToString2", QT_TRANSLATE_NOOP("vx::DataWindow", "Document -> String"), -1,
            DataCommand::DocumentToString },
        { "FilenameDocuments1", QT_TRANSLATE_NOOP("vx::DataWindow", "Filename -> Document"), -1,
            DataCommand::FilenameToDocument },
        { "FloatDate2", QT_TRANSLATE_NOOP("vx::DataWindow", "Float -> Date"), 10, DataCommand::TransformVariable },
        { "FloatDate1", QT_TRANSLATE_NOOP("vx::DataWindow", "Float -> Date && Time"), 12,
            DataCommand::TransformVariable },
        { "IntegerDate1", QT_TRANSLATE_NOOP("vx::DataWindow", "Integer -> Date"), 11, DataCommand::TransformVariable },
        { "N1", "-", -1, DataCommand::None },
        { "Recode1", QT_TRANSLATE_NOOP("vx::DataWindow", "Recode..."), -1, DataCommand::Recode },
        { "Numericcomputation1", QT_TRANSLATE_NOOP("vx::DataWindow", "Compute Number..."), -1,
            DataCommand::NumericTransform },
        { "Binning1", QT_TRANSLATE_NOOP("vx::DataWindow", "Binning..."), -1, DataCommand::Binning },
        { "Transform2", QT_TRANSLATE_NOOP("vx::DataWindow", "Transform Document..."), -1,
            DataCommand::TransformDocument },
        { "Transformdate1", QT_TRANSLATE_NOOP("vx::DataWindow", "Transform Date && Time..."), -1,
            DataCommand::TransformDate },
    };
    return items;
}

// The answer depends on the type code and, for types 2 and 3 alone, on the value labels. An
// unknown type gets just the three items that are always there, with recoding disabled.
ConversionOffer offerConversions(int fieldType, bool hasValueLabels)
{
    ConversionOffer o;
    o.shown << QStringLiteral("N1") << QStringLiteral("Recode1") << QStringLiteral("Numericcomputation1");
    // The names must equal the objectName entries of conversionItems() letter for letter, mixed
    // case included ("IntoNominal" but "intoDocument"); a misspelt one is not noticed here.
    auto show = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            o.shown << QLatin1String(n);
    };
    switch (fieldType) {
    case 1:
        show({ "intoDocument", "IntoNominal", "StringNumeric1", "StringDate2", "StringDateTime2" });
        o.recodeEnabled = true;
        break;
    case 2:
    case 3:
        // An integer with value labels is treated as nominal and can become a string or a date;
        // without labels it is a plain number that can also be binned.
        if (hasValueLabels)
            show({ "intoString", "NominalDate1", "NominalDateTime1" });
        else
            show({ "intoFloat", "intoString3", "IntegerDate1", "IntoNominal3", "Binning1" });
        o.recodeEnabled = true;
        break;
    case 6:
        show({ "intoInteger", "intoString2", "FloatDate1", "FloatDate2", "IntoNominal2", "Binning1" });
        o.recodeEnabled = true;
        break;
    case 9:
        // Dates leave recodeEnabled false, so "Recode..." is listed for them but cannot be chosen.
        show({ "DateString1", "DateNominal1", "Transformdate1" });
        break;
    case 11:
        show({ "DateString1", "Transformdate1" });
        break;
    case 15:
        show({ "DocumentToString2", "Transform2" });
        break;
    case 16:
        show({ "intoDocument", "Transform2" });
        break;
    default:
        break;
    }
    return o;
}

// The output is written only on success, and the pointer may be null when just the yes or no is
// wanted.
bool linkUrl(const QString& text, QUrl* url)
{
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        return false;
    // Strict mode makes the parser reject malformed text instead of repairing it, so the address
    // handed back is the one the cell holds.
    const QUrl u(t, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || u.host().isEmpty())
        return false;
    if (url)
        *url = u;
    return true;
}

// The steps run from harmless to destructive: make the folder, list the package, check each member
// name, delete the earlier set, unpack. A return before the deletion leaves the earlier files
// alone.
bool UnpackProjectPackage(const QString& workFolder, const QString& package, const UnpackLimits& limits, QString* error)
{
    // These are the working files of a set and their backups. Only files with these names are
    // deleted, so anything else in the folder stays.
    static const char* const names[] = { "MRWProj.DBF", "MRWProj.FPT", "MRWProj.DBF.BAK", "MRWProj.FPT.BAK",
        "MRWProj.STR.BAK", "MRWProj.VLB.BAK", "MRWProj.WPJ.BAK", "MRWProj.STR", "MRWProj.SET", "MRWproj.VLB",
        "MRWProj.OPT", "MRWProj.WPJ", "MRWProj.QRY", "MRWProj.SUP" };
    const QString& folder = workFolder;
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        if (error)
            *error = QCoreApplication::translate("vx::DataCommands", "The work folder's side folder cannot be made.");
        return false;
    }
    // The package is checked before anything is deleted: a refused one leaves the earlier set.
    bool readable = false;
    const QStringList members = ListPackageMembers(package, &readable);
    if (!readable) {
        if (error)
            *error = QStringLiteral("%1 is not a project package.").arg(package);
        return false;
    }
    // One bad name refuses the whole package, and the loop finishes before the first deletion.
    for (const QString& m : members)
        if (!IsSafeMemberName(m)) {
            if (error)
                *error = QCoreApplication::translate(
                    "vx::DataCommands", "The package holds a member outside its folder: %1")
                             .arg(m);
            return false;
        }
    // Earlier files are deleted whatever the letter case of their names.
    const QStringList present = QDir(folder).entryList(QDir::Files);
    for (const char* n : names)
        for (const QString& f : present)
            if (f.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                ForceDeleteFile(QDir(folder).filePath(f));
    QString detail;
    // The earlier set is already gone at this point, so a failure here does not bring it back; the
    // detail text goes into the error message.
    const UnpackResult r = UnpackPackage(package, folder, &detail, limits);
    if (r != UnpackResult::Done) {
        if (error)
            *error = QCoreApplication::translate("vx::DataCommands", "The package %1 cannot be unpacked: %2")
                         .arg(package, detail);
        return false;
    }
    return true;
}

namespace
{
    // The new time and the zeroed running time are set in memory first and then copied to the
    // options file, so they hold for the session even when that file cannot be written.
    void startNewBackupPeriod(ProjectState& project)
    {
        project.ProjectLastBackup = QDateTime::currentDateTime();
        project.ProjectRunningTime = 0;
        // Without an options file the new period exists in memory only.
        if (project.ProjectOptionsFile.isEmpty())
            return;
        try {
            IniFile ini(project.ProjectOptionsFile);
            ini.writeString(QStringLiteral("OPTIONS"), QStringLiteral("Last Backup"),
                project.ProjectLastBackup.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            ini.writeString(QStringLiteral("OPTIONS"), QStringLiteral("Running time"), QStringLiteral("0"));
            ini.save();
        } catch (const std::exception&) {
            // The backup is made; without its date the program only reminds of the next one sooner.
        }
    }
} // namespace

// An empty package name or a closed project is answered with a Failed outcome before anything is
// changed.
SaveOutcome SaveProjectAs(const ProjectContext& open, const QString& package)
{
    ProjectState& project = open.project;
    if (package.isEmpty() || project.DataFileName.isEmpty())
        return { SaveOutcome::Status::Failed, package,
            QCoreApplication::translate("vx::DataCommands", "No project is open.") };
    // The project takes the new name once the package is written (a failed save keeps the old one).
    startNewBackupPeriod(project);
    // The new backup period is started before this call, so the options file on disk already has
    // the new time when the package is written.
    return SaveOpenProject(open, package, true);
}

// The order matters: close the files, rename them, point the project at the new names, open the
// table again, then save.
SaveOutcome SaveExplorerSet(const ProjectContext& open, const QString& package)
{
    DataModule& dm = open.data;
    ProjectState& project = open.project;
    if (package.isEmpty() || project.DataFileName.isEmpty())
        return { SaveOutcome::Status::Failed, package,
            QCoreApplication::translate("vx::DataCommands", "No project is open.") };
    // The table and the report store are closed first, because Windows refuses to rename files
    // that are held open and an open table would go on using the old names.
    dm.CloseTable();
    dm.projectFiles().reportStore().close();
    const QDir dir = QFileInfo(project.DataFileName).absoluteDir();
    // Only these seven kinds are taken over; "vxproj.DBF", for example, becomes "MRWProj.dbf". A
    // kind that is absent is skipped.
    static const char* const exts[] = { "dbf", "wpj", "fpt", "str", "vlb", "sup", "idx" };
    // The folder is listed once before the renaming, so the loops do not see the files they have
    // just produced.
    const QStringList present = dir.entryList(QDir::Files);
    for (const char* e : exts) {
        const QString from = QStringLiteral("VXProj.") + QLatin1String(e);
        for (const QString& f : present)
            if (f.compare(from, Qt::CaseInsensitive) == 0) {
                const QString to = dir.filePath(QStringLiteral("MRWProj.") + QLatin1String(e));
                // QFile::rename does not overwrite an existing file, so a leftover with the target
                // name has to go first.
                QFile::remove(to);
                QFile::rename(dir.filePath(f), to);
            }
    }
    // Both paths are changed before the table is opened and before startNewBackupPeriod, which
    // writes to ProjectOptionsFile; the old names no longer exist after the renaming.
    project.DataFileName = dir.filePath(QStringLiteral("MRWProj.dbf"));
    project.ProjectOptionsFile = dir.filePath(QStringLiteral("MRWProj.wpj"));
    dm.OpenDataFile(project.DataFileName);
    // Here the project takes the package name before the save, so it keeps that name even when the
    // save fails.
    project.ProjectFileName = package;
    startNewBackupPeriod(project);
    return SaveOpenProject(open, package, true);
}

bool DeleteCurrentCase(DataModule& data, ProjectState& project)
{
    // The engine pointer is null when the records do not come from a table, and such a source is
    // left untouched.
    VfpTable* engine = data.Records().tableEngine();
    if (project.DataFileName.isEmpty() || !engine)
        return false;
    VfpTable& t = *engine;
    // Record numbers start at 1, so a smaller number or the end of the table means there is no
    // current case, as in an empty table.
    if (!t.isOpen() || t.recNo() < 1 || t.eof())
        return false;
    // The table is rewritten without the case at once, as the other deletions do: a case only marked
    // deleted still counted among the project's cases (the status bar kept "233 cases" for 232 shown).
    data.controls().DisableDataControls();
    // The record is first marked and then removed by packing. An exception from either step turns
    // the controls on again and skips the change marks below, which are set only after both have
    // succeeded.
    try {
        t.deleteRecord();
        PackProjectTable(data, project);
    } catch (...) {
        data.controls().EnableDataControls();
        throw;
    }
    data.controls().EnableDataControls();
    project.ProjectModified = true;
    project.SettingsChanged = true;
    return true;
}

// The checks on the text come first and the disk is asked last; every refusal gives the same empty
// string, without a reason.
QString DocumentFileForValue(const QString& value, const QString& projectFolder)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        return QString();
    const QString ext = QFileInfo(v).suffix().toUpper();
    // The dots on both sides force a match of the whole extension: "a.docx" gives ".DOCX.", which
    // is in the list, while "a.do" gives ".DO.", which is not.
    const QString key = ext.isEmpty() ? QStringLiteral(".") : QLatin1Char('.') + ext + QLatin1Char('.');
    if (!QStringLiteral(".DOCX.DOC.TXT.PDF.HTM.HTML.RTF.").contains(key))
        return QString();
    // Whole path parts are compared, so "../a.txt" is refused while "a..b.txt" passes. The test
    // also applies to absolute paths.
    const QStringList parts = QDir::fromNativeSeparators(v).split(QLatin1Char('/'));
    if (parts.contains(QStringLiteral("..")))
        return QString();
    QString path;
    // A relative name is looked up under the project folder. Without such a folder it is refused,
    // since it would otherwise be resolved against the current directory.
    if (QFileInfo(v).isAbsolute())
        path = v;
    else if (!projectFolder.isEmpty())
        path = QDir(projectFolder).filePath(v);
    else
        return QString();
    const QFileInfo fi(path);
    // Folders and missing files are refused, and so is a symbolic link, even one that leads to an
    // existing document.
    if (!fi.exists() || !fi.isFile() || fi.isSymLink())
        return QString();
    return fi.absoluteFilePath();
}

} // namespace vx
