// Import of the files a post-processing script leaves in its folder: tables become grid pages of the
// session store or, when they hold case-level results, new variables of the project; texts become rich-
// text pages and pictures picture pages.
#include "data/ui/reports/ReportStores.h"

#include "common/TextCodec.h"
#include "common/files/FileUtils.h"
#include "common/richtext/HtmlNesting.h"
#include "common/strings/StringUtils.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{

    // Extensions taken from a script's folder, and the script's own inputs that stay where they are.
    const QString kImportedExtensions = QStringLiteral(".tsv.tab.csv.xls.txt.rtf.docx.html.png.bmp.jpg.gif.jpeg.");
    // Lower case with a closing semicolon, because the import looks up the lowered file name
    // followed by ";". A new entry needs the same form.
    const QString kScriptInputs = QStringLiteral("sources.tab;tokens.tab;input.tab;");

    // StrToFloatAnySep reports bad text by throwing, which is turned into false here. On failure
    // the caller's value is left untouched.
    bool convertsToNumber(const QString& text, double* value = nullptr)
    {
        try {
            const double v = StrToFloatAnySep(text);
            if (value)
                *value = v;
            return true;
        } catch (const std::exception&) {
            // Text that does not read as a number: the column stays text.
            return false;
        }
    }

    // Splits one record of delimited text. Double quotes group a field only for commas: tab-separated
    // outputs of scripts carry quotes inside texts as they stand.
    QStringList splitRecord(const QString& line, QChar delimiter)
    {
        // Splitting keeps empty parts, so "a", TAB, TAB, "b" gives three fields and the later
        // cells stay under their headers.
        if (delimiter != QLatin1Char(','))
            return line.split(delimiter);
        QStringList fields;
        QString field;
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar ch = line[i];
            if (quoted) {
                if (ch == QLatin1Char('"')) {
                    // Inside a quoted field two quotes in a row stand for one, and the second is
                    // skipped. The record "a ""b"" c",d therefore gives the fields a "b" c and d.
                    if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                        field += ch;
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    field += ch;
                }
            } else if (ch == QLatin1Char('"') && field.isEmpty()) {
                // A quote opens a quoted field only while the field is still empty. In 5",x the
                // quote is ordinary text, and the fields are 5" and x.
                quoted = true;
            } else if (ch == delimiter) {
                fields.append(field);
                field.clear();
            } else {
                field += ch;
            }
        }
        // The last field has no delimiter after it, so it is added here. "a," gives two fields,
        // the second empty, and an empty line gives one empty field.
        fields.append(field);
        return fields;
    }

    // The import reuses one grid for all tables of a folder, so merges and dimensions of the
    // previous file must go before the next is loaded. What remains is one column with a fixed
    // header row and one row below it.
    void emptyGrid(StringGrid& grid)
    {
        grid.gridModel()->clearMerges();
        grid.setRowCount(0);
        grid.setColCount(1);
        grid.setRowCount(2);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
    }

    // A text or HTML file as a rich-text document; RTF through the installed converter, else kept as its
    // RTF text. Answers the page content, empty when the file cannot be read.
    QByteArray richTextFileContent(const QString& path, const QString& extension)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        const QByteArray bytes = file.readAll();
        QTextDocument document;
        if (extension == QLatin1String("rtf")) {
            const DocumentConverter& convert = documentConverter();
            // The converter may be unset or may refuse the file. Both cases fall through to the
            // raw bytes, and whatever it put into the document is then not used.
            if (convert && convert(bytes, extension, document))
                return SaveRichTextContent(document);
            // Raw bytes are kept only when they start with the RTF signature. Anything else gives
            // an empty result, which the caller reports as a file that cannot be imported.
            return bytes.startsWith("{\\rtf") ? bytes : QByteArray();
        }
        if (extension == QLatin1String("html"))
            SetBoundedHtml(document, decode8Bit(bytes));
        else
            document.setPlainText(decode8Bit(bytes));
        return SaveRichTextContent(document);
    }

} // namespace

// The file is read and split completely before the grid is touched, so a false answer (unreadable
// file, or nothing but empty lines) leaves the grid as it was.
bool LoadDelimitedFile(StringGrid& grid, const QString& fileName, QChar delimiter)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = decode8Bit(file.readAll());
    // The pair must be replaced before the lone carriage return. In the other order each Windows
    // line end would become two breaks and put an empty row after each record.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Only empty lines at the end are dropped. One between records stays as a row, so later rows
    // keep their position.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return false;
    QList<QStringList> rows;
    int cols = 1;
    for (const QString& line : lines) {
        rows.append(splitRecord(line, delimiter));
        // The longest record decides the number of columns, so a record with more cells than the
        // header loses none of them.
        cols = std::max(cols, int(rows.last().size()));
    }
    grid.beginUpdate();
    emptyGrid(grid);
    grid.setColCount(cols);
    // At least two rows, so that a file with just a header still has a row below the fixed one.
    grid.setRowCount(std::max<int>(2, int(rows.size())));
    for (int r = 0; r < rows.size(); ++r)
        grid.gridModel()->setRowTexts(r, rows[r]);
    grid.endUpdate();
    return true;
}

