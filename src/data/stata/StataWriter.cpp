// Writing Stata data files (releases 113, 117 and 118), editing records of an opened file, and
// rewriting an opened file (edited records and changed descriptions) whole beside it.
#include "common/TextCodec.h"
#include "data/stata/StataFormat.h"
#include "data/stata/StataFile.h"
#include "data/stata/StataOutput.h"

#include <QDateTime>
#include <QSet>

#include <cmath>

namespace vx
{

using namespace stata;

namespace
{

    constexpr qint64 kCopyBytes = 4 * 1024 * 1024;

    quint64 strlKey(quint64 v, quint64 o)
    {
        return (v << 48) | (o & 0xFFFFFFFFFFFFull);
    }

    const QString dataLabelOwner = QStringLiteral("the data label");

    QString ownerOf(const StataVariable& v)
    {
        return QStringLiteral("variable %1").arg(v.name);
    }

    // "." gives 0, ".a" to ".z" give 1 to 26; any other text -1.
    int missingCodeOfText(const QString& t)
    {
        if (t == QLatin1String("."))
            return 0;
        if (t.size() == 2 && t[0] == QLatin1Char('.') && t[1] >= QLatin1Char('a') && t[1] <= QLatin1Char('z'))
            return t[1].unicode() - 'a' + 1;
        return -1;
    }

    int releaseOfGroup(int group)
    {
        return group == kStata8 ? 113 : group == kStata13 ? 117 : 118;
    }

} // namespace

// Texts of release 118 are UTF-8. Releases 113 and 117 have no stated code page and other readers
// take their bytes for Windows-1252 (or Latin-1), so a text outside Windows-1252 cannot be written
// there without coming out garbled: it is refused in the name of its variable (refuseText), and the
// file is not written.
bool StataFile::fitsRelease(const QString& text) const
{
    if (m_layout.group == kStata14)
        return true;
    bool lossy = false;
    (void)encodeWindows1252(text, &lossy);
    return !lossy;
}

QByteArray StataFile::encodeText(const QString& text, const QString& owner)
{
    if (m_layout.group == kStata14)
        return text.toUtf8();
    bool lossy = false;
    QByteArray b = encodeWindows1252(text, &lossy);
    if (lossy)
        refuseText(owner);
    return b;
}

// The message names the variable once per output; the output under way fails, so no garbled file
// takes the place of the one asked for.
void StataFile::refuseText(const QString& owner)
{
    ++m_refusals;
    if (m_out)
        m_out->failed = true;
    const QString release = m_layout.group == kStata8 ? QStringLiteral("113") : QStringLiteral("117");
    const QString text
        = QStringLiteral("The text of %1 holds characters that a Stata file of release %2 cannot hold (only "
                         "Windows-1252 characters fit). Save the file as release 118 (Stata 14 or later) to keep them.")
              .arg(owner, release);
    m_error = text;
    if (m_refusedOwners.contains(owner))
        return;
    m_refusedOwners.append(owner);
    message(text);
}

// A text in a field of fixed width: cut to the width (never inside a UTF-8 sequence) and padded
// with zero bytes.
QByteArray StataFile::fixedField(const QString& text, int width, const QString& owner)
{
    QByteArray b = encodeText(text, owner);
    if (b.size() > width)
        b = m_layout.group == kStata14 ? truncateUtf8(b, width) : b.left(width);
    b.append(QByteArray(width - b.size(), '\0'));
    return b;
}

QString StataFile::MakeTimestamp()
{
    return QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("dd MMM yyyy HH:mm"));
}

bool StataFile::ensureTempStrl()
{
    if (m_tempStrl)
        return true;
    auto f = std::make_unique<QTemporaryFile>(m_tempFolder + QStringLiteral("/tempStata_XXXXXX.strls"));
    if (!f->open()) {
        message(QStringLiteral("Cannot create stata file."));
        m_error = QStringLiteral("Cannot create a temporary file in %1: %2").arg(m_tempFolder, f->errorString());
        return false;
    }
    m_tempStrl = std::move(f);
    return true;
}

