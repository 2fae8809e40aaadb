// The delimited-text stream: records against Python's csv module, the column types, line ends, the
// byte-order mark, the empty file, a record too long and Cancel; the date and time classification against
// Qt's own parsing of the same formats.
#include "TestSupport.h"

#include "export/DelimitedStream.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

#include <mutex>
#include <random>

using namespace vx;

namespace
{

// Runs one analysing scan and returns its packed result. With piece above 0 the bytes go in as
// consecutive slices, the last one shorter: 10 bytes with piece 4 go in as 4, 4 and 2. finish()
// has to come before analysisResult(), because only then does the scan learn that no more input
// follows.
QString analyse(const QByteArray& bytes, DelimitedStreamSettings s = {}, qsizetype piece = 0)
{
    DelimitedScan scan(s, DelimitedScan::Mode::Analyse);
    if (piece <= 0)
        scan.feed(bytes.constData(), bytes.size());
    else
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            scan.feed(bytes.constData() + at, std::min(piece, bytes.size() - at));
    scan.finish();
    return scan.analysisResult();
}

// "type:length:name" per column.
QStringList columns(const QString& result)
{
    // An entry is type, length, name and description in that order; the first three are kept, so
    // descriptions play no part in these comparisons.
    QStringList out;
    for (const QString& e : result.split(QLatin1Char(kColumnSeparator))) {
        const QStringList p = e.split(QLatin1Char(kPartSeparator));
        out << p.mid(0, 3).join(QLatin1Char(':'));
    }
    return out;
}

// Collects the records of a Records scan, each one byte array with its fields joined by \x1e. The
// callback is set before the first feed, since a record completed earlier would be lost, and
// finish() brings out a last record that has no line end.
QList<QByteArray> records(const QByteArray& bytes, DelimitedStreamSettings s = {})
{
    QList<QByteArray> out;
    DelimitedScan scan(s, DelimitedScan::Mode::Records);
    scan.onRecord = [&](const QByteArray& r) { out << r; };
    scan.feed(bytes.constData(), bytes.size());
    scan.finish();
    return out;
}

} // namespace

TEST(DelimitedStream, ColumnTypesFollowTheValues)
{
    const QByteArray file = "int\tthousands\tneg\tdash\tlate\tnone\tdate\tstamp\ttime\twidening\tmixed\r\n"
                            "1\t1,234\t-0.5\t12-3\t\t\t2020-01-31\t2020-01-31 10:11:12\t10:11:12\t5\t2020-01-31\r\n"
                            "22\t5\t3\t4\t7\t\t1999-12-31\t1999-12-31T00:00:01\t23:59:59\t5.25\t10:11:12\r\n";
    const QStringList want { "I:2:int", "I:5:thousands", "F:4:neg", "S:4:dash", "S:1:late", "U:0:none", "D:10:date",
        "DT:19:stamp", "T:8:time", "F:4:widening", "S:10:mixed" };
    EXPECT_EQ(columns(analyse(file)), want);
    // Fed a byte at a time (the worker's pieces end anywhere), the result is the same.
    EXPECT_EQ(analyse(file, {}, 1), analyse(file));
    // Without data rows the entries hold the names alone.
    EXPECT_EQ(analyse("a\tb\n"), QStringLiteral("\x1e\x1e" "a\x1e\x1d\x1e\x1e" "b\x1e"));
    // Descriptions in row 2, data from row 3.
    DelimitedStreamSettings s;
    s.containsDescription = true;
    s.descriptionRowStartsAt = 2;
    s.dataRowStartsAt = 3;
    EXPECT_EQ(analyse("A\tB\nAge in years\tName\n30\tbob\n", s), QStringLiteral("I\x1e" "2\x1e" "A\x1e" "Age in years\x1dS\x1e" "3\x1e" "B\x1eName"));
}

