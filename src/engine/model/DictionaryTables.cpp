// Dictionary tables: the import's lines from mapped columns, the export's flattened tree.
#include "engine/model/DictionaryTables.h"

#include "common/files/AtomicFile.h"
#include "common/strings/StringUtils.h"
#include "common/strings/XmlElementText.h"
#include "engine/model/ListTables.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>

namespace vx
{

namespace
{

    constexpr QChar kNbsp(0x00A0);

    // Works character by character, so the length of the text never changes.
    QString foldCase(const QString& text, bool caseSensitive)
    {
        if (caseSensitive)
            return text;
        QString out = text;
        for (QChar& c : out)
            c = c.toUpper();
        return out;
    }

    // A category cell as a category name: brackets for parentheses (a parenthesis marks an item's
    // weight in the dictionary lines), blanks around it dropped, folded.
    QString categoryName(const QString& cell, bool caseSensitive)
    {
        // The replacement matters beyond the import: DictionaryTableRows takes any node with "("
        // for an item, so "Food (raw)" has to become "FOOD [RAW]" to remain a category.
        QString t = cell.trimmed();
        t.replace(QLatin1Char('('), QLatin1Char('[')).replace(QLatin1Char(')'), QLatin1Char(']'));
        return foldCase(t, caseSensitive);
    }

    // A number with "," or "." as decimal mark, independent of the locale; false when it is none.
    bool anyMarkNumber(const QString& text, double* value)
    {
        // The text is tried as it stands first. A comma is then taken as the decimal mark only if
        // it is the sole one and there is no point: "0,5" is retried as "0.5", while "1,234.5" and
        // "1,2,3" are not retried.
        QString t = text.trimmed();
        if (ParseMachineNumber(t, value))
            return true;
        if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
            return ParseMachineNumber(t.replace(QLatin1Char(','), QLatin1Char('.')), value);
        return false;
    }

