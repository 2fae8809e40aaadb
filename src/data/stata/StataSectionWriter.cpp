// The parts of a Stata file around its records (header, descriptors, long strings, value labels, map),
// and the copy of an opened file's records for a rewrite.
#include "data/stata/StataSectionWriter.h"

#include "data/stata/StataCells.h"
#include "data/stata/StataFormat.h"
#include "data/stata/StataLongStrings.h"
#include "data/stata/StataOutput.h"
#include "data/stata/StataRecords.h"
#include "data/stata/StataTextEncoder.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace vx
{

using namespace stata;

namespace
{

    // Upper bound for one chunk of copyRecords. Records of 100 bytes go 41943 at a time; a record
    // longer than 4 MiB goes alone.
    constexpr qint64 kCopyBytes = 4 * 1024 * 1024;

    const QString dataLabelOwner = QStringLiteral("the data label");

    // Same wording as ownerOf in StataWriter.cpp: the encoder recognises owners by this text, so a
    // variable already refused while its cells were set does not count as a first refusal again
    // here.
    QString variableOwner(const StataVariable& v)
    {
        return QStringLiteral("variable %1").arg(v.name);
    }

    // The C locale keeps the month names English on every machine, so the stamp is 17 plain
    // characters, the length the header's field is built for.
    QString makeTimestamp()
    {
        return QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("dd MMM yyyy HH:mm"));
    }

} // namespace

