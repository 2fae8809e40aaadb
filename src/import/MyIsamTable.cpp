// MyISAM table definitions and dynamic-row data files.
#include "import/MyIsamTable.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>

namespace vx
{

namespace
{
    quint32 le(const QByteArray& b, qint64 at, int bytes)
    {
        quint32 v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | quint8(b.at(at + i));
        return v;
    }
} // namespace

// Layout of a definition file (integers little-endian):
//   0     2   0xFE 0x01
//   4     2   length of the block at 64 (the old name list, or the newer servers' extra data)
//   64+L  4   position P of the form information block (288 bytes); 8192 in files of older servers,
//             which gives the field count at 8450
//   P+258 2   number of fields N
//   P+260 2   length S of the screen layout that follows the block (0 in files of newer servers; in
//             older ones it repeats the field names, 19 to a screen after a 48-byte screen header)
//   P+268 2   length of the name list
//   P+288+S   N field records of 17 bytes; byte 13 of each is the column type code
//   then      the name list: 0xFF, name, 0xFF, name, ..., 0xFF, 0x00
bool ReadMyIsamDefinition(const QByteArray& frm, QList<MyIsamField>& fields, QString* error)
{
    fields.clear();
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        fields.clear();
        return false;
    };
    const qint64 size = frm.size();
    if (size < 68 || quint8(frm.at(0)) != 0xFE || quint8(frm.at(1)) != 0x01)
        return fail(
            QCoreApplication::translate("vx::MyIsamTable", "no table definition (the first bytes are not FE 01)"));
    const qint64 extra = le(frm, 4, 2);
    if (64 + extra + 4 > size)
        return fail(QCoreApplication::translate(
            "vx::MyIsamTable", "the definition ends before the position of its form information"));
    const qint64 form = le(frm, 64 + extra, 4);
    if (form < 64 || form + 288 > size)
        return fail(
            QCoreApplication::translate("vx::MyIsamTable", "the form information at %1 lies outside the definition")
                .arg(form));
    const qint64 count = le(frm, form + 258, 2);
    const qint64 screens = le(frm, form + 260, 2);
    const qint64 records = form + 288 + screens;
    const qint64 names = records + count * 17;
    if (count == 0 || names >= size)
        return fail(
            QCoreApplication::translate("vx::MyIsamTable", "the definition's %1 fields run past its end").arg(count));
    if (quint8(frm.at(names)) != 0xFF)
        return fail(QCoreApplication::translate("vx::MyIsamTable", "the definition's field names are missing at %1")
                        .arg(names));
    qint64 at = names + 1;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 end = frm.indexOf(char(0xFF), at);
        if (end < 0)
            return fail(
                QCoreApplication::translate("vx::MyIsamTable", "the definition holds fewer names than its %1 fields")
                    .arg(count));
        MyIsamField f;
        f.type = quint8(frm.at(records + i * 17 + 13));
        f.name = frm.mid(at, end - at);
        fields << f;
        at = end + 1;
    }
    return true;
}

namespace
{
    quint64 be(const char* p, int bytes)
    {
        quint64 v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | quint8(p[i]);
        return v;
    }

    // One block of the data file. Lengths and positions are big-endian after the type byte:
    //   0       3 block length (a deleted block)
    //   1 / 7   2 data length                     (a whole record / the last block of a split one)
    //   2 / 8   3 data length
    //   3 / 9   2 data length, 1 free length      (followed by that much unused space)
    //   4 / 10  3 data length, 1 free length
    //   5       2 record length, 2 data length, 8 next position   (the first block of a split record)
    //   6       3 record length, 3 data length, 8 next position
    //   11      2 data length, 8 next position   (a middle block)
    //   12      3 data length, 8 next position
    //   13      4 record length, 3 data length, 8 next position   (the first block of a large record)
    struct Block {
        int type = -1;
        qint64 data = 0; // where the data starts
        qint64 length = 0; // of the data
        qint64 end = 0; // where the next block starts
        qint64 next = -1; // the next block of the record, -1 at its last
    };

    bool readBlock(const char* base, qint64 size, qint64 pos, Block& b)
    {
        static constexpr int kHeader[14] = { 4, 3, 4, 4, 5, 13, 15, 3, 4, 4, 5, 11, 12, 16 };
        if (pos < 0 || pos >= size)
            return false;
        const int type = quint8(base[pos]);
        if (type > 13 || pos + kHeader[type] > size)
            return false;
        const char* h = base + pos + 1;
        b = Block();
        b.type = type;
        b.data = pos + kHeader[type];
        qint64 free = 0;
        switch (type) {
        case 0:
            b.length = 0;
            b.end = pos + qint64(be(h, 3));
            return b.end > pos;
        case 1:
        case 7:
            b.length = qint64(be(h, 2));
            break;
        case 2:
        case 8:
            b.length = qint64(be(h, 3));
            break;
        case 3:
        case 9:
            b.length = qint64(be(h, 2));
            free = quint8(h[2]);
            break;
        case 4:
        case 10:
            b.length = qint64(be(h, 3));
            free = quint8(h[3]);
            break;
        case 5:
            b.length = qint64(be(h + 2, 2));
            b.next = qint64(be(h + 4, 8));
            break;
        case 6:
            b.length = qint64(be(h + 3, 3));
            b.next = qint64(be(h + 6, 8));
            break;
        case 11:
            b.length = qint64(be(h, 2));
            b.next = qint64(be(h + 2, 8));
            break;
        case 12:
            b.length = qint64(be(h, 3));
            b.next = qint64(be(h + 3, 8));
            break;
        case 13:
            b.length = qint64(be(h + 4, 3));
            b.next = qint64(be(h + 7, 8));
            break;
        }
        b.end = b.data + b.length + free;
        return b.data + b.length <= size;
    }

