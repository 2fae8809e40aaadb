// Tables checked against two independent readers and writers from Debian: python3-dbfread and
// python3-dbf. Our tables must read back with the values we wrote, and theirs with the values they wrote.
#include "data/table/TableError.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Values in the form both sides print: texts without trailing blanks, dates and date-times in ISO form,
// bytes in hex, null as the text "NULL".
const char* kNormalize = R"PY(
import datetime, decimal, json, sys
def norm(v):
    if v is None: return None
    if type(v).__name__ == 'NullType': return 'NULL'
    if isinstance(v, bool): return v
    if isinstance(v, int): return v
    if isinstance(v, (float, decimal.Decimal)): return float(v)
    if isinstance(v, datetime.datetime): return v.isoformat(timespec='milliseconds')
    if isinstance(v, datetime.date): return v.isoformat()
    if isinstance(v, (bytes, bytearray)): return bytes(v).hex()
    if isinstance(v, str): return v.rstrip(' ')
    return repr(v)
)PY";

// Gives the current record's column i in the form that norm() in kNormalize prints, so both sides
// can be compared as JSON values. A change to the text form here needs the same change there.
QJsonValue ourValue(const VfpTable& t, int i)
{
    const QVariant v = t.value(i);
    // An invalid QVariant is how the table reports null. It becomes the same text that norm()
    // gives for python3-dbf's NullType.
    if (!v.isValid())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::LongLong:
        // JSON has a single number type, so integers are widened to double; an AGE of 42 compares
        // as 42.0.
        return double(v.toLongLong());
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        // Three digits of milliseconds, to match isoformat with timespec='milliseconds':
        // 2021-03-15T13:45:30.250.
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray().toHex());
    }
    // A value type without a case above ends up as a text that matches no expected value here, so
    // the comparison fails instead of passing unnoticed.
    return QStringLiteral("?");
}

// Runs the script with kNormalize in front of it, which supplies norm() and the json, sys and
// datetime imports, and parses what it prints as one JSON document. The checks are EXPECT because
// gtest's ASSERT macros need a function that returns void. After a failure the document comes back
// null, and the callers' size checks stop the test.
QJsonDocument runJson(const QString& script, const QStringList& args)
{
    const auto r = vxtest::runPython(QLatin1String(kNormalize) + script, args);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &err);
    EXPECT_EQ(err.error, QJsonParseError::NoError) << r.out.toStdString() << r.err.toStdString();
    return doc;
}

} // namespace