// The classification reads the formats by hand (it runs for every field of a date column); Qt's
// fromString over the same format lists is the reference, on hand-picked texts and on random texts made
// of digits and the separators.
int qtClassification(const QString& text, bool extended)
{
    // The result is 0 for neither, 1 for a time, 2 for a date and 3 for a date with a time;
    // ClassifyDateTimeString must return the same codes. Blanks around the text do not count.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    const QStringList dates { "yyyy-MM-dd", "yyyy/MM/dd" };
    // Accepted only when extended is set. Day-first and month-first forms are both listed, so
    // 13/01/2000 and 01/13/2000 are both dates.
    const QStringList extendedDates { "dd/MM/yyyy", "MM/dd/yyyy", "dd.MM.yyyy", "d/M/yyyy", "M/d/yyyy", "d.M.yyyy" };
    const QStringList times { "hh:mm:ss", "hh:mm:ss.zzz" };
    const QStringList extendedTimes { "hh:mm", "h:mm", "h:mm:ss" };
    auto isDate = [&](const QString& s) {
        for (const QString& f : extended ? dates + extendedDates : dates)
            if (QDate::fromString(s, f).isValid())
                return true;
        return false;
    };
    auto isTime = [&](const QString& s) {
        for (const QString& f : extended ? times + extendedTimes : times)
            if (QTime::fromString(s, f).isValid())
                return true;
        return false;
    };
    // Only the first blank or T splits the text. A leading T, as in "T10:11:12", gives split 0 and
    // no date part, so the text ends as 0. The second half is trimmed, which lets "2020-01-31
    // 10:11" pass with its two blanks, though only in extended mode, because hh:mm is an extended
    // format.
    qsizetype split = -1;
    for (qsizetype i = 0; i < t.size() && split < 0; ++i)
        if (t[i] == u' ' || t[i] == u'T')
            split = i;
    if (split > 0 && isDate(t.left(split)) && isTime(t.mid(split + 1).trimmed()))
        return 3;
    if (isDate(t))
        return 2;
    if (isTime(t))
        return 1;
    return 0;
}

TEST(DelimitedStream, DateAndTimeClassificationEqualsQtsParsing)
{
    const QStringList picked { "2024-03-10", "2024/03/10", "-2024-03-10", "+2024-03-10", "2024-3-10", "2024-02-30",
        "0000-01-01", "02024-03-10", "1/1/2000", "01/01/2000", "13/01/2000", "01/13/2000", "001/01/2000", "1.1.2000",
        "31.12.1999", "01/01/20000", "1:02:03", "01:02:03", "01:2:03", "01:02:03.045", "01:02:03.4", "24:00:00",
        "23:59", "1:02", "9:5", "2020-01-31 10:11:12", "2020-01-31T10:11:12.500", "2020-01-31T", " 2020-01-31  ",
        "2020-01-31  10:11", "T10:11:12", "2020-01-31 x", "", " ", "12-3", "٢٠٢٤-٠٣-١٠" };
    for (bool extended : { true, false })
        for (const QString& t : picked)
            EXPECT_EQ(ClassifyDateTimeString(t, extended), qtClassification(t, extended)) << t.toStdString() << " " << extended;
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing text turns
    // up again at the same n in the next run.
    std::mt19937 random(20261214);
    const QString alphabet = QStringLiteral("0123456789012345678901-/.: T");
    int dated = 0;
    for (int n = 0; n < 60000; ++n) {
        QString t;
        const int length = 1 + int(random() % 24);
        for (int i = 0; i < length; ++i)
            t += alphabet[int(random() % alphabet.size())];
        const bool extended = n % 2 == 0;
        const int want = qtClassification(t, extended);
        dated += want != 0;
        ASSERT_EQ(ClassifyDateTimeString(t, extended), want) << t.toStdString() << " " << extended;
    }
    // Texts shaped like dates and times, so that the valid ones are many.
    for (int n = 0; n < 60000; ++n) {
        auto num = [&](int digits) {
            QString d;
            // The first digit is 0, 1 or 2, which keeps many months, days and hours in range: a
            // two-digit number lies between 00 and 29.
            for (int i = 0; i < digits; ++i)
                d += QChar(u'0' + int(random() % (i == 0 ? 3 : 10)));
            return d;
        };
        const QString seps = QStringLiteral("-/.:");
        // The second separator is drawn anew one time in four and then equals the first one time
        // in four, so about 3 texts in 16 have mixed separators, as in 2020-01/05, which no format
        // allows.
        const QChar a = seps[int(random() % 4)], b = random() % 4 == 0 ? seps[int(random() % 4)] : a;
        QString t = random() % 2 ? num(4) + a + num(1 + int(random() % 2)) + b + num(1 + int(random() % 3))
                                 : num(1 + int(random() % 2)) + a + num(1 + int(random() % 2)) + b + num(2 + int(random() % 3));
        if (random() % 3 == 0)
            t += (random() % 2 ? u' ' : u'T') + num(1 + int(random() % 2)) + u':' + num(2) + (random() % 2 ? u':' + num(2) : QString());
        const bool extended = n % 2 == 0;
        const int want = qtClassification(t, extended);
        dated += want != 0;
        ASSERT_EQ(ClassifyDateTimeString(t, extended), want) << t.toStdString() << " " << extended;
    }
    // Without this lower bound both loops could pass by comparing little else than zeros with
    // zeros.
    EXPECT_GT(dated, 2000) << "the random texts reach the valid forms";
}

