// The program's own ".xlsx" reader. A workbook is a zip archive of XML parts: "[Content_Types].xml",
// "_rels/.rels" naming the workbook part (usually "xl/workbook.xml"), whose "<sheets>" list the sheets
// in tab order with relationship ids resolved by "xl/_rels/workbook.xml.rels" to the sheet parts (their
// numbers need not follow the tab order), "xl/sharedStrings.xml" and "xl/styles.xml".
#include "import/XlsxReader.h"

#include "common/files/ReadLimits.h"
#include "common/strings/XmlElementText.h"
#include "data/spreadsheet/NumberFormatCode.h"

#include "import/ArchiveParts.h"
#include "import/ImportText.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vx
{

namespace
{
    // Parts larger than this are refused: a small archive must not unpack into all the memory there is.
    constexpr qint64 kLongestSheetPart = qint64(1) << 30;
    // The workbook, relationship and style parts are read whole: they are small.
    constexpr qint64 kLongestSmallPart = qint64(64) << 20;
    constexpr int kLastColumn = 16384;

    // Joins a relationship target to the folder of the part that holds the relationship.
    QString resolveXlsxPart(const QString& fromFolder, const QString& target)
    {
        QString t = target;
        QStringList parts;
        if (t.startsWith(QLatin1Char('/')))
            t.remove(0, 1);
        else if (!fromFolder.isEmpty())
            parts = fromFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString& p : t.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (p == QLatin1String(".."))
                parts.isEmpty() ? void() : parts.removeLast();
            else if (p != QLatin1String("."))
                parts.append(p);
        }
        return parts.join(QLatin1Char('/')).toLower();
    }

    QString xlsxFolderOf(const QString& part)
    {
        const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
        return slash < 0 ? QString() : part.left(slash);
    }

    // Relationship id -> target part of a ".rels" part.
    QHash<QString, QString> readRelationships(const QByteArray& xml, const QString& fromFolder, QString* officeDocument)
    {
        QHash<QString, QString> out;
        QXmlStreamReader r(xml);
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("Relationship"))
                continue;
            const auto a = r.attributes();
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            const QString target = resolveXlsxPart(fromFolder, a.value(QLatin1String("Target")).toString());
            out.insert(a.value(QLatin1String("Id")).toString(), target);
            if (officeDocument && a.value(QLatin1String("Type")).endsWith(QLatin1String("/officeDocument")))
                *officeDocument = target;
        }
        return out;
    }

    // The text of an "<si>" or "<is>" element: its "<t>" pieces (runs included, phonetic runs left out).
    QString readStringItem(QXmlStreamReader& r)
    {
        QString text;
        const QString end = r.name().toString();
        int phonetic = 0;
        while (!r.atEnd()) {
            const auto t = r.readNext();
            if (t == QXmlStreamReader::StartElement) {
                if (r.name() == QLatin1String("rPh"))
                    ++phonetic;
                else if (r.name() == QLatin1String("t") && phonetic == 0)
                    text += ReadElementText(r);
            } else if (t == QXmlStreamReader::EndElement) {
                if (r.name() == QLatin1String("rPh"))
                    --phonetic;
                else if (r.name() == end)
                    break;
            }
        }
        return text;
    }

    // Column and row of a reference such as "AB12"; false when it is none.
    bool parseCellReference(QStringView ref, int& col, int& row)
    {
        qsizetype i = 0;
        while (i < ref.size() && ref.at(i).isLetter())
            ++i;
        if (i == 0 || i > 3 || i == ref.size())
            return false;
        col = ColumnLettersToNumber(ref.left(i).toString().toUpper());
        bool ok = false;
        row = ref.mid(i).toInt(&ok);
        return col > 0 && ok && row > 0;
    }
} // namespace

int ColumnLettersToNumber(const QString& letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (QChar c : letters) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return 0;
        n = n * 26 + (c.unicode() - 'A' + 1);
    }
    return n;
}