// Collects the whole header in b and writes it in one go, so the place of any field in the file is
// out.pos() + b.size() until then. Releases below 117 get a bare sequence of fixed-size fields,
// later ones tagged sections with a map of their offsets.
bool StataSectionWriter::writeHeader(StataOutput& out, qint64 n, int release)
{
    const Widths w = widthsOf(release);
    const int nvar = int(m_layout.vars.size());
    // A refused text still yields bytes and raises no error here; only growth of this count,
    // compared before b is written, reveals it.
    const int refusalsBefore = m_texts.refusals();
    QByteArray b;
    auto field = [&](const QString& text, int width, const QString& owner) {
        // Descriptive texts keep their terminating zero, so they are cut one byte short.
        QByteArray f = m_texts.fixedField(text, width - 1, owner);
        f.append('\0');
        b.append(f);
    };
    // One entry per variable plus a closing one: 3 variables take 4 entries, 8 bytes. A stored
    // list of another length no longer matches the variables and is replaced by zeros, so the
    // section keeps its size.
    auto sortEntries = [&]() {
        const bool keep = m_layout.sortList.size() == size_t(nvar) + 1;
        for (int i = 0; i <= nvar; ++i)
            appendLE<quint16>(b, keep ? m_layout.sortList[size_t(i)] : 0);
    };
    const QByteArray stamp = makeTimestamp().toLatin1();
    if (release < 117) {
        b.append(char(release));
        b.append(char(2)); // low byte first
        b.append(char(1));
        b.append(char(0));
        appendLE<quint16>(b, quint16(nvar));
        // Must be taken before the count is appended: writeTrailer seeks here to put the number of
        // records really written over n.
        out.nobsPos = out.pos() + b.size();
        appendLE<quint32>(b, quint32(n));
        field(m_layout.dataLabel, 81, dataLabelOwner);
        // Fills exactly 18 bytes: at most 17 characters and at least one zero. A 17-character
        // stamp gets one zero, a shorter one more.
        b.append(stamp.left(17)).append(QByteArray(18 - std::min<qsizetype>(stamp.size(), 17), '\0'));
        for (const auto& v : m_layout.vars)
            b.append(char(v.code1));
        for (const auto& v : m_layout.vars)
            field(v.name, w.name, variableOwner(v));
        sortEntries();
        for (const auto& v : m_layout.vars)
            field(v.format, w.format, variableOwner(v));
        for (const auto& v : m_layout.vars)
            field(v.labelSet, w.labelName, variableOwner(v));
        for (const auto& v : m_layout.vars)
            field(v.label, w.varLabel, variableOwner(v));
        for (const auto& [type, bytes] : m_layout.expansion) {
            b.append(char(type));
            appendLE<quint32>(b, quint32(bytes.size()));
            b.append(bytes);
        }
        // An entry of type 0 and length 0 (1 + 4 bytes) ends the list of expansion entries.
        b.append(QByteArray(5, '\0'));
        if (m_texts.refusals() != refusalsBefore)
            out.failed = true;
        out.write(b);
        // From here on the layout describes the new file. SaveChanges therefore puts the old value
        // back before copyRecords reads from the opened file.
        m_layout.dataStart = out.pos();
        return !out.failed;
    }
    // Release 118 has an 8-byte record count and a 2-byte label length, where 117 has 4 bytes and
    // 1.
    const bool v118 = release >= 118;
    b.append("<stata_dta><header><release>"); // untranslated: file format
    b.append(QByteArray::number(release));
    b.append("</release><byteorder>LSF</byteorder><K>"); // untranslated: file format
    appendLE<quint16>(b, quint16(nvar));
    b.append("</K><N>"); // untranslated: file format
    out.nobsPos = out.pos() + b.size();
    if (v118)
        appendLE<quint64>(b, quint64(n));
    else
        appendLE<quint32>(b, quint32(n));
    b.append("</N><label>"); // untranslated: file format
    // The label is preceded by its length here, so fixedField serves only to cut it to the limit;
    // its zero padding is dropped again by the next step. The limit of 80 also keeps the length
    // within the single byte of release 117.
    QByteArray label = m_texts.fixedField(m_layout.dataLabel, v118 ? 320 : 80, dataLabelOwner);
    label.truncate(qsizetype(std::strlen(label.constData())));
    if (v118)
        appendLE<quint16>(b, quint16(label.size()));
    else
        b.append(char(label.size()));
    b.append(label);
    b.append("</label><timestamp>"); // untranslated: file format
    b.append(char(stamp.size()));
    b.append(stamp);
    b.append("</timestamp></header>"); // untranslated: file format
    // Notes the offset at which the next appended byte will land, so it has to be called just
    // before a section's opening tag. Slot 0 stays 0, the start of the file; slots 10 to 13 are
    // filled by writeTrailer.
    auto mark = [&](int slot) { out.map[slot] = quint64(out.pos() + b.size()); };
    std::fill(std::begin(out.map), std::end(out.map), 0);
    mark(1);
    b.append("<map>"); // untranslated: file format
    // Holds the place of the map, 112 bytes, since the later offsets are unknown until the records
    // are written.
    b.append(QByteArray(14 * 8, '\0'));
    b.append("</map>"); // untranslated: file format
    mark(2);
    b.append("<variable_types>"); // untranslated: file format
    for (const auto& v : m_layout.vars)
        appendLE<quint16>(b, v.code2);
    b.append("</variable_types>"); // untranslated: file format
    mark(3);
    b.append("<varnames>"); // untranslated: file format
    for (const auto& v : m_layout.vars)
        field(v.name, w.name, variableOwner(v));
    b.append("</varnames>"); // untranslated: file format
    mark(4);
    b.append("<sortlist>"); // untranslated: file format
    sortEntries();
    b.append("</sortlist>"); // untranslated: file format
    mark(5);
    b.append("<formats>"); // untranslated: file format
    for (const auto& v : m_layout.vars)
        field(v.format, w.format, variableOwner(v));
    b.append("</formats>"); // untranslated: file format
    mark(6);
    b.append("<value_label_names>"); // untranslated: file format
    for (const auto& v : m_layout.vars)
        field(v.labelSet, w.labelName, variableOwner(v));
    b.append("</value_label_names>"); // untranslated: file format
    mark(7);
    b.append("<variable_labels>"); // untranslated: file format
    for (const auto& v : m_layout.vars)
        field(v.label, w.varLabel, variableOwner(v));
    b.append("</variable_labels>"); // untranslated: file format
    mark(8);
    b.append("<characteristics>"); // untranslated: file format
    for (const QByteArray& ch : m_layout.characteristics) {
        b.append("<ch>"); // untranslated: file format
        appendLE<quint32>(b, quint32(ch.size()));
        b.append(ch);
        b.append("</ch>"); // untranslated: file format
    }
    b.append("</characteristics>"); // untranslated: file format
    // The map points at the tag itself, while dataStart ends up 6 bytes further on, at the first
    // record.
    mark(9);
    b.append("<data>"); // untranslated: file format
    if (m_texts.refusals() != refusalsBefore)
        out.failed = true;
    out.write(b);
    m_layout.dataStart = out.pos();
    return !out.failed;
}