bool StataFile::CreateFile(const QString& fileName, int releaseGroup)
{
    m_error.clear();
    if (releaseGroup != kStata8 && releaseGroup != kStata13 && releaseGroup != kStata14)
        releaseGroup = kStata14;
    m_layout.group = releaseGroup;
    m_layout.release = releaseOfGroup(releaseGroup);
    if (m_out && m_out->file)
        m_out->file->discard();
    m_out = std::make_unique<Output>();
    m_out->release = m_layout.release;
    m_refusedOwners.clear();
    m_out->file = std::make_unique<AtomicFile>(fileName);
    if (!m_out->file->open(QIODevice::WriteOnly)) {
        message(QStringLiteral("Cannot create stata file."));
        m_error = QStringLiteral("Cannot create %1: %2").arg(fileName, m_out->file->cause());
        m_out.reset();
        return false;
    }
    if (releaseGroup != kStata8)
        ensureTempStrl();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Declarations

void StataFile::MakeValidName(QString& name)
{
    name.replace(QLatin1Char('%'), QLatin1String("PCT"));
    name = name.trimmed();
    if (name.isEmpty())
        return;
    auto asciiLetter = [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    };
    if (!asciiLetter(name[0]) && name[0] != QLatin1Char('_'))
        name.prepend(QLatin1Char('_'));
    for (QChar& c : name) {
        if (!asciiLetter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    }
    name.replace(QLatin1String("__"), QLatin1String("_"));
    name.truncate(32);
}

void StataFile::MakeUniqueNames()
{
    for (size_t i = 0; i < m_layout.vars.size(); ++i) {
        StataVariable& v = m_layout.vars[i];
        if (v.name.size() > 32)
            v.label = v.name;
        MakeValidName(v.name);
        if (v.name.isEmpty())
            v.name = QStringLiteral("Var%1").arg(i + 1);
    }
    QSet<QString> used;
    for (const auto& v : m_layout.vars)
        used.insert(v.name);
    for (size_t i = 0; i < m_layout.vars.size(); ++i) {
        const QString base = m_layout.vars[i].name;
        int number = 1;
        for (size_t j = i + 1; j < m_layout.vars.size(); ++j) {
            if (m_layout.vars[j].name != base)
                continue;
            QString candidate;
            do {
                const QString digits = QString::number(++number);
                candidate = base.left(32 - digits.size()) + digits;
            } while (used.contains(candidate));
            used.insert(candidate);
            m_layout.vars[j].name = candidate;
        }
    }
    IndexVariables();
}

void StataFile::AddVariableLike(const StataVariable& info)
{
    StataVariable v = info;
    MakeValidName(v.name);
    v.strls.clear();
    v.offset = m_layout.vars.empty() ? 0 : m_layout.vars.back().offset + m_layout.vars.back().width;
    m_layout.recordLength = v.offset + v.width;
    const int index = int(m_layout.vars.size());
    if (!m_nameIndex.contains(v.name))
        m_nameIndex.insert(v.name, index);
    const QString folded = v.name.toCaseFolded();
    if (!m_foldedNameIndex.contains(folded))
        m_foldedNameIndex.insert(folded, index);
    m_layout.vars.push_back(std::move(v));
}

StataVariable stata::numericVar(int kind)
{
    const NumericStorage* s = numericStorageOfKind(kind == kStataDate ? kStataLong
            : kind == kStataDateTime                                  ? kStataDouble
                                                                      : kind);
    if (!s) {
        kind = kStataDouble;
        s = numericStorageOfKind(kStataDouble);
    }
    StataVariable v;
    v.kind = quint8(kind);
    v.width = s->width;
    v.code2 = s->tagged;
    v.code1 = s->classic;
    switch (v.kind) {
    case kStataDate:
        v.format = QStringLiteral("%td");
        break;
    case kStataDateTime:
        v.format = QStringLiteral("%tc");
        break;
    case kStataFloat:
    case kStataDouble:
        v.format = QStringLiteral("%10.2f");
        break;
    default:
        v.format = QStringLiteral("%8.0g");
        break;
    }
    return v;
}

void StataFile::AddVariable(const QString& name, const QString& label, int kind)
{
    if (kind == kStataFixedString) {
        AddVariableWithSize(name, label, 244, kind);
        return;
    }
    StataVariable v;
    if (kind == kStataLongString) {
        if (m_layout.group == kStata8) {
            message(QStringLiteral(
                "Long strings are not supported in STATA 8 to 12. Long strings are converted to short strings."));
            v.kind = kStataFixedString;
            v.width = 244;
            v.code2 = 244;
            v.code1 = 244;
            v.format = QStringLiteral("%-244s");
        } else {
            v.kind = kStataLongString;
            v.width = 8;
            v.code2 = kCodeStrL;
            v.code1 = 244;
            v.format = QStringLiteral("%10s");
        }
    } else if (kind == kStataDateTime && m_layout.group == kStata8) {
        message(QStringLiteral(
            "DateTime format is not supported in STATA 8 to 12. DateTime format is converted to Date format."));
        v = numericVar(kStataDate);
    } else {
        v = numericVar(kind);
    }
    v.name = name;
    v.label = label;
    AddVariableLike(v);
}

void StataFile::AddVariableWithSize(const QString& name, const QString& label, int size, int kind)
{
    StataVariable v;
    if (kind == kStataFixedString) {
        if (m_layout.group == kStata8 && size > 244) {
            message(QStringLiteral("Size reduced to 244 characters"));
            size = 244;
        } else if (m_layout.group != kStata8 && size > 2045) {
            message(QStringLiteral("Size reduced to 2045 characters"));
            size = 2045;
        }
        size = std::max(size, 1);
        v.kind = kStataFixedString;
        v.width = quint32(size);
        v.code2 = quint16(size);
        v.code1 = quint8(std::min(size, 244));
        v.format = QStringLiteral("%%1s").arg(size);
    } else {
        v = numericVar(kind == kStataLongString ? kStataDouble : kind);
        if (kind == kStataFloat || kind == kStataDouble)
            v.format = QStringLiteral("%10.%1f").arg(std::clamp(size, 0, 99));
    }
    v.name = name;
    v.label = label;
    AddVariableLike(v);
}

void StataFile::SetValueLabel(const QString& set, qint32 value, const QString& label)
{
    auto it = m_layout.labelSets.find(set);
    if (it == m_layout.labelSets.end()) {
        m_layout.labelSets[set] = StataLabelList { StataLabel { value, label } };
        return;
    }
    StataLabelList& list = it->second;
    if (!label.isEmpty()) {
        list.append(StataLabel { value, label });
        return;
    }
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].value == value) {
            list.removeAt(i);
            return;
        }
    }
}