QString ColumnNumberToLetters(int number)
{
    QString s;
    while (number > 0) {
        const int r = (number - 1) % 26;
        s.prepend(QChar(char16_t('A' + r)));
        number = (number - 1) / 26;
    }
    return s;
}

bool ParseCellRange(const QString& text, CellRange& range)
{
    const QStringList ends = text.trimmed().toUpper().split(QLatin1Char(':'));
    if (ends.size() > 2)
        return false;
    int c1 = 0, r1 = 0;
    if (!parseCellReference(ends.first(), c1, r1))
        return false;
    int c2 = c1, r2 = r1;
    if (ends.size() == 2 && !parseCellReference(ends.at(1), c2, r2))
        return false;
    range.firstCol = std::min(c1, c2);
    range.lastCol = std::max(c1, c2);
    range.firstRow = std::min(r1, r2);
    range.lastRow = std::max(r1, r2);
    return true;
}

bool XlsxWorkbook::openFile(const QString& fileName)
{
    reset();
    m_fileName = fileName;
    if (!QFileInfo(fileName).isFile()) {
        m_error = QCoreApplication::translate("vx::XlsxReader", "Cannot read this XLSX file! (%1: no such file)")
                      .arg(fileName);
        return false;
    }
    QString why;
    if (!m_archive.openFile(fileName, &why)) {
        m_error = QCoreApplication::translate("vx::XlsxReader", "Cannot read this XLSX file! (%1)").arg(why);
        return false;
    }
    return load();
}

bool XlsxWorkbook::openData(const QByteArray& data)
{
    reset();
    QString why;
    if (!m_archive.openData(data, &why)) {
        m_error = QCoreApplication::translate("vx::XlsxReader", "Cannot read this XLSX file! (%1)").arg(why);
        return false;
    }
    return load();
}

void XlsxWorkbook::reset()
{
    m_archive.close();
    m_sheetNames.clear();
    m_sheetParts.clear();
    m_shared.clear();
    m_dateStyles.clear();
    m_date1904 = false;
    m_error.clear();
    m_fileName.clear();
}

QByteArray XlsxWorkbook::smallPart(const QString& name) const
{
    QByteArray content;
    m_archive.read(m_archive.findNoCase(name), kLongestSmallPart, content, nullptr);
    return content;
}

bool XlsxWorkbook::load()
{
    // The small parts are read whole; the shared strings and the sheets are read as streams, so that a
    // large workbook is never held in memory as text.
    QString workbook;
    readRelationships(smallPart(QStringLiteral("_rels/.rels")), QString(), &workbook);
    if (workbook.isEmpty() || m_archive.findNoCase(workbook).isEmpty())
        workbook = QStringLiteral("xl/workbook.xml");
    const QString folder = xlsxFolderOf(workbook);
    const QString relsPart = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/")
        + workbook.mid(folder.isEmpty() ? 0 : folder.size() + 1) + QStringLiteral(".rels");
    QString sharedPart, stylesPart;
    const QByteArray relsXml = smallPart(relsPart);
    const QHash<QString, QString> rels = readRelationships(relsXml, folder, nullptr);
    {
        // The relationship types of the shared strings and the styles, by their last word.
        QXmlStreamReader r(relsXml);
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("Relationship"))
                continue;
            const auto a = r.attributes();
            const QString target = resolveXlsxPart(folder, a.value(QLatin1String("Target")).toString());
            if (a.value(QLatin1String("Type")).endsWith(QLatin1String("/sharedStrings")))
                sharedPart = target;
            else if (a.value(QLatin1String("Type")).endsWith(QLatin1String("/styles")))
                stylesPart = target;
        }
    }
    {
        QXmlStreamReader r(smallPart(workbook));
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (r.name() == QLatin1String("workbookPr")) {
                // A workbook made with the 1904 date system counts its date serials from 1 January 1904.
                const QStringView d1904 = r.attributes().value(QLatin1String("date1904"));
                m_date1904
                    = d1904 == QLatin1String("1") || d1904 == QLatin1String("true") || d1904 == QLatin1String("on");
                continue;
            }
            if (r.name() != QLatin1String("sheet"))
                continue;
            const auto a = r.attributes();
            const QString name = a.value(QLatin1String("name")).toString();
            QString id;
            for (const QXmlStreamAttribute& at : a)
                if (at.name() == QLatin1String("id"))
                    id = at.value().toString();
            const QString part = rels.value(id);
            if (name.isEmpty() || part.isEmpty())
                continue;
            m_sheetNames.append(name);
            m_sheetParts.append(part);
        }
        if (r.hasError() && m_sheetNames.isEmpty()) {
            m_error = QCoreApplication::translate("vx::XlsxReader", "Cannot read this XLSX file! (%1)")
                          .arg(r.errorString());
            return false;
        }
    }
    if (m_sheetNames.isEmpty()) {
        m_error = QCoreApplication::translate("vx::XlsxReader", "This XLSX file is not fully Excel compatible!");
        return false;
    }
    if (sharedPart.isEmpty())
        sharedPart = folder + QStringLiteral("/sharedstrings.xml");
    if (stylesPart.isEmpty())
        stylesPart = folder + QStringLiteral("/styles.xml");
    if (!readSharedStrings(m_archive.findNoCase(sharedPart)))
        return false;
    readDateStyles(smallPart(stylesPart));
    return true;
}

