// Monitoring of folders, data files and online sources for new cases.
#include "import/Monitoring.h"

#include "common/archive/Compression.h"
#include "common/environment/ProjectState.h"
#include "common/environment/Startup.h"
#include "common/files/FileUtils.h"
#include "common/richtext/RtfWriter.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/table/VfpTable.h"
#include "data/variables/VariableInfo.h"
#include "import/DocumentConversion.h"
#include "import/ImportDispatch.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextDocument>

#include <algorithm>

#include <stdexcept>

namespace vx
{

namespace
{
    // Looks for new material at a project's monitored source and appends it as cases to the
    // project table. RunMonitorCheck sends the settings, which ReadMonitorSettings takes from the
    // project options, down one of three routes: documents in a folder, a compressed archive of
    // tab-separated lines, or a table in a folder delivered by the libraryAppend callback. The
    // folder and archive routes first pass confirmSource, whose Yes is kept in an ini file under a
    // hash of the source. Each route asks before it adds, and appendDone afterwards refreshes the
    // case count. Changed data files take a separate path through CheckMonitoredFileModified,
    // which only answers whether to append.
    const QString kMonitor = QStringLiteral("MONITOR");

    // Text that is not a whole number, a missing option included, gives def. A number out of range
    // passes through, so callers that cast the result to an enum must check it first.
    int readInt(const ProjectState& project, const QString& key, int def)
    {
        bool ok = false;
        const int v = ReadProjectOption(project, kMonitor, key).trimmed().toInt(&ok);
        return ok ? v : def;
    }

    // For "a", tab, "b", n = 2 gives "b" and n = 3 an empty string, so callers need not check how
    // many fields a source has.
    QString tabField(const QString& text, int n) // from 1
    {
        const QStringList parts = text.split(QLatin1Char('\t'));
        return n >= 1 && n <= parts.size() ? parts.at(n - 1) : QString();
    }

    // A missing or unreadable number gives -1. As a remembered day or size this is lower than any
    // real one, so MonitoredFileChanged then tends to report a change.
    qint64 tabFieldInt(const QString& text, int n)
    {
        bool ok = false;
        const qint64 v = tabField(text, n).trimmed().toLongLong(&ok);
        return ok ? v : -1;
    }

    // The list must leave here sorted, since folderCheck looks files up with std::binary_search
    // and an unsorted list would make known files look new. Without a readRemembered callback the
    // list is empty and every matching file counts as new.
    QStringList rememberedFiles(const MonitorLinks& links)
    {
        QStringList list = (links.readRemembered ? links.readRemembered() : QString())
                               .split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
        list.sort();
        return list;
    }

    // The section of the confirmations file, shared by IsMonitorConfirmed and ConfirmMonitor.
    // Under another name, confirmations already given would no longer be found.
    const QString kConfirmedSection = QStringLiteral("MONITOR CONFIRMED");