QChar GuessCellType(const QString& text)
{
    // Integer is the weakest guess, so a missing value does not change what the other cells of the
    // column say.
    if (text.isEmpty() || text == QLatin1String("."))
        return QLatin1Char('I'); // a missing value
    double value = 0;
    if (!convertsToNumber(text, &value))
        return QLatin1Char('C');
    // The value counts, not the way it is written: "3.0" is an integer, "3.5" a floating point
    // number.
    return std::floor(value) == value ? QLatin1Char('I') : QLatin1Char('B');
}

QChar GuessColumnType(const StringGrid& grid, int col, int* longest)
{
    QChar guess = QLatin1Char('I');
    int maxLength = 0;
    // Starts below the header, so the header's text affects neither the type nor the longest
    // length.
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString text = grid.cell(col, r);
        maxLength = std::max(maxLength, int(text.size()));
        const QChar cell = GuessCellType(text);
        if (guess == QLatin1Char('B')) {
            if (cell == QLatin1Char('C'))
                guess = cell;
        } else if (guess == QLatin1Char('I')) {
            if (cell != QLatin1Char('I'))
                guess = cell;
        }
    }
    // Checked after the loop because the length is final only then. A text column whose longest
    // cell has 150 characters stays C; with 151 it becomes T.
    if (guess == QLatin1Char('C') && maxLength > 150)
        guess = QLatin1Char('T'); // a document column
    if (longest)
        *longest = maxLength;
    return guess;
}

void FitImportedGridColumns(StringGrid& grid, bool topicBatch)
{
    static const QString numberChars = QStringLiteral(" 0123456789+,-.E");
    for (int col = 0; col < grid.colCount(); ++col) {
        const QString header = grid.cell(col, 0);
        // The case number column is centred and keeps its present width, as the fitting below is
        // skipped.
        if (col == 0 && (header == QLatin1String("RECNO") || header == QLatin1String("NO"))) {
            grid.setColAlignment(col, Qt::AlignCenter);
            continue;
        }
        QString longest;
        bool numeric = true;
        // Looks at the header and at most 50 data rows, which bounds the work on long tables. The
        // header counts for the width but not for the number test, where its letters would make
        // the column text.
        for (int r = 0; r <= 50 && r < grid.rowCount(); ++r) {
            const QString text = grid.cell(col, r);
            if (text.size() > longest.size())
                longest = text;
            if (r >= 1)
                for (QChar ch : text)
                    if (!numberChars.contains(ch))
                        numeric = false;
        }
        // Numbers line up on the right, as the grid's automatic number alignment did.
        if (numeric)
            grid.setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        else if (col == 1 && topicBatch) {
            // Reached only when the column holds something other than number characters; a numeric
            // second column stays right-aligned in a topic batch too.
            grid.setColAlignment(col, Qt::AlignCenter);
            CellLook look;
            look.foreground = QColor(0, 0, 128);
            look.bold = true;
            for (int r = 1; r < grid.rowCount(); ++r)
                grid.gridModel()->setCellLook(col, r, look);
        }
        // The text with the most characters is measured and given a tenth more room, within 50 to
        // 500 pixels: 300 pixels become 330, while 600 would become 660 and are cut to 500.
        const int width = int(std::lround(1.1 * grid.textWidth(longest)));
        grid.setColWidth(col, std::clamp(width, 50, 500));
    }
}

bool LoadPictureFile(QImage& image, const QString& path)
{
    // Cleared first, so that the caller holds a null image, not an earlier picture, when reading
    // fails.
    image = QImage();
    QImageReader reader(path);
    // Applies the orientation stored in the file's metadata, so that photos taken with a turned
    // camera come out upright.
    reader.setAutoTransform(true);
    QImage loaded;
    if (!reader.read(&loaded))
        return false;
    image = loaded.convertToFormat(QImage::Format_RGB32);
    return !image.isNull();
}

