// INI reading and writing: case-insensitive lookup, round-tripping of untouched lines, atomic saves.
#include "common/settings/IniFile.h"

#include "common/files/AtomicFile.h"
#include "common/files/BoundedTextFile.h"
#include "common/strings/StringUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace vx
{

SettingsWriteError::SettingsWriteError(const QString& fileName, const QString& cause)
    : std::runtime_error(
        (cause.isEmpty() ? QCoreApplication::translate("vx::IniFile", "Unable to write to %1").arg(fileName)
                         : QCoreApplication::translate("vx::IniFile", "Unable to write to %1: %2").arg(fileName, cause))
            .toStdString())
    , m_fileName(fileName)
{
}

QString SettingsFileUnreadableMessage(const QString& fileName, const QString& cause)
{
    return QCoreApplication::translate("IniFile",
        "The settings file %1 cannot be used.\n%2\nThe program runs with its default settings and leaves the "
        "file as it is: settings changed now are not kept. Mend or remove the file to keep them again.")
        .arg(fileName, cause);
}

IniFile::IniFile(const QString& fileName)
    : m_fileName(fileName)
{
    if (!fileName.isEmpty() && QFileInfo::exists(fileName)) {
        // A file beyond the bound, or one memory cannot hold, is reported like one that cannot be read:
        // its keys read as absent and it is never saved over.
        QString text;
        if (ReadBoundedText(fileName, kSettingsFileBound, text, &m_readError))
            parse(text);
    }
    m_modified = false;
}

IniFile::IniFile(const QString& fileName, const QByteArray& bytes)
    : m_fileName(fileName)
{
    parse(DecodeTextBytes(bytes));
    m_modified = false;
}

void IniFile::parse(const QString& text)
{
    m_prelude.clear();
    m_sections.clear();
    // Walked line by line rather than split, so that the text is not held twice.
    const qsizetype n = text.size();
    for (qsizetype from = 0; from < n;) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = n;
        QString rawLine = text.mid(from, end - from);
        from = end + 1;
        if (rawLine.endsWith(QLatin1Char('\r')))
            rawLine.chop(1);
        const QString t = rawLine.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            int close = t.indexOf(QLatin1Char(']'));
            Section s;
            s.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
            s.header = rawLine;
            m_sections.push_back(std::move(s));
            continue;
        }
        Line line;
        int eq = t.indexOf(QLatin1Char('='));
        // Comment lines (";" first) and lines without "=" are kept as they are but hold no key.
        if (eq > 0 && !t.startsWith(QLatin1Char(';'))) {
            line.isEntry = true;
            line.key = t.left(eq).trimmed();
            line.value = t.mid(eq + 1).trimmed();
        }
        line.raw = std::move(rawLine);
        if (m_sections.empty())
            m_prelude.push_back(std::move(line));
        else
            m_sections.back().lines.push_back(std::move(line));
    }
    for (Section& s : m_sections)
        reindex(s);
    reindexSections();
    m_modified = true;
}

void IniFile::reindex(Section& s)
{
    s.index.clear();
    for (int i = 0; i < int(s.lines.size()); ++i) {
        if (s.lines[i].isEntry) {
            const QString k = fold(s.lines[i].key);
            if (!s.index.contains(k))
                s.index.insert(k, i);
        }
    }
}

void IniFile::reindexSections()
{
    m_sectionIndex.clear();
    for (int i = 0; i < int(m_sections.size()); ++i) {
        const QString k = fold(m_sections[i].name);
        if (!m_sectionIndex.contains(k))
            m_sectionIndex.insert(k, i);
    }
}

QString IniFile::toText() const
{
    QString out;
    auto put = [&out](const Line& l) {
        if (l.isEntry && l.changed)
            out += l.key + QLatin1Char('=') + l.value;
        else
            out += l.raw;
        out += QLatin1Char('\n');
    };
    for (const Line& l : m_prelude)
        put(l);
    for (const Section& s : m_sections) {
        out += s.header + QLatin1Char('\n');
        for (const Line& l : s.lines)
            put(l);
    }
    return out;
}

bool IniFile::sectionExists(const QString& section) const
{
    return m_sectionIndex.contains(fold(section));
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return findEntry(section, key) != nullptr;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (int i = 0; i < int(m_sections.size()); ++i)
        if (m_sectionIndex.value(fold(m_sections[i].name)) == i)
            out << m_sections[i].name;
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    auto it = m_sectionIndex.find(fold(section));
    if (it == m_sectionIndex.end())
        return out;
    const Section& s = m_sections[*it];
    for (int i = 0; i < int(s.lines.size()); ++i)
        if (s.lines[i].isEntry && s.index.value(fold(s.lines[i].key)) == i)
            out << s.lines[i].key;
    return out;
}

const IniFile::Line* IniFile::findEntry(const QString& section, const QString& key) const
{
    auto it = m_sectionIndex.find(fold(section));
    if (it == m_sectionIndex.end())
        return nullptr;
    const Section& s = m_sections[*it];
    auto k = s.index.find(fold(key));
    return k == s.index.end() ? nullptr : &s.lines[*k];
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Line* l = findEntry(section, key);
    if (!l)
        return defaultValue;
    return l->value.left(kMaxValueLength);
}