    // For display only: a relative path is made absolute, so that a question names the real place.
    // Lookups use their own spelling of a path, not this one.
    QString folderShown(const QString& folder)
    {
        return QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absolutePath()));
    }

    // What is done to a file once imported, as the questions say it.
    QString actionText(const MonitorSettings& s)
    {
        // Leave shares the return after the switch, which thereby also covers a value outside the
        // three actions. This agrees with folderCheck, which does nothing to the file in that
        // case.
        switch (s.action) {
        case MonitorAction::Delete:
            return QCoreApplication::translate(
                "vx::Monitoring", "Each file imported is then DELETED from this folder.");
        case MonitorAction::Move:
            return QCoreApplication::translate("vx::Monitoring", "Each file imported is then moved to %1.")
                .arg(folderShown(s.storageFolder));
        case MonitorAction::Leave:
            break;
        }
        return QCoreApplication::translate("vx::Monitoring", "The files imported are left in place.");
    }

    // One key per machine, project, folder and action (the storage folder with it): a confirmation
    // given for one of them says nothing about another.
    QString confirmationKey(const QString& projectFile, const MonitorSettings& s)
    {
        // Resolves links and relative parts, so that two spellings of one folder give the same
        // key. Qt returns an empty canonical path for something that does not exist; the cleaned
        // absolute path then stands in.
        auto canonical = [](const QString& path) {
            const QFileInfo info(path);
            const QString c = info.canonicalFilePath();
            return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
        };
        // The mode is part of the key, so a Yes to a folder never counts for an archive. An online
        // source is known by the first part of connect alone, the archive path: a changed list of
        // field names does not ask again.
        QStringList parts { QSysInfo::machineHostName(), canonical(projectFile), QString::number(int(s.mode)) };
        if (s.mode == MonitorMode::Online)
            parts << canonical(s.connect.section(QChar(30), 0, 0));
        else
            parts << canonical(s.folder) << QString::number(int(s.action))
                  << (s.action == MonitorAction::Move ? canonical(s.storageFolder) : QString());
        // Hashing turns paths of any length and content into 64 hexadecimal digits, free of the
        // equals signs and line breaks that would upset an ini key.
        return QString::fromLatin1(
            QCryptographicHash::hash(parts.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex());
    }

    // Asked when the folder (or an online source's archive) was not confirmed for this project here;
    // Yes records the confirmation.
    bool confirmSource(
        const QString& projectFile, const MonitorSettings& s, const MonitorLinks& links, WorkReporter& reporter)
    {
        // With no confirmations file set, nothing can be looked up or recorded, so the question
        // comes at each check that finds something new.
        if (!links.confirmationsFile.isEmpty() && IsMonitorConfirmed(links.confirmationsFile, projectFile, s))
            return true;
        const QString question = s.mode == MonitorMode::Online
            ? QCoreApplication::translate("vx::Monitoring",
                "The project %1 asks to take new cases from the archive\n%2\nand then to DELETE it, with the "
                "article files it names in its folder.\n\nYou have not confirmed this source for this project "
                "on this computer. Take the new cases from it?")
                  .arg(QFileInfo(projectFile).fileName(), folderShown(s.connect.section(QChar(30), 0, 0)))
            : QCoreApplication::translate("vx::Monitoring",
                "The project %1 asks to monitor the folder\n%2\nand to import the new documents found there. "
                "%3\n\nYou have not confirmed this folder for this project on this computer. Monitor this "
                "folder?")
                  .arg(QFileInfo(projectFile).fileName(), folderShown(s.folder), actionText(s));
        // A No is not recorded either, so the next check with new material asks again.
        if (!reporter.askYesNo(question))
            return false;
        if (!links.confirmationsFile.isEmpty()) {
            try {
                ConfirmMonitor(links.confirmationsFile, projectFile, s);
            } catch (const SettingsWriteError& e) {
                // The user said Yes: this check goes on, and the next one asks again.
                reporter.error(e.message());
            }
        }
        return true;
    }

    // The count is read from the table rather than added up, so records that were cancelled on the
    // way cannot distort it.
    void appendDone(ProjectState& project, ProgressState& progress, VfpTable& t)
    {
        project.ProjectModified = true;
        progress.TotalCaseCount = t.recordCount();
    }

    // Compares the folder's files with the remembered paths, then converts each new file and
    // stores it as RTF in a record of its own. A file is deleted, moved or remembered only after
    // its record has been posted, so one that fails earlier is found again by the next check.
    // Returns the number of cases added.
    int folderCheck(DataModule& dm, ProjectState& project, ProgressState& progress, const MonitorSettings& s,
        const DocumentConversionSettings& conversion, const MonitorLinks& links, WorkReporter& reporter)
    {
        // New cases go into a table only.
        VfpTable* engine = dm.Records().tableEngine();
        if (!engine || s.folder.isEmpty())
            return 0;
        QDir folder(s.folder);
        // Lists names without their path, from this folder only and not from folders below it. The
        // sort order, which ignores case, is also the order in which the new cases are added.
        const QStringList files
            = folder.entryList(MonitoredDocumentPatterns(), QDir::Files, QDir::Name | QDir::IgnoreCase);
        QStringList remembered = rememberedFiles(links);
        // Remembered entries are full paths with forward slashes, compared exactly and with regard
        // to case. A change in how this prefix is built would make every file already remembered
        // look new.
        const QString prefix = IncludeTrailingSlash(QDir::cleanPath(folder.absolutePath()) + QLatin1Char('/'));
        QStringList fresh;
        for (const QString& f : files)
            if (!std::binary_search(remembered.cbegin(), remembered.cend(), prefix + f))
                fresh << f;
        // Leaves before any question or message, so a check that finds nothing new stays silent.
        if (fresh.isEmpty())
            return 0;
        if (!confirmSource(project.ProjectFileName, s, links, reporter))
            return 0;
        // Without a document variable to hold them no file could be taken: say so rather than ask about an
        // import that would take nothing.
        if (engine->fieldIndex(s.documentVariable) < 0) {
            reporter.error(QCoreApplication::translate("vx::Monitoring",
                "The documents of %1 cannot be imported: the monitoring settings name no document "
                "variable of this project (\"%2\"). Choose one in Monitoring Settings.")
                               .arg(folderShown(s.folder), s.documentVariable));
            return 0;
        }
        int added = 0;
        QStringList notMoved;
        // Unlike the confirmation of the folder, this is asked for each batch. After a No the new
        // files are not remembered, so they are offered again at the next check.
        if (reporter.askYesNo(QCoreApplication::translate(
                "vx::Monitoring", "%1 new file(s) found in %2! Do you want to import them?\n%3")
                                  .arg(fresh.size())
                                  .arg(folderShown(s.folder), actionText(s)))) {
            VfpTable& t = *engine;
            const int docField = t.fieldIndex(s.documentVariable);
            const int idField = t.fieldIndex(QStringLiteral("R3C_N0"));
            const bool withFile = !s.fileVariable.isEmpty() && s.fileVariable != QLatin1String("<none>");
            const int fileField = withFile ? t.fieldIndex(s.fileVariable) : -1;
            const int fileLabels = withFile ? FindVariableIndex(dm.variables(), s.fileVariable) : -1;
            dm.controls().DisableDataControls();
            for (int i = 0; i < fresh.size(); ++i) {
                const QString name = fresh.at(i);
                const QString path = prefix + name;
                // Counts the file being started: with 4 files the values are 25, 50, 75 and 100,
                // so 100 is shown while the last file is still being converted.
                reporter.progress(QCoreApplication::translate("vx::Monitoring", "Importing file %1").arg(name), false,
                    double(i + 1) / double(fresh.size()) * 100.0);
                QTextDocument document;
                // Conversion comes before append(), so a file that cannot be converted leaves no
                // half-filled record to cancel.
                if (!ConvertDocumentFile(document, path, true, conversion, ReporterProgress(reporter)))
                    continue; // stays for the next check
                try {
                    t.append();
                    t.setValue(docField, writeRtf(document));
                    if (idField >= 0)
                        t.setValue(idField, MakeRandomId());
                    // The field gets the number of a value label, and the label is the file name
                    // without its last suffix: "report.v2.docx" gives "report.v2". Both the table
                    // field and the variable with its labels must therefore have been found.
                    if (fileField >= 0 && fileLabels >= 0)
                        t.setValue(fileField,
                            GetOrAddValueLabel(dm.variables(), fileLabels, QFileInfo(name).completeBaseName())
                                .toLongLong());
                    t.post();
                } catch (const std::exception&) {
                    try {
                        t.cancel();
                    } catch (const std::exception&) {
                        // No record was left in edit: there is nothing to drop.
                    }
                    continue; // the file stays where it is, for the next check
                }
                ++added;
                switch (s.action) {
                case MonitorAction::Delete:
                    QFile::remove(path);
                    break;
                case MonitorAction::Move: {
                    const QString target = IncludeTrailingSlash(s.storageFolder + QLatin1Char('/')) + name;
                    // A file of the same name already in the storage folder is never overwritten:
                    // the new one then counts as not moved, just as when the rename itself fails.
                    if (QFileInfo::exists(target) || !QFile::rename(path, target)) {
                        // Left where it was, it would come in again at the next check: it is
                        // remembered as left in place.
                        notMoved << name;
                        remembered << path;
                    }
                    break;
                }
                case MonitorAction::Leave:
                    remembered << path;
                    break;
                }
            }
            appendDone(project, progress, t);
            dm.controls().EnableDataControls();
        }
        // When every file was deleted or moved the list has not changed and need not be written.
        // Entries are never taken out of it, so a file that disappears and returns under the same
        // path is not offered again.
        if (s.action == MonitorAction::Leave || !notMoved.isEmpty()) {
            remembered.sort();
            remembered.removeDuplicates();
            if (links.writeRemembered)
                links.writeRemembered(remembered.join(QLatin1String("\r\n")));
        }
        // The records hold only label numbers, so labels added during the import have to be saved
        // as well. A failure here is reported, but the cases already added remain and are counted.
        try {
            SaveValueLabelsFile(dm.variables(), project);
        } catch (const std::exception& e) {
            reporter.error(QString::fromUtf8(e.what()));
        }
        reporter.progress(QString(), false, 0);
        if (!notMoved.isEmpty())
            reporter.message(QCoreApplication::translate(
                "vx::Monitoring", "These files could not be moved to %1 and were left in place:\r\n%2")
                                 .arg(s.storageFolder, notMoved.join(QLatin1String("\r\n"))));
        return added;
    }

    // Reads an archive whose lines after the first are cases with values separated by tabs. The
    // columns are named by connect, not by that first line: connect holds the archive path,
    // character 30, then the field names separated by character 31. Returns the number of cases
    // added.
    int archiveCheck(DataModule& dm, ProjectState& project, ProgressState& progress, const MonitorSettings& s,
        const DocumentConversionSettings& conversion, const QString& source, const MonitorLinks& links, bool report,
        WorkReporter& reporter)
    {
        // New cases go into a table only; the archive stays for it.
        VfpTable* engine = dm.Records().tableEngine();
        if (!engine)
            return 0;
        const QStringList connect = s.connect.split(QChar(30));
        const QString archive = connect.value(0);
        QStringList names = connect.value(1).split(QChar(31));
        // A name that is not a project field is replaced by its mapped field, or by an empty name
        // when there is none. The entry is kept even when empty, because position i in names must
        // match column i of each line.
        for (qsizetype i = names.size() - 1; i >= 0; --i)
            if (!dm.fields().FieldExists(names.at(i)))
                names[i] = GetMappedFieldName(dm, project, names.at(i));
        QStringList lines;
        if (archive.isEmpty() || !QFileInfo(archive).isFile()) {
            if (report)
                reporter.message(QCoreApplication::translate("vx::Monitoring", "No new case!"));
            return 0;
        }
        // Unpacked before any question, so that the number of cases can be named in it and an
        // unreadable archive is left where it is.
        if (!DecompressToStrings(archive, lines, links.archivePassword))
            return 0; // an archive that cannot be read gives nothing
        // The first line is not a case, so an archive with a single line has nothing to add.
        if (lines.size() <= 1) {
            if (report)
                reporter.message(QCoreApplication::translate("vx::Monitoring", "No new case!"));
            return 0;
        }
        if (!confirmSource(project.ProjectFileName, s, links, reporter))
            return 0;
        if (!reporter.askYesNo(QCoreApplication::translate("vx::Monitoring", "Do you want to import %1 new cases")
                                   .arg(lines.size() - 1)))
            return 0;
        // Reached only after both questions were answered Yes, with the whole content already held
        // in lines. Removing the archive keeps the next check from offering the same cases again.
        ForceDeleteFile(archive);
        // Article files of a feed are read and deleted only where the feed's own archive lies.
        const QString archiveFolder = QFileInfo(archive).absoluteDir().canonicalPath();
        VfpTable& t = *engine;
        dm.controls().DisableDataControls();
        QElapsedTimer began;
        began.start();
        int added = 0;
        int failed = 0;
        QString why;
        // Starts at 1 to pass over the first line. With 10 cases there are 11 lines, so case 5
        // shows about 45 percent; nothing is shown during the first half second, which spares
        // small imports the display.
        for (int n = 1; n < lines.size(); ++n) {
            if (began.elapsed() >= 500)
                reporter.progress(QCoreApplication::translate("vx::Monitoring", "Importation"), false,
                    double(n) / double(lines.size()) * 100.0);
            const QStringList values = lines.at(n).split(QLatin1Char('\t'));
            try {
                t.append();
                for (int i = 0; i < names.size(); ++i) {
                    const QString& name = names.at(i);
                    if (name.isEmpty())
                        continue;
                    const int field = t.fieldIndex(name);
                    if (field < 0)
                        continue;
                    // A line with fewer values than there are names gives an empty text here, and
                    // the field is cleared.
                    const QString value = values.value(i);
                    // Two levels of try: an error in one value costs only that field and the
                    // record goes on, while an error in append() or post() costs the whole case.
                    try {
                        if (value.isEmpty()) {
                            t.clearValue(field);
                        } else if (source == QLatin1String("RSS")
                            && name.compare(QLatin1String("ARTICLE"), Qt::CaseInsensitive) == 0) {
                            const QFileInfo article(value);
                            // Both sides are canonical paths, so a path with ".." or a link is
                            // judged by where it really leads. A file in a folder below the
                            // archive's does not match either; the field is then left as append()
                            // made it.
                            if (!article.isFile() || article.absoluteDir().canonicalPath() != archiveFolder)
                                continue;
                            QTextDocument document;
                            if (ConvertDocumentFile(document, article.absoluteFilePath(), false, conversion,
                                    ReporterProgress(reporter)))
                                t.setValue(field, writeRtf(document));
                            // Reached also when the conversion failed: the archive that named the
                            // article has been used up, so no later check would come back to this
                            // file.
                            QFile::remove(article.absoluteFilePath());
                        } else {
                            t.setValue(field, value);
                        }
                    } catch (const std::exception&) {
                        // a value that does not fit its variable is left out
                    }
                }
                t.post();
                ++added;
            } catch (const std::exception& e) {
                // Only the first error text is kept for the closing report, while failed counts
                // them all.
                if (failed++ == 0)
                    why = QString::fromUtf8(e.what());
                try {
                    t.cancel();
                } catch (const std::exception&) {
                    // No record was left in edit: there is nothing to drop.
                }
            }
        }
        appendDone(project, progress, t);
        dm.controls().EnableDataControls();
        reporter.progress(QString(), false, 0);
        // The source's archive is gone already: the cases that could not be added are told.
        if (failed > 0)
            reporter.error(
                QCoreApplication::translate("vx::Monitoring", "%1 of the %2 new cases could not be added to %3: %4")
                    .arg(failed)
                    .arg(lines.size() - 1)
                    .arg(t.path(), why));
        return added;
    }

    // Has libraryAppend deliver a folder with a project table, copies the table's records into the
    // project field by field, then removes the folder. Does not go through confirmSource; the
    // question with the number of cases is the only one. Returns the number of cases added.
    int libraryCheck(DataModule& dm, ProjectState& project, ProgressState& progress, const MonitorSettings& s,
        const QString& source, const LibraryAppend& libraryAppend, bool report, WorkReporter& reporter)
    {
        // No callback, an empty answer and a path that is not an existing folder all count as no
        // new case.
        const QString answer = libraryAppend ? libraryAppend(source, s.connect) : QString();
        if (answer.isEmpty() || !QFileInfo(answer).isDir()) {
            if (report)
                reporter.message(QCoreApplication::translate("vx::Monitoring", "No new case!"));
            return 0;
        }
        QString table;
        // Compared without regard to case, since the name may be written "mrwproj.dbf" on a file
        // system that tells the two apart.
        for (const QString& f : QDir(answer).entryList(QDir::Files))
            if (f.compare(QLatin1String("MRWProj.DBF"), Qt::CaseInsensitive) == 0)
                table = QDir(answer).filePath(f);
        int added = 0;
        if (table.isEmpty()) {
            reporter.message(QCoreApplication::translate("vx::Monitoring", "Does not exists!"));
            return 0;
        }
        try {
            VfpTable second;
            second.open(table, VfpTable::OpenMode::ReadOnly);
            second.first();
            if (reporter.askYesNo(QCoreApplication::translate("vx::Monitoring", "Do you want to import %1 new cases")
                                      .arg(second.recordCount()))) {
                VfpTable* engine = dm.Records().tableEngine();
                // Thrown rather than returned, so that the catch below reports it and the
                // delivered folder is still removed.
                if (!engine)
                    throw std::runtime_error("New cases can be added to a project table only.");
                VfpTable& t = *engine;
                // Built once, before the records are copied. A source field goes to the project
                // field of the same name, otherwise to the one mapped to it, and is left out when
                // there is neither. If two source fields reach the same target, the later one
                // overwrites the earlier.
                QList<QPair<int, int>> mapping; // source field, project field
                for (int i = 0; i < second.fieldCount(); ++i) {
                    const QString name = second.field(i).name;
                    int target = t.fieldIndex(name);
                    if (target < 0) {
                        const QString mapped = GetMappedFieldName(dm, project, name);
                        target = mapped.isEmpty() ? -1 : t.fieldIndex(mapped);
                    }
                    if (target >= 0)
                        mapping << qMakePair(i, target);
                }
                dm.controls().DisableDataControls();
                for (; !second.eof(); second.next()) {
                    t.append();
                    for (const auto& [from, to] : mapping) {
                        try {
                            // A null is not copied, so the target keeps what append() or an
                            // earlier source field put there.
                            if (!second.isNull(from))
                                t.setValue(to, second.value(from));
                        } catch (const std::exception&) {
                            // a value that does not fit is left out
                        }
                    }
                    t.post();
                    ++added;
                }
                appendDone(project, progress, t);
                dm.controls().EnableDataControls();
                WriteProjectOption(project, kMonitor, QStringLiteral("Connect"), s.connect);
            }
            // Closed before the folder is removed, because Windows does not delete a file that is
            // still open.
            second.close();
        } catch (const std::exception& e) {
            reporter.error(QString::fromUtf8(e.what()));
        }
        // Runs after a Yes, a No or an error alike. The callback must therefore return a folder
        // made for this purpose, since everything in it is deleted.
        QDir(answer).removeRecursively();
        return added;
    }
} // namespace