// Writes four records with VfpTable, lets both Python libraries dump the file, then walks the same
// records with a second VfpTable and compares value by value.
TEST(VfpInterop, OurTablesReadBackInDbfreadAndPythonDbf)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")) || !vxtest::pythonHasModule(QStringLiteral("dbf")))
        GTEST_SKIP() << "python3-dbfread or python3-dbf is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ours.dbf"));
    // The columns that accept null come first: python3-dbf numbers null flags by column position, the
    // format by position among the columns that accept null, and both agree on this layout.
    VfpTableFiles::create(path,
        QStringLiteral("NAME,CHAR,30,NULL;AGE,INTEGER,4,NULL;SCORE,DOUBLE,10,2,NULL;"
                       "PRICE,NUMERIC,10,2,NULL;BORN,DATE,8,NULL;SEEN,TIMESTAMP,8,NULL;"
                       "OK,LOGICAL,1,NULL;BIN,BINARY,10,NULL;CODE,C,12;DOC,MEMO,10;PIC,IMAGE,10"));
    // The 256 byte values in order, NUL and bytes that are not valid UTF-8 included, to show that
    // the binary column passes through no text conversion.
    QByteArray allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes.append(char(b));
    // Long and mostly multi-byte, so an error in the memo's length, counted in characters instead
    // of bytes, would cut the text.
    const QString longText = QString::fromUtf8("Ελληνικά, русский, 日本語, עברית — “quoted” €.").repeated(600);
    struct Row {
        QVariantList values; // in column order
        bool deleted;
    };
    // A default QVariant is invalid, which setValue stores as null.
    const QVariant null;
    // The rows cover a full record, one with null wherever a column accepts it, a deleted one, and
    // one that mixes zero and false with nulls. Zero and false must stay distinct from null. The
    // last three columns do not accept null, so they get empty values instead.
    const QList<Row> rows = {
        { { QString::fromUtf8("Zoë Ångström"), 42, 3.25, 1234.5, QDate(1987, 6, 5),
              QDateTime(QDate(2021, 3, 15), QTime(13, 45, 30, 250), Qt::UTC), true, allBytes,
              QStringLiteral("ABCdef123456"), longText, QByteArray("IMG=\x89PNG", 8) },
            false },
        { { null, null, null, null, null, null, null, null, QString(), QString(), QByteArray() }, false },
        { { QStringLiteral("Deleted one"), -7, null, null, null, null, null, null, QStringLiteral("x"),
              QStringLiteral("gone"), QByteArray() },
            true },
        { { QString::fromUtf8("日本語テキスト"), 0, -0.5, null, null, null, false, null, QStringLiteral("y"),
              QStringLiteral("short"), QByteArray() },
            false },
    };
    {
        // The inner scope closes the table before the Python readers and the second VfpTable open
        // it; a table still open here would be refused as in use.
        VfpTable t;
        t.open(path);
        for (const Row& row : rows) {
            t.append();
            for (int i = 0; i < row.values.size(); ++i)
                t.setValue(i, row.values.at(i));
            t.post();
            // The mark is set after post, when the record is already in the table and is the
            // current one.
            if (row.deleted)
                t.deleteRecord();
        }
    }
    // dbfread keeps live and deleted records in two lists, joined here with a flag. The null-flag
    // column is popped while 'nulls' is built, which comes before 'v' in the dictionary, so it
    // does not appear among the values. Names from python3-dbf are put in upper case to match the
    // names our table reports.
    const QJsonDocument doc = runJson(QStringLiteral(R"PY(
import dbfread, dbf
out = {'dbfread': [], 'dbf': []}
t = dbfread.DBF(sys.argv[1], encoding='utf-8', load=True)
recs = [(False, r) for r in t.records] + [(True, r) for r in t.deleted]
for deleted, r in recs:
    flags = [k for k in r if k.upper() == '_NULLFLAGS'][0]
    out['dbfread'].append({'deleted': deleted, 'nulls': r.pop(flags).hex(),
                           'v': {k: norm(v) for k, v in r.items()}})
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
for r in t:
    out['dbf'].append({'deleted': dbf.is_deleted(r), 'v': {k.upper(): norm(r[k]) for k in t.field_names}})
t.close()
print(json.dumps(out))
)PY"),
        { path });
    VfpTable t;
    t.open(path);
    // Both dumps contain the deleted record, so ours has to show it too, or record numbers and
    // rows would not line up.
    t.setShowDeleted(true);
    const QJsonArray viaDbf = doc[QStringLiteral("dbf")].toArray();
    const QJsonArray viaDbfread = doc[QStringLiteral("dbfread")].toArray();
    // ASSERT rather than EXPECT, since the loop below indexes both arrays by row.
    ASSERT_EQ(viaDbf.size(), rows.size());
    ASSERT_EQ(viaDbfread.size(), rows.size());
    // dbfread lists deleted records after the others.
    const int dbfreadIndex[] = { 0, 1, 3, 2 };
    // The eight columns that accept null are NAME to BIN, bits 0 to 7. In row 3 NAME and AGE have
    // values, which clears bits 0 and 1: fc. In row 4 PRICE, BORN, SEEN and BIN are null, bits 3,
    // 4, 5 and 7: 8 + 16 + 32 + 128 = b8.
    const char* nullFlags[] = { "00", "ff", "fc", "b8" };
    for (int r = 0; r < rows.size(); ++r) {
        // Record numbers start at 1, rows at 0.
        t.goTo(r + 1);
        const QJsonObject a = viaDbf.at(r).toObject();
        const QJsonObject b = viaDbfread.at(dbfreadIndex[r]).toObject();
        EXPECT_EQ(a[QStringLiteral("deleted")].toBool(), rows[r].deleted);
        EXPECT_EQ(b[QStringLiteral("deleted")].toBool(), rows[r].deleted);
        EXPECT_EQ(b[QStringLiteral("nulls")].toString(), QLatin1String(nullFlags[r])) << "record " << r + 1;
        for (int i = 0; i < t.fieldCount(); ++i) {
            const QString name = t.field(i).name;
            const QJsonValue ours = ourValue(t, i);
            EXPECT_EQ(a[QStringLiteral("v")][name], ours)
                << "python3-dbf, record " << r + 1 << ", " << name.toStdString();
            // dbfread does not know null flags: a null column reads as its blank value (checked above).
            // It reads an empty memo as None.
            QJsonValue viaDbfread = b[QStringLiteral("v")][name];
            if (viaDbfread.isNull() && t.field(i).isMemo())
                viaDbfread = QString();
            // Where our value is null there is nothing to compare with dbfread's blank; the flag
            // byte has covered it.
            if (ours != QJsonValue(QStringLiteral("NULL")))
                EXPECT_EQ(viaDbfread, ours) << "dbfread, record " << r + 1 << ", " << name.toStdString();
        }
    }
}

