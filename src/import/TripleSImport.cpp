// Triple-S surveys as the import table of a new project.
#include "import/TripleSImport.h"

#include "common/TextCodec.h"
#include "common/files/AtomicFile.h"
#include "common/files/ReadLimits.h"
#include "common/richtext/RtfWriter.h"
#include "common/strings/StringUtils.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"
#include "import/ImportTable.h"
#include "import/ImportText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>

#include <charconv>
#include <functional>
#include <new>

namespace vx
{

namespace
{
    // Character variables up to this size are character fields; larger ones long texts (documents).
    constexpr int kLongestSssText = 150;
    // The widest character field the table holds, in bytes: a shorter variable whose values pass it in
    // UTF-8 becomes a document too.
    constexpr int kWidestCharField = 254;

    // Cuts the first element "<tag" ... "</tag>" (or up to "/>" for an empty one) out of the text and
    // returns it whole; empty when there is none.
    QString takeElement(QString& text, const QString& open, const QString& close)
    {
        // The search is for plain text, not parsed XML: the first opening is paired with the first
        // closing after it. Each successful call shortens the text, which is what lets the loops
        // in ParseTripleS come to an end.
        const qsizetype at = text.indexOf(open);
        if (at < 0)
            return QString();
        const qsizetype end = text.indexOf(close, at + open.size());
        // Without a closing tag the element is all the rest, and the text is cut at its start. The
        // caller still gets what is there, and its next call finds nothing behind it.
        if (end < 0) {
            const QString rest = text.mid(at);
            text.truncate(at);
            return rest;
        }
        const QString element = text.mid(at, end + close.size() - at);
        text.remove(at, element.size());
        return element;
    }

    // The text between "<tag>" (or "<tag ...>") and "</tag>"; empty when the element is missing.
    QString elementText(const QString& text, const QString& tag)
    {
        // The expression of each tag is compiled once and kept, since the same few tags are asked
        // for again for every variable.
        static QHash<QString, QRegularExpression> cache;
        auto it = cache.find(tag);
        // After the tag only ">" or white space may follow, so "<name" does not match "<names>".
        // The content is group 2 and stops at the first closing tag; the option lets it run over
        // line ends.
        if (it == cache.end())
            it = cache.insert(tag,
                QRegularExpression(QStringLiteral("<%1(\\s[^>]*)?>(.*?)</%1>").arg(QRegularExpression::escape(tag)),
                    QRegularExpression::DotMatchesEverythingOption));
        const QRegularExpressionMatch m = it->match(text);
        return m.hasMatch() ? m.captured(2) : QString();
    }

    // An attribute found as a blank, its name, "=" and a double quote; the value runs to the next quote.
    QString attribute(const QString& text, const QString& name)
    {
        // The blank before the name belongs to the key, so that asking for "width" does not hit an
        // attribute whose name merely ends in it.
        const QString key = QLatin1Char(' ') + name + QStringLiteral("=\"");
        const qsizetype at = text.indexOf(key);
        if (at < 0)
            return QString();
        const qsizetype start = at + key.size();
        const qsizetype end = text.indexOf(QLatin1Char('"'), start);
        return end < 0 ? text.mid(start) : text.mid(start, end - start);
    }

    int toIntOr(const QString& s, int fallback)
    {
        bool ok = false;
        // The whole text must be a number: an empty one, "12a" or one too large for an int gives
        // the fallback.
        const int n = s.trimmed().toInt(&ok);
        return ok ? n : fallback;
    }

    int decimalsOf(const QString& number)
    {
        // "99.125" has its point at index 2 and six characters, which makes 6 - 2 - 1 = 3
        // decimals. ParseTripleS has already trimmed the ranges and codes passed here, so index
        // and size count from the same character.
        const qsizetype dot = number.indexOf(QLatin1Char('.'));
        return dot < 0 ? 0 : int(number.trimmed().size() - dot - 1);
    }

    bool readNumber(const QString& text, double& value)
    {
        const QByteArray b = text.trimmed().toLatin1();
        if (b.isEmpty())
            return false;
        // from_chars takes a minus sign but no plus sign, so a leading "+" is stepped over.
        const char* p = b.constData() + (b.startsWith('+') ? 1 : 0);
        const auto r = std::from_chars(p, b.constData() + b.size(), value);
        // Both tests are needed: from_chars stops without an error at the first character it
        // cannot use, so "12 3" would otherwise pass as 12. A number out of range fails by its
        // error code.
        return r.ec == std::errc() && r.ptr == b.constData() + b.size();
    }