// Missing or unreadable numbers take the defaults given here, and a type or action outside its
// range falls back to None or Leave. Frequency and unit are passed on without a range check.
MonitorSettings ReadMonitorSettings(const ProjectState& project)
{
    MonitorSettings s;
    const int type = readInt(project, QStringLiteral("Type"), 0);
    s.mode = type >= 0 && type <= 3 ? MonitorMode(type) : MonitorMode::None;
    s.folder = ReadProjectOption(project, kMonitor, QStringLiteral("Folder"));
    s.documentVariable = ReadProjectOption(project, kMonitor, QStringLiteral("Document Variable"));
    s.fileVariable = ReadProjectOption(project, kMonitor, QStringLiteral("File variable"));
    s.requiredVariables = ReadProjectOption(project, kMonitor, QStringLiteral("Required variables"));
    s.optionalVariables = ReadProjectOption(project, kMonitor, QStringLiteral("Optional variables"));
    // Only an action written as one of the three is taken; no other text means Delete.
    const int action = readInt(project, QStringLiteral("Action"), int(MonitorAction::Leave));
    s.action = action >= 0 && action <= 2 ? MonitorAction(action) : MonitorAction::Leave;
    s.storageFolder = ReadProjectOption(project, kMonitor, QStringLiteral("Storage folder"));
    s.frequency = readInt(project, QStringLiteral("Frequency"), 1);
    s.unit = readInt(project, QStringLiteral("Unit"), 2);
    s.fields = ReadProjectOption(project, kMonitor, QStringLiteral("Fields"));
    s.source = ReadProjectOption(project, kMonitor, QStringLiteral("Source"));
    s.connect = ReadProjectOption(project, kMonitor, QStringLiteral("Connect"));
    return s;
}