// The opposite direction: python3-dbf creates the table, reads its own records back as the
// expected values, and VfpTable has to agree with them.
TEST(VfpInterop, TablesWrittenByPythonDbfReadWithTheirValues)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbf")))
        GTEST_SKIP() << "python3-dbf is not installed";
    QTemporaryDir dir;
    // One single-byte and one multi-byte code page. The cp1252 text has curly quotes, a dash and
    // the euro sign, which Latin-1 lacks, so decoding the column as Latin-1 would show up as a
    // difference.
    for (const char* codePage : { "cp1252", "utf8" }) {
        const QString path = dir.filePath(QStringLiteral("theirs_%1.dbf").arg(QLatin1String(codePage)));
        // Four records: full, null in the seven columns that accept it, deleted, and one with None
        // in some columns. The expected values are read back from the table after writing, so they
        // include python3-dbf's own conversions. The text repeated 500 times makes a long memo,
        // and the picture bytes contain NUL and 0xff.
        const QJsonDocument doc = runJson(QStringLiteral(R"PY(
import dbf
cp = sys.argv[2]
text = 'café – “quotes” € Œuvre' if cp == 'cp1252' else 'Ελληνικά и русский 日本語'
t = dbf.Table(sys.argv[1], 'NAME C(80) NULL; AGE I NULL; PRICE N(10,2) NULL; SCORE B NULL; BORN D NULL; '
              'SEEN T NULL; OK L NULL; DOC M; PIC P; BLOB G', dbf_type='vfp', codepage=cp)
t.open(dbf.READ_WRITE)
t.append((text, 12, 99.5, -1.75, datetime.date(2001, 2, 3), datetime.datetime(1999, 12, 31, 23, 59, 58, 125000),
          True, ' '.join([text] * 500), b'\x00IMG\xff', b'general'))
t.append((dbf.Null,) * 7 + ('', b'', b''))
t.append(('gone', 1, 2.0, 3.0, datetime.date(2020, 1, 1), datetime.datetime(2020, 1, 1, 1, 1, 1), False, 'x', b'', b''))
dbf.delete(t[2])
t.append(('plain', -5, None, 0.0, None, None, False, 'y', b'', b''))
out = []
for r in t:
    out.append({'deleted': dbf.is_deleted(r), 'v': {k.upper(): norm(r[k]) for k in t.field_names}})
t.close()
print(json.dumps(out))
)PY"),
            { path, QLatin1String(codePage) });
        VfpTable t;
        t.open(path);
        // The third record is deleted and the Python loop lists it too, so it must be visible for
        // the numbers to match.
        t.setShowDeleted(true);
        const QJsonArray recs = doc.array();
        // recordCount() counts deleted records as well, so both sides give 4.
        ASSERT_EQ(recs.size(), t.recordCount());
        for (int r = 0; r < recs.size(); ++r) {
            t.goTo(r + 1);
            const QJsonObject theirs = recs.at(r).toObject();
            EXPECT_EQ(t.isDeleted(), theirs[QStringLiteral("deleted")].toBool());
            for (int i = 0; i < t.fieldCount(); ++i) {
                const QString name = t.field(i).name;
                QJsonValue expected = theirs[QStringLiteral("v")][name];
                // python3-dbf writes None as a blank value and reads a blank number or date back as None;
                // we read such blanks as null.
                if (expected.isNull())
                    expected = QStringLiteral("NULL");
                // The message names the code page, as the same record and column are checked once
                // for cp1252 and once for utf8.
                EXPECT_EQ(ourValue(t, i), expected) << codePage << " record " << r + 1 << " " << name.toStdString();
            }
        }
    }
}

