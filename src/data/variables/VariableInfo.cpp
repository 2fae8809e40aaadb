// Loading and saving the variable list through the ".STR" and ".VLB" side files.
#include "data/variables/VariableInfo.h"

#include "common/TextCodec.h"
#include "common/environment/ProjectState.h"
#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "data/project/DataModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

namespace vx
{

namespace
{

    // Stands for a line break inside a description. ParseStrFile cuts the file at '\n', so a real
    // break there would split one variable's record in two.
    constexpr char16_t kLineMarker = 0x2020; // byte 0x86 read as Windows-1252
    // Stands for a tab inside a description. FormatStrFile finds column 18 by the last tab of the
    // line, which works only while the description itself holds none.
    constexpr char16_t kTabMarker = 0x001A;
    constexpr int kStrColumns = 18;

    // Accepts decimal, or hexadecimal after "$": "$1F" gives 31. Text that is not a number throws
    // instead of falling back to a default, and so does a column of blanks only, because the
    // callers skip only a truly empty one. The column and name serve the message alone.
    int strInteger(const QString& text, int column, const QString& name)
    {
        const QString t = text.trimmed();
        bool ok = false;
        int v = 0;
        if (t.startsWith(QLatin1Char('$')))
            v = t.mid(1).toInt(&ok, 16);
        else
            v = t.toInt(&ok, 10);
        if (!ok)
            throw VariableFileError(QStringLiteral("'%1' is not a valid integer value (column %2 of variable %3)")
                                        .arg(text)
                                        .arg(column)
                                        .arg(name));
        return v;
    }

    // Length of the UTF-8 character starting at p, or 0 when the bytes there are not one.
    int utf8CharLength(const unsigned char* p, qsizetype left)
    {
        // Reads one byte unchecked, so the caller must have at least one left; the loop in
        // DecodeStrLine ensures that.
        const unsigned char c = p[0];
        int n = 0;
        if (c < 0x80)
            return 1;
        // 0x80 to 0xC1 cannot start a character: they are continuation bytes or would begin an
        // overlong form. They fall through to the 0 below.
        if (c >= 0xC2 && c <= 0xDF)
            n = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            n = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            n = 4;
        else
            return 0;
        // A character cut off by the end of the line is rejected here, before its continuation
        // bytes are read.
        if (left < n)
            return 0;
        for (int i = 1; i < n; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return 0;
        // Overlong forms, surrogates and values above U+10FFFF are not UTF-8.
        if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F) || (c == 0xF0 && p[1] < 0x90)
            || (c == 0xF4 && p[1] > 0x8F))
            return 0;
        return n;
    }

    // A side file that is there but cannot be read stops the load: taken for empty, its contents
    // would be overwritten by the next save.
    QByteArray readWholeFile(const QString& path, bool* exists)
    {
        QFile f(path);
        *exists = f.exists();
        // A missing file is no error: its empty contents give no lines, and the variables keep
        // their default settings.
        if (!*exists)
            return {};
        if (!f.open(QIODevice::ReadOnly))
            throw VariableFileError(
                QCoreApplication::translate("vx::VariableInfo", "Cannot read %1: %2").arg(path, f.errorString()));
        return f.readAll();
    }

    void writeWholeFile(const QString& path, const QByteArray& bytes)
    {
        // The conditions run in order, so commit is reached only after the file opened and every
        // byte was written.
        AtomicFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            throw VariableFileError(
                QCoreApplication::translate("vx::VariableInfo", "Cannot write %1: %2").arg(path, f.cause()));
    }

    // Splits at TAB into at most n fields; the last keeps the rest of the line.
    QStringList splitFields(const QString& line, int n)
    {
        QStringList out;
        qsizetype start = 0;
        // Stops after n - 1 tabs, so further tabs stay in the last field. A line with fewer tabs
        // gives fewer fields, and an empty line gives one empty field; callers must check the
        // size.
        while (out.size() < n - 1) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'), start);
            if (tab < 0)
                break;
            out << line.mid(start, tab - start);
            start = tab + 1;
        }
        out << line.mid(start);
        return out;
    }

} // namespace

