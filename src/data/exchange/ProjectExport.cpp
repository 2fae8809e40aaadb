// Export of the project table through the table writers.
#include "data/exchange/ProjectExport.h"

#include "common/SmallRoutines.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/DesktopOpen.h"
#include "common/files/FileUtils.h"
#include "common/richtext/RtfToText.h"
#include "common/userio/WorkReporter.h"
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace vx
{

// Writes the cases that pass the filter to a file of another format or to a project package. The
// command asks its questions, turns the chosen name and filter into a target, and hands it to one
// of two routes. The table route describes the fields as columns and feeds a format-specific
// writer row by row; the package route builds a copy of the project table with its side files in a
// work folder and packs that. Both move the data module's current record through the cases with
// the data controls disabled, then return to the case shown before.
QStringList exportFilterTexts()
{
    return { QStringLiteral("Verbarix/Marrowby project (*.qpj)"), QStringLiteral("xBase (*.DBF)"),
        QStringLiteral("Excel 93-2003 (*.xls)"), QStringLiteral("Excel 2007 (*.xlsx)"),
        QStringLiteral("Comma delimited (*.csv)"), QStringLiteral("Tab delimited (*.tab)"),
        QStringLiteral("Stata 8 (*.dta)"), QStringLiteral("Stata 13 (*.dta)"),
        QStringLiteral("Stata 14 & 15 (*.dta)") };
}

QString exportFilterString()
{
    // Qt file dialogs expect ";;" between filters.
    return exportFilterTexts().join(QStringLiteral(";;"));
}

QString FlattenLineBreaks(const QString& text)
{
    // Works on a copy, one character at a time: "a\r\nb" becomes "a", two blanks, "b". Blanks at
    // both ends are then trimmed.
    QString t = text;
    for (QChar& c : t)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return t.trimmed();
}

ExportTarget exportTarget(const QString& name, int filterIndex)
{
    // In the order of exportFilterTexts(): the dialog's filter index, counted from 1, picks the
    // entry, so both lists must change together.
    static const char* const extensions[] = { ".qpj", ".dbf", ".xls", ".xlsx", ".csv", ".tab", ".dta", ".dta", ".dta" };
    ExportTarget t;
    t.path = name;
    // The dot is looked for in the file name alone, so a dot in a folder's name is not taken for
    // an extension.
    const QString file = QFileInfo(name).fileName();
    QString ext = file.contains(QLatin1Char('.')) ? file.mid(file.lastIndexOf(QLatin1Char('.'))).toUpper() : QString();
    // A typed extension wins over the chosen filter. "cases" with filter 5 becomes "cases.csv",
    // while "cases.tab" with filter 5 stays tab delimited. Without an extension and with an index
    // outside 1 to 9, the name ends in the unknown extension error.
    if (ext.isEmpty() && filterIndex >= 1 && filterIndex <= 9) {
        t.path += QLatin1String(extensions[filterIndex - 1]);
        ext = QString::fromLatin1(extensions[filterIndex - 1]).toUpper();
    }
    if (ext == QLatin1String(".TAB") || ext == QLatin1String(".TSV"))
        t.format = TableFormat::TabText;
    else if (ext == QLatin1String(".CSV"))
        t.format = TableFormat::CommaText;
    else if (ext == QLatin1String(".DTA"))
        // A Stata name with another filter chosen is written in the newest release we write.
        t.format = filterIndex == 7 ? TableFormat::Stata8
            : filterIndex == 8      ? TableFormat::Stata13
                                    : TableFormat::Stata14;
    else if (ext == QLatin1String(".XLS"))
        t.format = TableFormat::Xls;
    else if (ext == QLatin1String(".XLSX"))
        t.format = TableFormat::Xlsx;
    else if (ext == QLatin1String(".DBF"))
        t.format = TableFormat::Dbf;
    else if (ext == QLatin1String(".QPJ"))
        t.package = true;
    else if (ext == QLatin1String(".DB"))
        t.error = QStringLiteral("Paradox tables (*.DB) cannot be written: choose another format.");
    else
        t.error = QCoreApplication::translate("vx::ProjectExport", "File extension unknown!");
    return t;
}

namespace
{

    // The value labels of a variable (following its link) as code -> label.
    QList<QPair<qint32, QString>> labelPairs(const ProjectVariables& variables, int index)
    {
        QList<QPair<qint32, QString>> out;
        if (index < 0 || index >= variables.VariableList.size())
            return out;
        // The link is followed one step: labels come from the linked variable, even if that one
        // has a link too. A link outside the list is ignored.
        int source = index;
        if (variables.VariableList[index].linkTo >= 0
            && variables.VariableList[index].linkTo < variables.VariableList.size())
            source = variables.VariableList[index].linkTo;
        for (const QString& line : variables.VariableList[source].valueLabels) {
            // In "2 = 'Primary'" the first blank is at 1, so the code is read from "2"; the label
            // starts after the quote at 4 and loses its closing quote. Lines without that shape,
            // or whose code is no integer, are passed over.
            const qsizetype blank = line.indexOf(QLatin1Char(' '));
            const qsizetype quote = line.indexOf(QLatin1Char('\''));
            if (blank <= 0 || quote < 0)
                continue;
            bool ok = false;
            const qint32 code = line.left(blank).toInt(&ok);
            if (!ok)
                continue;
            QString label = line.mid(quote + 1);
            if (label.endsWith(QLatin1Char('\'')))
                label.chop(1);
            if (label.startsWith(QLatin1Char('*'))) // hidden labels keep their code taken, and stay hidden
                continue;
            out.append({ code, label });
        }
        return out;
    }

    // What the export loop needs to read one column, worked out once before the first case.
    struct SourceColumn {
        int field = -1; // position in the table
        int type = 0; // the data module's type code
        bool image = false;
        QString name;
    };

} // namespace

QList<TableColumn> projectColumns(DataModule& dm, bool withCaseIdentifier)
{
    QList<TableColumn> out;
    const int n = dm.fields().DataFieldCount();
    for (int i = 0; i < n; ++i) {
        const QString name = dm.fields().GetFieldName(i);
        if (name.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) == 0 && !withCaseIdentifier)
            continue;
        // A field without variable information is still exported: it gets an empty label, -1
        // decimals and no value labels.
        const int vi = FindVariableIndex(dm.variables(), name);
        const VariableInfo* info = vi >= 0 ? &dm.variables().VariableList[vi] : nullptr;
        TableColumn c;
        c.name = name;
        c.label = info ? info->shortDescription : QString();
        // The cases are the data module's type codes. Documents (15) and memos (16) have no case
        // of their own and become long text by the default.
        switch (dm.fields().GetFieldType(i)) {
        case 1:
            c.kind = CellKind::Text;
            c.width = dm.Records().fieldLength(i);
            break;
        case 3:
            c.kind = CellKind::Integer;
            c.valueLabels = labelPairs(dm.variables(), vi);
            break;
        case 5:
            c.kind = CellKind::Boolean;
            break;
        case 6:
            c.kind = CellKind::Float;
            c.decimals = info ? info->decimals : -1;
            break;
        case 9:
            c.kind = CellKind::Date;
            break;
        case 11:
            c.kind = CellKind::DateTime;
            break;
        default:
            c.kind = CellKind::LongText;
            break;
        }
        out << c;
    }
    return out;
}