    // An unchosen column (-1) and a row too short for the column both give an empty cell, so
    // callers need no range checks.
    QString cellOf(const QStringList& row, int column)
    {
        return column >= 0 ? row.value(column) : QString();
    }

} // namespace

const QStringList& DictionaryTableHeaders()
{
    static const QStringList headers
        = { QStringLiteral("CATEGORY"), QStringLiteral("SUBCATEGORY 2"), QStringLiteral("SUBCATEGORY 3"),
              QStringLiteral("SUBCATEGORY 4"), QStringLiteral("ITEM"), QStringLiteral("WEIGHT") };
    return headers;
}

QStringList DictionaryColumnEntries(const QStringList& headers)
{
    QStringList entries { QStringLiteral("<none>") };
    for (int c = 0; c < headers.size(); ++c)
        entries << QString::number(c + 1) + QStringLiteral(" - ") + headers[c];
    return entries;
}

DictionaryColumns PreselectDictionaryColumns(const QStringList& headers)
{
    // Case counts here, and with duplicate headers the first one wins.
    auto find = [&](const QString& key) {
        for (int c = 0; c < headers.size(); ++c)
            if (headers[c].left(20) == key)
                return c;
        return -1;
    };
    const QStringList& h = DictionaryTableHeaders();
    DictionaryColumns columns;
    columns.category = find(h[0]);
    columns.sub2 = find(h[1]);
    columns.sub3 = find(h[2]);
    columns.sub4 = find(h[3]);
    columns.item = find(h[4]);
    columns.weight = find(h[5]);
    return columns;
}

// Replaces in three passes, then rejoins the compounds that the passes split. The order of both
// steps matters.
QString ParseDictionaryRule(QString text)
{
    static const QStringList operators = { QStringLiteral("AND"), QStringLiteral("NOT"), QStringLiteral("NEAR"),
        QStringLiteral("NOT NEAR"), QStringLiteral("BEFORE"), QStringLiteral("NOT BEFORE"), QStringLiteral("AFTER"),
        QStringLiteral("NOT AFTER") };
    const QString nb(kNbsp);
    const QString blank(QLatin1Char(' '));
    // Neighbouring operators share a blank, so replacing one turns the other's blank into a
    // no-break space. The mixed pairs catch what the first pass then misses: in "A NOT NEAR B",
    // NOT is replaced first, and NEAR is found in the last pass by its no-break space before and
    // blank after.
    for (const auto& [before, after] : { std::pair { blank, blank }, { blank, nb }, { nb, blank } })
        for (const QString& op : operators)
            text.replace(before + op + after, nb + op + nb, Qt::CaseSensitive);
    // By now "NOT NEAR" has a no-break space in the middle and would read as two operators; this
    // puts the ordinary blank back.
    for (const char* second : { "NEAR", "BEFORE", "AFTER" }) {
        const QString word = QLatin1String(second);
        text.replace(
            nb + QStringLiteral("NOT") + nb + word + nb, nb + QStringLiteral("NOT ") + word + nb, Qt::CaseSensitive);
    }
    return text;
}

// Runs in two passes: the first numbers the category keys and fills sparse cells, the second walks
// the rows group by group and writes a category line whenever a level differs from the one last
// written. rows is taken by value because the first pass changes it.
QStringList ImportedDictionaryLines(
    QList<QStringList> rows, const DictionaryColumns& columns, bool sparse, bool caseSensitive)
{
    const std::array<int, 4> levels = { columns.category, columns.sub2, columns.sub3, columns.sub4 };
    QStringList lines;
    // A header row alone gives no lines.
    if (rows.size() < 2)
        return lines;

    // Grouping: each row gets the number of its category key (the four current levels) in the order
    // the keys first appear; with sparse entry an empty cell takes the value of the row above.
    QHash<QString, int> keyNumbers;
    QList<QPair<int, int>> order; // key number, row
    std::array<QString, 4> current;
    for (int r = 1; r < rows.size(); ++r) {
        for (int k = 0; k < 4; ++k) {
            if (levels[k] < 0)
                continue;
            const QString v = categoryName(cellOf(rows[r], levels[k]), caseSensitive);
            if (!v.isEmpty())
                current[k] = v;
            else if (sparse) {
                // The value is written into the row itself because grouping reorders the rows,
                // after which the row above may be a different one. Short rows are padded first so
                // that the index exists.
                while (rows[r].size() <= levels[k])
                    rows[r] << QString();
                rows[r][levels[k]] = current[k];
            }
        }
        // The tabs keep the levels apart: "AB" with an empty second level and "A" with "B" give
        // different keys.
        const QString key = current[0] + u'\t' + current[1] + u'\t' + current[2] + u'\t' + current[3];
        auto it = keyNumbers.find(key);
        if (it == keyNumbers.end())
            it = keyNumbers.insert(key, int(keyNumbers.size()));
        order.append({ it.value(), r });
    }
    // The sort must be stable, so that items of one category keep their order in the table. Rows
    // with keys X, Y, X are visited as 1, 3, 2.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::array<QString, 4> last; // the levels last written
    current = {};
    for (const auto& entry : order) {
        const QStringList& row = rows[entry.second];
        // Without sparse entry an empty cell means no such level, so nothing may carry over from
        // the preceding row.
        if (!sparse)
            current = {};
        for (int k = 0; k < 4; ++k) {
            if (levels[k] < 0)
                continue;
            const QString v = categoryName(cellOf(row, levels[k]), caseSensitive);
            if (!v.isEmpty())
                current[k] = v;
        }
        QString item = cellOf(row, columns.item);
        // A rule keeps its case and blanks, since its operators are recognised by both. Any other
        // item is folded and joined: "new york " becomes "NEW_YORK".
        if (item.startsWith(QLatin1Char('@')))
            item = ParseDictionaryRule(item);
        else
            item = foldCase(item, caseSensitive).trimmed().replace(QLatin1Char(' '), QLatin1Char('_'));
        double weight = 1;
        // The reset makes the weight 1 whatever a failed conversion left in the variable.
        if (columns.weight >= 0 && !anyMarkNumber(cellOf(row, columns.weight), &weight))
            weight = 1;

        if (current[0] != last[0]) {
            // A row without category starts no nameless category: its items go to the top level.
            if (!current[0].isEmpty())
                lines << current[0];
            // Clearing the lower levels makes a subcategory of the same name under the new
            // category get its own line.
            last = { current[0], QString(), QString(), QString() };
        }
        int depth = 0; // the item's indentation
        // Levels count only without a gap. A row with a category and a third level but no second
        // puts its item directly below the category, at depth 1; without a category the item goes
        // to depth 0.
        if (!current[0].isEmpty()) {
            depth = 1;
            if (levels[1] >= 0 && !current[1].isEmpty()) {
                if (current[1] != last[1]) {
                    lines << u'\t' + current[1];
                    last = { last[0], current[1], QString(), QString() };
                }
                depth = 2;
                if (levels[2] >= 0 && !current[2].isEmpty()) {
                    if (current[2] != last[2]) {
                        lines << QStringLiteral("\t\t") + current[2];
                        last[2] = current[2];
                        last[3].clear();
                    }
                    depth = 3;
                    if (levels[3] >= 0 && !current[3].isEmpty()) {
                        // A fourth level "D\E" is E one level below D: each part not yet written
                        // gets its line, so that E never lands under the wrong parent.
                        // Empty parts ("D\\E", a trailing "\\") name no category.
                        const QStringList parts = current[3].split(QLatin1Char('\\'), Qt::SkipEmptyParts);
                        const QStringList lastParts = last[3].split(u'\\', Qt::SkipEmptyParts);
                        bool same = true;
                        for (int p = 0; p < parts.size(); ++p) {
                            // Once one part differs, all later ones are written too, even if their
                            // names agree. After "D\E", the value "D\F" writes just "F" with four
                            // tabs, whereas "X\E" writes both "X" and "E".
                            same = same && p < lastParts.size() && lastParts[p] == parts[p];
                            if (!same)
                                lines << QString(3 + p, QLatin1Char('\t')) + parts[p];
                        }
                        last[3] = current[3];
                        // Each part adds a level: "D\F" has two, so its items are indented by 5
                        // tabs, one more than "F".
                        depth = 3 + int(parts.size());
                    }
                }
            }
        }
        // A row without an item still contributes its category lines above.
        if (!item.isEmpty())
            lines << QString(depth, QLatin1Char('\t')) + item + QStringLiteral(" (") + FormatMachineNumber(weight)
                    + u')';
    }
    return lines;
}

// Walks the nodes in tree order, keeping the current category path in four slots, and copies that
// path into a row at each item. A category without items yields no row but can still cause its
// column to be kept.
QList<QStringList> DictionaryTableRows(const CategoryTree& tree)
{
    QList<QStringList> rows;
    std::array<QString, 4> current;
    int deepestCategory = -1;
    bool weights = false;
    for (int i = 0; i < tree.count(); ++i) {
        const CategoryTreeNode& node = tree.nodes[i];
        const int level = node.level;
        const qsizetype open = node.text.indexOf(QLatin1Char('('));
        if (open >= 0) {
            const QString item = node.text.left(open).trimmed();
            // Drops the opening parenthesis and the last character: for "CAT (2)" the size is 7
            // and open is 4, so one character from index 5 is taken, "2". The text must therefore
            // end with the closing parenthesis.
            QString weightText = node.text.mid(open + 1, node.text.size() - open - 2);
            double w = 1;
            if (anyMarkNumber(weightText, &w))
                weights = weights || w != 1;
            else
                weightText = QStringLiteral("1");
            // An item at level 1 sits directly below its category, so slots 1 to 3 left over from
            // an earlier subcategory are emptied.
            for (int k = std::min(level, 4); k < 4; ++k)
                current[k].clear();
            rows << QStringList { current[0], current[1], current[2], current[3], item, weightText };
            continue;
        }
        deepestCategory = std::max(deepestCategory, level);
        if (level < 4) {
            current[level] = node.text;
            for (int k = level + 1; k < 4; ++k)
                current[k].clear();
        } else {
            // Categories deeper than four levels share the last slot as a partial path:
            // "A\B\C\D\E" leaves "D\E". ImportedDictionaryLines splits this form into levels
            // again.
            current[3] = tree.fullPath(i).mid(1).split(QLatin1Char('\\')).mid(3).join(QLatin1Char('\\'));
        }
    }
    // CATEGORY and ITEM are kept even for an empty tree, so the result always has a header row. If
    // the deepest category is at level 1 and all weights are 1, the columns are 0, 1 and 4.
    QList<int> keep = { 0 };
    for (int k = 1; k < 4; ++k)
        if (deepestCategory >= k)
            keep << k;
    keep << 4;
    if (weights)
        keep << 5;
    QList<QStringList> table;
    QStringList header;
    for (int c : keep)
        header << DictionaryTableHeaders()[c];
    table << header;
    for (const QStringList& row : rows) {
        QStringList out;
        for (int c : keep)
            out << row[c];
        table << out;
    }
    return table;
}

// "#" and "%" are spelled out before other characters become underscores, or they would be lost:
// "Rate %" gives "Rate_PCT". An empty header in column 3 gives "COL3", and a name not starting
// with a letter gets a "D" in front.
QString XmlElementName(const QString& header, int column)
{
    QString name = header;
    name.replace(QLatin1Char('#'), QStringLiteral("no")).replace(QLatin1Char('%'), QStringLiteral("PCT"));
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'.' || c == u':' || c == u'_'))
            c = u'_';
    name.replace(QStringLiteral("__"), QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("COL") + QString::number(column);
    if (!name.at(0).isLetter())
        name.prepend(u'D');
    return name;
}