    QString labelLine(const QString& codeLine)
    {
        // Turns "1", a tab and "Male" into "1 = 'Male'". The two-argument arg() fills both places
        // in one pass, so a "%2" inside the code is not taken for a place.
        const qsizetype tab = codeLine.indexOf(QLatin1Char('\t'));
        return QStringLiteral("%1 = '%2'").arg(codeLine.left(tab), codeLine.mid(tab + 1));
    }
} // namespace

// The order of the replacements matters. "<br/>" is looked for after "&lt;" and "&gt;" are
// resolved, so both "<br/>" and "&lt;br/&gt;" become CR LF; the numeric references follow, and the
// ampersand comes last.
QString UnescapeTripleSText(QString text)
{
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("<br/>"), QLatin1String("\r\n"));
    static const QRegularExpression numeric(QStringLiteral("&#(x[0-9A-Fa-f]+|[0-9]+);"));
    QString out;
    qsizetype last = 0;
    // The result is put together from the stretches between the matches and the decoded
    // characters, with last marking the end of what has been copied.
    for (auto it = numeric.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString n = m.captured(1);
        bool ok = false;
        const uint code = n.startsWith(QLatin1Char('x')) ? n.mid(1).toUInt(&ok, 16) : n.toUInt(&ok, 10);
        // "&#65;" gives "A" and "&#xE4;" gives "ä". A code above 255, or one too long for an
        // unsigned integer, gives "?".
        out += ok && code <= 255 ? QChar(char16_t(code)) : QLatin1Char('?');
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    // "&amp;" last, so that "&amp;lt;" stays the text "&lt;".
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return out;
}

// Makes a table field name of at most ten characters: "1q.a" becomes "Q_A". The last character is
// never removed, so "12" leaves "2" and a lone sign leaves "_"; addVariableFields must therefore
// still test the first character. An empty name stays empty.
QString MakeSssFieldName(const QString& name)
{
    QString s = name.toUpper();
    auto isLetter = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
    while (s.size() >= 2 && !isLetter(s.front()))
        s.remove(0, 1);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (!isLetter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('_'))
            s[i] = QLatin1Char('_');
    }
    return s.left(10);
}