// False means that the grid is no case table, that the user declined, or that the restructure
// failed. The caller then stores the grid as an ordinary page, so the results are kept in each
// case. After the question is accepted, both ways out must pass endCaseImport, which reattaches
// the data controls.
bool ReportStores::ImportGridRecords(StringGrid& grid)
{
    if (grid.colCount() < 2 || grid.cell(0, 0).trimmed() != QLatin1String("RECNO"))
        return false;
    QHash<QString, int> rowOfCase;
    // Case numbers are kept as trimmed text. When a number occurs twice, insert replaces the
    // earlier entry and the lower row of the grid wins.
    for (int r = 1; r < grid.rowCount(); ++r)
        rowOfCase.insert(grid.cell(0, r).trimmed(), r);

    QList<ImportedColumn> columns;
    QStringList existing;
    for (int col = 1; col < grid.colCount(); ++col) {
        ImportedColumn column;
        column.name = link_.sanitizeVarName(grid.cell(col, 0));
        int longest = 0;
        column.type = GuessColumnType(grid, col, &longest);
        column.length = column.type == QLatin1Char('C') ? std::max(1, longest) : 0;
        // An existing variable is noted for dropping but also stays in the column list, because
        // replacing means dropping it and adding it again with the type guessed here.
        if (link_.hasVariable(column.name))
            existing.append(column.name);
        columns.append(column);
    }
    // With five result columns of which two exist already, the question speaks of 3 new and 2
    // replaced variables.
    const int newCount = int(columns.size() - existing.size());
    const QString question = QCoreApplication::translate("vx::ReportStores",
        "The file %1 contains record specficic information.\n\n"
        "Do you want to append %2 new variables and replace %3 existing ones?")
                                 .arg(state_.ImportedFileName.toUpper())
                                 .arg(newCount)
                                 .arg(existing.size());
    // Up to this point the project is only asked about names, so declining leaves it unchanged.
    if (!AskYesNo(question))
        return false;

    link_.beginCaseImport();
    ShowProgress(QCoreApplication::translate("vx::ReportStores", "Restructuring"), false, 1);
    bool ok = existing.isEmpty() || link_.dropVariables(existing);
    ShowProgress(QCoreApplication::translate("vx::ReportStores", "Restructuring"), false, 50);
    // Nothing is added when the drop failed, since the old variables may still hold the names.
    ok = ok && link_.addVariables(columns);
    if (!ok) {
        ShowProgress(QString(), false, 0);
        link_.endCaseImport();
        ShowProgramMessage(
            QCoreApplication::translate("vx::ReportStores", "The variables of %1 could not be added to the project.")
                .arg(state_.ImportedFileName));
        return false;
    }

    QElapsedTimer clock;
    clock.start();
    const int cases = link_.caseCount();
    // Asked after the restructure, when the new variables exist. The list runs parallel to the
    // columns, so storage[i] belongs to columns[i].
    QList<ImportStorage> storage;
    for (const ImportedColumn& column : columns)
        storage.append(link_.importStorage(column.name));
    for (int caseNumber = 1; caseNumber <= cases; ++caseNumber) {
        // The match is by text: " 7 " in the grid is case 7, while "007" is not. A case without a
        // row is not written and its new variables stay unfilled.
        const auto found = rowOfCase.constFind(QString::number(caseNumber));
        if (found != rowOfCase.constEnd()) {
            QList<QPair<QString, QVariant>> values;
            for (int i = 0; i < columns.size(); ++i) {
                // Grid column 0 holds RECNO, so entry i of the column list comes from grid column
                // i + 1.
                const QString text = grid.cell(i + 1, found.value());
                switch (storage[i]) {
                case ImportStorage::AsText:
                    values.append({ columns[i].name, text });
                    break;
                case ImportStorage::AsNumber: {
                    // A cell that is not a number (an empty cell, ".") is stored as a missing value.
                    double v = 0;
                    values.append({ columns[i].name, convertsToNumber(text, &v) ? QVariant(v) : QVariant() });
                    break;
                }
                case ImportStorage::Skip:
                    break;
                }
            }
            link_.writeCaseValues(caseNumber, values);
        }
        // Imports that finish within half a second show no progress for the saving step.
        if (clock.elapsed() > 500)
            ShowProgress(
                QCoreApplication::translate("vx::ReportStores", "Saving data"), false, 100.0 * caseNumber / cases);
    }
    ShowProgress(QString(), false, 0);
    link_.endCaseImport();
    return true;
}