void StataFile::AttachValueLabels(const QString& variable, const QString& set)
{
    QString format = QStringLiteral("%-8.0g");
    const auto it = m_layout.labelSets.find(set);
    if (it != m_layout.labelSets.end()) {
        qsizetype longest = 0;
        for (const auto& pair : it->second)
            longest = std::max(longest, pair.label.size());
        format = QStringLiteral("%-%1.0g").arg(std::clamp<qsizetype>(longest, 8, 40));
    }
    for (auto& v : m_layout.vars) {
        if (v.name == variable) {
            v.labelSet = set;
            v.format = format;
        }
    }
}

void StataFile::CopyValueLabelSets(const StataLabelSets& sets)
{
    m_layout.labelSets = sets;
}

// ---------------------------------------------------------------------------------------------
// Header and trailer

bool StataFile::writeHeaderTo(Output& out, qint64 n, int release)
{
    const Widths w = widthsOf(release);
    const int nvar = int(m_layout.vars.size());
    const int refusalsBefore = m_refusals;
    QByteArray b;
    auto field = [&](const QString& text, int width, const QString& owner) {
        // Descriptive texts keep their terminating zero, so they are cut one byte short.
        QByteArray f = fixedField(text, width - 1, owner);
        f.append('\0');
        b.append(f);
    };
    auto sortEntries = [&]() {
        const bool keep = m_layout.sortList.size() == size_t(nvar) + 1;
        for (int i = 0; i <= nvar; ++i)
            appendLE<quint16>(b, keep ? m_layout.sortList[size_t(i)] : 0);
    };
    const QByteArray stamp = MakeTimestamp().toLatin1();
    if (release < 117) {
        b.append(char(release));
        b.append(char(2)); // low byte first
        b.append(char(1));
        b.append(char(0));
        appendLE<quint16>(b, quint16(nvar));
        out.nobsPos = out.pos() + b.size();
        appendLE<quint32>(b, quint32(n));
        field(m_layout.dataLabel, 81, dataLabelOwner);
        b.append(stamp.left(17)).append(QByteArray(18 - std::min<qsizetype>(stamp.size(), 17), '\0'));
        for (const auto& v : m_layout.vars)
            b.append(char(v.code1));
        for (const auto& v : m_layout.vars)
            field(v.name, w.name, ownerOf(v));
        sortEntries();
        for (const auto& v : m_layout.vars)
            field(v.format, w.format, ownerOf(v));
        for (const auto& v : m_layout.vars)
            field(v.labelSet, w.labelName, ownerOf(v));
        for (const auto& v : m_layout.vars)
            field(v.label, w.varLabel, ownerOf(v));
        for (const auto& [type, bytes] : m_layout.expansion) {
            b.append(char(type));
            appendLE<quint32>(b, quint32(bytes.size()));
            b.append(bytes);
        }
        b.append(QByteArray(5, '\0'));
        if (m_refusals != refusalsBefore)
            out.failed = true;
        out.write(b);
        m_layout.dataStart = out.pos();
        return !out.failed;
    }
    const bool v118 = release >= 118;
    b.append("<stata_dta><header><release>");
    b.append(QByteArray::number(release));
    b.append("</release><byteorder>LSF</byteorder><K>");
    appendLE<quint16>(b, quint16(nvar));
    b.append("</K><N>");
    out.nobsPos = out.pos() + b.size();
    if (v118)
        appendLE<quint64>(b, quint64(n));
    else
        appendLE<quint32>(b, quint32(n));
    b.append("</N><label>");
    QByteArray label = fixedField(m_layout.dataLabel, v118 ? 320 : 80, dataLabelOwner);
    label.truncate(qsizetype(std::strlen(label.constData())));
    if (v118)
        appendLE<quint16>(b, quint16(label.size()));
    else
        b.append(char(label.size()));
    b.append(label);
    b.append("</label><timestamp>");
    b.append(char(stamp.size()));
    b.append(stamp);
    b.append("</timestamp></header>");
    auto mark = [&](int slot) { out.map[slot] = quint64(out.pos() + b.size()); };
    std::fill(std::begin(out.map), std::end(out.map), 0);
    mark(1);
    b.append("<map>");
    b.append(QByteArray(14 * 8, '\0'));
    b.append("</map>");
    mark(2);
    b.append("<variable_types>");
    for (const auto& v : m_layout.vars)
        appendLE<quint16>(b, v.code2);
    b.append("</variable_types>");
    mark(3);
    b.append("<varnames>");
    for (const auto& v : m_layout.vars)
        field(v.name, w.name, ownerOf(v));
    b.append("</varnames>");
    mark(4);
    b.append("<sortlist>");
    sortEntries();
    b.append("</sortlist>");
    mark(5);
    b.append("<formats>");
    for (const auto& v : m_layout.vars)
        field(v.format, w.format, ownerOf(v));
    b.append("</formats>");
    mark(6);
    b.append("<value_label_names>");
    for (const auto& v : m_layout.vars)
        field(v.labelSet, w.labelName, ownerOf(v));
    b.append("</value_label_names>");
    mark(7);
    b.append("<variable_labels>");
    for (const auto& v : m_layout.vars)
        field(v.label, w.varLabel, ownerOf(v));
    b.append("</variable_labels>");
    mark(8);
    b.append("<characteristics>");
    for (const QByteArray& ch : m_layout.characteristics) {
        b.append("<ch>");
        appendLE<quint32>(b, quint32(ch.size()));
        b.append(ch);
        b.append("</ch>");
    }
    b.append("</characteristics>");
    mark(9);
    b.append("<data>");
    if (m_refusals != refusalsBefore)
        out.failed = true;
    out.write(b);
    m_layout.dataStart = out.pos();
    return !out.failed;
}