QString EncodeStrText(const QString& text)
{
    QString s = text;
    // The pair goes first so that it becomes one marker. Were '\r' and '\n' replaced before it,
    // "a\r\nb" would get two markers and come back with an extra blank line.
    s.replace(QLatin1String("\r\n"), QString(QChar(kLineMarker)));
    s.replace(QLatin1Char('\t'), QChar(kTabMarker));
    s.replace(QLatin1Char('\r'), QChar(kLineMarker));
    s.replace(QLatin1Char('\n'), QChar(kLineMarker));
    return s;
}

QString DecodeStrText(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar ch : text) {
        // Each marker becomes "\r\n", whatever break it was made from, so a lone '\n' comes back
        // as "\r\n" after a save and a load.
        if (ch.unicode() == kLineMarker || ch.unicode() == 0x0086)
            s += QLatin1String("\r\n");
        else if (ch.unicode() == kTabMarker)
            s += QLatin1Char('\t');
        else
            s += ch;
    }
    return s;
}

namespace
{
    // A run of UTF-8 between markers, as it stands: a byte-order mark at its start is text here (a
    // description's line may begin with one), where QString::fromUtf8 would drop it.
    QString strLineRun(const char* data, qsizetype size)
    {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(data, size));
    }
} // namespace

// Walks the line character by character, because 0x86 is a marker only where a character would
// start. It also occurs inside valid UTF-8: "Ć" is the bytes C4 86, and a plain search for 0x86
// would tear it apart.
QString DecodeStrLine(const QByteArray& line)
{
    // Lines of our own are UTF-8 with raw 0x86 markers in column 18; older files are Windows-1252,
    // where 0x86 reads as U+2020 anyway.
    QString out;
    const auto* p = reinterpret_cast<const unsigned char*>(line.constData());
    const qsizetype n = line.size();
    qsizetype i = 0;
    qsizetype runStart = 0;
    while (i < n) {
        if (p[i] == 0x86) {
            out += strLineRun(line.constData() + runStart, i - runStart);
            out += QChar(kLineMarker);
            // Steps over the marker byte, so the next run starts behind it.
            runStart = ++i;
            continue;
        }
        const int len = utf8CharLength(p + i, n - i);
        // One sequence that is not UTF-8 decides for the whole line: the runs collected so far are
        // dropped and every byte is read again as Windows-1252. Other lines of the file are judged
        // on their own.
        if (len == 0)
            return decodeWindows1252(line);
        i += len;
    }
    out += strLineRun(line.constData() + runStart, n - runStart);
    return out;
}

QStringList ParseStrFile(const QByteArray& contents)
{
    QStringList lines;
    if (contents.isEmpty())
        return lines;
    QByteArray data = contents;
    // Left in place, the mark would become part of the first variable's name, since DecodeStrLine
    // keeps it as text, and that variable's line would not be found.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    // Splitting before decoding is possible because the byte 0x0A does not occur inside a
    // multi-byte UTF-8 character.
    const QList<QByteArray> raw = data.split('\n');
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QByteArray l = raw.at(i);
        if (l.endsWith('\r'))
            l.chop(1);
        // "a\r\n" splits into "a\r" and an empty piece. Only that final piece is dropped; empty
        // lines further up are kept.
        if (i == raw.size() - 1 && l.isEmpty())
            break; // the line end of the last line
        lines << DecodeStrLine(l);
    }
    return lines;
}

// Fills a record whose name is already set; column 1 is not read, and the name serves in error
// messages. An empty or absent column leaves its member as it was, so short lines keep the
// defaults. A malformed number throws.
void ApplyStrLine(const QString& line, VariableInfo& info)
{
    const QStringList f = splitFields(line, kStrColumns);
    // Columns count from 1, as in the error messages; one past the end of a short line reads as
    // empty.
    auto col = [&](int c) { return c <= f.size() ? f.at(c - 1) : QString(); };
    auto intCol = [&](int c, int& target) {
        const QString v = col(c);
        if (!v.isEmpty())
            target = strInteger(v, c, info.name);
    };
    auto textCol = [&](int c, QString& target) {
        const QString v = col(c);
        if (!v.isEmpty())
            target = v;
    };
    intCol(2, info.flagA);
    intCol(3, info.readOnly);
    intCol(4, info.width);
    intCol(5, info.decimals);
    textCol(6, info.missing1);
    intCol(7, info.flagB);
    textCol(8, info.missing2);
    intCol(9, info.flagC);
    textCol(10, info.missing3);
    intCol(11, info.linkTo);
    intCol(12, info.reservedNumber);
    textCol(13, info.reservedText);
    textCol(14, info.shortDescription);
    textCol(15, info.formula);
    // Columns 16 and 17 are skipped here and written empty by FormatStrLine. Only this column is
    // decoded, as only it is encoded on saving.
    const QString desc = col(18);
    if (!desc.isEmpty())
        info.longDescription = DecodeStrText(desc);
    // Older files kept a computed variable's formula as its description, after "=".
    if (col(15).isEmpty() && info.shortDescription.startsWith(QLatin1Char('=')))
        info.formula = info.shortDescription.mid(1);
}