// Only a missing "<sss " makes this return false. Other gaps become zeros or empty texts in the
// definition, which CheckTripleSVariables then turns into messages. The elements are cut out of a
// copy of the source one after the other.
bool ParseTripleS(const QString& source, const QString& definitionPath, TripleSDefinition& definition, QString* error)
{
    definition = TripleSDefinition();
    if (!source.contains(QLatin1String("<sss "))) {
        if (error)
            *error = QCoreApplication::translate("vx::TripleSImport", "This is not a valid Triple-s file");
        return false;
    }
    QString text = source;
    const QFileInfo info(definitionPath);
    // Only the start tag is cut out, up to its first ">", so the variables inside the record stay
    // in the text for the loop below.
    const QString record = takeElement(text, QStringLiteral("<record "), QStringLiteral(">"));
    const QString href = UnescapeTripleSText(attribute(record, QStringLiteral("href")));
    if (!href.isEmpty()) {
        // The user chose the definition, not the file it names: the data file is taken from the
        // definition's folder (or below it), and one named elsewhere only by its name in that folder.
        const QString named = QDir::cleanPath(QDir::isAbsolutePath(href) ? href : info.dir().filePath(href));
        // Canonical paths have links and ".." resolved, so neither can make a file elsewhere look
        // as if it were in the folder. A file that does not exist gives an empty path.
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        const QString found = QFileInfo(named).canonicalFilePath();
        const QString beside = info.dir().filePath(QFileInfo(href).fileName());
        // The slash closes the folder's name: for "/data/in" the file "/data/in2/a.dat" does not
        // count as inside. It is then looked for as "/data/in/a.dat", and only if that is missing
        // too is it noted as an outside file.
        if (QFileInfo(named).isFile() && !folder.isEmpty() && found.startsWith(folder + QLatin1Char('/')))
            definition.dataFile = named;
        else if (QFileInfo(beside).isFile())
            definition.dataFile = beside;
        else if (QFileInfo(named).isFile())
            definition.outsideDataFile = named;
    }
    // Runs also after an outside file was noted. A file found here under the definition's own name
    // wins, because ImportTripleSFile refuses the outside file only while dataFile is empty.
    // "survey.v2.sss" leads to "survey.v2.ASC" and so on.
    for (const char* ext : { ".ASC", ".DAT", ".asc", ".dat" }) {
        if (!definition.dataFile.isEmpty())
            break;
        const QString path = info.dir().filePath(info.completeBaseName() + QLatin1String(ext));
        if (QFileInfo(path).isFile())
            definition.dataFile = path;
    }

    // The variables are kept in the order of the definition, which becomes the order of the
    // table's fields.
    for (;;) {
        QString element = takeElement(text, QStringLiteral("<variable "), QStringLiteral("</variable>"));
        if (element.isEmpty())
            break;
        TripleSVariable v;
        v.name = UnescapeTripleSText(elementText(element, QStringLiteral("name"))).trimmed();
        // The type is taken from the start tag alone, so that a "type" attribute of an inner
        // element cannot stand in for it.
        const QString type = attribute(element.left(element.indexOf(QLatin1Char('>')) + 1), QStringLiteral("type"));
        // The types are told apart by their first letter, in capitals. A missing type is the null
        // character, which matches none of the tests that follow.
        v.type = type.isEmpty() ? QChar() : type.front().toUpper();
        v.label = UnescapeTripleSText(elementText(element, QStringLiteral("label"))).trimmed();
        const QString position = takeElement(element, QStringLiteral("<position"), QStringLiteral("/>"));
        // A missing start becomes 0, which CheckTripleSVariables reports since columns count from
        // 1. A missing finish means a variable of one column.
        v.start = toIntOr(attribute(position, QStringLiteral("start")), 0);
        v.finish = toIntOr(attribute(position, QStringLiteral("finish")), v.start);
        if (v.type == QLatin1Char('S') || v.type == QLatin1Char('M') || v.type == QLatin1Char('Q')) {
            for (;;) {
                // The opening includes the attribute's name, so that an enclosing "<values>" is
                // not taken for a value.
                const QString value = takeElement(element, QStringLiteral("<value code"), QStringLiteral("</value>"));
                if (value.isEmpty())
                    break;
                const QString code = attribute(value, QStringLiteral("code")).trimmed();
                const qsizetype open = value.indexOf(QLatin1Char('>'));
                QString label = open < 0 ? QString() : value.mid(open + 1);
                label.chop(qsizetype(std::min<qsizetype>(label.size(), 8))); // "</value>"
                label = UnescapeTripleSText(label);
                // A label must stay on one line, because each code is kept as a single string: the
                // code, a tab, the label. The breaks come from "<br/>" in the text just unescaped.
                label.replace(QLatin1String("\r\n"), QLatin1String(" "));
                v.codes << code + QLatin1Char('\t') + label;
                // For coded variables the size is the length of the longest code: codes 1 to 12
                // give 2. The check of the columns, the shortening of field names and the start of
                // a single variable rest on it.
                v.size = std::max(v.size, int(code.size()));
            }
        }
        if (v.type == QLatin1Char('C'))
            v.size = std::max(0, toIntOr(elementText(element, QStringLiteral("size")), 0));
        else if (v.type == QLatin1Char('L'))
            v.size = 1;
        if (v.type == QLatin1Char('M')) {
            const QString spread = takeElement(element, QStringLiteral("<spread"), QStringLiteral("/>"));
            if (!spread.isEmpty()) {
                // A spread multiple holds codes in subfields instead of one yes/no column per
                // code. From here on it goes by its own letter, and the rules for "M" no longer
                // apply to it.
                v.type = QLatin1Char('X');
                v.subfields = std::max(0, toIntOr(attribute(spread, QStringLiteral("subfields")), 0));
                // A width of 0 means that none was given; CheckTripleSVariables works it out from
                // the columns.
                v.subfieldWidth = std::max(0, toIntOr(attribute(spread, QStringLiteral("width")), 0));
            }
        }
        if (v.type == QLatin1Char('Q')) {
            const QString range = takeElement(element, QStringLiteral("<range"), QStringLiteral("/>"));
            v.rangeFrom = attribute(range, QStringLiteral("from")).trimmed();
            v.rangeTo = attribute(range, QStringLiteral("to")).trimmed();
            // A range from "0" to "99.50" makes the size 5, unless a code is longer.
            v.size = std::max({ v.size, int(v.rangeFrom.size()), int(v.rangeTo.size()) });
        }
        definition.variables << v;
    }
    return true;
}

