// Parsing of field-definition texts and restructure lists.
#include "data/table/FieldDefinition.h"

#include "data/table/TableError.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace vx
{

namespace
{

    // Passes both texts in one arg() call, so a "%2" inside the user's definition stays as typed;
    // chained arg() calls would replace it.
    [[noreturn]] void fail(const QString& text, const QString& why)
    {
        throw TableError(kBadFieldDefinition, QStringLiteral("Invalid field definition \"%1\": %2").arg(text, why));
    }

    // Type words and letters. Letters are the table's own type letters.
    char typeLetter(const QString& word)
    {
        // Full words and single letters share the table, so "int", "Integer" and "i" all give 'I'.
        // An unknown word gives 0, which parseTail turns into an error.
        static const struct {
            const char* word;
            char letter;
        } words[] = {
            { "CHAR", 'C' },
            { "CHARACTER", 'C' },
            { "C", 'C' },
            { "INTEGER", 'I' },
            { "INT", 'I' },
            { "I", 'I' },
            { "DOUBLE", 'B' },
            { "B", 'B' },
            { "NUMERIC", 'N' },
            { "N", 'N' },
            { "FLOAT", 'F' },
            { "F", 'F' },
            { "CURRENCY", 'Y' },
            { "MONEY", 'Y' },
            { "Y", 'Y' },
            { "DATE", 'D' },
            { "D", 'D' },
            { "TIMESTAMP", 'T' },
            { "DATETIME", 'T' },
            { "T", 'T' },
            { "LOGICAL", 'L' },
            { "BOOLEAN", 'L' },
            { "L", 'L' },
            { "MEMO", 'M' },
            { "M", 'M' },
            { "BINARY", 'G' },
            { "BLOB", 'G' },
            { "GENERAL", 'G' },
            { "G", 'G' },
            { "IMAGE", 'P' },
            { "PICTURE", 'P' },
            { "P", 'P' },
        };
        const QString up = word.trimmed().toUpper();
        for (const auto& w : words)
            if (up == QLatin1String(w.word))
                return w.letter;
        return 0;
    }

    // Picks one word per letter for toText(), each of them a word that typeLetter() maps back to
    // the same letter. Any other letter gives "?", which typeLetter() does not know.
    const char* typeWord(char letter)
    {
        switch (letter) {
        case 'C':
            return "CHAR";
        case 'I':
            return "INTEGER";
        case 'B':
            return "DOUBLE";
        case 'N':
            return "NUMERIC";
        case 'F':
            return "FLOAT";
        case 'Y':
            return "CURRENCY";
        case 'D':
            return "DATE";
        case 'T':
            return "TIMESTAMP";
        case 'L':
            return "LOGICAL";
        case 'M':
            return "MEMO";
        case 'G':
            return "BINARY";
        case 'P':
            return "IMAGE";
        }
        return "?";
    }

    // Fixes the stored size of a column from the numbers of its definition. Types with a fixed size ignore
    // the length given (older definitions write "DOUBLE,10" or "MEMO,10" for 8 and 4 bytes).
    void settleSize(FieldDefinition& f, const QList<int>& numbers, const QString& text)
    {
        // Numbers left out count as 0, and those after the second are ignored.
        const int len = numbers.value(0, 0);
        const int dec = numbers.value(1, 0);
        switch (f.type) {
        case 'C':
            // A length of 0 is taken as 1, and the longest character column of the format is 254.
            f.length = qBound(1, len, 254);
            f.decimals = 0;
            break;
        case 'N':
        case 'F':
            // No length, or 0, means 10. Longer than 20 is refused, not cut as for character
            // columns.
            f.length = len <= 0 ? 10 : len;
            if (f.length > 20)
                fail(text,
                    QCoreApplication::translate("vx::FieldDefinition", "numeric columns hold at most 20 characters"));
            // Leaves room for the point and one digit before it: "N,10,12" gets 8 decimals, and a
            // length of 1 or 2 gets none.
            f.decimals = qBound(0, dec, qMax(0, f.length - 2));
            break;
        case 'B':
            f.length = 8;
            f.decimals = qBound(0, dec, 18);
            break;
        case 'Y':
        case 'T':
            f.length = 8;
            // A currency value is a count of ten-thousandths, so its decimals are 4 whatever the
            // text says.
            f.decimals = f.type == 'Y' ? 4 : 0;
            break;
        case 'D':
            f.length = 8;
            break;
        case 'I':
        case 'M':
        case 'G':
        case 'P':
            f.length = 4;
            break;
        case 'L':
            f.length = 1;
            break;
        }
        // Drops decimals given for types that have none, so they cannot linger in the definition.
        if (f.type != 'N' && f.type != 'F' && f.type != 'B' && f.type != 'Y')
            f.decimals = 0;
    }

    // Parses the part after the name: type, numbers, NULL, (n).
    void parseTail(FieldDefinition& f, const QStringList& parts, int from, const QString& text, bool typeOptional)
    {
        // Numbers are collected first and given a meaning in settleSize(), because NULL and a
        // position may stand between them.
        QList<int> numbers;
        bool haveType = false;
        // Matches a 1-based position such as "(3)" or "( 3 )"; the parentheses tell it from a
        // length.
        static const QRegularExpression positionRe(QStringLiteral("^\\(\\s*(\\d+)\\s*\\)$"));
        for (int i = from; i < parts.size(); ++i) {
            const QString p = parts.at(i).trimmed();
            if (p.isEmpty())
                continue;
            // The type is looked for in the first part after the names and nowhere else. If that
            // part is empty, a type word further on is refused as unexpected.
            if (!haveType && i == from) {
                const auto m = positionRe.match(p);
                // In a change entry a position may take the place of the type: "A,B,(3)" moves the
                // column and keeps its definition.
                if (typeOptional && m.hasMatch()) {
                    f.position = m.captured(1).toInt();
                    continue;
                }
                f.type = typeLetter(p);
                if (!f.type)
                    fail(text, QStringLiteral("unknown type \"%1\"").arg(p));
                haveType = true;
                continue;
            }
            if (p.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
                f.nullable = true;
                continue;
            }
            const auto m = positionRe.match(p);
            if (m.hasMatch()) {
                f.position = m.captured(1).toInt();
                continue;
            }
            bool ok = false;
            const int n = p.toInt(&ok);
            // The range check also keeps negative lengths and decimals away from settleSize().
            if (!ok || n < 0 || n > 65535)
                fail(text, QStringLiteral("unexpected \"%1\"").arg(p));
            numbers.append(n);
        }
        if (!haveType) {
            if (!typeOptional)
                fail(text, QStringLiteral("no type"));
            // Returns before settleSize(), so type and length still hold their defaults ('C' and
            // 0). Callers must look at keepDefinition before they use them.
            f.keepDefinition = true;
            return;
        }
        // Memo, binary and image columns keep no null mark in older definitions; binary ones may.
        settleSize(f, numbers, text);
        // Binary and image bytes must not pass through the code page. Memo columns ('M') are text
        // and stay unmarked.
        if (f.type == 'G' || f.type == 'P')
            f.binary = true;
    }

} // namespace

bool isValidFieldName(const QString& name)
{
    // One first character plus up to nine more makes the limit of 10. Lower case passes here; the
    // parsers change names to upper case before they ask.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,9}$"));
    return re.match(name).hasMatch();
}

QString FieldDefinition::toText() const
{
    // The length is written for every type, even where parsing ignores it, so that the decimals
    // after it are read as the second number.
    QString t = name + QLatin1Char(',') + QLatin1String(typeWord(type)) + QLatin1Char(',') + QString::number(length);
    // Currency is left out because settleSize() sets its 4 decimals again on parsing.
    if (type == 'N' || type == 'F' || type == 'B')
        t += QLatin1Char(',') + QString::number(decimals);
    if (nullable)
        t += QLatin1String(",NULL");
    if (position > 0)
        t += QStringLiteral(",(%1)").arg(position);
    return t;
}

FieldDefinition parseFieldDefinition(const QString& text)
{
    // "PRICE,DOUBLE,10,2,NULL" gives the name PRICE, type 'B', the numbers 10 and 2 and the null
    // mark; settleSize() then makes the length 8 and keeps the 2 decimals.
    const QStringList parts = text.split(QLatin1Char(','));
    FieldDefinition f;
    f.name = parts.value(0).trimmed().toUpper();
    if (!isValidFieldName(f.name))
        fail(text, QStringLiteral("\"%1\" is not a valid field name").arg(parts.value(0).trimmed()));
    parseTail(f, parts, 1, text, false);
    return f;
}

QList<FieldDefinition> parseFieldDefinitionList(const QString& list)
{
    QList<FieldDefinition> out;
    // One bad entry throws and the whole list is lost. Duplicate names pass here;
    // DbfLayout::build() refuses them.
    for (const QString& entry : list.split(QLatin1Char(';'))) {
        if (!entry.trimmed().isEmpty())
            out.append(parseFieldDefinition(entry));
    }
    return out;
}

QList<FieldChange> parseFieldChangeList(const QString& list)
{
    QList<FieldChange> out;
    for (const QString& entry : list.split(QLatin1Char(';'))) {
        if (entry.trimmed().isEmpty())
            continue;
        const QStringList parts = entry.split(QLatin1Char(','));
        // Two names are enough: "OLD,NEW" is a plain rename, since parseTail() finds nothing after
        // them and sets keepDefinition.
        if (parts.size() < 2)
            fail(entry, QCoreApplication::translate("vx::FieldDefinition", "a change needs the old and the new name"));
        FieldChange c;
        c.oldName = parts.at(0).trimmed().toUpper();
        c.field.name = parts.at(1).trimmed().toUpper();
        if (!isValidFieldName(c.oldName) || !isValidFieldName(c.field.name))
            fail(entry, QCoreApplication::translate("vx::FieldDefinition", "invalid field name"));
        // Starts at part 2, behind both names, with the type optional: "A,B,N,8,2" redefines the
        // column, "A,B,(2)" moves it.
        parseTail(c.field, parts, 2, entry, true);
        out.append(c);
    }
    return out;
}

// Splits at both separators and skips empty names, so "a; b,,C" gives A, B, C. Names are neither
// checked for validity nor freed of duplicates.
QStringList parseFieldNameList(const QString& list)
{
    QStringList out;
    static const QRegularExpression sep(QStringLiteral("[;,]"));
    for (const QString& n : list.split(sep)) {
        const QString name = n.trimmed().toUpper();
        if (!name.isEmpty())
            out.append(name);
    }
    return out;
}

} // namespace vx