// Fields, Source and Connect are read by ReadMonitorSettings but not written here, so the project
// keeps the values it has for them. The key names must match those of the reader letter for
// letter.
void WriteMonitorSettings(ProjectState& project, const MonitorSettings& s)
{
    WriteProjectOption(project, kMonitor, QStringLiteral("Type"), QString::number(int(s.mode)));
    WriteProjectOption(project, kMonitor, QStringLiteral("Folder"), s.folder);
    WriteProjectOption(project, kMonitor, QStringLiteral("Document Variable"), s.documentVariable);
    WriteProjectOption(project, kMonitor, QStringLiteral("File variable"), s.fileVariable);
    WriteProjectOption(project, kMonitor, QStringLiteral("Required variables"), s.requiredVariables);
    WriteProjectOption(project, kMonitor, QStringLiteral("Optional variables"), s.optionalVariables);
    WriteProjectOption(project, kMonitor, QStringLiteral("Action"), QString::number(int(s.action)));
    WriteProjectOption(project, kMonitor, QStringLiteral("Storage folder"), s.storageFolder);
    WriteProjectOption(project, kMonitor, QStringLiteral("Frequency"), QString::number(s.frequency));
    WriteProjectOption(project, kMonitor, QStringLiteral("Unit"), QString::number(s.unit));
    project.ProjectModified = true;
}

