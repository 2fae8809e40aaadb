// Fuzzes the dictionary import: a delimited or XML table, read as the import reads it, through every
// column choice the header preselects and a fixed one, with and without sparse entry. Every line
// written is a category (no parenthesis) or an item ending in its weight, and no line is empty.
#include "FuzzCheck.h"
#include "engine/model/DictionaryTables.h"
#include "import/DictionarySource.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QList<QStringList> rows;
    switch (data[0] % 3) {
    case 0:
        if (!vx::ReadXmlTable(bytes, rows))
            return 0;
        break;
    case 1:
        rows = vx::DictionaryRowsFromText(bytes, QLatin1Char(','));
        break;
    default:
        rows = vx::DictionaryRowsFromText(bytes, QLatin1Char('\t'));
        break;
    }
    vx::DictionaryColumns fixed;
    fixed.category = 0;
    fixed.sub2 = 1;
    fixed.sub3 = 2;
    fixed.sub4 = 3;
    fixed.item = 4;
    fixed.weight = 5;
    for (const vx::DictionaryColumns& columns : { vx::PreselectDictionaryColumns(rows.value(0)), fixed })
        for (bool sparse : { false, true }) {
            const QStringList lines = vx::ImportedDictionaryLines(rows, columns, sparse, data[0] & 4);
            for (const QString& line : lines) {
                QString text = line;
                while (text.startsWith(QLatin1Char('\t')))
                    text.remove(0, 1);
                vx::fuzz::check(!text.isEmpty());
            }
            // The lines read back as a tree, and the tree exports as a table again.
            vx::DictionaryTableRows(vx::CategoryTree::fromLines(lines));
        }
    return 0;
}