bool ExportProjectTable(
    DataModule& dm, const ExportTarget& target, WorkReporter& reporter, QString* error, QStringList* notes)
{
    const bool stata = stataReleaseGroup(target.format) != 0;
    const bool delimited = target.format == TableFormat::CommaText || target.format == TableFormat::TabText;
    // The case identifier is the first column of every export but Stata's.
    const QList<TableColumn> columns = projectColumns(dm, !stata);
    // sources[c] belongs to columns[c]. Fields are found by name because leaving out the case
    // identifier makes column positions differ from field positions.
    QList<SourceColumn> sources;
    for (const TableColumn& c : columns) {
        SourceColumn s;
        s.name = c.name;
        s.field = dm.fields().GetFieldIndex(c.name);
        s.type = dm.fields().GetFieldType(s.field);
        s.image = s.type == 15 && dm.Records().isImageVariable(c.name);
        sources << s;
    }
    TableWriteOptions options;
    options.fullPrecision = !delimited;
    auto writer = makeTableWriter(target.format, target.path, options);
    const qint64 caseNumber = dm.DataRecNo();
    const qint64 total = std::max<qint64>(1, dm.filter().FilteredRecordCount());
    dm.controls().DisableDataControls();
    // If this fails, the loop below does not start, finish() is skipped and the writer is told to
    // discard.
    bool ok = writer->begin(columns);
    QElapsedTimer shown;
    shown.start();
    qint64 done = 0;
    // A table's values are read as stored, without the facade's conversions.
    VfpTable* table = dm.Records().tableEngine();
    try {
        dm.DataFirst();
        while (ok && !dm.DataEof()) {
            if (shown.elapsed() > 350) {
                reporter.progress(QCoreApplication::translate("vx::ProjectExport", "Exporting"), false,
                    double(done) / double(total) * 100.0);
                shown.restart();
            }
            // Cells must be added in column order, one for each column; a missing value is an
            // invalid QVariant, so the row keeps its length.
            TableRow row;
            row.reserve(columns.size());
            for (qsizetype c = 0; c < columns.size(); ++c) {
                const SourceColumn& s = sources[c];
                QVariant v;
                switch (s.type) {
                case 15: // a document: its plain text, a picture nothing
                    if (!s.image) {
                        // A byte array goes through the RTF conversion; other values are taken as
                        // text already.
                        const QVariant raw = dm.GetValueByName(s.name);
                        QString text = raw.typeId() == QMetaType::QByteArray ? RtfStringToText(raw.toByteArray())
                                                                             : raw.toString();
                        // No bracket option applies here: the document's text is kept whole.
                        RemoveIgnoredText(text, BracketOptions {});
                        // Line breaks and tabs inside a document survive only in Stata files;
                        // elsewhere the document becomes a single line.
                        if (!stata)
                            text = FlattenLineBreaks(text);
                        v = text;
                    }
                    break;
                case 16: { // a memo: its lines, each followed by a blank, in delimited text
                    QString text = table ? table->text(s.field) : dm.GetString(s.field);
                    // "a\nb" becomes "a b " here. The pattern tries "\r\n" first, so a Windows
                    // line end counts as one break, not two.
                    if (delimited) {
                        QString joined;
                        for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
                            joined += line + QLatin1Char(' ');
                        // Splitting an empty text still yields one empty line, which would leave a
                        // lone blank in the cell; hence the check.
                        text = text.isEmpty() ? QString() : joined;
                    }
                    v = text;
                    break;
                }
                default:
                    if (table) {
                        // The stored value goes out as it is, except that a text of nothing but
                        // blanks and the integer -214748364 become missing. Other texts keep their
                        // leading and trailing blanks.
                        v = table->value(s.field);
                        if (s.type == 1 && v.isValid())
                            v = v.toString().trimmed().isEmpty() ? QVariant() : QVariant(v.toString());
                        else if (s.type == 3 && v.isValid() && v.toLongLong() == -214748364)
                            v = QVariant();
                    } else if (s.type == 1) {
                        v = dm.GetString(s.field);
                    } else {
                        // Without a table engine, numbers, dates and booleans all arrive as a
                        // double. Non-finite values and the two numbers tested below leave the
                        // cell missing.
                        const double x = dm.GetFloat(s.field);
                        if (std::isfinite(x) && x != -1.66e308 && x != -214748364.0) {
                            if (s.type == 9 || s.type == 11) {
                                // Dates count days from 30 December 1899, with the time as the
                                // fraction: 1.5 is 31 December 1899, 12:00. Rounding to whole
                                // milliseconds absorbs the inexact fraction of the double.
                                const QDateTime t = QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                                                        .addMSecs(qint64(std::llround(x * 86400000.0)));
                                v = s.type == 9 ? QVariant(t.date()) : QVariant(t);
                            } else if (s.type == 3 || s.type == 5) {
                                // Type 5 takes any number but zero as true; type 3 drops the
                                // fraction.
                                v = s.type == 5 ? QVariant(x != 0) : QVariant(qint64(x));
                            } else {
                                v = x;
                            }
                        }
                    }
                    break;
                }
                row << v;
            }
            // A failed row ends the loop through ok.
            ok = writer->writeRow(row);
            ++done;
            dm.DataNext();
        }
        // The file is completed only when the start and all rows succeeded.
        ok = ok && writer->finish();
    } catch (const std::exception& e) {
        ok = false;
        if (error)
            *error = QString::fromUtf8(e.what());
    }
    if (!ok) {
        writer->discard();
        // An exception's text, set above, takes precedence over the writer's own. This relies on
        // the caller passing in an empty string.
        if (error && error->isEmpty())
            *error = writer->errorString();
    }
    if (notes)
        *notes = writer->notes();
    dm.controls().EnableDataControls();
    reporter.progress(QString(), false, 0);
    try {
        // A record number of 0 or less means there is no case to go back to.
        if (caseNumber > 0)
            dm.DataGoTo(caseNumber);
    } catch (const std::exception&) {
        // The export is done and reported; only the return to the case shown before failed.
    }
    return ok;
}