// Only the presence of the key counts, not its value. Any change that alters the key, such as
// another folder or action, makes the answer false again.
bool IsMonitorConfirmed(const QString& confirmationsFile, const QString& projectFile, const MonitorSettings& settings)
{
    const IniFile ini(confirmationsFile);
    return ini.valueExists(kConfirmedSection, confirmationKey(projectFile, settings));
}

void ConfirmMonitor(const QString& confirmationsFile, const QString& projectFile, const MonitorSettings& settings)
{
    IniFile ini(confirmationsFile);
    // The value is for people reading the file; the key alone is looked up.
    ini.writeString(kConfirmedSection, confirmationKey(projectFile, settings),
        folderShown(settings.folder) + QLatin1Char('\t') + QString::number(int(settings.action)));
    // A failure to write leaves here as an exception; confirmSource catches SettingsWriteError,
    // reports it and goes on with the check.
    ini.save();
}

// Judges by the last suffix only, without opening the file. The semicolons around the list and the
// suffix force a whole match: "XLS" is refused, although it is the beginning of "XLSX".
bool IsMonitorableDataFile(const QString& file)
{
    const QString ext = QFileInfo(file).suffix().toUpper();
    return !ext.isEmpty()
        && QStringLiteral(";XLSX;CSV;TAB;SAV;DAT;TSV;").contains(QLatin1Char(';') + ext + QLatin1Char(';'));
}