// Returns every message at once, and an empty list when the import may go on. It also changes the
// variables: the start of a single and the subfield width of a spread are settled here, so it must
// run before any line of data is read.
QStringList CheckTripleSVariables(QList<TripleSVariable>& variables)
{
    QStringList messages;
    for (qsizetype n = 0; n < variables.size(); ++n) {
        TripleSVariable& v = variables[n];
        const QString name = v.name.toUpper();
        // Each message names the variable first.
        auto say
            = [&](const char* what) { messages << QCoreApplication::translate("vx::TripleSImport", what).arg(name); };
        if (v.start == 0)
            say(QT_TRANSLATE_NOOP("vx::TripleSImport", "%1 has no valid starting position."));
        if (v.finish < v.start)
            say(QT_TRANSLATE_NOOP("vx::TripleSImport", "%1 end position is lower than start position."));
        if (v.name.isEmpty())
            messages << QCoreApplication::translate("vx::TripleSImport", "Variable %1 without a name.").arg(n + 1);
        const QChar t = v.type;
        if ((t == QLatin1Char('M') || t == QLatin1Char('S') || t == QLatin1Char('X')) && v.codes.isEmpty())
            say(QT_TRANSLATE_NOOP("vx::TripleSImport", "%1 has no value codes."));
        // Both ends count: columns 5 to 7 are 3 wide.
        const int width = v.finish - v.start + 1;
        if (width < v.size)
            say(QT_TRANSLATE_NOOP("vx::TripleSImport", "%1 size is too small to hold all values."));
        if (t == QLatin1Char('C') && v.size == 0)
            say(QT_TRANSLATE_NOOP("vx::TripleSImport", "%1 has no variable size defined"));
        if (t == QLatin1Char('M')) {
            // In a multiple variable code k stands in the k-th column, so the highest code, not
            // the longest, decides the width needed: code 12 does not fit into 10 columns. Codes
            // that are not numbers are left to the other message.
            bool numeric = true, fits = true;
            for (const QString& line : v.codes) {
                bool ok = false;
                const int code = line.left(line.indexOf(QLatin1Char('\t'))).toInt(&ok);
                numeric = numeric && ok;
                fits = fits && (!ok || code <= width);
            }
            if (!numeric)
                say(QT_TRANSLATE_NOOP("vx::TripleSImport", "%1 contains a non-numeric value"));
            if (!fits)
                say(QT_TRANSLATE_NOOP("vx::TripleSImport", "%1 size is too small to hold all values."));
        }
        // With columns 10 to 12 and codes of one character the start moves to 12. The width worked
        // out above keeps its old value.
        if (t == QLatin1Char('S') && v.size > 0 && width > v.size)
            v.start = v.finish - v.size + 1; // the value stands in the last columns
        if (t == QLatin1Char('X')) {
            if (v.subfields == 0) {
                say(QT_TRANSLATE_NOOP("vx::TripleSImport", "%1 has no subfield values."));
            } else {
                // Twelve columns in 3 subfields give a width of 4. Ten columns give 3 by whole
                // division, and since 3 * 3 is not 10 the next test reports the size.
                if (v.subfieldWidth == 0)
                    v.subfieldWidth = width / v.subfields;
                if (v.subfieldWidth * v.subfields != width)
                    say(QT_TRANSLATE_NOOP("vx::TripleSImport", "%1 size is invalid."));
            }
        }
    }
    return messages;
}

namespace
{
    // How a field's columns are read from a line of the data file.
    enum class SssRead { Text, LongText, Logical, MultipleCode, Quantity, Single, Subfield };

    // The definition is the field's name with its type, as the table is created from it; variable
    // is the index in the definition's list. What read says must fit the type in the definition,
    // because setSssValue goes by read alone.
    struct SssField {
        QString name;
        QString definition;
        SssRead read;
        int variable;
        int part; // the code (multiple) or the subfield number (spread)
    };

    // The fields of each variable in table order (position from 1, after the case identifier), and the
    // variables' descriptions and value labels in the same order (the identifier first).
    struct SssLayout {
        // The two lists are shifted by one: fields.at(i) is described by list.at(i + 1), as the
        // identifier is in list but not in fields. New fields go through add(), which keeps them
        // in step.
        QList<SssField> fields;
        QList<VariableInfo> list;
        QStringList used;

        void add(
            const QString& field, const QString& definition, SssRead read, int variable, int part, VariableInfo info)
        {
            fields << SssField { field, field + definition, read, variable, part };
            used << field;
            info.name = field;
            list << info;
        }
    };

    // A quantity's decimals: those of its range and codes, at least 2 and at most 9.
    int quantityDecimals(const TripleSVariable& v)
    {
        // A range from "0" to "99.125" gives 3 decimals and one from "1" to "10" gives 2.
        int decimals = std::max({ 2, decimalsOf(v.rangeFrom), decimalsOf(v.rangeTo) });
        for (const QString& c : v.codes)
            decimals = std::max(decimals, decimalsOf(c.left(c.indexOf(QLatin1Char('\t')))));
        return std::min(decimals, 9);
    }

