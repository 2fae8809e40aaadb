// The Excel 97-2003 writer: a BIFF8 workbook of one sheet in a compound document of our own.
//
// The workbook stream: the globals (BOF, code page 1200, window, date mode, fonts, number formats, cell
// formats, style, the sheet's entry, the shared string table with its CONTINUE records and its index,
// EOF), then the sheet (BOF, dimensions, the cells in row order: NUMBER, LABELSST, BOOLERR; window,
// EOF). The compound document holds that one stream, padded to 4096 bytes so that it needs no mini
// stream, in 512-byte sectors: the stream, the directory, the allocation table and, for very large
// files, the allocation table's own index sectors.
#include "data/writers/TableWriterFormats.h"

#include "common/files/AtomicFile.h"

#include <QCoreApplication>
#include <QHash>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace vx::tablewriters
{

namespace
{

    // Appends little-endian numbers to a byte array.
    struct Bytes {
        // The bytes so far. Callers also append to it directly where a field is not a number, such
        // as the font name or the zero padding of a directory entry.
        QByteArray b;
        void u8(quint8 v) { b.append(char(v)); }
        void u16(quint16 v)
        {
            char x[2];
            qToLittleEndian(v, x);
            b.append(x, 2);
        }
        void u32(quint32 v)
        {
            char x[4];
            qToLittleEndian(v, x);
            b.append(x, 4);
        }
        // The bits go through an integer of the same size so that the byte order is little-endian
        // on any host.
        void f64(double v)
        {
            quint64 bits;
            std::memcpy(&bits, &v, 8);
            char x[8];
            qToLittleEndian(bits, x);
            b.append(x, 8);
        }
        // Writes the bare UTF-16 code units, with neither a length nor a terminator: the caller
        // writes the count and the flags byte that a record wants before them.
        void utf16(const QString& s)
        {
            for (QChar c : s)
                u16(c.unicode());
        }
    };

    // Longest data part of one BIFF8 record, its 4-byte header not counted. sharedStrings() splits
    // its output by this limit; the other records built here stay far below it.
    constexpr int kMaxRecordData = 8224;

    // Appends a type, a 16-bit length and the data. The length is neither checked nor split here,
    // so the caller must keep data within kMaxRecordData.
    void record(QByteArray& out, quint16 type, const QByteArray& data)
    {
        Bytes h;
        h.u16(type);
        h.u16(quint16(data.size()));
        out += h.b;
        out += data;
    }

    // Cell formats (XF indexes) of this writer.
    constexpr quint16 kXfGeneral = 15;
    // These numbers are positions: an XF record carries no index of its own, so workbookStream()
    // must write the XF records in exactly this order. With 16 decimal formats from 20 on, the
    // percent formats start at 36.
    constexpr quint16 kXfDate = 16;
    constexpr quint16 kXfDateTime = 17;
    constexpr quint16 kXfTime = 18;
    constexpr quint16 kXfHeader = 19;
    constexpr quint16 kXfDecimals = 20; // + decimals 0..15
    constexpr int kMaxDecimals = 15;
    constexpr quint16 kXfPercent = kXfDecimals + kMaxDecimals + 1; // + decimals 0..15

    // Collects the cells as finished records and the texts in a shared table, all in memory. The
    // string table comes before the sheet in the stream and is complete only after the last row,
    // so the file is put together in doFinish().
    class XlsWriter : public TableWriter
    {
    public:
        using TableWriter::TableWriter;

    protected:
        // Writes the column names as row 0 in the bold header format, through the same shared
        // string table as the data. The first data row is therefore row 1.
        bool doBegin() override
        {
            const TableLimits lim = tableLimits(TableFormat::Xls);
            if (m_columns.size() > lim.columns) {
                m_error
                    = QCoreApplication::translate("vx::XlsTableWriter", "Table too big for the selected file format!");
                return false;
            }
            for (int c = 0; c < m_columns.size(); ++c)
                labelCell(0, c, m_columns[c].name, kXfHeader);
            m_row = 1;
            return true;
        }

        // Turns each cell into a record by the type the QVariant really holds; the column's kind
        // matters only for the display format of floats and for cellText(). A row that comes after
        // the sheet is full fails before any of its cells is added.
        bool doWriteRow(const TableRow& row) override
        {
            // m_row is also the number of rows already in the sheet, header included, which is how
            // TableLimits counts them.
            if (m_row >= tableLimits(TableFormat::Xls).rows) {
                m_error
                    = QCoreApplication::translate("vx::XlsTableWriter", "Table too big for the selected file format!");
                return false;
            }
            for (int c = 0; c < m_columns.size(); ++c) {
                // value() gives an invalid QVariant past the end of a short row, so missing
                // trailing cells are skipped like empty ones.
                const QVariant v = row.value(c);
                if (!v.isValid() || v.isNull())
                    continue;
                const TableColumn& col = m_columns[c];
                switch (v.typeId()) {
                case QMetaType::Double:
                case QMetaType::Float: {
                    const double x = v.toDouble();
                    // Infinities, NaN and this one marker value produce no cell record, which
                    // leaves the cell empty in the sheet.
                    if (!std::isfinite(x) || x == -1.66e308)
                        break;
                    quint16 xf = kXfGeneral;
                    // The format index is the base plus the decimals: 2 decimals give 22 (format
                    // "0.00") or, as a percentage, 38 ("0.00%"). Decimals above 15 use the
                    // 15-decimal format. A percent column without set decimals (-1) is clamped to
                    // 0 and shows 0.45 as 45%, while a plain float column without them keeps the
                    // general format.
                    if (col.kind == CellKind::Float && col.percent)
                        xf = quint16(kXfPercent + std::clamp(col.decimals, 0, kMaxDecimals));
                    else if (col.kind == CellKind::Float && col.decimals >= 0)
                        xf = quint16(kXfDecimals + std::min(col.decimals, kMaxDecimals));
                    numberCell(m_row, c, x, xf);
                    break;
                }
                case QMetaType::Int:
                case QMetaType::LongLong:
                case QMetaType::UInt:
                case QMetaType::ULongLong:
                    // The NUMBER record holds a double, so integers are exact up to 2^53 in size.
                    numberCell(m_row, c, v.toDouble(), kXfGeneral);
                    break;
                case QMetaType::Bool: {
                    Bytes d;
                    d.u16(quint16(m_row));
                    d.u16(quint16(c));
                    d.u16(kXfGeneral);
                    d.u8(v.toBool() ? 1 : 0);
                    // The second byte tells a Boolean (0) from an error code, since both share
                    // this record type.
                    d.u8(0);
                    cell(0x0205, m_row, c, d.b);
                    break;
                }
                case QMetaType::QDate:
                    numberCell(m_row, c, daySerial(v), kXfDate);
                    break;
                case QMetaType::QDateTime:
                    numberCell(m_row, c, daySerial(v), kXfDateTime);
                    break;
                case QMetaType::QTime:
                    numberCell(m_row, c, daySerial(v), kXfTime);
                    break;
                default: {
                    // Other types are stored as text in full precision. An empty text gives no
                    // cell, just like a null one.
                    const QString t = cellText(v, col, true);
                    if (!t.isEmpty())
                        labelCell(m_row, c, t, kXfGeneral);
                    break;
                }
                }
            }
            // Counts the row even when it had no cells, so an empty row stays as a gap in the
            // sheet.
            ++m_row;
            return true;
        }

        // Builds the whole file in memory and hands it over in one piece. This class does no file
        // output before this point, so a failure while rows are added has nothing on disk to undo.
        bool doFinish() override
        {
            const QByteArray stream = workbookStream();
            const QByteArray doc = compoundDocument(stream);
            return WriteFileAtomically(m_path, doc, &m_error);
        }

        // Frees the collected cells and texts; there is no partial file to remove, because
        // doFinish() is the only place that writes one.
        void doDiscard() override
        {
            m_cells.clear();
            m_strings.clear();
            m_stringIndex.clear();
        }

    private:
        // Every cell record passes through here, so that the last row and column used are known
        // for the DIMENSIONS record. Records are kept in call order, and doWriteRow() supplies
        // them by ascending row and column.
        void cell(quint16 type, qint64 row, int col, const QByteArray& data)
        {
            record(m_cells, type, data);
            m_lastRow = std::max(m_lastRow, row);
            m_lastCol = std::max(m_lastCol, col);
        }

        void numberCell(qint64 row, int col, double x, quint16 xf)
        {
            Bytes d;
            d.u16(quint16(row));
            d.u16(quint16(col));
            d.u16(xf);
            d.f64(x);
            cell(0x0203, row, col, d.b);
        }

        // Stores the text once in the shared table and writes a cell that refers to it by index.
        // The texts "a", "b", "a" get the indexes 0, 1, 0, with 3 references to 2 strings. An
        // index is the text's position in m_strings, so entries must not be removed or reordered
        // while cells refer to them.
        void labelCell(qint64 row, int col, QString text, quint16 xf)
        {
            if (text.size() > kSpreadsheetTextLimit) {
                text.truncate(kSpreadsheetTextLimit);
                // The cut may fall inside a surrogate pair; the orphaned first half is dropped
                // too, which leaves 32766 units.
                if (text.back().isHighSurrogate())
                    text.chop(1);
                countCut(kSpreadsheetTextLimit);
            }
            quint32 index;
            // The lookup comes after the cut, so two long texts that differ only beyond the limit
            // share one entry.
            auto it = m_stringIndex.constFind(text);
            if (it != m_stringIndex.constEnd()) {
                index = *it;
            } else {
                index = quint32(m_strings.size());
                m_stringIndex.insert(text, index);
                m_strings.append(text);
            }
            ++m_stringRefs;
            Bytes d;
            d.u16(quint16(row));
            d.u16(quint16(col));
            d.u16(xf);
            d.u32(index);
            cell(0x00FD, row, col, d.b);
        }

        static QByteArray fontRecord(bool bold)
        {
            Bytes d;
            d.u16(200); // 10 points
            d.u16(0);
            d.u16(0x7FFF); // automatic colour
            d.u16(bold ? 700 : 400);
            d.u16(0);
            d.u8(0);
            d.u8(0);
            d.u8(0);
            d.u8(0);
            const QString name = QStringLiteral("Arial");
            d.u8(quint8(name.size()));
            d.u8(0); // 8-bit characters
            d.b += name.toLatin1();
            return d.b;
        }

        // Defines a number format under an index that xfRecord() refers to. The text is flagged as
        // UTF-16 and its length is counted in characters, not bytes.
        static QByteArray formatRecord(quint16 index, const QString& text)
        {
            Bytes d;
            d.u16(index);
            d.u16(quint16(text.size()));
            d.u8(1);
            d.utf16(text);
            return d.b;
        }

        // One cell format: a font and a number format index, with the remaining fields fixed.
        // Style formats and cell formats differ in the type and parent field and in the byte of
        // used attributes.
        static QByteArray xfRecord(quint16 font, quint16 format, bool style)
        {
            Bytes d;
            d.u16(font);
            d.u16(format);
            d.u16(style ? 0xFFF5 : 0x0001); // locked; a style XF has no parent
            d.u8(0x20); // general alignment, bottom
            d.u8(0);
            d.u8(0);
            d.u8(style ? 0x00 : 0xF8);
            d.u32(0);
            d.u32(0);
            d.u16(0x20C0);
            return d.b;
        }

        // The shared string table in its SST and CONTINUE records, with the index EXTSST. start is the
        // stream position the SST record will have.
        void sharedStrings(QByteArray& out, qint64 start) const
        {
            // The records are gathered first and written at the end, because their lengths are
            // final only once the strings have been distributed over them.
            QList<QByteArray> records; // record data: the first is the SST's
            Bytes first;
            first.u32(quint32(m_stringRefs));
            first.u32(quint32(m_strings.size()));
            records.append(first.b);
            // The index has at most 128 entries: one for every per-th string.
            const qsizetype per = std::max<qsizetype>(8, (m_strings.size() + 127) / 128);
            Bytes ext;
            ext.u16(quint16(std::min<qsizetype>(per, 0xFFFF)));
            // Adds up the finished records, 4 header bytes each. It is called once for each new
            // record and the result kept in currentStart, so the sum is not repeated for every
            // string.
            auto recordStart = [&]() {
                // Stream position of the current record's header.
                qint64 pos = start;
                for (qsizetype i = 0; i + 1 < records.size(); ++i)
                    pos += 4 + records[i].size();
                return pos;
            };
            qint64 currentStart = start;
            for (qsizetype i = 0; i < m_strings.size(); ++i) {
                const QString& s = m_strings[i];
                // The string's header (count and flags) and at least one character stay in one record.
                if (records.last().size() + 5 > kMaxRecordData) {
                    // A record that begins with a new string has no leading flags byte; only a
                    // string continued from the record before needs one. The 5 bytes tested are
                    // the 3-byte header and one UTF-16 unit, so a string may still start at 8219
                    // bytes but not at 8220.
                    records.append(QByteArray());
                    currentStart = recordStart();
                }
                if (i % per == 0) {
                    // An index entry holds the string's absolute stream position and its offset
                    // from the start of the record header. The first string follows the two
                    // counts, so its offset is 4 + 8 = 12.
                    const qint64 offset = 4 + records.last().size();
                    ext.u32(quint32(currentStart + offset));
                    ext.u16(quint16(offset));
                    ext.u16(0);
                }
                Bytes h;
                h.u16(quint16(s.size()));
                h.u8(1); // UTF-16 characters
                records.last() += h.b;
                qsizetype done = 0;
                while (done < s.size()) {
                    // Whole UTF-16 units that still fit; a single odd byte left over counts as no
                    // room, so no unit is split between records. If the first string has 32767
                    // units, 4106 go into the SST record and the rest into 7 CONTINUE records of
                    // up to 4111 units.
                    int room = int(kMaxRecordData - records.last().size()) / 2;
                    if (room <= 0) {
                        records.append(QByteArray());
                        currentStart = recordStart();
                        records.last().append(char(1)); // a continued string repeats its flags
                        room = (kMaxRecordData - 1) / 2;
                    }
                    const qsizetype n = std::min<qsizetype>(room, s.size() - done);
                    Bytes part;
                    part.utf16(s.mid(done, n));
                    records.last() += part.b;
                    done += n;
                }
            }
            for (qsizetype i = 0; i < records.size(); ++i)
                record(out, i == 0 ? 0x00FC : 0x003C, records[i]);
            record(out, 0x00FF, ext.b);
        }

        // Builds the globals in g and the sheet in s. Their order is fixed by cross references:
        // fonts and number formats are referred to by the XF records, those by the cells, and the
        // sheet entry needs the final length of the globals.
        QByteArray workbookStream() const
        {
            QByteArray g;
            Bytes bof;
            bof.u16(0x0600);
            bof.u16(0x0005);
            bof.u16(0x0DBB);
            bof.u16(0x07CC);
            bof.u32(0);
            bof.u32(0x06);
            record(g, 0x0809, bof.b);
            Bytes cp;
            cp.u16(1200);
            record(g, 0x0042, cp.b);
            Bytes win;
            win.u16(0);
            win.u16(0);
            win.u16(0x4000);
            win.u16(0x2000);
            win.u16(0x0038);
            win.u16(0);
            win.u16(0);
            win.u16(1);
            win.u16(0x0258);
            record(g, 0x003D, win.b);
            Bytes dm;
            // 0 selects the 1900 date system, whose day numbers agree with daySerial()'s count
            // from 1899-12-30 for dates from 1900-03-01 on.
            dm.u16(0);
            record(g, 0x0022, dm.b);
            // Fonts 0 to 3 and 5 (there is no font 4); font 5 is bold.
            for (int i = 0; i < 4; ++i)
                record(g, 0x0031, fontRecord(false));
            record(g, 0x0031, fontRecord(true));
            record(g, 0x041E, formatRecord(164, QStringLiteral("yyyy/mm/dd")));
            record(g, 0x041E, formatRecord(165, QStringLiteral("yyyy/mm/dd hh:mm:ss")));
            record(g, 0x041E, formatRecord(166, QStringLiteral("hh:mm:ss")));
            // Indexes 170 to 185 hold "0", "0.0", "0.00" and so on, and 190 to 205 the same with a
            // percent sign. The XF loops below rely on both bases.
            for (int d = 0; d <= kMaxDecimals; ++d)
                record(g, 0x041E,
                    formatRecord(quint16(170 + d),
                        d == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(d, QLatin1Char('0'))));
            for (int d = 0; d <= kMaxDecimals; ++d)
                record(g, 0x041E,
                    formatRecord(quint16(190 + d),
                        (d == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(d, QLatin1Char('0')))
                            + QLatin1Char('%')));
            // Fifteen style formats fill the positions 0 to 14, which puts the first cell format
            // at kXfGeneral (15). Adding or removing an XF record here shifts every format index
            // the cells already hold.
            for (int i = 0; i < 15; ++i)
                record(g, 0x00E0, xfRecord(0, 0, true));
            record(g, 0x00E0, xfRecord(0, 0, false)); // 15
            record(g, 0x00E0, xfRecord(0, 164, false)); // 16
            record(g, 0x00E0, xfRecord(0, 165, false)); // 17
            record(g, 0x00E0, xfRecord(0, 166, false)); // 18
            record(g, 0x00E0, xfRecord(5, 0, false)); // 19 header
            for (int d = 0; d <= kMaxDecimals; ++d)
                record(g, 0x00E0, xfRecord(0, quint16(170 + d), false));
            for (int d = 0; d <= kMaxDecimals; ++d)
                record(g, 0x00E0, xfRecord(0, quint16(190 + d), false));
            Bytes style;
            style.u16(0x8000);
            style.u8(0);
            style.u8(0xFF);
            record(g, 0x0293, style.b);
            // Remembers where the sheet's entry begins, so that its position field can be filled
            // in once the globals are complete.
            const qsizetype sheetEntry = g.size();
            Bytes bs;
            bs.u32(0); // the sheet's position, set below
            bs.u8(0);
            bs.u8(0);
            // Excel accepts sheet names of at most 31 characters; an empty name falls back to
            // "Data".
            const QString name = m_options.sheetName.isEmpty() ? QStringLiteral("Data") : m_options.sheetName.left(31);
            bs.u8(quint8(name.size()));
            bs.u8(1);
            bs.utf16(name);
            record(g, 0x0085, bs.b);
            // The globals open the stream, so the present size of g is the absolute position of
            // the SST record, as the string index needs it.
            sharedStrings(g, g.size());
            record(g, 0x000A, QByteArray());

            QByteArray s;
            Bytes sbof;
            sbof.u16(0x0600);
            sbof.u16(0x0010);
            sbof.u16(0x0DBB);
            sbof.u16(0x07CC);
            sbof.u32(0);
            sbof.u32(0x06);
            record(s, 0x0809, sbof.b);
            Bytes dim;
            dim.u32(0);
            // The end bounds are one past the last used row and column: a header and 10 filled
            // rows in 3 columns give 11 and 3. Trailing rows without cells are not counted.
            dim.u32(quint32(m_lastRow + 1));
            dim.u16(0);
            dim.u16(quint16(m_lastCol + 1));
            dim.u16(0);
            record(s, 0x0200, dim.b);
            s += m_cells;
            Bytes w2;
            w2.u16(0x06B6);
            w2.u16(0);
            w2.u16(0);
            w2.u16(64);
            w2.u16(0);
            w2.u16(0);
            w2.u16(0);
            w2.u32(0);
            record(s, 0x023E, w2.b);
            record(s, 0x000A, QByteArray());

            // The sheet follows the globals directly, so its BOF lies at g.size(). The position is
            // the first field of the entry's data, after the 4-byte record header. It must be set
            // after the last append to g.
            qToLittleEndian(quint32(g.size()), g.data() + sheetEntry + 4);
            return g + s;
        }

        // Wraps the stream in a compound document. Sectors are numbered from 0 after the 512-byte
        // header, and the parts are joined at the end in the order in which they are numbered
        // here. The stream is taken by value because it is padded.
        static QByteArray compoundDocument(QByteArray stream)
        {
            constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFat = 0xFFFFFFFD, kDifat = 0xFFFFFFFC;
            const qint64 streamSize = std::max<qint64>(stream.size(), 4096); // no mini stream below that
            // Pads to whole sectors, while the directory records streamSize: 5000 bytes occupy 10
            // sectors (5120 bytes) and are still listed as 5000.
            stream.resize(((streamSize + 511) / 512) * 512, '\0');
            const quint32 streamSectors = quint32(stream.size() / 512);
            // Sectors: the stream, one directory sector, the allocation table, its index sectors.
            quint32 fat = 1, difat = 0;
            // The allocation table also covers its own sectors and the index sectors, so its size
            // is repeated until it settles. A table sector describes 128 sectors: 127 stream
            // sectors need 129 in total with one table sector, hence two, and the next pass with
            // 130 confirms two. The header lists 109 table sectors and an index sector 127 more,
            // so index sectors begin with the 110th.
            for (;;) {
                const quint32 total = streamSectors + 1 + fat + difat;
                const quint32 needFat = (total + 127) / 128;
                const quint32 needDifat = needFat > 109 ? (needFat - 109 + 126) / 127 : 0;
                if (needFat == fat && needDifat == difat)
                    break;
                fat = needFat;
                difat = needDifat;
            }
            const quint32 dirSector = streamSectors;
            const quint32 fatStart = dirSector + 1;
            const quint32 difatStart = fatStart + fat;

            // The header must be exactly 512 bytes: 76 bytes of fields and 109 sector numbers of 4
            // bytes.
            Bytes head;
            head.b += QByteArray::fromHex("D0CF11E0A1B11AE1");
            head.b += QByteArray(16, '\0');
            head.u16(0x003E);
            head.u16(0x0003);
            head.u16(0xFFFE);
            // Sector sizes as powers of two: 2^9 = 512 bytes, which the divisions above assume,
            // and 2^6 = 64 for mini sectors.
            head.u16(9);
            head.u16(6);
            head.b += QByteArray(6, '\0');
            head.u32(0);
            head.u32(fat);
            head.u32(dirSector);
            head.u32(0);
            head.u32(4096);
            head.u32(kEnd);
            head.u32(0);
            head.u32(difat ? difatStart : kEnd);
            head.u32(difat);
            for (quint32 i = 0; i < 109; ++i)
                head.u32(i < fat ? fatStart + i : kFree);

            Bytes dir;
            // Appends one 128-byte directory entry. The name is padded to 64 bytes and its length
            // counts bytes including the terminating zero, so "Workbook" gives 18. kFree stands
            // for "no entry" in the sibling and child fields.
            auto entry = [&](const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
                Bytes e;
                e.utf16(name);
                e.b.resize(64, '\0');
                e.u16(name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
                e.u8(type);
                e.u8(type ? 1 : 0); // black
                e.u32(kFree);
                e.u32(kFree);
                e.u32(child);
                e.b += QByteArray(16 + 4 + 8 + 8, '\0');
                e.u32(start);
                e.u32(size);
                e.u32(0);
                dir.b += e.b;
            };
            // The root's child 1 is the position of the "Workbook" entry that follows, whose data
            // starts at sector 0. Two empty entries fill the directory sector: 4 x 128 = 512
            // bytes.
            entry(QStringLiteral("Root Entry"), 5, 1, kEnd, 0);
            entry(QStringLiteral("Workbook"), 2, kFree, 0, quint32(streamSize));
            entry(QString(), 0, kFree, 0, 0);
            entry(QString(), 0, kFree, 0, 0);

            // Entry i belongs to sector i and names the next sector of its chain, so the parts
            // must be appended in sector order. With 8 stream sectors, entries 0 to 6 point to the
            // next one, 7 and 8 end their chains, 9 marks the table itself and the other 118 are
            // free.
            Bytes table;
            for (quint32 i = 0; i < streamSectors; ++i)
                table.u32(i + 1 < streamSectors ? i + 1 : kEnd);
            table.u32(kEnd); // the directory
            for (quint32 i = 0; i < fat; ++i)
                table.u32(kFat);
            for (quint32 i = 0; i < difat; ++i)
                table.u32(kDifat);
            while (table.b.size() < qsizetype(fat) * 512)
                table.u32(kFree);

            // Continues the header's list of table sectors from number 109 on. The last number in
            // each index sector links to the next one or ends the chain; with 110 table sectors
            // there is one entry, then 126 free ones and the end mark.
            Bytes index;
            for (quint32 d = 0; d < difat; ++d) {
                for (quint32 k = 0; k < 127; ++k) {
                    const quint32 n = 109 + d * 127 + k;
                    index.u32(n < fat ? fatStart + n : kFree);
                }
                index.u32(d + 1 < difat ? difatStart + d + 1 : kEnd);
            }
            return head.b + stream + dir.b + table.b + index.b;
        }

        // The sheet's cell records, ready to be copied into the stream as they are.
        QByteArray m_cells;
        QStringList m_strings;
        // The reverse of m_strings, from text to position; labelCell() extends both together.
        QHash<QString, quint32> m_stringIndex;
        // Uses of shared strings, repeats included; the SST record states it beside the number of
        // distinct strings.
        qint64 m_stringRefs = 0;
        // The next row to write, counted from 0 with the header as row 0.
        qint64 m_row = 0;
        qint64 m_lastRow = 0;
        int m_lastCol = 0;
    };

} // namespace

std::unique_ptr<TableWriter> makeXlsWriter(const QString& path, const TableWriteOptions& options)
{
    return std::make_unique<XlsWriter>(path, options);
}

} // namespace vx::tablewriters
