// Reading Stata data files: the classic layout (releases 113-115) and the tagged layout (117, 118),
// in either byte order; record navigation and the value getters.
#include "data/stata/StataObj.h"

#include "common/TextCodec.h"
#include "data/stata/StataFormat.h"
#include "data/stata/StataOutput.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTime>
#include <QtDebug>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace vx
{

using namespace stata;

namespace
{

    // Records are read ahead in blocks of about this many bytes.
    constexpr qint64 kBlockBytes = 256 * 1024;

    // Thrown by Cursor and by the parsing steps on malformed input. OpenFile catches it and puts
    // its text into m_error.
    struct FormatError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Sequential reads over the opened file through a large buffer, so that parsing the descriptors,
    // value labels and long-string entries costs few system calls. Every read is bounds-checked and
    // a short read throws FormatError.
    class Cursor
    {
    public:
        explicit Cursor(QFile& f)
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
        // Moves without reading, so the data records and the long texts are passed over unread. A
        // target outside 0..size throws.
        void skip(qint64 n) { seek(m_pos + n); }
        // The pointer is good only until a later read refills the buffer, so callers use up the
        // bytes before the next take or num.
        const char* take(qint64 n)
        {
            const char* p = peek(n);
            if (!p)
                throw FormatError("the file ends early");
            m_pos += n;
            return p;
        }
        // Gives n bytes at the current position without moving, or null when fewer remain. The
        // buffer is refilled from m_pos when the range is not wholly inside it. With bytes 0 to
        // 1048575 buffered, asking for 10 at 1048570 reads anew from 1048570, so the result is
        // always one unbroken piece.
        const char* peek(qint64 n)
        {
            if (n < 0 || n > remaining())
                return nullptr;
            if (m_bufPos < 0 || m_pos < m_bufPos || m_pos + n > m_bufPos + m_buf.size()) {
                const qint64 want = std::min(remaining(), std::max<qint64>(n, 1 << 20));
                // The position is set at each refill because another Cursor on the same QFile,
                // such as the one in readLabelSet, may have moved it since.
                if (!m_file.seek(m_pos))
                    return nullptr;
                m_buf = m_file.read(want);
                m_bufPos = m_pos;
                if (m_buf.size() < n)
                    return nullptr;
            }
            return m_buf.constData() + (m_pos - m_bufPos);
        }
        // Too few bytes left gives false rather than an exception, which lets the loops over
        // repeated entries simply stop.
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

    // A field filled to its last byte has no terminating zero; its length is then the full width.
    int zeroTerminatedLength(const char* p, int width)
    {
        const void* z = std::memchr(p, 0, size_t(width));
        return z ? int(static_cast<const char*>(z) - p) : width;
    }

    // Packs a reference into one hash key, v in the top 16 bits and o in the low 48: (2, 5)
    // becomes 0x0002000000000005. Variable counts are read as 16-bit numbers, so v fits.
    quint64 strlKey(quint64 v, quint64 o)
    {
        return (v << 48) | (o & 0xFFFFFFFFFFFFull);
    }

} // namespace

// An empty tempFolder stands for the system's folder for temporary files.
TStataObj::TStataObj(const QString& tempFolder)
    : m_locale(QLocale::system())
    , m_tempFolder(tempFolder.isEmpty() ? QDir::tempPath() : tempFolder)
{
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
}

TStataObj::~TStataObj()
{
    Close();
}

void TStataObj::setLocale(const QLocale& locale)
{
    m_locale = locale;
    // The option belongs to the locale object, so it has to be set again on each new one.
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
}

void TStataObj::message(const QString& text)
{
    if (m_messageHandler)
        m_messageHandler(text);
    else
        qWarning().noquote() << text;
}

// Clears what describes the opened file and its edits. The file handles, the file name, the
// pending output and the temporary long-string file are left to Close, and m_error is not touched.
void TStataObj::resetState()
{
    m_group = 0;
    m_release = 0;
    m_bigEndian = false;
    m_vars.clear();
    m_nobs = 0;
    m_fileObs = 0;
    m_recordLength = 0;
    m_dataStart = 0;
    m_nameIndex.clear();
    m_foldedNameIndex.clear();
    m_labelSets.clear();
    m_recNo = 0;
    m_eof = false;
    m_bof = false;
    m_editMode = false;
    m_dataLabel.clear();
    m_timestamp.clear();
    m_sortList.clear();
    m_expansion.clear();
    m_characteristics.clear();
    std::fill(std::begin(m_map), std::end(m_map), 0);
    m_strlStart = m_strlEnd = 0;
    m_writable = false;
    m_block.clear();
    m_blockFirst = m_blockCount = 0;
    m_shadowStrls.clear();
    m_editBuffer.clear();
    m_edited.clear();
    m_editFile.reset();
    m_filterText.clear();
    m_filterOn = false;
    m_pass.clear();
    m_passAll = -1;
    m_passCount = 0;
}

// May be called with nothing open, as the destructor does. The output has to be discarded while
// m_out still holds it, hence before the reset.
void TStataObj::Close()
{
    if (m_file.isOpen())
        m_file.close();
    if (m_out && m_out->file) // a file never finished is discarded; what was there stays
        m_out->file->discard();
    m_out.reset();
    m_tempStrl.reset(); // deletes this object's temporary long-string file
    m_fileName.clear();
    resetState();
}

// ---------------------------------------------------------------------------------------------
// Opening

bool TStataObj::OpenFile(const QString& fileName)
{
    m_error.clear();
    if (m_file.isOpen() || !m_vars.empty())
        Close();
    m_fileName = fileName;
    m_file.setFileName(fileName);
    // Read-write is tried first so that m_writable records whether the file admits writing; a
    // write-protected file still opens for reading.
    m_writable = m_file.open(QIODevice::ReadWrite);
    if (!m_writable && !m_file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Cannot open %1: %2").arg(fileName, m_file.errorString());
        m_fileName.clear();
        return false;
    }
    bool ok = false;
    try {
        char first = 0;
        if (m_file.read(&first, 1) != 1)
            throw FormatError("the file is empty");
        // A classic file starts with its release number as a byte, while a tagged one starts with
        // '<', which is 60, so one byte tells them apart. Cursor starts at position 0 and seeks
        // for itself, so the byte consumed here is read again.
        const quint8 b = quint8(first);
        if (b >= 113 && b <= 115) {
            m_group = kStata8;
            ok = readClassic();
        } else {
            ok = readTagged();
        }
    } catch (const FormatError& e) {
        m_error = QStringLiteral("%1 is not a readable Stata data file: %2").arg(fileName, QString::fromUtf8(e.what()));
        ok = false;
    }
    if (!ok) {
        // The readers fail either by throwing or by setting m_error and returning false. Both ways
        // end here: the text is copied, Close drops the half-filled state, and the text is put
        // back for the caller.
        const QString err = m_error;
        Close();
        m_error = err;
        return false;
    }
    IndexVariables();
    // Keeps the number of records stored in the file apart from m_nobs; block reads are bounded by
    // this one.
    m_fileObs = m_nobs;
    m_eof = false;
    m_editMode = false;
    return true;
}

// Fills kind, width and both type codes, whichever layout the code came from: code2 ends up as the
// tagged code and code1 as the classic one. False means the code is unknown, and the callers then
// reject the file.
bool TStataObj::setTypeFromCode(TVarInfo& v, quint16 code, bool tagged)
{
    v.code2 = code;
    if (tagged) {
        if (code >= 1 && code <= 2045) {
            v.kind = kStataFixedString;
            v.width = code;
            // Classic string codes end at 244, so a string of 300 bytes keeps width 300 but gets
            // code1 244.
            v.code1 = quint8(std::min<int>(code, 244));
            return true;
        }
        if (code == kCodeStrL) {
            v.kind = kStataLongString;
            // The record holds only the 8-byte (v, o) reference; the text lies in the long-string
            // section.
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
    // Replaces the classic code stored above where the two differ; storageOf later looks code2 up
    // as a tagged code.
    v.code2 = s->tagged;
    v.code1 = s->classic;
    return true;
}

// Dates are numeric variables told apart by their display format.
void TStataObj::setDateKinds(TVarInfo& v) const
{
    if (v.kind == kStataFixedString || v.kind == kStataLongString)
        return;
    const QString& f = v.format;
    // The date-time test comes first because "%tc" also contains "%t" and would otherwise be taken
    // for a date. Any other %t format, such as %tq, becomes kStataDate, and GetString then decides
    // by the format how to show it.
    if (f.contains(QLatin1String("%tc")) || f.contains(QLatin1String("%-tc")))
        v.kind = kStataDateTime;
    else if (f.contains(QLatin1String("%t")) || f.contains(QLatin1String("%-t")))
        v.kind = kStataDate;
    else if (m_group == kStata8 && (f.contains(QLatin1String("%d")) || f.contains(QLatin1String("%-d"))))
        v.kind = kStataDate;
}

QString TStataObj::decodeText(const char* data, int size) const
{
    // Bytes after the first zero are padding and must not reach the decoder. The choice of
    // encoding rests on m_group, so that has to be set before any text is decoded.
    const QByteArray bytes(data, zeroTerminatedLength(data, size));
    if (m_group == kStata14)
        return QString::fromUtf8(bytes);
    return decode8Bit(bytes);
}

// Layout of releases 113 to 115 (offsets from the start of the file):
//   0 ds_format, 1 byteorder (1 high byte first, 2 low byte first), 2 filetype, 3 unused,
//   4 nvar (2), 6 nobs (4), 10 data_label (81), 91 time_stamp (18), 109 typlist (nvar),
//   then varlist (nvar x 33), srtlist ((nvar+1) x 2), fmtlist (nvar x 12 in 113, x 49 after),
//   lbllist (nvar x 33), variable labels (nvar x 81), expansion fields (type 1, length 4, bytes;
//   ended by type 0 length 0), the data records, and value-label sets to the end of the file.
bool TStataObj::readClassic()
{
    Cursor c(m_file);
    // The fields are read strictly in file order, each starting where the last one ended. With 2
    // variables in release 113 the expansion fields start at 109 + 2 + 66 + 6 + 24 + 66 + 162 =
    // 435.
    const char* h = c.take(4);
    m_release = quint8(h[0]);
    if (h[1] == 1)
        m_bigEndian = true;
    else if (h[1] == 2)
        m_bigEndian = false;
    else
        throw FormatError("unknown byte order");
    const bool be = m_bigEndian;
    const int nvar = c.num<quint16>(be);
    m_nobs = c.num<quint32>(be);
    const Widths w = widthsOf(m_release);
    m_dataLabel = decodeText(c.take(81), 81).trimmed();
    m_timestamp = decodeText(c.take(18), 18);
    m_vars.resize(size_t(nvar));
    // One take covers the whole list; the pointer holds through the loop because nothing else is
    // read meanwhile.
    const char* types = c.take(nvar);
    for (int i = 0; i < nvar; ++i) {
        if (!setTypeFromCode(m_vars[size_t(i)], quint8(types[i]), false))
            throw FormatError("unknown type code of variable " + std::to_string(i + 1));
    }
    for (auto& v : m_vars)
        v.name = decodeText(c.take(w.name), w.name).trimmed();
    m_sortList.resize(size_t(nvar) + 1);
    for (auto& s : m_sortList)
        s = c.num<quint16>(be);
    for (auto& v : m_vars) {
        v.format = decodeText(c.take(w.format), w.format).trimmed();
        // Runs after the type codes are set: it changes only the kind, while code2 goes on telling
        // how the number is stored.
        setDateKinds(v);
    }
    for (auto& v : m_vars)
        v.labelSet = decodeText(c.take(w.labelName), w.labelName).trimmed();
    for (auto& v : m_vars)
        v.label = decodeText(c.take(w.varLabel), w.varLabel).trimmed();
    for (;;) {
        const quint8 type = quint8(*c.take(1));
        const quint32 len = c.num<quint32>(be);
        // Both must be zero to end the list; a field of type 0 with a length is kept like the
        // others.
        if (type == 0 && len == 0)
            break;
        if (len > c.remaining())
            throw FormatError("expansion field beyond the end of the file");
        m_expansion.append({ type, QByteArray(c.take(len), len) });
    }
    m_dataStart = c.pos();
    // The record length is the sum of the variable widths, and checkedDataBytes needs it on the
    // next line.
    IndexVariables();
    c.skip(checkedDataBytes(c.remaining(), c.size()));
    // Value-label sets up to the end of the file. A set cut short by the end is left out, and the
    // user is told: the variables that use it would otherwise show bare codes without a word.
    while (c.remaining() > 0) {
        qint64 next = 0;
        // A cut set ends the loop but not the opening: the data records are already known to be
        // complete, so the file stays usable.
        if (!readLabelSet(m_file, c.pos(), c.size(), &next)) {
            message(QStringLiteral("%1 ends inside its value labels (at byte %2 of %3): some value labels are "
                                   "missing.")
                        .arg(QFileInfo(m_fileName).fileName())
                        .arg(c.pos())
                        .arg(c.size()));
            break;
        }
        // next lies behind the set just read, so each round moves forward and the loop ends.
        c.seek(next);
    }
    return true;
}

// The bytes of the data records, checked against the bytes the file has left before the product is
// formed (a claimed N of 2^63 - 1 would overflow it). Records of no variables take no bytes, so the
// file's size bounds N there: a file cannot hold more cases than bytes, and every pass over the
// cases would otherwise walk an N of 2^62 forever.
qint64 TStataObj::checkedDataBytes(qint64 remaining, qint64 fileSize) const
{
    if (m_nobs < 0)
        throw FormatError("observation count out of range");
    if (m_recordLength == 0) {
        if (m_nobs > fileSize)
            throw FormatError("the file claims more observations than it has bytes");
        return 0;
    }
    // Dividing instead of multiplying avoids the overflow. With 95 bytes left and records of 10
    // bytes the quotient is 9, so 9 records are accepted and 10 are refused.
    if (m_nobs > remaining / qint64(m_recordLength))
        throw FormatError("the data records run past the end of the file");
    return m_nobs * qint64(m_recordLength);
}

// One value-label set: length (4), set name, 3 bytes of padding, then a table of `length` bytes:
// n (4), txtlen (4), n text offsets (4 each), n values (4 each, signed), txtlen bytes of texts.
bool TStataObj::readLabelSet(QFile& f, qint64 pos, qint64 limit, qint64* next)
{
    // A cursor of its own with its own buffer; the caller's cursor does not move and has to seek
    // to *next afterwards.
    Cursor c(f);
    const int nameWidth = widthsOf(m_release).labelName;
    // Length, name and padding must fit before anything is read: 40 bytes where names take 33. An
    // incomplete set thus returns false here instead of throwing from take, which lets readClassic
    // carry on.
    if (pos + 4 + nameWidth + 3 > limit)
        return false;
    c.seek(pos);
    const quint32 len = c.num<quint32>(m_bigEndian);
    const QString name = decodeText(c.take(nameWidth), nameWidth).trimmed();
    c.skip(3);
    // The table holds at least its two counts, 8 bytes, and has to end before limit.
    if (len < 8 || qint64(len) > limit - c.pos())
        return false;
    const char* t = c.take(len);
    const quint32 n = getNum<quint32>(t, m_bigEndian);
    const quint32 txtlen = getNum<quint32>(t + 4, m_bigEndian);
    // Computed in 64 bits: an n of 0x20000000 times 8 would wrap to 0 in 32 bits and pass. This
    // test also bounds the reserve below and keeps the offsets, values and texts inside the table.
    // A table longer than needed is accepted.
    if (quint64(n) * 8 + 8 + txtlen > len)
        return false;
    const char* offsets = t + 8;
    const char* values = offsets + 4 * qint64(n);
    const char* text = values + 4 * qint64(n);
    TLabelList list;
    list.reserve(qsizetype(n));
    for (quint32 i = 0; i < n; ++i) {
        const quint32 off = getNum<quint32>(offsets + 4 * qint64(i), m_bigEndian);
        TLabelPair pair;
        pair.value = getNum<qint32>(values + 4 * qint64(i), m_bigEndian);
        // An offset outside the texts leaves the label empty but keeps the value in the list. A
        // text ends at its zero or, lacking one, at the end of the text area.
        if (off < txtlen)
            pair.label = decodeText(text + off, int(txtlen - off));
        list.append(pair);
    }
    // A later set of the same name replaces the earlier one.
    m_labelSets[name] = std::move(list);
    *next = c.pos();
    return true;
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
bool TStataObj::readTagged()
{
    Cursor c(m_file);
    // A file without the opening tag is simply some other kind of file, so it gets its own message
    // instead of a complaint about a missing tag.
    if (!c.lookingAt("<stata_dta>")) {
        m_error = QStringLiteral("%1 is not a Stata data file of a release this program reads").arg(m_fileName);
        return false;
    }
    c.expect("<stata_dta>");
    c.expect("<header>");
    c.expect("<release>");
    const QByteArray release(c.take(3), 3);
    // The group is set before any other field is read, because it decides the width of the counts
    // and the decoding of the texts that follow.
    if (release == "117") {
        m_group = kStata13;
        m_release = 117;
    } else if (release == "118") {
        m_group = kStata14;
        m_release = 118;
    } else {
        message(QStringLiteral("Invalid file or version."));
        m_error = QStringLiteral("%1: release %2 is not read by this program")
                      .arg(m_fileName, QString::fromLatin1(release));
        return false;
    }
    const bool v118 = m_group == kStata14;
    c.expect("</release>");
    c.expect("<byteorder>");
    const QByteArray order(c.take(3), 3);
    if (order == "LSF")
        m_bigEndian = false;
    else if (order == "MSF")
        m_bigEndian = true;
    else
        throw FormatError("unknown byte order");
    const bool be = m_bigEndian;
    c.expect("</byteorder>");
    c.expect("<K>");
    const int nvar = c.num<quint16>(be);
    c.expect("</K>");
    c.expect("<N>");
    if (v118) {
        const quint64 n = c.num<quint64>(be);
        // A larger count would turn negative in m_nobs.
        if (n > quint64(std::numeric_limits<qint64>::max()))
            throw FormatError("observation count out of range");
        m_nobs = qint64(n);
    } else {
        m_nobs = c.num<quint32>(be);
    }
    c.expect("</N>");
    c.expect("<label>");
    // The length counts bytes. Going through quint8 keeps a length such as 200 from turning
    // negative where char is signed.
    const int labelLen = v118 ? c.num<quint16>(be) : quint8(*c.take(1));
    m_dataLabel = decodeText(c.take(labelLen), labelLen);
    c.expect("</label>");
    c.expect("<timestamp>");
    const int tsLen = quint8(*c.take(1));
    // Zero bytes are removed wherever they stand, not just at the end as decodeText would do.
    m_timestamp = QString::fromLatin1(QByteArray(c.take(tsLen), tsLen).replace('\0', QByteArray()));
    c.expect("</timestamp>");
    c.expect("</header>");
    c.expect("<map>");
    // The offsets are only stored. The sections below are found by walking from tag to tag, so the
    // reading does not depend on them.
    for (auto& m : m_map)
        m = c.num<quint64>(be);
    c.expect("</map>");

    const Widths w = widthsOf(m_release);
    m_vars.resize(size_t(nvar));
    c.expect("<variable_types>");
    for (int i = 0; i < nvar; ++i) {
        // Unlike the classic layout, each code takes 2 bytes in the file's byte order.
        if (!setTypeFromCode(m_vars[size_t(i)], c.num<quint16>(be), true))
            throw FormatError("unknown type code of variable " + std::to_string(i + 1));
    }
    c.expect("</variable_types>");
    c.expect("<varnames>");
    for (auto& v : m_vars)
        v.name = decodeText(c.take(w.name), w.name).trimmed();
    c.expect("</varnames>");
    c.expect("<sortlist>");
    m_sortList.resize(size_t(nvar) + 1);
    for (auto& s : m_sortList)
        s = c.num<quint16>(be);
    c.expect("</sortlist>");
    c.expect("<formats>");
    for (auto& v : m_vars) {
        v.format = decodeText(c.take(w.format), w.format).trimmed();
        setDateKinds(v);
    }
    c.expect("</formats>");
    c.expect("<value_label_names>");
    for (auto& v : m_vars)
        v.labelSet = decodeText(c.take(w.labelName), w.labelName).trimmed();
    c.expect("</value_label_names>");
    c.expect("<variable_labels>");
    for (auto& v : m_vars)
        v.label = decodeText(c.take(w.varLabel), w.varLabel).trimmed();
    c.expect("</variable_labels>");
    c.expect("<characteristics>");
    // The section may be empty; the loop ends at the first bytes that are not an opening <ch>.
    while (c.lookingAt("<ch>")) {
        c.expect("<ch>");
        const quint32 len = c.num<quint32>(be);
        m_characteristics.append(QByteArray(c.take(len), len));
        c.expect("</ch>");
    }
    c.expect("</characteristics>");
    c.expect("<data>");
    m_dataStart = c.pos();
    // Sets the offsets and the record length that checkedDataBytes uses on the next line.
    IndexVariables();
    c.skip(checkedDataBytes(c.remaining(), c.size()));
    c.expect("</data>");
    // Slots are indexed directly by record number, so there is one more than there are records and
    // slot 0 stays unused. This waits until N has been checked against the file size; otherwise a
    // false count could ask for enormous memory.
    for (auto& v : m_vars) {
        if (v.kind == kStataLongString)
            v.strls.assign(size_t(m_nobs) + 1, TStrlEntry());
    }
    c.expect("<strls>");
    m_strlStart = c.pos();
    // Long-string entries: "GSO", v (4), o (4 in 117, 8 in 118), t (1), len (4), len bytes.
    // Only their places are indexed; the texts stay in the file until asked for.
    const int header = v118 ? 20 : 16;
    while (c.lookingAt("GSO")) {
        const char* e = c.take(header);
        const quint64 v = getNum<quint32>(e + 3, be);
        const quint64 o = v118 ? getNum<quint64>(e + 7, be) : getNum<quint32>(e + 7, be);
        // Counted from the end of the header, the same expressions serve both releases: the type
        // is at byte 11 in 117 and 15 in 118, and the length follows at 12 or 16.
        const quint8 t = quint8(e[header - 5]);
        const quint32 len = getNum<quint32>(e + header - 4, be);
        if (len > c.remaining())
            throw FormatError("long string beyond the end of the file");
        // An entry that names no variable, no record or a variable of another kind is not indexed,
        // but its bytes are still skipped so that the next entry is found.
        if (v >= 1 && v <= quint64(nvar) && o >= 1 && o <= quint64(m_nobs)) {
            TVarInfo& var = m_vars[size_t(v - 1)];
            if (var.kind == kStataLongString)
                var.strls[size_t(o)] = TStrlEntry { quint64(c.pos()), len, t, false };
        }
        c.skip(len);
    }
    m_strlEnd = c.pos();
    c.expect("</strls>");
    c.expect("<value_labels>");
    while (c.lookingAt("<lbl>")) {
        c.expect("<lbl>");
        qint64 next = 0;
        // Here a bad set fails the whole opening, while readClassic only warns: the closing tags
        // still to come could not be found behind it.
        if (!readLabelSet(m_file, c.pos(), c.size(), &next))
            throw FormatError("damaged value-label set");
        c.seek(next);
        c.expect("</lbl>");
    }
    c.expect("</value_labels>");
    return true;
}

// Lays the variables out one after another in the record: widths 4, 8 and 20 give offsets 0, 4 and
// 12 and a record length of 32. It must run again whenever variables or widths change, since
// cellData and loadBlock rely on both results.
void TStataObj::IndexVariables()
{
    m_nameIndex.clear();
    m_foldedNameIndex.clear();
    quint32 offset = 0;
    for (int i = 0; i < int(m_vars.size()); ++i) {
        TVarInfo& v = m_vars[size_t(i)];
        v.offset = offset;
        offset += v.width;
        // Of several variables with the same name, the first keeps the entry; the same goes for
        // names that differ only in letter case in the folded index.
        if (!m_nameIndex.contains(v.name))
            m_nameIndex.insert(v.name, i);
        const QString folded = v.name.toCaseFolded();
        if (!m_foldedNameIndex.contains(folded))
            m_foldedNameIndex.insert(folded, i);
    }
    m_recordLength = offset;
}

// ---------------------------------------------------------------------------------------------
// Navigation

void TStataObj::SetRecNo(qint64 recNo)
{
    // The number is taken as given, without regard to range or filter. A number past the end sets
    // m_eof, and recordData gives null for records outside the file.
    m_recNo = recNo;
    m_eof = recNo > m_nobs;
    m_bof = false;
    m_editMode = false;
}

void TStataObj::First()
{
    m_recNo = 1;
    m_eof = m_nobs == 0;
    m_bof = false;
    m_editMode = false;
    // Record 1 was not reached by a step, so it is tested separately; Next then searches on from
    // there.
    if (m_filterOn && !m_eof && !Passes(1))
        Next();
}

void TStataObj::stepForward()
{
    if (!m_file.isOpen())
        return;
    // At the end the number stays on the last record and only m_eof changes: with 3 records, the
    // third step from record 1 leaves m_recNo at 3 with m_eof set.
    if (m_recNo < m_nobs)
        ++m_recNo;
    else
        m_eof = true;
}

void TStataObj::Next()
{
    if (!m_filterOn) {
        stepForward();
    } else if (m_passAll == 0) {
        m_eof = m_file.isOpen() || m_eof; // no record passes: nothing to step through
    } else {
        // Steps at least once, then on until a record passes or the end is reached.
        do
            stepForward();
        while (m_file.isOpen() && !m_eof && !Passes(m_recNo));
    }
    m_bof = false;
    m_editMode = false;
}

void TStataObj::Prior()
{
    if (m_file.isOpen()) {
        // At the first record the number stays and only m_bof reports that there was nothing
        // before it.
        if (m_recNo <= 1) {
            m_bof = true;
        } else {
            --m_recNo;
            m_eof = false;
        }
    }
    m_editMode = false;
}

bool TStataObj::Passes(qint64 recNo) const
{
    // m_passAll settles the filter for the whole file, 1 for all records and 0 for none. Below 0
    // the flags in m_pass decide, indexed by record number; a record beyond them does not pass.
    if (m_passAll >= 0)
        return m_passAll == 1 && recNo >= 1 && recNo <= m_nobs;
    return recNo >= 1 && recNo < qint64(m_pass.size()) && m_pass[size_t(recNo)];
}

// ---------------------------------------------------------------------------------------------
// Record access

bool TStataObj::loadBlock(qint64 recNo)
{
    if (m_recordLength == 0 || recNo < 1 || recNo > m_fileObs)
        return false;
    // At least one record, even when a single one is longer than the block size.
    const qint64 perBlock = std::max<qint64>(1, kBlockBytes / qint64(m_recordLength));
    qint64 first = recNo;
    // Reading forward, the block starts at the wanted record; reading backward, it ends there.
    // With 100-byte records a block holds 2621, so stepping back from a block starting at 5001 to
    // record 5000 loads 2380 to 5000, and the steps that follow need no new read.
    if (m_blockCount > 0 && recNo < m_blockFirst) // moving backwards: keep the records before it
        first = std::max<qint64>(1, recNo - perBlock + 1);
    const qint64 count = std::min(perBlock, m_fileObs - first + 1);
    const qint64 bytes = count * qint64(m_recordLength);
    m_block.resize(bytes);
    if (!m_file.seek(m_dataStart + (first - 1) * qint64(m_recordLength))
        || m_file.read(m_block.data(), bytes) != bytes) {
        // m_block has already been overwritten, so the old range must no longer count as loaded.
        m_blockCount = 0;
        return false;
    }
    if (!applyEdits(m_block.data(), first, count)) {
        m_blockCount = 0;
        return false;
    }
    m_blockFirst = first;
    m_blockCount = count;
    return true;
}

// Puts the records edited since the open (or the last save) over those read from the file.
bool TStataObj::applyEdits(char* records, qint64 first, qint64 count)
{
    if (m_edited.isEmpty())
        return true;
    // m_edited gives the position in m_editFile of each edited record, stored there at full record
    // length.
    const auto apply = [&](qint64 recNo, qint64 at) {
        char* to = records + (recNo - first) * qint64(m_recordLength);
        return m_editFile->seek(at) && m_editFile->read(to, m_recordLength) == qint64(m_recordLength);
    };
    // Goes through the shorter side: 3 edits against a block of 2621 records take 3 range tests,
    // while many edits are looked up record by record.
    if (qint64(m_edited.size()) < count) {
        for (auto it = m_edited.cbegin(); it != m_edited.cend(); ++it)
            if (it.key() >= first && it.key() < first + count && !apply(it.key(), it.value()))
                return false;
    } else {
        for (qint64 r = first; r < first + count; ++r) {
            const auto it = m_edited.constFind(r);
            if (it != m_edited.cend() && !apply(r, it.value()))
                return false;
        }
    }
    return true;
}

// Gives the current record from the edit buffer while editing, otherwise from the loaded block,
// loading one if needed. The pointer lasts only until the next load or change of the buffer.
const char* TStataObj::recordData()
{
    if (m_editMode)
        return m_editBuffer.constData();
    if (!m_file.isOpen() || m_recNo < 1 || m_recNo > m_fileObs)
        return nullptr;
    if (m_blockCount == 0 || m_recNo < m_blockFirst || m_recNo >= m_blockFirst + m_blockCount) {
        if (!loadBlock(m_recNo))
            return nullptr;
    }
    return m_block.constData() + (m_recNo - m_blockFirst) * qint64(m_recordLength);
}

const char* TStataObj::cellData(int index)
{
    if (index < 0 || index >= int(m_vars.size()))
        return nullptr;
    // Null when there is no current record or the edit buffer does not yet hold a whole one.
    // Otherwise the offset from IndexVariables leads to the cell.
    const char* rec = recordData();
    if (!rec || (m_editMode && m_editBuffer.size() < qsizetype(m_recordLength)))
        return nullptr;
    return rec + m_vars[size_t(index)].offset;
}

// The numeric storage behind a variable: dates and date-times keep the storage of their type code.
quint8 TStataObj::storageOf(const TVarInfo& v) const
{
    // v.kind would say kStataDate or kStataDateTime here, which does not tell the number of bytes
    // to read; code2 is in tagged form for files of either layout.
    if (const NumericStorage* s = numericStorageOfCode(v.code2, true))
        return s->kind;
    return v.kind;
}

// Reads a numeric cell; true when it holds a missing value. NaN and infinities count as missing.
bool TStataObj::storageMissing(const TVarInfo& v, const char* p, double* value) const
{
    // The value is stored even when the cell is missing, so that the raw getters can return the
    // code itself. In the integer types, everything above the largest valid value is a missing
    // code.
    switch (storageOf(v)) {
    case kStataByte: {
        const qint8 x = qint8(*p);
        *value = x;
        return x > kMaxByte;
    }
    case kStataInt: {
        const qint16 x = getNum<qint16>(p, m_bigEndian);
        *value = x;
        return x > kMaxInt;
    }
    case kStataLong: {
        const qint32 x = getNum<qint32>(p, m_bigEndian);
        *value = x;
        return x > kMaxLong;
    }
    case kStataFloat: {
        const float x = getFloat(p, m_bigEndian);
        *value = x;
        // The infinity and NaN test comes first because a NaN fails every comparison and would
        // otherwise pass for a valid number.
        return !std::isfinite(x) || double(x) >= kFloatMissingFrom;
    }
    case kStataDouble: {
        const double x = getDouble(p, m_bigEndian);
        *value = x;
        return !std::isfinite(x) || x > kDoubleMissingAbove;
    }
    }
    *value = 0;
    // Kinds without numeric storage, such as strings, count as missing with value 0.
    return true;
}

// A long-string cell holds the (v, o) of the entry with its text, read as one 8-byte number in
// the file's byte order: v in the low 32 bits and o in the high 32 (117), or v in the low 16 bits
// and o in the high 48 (118).
void TStataObj::readStrlRef(const char* p, quint64* v, quint64* o) const
{
    const quint64 x = getNum<quint64>(p, m_bigEndian);
    if (m_group == kStata14) {
        *v = x & 0xFFFF;
        *o = x >> 16;
    } else {
        *v = x & 0xFFFFFFFFu;
        *o = x >> 32;
    }
}

void TStataObj::writeStrlRef(char* p, quint64 v, quint64 o) const
{
    // The reverse of readStrlRef, with v masked so that it cannot run into o. The reference (2, 5)
    // is the number 0x0000000500000002 in 117 and 0x0000000000050002 in 118.
    const quint64 x = m_group == kStata14 ? (v & 0xFFFF) | (o << 16) : (v & 0xFFFFFFFFu) | (o << 32);
    putNum<quint64>(p, x, m_bigEndian);
}

// Finds the entry for a reference read from the current record; m_recNo must still be that record,
// as it decides whether the cell owns the text. Null means no text.
const TStrlEntry* TStataObj::resolveStrl(int index, quint64 v, quint64 o) const
{
    if (v < 1 || o == 0 || v > m_vars.size())
        return nullptr;
    const TVarInfo& owner = m_vars[size_t(v - 1)];
    if (owner.kind != kStataLongString || o >= owner.strls.size())
        return nullptr;
    // v counts from 1 and index from 0. A cell that owns its entry reads the current text, while
    // another cell sharing it reads the original when m_shadowStrls holds one.
    const bool own = v == quint64(index) + 1 && o == quint64(m_recNo);
    if (!own) {
        const auto it = m_shadowStrls.constFind(strlKey(v, o));
        if (it != m_shadowStrls.constEnd())
            return &it.value();
    }
    const TStrlEntry& e = owner.strls[size_t(o)];
    return e.type == 0 ? nullptr : &e;
}

QByteArray TStataObj::readStrlBytes(const TStrlEntry& e)
{
    QFileDevice* f = e.inTemp ? static_cast<QFileDevice*>(m_tempStrl.get()) : &m_file;
    if (!f || !f->isOpen() || !f->seek(qint64(e.position)))
        return {};
    QByteArray b = f->read(e.length);
    // Anything short of the full length counts as unreadable, so no cut text is returned.
    return b.size() == qint64(e.length) ? b : QByteArray();
}

QString TStataObj::formatNumber(double value, quint8 storage) const
{
    char buf[64];
    switch (storage) {
    case kStataByte:
    case kStataInt:
    case kStataLong:
        return QString::number(qint64(value));
    case kStataFloat: {
        // The shortest text that reads back as the same float: 0.1 rather than 0.100000001490116.
        const auto r = std::to_chars(buf, buf + sizeof buf, float(value));
        *r.ptr = 0;
        break;
    }
    default: {
        // 15 significant digits hide the rounding noise of binary fractions: 0.1 + 0.2 shows as
        // 0.3. std::to_chars writes no terminating zero, so one is added below.
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
        *r.ptr = 0;
        break;
    }
    }
    QString s = QString::fromLatin1(buf);
    // std::to_chars writes a point whatever the locale, so the decimal sign is put in afterwards.
    s.replace(QLatin1Char('.'), m_locale.decimalPoint());
    return s;
}

namespace
{
    QString shortDateFormat(const QLocale& locale)
    {
        QString f = locale.dateFormat(QLocale::ShortFormat);
        // The year is shown with four digits, "dd.MM.yy" becoming "dd.MM.yyyy". Without the test,
        // a "yyyy" already there would be doubled.
        if (!f.contains(QLatin1String("yyyy")))
            f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        return f;
    }
} // namespace

QString TStataObj::dateText(double days) const
{
    // Written as a negated comparison so that NaN takes this way too; values too large for a
    // calendar date are shown as plain numbers.
    if (!(std::fabs(days) < 1e8))
        return formatNumber(days, kStataDouble);
    // Day 0 is 1 January 1960, so 366 gives 1 January 1961. Rounding down puts -0.5 on 31 December
    // 1959, the day it belongs to.
    return m_locale.toString(QDate(1960, 1, 1).addDays(qint64(std::floor(days))), shortDateFormat(m_locale));
}

QString TStataObj::dateTimeText(double ms) const
{
    // The same limit as in dateText, since 8.64e15 ms are 1e8 days of 86400000 ms.
    if (!(std::fabs(ms) < 8.64e15))
        return formatNumber(ms, kStataDouble);
    // Counted in UTC, so no change to summer time shifts the result: 86400000 gives 2 January
    // 1960, 00:00:00.
    const QDateTime t = QDateTime(QDate(1960, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(qint64(std::llround(ms)));
    return m_locale.toString(t, shortDateFormat(m_locale) + QStringLiteral(" HH:mm:ss"));
}

// ---------------------------------------------------------------------------------------------
// Getters

QString TStataObj::GetString(int index, bool withLabels)
{
    const char* p = cellData(index);
    if (!p)
        return {};
    const TVarInfo& v = m_vars[size_t(index)];
    switch (v.kind) {
    case kStataFixedString:
        return decodeText(p, int(v.width));
    case kStataLongString: {
        quint64 vv = 0, o = 0;
        readStrlRef(p, &vv, &o);
        const TStrlEntry* e = resolveStrl(index, vv, o);
        // Only entries of type 130 are text; content of another type is shown as empty.
        if (!e || e->type != 130)
            return {};
        const QByteArray b = readStrlBytes(*e);
        // The stored bytes may end with a zero, which decodeText cuts off.
        return decodeText(b.constData(), int(b.size()));
    }
    case kStataDate: {
        double x = 0;
        if (storageMissing(v, p, &x))
            return {};
        // Only day counts can be turned into a calendar date. A format such as %tq counts other
        // units, so its stored number is shown.
        if (v.format.contains(QLatin1String("%td")) || v.format.contains(QLatin1String("%-td")))
            return dateText(x);
        return formatNumber(x, storageOf(v));
    }
    case kStataDateTime: {
        double x = 0;
        if (storageMissing(v, p, &x))
            return {};
        return dateTimeText(x);
    }
    default: {
        double x = 0;
        // A missing number reads "Missing" only when labels are wanted; otherwise it is empty,
        // like missing dates.
        if (storageMissing(v, p, &x))
            return withLabels ? QStringLiteral("Missing") : QString();
        return withLabels ? LabelOfValue(x, index) : formatNumber(x, storageOf(v));
    }
    }
}

QString TStataObj::GetStringByName(const QString& name)
{
    const int i = FindVariable(name);
    return i < 0 ? QString() : GetString(i, false);
}

QString TStataObj::LabelOfValue(double value, int index)
{
    if (index < 0 || index >= int(m_vars.size()))
        return {};
    const TVarInfo& v = m_vars[size_t(index)];
    if (!v.labelSet.isEmpty()) {
        const auto it = m_labelSets.find(v.labelSet);
        if (it != m_labelSets.end()) {
            for (const TLabelPair& pair : it->second) {
                // The first pair with the value wins. Label values are 32-bit integers, which a
                // double holds exactly, so the comparison is exact and 1.5 matches none. Without a
                // match or a label set, the number itself is shown.
                if (double(pair.value) == value)
                    return pair.label;
            }
        }
    }
    return formatNumber(value, storageOf(v));
}

// With raw, a missing cell gives its stored code; without it, MissingInteger. Kinds other than the
// integer types and dates have no integer value here and give 0 or MissingInteger.
qint32 TStataObj::GetInteger(int index, bool raw)
{
    const char* p = cellData(index);
    if (!p)
        return raw ? 0 : MissingInteger;
    const TVarInfo& v = m_vars[size_t(index)];
    double x = 0;
    bool missing = false;
    switch (v.kind) {
    case kStataByte:
    case kStataInt:
    case kStataLong:
        missing = storageMissing(v, p, &x);
        return missing && !raw ? MissingInteger : qint32(x);
    case kStataDate:
        // A missing date is missing, not the huge code that stands for it.
        missing = storageMissing(v, p, &x);
        if (missing && !raw)
            return MissingInteger;
        // Converting a double outside the range of qint32 is undefined in C++, so such values are
        // turned away first.
        if (!std::isfinite(x) || x < -2147483648.0 || x > 2147483647.0)
            return raw ? 0 : MissingInteger;
        // Rounds down as dateText does, so both name the same day.
        return qint32(std::floor(x));
    default:
        return raw ? 0 : MissingInteger;
    }
}

double TStataObj::GetFloat(int index, bool raw)
{
    const char* p = cellData(index);
    if (!p)
        return raw ? 0 : MissingNumber;
    const TVarInfo& v = m_vars[size_t(index)];
    // Strings have no number. Dates and date-times go on below and give their count of days,
    // milliseconds or other units.
    if (v.kind == kStataFixedString || v.kind == kStataLongString)
        return raw ? 0 : MissingNumber;
    double x = 0;
    const bool missing = storageMissing(v, p, &x);
    return missing && !raw ? MissingNumber : x;
}

double TStataObj::GetFloatByName(const QString& name, bool raw)
{
    const int i = FindVariable(name);
    return i < 0 ? MissingNumber : GetFloat(i, raw);
}

int TStataObj::FindVariable(const QString& name) const
{
    // The exact name goes first so that "Age" and "age" can both be reached in one file; "AGE"
    // then finds whichever of them comes first.
    const auto it = m_nameIndex.constFind(name);
    if (it != m_nameIndex.constEnd())
        return it.value();
    return m_foldedNameIndex.value(name.toCaseFolded(), -1);
}

void TStataObj::GetVariableNames(QStringList& list) const
{
    list.clear();
    for (const auto& v : m_vars)
        list.append(v.name);
}

bool TStataObj::IsUnsharedValue(int index)
{
    if (index < 0 || index >= int(m_vars.size()) || m_vars[size_t(index)].kind != kStataLongString)
        return true;
    const char* p = cellData(index);
    if (!p)
        return true;
    quint64 v = 0, o = 0;
    readStrlRef(p, &v, &o);
    // The cell owns its text when the reference names its own variable and record. An empty
    // reference (0, 0) therefore gives false, while cells of other kinds were answered with true
    // above.
    return v == quint64(index) + 1 && o == quint64(m_recNo);
}

bool TStataObj::IsUnsharedValueByName(const QString& name)
{
    const int i = FindVariable(name);
    // An unknown name gives true, as an index out of range does in IsUnsharedValue.
    return i < 0 ? true : IsUnsharedValue(i);
}

} // namespace vx
