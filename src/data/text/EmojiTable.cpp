// Reading the emoji table "emojis.tab" into the code point and name lists of the document readers.
#include "data/text/EmojiTable.h"

#include "common/strings/StringUtils.h"

#include <QFileInfo>

namespace vx
{

namespace
{

    // The decimal code point of the first field: digits stand for themselves, characters give the code
    // point of their first character. Empty when the field holds neither.
    QString codeOf(const QString& field)
    {
        if (field.isEmpty())
            return {};
        bool digits = true;
        for (QChar c : field)
            digits = digits && c.isDigit() && c.unicode() < 128;
        if (digits)
            return field;
        const QList<uint> points = field.toUcs4();
        return points.isEmpty() ? QString() : QString::number(points.first());
    }

} // namespace

EmojiTable LoadEmojiTable(const QStringList& folders)
{
    EmojiTable table;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QString path = folder + QStringLiteral("emojis.tab");
        if (!QFileInfo(path).isFile())
            continue;
        QStringList lines;
        LoadUnicodeStrings(lines, path);
        lines.sort();
        for (const QString& line : lines) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            if (tab <= 0)
                continue;
            const QString code = codeOf(line.left(tab));
            if (code.isEmpty())
                continue;
            table.codes << code;
            table.names << line.mid(tab + 1);
        }
        break;
    }
    return table;
}

} // namespace vx