    // A multiple variable: one yes/no field per code.
    void addMultipleFields(const TripleSVariable& v, int n, const QString& name, SssLayout& out)
    {
        // Code 3 of a variable Q1 becomes the field Q1_3 with part 3, which setSssValue uses as
        // the column within the variable. That the codes are numbers has been checked before.
        for (const QString& c : v.codes) {
            const qsizetype tab = c.indexOf(QLatin1Char('\t'));
            VariableInfo one;
            one.shortDescription = v.label + QStringLiteral(" - ") + c.mid(tab + 1);
            one.valueLabels = QStringList { QStringLiteral("0 = 'NO'"), QStringLiteral("1 = 'YES'") };
            out.add(name + QLatin1Char('_') + c.left(tab), QStringLiteral(",INTEGER,4,NULL"), SssRead::MultipleCode, n,
                c.left(tab).toInt(), one);
        }
    }

    // A spread variable: one field per subfield, the later ones taking the first one's value labels.
    void addSubfieldFields(const TripleSVariable& v, int n, const QString& name, SssLayout& out)
    {
        // Taken before the loop adds anything, this is the table position of the first subfield:
        // with the identifier and three fields already there it is 4.
        const int first = int(out.list.size());
        for (int i = 1; i <= v.subfields; ++i) {
            VariableInfo one;
            // value() gives an empty string when there are more subfields than codes; the
            // description is then just the label and a blank.
            const QString code = v.codes.value(i - 1);
            one.shortDescription = v.label + QLatin1Char(' ') + code.mid(code.indexOf(QLatin1Char('\t')) + 1);
            if (i == 1) {
                for (const QString& c : v.codes)
                    one.valueLabels << labelLine(c);
            } else {
                one.linkTo = first;
            }
            out.add(name + QLatin1Char('_') + QString::number(i), QStringLiteral(",INTEGER,4,NULL"), SssRead::Subfield,
                n, i, one);
        }
    }

    void addVariableFields(const TripleSVariable& v, int n, SssLayout& out)
    {
        // A type that none of the branches knows adds no field, but it still counts in the numbers
        // of the "VAR" names.
        const QChar t = v.type;
        QString base = v.name;
        // Leaves room for the underscore and the code within ten characters: with codes of two
        // digits the name keeps 7, and 7 + 1 + 2 is 10. Codes of nine or more characters leave
        // nothing, and the name below takes over.
        if (t == QLatin1Char('M') || t == QLatin1Char('X'))
            base = base.left(std::max(0, 9 - v.size));
        QString name = MakeSssFieldName(base);
        // The third variable becomes VAR3 when its own name is empty, already used or does not
        // begin with a letter. The test for an empty name has to come first, because front() needs
        // a character.
        if (name.isEmpty() || out.used.contains(name, Qt::CaseInsensitive) || !name.front().isLetter())
            name = QStringLiteral("VAR%1").arg(n + 1);
        VariableInfo info;
        info.shortDescription = v.label;
        if (t == QLatin1Char('C')) {
            // A size of 150 is still a character field and 151 a document. This goes by the
            // declared size only; fitTextFields may turn a shorter one into a document after
            // seeing its values.
            if (v.size > kLongestSssText) {
                info.decimals = 1; // a document
                out.add(name, QStringLiteral(",BINARY,10,NULL"), SssRead::LongText, n, 0, info);
            } else {
                out.add(name, QStringLiteral(",CHAR,%1").arg(v.size), SssRead::Text, n, 0, info);
            }
        } else if (t == QLatin1Char('L')) {
            out.add(name, QStringLiteral(",LOGICAL,1,NULL"), SssRead::Logical, n, 0, info);
        } else if (t == QLatin1Char('S')) {
            for (const QString& c : v.codes)
                info.valueLabels << labelLine(c);
            out.add(name, QStringLiteral(",INTEGER,4,NULL"), SssRead::Single, n, 0, info);
        } else if (t == QLatin1Char('Q')) {
            for (const QString& c : v.codes)
                info.valueLabels << labelLine(c);
            info.decimals = quantityDecimals(v);
            out.add(name, QStringLiteral(",DOUBLE,8,%1,NULL").arg(info.decimals), SssRead::Quantity, n, 0, info);
        } else if (t == QLatin1Char('M')) {
            addMultipleFields(v, n, name, out);
        } else if (t == QLatin1Char('X')) {
            addSubfieldFields(v, n, name, out);
        }
    }

    SssLayout planSssFields(const TripleSDefinition& def)
    {
        SssLayout out;
        // The identifier comes first in the list, so that an index there is also the field's
        // position in the table. As a used name it cannot be taken by a variable called the same,
        // which gets a "VAR" name instead.
        VariableInfo id;
        id.name = QStringLiteral("R3C_N0");
        out.list << id;
        out.used << QStringLiteral("R3C_N0");
        for (qsizetype n = 0; n < def.variables.size(); ++n)
            addVariableFields(def.variables.at(n), int(n), out);
        return out;
    }