namespace
{

    // Decimal with an optional sign, or hexadecimal after "0x" / "$" (32 bits, wrapping into the signed
    // range as colour values such as 0xFF000005 need).
    bool parseInteger(const QString& text, int& out)
    {
        QString t = text.trimmed();
        if (t.size() > 2 && t[0] == QLatin1Char('0') && (t[1] == QLatin1Char('x') || t[1] == QLatin1Char('X')))
            t = QLatin1Char('$') + t.mid(2);
        bool ok = false;
        if (t.startsWith(QLatin1Char('$'))) {
            const QString hex = t.mid(1);
            if (hex.isEmpty() || hex.startsWith(QLatin1Char('+')) || hex.startsWith(QLatin1Char('-')))
                return false;
            qulonglong v = hex.toULongLong(&ok, 16);
            if (!ok || v > 0xFFFFFFFFull)
                return false;
            out = int(quint32(v));
            return true;
        }
        qlonglong v = t.toLongLong(&ok, 10);
        if (!ok || v < INT_MIN || v > INT_MAX)
            return false;
        out = int(v);
        return true;
    }

    // Settings are read by the maker's other programs and may move between machines: numbers are
    // written without the locale. A value written with a decimal comma (by an older version under a
    // comma locale) still reads.
    bool parseFloat(const QString& text, double& out)
    {
        if (ParseMachineNumber(text, &out))
            return true;
        if (text.count(QLatin1Char(',')) != 1 || text.contains(QLatin1Char('.')))
            return false;
        return ParseMachineNumber(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &out);
    }

} // namespace

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const Line* l = findEntry(section, key);
    int v;
    return l && parseInteger(l->value, v) ? v : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString& section, const QString& key, double defaultValue) const
{
    const Line* l = findEntry(section, key);
    if (!l)
        return defaultValue;
    double v = 0;
    return parseFloat(l->value, v) && std::isfinite(v) ? v : defaultValue;
}

IniFile::Section& IniFile::sectionForWrite(const QString& section)
{
    auto it = m_sectionIndex.find(fold(section));
    if (it != m_sectionIndex.end())
        return m_sections[*it];
    // A new section is set off from the one before by a blank line, as the profile functions do.
    if (!m_sections.empty()) {
        Section& last = m_sections.back();
        if (last.lines.empty() || !last.lines.back().raw.trimmed().isEmpty() || last.lines.back().isEntry)
            last.lines.push_back(Line {});
    }
    Section s;
    s.name = section;
    s.header = QLatin1Char('[') + section + QLatin1Char(']');
    m_sections.push_back(std::move(s));
    m_sectionIndex.insert(fold(section), int(m_sections.size()) - 1);
    return m_sections.back();
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // A line break inside a value would end the entry and turn the rest into lines of their own
    // (possibly a new section header), so line breaks are stored as blanks.
    QString v = value;
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Blanks around a value do not survive a read from the file, so they are not kept in memory either.
    v = v.trimmed();
    Section& s = sectionForWrite(section);
    m_modified = true;
    auto k = s.index.find(fold(key));
    if (k != s.index.end()) {
        Line& l = s.lines[*k];
        l.value = v;
        l.changed = true;
        return;
    }
    Line l;
    l.isEntry = true;
    l.key = key;
    l.value = v;
    l.changed = true;
    // New keys go after the last non-blank line of the section, before the blank separator.
    int pos = int(s.lines.size());
    while (pos > 0 && !s.lines[pos - 1].isEntry && s.lines[pos - 1].raw.trimmed().isEmpty())
        --pos;
    s.lines.insert(s.lines.begin() + pos, std::move(l));
    reindex(s);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeFloat(const QString& section, const QString& key, double value)
{
    writeString(section, key, FormatMachineNumber(value));
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    auto it = m_sectionIndex.find(fold(section));
    if (it == m_sectionIndex.end())
        return;
    Section& s = m_sections[*it];
    const QString k = fold(key);
    auto before = s.lines.size();
    std::erase_if(s.lines, [&](const Line& l) { return l.isEntry && fold(l.key) == k; });
    if (s.lines.size() != before) {
        m_modified = true;
        reindex(s);
    }
}

void IniFile::eraseSection(const QString& section)
{
    const QString k = fold(section);
    auto before = m_sections.size();
    std::erase_if(m_sections, [&](const Section& s) { return fold(s.name) == k; });
    if (m_sections.size() != before) {
        m_modified = true;
        reindexSections();
    }
}

QByteArray IniFile::save()
{
    if (m_fileName.isEmpty())
        throw SettingsWriteError(m_fileName, QCoreApplication::translate("vx::IniFile", "no file name"));
    // A file that could not be read would be replaced by the few keys written since: it is kept.
    if (!m_readError.isEmpty())
        throw SettingsWriteError(
            m_fileName, QCoreApplication::translate("vx::IniFile", "it could not be read (%1)").arg(m_readError));
    AtomicFile f(m_fileName);
    const QByteArray bytes = toText().toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw SettingsWriteError(m_fileName, f.cause());
    m_modified = false;
    return bytes;
}

void IniFile::saveIfModified()
{
    if (m_modified)
        save();
}

} // namespace vx