bool ExportProjectPackage(DataModule& dm, const ProjectState& project, const ProgramState& program,
    const QString& package, WorkReporter& reporter, QString* error)
{
    // The package is built from the table's own layout and values, so a data source without a
    // table engine is refused before anything is written.
    VfpTable* table = dm.Records().tableEngine();
    if (!table) {
        if (error)
            *error = QCoreApplication::translate(
                "vx::ProjectExport", "Only a project table can be exported as a project package.");
        return false;
    }
    // Without a work folder the copy is built beside the package itself.
    const QString folder
        = program.WorkTempFolder.isEmpty() ? QFileInfo(package).absolutePath() : program.WorkTempFolder;
    QDir().mkpath(folder);
    const QString copy = QDir(folder).filePath(QStringLiteral("MRWProj.dbf"));
    const QString dataFile = project.DataFileName;
    const QFileInfo df(dataFile);
    // A set left in the folder by an earlier command must not join the package.
    for (const char* ext : { ".DBF", ".FPT", ".STR", ".SET", ".VLB", ".OPT", ".WPJ", ".QRY", ".SUP" })
        if (const QString old = FindFileNoCase(folder, QStringLiteral("MRWProj") + QLatin1String(ext)); !old.isEmpty())
            QFile::remove(old);
    // The structure of the project table and its side files.
    VfpTableFiles::create(copy, table->layout().definitions());
    // Side files are found whatever the case of their extension and copied under the fixed base
    // name, so that they match the copied table. One the project does not have is simply left out.
    for (const char* ext : { ".STR", ".VLB", ".SET", ".OPT", ".WPJ", ".QRY" }) {
        const QString side = FindFileNoCase(df.absolutePath(), df.completeBaseName() + QLatin1String(ext));
        const QString to = QDir(folder).filePath(QStringLiteral("MRWProj") + QLatin1String(ext));
        // QFile::copy does not overwrite, so a file already at the target would make the copy
        // fail.
        QFile::remove(to);
        if (!side.isEmpty())
            QFile::copy(side, to);
    }
    const qint64 caseNumber = dm.DataRecNo();
    const qint64 total = std::max<qint64>(1, dm.filter().FilteredRecordCount());
    dm.controls().DisableDataControls();
    bool ok = true;
    try {
        // A table object of its own writes the copy, while the project's table goes on being the
        // one the data module moves through.
        VfpTable out;
        out.setDateFormat(dm.dateSettings().TableDates);
        out.open(copy);
        VfpTable& in = *table;
        const int n = in.fieldCount();
        QElapsedTimer shown;
        shown.start();
        qint64 done = 0;
        // Every case the filter passes (an empty table writes the structure alone).
        for (dm.DataFirst(); !dm.DataEof(); dm.DataNext()) {
            out.append();
            // Fields can be copied by position because the new table was created from this table's
            // definitions.
            for (int i = 0; i < n; ++i)
                out.setValue(i, in.value(i));
            out.post();
            ++done;
            if (shown.elapsed() > 500) {
                reporter.progress(QCoreApplication::translate("vx::ProjectExport", "Exporting"), false,
                    double(done) / double(total) * 100.0);
                shown.restart();
            }
        }
        // Closed before the folder is packed below, so that the package takes in a finished table
        // file.
        out.close();
    } catch (const std::exception& e) {
        ok = false;
        if (error)
            *error = QString::fromUtf8(e.what());
    }
    dm.controls().EnableDataControls();
    reporter.progress(QString(), false, 0);
    if (caseNumber > 0)
        dm.DataGoTo(caseNumber);
    // Packing is skipped after a failed copy, and the error text of that failure is kept.
    if (ok && !SaveNewDatafile(project, folder, package, reporter)) {
        if (error)
            *error = QCoreApplication::translate("vx::ProjectExport", "Cannot write %1").arg(package);
        return false;
    }
    return ok;
}