bool StataFile::writeLabelSets(Output& out, bool tagged)
{
    const int nameWidth = widthsOf(out.release).labelName;
    const int refusalsBefore = m_refusals;
    for (const auto& [name, list] : m_layout.labelSets) {
        const QString owner = QStringLiteral("the value labels %1").arg(name);
        QByteArray offsets, values, text;
        for (const auto& pair : list) {
            appendLE<quint32>(offsets, quint32(text.size()));
            appendLE<qint32>(values, pair.value);
            text.append(encodeText(pair.label, owner));
            text.append('\0');
        }
        QByteArray b;
        if (tagged)
            b.append("<lbl>");
        appendLE<quint32>(b, quint32(8 + offsets.size() + values.size() + text.size()));
        QByteArray nameField = fixedField(name, nameWidth - 1, owner);
        b.append(nameField).append(QByteArray(4, '\0')); // terminating zero and 3 bytes of padding
        appendLE<quint32>(b, quint32(list.size()));
        appendLE<quint32>(b, quint32(text.size()));
        b.append(offsets).append(values).append(text);
        if (tagged)
            b.append("</lbl>");
        if (m_refusals != refusalsBefore)
            out.failed = true;
        out.write(b);
    }
    return !out.failed;
}

bool StataFile::writeTrailerTo(Output& out, const std::vector<std::pair<quint64, StrlEntry>>* gsos, qint64 records)
{
    if (!out.tagged()) {
        writeLabelSets(out, false);
        QByteArray n;
        appendLE<quint32>(n, quint32(records));
        const qint64 end = out.pos();
        if (!out.file->seek(out.nobsPos))
            out.failed = true;
        out.write(n);
        out.file->seek(end);
        return !out.failed;
    }
    const bool v118 = out.v118();
    out.write("</data>");
    out.map[10] = quint64(out.pos());
    out.write("<strls>");
    if (!gsos) {
        // Complete entries collected while the records were written.
        if (m_tempStrl && m_tempStrl->size() > 0) {
            m_tempStrl->flush();
            m_tempStrl->seek(0);
            while (!m_tempStrl->atEnd() && !out.failed) {
                const QByteArray chunk = m_tempStrl->read(65536);
                if (chunk.isEmpty())
                    break;
                out.write(chunk);
            }
        }
    } else {
        for (const auto& [key, entry] : *gsos) {
            const QByteArray bytes = readStrlBytes(entry);
            QByteArray h("GSO");
            appendLE<quint32>(h, quint32(key >> 48));
            if (v118)
                appendLE<quint64>(h, key & 0xFFFFFFFFFFFFull);
            else
                appendLE<quint32>(h, quint32(key & 0xFFFFFFFFull));
            h.append(char(entry.type ? entry.type : 130));
            appendLE<quint32>(h, quint32(bytes.size()));
            out.write(h);
            out.write(bytes);
        }
    }
    out.write("</strls>");
    out.map[11] = quint64(out.pos());
    out.write("<value_labels>");
    writeLabelSets(out, true);
    out.write("</value_labels>");
    out.map[12] = quint64(out.pos());
    out.write("</stata_dta>");
    out.map[13] = quint64(out.pos());
    QByteArray n;
    if (v118)
        appendLE<quint64>(n, quint64(records));
    else
        appendLE<quint32>(n, quint32(records));
    if (!out.file->seek(out.nobsPos))
        out.failed = true;
    out.write(n);
    QByteArray map;
    for (quint64 m : out.map)
        appendLE<quint64>(map, m);
    if (!out.file->seek(qint64(out.map[1]) + 5))
        out.failed = true;
    out.write(map);
    return !out.failed;
}