// Writes each set as one table: offsets into the text block, values, then the zero-terminated
// texts. Labels "no" and "yes" get offsets 0 and 3 and a text block of 7 bytes.
bool StataSectionWriter::writeLabelSets(StataOutput& out, bool tagged)
{
    const int nameWidth = widthsOf(out.release).labelName;
    const int refusalsBefore = m_texts.refusals();
    for (const auto& [name, list] : m_layout.labelSets) {
        const QString owner = QStringLiteral("the value labels %1").arg(name);
        QByteArray offsets, values, text;
        for (const auto& pair : list) {
            appendLE<quint32>(offsets, quint32(text.size()));
            appendLE<qint32>(values, pair.value);
            text.append(m_texts.encode(pair.label, owner));
            text.append('\0');
        }
        QByteArray b;
        if (tagged)
            b.append("<lbl>"); // untranslated: file format
        // Counts what follows the name and its padding: two 4-byte counts (the 8), offsets, values
        // and texts. For "no" and "yes" that is 8 + 8 + 8 + 7 = 31.
        appendLE<quint32>(b, quint32(8 + offsets.size() + values.size() + text.size()));
        QByteArray nameField = m_texts.fixedField(name, nameWidth - 1, owner);
        b.append(nameField).append(QByteArray(4, '\0')); // terminating zero and 3 bytes of padding
        appendLE<quint32>(b, quint32(list.size()));
        appendLE<quint32>(b, quint32(text.size()));
        b.append(offsets).append(values).append(text);
        if (tagged)
            b.append("</lbl>"); // untranslated: file format
        if (m_texts.refusals() != refusalsBefore)
            out.failed = true;
        out.write(b);
    }
    return !out.failed;
}