// Nothing is written until the filter question is accepted, a name is chosen and its format is
// recognised; leaving at one of the first two steps is silent, while an unusable format is
// reported.
void ExportCommand(DataModule& dm, const ProjectState& project, const ProgramState& program, WorkReporter& reporter,
    const std::function<ExportChoice()>& chooseFile, const std::function<void(const QString&)>& openFile)
{
    // Asked only while the filter is on: a filter kept with the project but switched off (as every one is
    // after a reopening) leaves every case in the export.
    if (CaseFilterIsActive(project)
        && !reporter.askYesNo(QCoreApplication::translate("vx::ProjectExport",
            "The exported data will only contain currently filtered cases. Do you wish to proceed?")))
        return;
    const ExportChoice choice = chooseFile();
    // An empty name means no file was chosen.
    if (choice.name.isEmpty())
        return;
    const ExportTarget target = exportTarget(choice.name, choice.filterIndex);
    if (!target.error.isEmpty()) {
        reporter.error(target.error);
        return;
    }
    QString error;
    QStringList notes;
    // The package route has no notes to give, so the list stays empty for it.
    const bool ok = target.package ? ExportProjectPackage(dm, project, program, target.path, reporter, &error)
                                   : ExportProjectTable(dm, target, reporter, &error, &notes);
    if (!ok) {
        // A failure that left no text still gets a message with the path.
        reporter.error(error.isEmpty()
                ? QCoreApplication::translate("vx::ProjectExport", "Cannot write %1").arg(target.path)
                : error);
        return;
    }
    if (!notes.isEmpty())
        reporter.message(notes.join(QLatin1Char('\n')));
    // Opening is offered for Excel and Stata files, not for xBase or delimited text.
    const bool offerOpen = target.format == TableFormat::Xls || target.format == TableFormat::Xlsx
        || stataReleaseGroup(target.format) != 0;
    // The package test is needed as well, because exportTarget() does not set a format for a
    // package and the field says nothing about it.
    if (!target.package && offerOpen
        && reporter.askYesNo(QCoreApplication::translate("vx::ProjectExport", "Do you want to open the file?"))) {
        // A callback given by the caller replaces the desktop's own way of opening files, and then
        // no message about a missing program is shown from here.
        if (openFile)
            openFile(target.path);
        else if (!OpenWithDesktopProgram(target.path))
            reporter.message(NoProgramOpensText(target.path));
    }
}

} // namespace vx
