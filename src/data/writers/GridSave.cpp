// Saving a result grid in the save-table command's formats.
#include "data/writers/GridSave.h"

#include "common/files/AtomicFile.h"
#include "data/stata/StataFile.h"
#include "data/stata/StataGridExport.h"
#include "data/writers/SpssGridSave.h"
#include "data/writers/TableWriter.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace vx
{

namespace
{
    struct FormatInfo {
        const char* filter;
        const char* extension;
        int maxColumns; // -1: no limit
        qint64 maxRows;
        bool offerOpen;
    };
    const FormatInfo kFormats[] = {
        { QT_TRANSLATE_NOOP("GridSave", "ASCII (*.txt)"), ".txt", -1, -1, true },
        { QT_TRANSLATE_NOOP("GridSave", "Tab Separated File (*.tab)"), ".tab", -1, -1, false },
        { QT_TRANSLATE_NOOP("GridSave", "Comma Separated File (*.csv)"), ".csv", -1, -1, false },
        { QT_TRANSLATE_NOOP("GridSave", "Word file (*.doc)"), ".doc", -1, -1, true },
        { QT_TRANSLATE_NOOP("GridSave", "HTML file (*.htm *.html)"), ".htm", -1, -1, true },
        { QT_TRANSLATE_NOOP("GridSave", "XML file (*.xml)"), ".xml", -1, -1, false },
        { QT_TRANSLATE_NOOP("GridSave", "JSON file (*.json)"), ".json", -1, -1, false },
        { QT_TRANSLATE_NOOP("GridSave", "Excel 97-2003 (*.xls)"), ".xls", 256, 65536, true },
        { QT_TRANSLATE_NOOP("GridSave", "Excel 2007 (*.xlsx)"), ".xlsx", 16384, 1048576, true },
        { QT_TRANSLATE_NOOP("GridSave", "Open Office (*.ods)"), ".ods", 1024, 1048576, true },
        { QT_TRANSLATE_NOOP("GridSave", "dBase file (*.dbf)"), ".dbf", 254, -1, true },
        { QT_TRANSLATE_NOOP("GridSave", "SPSS file (*.sav)"), ".sav", -1, -1, true },
        { QT_TRANSLATE_NOOP("GridSave", "Stata 8 to 12 File (*.dta)"), ".dta", -1, -1, true },
        { QT_TRANSLATE_NOOP("GridSave", "Stata 13 File (*.dta)"), ".dta", -1, -1, true },
        { QT_TRANSLATE_NOOP("GridSave", "Stata 14 & 15 File (*.dta)"), ".dta", -1, -1, true },
        { QT_TRANSLATE_NOOP("GridSave", "Bitmap file (*.bmp)"), ".bmp", -1, -1, false },
        { QT_TRANSLATE_NOOP("GridSave", "PNG file (*.png)"), ".png", -1, -1, false },
    };
    const FormatInfo& info(int index)
    {
        return kFormats[std::clamp(index, 1, 17) - 1];
    }

    // A number as a grid shows it: written for machines ("52.503"), or in the user's locale as some
    // windows show their figures ("52,503" under a decimal comma, "1,672.5" with groups).
    bool gridSaveToNumber(QString text, double* x, bool* localeText = nullptr)
    {
        text = text.trimmed();
        if (localeText)
            *localeText = false;
        if (text.isEmpty())
            return false;
        bool ok = false;
        *x = text.toDouble(&ok);
        if (ok)
            return true;
        *x = QLocale().toDouble(text, &ok);
        if (ok && localeText)
            *localeText = true;
        return ok;
    }

    // The digits after the decimal mark of a number read by gridSaveToNumber (localeText: its answer).
    int decimalsOf(const QString& text, bool localeText)
    {
        const QString point = localeText ? QLocale().decimalPoint() : QStringLiteral(".");
        const qsizetype dot = text.lastIndexOf(point);
        if (dot < 0)
            return 0;
        int n = 0;
        for (qsizetype i = dot + point.size(); i < text.size() && text[i].isDigit(); ++i)
            ++n;
        return n;
    }

    // A cell of a number column as files for machines hold it: a number in the user's locale is written
    // with a decimal point and no groups ("52,503" -> "52.503", "45,5%" -> "45.5%"); any other text stays.
    QString machineNumberText(const QString& text)
    {
        QString t = text.trimmed();
        const bool percent = t.endsWith(QLatin1Char('%'));
        if (percent)
            t.chop(1);
        double x = 0;
        bool localeText = false;
        if (!gridSaveToNumber(t, &x, &localeText) || !localeText)
            return text;
        return QString::number(x, 'f', decimalsOf(t, true)) + (percent ? QStringLiteral("%") : QString());
    }

    // The columns of a grid as the spreadsheet, xBase and JSON writers declare them: the first non-empty
    // cell below the title decides (a number with its decimals, a percentage "45%", an ISO date), and any
    // cell that does not fit makes the column text.
    QList<TableColumn> gridColumns(const QList<QStringList>& grid)
    {
        QList<TableColumn> out;
        const QStringList header = grid.value(0);
        qsizetype columns = header.size();
        for (const QStringList& row : grid)
            columns = std::max(columns, row.size());
        for (qsizetype c = 0; c < columns; ++c) {
            TableColumn col;
            col.name = header.value(c);
            QString sample;
            for (qsizetype r = 1; r < grid.size() && sample.isEmpty(); ++r)
                sample = grid[r].value(c).trimmed();
            double x = 0;
            int width = 1;
            for (qsizetype r = 1; r < grid.size(); ++r)
                width = std::max(width, int(grid[r].value(c).size()));
            col.width = width;
            if (sample.endsWith(QLatin1Char('%')) && sample.indexOf(QLatin1Char('%')) == sample.size() - 1
                && gridSaveToNumber(sample.chopped(1), &x)) {
                col.kind = CellKind::Float;
                col.percent = true;
            } else if (gridSaveToNumber(sample, &x)) {
                col.kind = CellKind::Float;
            } else if (QDate::fromString(sample, Qt::ISODate).isValid() && sample.size() == 10) {
                col.kind = CellKind::Date;
            } else {
                col.kind = width > 254 ? CellKind::LongText : CellKind::Text;
            }
            // Every other cell must fit the sample's kind; the decimals are the most any cell has.
            int decimals = 0;
            for (qsizetype r = 1; r < grid.size() && col.kind != CellKind::Text && col.kind != CellKind::LongText;
                 ++r) {
                QString cell = grid[r].value(c).trimmed();
                if (cell.isEmpty())
                    continue;
                bool fits = false;
                if (col.kind == CellKind::Date)
                    fits = QDate::fromString(cell, Qt::ISODate).isValid();
                else {
                    if (col.percent && cell.endsWith(QLatin1Char('%')))
                        cell.chop(1);
                    bool localeText = false;
                    fits = gridSaveToNumber(cell, &x, &localeText);
                    decimals = std::max(decimals, decimalsOf(cell, localeText));
                }
                if (!fits)
                    col.kind = width > 254 ? CellKind::LongText : CellKind::Text;
            }
            if (col.kind == CellKind::Float)
                col.decimals = decimals; // 7 decimals and more are kept as they are
            out << col;
        }
        return out;
    }

    QVariant gridCell(const QString& text, const TableColumn& c)
    {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return QVariant();
        double x = 0;
        switch (c.kind) {
        case CellKind::Float:
            if (c.percent && t.endsWith(QLatin1Char('%')) && gridSaveToNumber(t.chopped(1), &x))
                return x / 100.0;
            return gridSaveToNumber(t, &x) ? QVariant(c.percent ? x / 100.0 : x) : QVariant();
        case CellKind::Date:
            return QDate::fromString(t, Qt::ISODate);
        default:
            return text;
        }
    }

    QString escapeHtml(const QString& s)
    {
        return s.toHtmlEscaped();
    }

    QByteArray rtfText(const QString& s)
    {
        QByteArray out;
        for (QChar ch : s) {
            const ushort u = ch.unicode();
            if (u == '\\' || u == '{' || u == '}')
                out += '\\' + QByteArray(1, char(u));
            else if (u == '\n')
                out += "\\line ";
            else if (u == '\r' || u == '\t')
                out += ' ';
            else if (u < 128)
                out += char(u);
            else
                out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
        return out;
    }

    bool gridSaveWriteBytes(const QString& path, const QByteArray& bytes, QString* error)
    {
        QString why;
        if (WriteFileAtomically(path, bytes, &why))
            return true;
        if (error)
            *error = why;
        return false;
    }
} // namespace

QStringList gridFilterTexts(bool pictures)
{
    QStringList out;
    // In the user's language; a format keeps its place in the list and its patterns.
    for (int i = 1; i <= (pictures ? 17 : 15); ++i)
        out << QCoreApplication::translate("GridSave", info(i).filter);
    return out;
}

int gridFormatForName(const QString& name, int chosenIndex)
{
    const QString file = QFileInfo(name).fileName();
    const QString ext
        = file.contains(QLatin1Char('.')) ? file.mid(file.lastIndexOf(QLatin1Char('.'))).toUpper() : QString();
    static const QList<QPair<const char*, int>> byExtension = { { ".TXT", 1 }, { ".TAB", 2 }, { ".CSV", 3 },
        { ".DOC", 4 }, { ".HTM", 5 }, { ".HTML", 5 }, { ".XML", 6 }, { ".JSON", 7 }, { ".XLS", 8 }, { ".XLSX", 9 },
        { ".ODS", 10 }, { ".DBF", 11 }, { ".SAV", 12 }, { ".PNG", 17 }, { ".BMP", 16 } };
    if (ext == QLatin1String(".DTA"))
        return chosenIndex >= 13 && chosenIndex <= 15 ? chosenIndex : 13;
    for (const auto& [e, i] : byExtension)
        if (ext == QLatin1String(e))
            return i;
    return std::clamp(chosenIndex, 1, 17);
}

QString gridFileName(const QString& name, int formatIndex)
{
    // A typed extension that the format's filter lists stays as typed ("words.html" is no "words.htm");
    // any other gets the format's extension after it, so that "results.2024" saved as a comma-separated
    // file is "results.2024.csv" and never overwrites a "results.csv" the user did not name.
    const QString file = QFileInfo(name).fileName();
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const QString typed = QLatin1String("*") + file.mid(dot);
        const QString filter = QLatin1String(info(formatIndex).filter);
        const QString patterns = filter.mid(filter.indexOf(QLatin1Char('(')) + 1).chopped(1);
        for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (pattern.compare(typed, Qt::CaseInsensitive) == 0)
                return name;
    }
    return (file.endsWith(QLatin1Char('.')) ? name.chopped(1) : name) + QLatin1String(info(formatIndex).extension);
}

bool gridFits(int formatIndex, int columns, qint64 rows)
{
    const FormatInfo& f = info(formatIndex);
    return (f.maxColumns < 0 || columns <= f.maxColumns) && (f.maxRows < 0 || rows <= f.maxRows);
}

bool gridOffersToOpen(int formatIndex)
{
    return info(formatIndex).offerOpen;
}

QString MakeXmlColumnName(int column, const QString& header)
{
    QString n = header;
    n.replace(QLatin1Char('#'), QLatin1String("no"));
    n.replace(QLatin1Char('%'), QLatin1String("PCT"));
    for (QChar& ch : n) {
        const bool ok = ch == QLatin1Char('-') || ch == QLatin1Char('.') || ch == QLatin1Char(':')
            || ch == QLatin1Char('_') || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) || (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'));
        if (!ok)
            ch = QLatin1Char('_');
    }
    n.replace(QLatin1String("__"), QLatin1String("_"));
    if (n.isEmpty())
        return QStringLiteral("COL%1").arg(column);
    const QChar first = n[0];
    if (!((first >= QLatin1Char('A') && first <= QLatin1Char('Z'))
            || (first >= QLatin1Char('a') && first <= QLatin1Char('z'))))
        n.prepend(QLatin1Char('D'));
    return n;
}

namespace
{
    // The rows below the titles with the cells typed as gridColumns infers them.
    QList<TableRow> typedRows(const QList<QStringList>& grid)
    {
        QList<TableRow> rows;
        const QList<TableColumn> cols = gridColumns(grid);
        for (qsizetype r = 1; r < grid.size(); ++r) {
            TableRow row;
            for (qsizetype c = 0; c < cols.size(); ++c)
                row << gridCell(grid[r].value(c), cols[c]);
            rows << row;
        }
        return rows;
    }

    // Tab- or comma-separated text: every cell kept as the text it is, quoted only where it must be, but
    // for the numbers of a number column that the window shows in the user's locale (machine form).
    bool saveSeparated(const QList<QStringList>& grid, const QString& path, TableFormat format, QString* error,
        QStringList* notes, const GridSaveProgress& progress)
    {
        const QStringList header = grid.value(0);
        const QList<TableColumn> typed = gridColumns(grid);
        QList<TableColumn> cols;
        for (const QString& h : header)
            cols << TableColumn { h, QString(), CellKind::Text };
        QList<TableRow> rows;
        for (qsizetype r = 1; r < grid.size(); ++r) {
            TableRow row;
            for (qsizetype c = 0; c < header.size(); ++c) {
                const QString cell = grid[r].value(c);
                row << QVariant(c < typed.size() && typed[c].kind == CellKind::Float ? machineNumberText(cell) : cell);
            }
            rows << row;
        }
        TableWriteOptions o;
        o.quoteAllTexts = false;
        return writeTable(format, path, cols, rows, error, o, notes, progress);
    }

    TableFormat spreadsheetFormat(GridFormat format)
    {
        switch (format) {
        case GridFormat::Xls:
            return TableFormat::Xls;
        case GridFormat::Xlsx:
            return TableFormat::Xlsx;
        case GridFormat::Ods:
            return TableFormat::Ods;
        default:
            return TableFormat::Dbf;
        }
    }

    // A Stata file of the release group of formatIndex (13, 14 or 15); the error is the file's own, else
    // the messages it gave.
    bool saveStata(const QList<QStringList>& grid, const QString& path, int formatIndex, QString* error)
    {
        StataFile file(QFileInfo(path).absolutePath());
        QStringList messages;
        file.setMessageHandler([&](const QString& m) { messages << m; });
        const int group = formatIndex == 13 ? kStata8 : formatIndex == 14 ? kStata13 : kStata14;
        StataGridExport e(file);
        if (e.save(grid, path, group == kStata8 ? 244 : 2045, group))
            return true;
        if (error)
            *error = file.ErrorString().isEmpty() ? messages.join(QLatin1Char(' ')) : file.ErrorString();
        return false;
    }

    // Plain text: columns padded to their widest cell, two blanks between them; blank lines left out.
    // Only the blanks at the end of a line go: the padding of an empty first cell (a table's top-left
    // corner) keeps each heading over its column.
    QByteArray plainTextOf(const QList<QStringList>& grid, qsizetype columns)
    {
        QList<int> widths(columns, 0);
        for (const QStringList& row : grid)
            for (qsizetype c = 0; c < columns; ++c)
                widths[c] = std::max(widths[c], int(row.value(c).size()));
        QString text;
        for (const QStringList& row : grid) {
            QString line;
            for (qsizetype c = 0; c < columns; ++c)
                line += (c ? QStringLiteral("  ") : QString()) + row.value(c).leftJustified(widths[c]);
            qsizetype end = line.size();
            while (end > 0 && line.at(end - 1).isSpace())
                --end;
            if (end > 0)
                text += line.left(end) + QStringLiteral("\r\n");
        }
        return text.toUtf8();
    }

    // An HTML page of one table titled after the file; row 0 holds the header cells.
    QByteArray htmlOf(const QList<QStringList>& grid, qsizetype columns, const QString& path)
    {
        QString h = QStringLiteral("<!DOCTYPE html>\n<html><head><meta "
                                   "charset=\"utf-8\"><title>%1</title></head><body>\n<table border=\"1\">\n")
                        .arg(escapeHtml(QFileInfo(path).completeBaseName()));
        for (qsizetype r = 0; r < grid.size(); ++r) {
            h += QStringLiteral("<tr>");
            for (qsizetype c = 0; c < columns; ++c) {
                const char* tag = r == 0 ? "th" : "td";
                h += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), escapeHtml(grid[r].value(c)));
            }
            h += QStringLiteral("</tr>\n");
        }
        h += QStringLiteral("</table>\n</body></html>\n");
        return h.toUtf8();
    }

    // XML rows whose elements are named after the column titles; empty cells are left out.
    QByteArray xmlOf(const QList<QStringList>& grid, qsizetype columns)
    {
        const QStringList header = grid.value(0);
        QStringList names;
        for (qsizetype c = 0; c < columns; ++c)
            names << MakeXmlColumnName(int(c) + 1, header[c]);
        QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Table>\n");
        for (qsizetype r = 1; r < grid.size(); ++r) {
            x += QStringLiteral("  <Row>");
            for (qsizetype c = 0; c < columns; ++c)
                if (!grid[r].value(c).isEmpty())
                    x += QStringLiteral("<%1>%2</%1>").arg(names[c], grid[r].value(c).toHtmlEscaped());
            x += QStringLiteral("</Row>\n");
        }
        x += QStringLiteral("</Table>\n");
        return x.toUtf8();
    }

    // A JSON array of one object per row, numbers as numbers and dates as yyyy/MM/dd.
    QByteArray jsonOf(const QList<QStringList>& grid)
    {
        // Objects keep the grid's column order (QJsonObject would sort the names).
        const QList<TableColumn> cols = gridColumns(grid);
        auto json = [](const QJsonValue& v) {
            const QByteArray a = QJsonDocument(QJsonArray { v }).toJson(QJsonDocument::Compact);
            return a.mid(1, a.size() - 2);
        };
        QByteArray out = "[\n";
        for (qsizetype r = 1; r < grid.size(); ++r) {
            QByteArrayList fields;
            for (qsizetype c = 0; c < cols.size(); ++c) {
                const QVariant v = gridCell(grid[r].value(c), cols[c]);
                QJsonValue j;
                if (v.typeId() == QMetaType::Double)
                    j = v.toDouble();
                else if (v.typeId() == QMetaType::QDate)
                    j = v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
                else if (v.isValid())
                    j = v.toString();
                fields << json(cols[c].name) + ": " + json(j);
            }
            out += "  {" + fields.join(", ") + (r + 1 < grid.size() ? "},\n" : "}\n");
        }
        out += "]\n";
        return out;
    }

    // A rich-text table that word processors open; row 0 in bold.
    QByteArray rtfOf(const QList<QStringList>& grid, qsizetype columns)
    {
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\n";
        for (qsizetype r = 0; r < grid.size(); ++r) {
            rtf += "\\trowd\\trgaph70";
            for (qsizetype c = 0; c < columns; ++c)
                rtf += "\\cellx" + QByteArray::number((c + 1) * 1800);
            rtf += '\n';
            for (qsizetype c = 0; c < columns; ++c)
                rtf += "\\pard\\intbl " + QByteArray(r == 0 ? "\\b " : "") + rtfText(grid[r].value(c))
                    + (r == 0 ? "\\b0" : "") + "\\cell\n";
            rtf += "\\row\n";
        }
        rtf += "}\n";
        return rtf;
    }
} // namespace