QString XlsxWorkbook::partLabel(const QString& part) const
{
    return m_fileName.isEmpty() ? part
                                : QCoreApplication::translate("vx::XlsxReader", "%1 of %2").arg(part, m_fileName);
}

bool XlsxWorkbook::readSharedStrings(const QString& part)
{
    std::unique_ptr<ArchiveStream> device = m_archive.stream(part, kLongestSheetPart);
    if (!device)
        return true; // a workbook without shared strings
    QXmlStreamReader r(device.get());
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("si"))
            m_shared.append(EscapeCellText(readStringItem(r)));
    }
    // An empty part is a workbook without shared strings.
    const bool empty = r.error() == QXmlStreamReader::PrematureEndOfDocumentError && r.characterOffset() == 0;
    if (device->failed() || (r.hasError() && !empty)) {
        m_error = QCoreApplication::translate("vx::XlsxReader", "Cannot read this XLSX file! (%1: %2, line %3)")
                      .arg(partLabel(QCoreApplication::translate("vx::XlsxReader", "shared strings")))
                      .arg(device->failed() ? device->errorString() : r.errorString())
                      .arg(r.lineNumber());
        return false;
    }
    return true;
}

void XlsxWorkbook::readDateStyles(const QByteArray& xml)
{
    QSet<int> dateFormats { 14, 15, 16, 17, 18, 19, 20, 21, 22, 45, 46, 47 };
    QXmlStreamReader r(xml);
    bool inCellXfs = false;
    int xf = 0;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::EndElement && r.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        if (t != QXmlStreamReader::StartElement)
            continue;
        const auto a = r.attributes();
        if (r.name() == QLatin1String("numFmt")) {
            if (IsDateFormatCode(a.value(QLatin1String("formatCode"))))
                dateFormats.insert(a.value(QLatin1String("numFmtId")).toInt());
        } else if (r.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
            xf = 0;
        } else if (inCellXfs && r.name() == QLatin1String("xf")) {
            if (dateFormats.contains(a.value(QLatin1String("numFmtId")).toInt()))
                m_dateStyles.insert(xf);
            ++xf;
        }
    }
}

namespace
{
    // A cell element as read: its column (0 when its reference cannot be read), its type and style, and
    // its value when it has one.
    struct XlsxCell {
        int col = 0;
        bool shared = false; // "s": the value is an index into the shared strings
        bool number = false; // no type, or "n"
        int style = 0;
        bool haveValue = false;
        QString value;
    };