TEST(DelimitedStream, QuotesLineEndsAndEmptyLines)
{
    const QByteArray crlf = "a\tb\r\n\"x\ty\"\t\"a\"\"b\"\r\n\r\n\"line\r\nbreak\"\tz\r\n";
    QByteArray lf = crlf;
    // The replacement also reaches the break inside the quoted field, which is data, so the third
    // record differs in the LF version.
    lf.replace("\r\n", "\n");
    const QList<QByteArray> want { "x\ty\x1e" "a\"b", "", "line\r\nbreak\x1ez" };
    EXPECT_EQ(records(crlf), want);
    QList<QByteArray> wantLf = want;
    wantLf[2] = "line\nbreak\x1ez";
    EXPECT_EQ(records(lf), wantLf);
    // Two equal line breaks are two record ends; an empty line does not shift the row numbers.
    DelimitedStreamSettings noEmpty;
    noEmpty.processEmptyRecords = false;
    EXPECT_EQ(records("n\n\n1\n2", noEmpty), (QList<QByteArray> { "1", "2" }));
    EXPECT_EQ(columns(analyse("n\n\n\n1\n2\n")), QStringList { "I:1:n" });
    // A chosen record delimiter; quotes without meaning.
    DelimitedStreamSettings semi;
    // With ; as the record delimiter the line feed is ordinary data and remains inside "c\nd". The
    // quote marks stay in the field too, and dataRowStartsAt 1 makes the first row a record
    // instead of a header.
    semi.recordDelimiter = ';';
    semi.ignoreQuote = true;
    semi.dataRowStartsAt = 1;
    EXPECT_EQ(records("\"a\"\tb;c\nd", semi), (QList<QByteArray> { "\"a\"\x1e" "b", "c\nd" }));
}

TEST(DelimitedStream, RecordsEqualPythonsCsvModule)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.csv"));
    const QByteArray bytes = "h1,h2,h3\r\n1,\"two, 2\",3\r\n\"q\"\"uote\",,\"multi\nline\"\n\"ü\",é,\"\"\r\nlast,row,\"x\"\"\"";
    ASSERT_TRUE(vxtest::writeFile(path, bytes));
    // newline='' hands the line breaks to csv unchanged. The script drops the header and the empty
    // rows and joins the fields with character 30, as the stream does, so both lists compare as
    // strings.
    const auto py = vxtest::runPython(QStringLiteral(R"PY(
import csv, sys, json
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    rows = [r for r in csv.reader(f)]
print(json.dumps([chr(30).join(r) for r in rows[1:] if r]))
)PY"),
        { path });
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    QStringList want;
    for (const auto& v : QJsonDocument::fromJson(py.out.toUtf8()).array())
        want << v.toString();

    DelimitedStream stream;
    stream.settings.fileName = path;
    stream.settings.fieldDelimiter = ',';
    stream.settings.processEmptyRecords = false;
    std::mutex lock;
    QStringList got;
    stream.onReadRecord = [&](const QByteArray& r) {
        std::lock_guard l(lock);
        got << QString::fromUtf8(r);
    };
    bool finished = false;
    stream.onRecordsFinished = [&](quint32, bool cancelled) { finished = !cancelled; };
    stream.Start(DelimitedScan::Mode::Records);
    ASSERT_TRUE(vxtest::waitUntil([&] { return finished; }, 30000));
    EXPECT_EQ(got, want);
    EXPECT_EQ(stream.RecordCount(), want.size());
    EXPECT_TRUE(stream.IsUTF8());
    EXPECT_FALSE(stream.IsPlainAscii());
}