int ReportStores::ImportScriptOutputs(const QString& folder, const QString& scriptName, bool deleteAfterImport)
{
    ++state_.ScriptImportRuns;
    // The third import of the run with a script "topics" gives "3 - topics". It is set before the
    // files are looked at, so it changes even when the folder holds nothing to import.
    state_.ChangeMarkerText = QString::number(state_.ScriptImportRuns) + QStringLiteral(" - ") + scriptName;

    QFileInfoList files;
    for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files)) {
        const QString ext = fi.suffix().toLower();
        // The dots on both sides force a match of the whole extension: ".xls." is in the list,
        // while ".xlsx." and ".ta." are not.
        if (!ext.isEmpty() && kImportedExtensions.contains(QLatin1Char('.') + ext + QLatin1Char('.')))
            files.append(fi);
    }
    // Oldest first, so the pages follow the order in which the script last wrote its files. Equal
    // times are settled by name, which keeps the result independent of the directory listing.
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified(), tb = b.lastModified();
        return ta != tb ? ta < tb : a.fileName() < b.fileName();
    });

    OpenSessionStore();
    // Must be matched by the call after the loop, or the data grid would stay unpainted.
    link_.setDataGridPainting(false);
    int imported = 0;
    StringGrid grid;
    for (int i = 0; i < files.size(); ++i) {
        const QFileInfo& fi = files[i];
        const QString lowerName = fi.fileName().toLower();
        // Leaves the loop body before the deletion below, so the script's inputs remain in the
        // folder even when deleting is asked for.
        if (kScriptInputs.contains(lowerName + QLatin1Char(';')))
            continue;
        ShowProgress(QCoreApplication::translate("vx::ReportStores", "Importing file %1").arg(fi.fileName()), false,
            100.0 * i / files.size());
        state_.ImportedFileName = fi.fileName();
        // Only the last extension is removed: "run.1.csv" gets the title "run.1".
        const QString title = fi.completeBaseName();
        const QString ext = fi.suffix().toLower();
        const QString path = fi.absoluteFilePath();
        // Both flags can stay false, as for ".docx": such a file is neither reported nor deleted.
        bool taken = false; // the file's content reached the project
        bool failed = false;
        try {
            if (ext == QLatin1String("tsv") || ext == QLatin1String("tab") || ext == QLatin1String("csv")
                || ext == QLatin1String("xls")) {
                bool loaded;
                if (ext == QLatin1String("xls")) {
                    // The workbook loader gets a cleared grid; for the delimited formats
                    // LoadDelimitedFile does the clearing itself.
                    emptyGrid(grid);
                    loaded = loadWorkbook && loadWorkbook(path, grid);
                    if (loaded)
                        FitImportedGridColumns(grid, state_.MultipleTopicsRunning);
                } else if (ext == QLatin1String("csv")) {
                    loaded = LoadDelimitedFile(grid, path, QLatin1Char(','));
                    if (loaded)
                        FitImportedGridColumns(grid, state_.MultipleTopicsRunning);
                } else {
                    loaded = LoadDelimitedFile(grid, path, QLatin1Char('\t'));
                }
                if (!loaded) {
                    failed = true;
                } else if (ImportGridRecords(grid)) {
                    // Results taken into the project table make no page, so they are not counted
                    // in the answer, yet their file may be deleted.
                    taken = true;
                } else {
                    AddGridPage(title, QString(), true, grid);
                    taken = true;
                    ++imported;
                }
            } else if (ext == QLatin1String("txt") || ext == QLatin1String("rtf") || ext == QLatin1String("html")) {
                const QByteArray content = richTextFileContent(path, ext);
                if (content.isEmpty()) {
                    failed = true;
                } else {
                    // The rich-text writer's session path, with the content as converted above.
                    writePage(title, QString(), kRichTextPage, true, false, false, [&](bool) { return content; });
                    taken = true;
                    ++imported;
                }
            } else if (ext == QLatin1String("png") || ext == QLatin1String("bmp") || ext == QLatin1String("jpg")
                || ext == QLatin1String("gif") || ext == QLatin1String("jpeg")) {
                QImage picture;
                if (LoadPictureFile(picture, path)) {
                    AddPicturePage(title, QString(), true, picture);
                    taken = true;
                    ++imported;
                } else {
                    failed = true;
                }
            }
            // ".docx": nothing is imported.
        } catch (const std::exception&) {
            // Said just below, with the file's name.
            failed = true;
        }
        // A failure ends the work on this file alone; the loop goes on with the next one.
        if (failed)
            ShowProgramMessage(QCoreApplication::translate("vx::ReportStores", "%1 cannot be imported").arg(path));
        ProcessPendingEvents();
        // Only a file whose content reached the project is deleted; the others stay for the user.
        if (deleteAfterImport && taken)
            ForceDeleteFile(path);
    }
    ShowProgress(QString(), false, 0);
    link_.setDataGridPainting(true);
    return imported;
}

} // namespace vx