// Case of the extension does not matter. Any other extension, ".cat" included, leaves the choice
// to the filter, and a filter outside 1 to 5 gives Cat.
DictionaryExportFormat DictionaryExportFormatFor(const QString& fileName, int filterIndex)
{
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    if (ext == QLatin1String("CSV"))
        return DictionaryExportFormat::Csv;
    if (ext == QLatin1String("TAB"))
        return DictionaryExportFormat::Tab;
    if (ext == QLatin1String("XLS"))
        return DictionaryExportFormat::Xls;
    if (ext == QLatin1String("XML"))
        return DictionaryExportFormat::Xml;
    return filterIndex >= 1 && filterIndex <= 5 ? DictionaryExportFormat(filterIndex) : DictionaryExportFormat::Cat;
}

QString DictionaryExportFileName(const QString& fileName, DictionaryExportFormat format)
{
    // Indexed by the enum value, so the order must follow DictionaryExportFormat; index 0 has no
    // format and Cat returns before the lookup.
    static const char* const extensions[] = { "", "", ".csv", ".tab", ".xls", ".xml" };
    if (format == DictionaryExportFormat::Cat)
        return fileName;
    const QFileInfo info(fileName);
    // Replaces whatever extension is there: for Csv both "dict.txt" and "dict" become "dict.csv".
    const QString stem = info.suffix().isEmpty() ? fileName : fileName.left(fileName.size() - info.suffix().size() - 1);
    return stem + QLatin1String(extensions[int(format)]);
}