    // Reads the cell element the reader stands on, up to its end; a cell without a reference stands in
    // the column after previousCol.
    inline XlsxCell readCellElement(QXmlStreamReader& r, int previousCol)
    {
        XlsxCell cell;
        const auto a = r.attributes();
        if (a.hasAttribute(QLatin1String("r"))) {
            int refRow = 0;
            if (!parseCellReference(a.value(QLatin1String("r")), cell.col, refRow))
                cell.col = 0;
        } else {
            cell.col = previousCol + 1;
        }
        const QStringView typeView = a.value(QLatin1String("t"));
        cell.shared = typeView == QLatin1String("s");
        cell.number = typeView.isEmpty() || typeView == QLatin1String("n");
        cell.style = a.value(QLatin1String("s")).toInt();
        while (!r.atEnd()) {
            const auto u = r.readNext();
            if (u == QXmlStreamReader::EndElement && r.name() == QLatin1String("c"))
                break;
            if (u != QXmlStreamReader::StartElement)
                continue;
            if (r.name() == QLatin1String("v")) {
                cell.value = ReadElementText(r);
                cell.haveValue = true;
            } else if (r.name() == QLatin1String("is")) {
                cell.value = readStringItem(r);
                cell.haveValue = true;
            } else {
                r.skipCurrentElement(); // formulas and extensions
            }
        }
        return cell;
    }

    // The day of a date serial's whole part. In the 1900 date system serial 1 is 1 January 1900, but
    // the numbering counts a 29 February 1900 that never was (serial 60): serials 1 to 59 are days
    // from 31 December 1899, serial 60 is taken as 28 February (the day the nonexistent one follows),
    // and serials from 61 are days from 30 December 1899. A serial below 1 holds a time of day only
    // and keeps 30 December 1899. In the 1904 date system serial 0 is 1 January 1904.
    QDate serialDate(qint64 day, bool date1904)
    {
        if (date1904)
            return QDate(1904, 1, 1).addDays(day);
        if (day >= 1 && day < 60)
            return QDate(1899, 12, 31).addDays(day);
        if (day == 60)
            return QDate(1900, 2, 28);
        return QDate(1899, 12, 30).addDays(day);
    }

    // A cell's text, escaped with EscapeCellText: a shared string's text, a number in a date style as the
    // date "yyyy-MM-dd".
    inline QString cellText(XlsxCell&& cell, const QStringList& shared, const QSet<int>& dateStyles, bool date1904)
    {
        QString value = std::move(cell.value);
        if (cell.shared) {
            // The shared strings are escaped once, when read; every cell of one string shares its text.
            bool ok = false;
            const int i = value.toInt(&ok);
            if (ok && i >= 0 && i < shared.size())
                return shared.at(i);
            return EscapeCellText(std::move(value));
        }
        if (cell.number && dateStyles.contains(cell.style)) {
            bool ok = false;
            const double serial = value.toDouble(&ok);
            if (ok && std::isfinite(serial) && serial >= 0 && serial < 2958466) {
                // A serial past 31 December 9999 (reachable from 1904) stays the number.
                const QDate day = serialDate(qint64(std::floor(serial)), date1904);
                if (day.year() <= 9999)
                    value = day.toString(Qt::ISODate);
            }
        }
        return EscapeCellText(std::move(value));
    }

    // The rows of a sheet as read: each row is kept as its cells with their columns (a row with one cell
    // far to the right holds one cell) until the sheet is read; rows without any text are left out.
    struct SparseSheet {
        std::vector<std::vector<std::pair<int, QString>>> rows;
        std::vector<std::pair<int, QString>> current;
        bool any = false;
        bool inRow = false;
        int previousCol = 0;

        void add(int at, QString value)
        {
            any = any || !value.isEmpty();
            current.emplace_back(at, std::move(value));
        }

        void endRow()
        {
            if (any)
                rows.push_back(std::move(current));
            current.clear();
            any = false;
            inRow = false;
            previousCol = 0;
        }

        // Every row brought to the width (missing cells empty; cells past the width were never stored).
        void moveInto(QList<QStringList>& out, qsizetype width)
        {
            out.reserve(qsizetype(rows.size()));
            for (auto& cells : rows) {
                QStringList row(width);
                for (auto& [at, value] : cells)
                    if (at >= 0 && at < width)
                        row[at] = std::move(value);
                out.append(std::move(row));
                cells = {};
            }
        }
    };
} // namespace