// Runs after the last record, with out positioned at its end. A null gsos means a new file, whose
// long strings were collected in the temporary file; otherwise the entries are those gathered by
// copyRecords, and opened must still be readable.
bool StataSectionWriter::writeTrailer(
    StataOutput& out, const StataStrlEntries* gsos, qint64 records, QFileDevice& opened)
{
    if (!out.tagged()) {
        writeLabelSets(out, false);
        QByteArray n;
        appendLE<quint32>(n, quint32(records));
        // The count lies in the header, so the position is remembered and restored around the
        // patch.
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
        m_strls.writeAppended(out);
    } else {
        for (const auto& [key, entry] : *gsos) {
            const QByteArray bytes = m_strls.read(entry, opened);
            QByteArray h("GSO");
            // A key holds v in its top 16 bits and o in the lower 48; the entry stores them apart,
            // with o in 8 bytes for 118 and 4 for 117.
            appendLE<quint32>(h, quint32(key >> 48));
            if (v118)
                appendLE<quint64>(h, key & 0xFFFFFFFFFFFFull);
            else
                appendLE<quint32>(h, quint32(key & 0xFFFFFFFFull));
            // An entry without a type of its own is written as 130, the type WriteStrl gives to
            // zero-terminated text.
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
    // Skips the 5 characters of "<map>" to land on the zeros reserved by writeHeader. This has to
    // come last, when every offset is known.
    if (!out.file->seek(qint64(out.map[1]) + 5))
        out.failed = true;
    out.write(map);
    return !out.failed;
}

// Copies the data records into the new file. Numbers of a high-byte-first file are turned to low
// byte first. Long-string cells are given entries of their own in the new file: every distinct
// text is written once, under the (v, o) of the first cell that shows it, and the other cells
// showing that text refer to it, so no cell can lose its text to an edit of another.
bool StataSectionWriter::copyRecords(
    StataOutput& out, QFile& opened, qint64 fileObs, StataPendingEdits& edits, StataStrlEntries& gsos)
{
    QHash<quint64, quint64> written; // where a text came from -> its key in the new file
    // A record length of 0 gives 0 here, and the loop below then copies nothing.
    const qint64 perChunk = m_layout.recordLength ? std::max<qint64>(1, kCopyBytes / qint64(m_layout.recordLength)) : 0;
    bool anyStrl = false;
    for (const auto& v : m_layout.vars)
        anyStrl = anyStrl || v.kind == kStataLongString;
    for (qint64 first = 1; perChunk && first <= fileObs && !out.failed;) {
        const qint64 count = std::min(perChunk, fileObs - first + 1);
        const qint64 bytes = count * qint64(m_layout.recordLength);
        if (!opened.seek(m_layout.dataStart + (first - 1) * qint64(m_layout.recordLength)))
            return false;
        QByteArray buf = opened.read(bytes);
        // The edits go in before any conversion because they were stored in the opened file's byte
        // order and with its kind of long-string references, just like the records read.
        if (buf.size() != bytes || !edits.applyTo(buf.data(), first, count, m_layout.recordLength))
            return false;
        // Records already low byte first and without long strings are copied as they are.
        if (m_layout.bigEndian || anyStrl) {
            for (qint64 r = 0; r < count; ++r) {
                char* rec = buf.data() + r * qint64(m_layout.recordLength);
                const qint64 recNo = first + r;
                for (int i = 0; i < int(m_layout.vars.size()); ++i) {
                    const StataVariable& v = m_layout.vars[size_t(i)];
                    char* p = rec + v.offset;
                    if (v.kind == kStataLongString) {
                        quint64 sv = 0, so = 0;
                        readStrlRef(p, m_layout, &sv, &so);
                        // Without an entry the key stays 0, and the cell gets the reference (0, 0)
                        // that SetString stores for an empty text.
                        const StrlEntry* e = m_strls.resolve(m_layout, i, sv, so, recNo);
                        quint64 key = 0;
                        if (e) {
                            // Bit 63 tells the temporary file from the opened one, so equal
                            // positions in the two are not taken for the same text.
                            const quint64 origin = (e->inTemp ? (1ull << 63) : 0) | e->position;
                            const auto it = written.constFind(origin);
                            if (it != written.constEnd()) {
                                key = it.value();
                            } else {
                                key = strlKey(quint64(i) + 1, quint64(recNo));
                                written.insert(origin, key);
                                gsos.emplace_back(key, *e);
                            }
                        }
                        const quint64 nv = key >> 48, no = key & 0xFFFFFFFFFFFFull;
                        // For v = 2 and o = 5, release 118 stores 02 00 05 00 00 00 00 00 (2 + 6
                        // bytes) and 117 stores 02 00 00 00 05 00 00 00 (4 + 4). The result is low
                        // byte first already and must not be reversed as well.
                        putNum<quint64>(p, out.v118() ? (nv | (no << 16)) : (nv | (no << 32)), false);
                    } else if (m_layout.bigEndian && v.kind != kStataFixedString && v.width > 1) {
                        // Swapping the bytes without decoding them carries missing codes over
                        // unchanged too. Strings and one-byte numbers have no byte order.
                        std::reverse(p, p + v.width);
                    }
                }
            }
        }
        out.write(buf);
        // SaveChanges hands this total to writeTrailer as the record count.
        out.records += count;
        first += count;
    }
    return !out.failed;
}

} // namespace vx