    // A character variable's value in a line: its size in characters from its start, trimmed.
    QString sssText(const TripleSVariable& v, const QString& line)
    {
        // Columns count from 1 and mid() from 0. A line that ends too early gives a shorter or
        // empty value. Measuring in fitTextFields and writing in setSssValue both come through
        // here, so the width found is that of the text stored.
        return line.mid(v.start - 1, std::max(0, v.size)).trimmed();
    }

    // The bytes the text takes in UTF-8, as the table stores it (a surrogate pair takes four).
    int storedBytes(QStringView text)
    {
        int bytes = 0;
        // "a" counts 1, "ü" 2 and "€" 3. Surrogates lie above 0x800 and need their own test, or
        // each half would count 3.
        for (const QChar c : text)
            bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
        return bytes;
    }

    // Sets the field at index (from 1) of the current record from its columns in the line.
    void setSssValue(VfpTable& t, int index, const SssField& fd, const TripleSVariable& v, const QString& line)
    {
        // Columns beyond the end of a short line come back empty, so the numeric reads below leave
        // their field unset and the yes/no reads give no.
        auto columns = [&](int start, int length) { return line.mid(start - 1, std::max(0, length)); };
        const int width = v.finish - v.start + 1;
        switch (fd.read) {
        case SssRead::Text:
            t.setValue(index, sssText(v, line));
            break;
        case SssRead::LongText: {
            const QString text = sssText(v, line);
            // An empty text leaves the field as append() made it, without a document.
            if (!text.isEmpty()) {
                QTextDocument document;
                document.setPlainText(QString(text).replace(QLatin1String("<br/>"), QLatin1String("\n")));
                t.setValue(index, writeRtf(document));
            }
            break;
        }
        case SssRead::Logical:
            // Only "1" is yes; a blank or any other character is no.
            t.setValue(index, columns(v.start, 1) == QLatin1String("1"));
            break;
        case SssRead::MultipleCode:
            // With the variable starting in column 20, code 3 is read from column 22.
            t.setValue(index, columns(v.start + fd.part - 1, 1) == QLatin1String("1") ? 1 : 0);
            break;
        case SssRead::Quantity: {
            double x = 0;
            // Blanks or text that is not wholly a number leave the field unset instead of storing
            // 0.
            if (readNumber(columns(v.start, width), x))
                t.setValue(index, x);
            break;
        }
        case SssRead::Single: {
            const QString s = columns(v.start, width).trimmed();
            bool ok = false;
            const int code = s.toInt(&ok);
            // A lone "0" is taken as no answer and leaves the field unset, as do blanks and codes
            // that are not numbers.
            if (ok && s != QLatin1String("0"))
                t.setValue(index, code);
            break;
        }
        case SssRead::Subfield: {
            bool ok = false;
            // With start 10 and a width of 2 the third subfield begins in column 10 + 2 * 2 = 14.
            // A subfield that is blank or 0 leaves its field unset.
            const int code = columns(v.start + (fd.part - 1) * v.subfieldWidth, v.subfieldWidth).trimmed().toInt(&ok);
            if (ok && code != 0)
                t.setValue(index, code);
            break;
        }
        }
    }