bool SaveGrid(const QList<QStringList>& grid, const QString& path, int formatIndex, QString* error, QStringList* notes,
    const QList<int>& spssTextColumns, const GridSaveProgress& progress)
{
    const qsizetype columns = grid.value(0).size();
    switch (GridFormat(formatIndex)) {
    case GridFormat::Tab:
        return saveSeparated(grid, path, TableFormat::TabText, error, notes, progress);
    case GridFormat::Csv:
        return saveSeparated(grid, path, TableFormat::CommaText, error, notes, progress);
    case GridFormat::Xls:
    case GridFormat::Xlsx:
    case GridFormat::Ods:
    case GridFormat::Dbf:
        return writeTable(spreadsheetFormat(GridFormat(formatIndex)), path, gridColumns(grid), typedRows(grid), error,
            {}, notes, progress);
    case GridFormat::Stata8:
    case GridFormat::Stata13:
    case GridFormat::Stata14:
        return saveStata(grid, path, formatIndex, error);
    case GridFormat::Sav:
        return SaveGridAsSPSS(grid, path, spssTextColumns, error, progress);
    case GridFormat::Txt:
        return gridSaveWriteBytes(path, plainTextOf(grid, columns), error);
    case GridFormat::Htm:
        return gridSaveWriteBytes(path, htmlOf(grid, columns, path), error);
    case GridFormat::Xml:
        return gridSaveWriteBytes(path, xmlOf(grid, columns), error);
    case GridFormat::Json:
        return gridSaveWriteBytes(path, jsonOf(grid), error);
    case GridFormat::Doc:
        return gridSaveWriteBytes(path, rtfOf(grid, columns), error);
    default:
        if (error)
            *error
                = QCoreApplication::translate("vx::GridSave", "Saving a table as %1 is not available in this version.")
                      .arg(QLatin1String(info(formatIndex).filter));
        return false;
    }
}

} // namespace vx
