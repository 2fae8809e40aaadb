// Reading the descriptions of a Stata data file, step by step through the sections of its layout.
#include "data/stata/StataLayoutReader.h"

#include "data/stata/StataFormat.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace vx
{

using namespace stata;

namespace
{

    struct FormatError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

} // namespace

// Sequential reads over the opened file through a large buffer, so that parsing the descriptors,
// value labels and long-string entries costs few system calls. Every read is bounds-checked and
// a short read throws FormatError.
class StataByteCursor
{
public:
    explicit StataByteCursor(QFile& f)
        : m_file(f)
        , m_size(f.size())
    {
    }
    qint64 pos() const { return m_pos; }
    qint64 size() const { return m_size; }
    qint64 remaining() const { return m_size - m_pos; }
    void seek(qint64 p)
    {
        if (p < 0 || p > m_size)
            throw FormatError("position beyond the end of the file");
        m_pos = p;
    }
    void skip(qint64 n) { seek(m_pos + n); }
    const char* take(qint64 n)
    {
        const char* p = peek(n);
        if (!p)
            throw FormatError("the file ends early");
        m_pos += n;
        return p;
    }
    const char* peek(qint64 n)
    {
        if (n < 0 || n > remaining())
            return nullptr;
        if (m_bufPos < 0 || m_pos < m_bufPos || m_pos + n > m_bufPos + m_buf.size()) {
            const qint64 want = std::min(remaining(), std::max<qint64>(n, 1 << 20));
            if (!m_file.seek(m_pos))
                return nullptr;
            m_buf = m_file.read(want);
            m_bufPos = m_pos;
            if (m_buf.size() < n)
                return nullptr;
        }
        return m_buf.constData() + (m_pos - m_bufPos);
    }
    bool lookingAt(const char* tag)
    {
        const qint64 n = qint64(std::strlen(tag));
        const char* p = peek(n);
        return p && std::memcmp(p, tag, size_t(n)) == 0;
    }
    void expect(const char* tag)
    {
        if (!lookingAt(tag))
            throw FormatError(std::string("missing ") + tag);
        m_pos += qint64(std::strlen(tag));
    }
    template <typename T> T num(bool be) { return getNum<T>(take(sizeof(T)), be); }

private:
    QFile& m_file;
    qint64 m_size;
    qint64 m_pos = 0;
    QByteArray m_buf;
    qint64 m_bufPos = -1;
};

StataLayoutReader::StataLayoutReader(QFile& file, StataLayout& layout, std::function<void(const QString&)> message)
    : m_file(file)
    , m_layout(layout)
    , m_message(std::move(message))
{
}

bool StataLayoutReader::read()
{
    m_error.clear();
    try {
        char first = 0;
        if (!m_file.seek(0) || m_file.read(&first, 1) != 1)
            throw FormatError("the file is empty");
        const quint8 b = quint8(first);
        if (b >= 113 && b <= 115) {
            m_layout.group = kStata8;
            return readClassic();
        }
        return readTagged();
    } catch (const FormatError& e) {
        m_error = QStringLiteral("%1 is not a readable Stata data file: %2")
                      .arg(m_file.fileName(), QString::fromUtf8(e.what()));
        return false;
    }
}

// Layout of releases 113 to 115 (offsets from the start of the file):
//   0 ds_format, 1 byteorder (1 high byte first, 2 low byte first), 2 filetype, 3 unused,
//   4 nvar (2), 6 nobs (4), 10 data_label (81), 91 time_stamp (18), 109 typlist (nvar),
//   then varlist (nvar x 33), srtlist ((nvar+1) x 2), fmtlist (nvar x 12 in 113, x 49 after),
//   lbllist (nvar x 33), variable labels (nvar x 81), expansion fields (type 1, length 4, bytes;
//   ended by type 0 length 0), the data records, and value-label sets to the end of the file.
bool StataLayoutReader::readClassic()
{
    StataByteCursor c(m_file);
    const int nvar = readClassicHeader(c);
    readDescriptors(c, nvar, false);
    readClassicExpansionFields(c);
    skipData(c);
    readClassicValueLabels(c);
    return true;
}

// Release, byte order, counts, data label and time stamp; answers the number of variables.
int StataLayoutReader::readClassicHeader(StataByteCursor& c)
{
    const char* h = c.take(4);
    m_layout.release = quint8(h[0]);
    if (h[1] == 1)
        m_layout.bigEndian = true;
    else if (h[1] == 2)
        m_layout.bigEndian = false;
    else
        throw FormatError("unknown byte order");
    const bool be = m_layout.bigEndian;
    const int nvar = c.num<quint16>(be);
    m_layout.nobs = c.num<quint32>(be);
    m_layout.dataLabel = m_layout.decodeText(c.take(81), 81).trimmed();
    m_layout.timestamp = m_layout.decodeText(c.take(18), 18);
    return nvar;
}

// Expansion fields up to the one of type 0 and length 0, kept for a rewrite.
void StataLayoutReader::readClassicExpansionFields(StataByteCursor& c)
{
    for (;;) {
        const quint8 type = quint8(*c.take(1));
        const quint32 len = c.num<quint32>(m_layout.bigEndian);
        if (type == 0 && len == 0)
            break;
        if (len > c.remaining())
            throw FormatError("expansion field beyond the end of the file");
        m_layout.expansion.append({ type, QByteArray(c.take(len), len) });
    }
}

// Value-label sets up to the end of the file. A set cut short by the end is left out, and the user is
// told: the variables that use it would otherwise show bare codes without a word.
void StataLayoutReader::readClassicValueLabels(StataByteCursor& c)
{
    while (c.remaining() > 0) {
        qint64 next = 0;
        if (!readLabelSet(c.pos(), c.size(), &next)) {
            m_message(QCoreApplication::translate("vx::StataLayoutReader",
                "%1 ends inside its value labels (at byte %2 of %3): some value labels are missing.")
                          .arg(QFileInfo(m_file.fileName()).fileName())
                          .arg(c.pos())
                          .arg(c.size()));
            break;
        }
        c.seek(next);
    }
}

// Layout of releases 117 and 118: tags around each section.
//   <stata_dta><header><release>117|118</release><byteorder>LSF|MSF</byteorder>
//   <K>nvar (2)</K><N>nobs (4 in 117, 8 in 118)</N><label>len (1 in 117, 2 in 118) text</label>
//   <timestamp>len (1) text</timestamp></header><map>14 offsets (8 each)</map>
//   <variable_types>nvar x 2</variable_types><varnames>nvar x 33|129</varnames>
//   <sortlist>(nvar+1) x 2</sortlist><formats>nvar x 49|57</formats>
//   <value_label_names>nvar x 33|129</value_label_names><variable_labels>nvar x 81|321</variable_labels>
//   <characteristics>(<ch>len (4) bytes</ch>)*</characteristics><data>records</data>
//   <strls>(GSO entries)*</strls><value_labels>(<lbl>set</lbl>)*</value_labels></stata_dta>
bool StataLayoutReader::readTagged()
{
    StataByteCursor c(m_file);
    if (!readTaggedRelease(c))
        return false;
    const int nvar = readTaggedHeader(c);
    readTaggedMap(c);
    readDescriptors(c, nvar, true);
    readTaggedCharacteristics(c);
    c.expect("<data>");
    skipData(c);
    c.expect("</data>");
    readTaggedStrls(c, nvar);
    readTaggedValueLabels(c);
    return true;
}

// The opening tags and the release: false, with the reason, for a file of another kind or release.
bool StataLayoutReader::readTaggedRelease(StataByteCursor& c)
{
    if (!c.lookingAt("<stata_dta>")) {
        m_error = QStringLiteral("%1 is not a Stata data file of a release this program reads").arg(m_file.fileName());
        return false;
    }
    c.expect("<stata_dta>");
    c.expect("<header>");
    c.expect("<release>");
    const QByteArray release(c.take(3), 3);
    if (release == "117") {
        m_layout.group = kStata13;
        m_layout.release = 117;
    } else if (release == "118") {
        m_layout.group = kStata14;
        m_layout.release = 118;
    } else {
        m_message(QCoreApplication::translate("vx::StataLayoutReader", "Invalid file or version."));
        m_error = QStringLiteral("%1: release %2 is not read by this program")
                      .arg(m_file.fileName(), QString::fromLatin1(release));
        return false;
    }
    c.expect("</release>");
    return true;
}

// Byte order, counts, data label and time stamp; answers the number of variables.
int StataLayoutReader::readTaggedHeader(StataByteCursor& c)
{
    const bool v118 = m_layout.group == kStata14;
    c.expect("<byteorder>");
    const QByteArray order(c.take(3), 3);
    if (order == "LSF")
        m_layout.bigEndian = false;
    else if (order == "MSF")
        m_layout.bigEndian = true;
    else
        throw FormatError("unknown byte order");
    const bool be = m_layout.bigEndian;
    c.expect("</byteorder>");
    c.expect("<K>");
    const int nvar = c.num<quint16>(be);
    c.expect("</K>");
    c.expect("<N>");
    if (v118) {
        const quint64 n = c.num<quint64>(be);
        if (n > quint64(std::numeric_limits<qint64>::max()))
            throw FormatError("observation count out of range");
        m_layout.nobs = qint64(n);
    } else {
        m_layout.nobs = c.num<quint32>(be);
    }
    c.expect("</N>");
    c.expect("<label>");
    const int labelLen = v118 ? c.num<quint16>(be) : quint8(*c.take(1));
    m_layout.dataLabel = m_layout.decodeText(c.take(labelLen), labelLen);
    c.expect("</label>");
    c.expect("<timestamp>");
    const int tsLen = quint8(*c.take(1));
    m_layout.timestamp = QString::fromLatin1(QByteArray(c.take(tsLen), tsLen).replace('\0', QByteArray()));
    c.expect("</timestamp>");
    c.expect("</header>");
    return nvar;
}

void StataLayoutReader::readTaggedMap(StataByteCursor& c)
{
    c.expect("<map>");
    for (auto& m : m_layout.map)
        m = c.num<quint64>(m_layout.bigEndian);
    c.expect("</map>");
}

void StataLayoutReader::readTaggedCharacteristics(StataByteCursor& c)
{
    c.expect("<characteristics>");
    while (c.lookingAt("<ch>")) {
        c.expect("<ch>");
        const quint32 len = c.num<quint32>(m_layout.bigEndian);
        m_layout.characteristics.append(QByteArray(c.take(len), len));
        c.expect("</ch>");
    }
    c.expect("</characteristics>");
}

// Long-string entries: "GSO", v (4), o (4 in 117, 8 in 118), t (1), len (4), len bytes. Only their
// places are indexed; the texts stay in the file until asked for.
void StataLayoutReader::readTaggedStrls(StataByteCursor& c, int nvar)
{
    const bool v118 = m_layout.group == kStata14;
    const bool be = m_layout.bigEndian;
    for (auto& v : m_layout.vars) {
        if (v.kind == kStataLongString)
            v.strls.assign(size_t(m_layout.nobs) + 1, StrlEntry());
    }
    c.expect("<strls>");
    m_layout.strlStart = c.pos();
    const int header = v118 ? 20 : 16;
    while (c.lookingAt("GSO")) {
        const char* e = c.take(header);
        const quint64 v = getNum<quint32>(e + 3, be);
        const quint64 o = v118 ? getNum<quint64>(e + 7, be) : getNum<quint32>(e + 7, be);
        const quint8 t = quint8(e[header - 5]);
        const quint32 len = getNum<quint32>(e + header - 4, be);
        if (len > c.remaining())
            throw FormatError("long string beyond the end of the file");
        if (v >= 1 && v <= quint64(nvar) && o >= 1 && o <= quint64(m_layout.nobs)) {
            StataVariable& var = m_layout.vars[size_t(v - 1)];
            if (var.kind == kStataLongString)
                var.strls[size_t(o)] = StrlEntry { quint64(c.pos()), len, t, false };
        }
        c.skip(len);
    }
    m_layout.strlEnd = c.pos();
    c.expect("</strls>");
}

void StataLayoutReader::readTaggedValueLabels(StataByteCursor& c)
{
    c.expect("<value_labels>");
    while (c.lookingAt("<lbl>")) {
        c.expect("<lbl>");
        qint64 next = 0;
        if (!readLabelSet(c.pos(), c.size(), &next))
            throw FormatError("damaged value-label set");
        c.seek(next);
        c.expect("</lbl>");
    }
    c.expect("</value_labels>");
}

// Types, names, sort list, display formats (which tell dates apart), label-set names and variable
// labels, each section in its tags in the tagged layout.
void StataLayoutReader::readDescriptors(StataByteCursor& c, int nvar, bool tagged)
{
    const bool be = m_layout.bigEndian;
    auto open = [&](const char* tag) {
        if (tagged)
            c.expect(tag);
    };
    const Widths w = widthsOf(m_layout.release);
    m_layout.vars.resize(size_t(nvar));
    open("<variable_types>");
    if (tagged) {
        for (int i = 0; i < nvar; ++i) {
            if (!setTypeFromCode(m_layout.vars[size_t(i)], c.num<quint16>(be), true))
                throw FormatError("unknown type code of variable " + std::to_string(i + 1));
        }
    } else {
        const char* types = c.take(nvar);
        for (int i = 0; i < nvar; ++i) {
            if (!setTypeFromCode(m_layout.vars[size_t(i)], quint8(types[i]), false))
                throw FormatError("unknown type code of variable " + std::to_string(i + 1));
        }
    }
    open("</variable_types>");
    open("<varnames>");
    for (auto& v : m_layout.vars)
        v.name = m_layout.decodeText(c.take(w.name), w.name).trimmed();
    open("</varnames>");
    open("<sortlist>");
    m_layout.sortList.resize(size_t(nvar) + 1);
    for (auto& s : m_layout.sortList)
        s = c.num<quint16>(be);
    open("</sortlist>");
    open("<formats>");
    for (auto& v : m_layout.vars) {
        v.format = m_layout.decodeText(c.take(w.format), w.format).trimmed();
        setDateKinds(v);
    }
    open("</formats>");
    open("<value_label_names>");
    for (auto& v : m_layout.vars)
        v.labelSet = m_layout.decodeText(c.take(w.labelName), w.labelName).trimmed();
    open("</value_label_names>");
    open("<variable_labels>");
    for (auto& v : m_layout.vars)
        v.label = m_layout.decodeText(c.take(w.varLabel), w.varLabel).trimmed();
    open("</variable_labels>");
}

// Takes the place of the data records and steps over them.
void StataLayoutReader::skipData(StataByteCursor& c)
{
    m_layout.dataStart = c.pos();
    m_layout.placeVariables();
    c.skip(checkedDataBytes(c.remaining(), c.size()));
}

bool StataLayoutReader::setTypeFromCode(StataVariable& v, quint16 code, bool tagged) const
{
    v.code2 = code;
    if (tagged) {
        if (code >= 1 && code <= 2045) {
            v.kind = kStataFixedString;
            v.width = code;
            v.code1 = quint8(std::min<int>(code, 244));
            return true;
        }
        if (code == kCodeStrL) {
            v.kind = kStataLongString;
            v.width = 8;
            v.code1 = 244;
            return true;
        }
    } else {
        v.code1 = quint8(code);
        if (code >= 1 && code <= 244) {
            v.kind = kStataFixedString;
            v.width = code;
            v.code2 = code;
            return true;
        }
    }
    const NumericStorage* s = numericStorageOfCode(code, tagged);
    if (!s)
        return false;
    v.kind = s->kind;
    v.width = s->width;
    v.code2 = s->tagged;
    v.code1 = s->classic;
    return true;
}

// Dates are numeric variables told apart by their display format.
void StataLayoutReader::setDateKinds(StataVariable& v) const
{
    if (v.kind == kStataFixedString || v.kind == kStataLongString)
        return;
    const QString& f = v.format;
    if (f.contains(QLatin1String("%tc")) || f.contains(QLatin1String("%-tc")))
        v.kind = kStataDateTime;
    else if (f.contains(QLatin1String("%t")) || f.contains(QLatin1String("%-t")))
        v.kind = kStataDate;
    else if (m_layout.group == kStata8 && (f.contains(QLatin1String("%d")) || f.contains(QLatin1String("%-d"))))
        v.kind = kStataDate;
}

// The bytes of the data records, checked against the bytes the file has left before the product is
// formed (a claimed N of 2^63 - 1 would overflow it). Records of no variables take no bytes, so the
// file's size bounds N there: a file cannot hold more cases than bytes, and every pass over the
// cases would otherwise walk an N of 2^62 forever.
qint64 StataLayoutReader::checkedDataBytes(qint64 remaining, qint64 fileSize) const
{
    if (m_layout.nobs < 0)
        throw FormatError("observation count out of range");
    if (m_layout.recordLength == 0) {
        if (m_layout.nobs > fileSize)
            throw FormatError("the file claims more observations than it has bytes");
        return 0;
    }
    if (m_layout.nobs > remaining / qint64(m_layout.recordLength))
        throw FormatError("the data records run past the end of the file");
    return m_layout.nobs * qint64(m_layout.recordLength);
}

// One value-label set: length (4), set name, 3 bytes of padding, then a table of `length` bytes:
// n (4), txtlen (4), n text offsets (4 each), n values (4 each, signed), txtlen bytes of texts.
bool StataLayoutReader::readLabelSet(qint64 pos, qint64 limit, qint64* next)
{
    StataByteCursor c(m_file);
    const int nameWidth = widthsOf(m_layout.release).labelName;
    if (pos + 4 + nameWidth + 3 > limit)
        return false;
    c.seek(pos);
    const quint32 len = c.num<quint32>(m_layout.bigEndian);
    const QString name = m_layout.decodeText(c.take(nameWidth), nameWidth).trimmed();
    c.skip(3);
    if (len < 8 || qint64(len) > limit - c.pos())
        return false;
    const char* t = c.take(len);
    const quint32 n = getNum<quint32>(t, m_layout.bigEndian);
    const quint32 txtlen = getNum<quint32>(t + 4, m_layout.bigEndian);
    if (quint64(n) * 8 + 8 + txtlen > len)
        return false;
    const char* offsets = t + 8;
    const char* values = offsets + 4 * qint64(n);
    const char* text = values + 4 * qint64(n);
    StataLabelList list;
    list.reserve(qsizetype(n));
    for (quint32 i = 0; i < n; ++i) {
        const quint32 off = getNum<quint32>(offsets + 4 * qint64(i), m_layout.bigEndian);
        StataLabel pair;
        pair.value = getNum<qint32>(values + 4 * qint64(i), m_layout.bigEndian);
        if (off < txtlen)
            pair.label = m_layout.decodeText(text + off, int(txtlen - off));
        list.append(pair);
    }
    m_layout.labelSets[name] = std::move(list);
    *next = c.pos();
    return true;
}

} // namespace vx