// QDir matches name filters without regard to case by default, so "report.pdf" is found by
// "*.PDF".
const QStringList& MonitoredDocumentPatterns()
{
    static const QStringList patterns { "*.DOC", "*.DOCX", "*.HTM", "*.HTML", "*.RTF", "*.PDF", "*.EPUB", "*.PPT",
        "*.PPTX", "*.TXT", "*.ODT", "*.XPS" };
    return patterns;
}

// The source text is a word, the path, the day and the size, separated by tabs. The word is not
// needed here; RunMonitorCheck reads it to choose the online route.
MonitoredDataFile ParseMonitoredSource(const QString& source)
{
    MonitoredDataFile f;
    f.path = tabField(source, 2);
    f.day = tabFieldInt(source, 3);
    f.size = tabFieldInt(source, 4);
    return f;
}

// Days are counted from 30 December 1899, with the time as a fraction. With day 45000 and size
// 2048 remembered, a file dated 45000.9 with 2148 bytes is unchanged, while 2149 bytes or a date
// of 45001.0 counts as a change. Later on the same day only growth by more than 100 bytes is
// noticed.
bool MonitoredFileChanged(const MonitoredDataFile& source, const QDateTime& fileTime, qint64 fileSize)
{
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    const double day = double(epoch.msecsTo(QDateTime(fileTime.date(), fileTime.time()))) / 86400000.0;
    return day >= double(source.day + 1) || fileSize > source.size + 100;
}

