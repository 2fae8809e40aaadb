// Documents as cases (see DocumentListImport.h).
#include "import/DocumentListImport.h"

#include "common/files/ReadLimits.h"
#include "common/richtext/RtfWriter.h"
#include "common/strings/StringUtils.h"
#include "data/labels/ValueLabels.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"
#include "import/DocumentConversion.h"
#include "import/ImportTable.h"
#include "import/OldDocumentFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextDocument>

namespace vx
{

namespace
{
    // The folder of a file with its trailing "/".
    QString folderOf(const QString& file)
    {
        // Separators become "/" first, so the search below works on either style of path. A bare
        // file name has no "/": lastIndexOf gives -1, left(0) follows, and the folder is empty.
        const QString path = QDir::fromNativeSeparators(file);
        return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    }

    // "/" on its own (or "C:/"): no common folder worth cutting locations by.
    bool isRoot(const QString& folder)
    {
        // An empty folder passes too, so callers treat "no common folder" and "only the root in
        // common" alike.
        return folder.size() <= 3;
    }

    // The label text of a ".VLB" line "code = 'text'".
    bool splitLabelLine(const QString& line, int& code, QString& text)
    {
        // The first " = '" splits the line and only the final quote is dropped, so quotes inside
        // the label survive. For "12 = 'Report'", eq is 2 and the size 13: the text is mid(6, 6),
        // "Report", and the code 12. A code that is not a number gives false.
        const qsizetype eq = line.indexOf(QLatin1String(" = '"));
        if (eq < 0 || !line.endsWith(QLatin1Char('\'')))
            return false;
        bool ok = false;
        code = line.left(eq).trimmed().toInt(&ok);
        text = line.mid(eq + 4, line.size() - eq - 5);
        return ok;
    }
} // namespace

// Starts with the first file's folder and only ever shortens it. The comparison is by exact
// characters, so letter case counts. The result ends in "/" when it comes out of the last steps,
// and RelativeFileLocation relies on that to cut whole names.
QString FindCommonFolder(const QStringList& files)
{
    if (files.isEmpty())
        return QString();
    QString common = folderOf(files.first());
    for (qsizetype n = 1; n < files.size(); ++n) {
        const QString folder = folderOf(files.at(n));
        if (folder.startsWith(common))
            continue;
        // The isEmpty tests must come first, because at(0) needs at least one character.
        if (folder.isEmpty() || common.isEmpty() || folder.at(0) != common.at(0))
            return common; // another root: locations of its files keep their full folder
        qsizetype i = 0;
        while (i < folder.size() && i < common.size() && folder.at(i) == common.at(i))
            ++i;
        common = common.left(i);
    }
    // Only whole folder names: a cut inside a name ("/data/ab" of "/data/abc/" and "/data/abd/") goes
    // back to the last "/".
    common = common.left(common.lastIndexOf(QLatin1Char('/')) + 1);
    // A file lying directly in the common folder would get an empty location, so the folder moves
    // up one level. With "/data/a/x.doc" and "/data/a/b/y.doc", "/data/a/" becomes "/data/" and
    // the locations read "a" and "a/b". A root has no level above it and is left as it is.
    if (!isRoot(common)) {
        for (const QString& f : files)
            if (folderOf(f) == common) {
                const QString withoutSlash = common.left(common.size() - 1);
                common = withoutSlash.left(withoutSlash.lastIndexOf(QLatin1Char('/')) + 1);
                break;
            }
    }
    return common;
}

QString RelativeFileLocation(const QString& file, const QString& commonFolder)
{
    // Two forms come out of here: a file below commonFolder gives a relative path without the last
    // "/", while any other file, or a root or empty commonFolder, gives the full folder with its
    // "/".
    QString folder = folderOf(file);
    if (isRoot(commonFolder) || !folder.startsWith(commonFolder))
        return folder;
    folder = folder.mid(commonFolder.size());
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

LabelCodes::LabelCodes(QStringList labelLines)
    : lines_(std::move(labelLines))
{
}

// Equal texts share one code, so two files of the same name in different folders get the same FILE
// value. The search goes through all lines for each call, and the text is trimmed first so that
// spaces at the ends make no second label.
int LabelCodes::codeFor(const QString& text)
{
    const QString wanted = text.trimmed();
    for (const QString& line : lines_) {
        int code = 0;
        QString label;
        if (splitLabelLine(line, code, label) && label == wanted)
            return code;
    }
    // Codes follow the number of lines: a list that starts empty gives 1, 2, 3 in the order the
    // texts first appear.
    const int code = int(lines_.size()) + 1;
    // The text goes in with the last arg, so a "%1" or "%2" inside a file name is not replaced.
    lines_ << QStringLiteral("%1 = '%2'").arg(code).arg(wanted);
    return code;
}

// An empty array is the only sign of failure. A filled *why is not one, since a document read with
// parts left out also sets it.
QByteArray ReadDocumentAsRtf(const QString& file, const DocumentConversionSettings& settings,
    const ConversionProgress& progress, OldDocumentBatch* batch, QString* why)
{
    QTextDocument document;
    // writeRtf is inside the try as well, so running out of memory while writing is reported like
    // a failed conversion. bad_alloc derives from std::exception and has to be caught first to get
    // its own message.
    try {
        if (!ConvertDocumentFile(document, file, settings.removeImages, settings, progress, why, batch))
            return QByteArray();
        return writeRtf(document);
    } catch (const std::bad_alloc&) {
        // The file is listed as not imported, with the reason.
        if (why)
            *why = OutOfMemoryMessage(file);
        return QByteArray();
    } catch (const std::exception& e) {
        // The file is listed as not imported, with the reason.
        if (why)
            *why = QStringLiteral("%1: %2").arg(file, QString::fromUtf8(e.what()));
        return QByteArray();
    }
}

// Tries the failed files again and takes out those that now succeed; the rest keep their order. A
// pass that recovers nothing ends the work early: with 3 passes, if the second recovers none, the
// third is not run. stop is asked only before a pass, not between files.
void RetryFailedDocuments(QStringList& failed, int passes, const std::function<void()>& pause,
    const std::function<bool(const QString& file)>& tryOne, const std::function<bool()>& stop)
{
    for (int pass = 0; pass < passes && !failed.isEmpty() && !(stop && stop()); ++pass) {
        const qsizetype before = failed.size();
        // Runs from the end so that removeAt does not shift the entries still to be tried.
        for (qsizetype i = failed.size() - 1; i >= 0; --i) {
            if (pause)
                pause();
            if (tryOne(failed.at(i)))
                failed.removeAt(i);
        }
        if (failed.size() == before)
            break;
    }
}

QString DocumentListFields(const DocumentListOptions& options)
{
    // An option that is off still adds its tab, so each name keeps its place: split at the tabs,
    // FILE is at 1, DOCUMENT at 2, LOCATION at 3 and CREATED at 4, whichever options are set.
    QString fields = QStringLiteral("\tFILE\tDOCUMENT\t");
    fields += options.location ? QStringLiteral("LOCATION\t") : QStringLiteral("\t");
    fields += options.date ? QStringLiteral("CREATED\t") : QStringLiteral("\t");
    fields += QString(10, QLatin1Char('\t'));
    return fields;
}

QString FailedDocumentsMessage(
    const QStringList& failed, int kept, DocumentImportKind kind, const QHash<QString, QString>& reasons)
{
    if (failed.isEmpty())
        return QString();
    QString closing;
    if (kind == DocumentImportKind::NewProject)
        closing = kept > 0 ? QCoreApplication::translate(
                      "vx::DocumentListImport", "The project is made with the %1 file(s) that could be read.")
                                 .arg(kept)
                           : QCoreApplication::translate("vx::DocumentListImport",
                               "The project is made without cases: none of the files could be read.");
    else if (kind == DocumentImportKind::DataFile)
        closing = kept > 0 ? QCoreApplication::translate(
                      "vx::DocumentListImport", "The data file is written with the %1 file(s) that could be read.")
                                 .arg(kept)
                           : QCoreApplication::translate("vx::DocumentListImport",
                               "The data file is written without cases: none of the files could be read.");
    else
        closing = kept > 0 ? QCoreApplication::translate(
                      "vx::DocumentListImport", "The %1 file(s) that could be read are added as cases.")
                                 .arg(kept)
                           : QCoreApplication::translate(
                               "vx::DocumentListImport", "No case is added: none of the files could be read.");
    // The count is filled in before the names are joined on, so a "%1" in a file name stays as it
    // is.
    QString message = QCoreApplication::translate(
                          "vx::DocumentListImport", "The following %1 file(s) could not be imported:\r\n\r\n")
                          .arg(failed.size())
        + failed.join(QStringLiteral("\r\n"));
    QStringList known;
    // Reasons follow the order of the failed list. A file without one is named in the list above
    // only.
    for (const QString& file : failed)
        if (!reasons.value(file).isEmpty())
            known << reasons.value(file);
    if (!known.isEmpty())
        message += QStringLiteral("\r\n\r\n") + known.join(QStringLiteral("\r\n"));
    return message + QStringLiteral("\r\n\r\n") + closing;
}

QString LeftOutPartsMessage(const QStringList& notes)
{
    if (notes.isEmpty())
        return QString();
    return QCoreApplication::translate("vx::DocumentListImport", "Parts of %1 imported file(s) were left out:\r\n\r\n")
               .arg(notes.size())
        + notes.join(QStringLiteral("\r\n"));
}

// Reads each file before its record is begun, and writes the labels last because their codes arise
// while the cases are added. A file that cannot be read is only listed in result.failed; an error
// of the table or its side files ends the import through fail. A stop by the user still finishes
// the table with the cases so far and returns true.
bool WriteDocumentListTable(const QStringList& files, const DocumentListOptions& options, const QString& tableBase,
    const DocumentFileReader& read, const DocumentProgress& progress, const std::function<void()>& pause,
    DocumentListResult& result, QString* error)
{
    result = DocumentListResult();
    result.fields = DocumentListFields(options);
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        RemoveImportTable(tableBase);
        return false;
    };
    const bool documents = std::any_of(files.begin(), files.end(), [](const QString& f) { return !IsPictureFile(f); });
    if (options.location)
        result.commonFolder = FindCommonFolder(files);

    QList<VariableInfo> list;
    QStringList defs;
    // Adds to list and defs together, so the returned index is valid both for the table's fields
    // and for list. With location on and date off: R3C_N0 0, FILE 1, LOCATION 2, DOCUMENT 3, and
    // dateField stays -1.
    auto add = [&](const QString& name, const QString& definition) {
        VariableInfo v;
        v.name = name;
        list << v;
        defs << name + definition;
        return int(list.size()) - 1;
    };
    add(QStringLiteral("R3C_N0"), QStringLiteral(",CHAR,10"));
    const int fileField = add(QStringLiteral("FILE"), QStringLiteral(",INTEGER,4,NULL"));
    const int locationField
        = options.location ? add(QStringLiteral("LOCATION"), QStringLiteral(",INTEGER,4,NULL")) : -1;
    const int dateField = options.date ? add(QStringLiteral("CREATED"), QStringLiteral(",DATETIME,8,NULL")) : -1;
    const int documentField = documents ? add(QStringLiteral("DOCUMENT"), QStringLiteral(",BINARY,10,NULL")) : -1;
    if (documentField >= 0)
        list[documentField].decimals = 1; // a document, not a picture

    RemoveImportTable(tableBase);
    LabelCodes fileCodes, locationCodes;
    // The table object lives inside the try, so an exception destroys it before the handler calls
    // fail, which removes the files.
    try {
        const QString path = tableBase + QStringLiteral(".dbf");
        QDir().mkpath(QFileInfo(path).absolutePath());
        VfpTableFiles::create(path, defs.join(QLatin1Char(';')));
        VfpTable t;
        t.open(path);
        // One batch serves the main loop and the retry, as it is made from the whole list.
        OldDocumentBatch together(files, options.stopFlag);
        auto addCase = [&](const QString& file) {
            // With no DOCUMENT field the array is empty and the case ends here, so an index of -1
            // never reaches setValue.
            const QByteArray rtf = documentField >= 0 ? read(file, together) : QByteArray();
            if (rtf.isEmpty())
                return false;
            const QFileInfo info(file);
            t.append();
            t.setValue(0, MakeRandomId());
            t.setValue(documentField, rtf);
            t.setValue(fileField, fileCodes.codeFor(info.completeBaseName()));
            if (locationField >= 0)
                t.setValue(locationField, locationCodes.codeFor(RelativeFileLocation(file, result.commonFolder)));
            if (dateField >= 0) {
                // The wall-clock time the file system reports, stored as it reads.
                const QDateTime changed = info.lastModified();
                // Marking the local date and time as UTC converts nothing: a file changed at 14:30
                // is stored as 14:30.
                t.setValue(dateField, QDateTime(changed.date(), changed.time(), Qt::UTC));
            }
            t.post();
            ++result.cases;
            return true;
        };
        const int count = int(files.size());
        for (int i = 0; i < count; ++i) {
            // True from progress means stop. The files not yet reached are not put in
            // result.failed, and the retry is skipped.
            if (progress && progress(i, count, files.at(i))) {
                result.stopped = true;
                break;
            }
            if (!addCase(files.at(i)))
                result.failed << files.at(i);
        }
        if (!result.stopped)
            RetryFailedDocuments(result.failed, 1, pause, addCase); // one more try for each failure
        t.close();
    } catch (const std::exception& e) {
        return fail(QCoreApplication::translate("vx::DocumentListImport", "Could not create table: %1")
                        .arg(QString::fromUtf8(e.what())));
    }

    list[fileField].valueLabels = fileCodes.labelLines();
    if (locationField >= 0)
        list[locationField].valueLabels = locationCodes.labelLines();
    QSaveFile str(tableBase + QStringLiteral(".STR"));
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves no half-written .STR.
    if (!str.open(QIODevice::WriteOnly) || str.write(FormatStrFile(list)) < 0 || !str.commit())
        return fail(QCoreApplication::translate("vx::DocumentListImport", "The structure file of %1 cannot be written")
                        .arg(tableBase));
    try {
        SaveUnicodeStrings(FormatValueLabelLines(list), tableBase + QStringLiteral(".VLB"), QString());
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    return true;
}

// Adds to a table that already holds cases, so nothing is removed on an error: an exception costs
// only the file at hand, and cases posted before a stop stay. Failed files get up to three more
// passes.
DocumentAppendResult AppendDocumentCases(VfpTable& table, ProjectVariables& variables, const QStringList& files,
    const DocumentAppendTargets& targets, const DocumentFileReader& read, const DocumentProgress& progress,
    const std::function<void()>& pause)
{
    DocumentAppendResult result;
    OldDocumentBatch together(files, targets.stopFlag);
    auto appendCase = [&](const QString& file) {
        // Read before append, so an unreadable file leaves no record to undo.
        const QByteArray rtf = targets.documentField >= 0 ? read(file, together) : QByteArray();
        if (rtf.isEmpty())
            return false;
        try {
            table.append(); // numbers start empty
            if (targets.idField >= 0)
                table.setValue(targets.idField, MakeRandomId());
            table.setValue(targets.documentField, rtf);
            // The field is filled only when its label set is known too; otherwise it stays empty,
            // as a code without a label would say nothing.
            if (targets.fileField >= 0 && targets.fileLabels >= 0)
                table.setValue(targets.fileField,
                    GetOrAddValueLabel(variables, targets.fileLabels, QFileInfo(file).completeBaseName().trimmed())
                        .toLongLong());
            if (targets.locationField >= 0 && targets.locationLabels >= 0)
                table.setValue(targets.locationField,
                    GetOrAddValueLabel(
                        variables, targets.locationLabels, RelativeFileLocation(file, targets.commonFolder))
                        .toLongLong());
            table.post();
        } catch (const std::exception&) {
            try {
                // Drops the unfinished record so that the next append starts from a clean state.
                // cancel may itself throw, hence its own try.
                table.cancel();
            } catch (const std::exception&) {
                // No record was left in edit: there is nothing to drop; the file is listed as failed.
            }
            return false;
        }
        ++result.added;
        return true;
    };
    const int count = int(files.size());
    for (int i = 0; i < count; ++i) {
        if (progress && progress(i, count, files.at(i))) {
            result.stopped = true;
            break;
        }
        if (!appendCase(files.at(i)))
            result.failed << files.at(i);
    }
    if (!result.stopped)
        RetryFailedDocuments(result.failed, 3, pause, appendCase);
    return result;
}

} // namespace vx