bool ExportDictionaryTree(
    const CategoryTree& tree, const QString& fileName, DictionaryExportFormat format, QString* error)
{
    if (format == DictionaryExportFormat::Cat) {
        QStringList lines = tree.toLines();
        for (QString& line : lines)
            while (line.endsWith(QLatin1Char('\t')))
                line.chop(1);
        return WriteFileAtomically(
            fileName, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), error);
    }
    const QList<QStringList> table = DictionaryTableRows(tree);
    // The format is not passed on, so the file name is all that WriteListTable gets to tell the
    // table kinds apart. Pass the name through DictionaryExportFileName beforehand.
    if (format != DictionaryExportFormat::Xml)
        return WriteListTable(fileName, table, error);
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Table"));
    QStringList names;
    // The first row supplies the element names and is not written as a Row. Column numbers start
    // at 1 for the XmlElementName fallback.
    for (int c = 0; c < table[0].size(); ++c)
        names << XmlElementName(table[0][c], c + 1);
    for (int r = 1; r < table.size(); ++r) {
        w.writeStartElement(QStringLiteral("Row"));
        for (int c = 0; c < names.size(); ++c)
            w.writeTextElement(names[c], table[r][c]);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return WriteFileAtomically(fileName, xml, error);
}

// Gathers each row as a map from field name to text and lays the maps out as a table at the end,
// since a later row may bring new fields. On failure rows is left empty.
bool ReadXmlTable(const QByteArray& xml, QList<QStringList>& rows, QString* error)
{
    // A table is three levels deep (table, row, field); elements inside a field give their text, but a
    // text nested deeper than any table writer makes is refused rather than walked.
    rows.clear();
    QXmlStreamReader r(xml);
    QStringList names;
    QList<QHash<QString, QString>> records;
    int depth = 0;
    QString field;
    QString text;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            // This check runs before the depth is used, so a refused element adds no record or
            // field.
            if (depth > kDeepestXmlNesting) {
                if (error)
                    *error = QCoreApplication::translate("DictionaryTables", "Not a valid XML table: %1 (line %2)")
                                 .arg(XmlNestingError(kDeepestXmlNesting))
                                 .arg(r.lineNumber());
                rows.clear();
                return false;
            }
            if (depth == 2) {
                records.append(QHash<QString, QString>());
            } else if (depth == 3) {
                // The field name is set at depth 3 only, so elements nested inside a field add
                // their text without replacing its name.
                field = r.name().toString();
                if (!names.contains(field))
                    names << field;
                text.clear();
            }
        } else if (r.isEndElement()) {
            // Must be tested before the depth is lowered. If a row holds the same field twice, the
            // later text replaces the earlier one.
            if (depth == 3)
                records.last().insert(field, text);
            --depth;
        } else if (depth >= 3 && (r.isCharacters() || r.isEntityReference())) {
            text += r.text();
        }
    }
    // A parse error also ends the loop, so records may hold half a table here; it is discarded.
    if (r.hasError()) {
        if (error)
            *error = QCoreApplication::translate("DictionaryTables", "Not a valid XML table: %1 (line %2)")
                         .arg(r.errorString())
                         .arg(r.lineNumber());
        rows.clear();
        return false;
    }
    rows << names;
    for (const auto& record : records) {
        QStringList row;
        // Follows the header order, and a field missing from a record becomes an empty cell, so
        // all rows have the same width.
        for (const QString& name : names)
            row << record.value(name);
        rows << row;
    }
    return true;
}

} // namespace vx