void StataFile::WriteHeader(qint64 n)
{
    m_layout.nobs = n;
    IndexVariables();
    for (auto& v : m_layout.vars) {
        if (v.kind == kStataLongString)
            v.strls.assign(size_t(std::max<qint64>(n, 0)) + 1, StrlEntry());
    }
    if (m_out)
        writeHeaderTo(*m_out, n, m_out->release);
    m_editMode = false;
}

bool StataFile::WriteTrailer(bool newFile)
{
    Q_UNUSED(newFile); // a rewrite of the opened file goes through SaveChanges
    m_editMode = false;
    if (!m_out)
        return false;
    std::unique_ptr<Output> out = std::move(m_out);
    // The count in the header is the number of records actually written.
    bool ok = writeTrailerTo(*out, nullptr, out->records);
    m_tempStrl.reset();
    if (ok && !out->file->commit()) {
        m_error = out->file->errorString();
        ok = false;
    }
    if (!ok) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("Cannot write %1: %2").arg(out->file->target(), out->file->cause());
        out->file->discard();
    }
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Records

void StataFile::storeMissing(char* p, const StataVariable& v) const
{
    storeMissingCode(p, v, 0);
}

void StataFile::storeMissingCode(char* p, const StataVariable& v, int k) const
{
    switch (v.kind) {
    case kStataFixedString:
    case kStataLongString:
        std::memset(p, 0, v.width);
        return;
    default:
        break;
    }
    switch (storageOf(v)) {
    case kStataByte:
        *p = char(kMissingByte + k);
        break;
    case kStataInt:
        putNum<qint16>(p, qint16(kMissingInt + k), m_layout.bigEndian);
        break;
    case kStataLong:
        putNum<qint32>(p, kMissingLong + k, m_layout.bigEndian);
        break;
    case kStataFloat:
        putNum<quint32>(p, kMissingFloatBits + quint32(k) * kMissingFloatStep, m_layout.bigEndian);
        break;
    case kStataDouble:
        putNum<quint64>(p, kMissingDoubleBits + quint64(k) * kMissingDoubleStep, m_layout.bigEndian);
        break;
    }
}

// A raw value read from a cell (GetFloat or GetInteger with raw) that is .a to .z is written back
// as that code, not as ".": the codes tell kinds of missing apart (refused, not asked, ...).
int StataFile::extendedMissingOf(const StataVariable& v, double x) const
{
    auto code = [](double first, double y) {
        const double k = y - first;
        return k >= 1 && k <= kExtendedMissingCount && k == std::trunc(k) ? int(k) : 0;
    };
    switch (storageOf(v)) {
    case kStataByte:
        return code(kMissingByte, x);
    case kStataInt:
        return code(kMissingInt, x);
    case kStataLong:
        return code(kMissingLong, x);
    case kStataFloat: {
        const quint32 bits = std::bit_cast<quint32>(float(x));
        if (bits <= kMissingFloatBits || (bits - kMissingFloatBits) % kMissingFloatStep != 0)
            return 0;
        const quint32 k = (bits - kMissingFloatBits) / kMissingFloatStep;
        return k <= kExtendedMissingCount ? int(k) : 0;
    }
    case kStataDouble: {
        const quint64 bits = std::bit_cast<quint64>(x);
        if (bits <= kMissingDoubleBits || (bits - kMissingDoubleBits) % kMissingDoubleStep != 0)
            return 0;
        const quint64 k = (bits - kMissingDoubleBits) / kMissingDoubleStep;
        return k <= kExtendedMissingCount ? int(k) : 0;
    }
    }
    return 0;
}

// Stores a number in a numeric cell of the edit buffer. A value the storage type cannot hold
// (the program's missing number, NaN, or out of range) is stored as missing rather than wrapped.
void StataFile::storeNumber(int index, double x)
{
    const StataVariable& v = m_layout.vars[size_t(index)];
    char* p = m_editBuffer.data() + v.offset;
    if (const int k = extendedMissingOf(v, x)) {
        storeMissingCode(p, v, k);
        return;
    }
    if (!std::isfinite(x) || x == MissingNumber) {
        storeMissing(p, v);
        return;
    }
    switch (storageOf(v)) {
    case kStataByte:
        x = std::nearbyint(x);
        if (x < -127 || x > kMaxByte)
            storeMissing(p, v);
        else
            *p = char(qint8(x));
        break;
    case kStataInt:
        x = std::nearbyint(x);
        if (x < -32767 || x > kMaxInt)
            storeMissing(p, v);
        else
            putNum<qint16>(p, qint16(x), m_layout.bigEndian);
        break;
    case kStataLong:
        x = std::nearbyint(x);
        if (x < -2147483647.0 || x > double(kMaxLong))
            storeMissing(p, v);
        else
            putNum<qint32>(p, qint32(x), m_layout.bigEndian);
        break;
    case kStataFloat:
        if (std::fabs(x) > 1.70141173319e38)
            storeMissing(p, v);
        else
            putFloat(p, float(x), m_layout.bigEndian);
        break;
    case kStataDouble:
        if (std::fabs(x) > kDoubleMissingAbove)
            storeMissing(p, v);
        else
            putDouble(p, x, m_layout.bigEndian);
        break;
    }
}