bool XlsxWorkbook::readSheet(int index, const CellRange* range, QList<QStringList>& rows)
{
    rows.clear();
    const QString part
        = index >= 0 && index < m_sheetParts.size() ? m_archive.findNoCase(m_sheetParts.at(index)) : QString();
    std::unique_ptr<ArchiveStream> device = m_archive.stream(part, kLongestSheetPart);
    if (!device) {
        m_error = QCoreApplication::translate("vx::XlsxReader", "Cannot read this XLSX file! (the sheet %1 is missing)")
                      .arg(index + 1);
        return false;
    }
    QXmlStreamReader r(device.get());
    // Once the sheet is read, every row is brought to the width of the widest. A sheet whose rows times
    // that width pass the largest sheet is refused as soon as it does.
    const int first = range ? range->firstCol : 1;
    int lastUsed = 0;
    int rowNumber = 0;
    SparseSheet sheet;
    const auto width = [&] { return std::max(0, (range ? range->lastCol : lastUsed) - first + 1); };
    const auto tooLarge = [&] { return qint64(sheet.rows.size()) * width() > m_largestSheet; };
    const QString name = partLabel(m_sheetNames.value(index));
    const auto refuse = [&] {
        m_error = QCoreApplication::translate("vx::XlsxReader",
            "The sheet %1 is not read: by row %2 its rows of %3 columns pass the %4 cells of the "
            "setting \"%5\".")
                      .arg(name)
                      .arg(rowNumber)
                      .arg(width())
                      .arg(m_largestSheet)
                      .arg(QLatin1String(kLargestSheetSetting));
        return false;
    };
    bool pastRange = false;
    while (!r.atEnd() && !pastRange) {
        if (tooLarge())
            return refuse();
        const auto t = r.readNext();
        if (t == QXmlStreamReader::EndElement && r.name() == QLatin1String("row")) {
            sheet.endRow();
            continue;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        if (r.name() == QLatin1String("row")) {
            if (sheet.inRow)
                sheet.endRow();
            sheet.inRow = true;
            const int given = r.attributes().value(QLatin1String("r")).toInt();
            rowNumber = given > 0 ? given : rowNumber + 1;
            if (range && rowNumber > range->lastRow)
                pastRange = true;
            continue;
        }
        if (r.name() != QLatin1String("c") || !sheet.inRow)
            continue;
        XlsxCell cell = readCellElement(r, sheet.previousCol);
        const int col = cell.col;
        if (col > 0)
            sheet.previousCol = col;
        if (col <= 0 || col > kLastColumn || !cell.haveValue)
            continue;
        if (range && (rowNumber < range->firstRow || col < range->firstCol || col > range->lastCol))
            continue;
        sheet.add(col - first, cellText(std::move(cell), m_shared, m_dateStyles, m_date1904));
        lastUsed = std::max(lastUsed, col);
    }
    if (sheet.inRow)
        sheet.endRow();
    if (device->failed()) {
        rows.clear();
        m_error = QCoreApplication::translate("vx::XlsxReader", "Cannot read this XLSX file! (sheet %1: %2)")
                      .arg(name, device->errorString());
        return false;
    }
    // An empty part is an empty sheet; a sheet cut short (its rows end before the sheet does) is damaged,
    // not a shorter sheet.
    const bool empty = r.error() == QXmlStreamReader::PrematureEndOfDocumentError && r.characterOffset() == 0;
    if (r.hasError() && !empty) {
        rows.clear();
        m_error = QCoreApplication::translate("vx::XlsxReader", "Cannot read this XLSX file! (sheet %1: %2, line %3)")
                      .arg(name)
                      .arg(r.errorString())
                      .arg(r.lineNumber());
        return false;
    }
    if (tooLarge())
        return refuse();
    sheet.moveInto(rows, width());
    return true;
}

} // namespace vx