QString FormatStrLine(const VariableInfo& v)
{
    // The order must match the column numbers in ApplyStrLine, and the two empty strings hold
    // places 16 and 17 so that the description stays in column 18.
    const QStringList cols = { v.name, QString::number(v.flagA), QString::number(v.readOnly), QString::number(v.width),
        QString::number(v.decimals), v.missing1, QString::number(v.flagB), v.missing2, QString::number(v.flagC),
        v.missing3, QString::number(v.linkTo), QString::number(v.reservedNumber), v.reservedText, v.shortDescription,
        v.formula, QString(), QString(), EncodeStrText(v.longDescription) };
    return cols.join(QLatin1Char('\t'));
}

QByteArray FormatStrFile(const QList<VariableInfo>& list)
{
    QByteArray out;
    for (const VariableInfo& v : list) {
        // Column 18's markers are written as the single byte 0x86 the sibling programs expect.
        const QString line = FormatStrLine(v);
        // EncodeStrText has taken the tabs out of the description, so the last tab is the one in
        // front of column 18.
        const qsizetype lastTab = line.lastIndexOf(QLatin1Char('\t'));
        out += line.left(lastTab + 1).toUtf8();
        // toUtf8 would turn U+2020 into three bytes, so the text is cut at the markers and
        // rejoined with the single byte: a description of "a" and "b" on two lines is written as
        // a, 0x86, b.
        const QStringList parts = line.mid(lastTab + 1).split(QChar(kLineMarker));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                out += '\x86';
            out += parts.at(i).toUtf8();
        }
        out += "\r\n";
    }
    return out;
}

// A block is a header "name, tab, count" followed by that many entry lines. The linkTo members
// must be loaded first, because they decide which variables take labels.
void ApplyValueLabelLines(const QStringList& lines, QList<VariableInfo>& list)
{
    // The first header line of each name, scanning up to the second-to-last line.
    QHash<QString, qsizetype> headers;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString& l = lines.at(i);
        const qsizetype tab = l.indexOf(QLatin1Char('\t'));
        const QString name = tab < 0 ? QString() : l.left(tab);
        // Lines without a tab, such as the entry "1 = 'Male'", all fall under the empty name.
        // Names must match exactly here, while the lookup of ".STR" lines ignores case.
        if (!headers.contains(name))
            headers.insert(name, i);
    }
    for (VariableInfo& v : list) {
        // Any value but -1 means that the variable uses another one's labels, so a block under its
        // own name is ignored.
        if (v.linkTo != -1)
            continue;
        const auto it = headers.constFind(v.name);
        if (it == headers.constEnd())
            continue;
        const QString& header = lines.at(it.value());
        bool ok = false;
        const int count = header.mid(header.indexOf(QLatin1Char('\t')) + 1).trimmed().toInt(&ok);
        if (!ok || count <= 0)
            continue;
        for (qsizetype k = it.value() + 1; k < lines.size() && k <= it.value() + count; ++k)
            v.valueLabels << lines.at(k);
    }
}

QStringList FormatValueLabelLines(const QList<VariableInfo>& list)
{
    QStringList out;
    for (const VariableInfo& v : list) {
        if (v.valueLabels.isEmpty())
            continue;
        out << v.name + QLatin1Char('\t') + QString::number(v.valueLabels.size());
        for (const QString& entry : v.valueLabels) {
            // An entry "1, tab, Male" is written as "1 = 'Male'"; one without a tab goes out
            // unchanged. Either way it takes one line, which keeps the count in the header right.
            const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
            if (tab >= 0)
                out << entry.left(tab) + QLatin1String(" = '") + TrimBlanks(entry.mid(tab + 1)) + QLatin1Char('\'');
            else
                out << entry;
        }
    }
    // ApplyValueLabelLines does not look for a header on the last line; this empty line closes the
    // list.
    out << QString();
    return out;
}