void StataFile::Append()
{
    m_editMode = true;
    ++m_layout.nobs;
    m_recNo = m_layout.nobs;
    m_eof = false;
    m_editBuffer = QByteArray(qsizetype(m_layout.recordLength), '\0');
    for (const auto& v : m_layout.vars)
        storeMissing(m_editBuffer.data() + v.offset, v);
    for (auto& v : m_layout.vars) {
        if (v.kind == kStataLongString)
            v.strls.resize(size_t(m_layout.nobs) + 1);
    }
}

void StataFile::Edit()
{
    if (m_eof)
        return;
    const char* rec = recordData();
    if (!rec)
        return;
    m_editBuffer = QByteArray(rec, qsizetype(m_layout.recordLength));
    m_editMode = true;
}

bool StataFile::Post(bool toOutput)
{
    if (!m_editMode)
        return false;
    m_editMode = false;
    if (toOutput) {
        if (!m_out)
            return false;
        m_out->write(m_editBuffer);
        ++m_out->records;
        return !m_out->failed;
    }
    if (!m_file.isOpen() || !m_writable) {
        m_error = QStringLiteral("%1 is open for reading only").arg(m_fileName);
        return false;
    }
    if (m_recNo < 1 || m_recNo > m_fileObs) {
        m_error = QStringLiteral("Record %1 is not a record of %2").arg(m_recNo).arg(m_fileName);
        return false;
    }
    // The record waits beside the opened file until SaveChanges writes the file whole: a program killed
    // between two posts must not leave a file holding half of the edits.
    if (!m_editFile) {
        auto f = std::make_unique<QTemporaryFile>(m_tempFolder + QStringLiteral("/tempStata_XXXXXX.edits"));
        if (!f->open()) {
            m_error = QStringLiteral("Cannot create a temporary file in %1: %2").arg(m_tempFolder, f->errorString());
            return false;
        }
        m_editFile = std::move(f);
    }
    const auto known = m_edited.constFind(m_recNo);
    const qint64 at = known != m_edited.cend() ? known.value() : m_editFile->size();
    if (!m_editFile->seek(at) || m_editFile->write(m_editBuffer) != m_editBuffer.size() || !m_editFile->flush()) {
        m_error = QStringLiteral("Cannot keep record %1 of %2 in %3: %4")
                      .arg(m_recNo)
                      .arg(m_fileName, m_editFile->fileName(), m_editFile->errorString());
        return false;
    }
    m_edited.insert(m_recNo, at);
    if (m_blockCount > 0 && m_recNo >= m_blockFirst && m_recNo < m_blockFirst + m_blockCount)
        std::memcpy(m_block.data() + (m_recNo - m_blockFirst) * qint64(m_layout.recordLength), m_editBuffer.constData(),
            m_layout.recordLength);
    return true;
}

double StataFile::parseNumber(const QString& text, bool* ok) const
{
    const QString t = text.trimmed();
    double x = m_locale.toDouble(t, ok);
    if (!*ok)
        x = QLocale::c().toDouble(t, ok);
    return *ok ? x : 0;
}

bool StataFile::canSetCell(int index, const QString& notEditingMessage)
{
    if (!m_editMode) {
        message(notEditingMessage);
        return false;
    }
    return index >= 0 && index < int(m_layout.vars.size());
}

void StataFile::SetString(int index, const QString& text)
{
    if (!canSetCell(index, QStringLiteral("Not in edit mode.")))
        return;
    const StataVariable& v = m_layout.vars[size_t(index)];
    char* p = m_editBuffer.data() + v.offset;
    switch (v.kind) {
    case kStataFixedString:
        if (!fitsRelease(text)) {
            refuseText(ownerOf(v));
            break;
        }
        std::memcpy(p, fixedField(text, int(v.width), ownerOf(v)).constData(), v.width);
        break;
    case kStataLongString:
        if (!fitsRelease(text)) {
            refuseText(ownerOf(v));
            break;
        }
        if (!text.isEmpty()) {
            writeStrlRef(p, quint64(index) + 1, quint64(m_recNo));
            WriteStrl(index, text, m_recNo);
        } else {
            // Cells elsewhere may still refer to the text this cell owned.
            const quint64 key = strlKey(quint64(index) + 1, quint64(m_recNo));
            if (m_recNo >= 1 && quint64(m_recNo) < v.strls.size()) {
                const StrlEntry& e = v.strls[size_t(m_recNo)];
                if (e.type != 0 && !e.inTemp && !m_shadowStrls.contains(key))
                    m_shadowStrls.insert(key, e);
            }
            writeStrlRef(p, 0, 0);
        }
        break;
    case kStataByte:
    case kStataInt:
    case kStataLong:
    case kStataFloat:
    case kStataDouble:
        if (const int k = missingCodeOfText(text.trimmed()); k >= 0) {
            storeMissingCode(p, v, k);
            break;
        }
        if (v.kind == kStataFloat || v.kind == kStataDouble) {
            bool ok = false;
            const double x = parseNumber(text, &ok);
            if (ok)
                storeNumber(index, x);
        } else {
            bool ok = false;
            qlonglong n = m_locale.toLongLong(text.trimmed(), &ok);
            if (!ok)
                n = text.trimmed().toLongLong(&ok);
            if (ok)
                storeNumber(index, double(n));
        }
        break;
    default:
        break;
    }
}