    // Calls line(text) for each line of the data file (CR LF, LF or CR ends one; a last line without an
    // end counts when it is not empty). The file is mapped, not read into memory, and each line is
    // decoded on its own: memory stays near one line whatever the file's size. Byte-order marks and
    // the choice between UTF-8 and Windows-1252 are those of DecodeTextFile.
    QString forEachDataLine(const QString& path, const std::function<void(const QString&)>& line)
    {
        QFile data(path);
        if (!data.open(QIODevice::ReadOnly))
            return QCoreApplication::translate("vx::TripleSImport", "%1 cannot be read: %2")
                .arg(path, data.errorString());
        const qint64 size = data.size();
        // An empty file has no lines and cannot be mapped, so it is done with before map() could
        // report a failure. The empty string returned means success throughout this function.
        if (size == 0)
            return QString();
        const char* bytes = reinterpret_cast<const char*>(data.map(0, size));
        if (!bytes)
            return QCoreApplication::translate("vx::TripleSImport", "%1 cannot be read: %2")
                .arg(path, data.errorString());
        const QByteArrayView all(bytes, size);
        // UTF-16 is recognised by its byte-order mark alone; a file without one is read as UTF-8
        // or Windows-1252.
        const bool utf16 = all.startsWith("\xFF\xFE") || all.startsWith("\xFE\xFF");
        if (utf16) {
            const bool little = all.startsWith("\xFF\xFE");
            // Line ends are looked for in whole units, not bytes: U+010A contains the byte 0A
            // without being a line end.
            auto unit = [&](qsizetype i) {
                const auto a = quint8(bytes[i]), b = quint8(bytes[i + 1]);
                return char16_t(little ? a | (b << 8) : (a << 8) | b);
            };
            QStringDecoder decoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
            // An odd byte at the end is no whole unit and is left out.
            const qsizetype end = size - size % 2;
            qsizetype start = 2;
            for (qsizetype i = 2; i <= end; i += 2) {
                // The loop goes one step past the last unit to hand over a line without an end; no
                // unit may be read in that step.
                const bool last = i == end;
                const char16_t c = last ? 0 : unit(i);
                if (!last && c != u'\n' && c != u'\r')
                    continue;
                // An empty line that has an end is passed on too, and so becomes a case in
                // fillSssTable.
                if (!last || i > start)
                    line(decoder.decode(all.sliced(start, i - start)));
                // The LF after a CR is stepped over, or it would count as an empty line of its
                // own.
                if (!last && c == u'\r' && i + 2 < end && unit(i + 2) == u'\n')
                    i += 2;
                start = i + 2;
            }
            return QString();
        }
        const bool bom = all.startsWith("\xEF\xBB\xBF");
        // The encoding is settled once for the whole file, so that its lines cannot be decoded
        // differently. The check runs over the mapped bytes without copying them, and a byte-order
        // mark makes it unnecessary.
        const bool utf8 = bom || isValidUtf8(QByteArray::fromRawData(bytes, size));
        qsizetype start = bom ? 3 : 0;
        // Here single bytes will do, since in UTF-8 and Windows-1252 the bytes 0A and 0D stand for
        // nothing but line ends. As above, the last step lies behind the data and reads no byte.
        for (qsizetype i = start; i <= size; ++i) {
            const bool last = i == size;
            if (!last && bytes[i] != '\n' && bytes[i] != '\r')
                continue;
            // The line is decoded before anything is cut from it, because the columns count
            // characters: an "ü" takes one column though it may be two bytes.
            if (!last || i > start)
                line(utf8 ? decodeUtf8KeepingMarks(bytes + start, i - start)
                          : decodeWindows1252(QByteArray::fromRawData(bytes + start, i - start)));
            if (!last && bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        return QString();
    }

    // The size of a character variable counts characters, but the table stores UTF-8, where a letter
    // such as "ü" takes two bytes or more: each character field is made as wide as its longest value in
    // UTF-8 (at least its size), and one whose values pass the widest character field becomes a
    // document. Reads the data file once more, only when there is a character field. Returns an error
    // message when the data file cannot be read.
    QString fitTextFields(const TripleSDefinition& def, SssLayout& layout)
    {
        QList<qsizetype> texts; // the indices of the character fields
        for (qsizetype i = 0; i < layout.fields.size(); ++i)
            if (layout.fields.at(i).read == SssRead::Text)
                texts << i;
        // Without a data file the fields keep the widths declared for them.
        if (texts.isEmpty() || def.dataFile.isEmpty())
            return QString();
        // Runs parallel to texts: longest.at(k) belongs to the field at texts.at(k).
        QList<int> longest(texts.size(), 0);
        const QString why = forEachDataLine(def.dataFile, [&](const QString& line) {
            for (qsizetype k = 0; k < texts.size(); ++k) {
                const TripleSVariable& v = def.variables.at(layout.fields.at(texts.at(k)).variable);
                longest[k] = std::max(longest.at(k), storedBytes(sssText(v, line)));
            }
        });
        if (!why.isEmpty())
            return why;
        for (qsizetype k = 0; k < texts.size(); ++k) {
            SssField& fd = layout.fields[texts.at(k)];
            // A size of 20 with a longest value of 23 bytes gives CHAR,23. A size of 150 filled
            // with "ü" needs 300 bytes, more than 254, and becomes a document.
            const int width = std::max(def.variables.at(fd.variable).size, longest.at(k));
            if (width > kWidestCharField) {
                // The way of reading, the field definition and the decimals change together; the
                // table, the written values and the structure file would otherwise disagree about
                // the field.
                fd.read = SssRead::LongText;
                fd.definition = fd.name + QStringLiteral(",BINARY,10,NULL");
                // One further than in fields, because the list begins with the identifier.
                layout.list[texts.at(k) + 1].decimals = 1; // a document
            } else {
                fd.definition = fd.name + QStringLiteral(",CHAR,%1").arg(width);
            }
        }
        return QString();
    }

    // One case per line of the data file (none without one). Returns an error message when the data
    // file cannot be read; throws when the table cannot be written.
    QString fillSssTable(const QString& path, const TripleSDefinition& def, const QList<SssField>& fields)
    {
        VfpTable t;
        t.open(path);
        if (!def.dataFile.isEmpty()) {
            const QString why = forEachDataLine(def.dataFile, [&](const QString& line) {
                t.append();
                // Ten characters are what the identifier's field holds. It is field 0, so the
                // variables' fields begin at 1.
                t.setValue(0, MakeRandomId().left(10));
                for (qsizetype i = 0; i < fields.size(); ++i)
                    setSssValue(t, int(i + 1), fields.at(i), def.variables.at(fields.at(i).variable), line);
                t.post();
            });
            // The table is left as it stands here; the caller's fail() removes it.
            if (!why.isEmpty())
                return why;
        }
        t.close();
        return QString();
    }
} // namespace

// The order of the steps carries the import: the definition is parsed and checked, the fields are
// planned and fitted to the data, and only then is the table created and filled. The descriptions
// and value labels come last, from the same layout. The data file is thus read twice when there
// are character fields.
bool ImportTripleSFile(const QString& definitionFile, const QString& tableBase, QString* error)
{
    // Passes on the reason, removes what exists of the table and returns false, so that a step can
    // end the import with one return.
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        RemoveImportTable(tableBase);
        return false;
    };
    QFile f(definitionFile);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QCoreApplication::translate("vx::TripleSImport", "%1 cannot be read: %2")
                        .arg(definitionFile, f.errorString()));
    TripleSDefinition def;
    QString why;
    if (!ParseTripleS(DecodeTextFile(f.readAll()), definitionFile, def, &why)) {
        if (error)
            *error = why;
        return false;
    }
    // A definition for which no data file at all was found goes on and gives a table without
    // cases; only one that names a file elsewhere is refused.
    if (def.dataFile.isEmpty() && !def.outsideDataFile.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("vx::TripleSImport",
                "%1 names the data file %2, which is not in its folder: put the data file "
                "beside the definition and import it again.")
                         .arg(definitionFile, def.outsideDataFile);
        return false;
    }
    const QStringList messages = CheckTripleSVariables(def.variables);
    if (!messages.isEmpty()) {
        if (error)
            *error = messages.join(QLatin1String("\r\n"));
        return false;
    }
    SssLayout layout = planSssFields(def);
    try {
        // This has to come before the definitions are collected below, since it may still change a
        // field's width or type.
        if (const QString why = fitTextFields(def, layout); !why.isEmpty())
            return fail(why);
    } catch (const std::bad_alloc&) {
        // Reported to the user as the import's failure, the table not yet made.
        return fail(OutOfMemoryMessage(def.dataFile));
    }

