/*
 * Converts script files between their lines and a ScriptFile, and turns parameter values into
 * assignments in the script's language. ParseScriptFile reads the marked lines at the top, cutting
 * each parameter line with SplitDelimited, and takes the rest as the script; FormatScriptFile goes
 * the other way with JoinDelimited, so the two pairs must change together. ScriptAssignment
 * handles one parameter at a time for a language found by ScriptLanguageOf, and falls back on
 * ScriptStringLiteral for values that are neither Booleans nor numbers. The functions share no
 * state beyond the constant markers.
 */
#include "engine/scripts/ScriptFile.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace vx
{

namespace
{

    const QString kVar = QStringLiteral("#VAR ");
    const QString kDesc = QStringLiteral("#DESC ");
    const QString kData = QStringLiteral("#DATA ");
    const QString kType = QStringLiteral("#TYPE ");

    // A marker counts anywhere in the line, not only at its start, and includes its trailing
    // blank.
    bool isHeaderLine(const QString& line)
    {
        return line.contains(kVar) || line.contains(kDesc) || line.contains(kData) || line.contains(kType);
    }

    // The text after a marker, from the character after it.
    QString afterMarker(const QString& line, const QString& marker)
    {
        return line.mid(line.indexOf(marker) + marker.size());
    }

} // namespace

QString JoinDelimited(const QStringList& fields, QChar delimiter)
{
    QStringList out;
    for (QString f : fields) {
        if (f.contains(u' ') || f.contains(u'"') || f.contains(delimiter) || f.contains(u'\t')) {
            f.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            f = u'"' + f + u'"';
        }
        out << f;
    }
    return out.join(delimiter);
}

// A quote opens a quoted field only as the field's first character; later ones are plain text.
// With a TAB as delimiter, "a""b" followed by a TAB and 5" gives the fields a"b and 5". An empty
// text gives no fields, while a delimiter at the end gives a last empty one.
QStringList SplitDelimited(const QString& text, QChar delimiter)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        any = true;
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == delimiter) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    if (any)
        fields << field;
    return fields;
}

ScriptFile ParseScriptFile(const QStringList& lines)
{
    ScriptFile file;
    qsizetype i = 0;
    // A line holding several markers is read by the first that matches in the order of the tests.
    // Description lines add up, whereas a repeated data request or language replaces the earlier
    // one.
    for (; i < lines.size() && isHeaderLine(lines.at(i)); ++i) {
        const QString& line = lines.at(i);
        if (line.contains(kVar)) {
            QString text = afterMarker(line, kVar);
            const bool noVariable = text.startsWith(u'\t');
            if (noVariable)
                text.prepend(QChar(0xFF));
            QStringList f = SplitDelimited(text, u'\t');
            if (noVariable && !f.isEmpty())
                f[0].clear();
            // Shorter lines are padded so that the five fields can be indexed; fields beyond the
            // fifth are dropped.
            while (f.size() < 5)
                f << QString();
            file.parameters << ScriptParameter { f[0], f[1], f[2], f[3], f[4] };
        } else if (line.contains(kDesc)) {
            file.description += afterMarker(line, kDesc) + u'\n';
        } else if (line.contains(kData)) {
            file.dataRequest = afterMarker(line, kData).left(10);
        } else {
            file.language = afterMarker(line, kType).left(20).trimmed();
        }
    }
    // The empty line is dropped only after a header. A file without one keeps an empty first line
    // as script, and so do further empty lines after the header.
    if (i > 0 && i < lines.size() && lines.at(i).isEmpty())
        ++i;
    file.script = lines.mid(i);
    return file;
}

QStringList FormatScriptFile(const ScriptFile& file)
{
    QStringList lines;
    for (const ScriptParameter& p : file.parameters)
        lines << kVar + JoinDelimited({ p.variable, p.type, p.prompt, p.options, p.value }, u'\t');
    // The last line break is removed because split() would otherwise give one more, empty line:
    // "a", break, "b", break must become two "#DESC " lines. The test below looks at the
    // unshortened text, so a description of one empty line is kept.
    QString description = file.description;
    if (description.endsWith(u'\n'))
        description.chop(1);
    if (!file.description.isEmpty())
        for (const QString& d : description.split(u'\n'))
            lines << kDesc + d;
    lines << kData + file.dataRequest;
    lines << kType + file.language;
    // Ends the header for ParseScriptFile, which drops this line again. Without it a script whose
    // first line holds a marker would be read as header, and one starting with an empty line would
    // lose it.
    lines << QString();
    lines << file.script;
    return lines;
}

ScriptLanguage ScriptLanguageOf(const QString& language)
{
    const QString l = language.trimmed().toUpper();
    if (l.isEmpty() || l.startsWith(u'P'))
        return ScriptLanguage::Python;
    if (l.startsWith(u'R'))
        return ScriptLanguage::R;
    return ScriptLanguage::Other;
}

QString ScriptStringLiteral(const QString& text, ScriptLanguage language)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'\'';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\'':
            out += QStringLiteral("\\'");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            // Other control characters get exactly two hexadecimal digits, so that a following
            // character such as "1" is not taken as part of the code: character 7 and "1" give
            // \x071.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'\'';
    return out;
}

bool ScriptAssignment(const ScriptParameter& p, ScriptLanguage language, QString* line, QString* error)
{
    line->clear();
    const QString name = language == ScriptLanguage::R ? p.variable : p.variable.trimmed();
    // True with an empty line means there is nothing to assign, which is not an error.
    if (name.isEmpty() || p.type.contains(QLatin1String("Sec")))
        return true;
    const QString op = language == ScriptLanguage::R ? QStringLiteral(" <- ") : QStringLiteral(" = ");
    const QString value = p.value.trimmed();
    const QString& type = p.type;
    QString literal;
    if (type.contains(QLatin1String("Boo"))) {
        // Anything but "true", in whatever case, counts as false, including an empty value.
        const bool on = value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        literal = language == ScriptLanguage::R ? (on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
                                                : (on ? QStringLiteral("True") : QStringLiteral("False"));
    } else if (type == QLatin1String("Integer") || type == QLatin1String("Entier")) {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        if (!ok) {
            if (error)
                *error = QCoreApplication::translate("ScriptFile", "Value of %1 is not a whole number").arg(p.variable);
            return false;
        }
        // The literal is written from the parsed number and not from the typed text, so "007"
        // reaches the script as 7.
        literal = QString::number(n);
    } else if (type == QLatin1String("Floating point") || type == QLatin1String("Virgule flotante")) {
        bool ok = false;
        double x = value.toDouble(&ok);
        if (!ok)
            x = QLocale().toDouble(value, &ok);
        if (!ok || !std::isfinite(x)) {
            if (error)
                *error = QCoreApplication::translate("ScriptFile", "Value of %1 is not a number").arg(p.variable);
            return false;
        }
        // Seventeen significant digits are enough for any double to read back unchanged, though
        // 0.1 then appears as 0.10000000000000001.
        literal = QString::number(x, 'g', 17);
    } else {
        // Strings, lists, project variables and anything else: a string literal.
        literal = ScriptStringLiteral(value, language);
    }
    *line = name + op + literal;
    return true;
}

} // namespace vx