void StataFile::SetInteger(int index, qint32 n)
{
    if (!canSetCell(index, QStringLiteral("Not in edit mode")))
        return;
    switch (m_layout.vars[size_t(index)].kind) {
    case kStataFixedString:
    case kStataLongString:
        SetString(index, QString::number(n));
        break;
    case kStataByte:
    case kStataInt:
    case kStataLong:
    case kStataFloat:
    case kStataDouble:
        storeNumber(index, n == MissingInteger ? MissingNumber : double(n));
        break;
    default:
        break;
    }
}

void StataFile::SetFloat(int index, double x)
{
    if (!canSetCell(index, QStringLiteral("Not in edit mode")))
        return;
    switch (m_layout.vars[size_t(index)].kind) {
    case kStataByte:
    case kStataInt:
    case kStataLong:
        storeNumber(index, std::isfinite(x) && x != MissingNumber ? std::nearbyint(x) : MissingNumber);
        break;
    case kStataFloat:
    case kStataDouble:
        storeNumber(index, x);
        break;
    default:
        break;
    }
}

// t counts days from 1899-12-30 with the time of day as fraction. A date keeps the day t falls on
// (so 1959-12-31 12:00 is 31 December, not 1 January); a date-time keeps the milliseconds.
void StataFile::SetDate(int index, double t)
{
    if (!canSetCell(index, QStringLiteral("Not in edit mode")))
        return;
    const bool missing = !std::isfinite(t) || t == MissingNumber;
    switch (m_layout.vars[size_t(index)].kind) {
    case kStataDate:
        storeNumber(index, missing ? MissingNumber : std::floor(t) - kStataEpochSerial);
        break;
    case kStataDateTime:
        storeNumber(index, missing ? MissingNumber : double(std::llround((t - kStataEpochSerial) * 86400000.0)));
        break;
    default:
        break;
    }
}

void StataFile::SetStringByName(const QString& name, const QString& text)
{
    const int i = FindVariable(name);
    if (i >= 0)
        SetString(i, text);
}

void StataFile::SetIntegerByName(const QString& name, qint32 n)
{
    const int i = FindVariable(name);
    if (i >= 0)
        SetInteger(i, n);
}

void StataFile::SetFloatByName(const QString& name, double x)
{
    const int i = FindVariable(name);
    if (i >= 0)
        SetFloat(i, x);
}

void StataFile::SetDateByName(const QString& name, double t)
{
    const int i = FindVariable(name);
    if (i >= 0)
        SetDate(i, t);
}

// Appends a complete entry "GSO", v (4), o (4 in 117, 8 in 118), t = 130, len (4), text with its
// terminating zero to this object's temporary long-string file and points the index at it.
void StataFile::WriteStrl(int index, const QString& text, qint64 obs)
{
    if (index < 0 || index >= int(m_layout.vars.size()) || obs < 1)
        return;
    StataVariable& v = m_layout.vars[size_t(index)];
    if (v.kind != kStataLongString)
        return;
    if (quint64(obs) >= v.strls.size())
        v.strls.resize(size_t(obs) + 1);
    StrlEntry& e = v.strls[size_t(obs)];
    const quint64 key = strlKey(quint64(index) + 1, quint64(obs));
    if (e.type != 0 && !e.inTemp && !m_shadowStrls.contains(key))
        m_shadowStrls.insert(key, e); // other cells may refer to the original text
    if (!ensureTempStrl())
        return;
    const bool v118 = m_layout.group == kStata14;
    QByteArray content = encodeText(text, ownerOf(v));
    content.append('\0');
    QByteArray h("GSO");
    appendLE<quint32>(h, quint32(index + 1));
    if (v118)
        appendLE<quint64>(h, quint64(obs));
    else
        appendLE<quint32>(h, quint32(obs));
    h.append(char(130));
    appendLE<quint32>(h, quint32(content.size()));
    const qint64 end = m_tempStrl->size();
    if (!m_tempStrl->seek(end) || m_tempStrl->write(h) != h.size() || m_tempStrl->write(content) != content.size()) {
        m_error = QStringLiteral("Cannot write the temporary file %1").arg(m_tempStrl->fileName());
        return;
    }
    m_tempStrl->flush();
    e = StrlEntry { quint64(end + h.size()), quint32(content.size()), 130, true };
}