// Currency columns hold a 64-bit count of ten-thousandths: every digit of the largest values comes
// back as dbfread reads it, beyond the 15 or so that a double keeps.
TEST(VfpInterop, CurrencyKeepsEveryDigit)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("money.dbf"));
    VfpTableFiles::create(path, QStringLiteral("AMOUNT,CURRENCY,8"));
    // The first two are the ends of the signed 64-bit range: 9223372036854775807 and
    // -9223372036854775808 ten-thousandths. 900000000000.0001 checks the last decimal of a large
    // amount. A comma is accepted as the decimal sign, trailing zeros are not shown (1.50 gives
    // 1.5), and doubles and integers are scaled like texts: 2.25 is stored as 22500 and 7 as
    // 70000.
    const struct {
        QVariant in;
        QString text; // as we show it and as dbfread reads it
    } cases[] = {
        { QStringLiteral("922337203685477.5807"), QStringLiteral("922337203685477.5807") },
        { QStringLiteral("-922337203685477.5808"), QStringLiteral("-922337203685477.5808") },
        { QStringLiteral("900000000000.0001"), QStringLiteral("900000000000.0001") },
        { QStringLiteral("12345678901234,56"), QStringLiteral("12345678901234.56") },
        { QStringLiteral("-0.0005"), QStringLiteral("-0.0005") },
        { QStringLiteral("1.50"), QStringLiteral("1.5") },
        { 2.25, QStringLiteral("2.25") },
        { qint64(7), QStringLiteral("7") },
    };
    {
        VfpTable t;
        t.open(path);
        for (const auto& c : cases) {
            t.append();
            t.setValue(0, c.in);
            t.post();
        }
    }
    // Calls runPython directly instead of runJson, because norm() turns a Decimal into a float and
    // would lose the last digits. The amounts travel as strings. Whole amounts go through int, as
    // a normalised Decimal may print with an exponent: 10 becomes 1E+1.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, json, dbfread
t = dbfread.DBF(sys.argv[1], load=True)
print(json.dumps([str(r['AMOUNT'].normalize()) if r['AMOUNT'] % 1 else str(int(r['AMOUNT'])) for r in t.records]))
)PY"),
        { path });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray viaDbfread = QJsonDocument::fromJson(r.out.toUtf8()).array();
    // The loop below reads one array element per case, so a different count has to stop the test
    // here.
    ASSERT_EQ(viaDbfread.size(), std::size(cases));
    VfpTable t;
    t.open(path);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        t.goTo(i + 1);
        EXPECT_EQ(viaDbfread.at(i).toString(), cases[i].text) << "dbfread, record " << i + 1;
        // Compared as text; a comparison as doubles could not tell neighbouring ten-thousandths
        // apart at this size.
        EXPECT_EQ(t.text(0), cases[i].text) << "ours, record " << i + 1;
    }
    // A value beyond the column's range is refused, not wrapped.
    t.append();
    // The same digits are accepted above with a minus sign. Positive, they need a count of 2^63,
    // one more than a signed 64-bit integer holds. The refusal comes from setValue itself, before
    // any post.
    EXPECT_THROW(t.setValue(0, QStringLiteral("922337203685477.5808")), vx::TableError);
}