TEST(DelimitedStream, MarksErrorsAndTheEmptyFile)
{
    QTemporaryDir dir;
    DelimitedStream stream;
    bool finished = false;
    // The same stream goes through all the file cases and finished is not reset in between, so the
    // check after the empty file covers the two error cases before it as well.
    stream.onAnalyseFinished = [&](quint32, bool) { finished = true; };

    stream.StartAndWait(true, 5);
    EXPECT_EQ(stream.ErrorMessage(), QStringLiteral("File name not specified."));

    stream.settings.fileName = dir.filePath(QStringLiteral("none.tab"));
    stream.StartAndWait(true, 5);
    EXPECT_EQ(stream.ErrorMessage(), QStringLiteral("File %1 not found.").arg(stream.settings.fileName));

    const QString empty = dir.filePath(QStringLiteral("empty.tab"));
    ASSERT_TRUE(vxtest::writeFile(empty, QByteArray()));
    stream.settings.fileName = empty;
    stream.StartAndWait(true, 5);
    EXPECT_EQ(stream.ErrorMessage(), QStringLiteral("File %1 is empty.").arg(empty));
    EXPECT_TRUE(stream.AnalysisResult().isEmpty());
    EXPECT_FALSE(finished) << "an empty file has no finished event";

    const QString bom = dir.filePath(QStringLiteral("bom.tab"));
    ASSERT_TRUE(vxtest::writeFile(bom, "\xEF\xBB\xBFname\tb\n1\tx\n"));
    stream.settings.fileName = bom;
    stream.StartAndWait(true, 5);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(stream.HasError());
    EXPECT_TRUE(stream.HasBOM());
    EXPECT_TRUE(stream.IsUTF8());
    EXPECT_TRUE(stream.IsPlainAscii());
    EXPECT_EQ(columns(stream.AnalysisResult()), (QStringList { "I:1:name", "S:1:b" }));

    DelimitedStreamSettings small;
    small.maxRecordSize = 8;
    DelimitedScan scan(small, DelimitedScan::Mode::Analyse);
    // The 14 bytes are the header with its line feed (4) and the data row with its own (10). The
    // header's three characters fit the limit of 8, the row's nine do not, so feed returns false.
    EXPECT_FALSE(scan.feed("a\tb\n123456789\n", 14));
    EXPECT_EQ(scan.error(), QStringLiteral("Record size exceeds maximum allowed."));
}

TEST(DelimitedStream, CancelStopsTheWorkerSoon)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.tab"));
    QByteArray line = "12345\tsome words here\t1.5\n";
    QByteArray bytes;
    bytes.reserve(40 << 20);
    // A line has 26 bytes, so the file holds about 1.6 million of them and nearly all are still
    // ahead at record 1000.
    while (bytes.size() < (40 << 20))
        bytes += line;
    ASSERT_TRUE(vxtest::writeFile(path, bytes));
    DelimitedStream stream;
    stream.dllCall = true;
    stream.settings.fileName = path;
    std::atomic<bool> finished { false }, wasCancelled { false };
    std::atomic<qint64> seen { 0 };
    stream.onReadRecord = [&](const QByteArray&) {
        // The pause holds the worker inside the callback at record 1000, which gives the test time
        // to see the count and call Cancel.
        if (++seen == 1000)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    // wasCancelled is stored before finished. The test reads it as soon as finished turns true, so
    // the other order could show a stale false.
    stream.onRecordsFinished = [&](quint32, bool c) {
        wasCancelled = c;
        finished = true;
    };
    stream.Start(DelimitedScan::Mode::Records);
    ASSERT_TRUE(vxtest::waitUntil([&] { return seen.load() >= 1000; }, 30000));
    QElapsedTimer t;
    t.start();
    stream.Cancel();
    ASSERT_TRUE(vxtest::waitUntil([&] { return finished.load(); }, 30000));
    EXPECT_TRUE(wasCancelled);
    EXPECT_LT(stream.RecordCount(), qint64(bytes.size() / line.size()));
    EXPECT_LT(t.elapsed(), 5000) << "a loaded machine may be slow, but not this slow";
}

TEST(DelimitedStream, BufferSizeFollowsTheFile)
{
    // The expected size is the largest power of two below the file size, at least 128 and at most
    // 2097152: 1024 gives 512, 1025 gives 1024. Free memory, when given, caps it at half: 10000
    // gives 5000. A cluster size rounds it down to whole clusters: 8192 becomes 6000 with clusters
    // of 3000 and stays 8192 with 4096. A 0 in either place sets no limit.
    struct Case {
        qint64 size, freeMemory;
        quint32 cluster, want;
    } cases[] = {
        { 1024, 0, 0, 512 }, { 1025, 0, 0, 1024 }, { 2048, 0, 0, 1024 }, { 256, 0, 0, 128 }, { 10, 0, 0, 128 },
        { qint64(1) << 40, 0, 0, 2097152 }, { 100000, 10000, 0, 5000 }, { 10000, 0, 3000, 6000 }, { 10000, 0, 4096, 8192 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(automaticBufferSize(c.size, c.freeMemory, c.cluster), c.want) << c.size;
}