// ---------------------------------------------------------------------------------------------
// Rewriting the opened file

// Copies the data records into the new file. Numbers of a high-byte-first file are turned to low
// byte first. Long-string cells are given entries of their own in the new file: every distinct
// text is written once, under the (v, o) of the first cell that shows it, and the other cells
// showing that text refer to it, so no cell can lose its text to an edit of another.
bool StataFile::copyRecordsForRewrite(Output& out, std::vector<std::pair<quint64, StrlEntry>>& gsos)
{
    QHash<quint64, quint64> written; // where a text came from -> its key in the new file
    const qint64 savedRecNo = m_recNo;
    const qint64 perChunk = m_layout.recordLength ? std::max<qint64>(1, kCopyBytes / qint64(m_layout.recordLength)) : 0;
    bool anyStrl = false;
    for (const auto& v : m_layout.vars)
        anyStrl = anyStrl || v.kind == kStataLongString;
    for (qint64 first = 1; perChunk && first <= m_fileObs && !out.failed;) {
        const qint64 count = std::min(perChunk, m_fileObs - first + 1);
        const qint64 bytes = count * qint64(m_layout.recordLength);
        if (!m_file.seek(m_layout.dataStart + (first - 1) * qint64(m_layout.recordLength)))
            return false;
        QByteArray buf = m_file.read(bytes);
        if (buf.size() != bytes || !applyEdits(buf.data(), first, count))
            return false;
        if (m_layout.bigEndian || anyStrl) {
            for (qint64 r = 0; r < count; ++r) {
                char* rec = buf.data() + r * qint64(m_layout.recordLength);
                m_recNo = first + r;
                for (int i = 0; i < int(m_layout.vars.size()); ++i) {
                    const StataVariable& v = m_layout.vars[size_t(i)];
                    char* p = rec + v.offset;
                    if (v.kind == kStataLongString) {
                        quint64 sv = 0, so = 0;
                        readStrlRef(p, &sv, &so);
                        const StrlEntry* e = resolveStrl(i, sv, so);
                        quint64 key = 0;
                        if (e) {
                            const quint64 origin = (e->inTemp ? (1ull << 63) : 0) | e->position;
                            const auto it = written.constFind(origin);
                            if (it != written.constEnd()) {
                                key = it.value();
                            } else {
                                key = strlKey(quint64(i) + 1, quint64(m_recNo));
                                written.insert(origin, key);
                                gsos.emplace_back(key, *e);
                            }
                        }
                        const quint64 nv = key >> 48, no = key & 0xFFFFFFFFFFFFull;
                        putNum<quint64>(p, out.v118() ? (nv | (no << 16)) : (nv | (no << 32)), false);
                    } else if (m_layout.bigEndian && v.kind != kStataFixedString && v.width > 1) {
                        std::reverse(p, p + v.width);
                    }
                }
            }
        }
        out.write(buf);
        out.records += count;
        first += count;
    }
    m_recNo = savedRecNo;
    return !out.failed;
}

bool StataFile::reopenAfterRewrite()
{
    const QString name = m_fileName;
    const qint64 recNo = m_recNo;
    const bool eof = m_eof, bof = m_bof;
    StataCaseFilter filter = std::move(m_filter);
    if (!OpenFile(name))
        return false;
    m_recNo = recNo;
    m_eof = eof;
    m_bof = bof;
    m_filter = std::move(filter);
    return true;
}

// Rewrites the opened file with its edited records and current descriptions: a new file is written
// beside it and renamed over it only once complete and flushed to disk. The data label, sort list,
// characteristics and release are kept. On failure the opened file is left as it was and stays open,
// its edits still waiting.
bool StataFile::SaveChanges()
{
    m_editMode = false;
    m_error.clear();
    if (!m_file.isOpen())
        return false;
    Output out;
    out.release = m_layout.release;
    out.file = std::make_unique<AtomicFile>(m_fileName);
    if (!out.file->open(QIODevice::WriteOnly)) {
        m_error = out.file->errorString();
        return false;
    }
    // The header writer records the new data start; the records are still read from the old one.
    const qint64 oldDataStart = m_layout.dataStart;
    std::vector<std::pair<quint64, StrlEntry>> gsos;
    bool ok = writeHeaderTo(out, m_fileObs, m_layout.release);
    m_layout.dataStart = oldDataStart;
    ok = ok && copyRecordsForRewrite(out, gsos);
    ok = ok && writeTrailerTo(out, &gsos, out.records);
    if (!ok) {
        if (m_refusals == 0 || m_error.isEmpty())
            m_error = out.file->errorNumber() ? out.file->errorString()
                                              : QStringLiteral("Cannot read %1 to rewrite it").arg(m_fileName);
        out.file->discard();
        return false;
    }
    if (!out.file->commit()) {
        m_error = out.file->errorString();
        return false;
    }
    return reopenAfterRewrite();
}

} // namespace vx