    // The data of one record, read across its blocks.
    class RecordReader
    {
    public:
        RecordReader(const char* base, qint64 size)
            : base_(base)
            , size_(size)
        {
        }
        bool start(qint64 pos)
        {
            Block b;
            if (!readBlock(base_, size_, pos, b) || b.type == 0 || (b.type >= 7 && b.type <= 12))
                return false;
            return enter(b);
        }
        // Appends n bytes to out; false when the record ends first.
        bool take(qint64 n, QByteArray* out)
        {
            while (n > 0) {
                if (left_ == 0 && !advance())
                    return false;
                const qint64 part = std::min(n, left_);
                if (out)
                    out->append(base_ + at_, part);
                at_ += part;
                left_ -= part;
                n -= part;
            }
            return true;
        }
        bool byteAt(quint8& v)
        {
            QByteArray b;
            if (!take(1, &b))
                return false;
            v = quint8(b.at(0));
            return true;
        }

    private:
        bool enter(const Block& b)
        {
            at_ = b.data;
            left_ = b.length;
            next_ = b.next;
            return true;
        }
        bool advance()
        {
            // A chain of continuation blocks cannot hold more blocks than the file has room for.
            if (next_ < 0 || ++hops_ > size_ / 4 + 1)
                return false;
            Block b;
            if (!readBlock(base_, size_, next_, b) || b.type < 7 || b.type > 12)
                return false;
            return enter(b);
        }

        const char* base_;
        qint64 size_;
        qint64 at_ = 0;
        qint64 left_ = 0;
        qint64 next_ = -1;
        qint64 hops_ = 0;
    };
} // namespace

MyIsamRecords::MyIsamRecords(const QList<MyIsamField>& fields, const char* data, qint64 size)
    : fields_(fields)
    , data_(data)
    , size_(size)
{
}

void MyIsamRecords::index()
{
    positions_.clear();
    qint64 pos = 0;
    while (pos < size_) {
        Block b;
        if (!readBlock(data_, size_, pos, b)) {
            ++pos; // not a block this reader knows: passed over byte by byte
            continue;
        }
        if (b.type <= 6 || b.type == 13) {
            if (b.type != 0)
                positions_ << pos;
        }
        pos = std::max(b.end, pos + 1);
    }
}

QList<QByteArray> MyIsamRecords::values(qint64 record, QList<int>* longest) const
{
    QList<QByteArray> out;
    if (record < 0 || record >= positions_.size())
        return out;
    RecordReader r(data_, size_);
    if (!r.start(positions_.at(record)))
        return out;
    // The record starts with one bit per field (lowest bit of the first byte first) that marks a
    // field without value; the values of the other fields follow in field order.
    const qint64 n = fields_.size();
    QByteArray bits;
    if (!r.take((n + 1 + 7) / 8, &bits))
        return out;
    out.reserve(n);
    for (qint64 i = 0; i < n; ++i) {
        QByteArray v;
        const bool none = (quint8(bits.at(i / 8)) >> (i % 8)) & 1;
        if (!none) {
            QByteArray raw;
            switch (fields_.at(i).type) {
            case 1:
                if (!r.take(1, &raw))
                    return {};
                v = QByteArray::number(quint8(raw.at(0)));
                break;
            case 2:
                if (!r.take(2, &raw))
                    return {};
                v = QByteArray::number(qFromLittleEndian<qint16>(raw.constData()));
                break;
            case 3:
                if (!r.take(4, &raw))
                    return {};
                v = QByteArray::number(qFromLittleEndian<qint32>(raw.constData()));
                break;
            case 249:
            case 250: {
                const int bytes = fields_.at(i).type == 249 ? 1 : 3;
                if (!r.take(bytes, &raw))
                    return {};
                qint64 length = 0;
                for (int k = bytes - 1; k >= 0; --k)
                    length = (length << 8) | quint8(raw.at(k));
                if (length > size_ || !r.take(length, &v))
                    return {};
                break;
            }
            default:
                break; // no bytes: read as without value
            }
        }
        if (v.isEmpty()) {
            v = QByteArray(kMyIsamNull);
        } else if (longest && i < longest->size()) {
            (*longest)[i] = std::max<int>((*longest)[i], int(std::min<qint64>(v.size(), INT_MAX)));
        }
        out << v;
    }
    return out;
}

QByteArray MyIsamRecords::text(qint64 record, QList<int>* longest) const
{
    return values(record, longest).join(QByteArray(kMyIsamFieldSeparator));
}

} // namespace vx