    RemoveImportTable(tableBase);
    const QString path = tableBase + QStringLiteral(".dbf");
    // The identifier's definition goes in front by hand, as the layout's fields do not contain it.
    // The joined text looks like "R3C_N0,CHAR,10;AGE,INTEGER,4,NULL".
    QStringList defs { QStringLiteral("R3C_N0,CHAR,10") };
    for (const SssField& fd : layout.fields)
        defs << fd.definition;
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        VfpTableFiles::create(path, defs.join(QLatin1Char(';')));
    } catch (const std::exception& e) {
        return fail(QCoreApplication::translate("vx::TripleSImport", "Unable to create data file\r\n%1")
                        .arg(QString::fromUtf8(e.what())));
    }
    // Running out of memory is caught before the general case, because bad_alloc is itself a
    // std::exception and would otherwise get the message about writing.
    try {
        if (const QString why = fillSssTable(path, def, layout.fields); !why.isEmpty())
            return fail(why);
    } catch (const std::bad_alloc&) {
        // Said as memory running out, with the file that needed it.
        return fail(OutOfMemoryMessage(def.dataFile.isEmpty() ? definitionFile : def.dataFile));
    } catch (const std::exception& e) {
        return fail(QCoreApplication::translate("vx::TripleSImport", "The import table %1 cannot be written: %2")
                        .arg(path, QString::fromUtf8(e.what())));
    }

    AtomicFile str(tableBase + QStringLiteral(".STR"));
    // The steps run from left to right and stop at the first failure, so commit() is reached only
    // after a complete write.
    if (!str.open(QIODevice::WriteOnly) || str.write(FormatStrFile(layout.list)) < 0 || !str.commit())
        return fail(
            QCoreApplication::translate("vx::TripleSImport", "The structure file of %1 cannot be written").arg(path));
    try {
        // A failure here is thrown, not returned. It removes the finished table as well, since the
        // import counts only with its labels.
        SaveUnicodeStrings(FormatValueLabelLines(layout.list), tableBase + QStringLiteral(".VLB"), QString());
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    return true;
}

} // namespace vx