// The new list is built aside and stored at the end. As the old one is cleared first, an exception
// on the way leaves the project with an empty list, not a half-filled one.
void LoadVariableInfo(DataModule& dm, const QString& dataFile, const QStringList& fieldNames)
{
    dm.variables().VariableList.clear();
    QList<VariableInfo> list;
    bool exists = false;
    const QStringList strLines = ParseStrFile(readWholeFile(SideFilePath(dataFile, QStringLiteral(".STR")), &exists));
    QHash<QString, qsizetype> byName; // folded name -> first line
    for (qsizetype i = 0; i < strLines.size(); ++i) {
        const QString& l = strLines.at(i);
        // A line without a tab is its own key, because left() with -1 returns the whole text. For
        // a repeated name the first line counts.
        const QString key = l.left(l.indexOf(QLatin1Char('\t'))).toUpper();
        if (!byName.contains(key))
            byName.insert(key, i);
    }
    // The field names decide which variables exist and in what order. A ".STR" line for a name not
    // among them is ignored, and so is missing from the next save, which writes only this list.
    for (const QString& name : fieldNames) {
        VariableInfo v;
        v.name = name;
        v.fieldType = dm.fields().GetFieldTypeByName(name);
        const auto it = byName.constFind(name.toUpper());
        if (it != byName.constEnd())
            ApplyStrLine(strLines.at(it.value()), v);
        list << v;
    }
    // Labels kept by the record source are matched by position, so the field names must come in
    // the source's own field order. The ".VLB" file is not read then.
    if (dm.Records().offers().ownsValueLabels) {
        RecordSource& records = dm.Records();
        for (qsizetype i = 0; i < list.size() && i < records.fieldCount(); ++i)
            list[i].valueLabels = records.valueLabelEntries(int(i));
    } else {
        const QString vlb = SideFilePath(dataFile, QStringLiteral(".VLB"));
        // Without the file the variables simply have no labels; only a file that exists but fails
        // to load stops the load.
        if (QFileInfo::exists(vlb)) {
            QStringList lines;
            try {
                LoadUnicodeStrings(lines, vlb);
            } catch (const FileError& e) {
                // Read as no labels, the file's labels would be lost at the next save.
                throw VariableFileError(QString::fromUtf8(e.what()));
            }
            ApplyValueLabelLines(lines, list);
        }
    }
    dm.variables().VariableList = list;
}

void LoadMainTableVariableInfo(DataModule& dm, const ProjectState& project)
{
    QStringList names;
    dm.fields().GetFieldNames(names);
    LoadVariableInfo(dm, project.DataFileName, names);
}

void SaveVariableStructure(const ProjectVariables& variables, ProjectState& project)
{
    writeWholeFile(SideFilePath(project.DataFileName, QStringLiteral(".STR")), FormatStrFile(variables.VariableList));
    // Reached only when the write succeeded, since a failure throws before it.
    project.ProjectFilesChanged = true;
}

void SaveValueLabelsFile(const ProjectVariables& variables, ProjectState& project)
{
    try {
        SaveUnicodeStrings(FormatValueLabelLines(variables.VariableList),
            SideFilePath(project.DataFileName, QStringLiteral(".VLB")), QString());
    } catch (const FileError& e) {
        // Rethrown as the type that the ".STR" functions throw, so callers need to handle only one
        // for both side files.
        throw VariableFileError(QString::fromUtf8(e.what()));
    }
    project.ProjectModified = true;
}

// Compares names exactly, case included, and returns the first match, or -1 when there is none.
int FindVariableIndex(const ProjectVariables& variables, const QString& name)
{
    for (qsizetype i = 0; i < variables.VariableList.size(); ++i)
        if (variables.VariableList.at(i).name == name)
            return int(i);
    return -1;
}

// The pointer leads into VariableList itself, so changes through it change the record. It must not
// be kept across anything that adds, removes or replaces entries. Null means that the name was not
// found.
VariableInfo* FindVariableInfo(ProjectVariables& variables, const QString& name)
{
    const int i = FindVariableIndex(variables, name);
    return i < 0 ? nullptr : &variables.VariableList[i];
}

const VariableInfo* FindVariableInfo(const ProjectVariables& variables, const QString& name)
{
    const int i = FindVariableIndex(variables, name);
    return i < 0 ? nullptr : &variables.VariableList.at(i);
}

} // namespace vx