// The mapping is stored in the project's OPERATION section under the source field's name. One that
// points to a field the project no longer has gives an empty string, the same as no mapping.
QString GetMappedFieldName(DataModule& dm, const ProjectState& project, const QString& sourceField)
{
    const QString mapped = ReadProjectOption(project, QStringLiteral("OPERATION"), sourceField);
    return !mapped.isEmpty() && dm.fields().FieldExists(mapped) ? mapped : QString();
}

bool IsArchiveSource(const QString& word)
{
    const int kind = OnlineSourceKind(word);
    return kind == ImportKind::Twitter || kind == ImportKind::RssFeed || kind == ImportKind::Facebook
        || kind == ImportKind::Reddit;
}

// Kind 0 and YouTube belong to neither group, so RunMonitorCheck adds nothing for them. A new kind
// counts as a library source unless IsArchiveSource names it.
bool IsLibrarySource(const QString& word)
{
    const int kind = OnlineSourceKind(word);
    return kind != 0 && kind != ImportKind::YouTube && !IsArchiveSource(word);
}

// Returns the number of cases added; 0 also covers a refusal or a source that could not be read.
// The report flag controls the "No new case!" message of the online routes and has no effect on a
// folder.
int RunMonitorCheck(DataModule& dm, ProjectState& project, ProgressState& progress, const MonitorSettings& settings,
    const DocumentConversionSettings& conversion, const MonitorLinks& links, bool report, WorkReporter& reporter)
{
    if (project.DataFileName.isEmpty())
        return 0;
    switch (settings.mode) {
    case MonitorMode::Folder:
        return folderCheck(dm, project, progress, settings, conversion, links, reporter);
    case MonitorMode::Online: {
        const QString source = tabField(settings.source, 1);
        if (IsArchiveSource(source))
            return archiveCheck(dm, project, progress, settings, conversion, source, links, report, reporter);
        if (IsLibrarySource(source))
            return libraryCheck(dm, project, progress, settings, source, links.libraryAppend, report, reporter);
        return 0;
    }
    // Modes other than Folder and Online add nothing here; a changed data file is the business of
    // CheckMonitoredFileModified.
    default:
        return 0;
    }
}

// True means that the file has changed and the user agreed to append. The remembered day and size
// are not updated here, so the question returns until the caller stores new ones.
bool CheckMonitoredFileModified(const MonitorSettings& settings, WorkReporter& reporter, QString* file)
{
    const MonitoredDataFile source = ParseMonitoredSource(settings.source);
    // Set before the tests, so the caller gets the path even when the answer is false.
    if (file)
        *file = source.path;
    const QFileInfo info(source.path);
    // A missing file and an empty path end in the same message as an unchanged file.
    if (source.path.isEmpty() || !info.isFile() || !MonitoredFileChanged(source, info.lastModified(), info.size())) {
        reporter.message(QCoreApplication::translate("vx::Monitoring", "File not modified"));
        return false;
    }
    return reporter.askYesNo(QCoreApplication::translate(
        "vx::Monitoring", "The file %1 has been modified. Do you want to append new cases (if any)?")
                                 .arg(info.fileName()));
}

} // namespace vx
