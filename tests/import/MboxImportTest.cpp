// Mail boxes: the separator rule and the chunked split, the sender address, column names, and whole
// imports checked against Python's mailbox and email packages (the table read by dbfread); the
// "Import Mbox" window and the new-project import of a ".mbox".
#include "import/MboxImport.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/richtext/RtfToText.h"
#include "common/settings/Settings.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/table/VfpTable.h"
#include "engine/run/Session.h"
#include "import/ImportDispatch.h"
#include "import/MailMessage.h"
#include "import/MboxSplitter.h"
#include "import/ui/MboxImportDialog.h"
#include "import/ui/NewProjectDialog.h"
#include "mainwindow/MainState.h"
#include "mainwindow/open/ProjectOpening.h"

#include "ImportProjectTest.h"
#include "TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

using namespace vx;

namespace
{

QList<QByteArray> splitAtOnce(const QByteArray& bytes)
{
    QList<QByteArray> out;
    MboxSplitter s([&](QByteArray m) { out << m; });
    s.feed(bytes);
    s.finish();
    return out;
}

QList<QByteArray> splitInChunks(const QByteArray& bytes)
{
    QList<QByteArray> out;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_TRUE(SplitMboxFile(buffer, [&](QByteArray m) { out << m; }));
    return out;
}

TEST(MboxSplitter, SeparatorLines)
{
    const struct {
        const char* line;
        bool separator;
    } cases[] = {
        { "From alice@example.org Mon Mar 04 09:05:00 2024", true },
        { "From alice@example.org Mon Mar  4 09:05:00 2024", true }, // asctime's blank-padded day
        { "From alice@example.org Mon Mar 4 09:05:00 2024", true },
        { "From alice@example.org Sun Dec 31 23:59:59 2023 +0100", true },
        // Envelope senders without "@", as python's mailbox module and some mail programs write them: a
        // separator with a whole date, the year included.
        { "From MAILER-DAEMON Fri Dec 18 13:46:27 2026", true },
        { "From MAILER-DAEMON Mon Mar  4 09:05:00 2024", true },
        { "From - Mon Mar 04 09:05:00 2024", true },
        { "From MAILER-DAEMON Wed Dec 12 13:14:15 PST 2001", true },
        { "From - Sun Dec 31 23:59:59 +0100 2023 remote from x", true },
        { "From MAILER-DAEMON Mon Mar 04 09:05:00", false }, // no year
        { "From MAILER-DAEMON Mon Mar 04 09:05:00 24", false },
        { "From MAILER-DAEMON Mon Mar 04 09:05:00 2024x", false },
        { "From here Monday March 4 09:05:00 2024", false }, // no weekday and month abbreviations
        { "From me to you 12 09:05:00 2024", false },
        { "From  Mon Mar 04 09:05:00 2024", false }, // no sender
        { "From - mon mar 04 09:05:00 2024", false },
        { ">From alice@example.org Mon Mar 04 09:05:00 2024", false },
        { " From alice@example.org Mon Mar 04 09:05:00 2024", false },
        { "From alice@example.org Mon Mar 104 09:05:00 2024", false },
        { "From alice@example.org Mon Mar 04 9:05:00 2024", false },
        { "From: alice@example.org", false },
        { "From the desk of alice@example.org", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsMboxSeparatorLine(c.line), c.separator) << c.line;
}

TEST(MboxSplitter, MessagesStartOnlyAfterAnEmptyLine)
{
    const QByteArray a = "From a@x.org Mon Mar  4 09:05:00 2024\n";
    const QByteArray b = "From b@x.org Tue Mar 12 10:00:00 2024\n";
    const struct {
        QByteArray box;
        QList<QByteArray> messages;
    } cases[] = {
        { a + "A\n\n" + b + "B\n", { a + "A\n", b + "B\n" } },
        // A body line that looks like a separator, not after an empty line, stays in its message.
        { a + "A\n" + b + "B\n", { a + "A\n" + b + "B\n" } },
        { a + "\n\n" + b, { a + "\n", b } },
        { "preamble\n\n" + a + "A", { a + "A" } }, // text before the first separator is left out
        { "preamble\n" + a + "A", {} },
        { "x " + a, {} },
        { "From a@x.org Mon Mar  4 09:05:00 2024\r\nA\r\n\r\nFrom b@x.org Tue Mar 12 10:00:00 2024\r\nB\r\n",
            { "From a@x.org Mon Mar  4 09:05:00 2024\r\nA\r\n", "From b@x.org Tue Mar 12 10:00:00 2024\r\nB\r\n" } },
        { "From a@x.org Mon Mar  4 09:05:00 2024\rA\r\rFrom b@x.org Tue Mar 12 10:00:00 2024\rB",
            { "From a@x.org Mon Mar  4 09:05:00 2024\rA\r", "From b@x.org Tue Mar 12 10:00:00 2024\rB" } },
        { QByteArray(), {} },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitAtOnce(c.box), c.messages) << c.box.toStdString();
        EXPECT_EQ(splitInChunks(c.box), c.messages) << c.box.toStdString();
    }
}

// A box whose separators give no address ("From MAILER-DAEMON <date>", "From - <date>"): each
// separator after an empty line starts a message, a body line beginning "From " does not.
TEST(MboxSplitter, SeparatorsWithoutAnAddress)
{
    const QByteArray a = "From MAILER-DAEMON Fri Dec 18 13:46:27 2026\n";
    const QByteArray b = "From - Mon Mar  4 09:05:00 2024\n";
    const struct {
        QByteArray box;
        QList<QByteArray> messages;
    } cases[] = {
        { a + "A\n\n" + a + "B\n\n" + a + "C\n", { a + "A\n", a + "B\n", a + "C\n" } },
        { b + "A\n\n" + b + "B\n", { b + "A\n", b + "B\n" } },
        { a + "A\n\nFrom the desk of Alice\n\n>From - x\n", { a + "A\n\nFrom the desk of Alice\n\n>From - x\n" } },
        { a + "A\n" + b + "B\n", { a + "A\n" + b + "B\n" } }, // not after an empty line
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitAtOnce(c.box), c.messages) << c.box.toStdString();
        EXPECT_EQ(splitInChunks(c.box), c.messages) << c.box.toStdString();
    }
}

TEST(MboxSplitter, ChunkBordersChangeNothing)
{
    // Messages of many sizes with CR LF line ends, a CR LF cut between two chunks, and a line longer
    // than a chunk: the chunked split gives exactly the messages of a split in one piece.
    QByteArray box;
    int count = 0;
    for (int i = 0; box.size() < 5 * MboxSplitter::kChunkSize; ++i, ++count) {
        box += QByteArray("From s") + QByteArray::number(i)
            + "@x.org Mon Mar  4 09:05:00 2024\r\nSubject: " + QByteArray::number(i) + "\r\n\r\n";
        for (int l = 0; l < (i * 37) % 300; ++l)
            box += "line " + QByteArray::number(l) + "\r\n";
        if (i == 3)
            box += QByteArray(MboxSplitter::kChunkSize + 99, 'x') + "\r\n";
        if (i == 5) // the CR of a line end as the last byte of a chunk
            box += QByteArray(2 * MboxSplitter::kChunkSize - 1 - box.size(), 'y') + "\r\n";
        box += "\r\n";
    }
    ASSERT_EQ(box.at(2 * MboxSplitter::kChunkSize - 1), '\r');
    const QList<QByteArray> whole = splitAtOnce(box);
    EXPECT_EQ(whole.size(), count);
    EXPECT_EQ(splitInChunks(box), whole);
}

// A device that makes a mail box as it is read: one message whose body is a single line of `length`
// bytes, then a short one; nothing of the size is held in the test.
class LongLineBox : public QIODevice
{
public:
    explicit LongLineBox(qint64 length)
        : head_("From a@x.org Mon Mar  4 09:05:00 2024\nSubject: long\n\n")
        , tail_("\n\nFrom b@x.org Mon Mar  4 09:06:00 2024\nSubject: short\n\nend\n")
        , length_(length)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 size() const override { return head_.size() + length_ + tail_.size(); }
    bool atEnd() const override { return at_ >= size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        qint64 n = 0;
        for (; n < maxSize && at_ < size(); ++n, ++at_) {
            if (at_ < head_.size())
                data[n] = head_.at(at_);
            else if (at_ < head_.size() + length_)
                data[n] = 'x';
            else
                data[n] = tail_.at(at_ - head_.size() - length_);
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray head_, tail_;
    qint64 length_;
    qint64 at_ = 0;
};

TEST(MboxSplitter, LongLinesCostTheirLengthOnce)
{
    // A body line of 64 MB arrives in 512 chunks; each chunk is searched for a line end once and the kept
    // line grows by doubling (searching the whole kept line again after every chunk took minutes). The
    // split takes a small multiple of merely reading the box, both measured in this thread's processor
    // time (on a busy machine the wall-clock time of either may stretch while the thread waits for a core):
    // about as long as the reading, where searching the whole kept line again takes some ten times as long.
    constexpr qint64 kLength = qint64(64) << 20;
    vxtest::ProcessorClock clock;
    {
        LongLineBox box(kLength);
        QByteArray chunk(MboxSplitter::kChunkSize, Qt::Uninitialized);
        clock.start();
        while (box.read(chunk.data(), chunk.size()) > 0) { }
    }
    const qint64 readMs = clock.elapsed();
    LongLineBox box(kLength);
    QList<qsizetype> sizes;
    clock.restart();
    ASSERT_TRUE(SplitMboxFile(
        box, [&](QByteArray m) { sizes << m.size(); }, {}, {}, {}, 2 * kLength));
    EXPECT_LT(clock.elapsed(), 3 * readMs + 1000) << "reading alone took " << readMs << " ms";
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_EQ(sizes[0], qsizetype(kLength) + 54); // the head, the line and its end
}

// A message beyond the limit is left out with its size, whether it grows by many lines or by one line
// longer than a chunk (dropped as it is read, across chunk boundaries); the messages around it come
// whole, exactly as a split without a limit gives them, and separators are found after a dropped line.
TEST(MboxSplitter, MessagesBeyondTheLimitAreLeftOut)
{
    constexpr qint64 kLimit = 1000;
    const QByteArray from = "From a@x.org Mon Mar  4 09:05:00 2024";
    const QByteArray longLine(3 * MboxSplitter::kChunkSize + 77, 'x'); // over four chunks
    const QByteArray small = from + "\nSubject: s\n\nbody\n";
    const struct {
        const char* name;
        QByteArray box;
        int leftOut;
    } cases[] = {
        { "long line between", small + "\n" + from + "\nSubject: l\n\n" + longLine + "\nafter\n\n" + small, 1 },
        { "many short lines",
            small + "\n" + from + "\n\n" + QByteArray(150, 'y').append('\n').repeated(10) + "\n" + small, 1 },
        { "long last message without line end", small + "\n" + from + "\n\n" + longLine, 1 },
        { "long last message with CR LF", small + "\r\n" + from + "\r\n\r\n" + longLine + "\r\n", 1 },
        { "long line ending in CR", small + "\r" + from + "\r\r" + longLine + "\r\r" + small, 1 },
        // The rest of a dropped line is no empty line: the separator after it is body text.
        { "separator after a dropped line", small + "\n" + from + "\n\n" + longLine + "\n" + small + "\n" + small, 1 },
        { "long separator line", small + "\n" + from + " " + longLine + "\nSubject: l\n\n\n" + small, 1 },
        { "long line before the first separator", longLine + "\n\n" + small, 0 },
        { "just at the limit",
            small + "\n" + from + "\n\n" + QByteArray(kLimit - from.size() - 3, 'z') + "\n\n" + small, 0 },
        { "one over the limit",
            small + "\n" + from + "\n\n" + QByteArray(kLimit - from.size() - 2, 'z') + "\n\n" + small, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a limit, and what a limit must make of it.
        QList<QByteArray> whole;
        MboxSplitter unlimited([&](QByteArray m) { whole << m; }, {}, c.box.size() + 1);
        unlimited.feed(c.box);
        unlimited.finish();
        QList<QByteArray> kept;
        QList<qint64> leftOut;
        for (const QByteArray& m : whole)
            m.size() > kLimit ? void(leftOut << m.size()) : void(kept << m);
        EXPECT_EQ(leftOut.size(), c.leftOut);
        EXPECT_FALSE(kept.isEmpty());

        QList<QByteArray> gotKept;
        QList<qint64> gotLeftOut;
        QBuffer buffer;
        buffer.setData(c.box);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_TRUE(SplitMboxFile(
            buffer, [&](QByteArray m) { gotKept << m; }, {}, {}, [&](qint64 size) { gotLeftOut << size; }, kLimit));
        EXPECT_EQ(gotKept, kept);
        EXPECT_EQ(gotLeftOut, leftOut);

        gotKept.clear();
        gotLeftOut.clear();
        MboxSplitter atOnce([&](QByteArray m) { gotKept << m; }, [&](qint64 size) { gotLeftOut << size; }, kLimit);
        atOnce.feed(c.box);
        atOnce.finish();
        EXPECT_EQ(gotKept, kept);
        EXPECT_EQ(gotLeftOut, leftOut);
    }
}

// A box of one 256 MB line is read without keeping the line: the split takes a small part of the
// box's size (it took twice its size, and a message of it took more again).
TEST(MboxSplitter, AMessageBeyondTheLimitIsNotHeld)
{
    constexpr qint64 kLength = qint64(256) << 20;
    LongLineBox box(kLength);
    QList<qsizetype> sizes;
    QList<qint64> leftOut;
    const qint64 before = vxtest::peakMemory();
    ASSERT_TRUE(SplitMboxFile(
        box, [&](QByteArray m) { sizes << m.size(); }, {}, {}, [&](qint64 n) { leftOut << n; }));
    EXPECT_LT(vxtest::peakMemory() - before, MboxSplitter::kMessageLimit * 5 / 2);
    EXPECT_EQ(sizes.size(), 1);
    EXPECT_EQ(leftOut, QList<qint64> { kLength + 54 });
}

TEST(MailMessage, SenderAddressNamesTheLastPublicHop)
{
    const struct {
        const char* headers;
        const char* address;
    } cases[] = {
        { "Received: from a (a [110.0.0.1]) by b (192.168.0.5)\nReceived: from c (10.0.0.7) by d [172.20.1.1]\n",
            "110.0.0.1" },
        { "Received: from a (127.0.0.1) by b (192.168.1.1)\nReceived: from c (172.31.0.1)\n", "" },
        { "Received: by x (110.0.0.1)\nReceived: from far ([203.0.113.9]) by y\n", "203.0.113.9" },
        { "Received: from a (172.32.0.1)\n", "172.32.0.1" }, // outside 172.16-31
        { "Received: from a (256.1.1.1) by b\n", "" },
        { "Received: from a\n (8.8.8.8)\n", "" }, // only the first line of a header
        { "X-Received: from a (8.8.8.8)\nSubject: (9.9.9.9)\n", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSenderIPAddress(QString::fromLatin1(c.headers)), QString::fromLatin1(c.address)) << c.headers;
}

TEST(MailMessage, ColumnNamesAndRecords)
{
    const struct {
        const char* name;
        QStringList used;
        const char* column;
    } names[] = {
        { "SUBJECT", { "SUBJECT" }, "SUBJEC1" },
        { "SUBJECT", { "SUBJECT", "SUBJEC1" }, "SUBJEC2" },
        { "Sent To", {}, "SENT_TO" },
        { "Sender IP Address", {}, "SENDER_IP" },
        { "12from", {}, "FROM" },
        { "a--b", {}, "A_B" },
        { "IP", { "ip" }, "I1" },
        { "x", {}, "X" },
    };
    for (const auto& n : names)
        EXPECT_EQ(MakeMailFieldName(QString::fromLatin1(n.name), n.used), QString::fromLatin1(n.column)) << n.name;

    const QChar rs(30);
    EXPECT_EQ(SplitMailRecord(QStringLiteral("a") + rs + "b", 3), QStringList({ "a", "b", "" }));
    EXPECT_EQ(
        SplitMailRecord(QStringLiteral("a") + rs + "b" + rs + "c", 2), QStringList({ "a", QString("b") + rs + "c" }));
    EXPECT_EQ(
        PlainTextToHtml(QStringLiteral("a\r\nb\rc\nd < e")), QStringLiteral("<html>a<br>b<br>c<br>d &lt; e</html>"));
    EXPECT_EQ(ReplaceTypographicEntities(QStringLiteral("It&#8217;s &#8220;x&#8221; &#8211; y")),
        QStringLiteral("It's \"x\" - y"));
}

class MboxImportTest : public ImportProjectTest
{
protected:
    // The checker's box; with its own envelopes python's mailbox module writes its separators.
    QString makeBox(bool pythonEnvelopes = false)
    {
        const QString box = dir.filePath(QStringLiteral("mail.mbox"));
        QStringList args { QStringLiteral("make"), box };
        if (pythonEnvelopes)
            args << QStringLiteral("python-envelopes");
        const auto r
            = vxtest::runPython(QString::fromUtf8(vxtest::readFile(vxtest::fixture("import/mbox_check.py"))), args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return box;
    }

    // Writes the box as `name` in the test folder and imports its subjects and bodies under the limits
    // into `base` (the same name's folder), what the user is told kept in `told`; the box's path.
    QString importSubjectsAndBodies(
        MboxImport& mbox, const QString& name, const QByteArray& box, const ReadLimits& limits, QStringList& told)
    {
        const QString path = dir.filePath(name + QStringLiteral(".mbox"));
        EXPECT_TRUE(vxtest::writeFile(path, box));
        mbox.setLimits(limits);
        mbox.setMessageError([&](const QString& text) { told << text; });
        QString error;
        EXPECT_TRUE(mbox.import(path, { MailField::Subject, MailField::Body }, tableBase(name), &error))
            << error.toStdString();
        return path;
    }
    QString tableBase(const QString& name) const { return dir.filePath(name + QStringLiteral("/MRWProj")); }
};

TEST_F(MboxImportTest, ValuesEqualWhatPythonsEmailReads)
{
    const QString box = makeBox();
    const QString base = dir.filePath(QStringLiteral("out/MRWProj"));
    MboxImport mbox(session.program().DataFolder);
    QString error;
    ASSERT_TRUE(mbox.import(box, { 0, 1, 2, 3, 4, 5, 6 }, base, &error)) << error.toStdString();
    EXPECT_EQ(mbox.messageCount(), 4);
    const auto r = vxtest::runPython(QString::fromUtf8(vxtest::readFile(vxtest::fixture("import/mbox_check.py"))),
        { QStringLiteral("check"), box, base + QStringLiteral(".dbf") });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    // Bodies: the HTML part when there is one, else the plain text with its line breaks, as rich text.
    const QJsonArray bodies = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(bodies.size(), 4);
    VfpTable t;
    t.open(base + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
    const QStringList expected[] = { { "First line", ">From the desk of Alice", "",
                                         ">From alice@example.org Mon Mar 4 09:05:00 2024", "last < & line" },
        { "It's the HTML report" }, { "Déjà vu in HTML" }, { "Line one", "Line two" } };
    int n = 0;
    for (t.first(); !t.eof(); t.next(), ++n) {
        const QByteArray rtf = t.value("BODY").toByteArray();
        EXPECT_TRUE(rtf.startsWith("{\\rtf")) << n;
        const QString text = RtfStringToText(rtf).trimmed();
        EXPECT_EQ(text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n|\u2028"))).join('|'), expected[n].join('|'))
            << n;
        EXPECT_EQ(bodies.at(n).toObject().value("html").toBool(), n == 1 || n == 2) << n;
        EXPECT_EQ(t.text("R3C_N0").trimmed().size(), 10);
    }
    t.close();

    // The variable structure names each field by its shown name; the options describe a case by sender
    // and subject; the record file is gone.
    const QString str = QString::fromUtf8(vxtest::readFile(base + QStringLiteral(".str")));
    EXPECT_TRUE(str.startsWith(QStringLiteral("FROM\t1\t0\t0\t0\t\t1\t\t1\t\t-1\t0\t\tFrom\t"))) << str.toStdString();
    EXPECT_TRUE(str.contains(QStringLiteral("\nIP\t1\t0\t0\t0\t\t1\t\t1\t\t-1\t0\t\tSender IP Address\t")));
    EXPECT_EQ(str.count(QLatin1Char('\n')), 7);
    const QString wpj = QString::fromUtf8(vxtest::readFile(base + QStringLiteral(".wpj")));
    EXPECT_TRUE(wpj.contains(QStringLiteral("Description={FROM} - {SUBJECT}"))) << wpj.toStdString();
    EXPECT_TRUE(wpj.contains(QStringLiteral("Case Tree=1")));
    EXPECT_EQ(QDir(dir.path()).entryList(QStringList { QStringLiteral("*.tmp") }, QDir::Files), QStringList());
}

// A box as python's mailbox module writes it when the messages bring no envelope: three messages under
// "From MAILER-DAEMON <date>" separators, each value as Python's email package reads it.
TEST_F(MboxImportTest, BoxWithPythonsOwnSeparators)
{
    const QString box = makeBox(true);
    const QByteArray bytes = vxtest::readFile(box);
    ASSERT_EQ(bytes.count("\nFrom MAILER-DAEMON "), 2) << bytes.toStdString();
    ASSERT_TRUE(bytes.startsWith("From MAILER-DAEMON ")) << bytes.toStdString();
    const QString base = dir.filePath(QStringLiteral("daemon/MRWProj"));
    MboxImport mbox(session.program().DataFolder);
    QString error;
    ASSERT_TRUE(mbox.import(box, { 0, 1, 2, 3, 4, 5, 6 }, base, &error)) << error.toStdString();
    EXPECT_EQ(mbox.messageCount(), 3);
    const auto r = vxtest::runPython(QString::fromUtf8(vxtest::readFile(vxtest::fixture("import/mbox_check.py"))),
        { QStringLiteral("check"), box, base + QStringLiteral(".dbf") });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(r.out.toUtf8()).array().size(), 3);
}

// Messages are read on worker threads a batch at a time: a box of several batches gives the table that
// reading its messages one by one gives, in the box's order.
TEST_F(MboxImportTest, ReadingOnWorkerThreadsChangesNothing)
{
    QByteArray box;
    for (int i = 0; i < 700; ++i) {
        box += "From sender" + QByteArray::number(i % 7) + "@example.org Mon Mar  4 09:05:00 2024\n";
        box += "From: Sender " + QByteArray::number(i % 7) + " <sender" + QByteArray::number(i % 7) + "@example.org>\n";
        box += "Subject: Message " + QByteArray::number(i) + "\nDate: Mon, 04 Mar 2024 09:05:00 +0100\n";
        box += "Received: from mx (mx [110.0.0." + QByteArray::number(i % 250) + "]) by local (192.168.0.5)\n";
        if (i % 3 == 0)
            box += "Content-Type: text/html; charset=utf-8\n\n<html><body><p>HTML <b>body</b> " + QByteArray::number(i)
                + "</p></body></html>\n\n";
        else
            box += "Content-Type: text/plain; charset=utf-8\n\nPlain body " + QByteArray(i % 40, 'x')
                + "\nline  two\n\n";
    }
    const QString path = dir.filePath(QStringLiteral("many.mbox"));
    ASSERT_TRUE(vxtest::writeFile(path, box));
    const QList<int> fields { 0, 3, 4, 5, 6 };
    const QString base = dir.filePath(QStringLiteral("many/MRWProj"));
    MboxImport mbox(session.program().DataFolder);
    QString error;
    ASSERT_TRUE(mbox.import(path, fields, base, &error)) << error.toStdString();
    ASSERT_EQ(mbox.messageCount(), 700);

    // The same fields read one message at a time (an empty box sets them up).
    MboxImport one(session.program().DataFolder);
    ASSERT_TRUE(vxtest::writeFile(dir.filePath(QStringLiteral("empty.mbox")), QByteArray()));
    ASSERT_TRUE(one.import(
        dir.filePath(QStringLiteral("empty.mbox")), fields, dir.filePath(QStringLiteral("empty/MRWProj")), &error));
    QList<QStringList> expected;
    for (const QByteArray& m : splitAtOnce(box))
        expected << SplitMailRecord(one.processMessage(m), int(fields.size()));
    ASSERT_EQ(expected.size(), 700);
    EXPECT_EQ(mbox.fields().at(1).longest, one.fields().at(1).longest);

    VfpTable t;
    t.open(base + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
    ASSERT_EQ(t.recordCount(), 700);
    int n = 0;
    for (t.first(); !t.eof(); t.next(), ++n) {
        EXPECT_EQ(t.text("FROM").trimmed(), expected.at(n).at(0)) << n;
        EXPECT_EQ(t.text("SUBJECT").trimmed(), QStringLiteral("Message %1").arg(n));
        EXPECT_EQ(t.text("IP").trimmed(), expected.at(n).at(4)) << n;
        EXPECT_EQ(t.value("BODY").toByteArray(), QByteArray::fromBase64(expected.at(n).at(3).toLatin1())) << n;
    }
}

// A body beyond "Largest edited document" (as it stands, or as the HTML it becomes) is not laid out: the
// message stays a case with its other values and an empty body, and the user is told which message of
// which file lost its body and why. Bodies within the limit are stored.
TEST_F(MboxImportTest, ABodyBeyondTheLimitIsLeftOutAndTold)
{
    struct Case {
        const char* subject;
        QByteArray contentType;
        QByteArray body;
        const char* told; // "" when the body is stored
    };
    const QByteArray over = QByteArray(2 * 1024 * 1024 - 16, 'x'); // 2 MB with its line end
    const Case cases[] = {
        { "Short", "text/plain", "A short body.", "" },
        { "One long line", "text/plain", over,
            "it has 2 MB, more than the 1 MB of the setting \"Largest edited document\"" },
        { "Long HTML", "text/html", "<html><body><p>" + over + "</p></body></html>",
            "it has 3 MB, more than the 1 MB of the setting \"Largest edited document\"" },
        // Within the limit as it stands, beyond it as HTML (each "<" becomes "&lt;").
        { "Many signs", "text/plain", QByteArray(800 * 1024, '<'),
            "it has 4 MB, more than the 1 MB of the setting \"Largest edited document\"" },
        { "", "text/plain", over, "it has 2 MB, more than the 1 MB of the setting \"Largest edited document\"" },
    };
    QByteArray box;
    for (const Case& c : cases) {
        box += "From s@example.org Mon Mar  4 09:05:00 2024\n";
        if (*c.subject)
            box += QByteArray("Subject: ") + c.subject + "\n";
        box += "Content-Type: " + c.contentType + "; charset=utf-8\n\n" + c.body + "\n\n";
    }
    MboxImport mbox(session.program().DataFolder);
    ReadLimits limits;
    limits.editorBytes = 1024 * 1024;
    QStringList told;
    const QString path = importSubjectsAndBodies(mbox, QStringLiteral("long"), box, limits, told);
    const QString base = tableBase(QStringLiteral("long"));
    ASSERT_EQ(mbox.messageCount(), qint64(std::size(cases)));

    QStringList expected;
    for (size_t i = 0; i < std::size(cases); ++i)
        if (*cases[i].told)
            expected << path + QStringLiteral(": the body of message %1").arg(i + 1)
                    + (*cases[i].subject ? QStringLiteral(" (\"%1\")").arg(QLatin1String(cases[i].subject)) : QString())
                    + QStringLiteral(" is not stored: ") + QLatin1String(cases[i].told) + QLatin1Char('.');
    EXPECT_EQ(told, expected);

    VfpTable t;
    t.open(base + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
    ASSERT_EQ(t.recordCount(), qint64(std::size(cases)));
    size_t n = 0;
    for (t.first(); !t.eof(); t.next(), ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(t.text("SUBJECT").trimmed(), QLatin1String(cases[n].subject));
        const QByteArray rtf = t.value("BODY").toByteArray();
        if (*cases[n].told) {
            EXPECT_TRUE(rtf.isEmpty());
        } else {
            EXPECT_EQ(RtfStringToText(rtf).trimmed(), QString::fromLatin1(cases[n].body));
        }
    }
}

// A message beyond the message limit ("Largest file read" when smaller) is no case, and the user is told
// its number in the box; the messages around it are imported whole and keep their numbers.
TEST_F(MboxImportTest, AMessageBeyondTheLimitIsLeftOutAndTold)
{
    const QByteArray line(1200 * 1024, 'x'); // longer than nine chunks of the split
    QByteArray box;
    const char* subjects[] = { "first", "long", "third", "last long" };
    for (const char* subject : subjects) {
        box += QByteArray("From s@example.org Mon Mar  4 09:05:00 2024\nSubject: ") + subject + "\n\n";
        box += QByteArray(subject).contains("long") ? line : QByteArray("short body");
        box += "\n\n";
    }
    MboxImport mbox(session.program().DataFolder);
    ReadLimits limits;
    limits.fileBytes = 1024 * 1024;
    QStringList told;
    const QString path = importSubjectsAndBodies(mbox, QStringLiteral("big"), box, limits, told);
    const QString base = tableBase(QStringLiteral("big"));
    EXPECT_EQ(mbox.messageCount(), 2);
    EXPECT_EQ(mbox.messagesLeftOut(), 2);
    const QString why = QStringLiteral(" is larger than 1 MB (the setting \"Largest file read\") and was left out.");
    EXPECT_EQ(
        told, (QStringList { path + QStringLiteral(": message 2") + why, path + QStringLiteral(": message 4") + why }));

    VfpTable t;
    t.open(base + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
    ASSERT_EQ(t.recordCount(), 2);
    QStringList subjectsRead;
    for (t.first(); !t.eof(); t.next()) {
        subjectsRead << t.text("SUBJECT").trimmed();
        EXPECT_EQ(RtfStringToText(t.value("BODY").toByteArray()).trimmed(), QStringLiteral("short body"));
    }
    EXPECT_EQ(subjectsRead, (QStringList { QStringLiteral("first"), QStringLiteral("third") }));
}

// The reading of the box shows its progress with Stop and asks the stop query; a Stop ends the import
// with no table and no record file left and no error to show, and the next import of the same box reads
// it whole.
TEST_F(MboxImportTest, StopEndsTheReadingWithoutATable)
{
    QByteArray box;
    for (int i = 0; i < 3000; ++i)
        box += "From s@example.org Mon Mar  4 09:05:00 2024\nSubject: S" + QByteArray::number(i) + "\n\nBody "
            + QByteArray(i % 300, 'b') + "\n\n";
    const QString path = dir.filePath(QStringLiteral("stopped.mbox"));
    ASSERT_TRUE(vxtest::writeFile(path, box));
    const QString scratch = dir.filePath(QStringLiteral("scratch"));
    ASSERT_TRUE(QDir().mkpath(scratch));
    const QString base = dir.filePath(QStringLiteral("stopped/MRWProj"));
    MboxImport mbox(scratch);
    int asked = 0;
    bool stop = true;
    mbox.setStopQuery([&] {
        ++asked;
        return stop;
    });
    QList<bool> withStop;
    mbox.setProgress([&](const QString& text, double, bool stoppable) {
        if (!text.isEmpty())
            withStop << stoppable;
    });
    QString error = QStringLiteral("not set");
    EXPECT_FALSE(mbox.import(path, { MailField::Subject, MailField::Body }, base, &error));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".dbf")));
    EXPECT_EQ(QDir(scratch).entryList(QDir::Files), QStringList());

    stop = false;
    ASSERT_TRUE(mbox.import(path, { MailField::Subject, MailField::Body }, base, &error)) << error.toStdString();
    EXPECT_EQ(mbox.messageCount(), 3000);
    EXPECT_GT(asked, 1);
    VfpTable t;
    t.open(base + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
    EXPECT_EQ(t.recordCount(), 3000);
    // Only the reading is stoppable; the table's writing that follows is not.
    for (qsizetype i = 1; i < withStop.size(); ++i)
        EXPECT_FALSE(withStop.at(i) && !withStop.at(i - 1)) << "reading progress after the writing's";
}

TEST_F(MboxImportTest, BoxWithoutSeparatorOrMessagesWithoutValuesGiveNoCasesAndAnUnreadableBoxNoTable)
{
    vxtest::writeFile(dir.filePath(QStringLiteral("none.mbox")), "From: someone\n\nno separator here\n");
    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    MboxImport mbox(session.program().DataFolder);
    QString error;
    ASSERT_TRUE(mbox.import(dir.filePath(QStringLiteral("none.mbox")), { 3 }, base, &error));
    VfpTable t;
    t.open(base + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_EQ(t.fieldCount(), 2);
    t.close();

    // A message whose chosen values are all empty stores an empty record, which gives no case; the
    // cases around it keep their order.
    QByteArray box;
    for (int i = 0; i < 600; ++i) {
        box += "From s@x.org Mon Mar  4 09:05:00 2024\n";
        if (i % 3 != 1)
            box += "Subject: S" + QByteArray::number(i) + "\n";
        box += "\nbody\n\n";
    }
    vxtest::writeFile(dir.filePath(QStringLiteral("gaps.mbox")), box);
    const QString gaps = dir.filePath(QStringLiteral("gaps/MRWProj"));
    ASSERT_TRUE(mbox.import(dir.filePath(QStringLiteral("gaps.mbox")), { 3 }, gaps, &error)) << error.toStdString();
    EXPECT_EQ(mbox.messageCount(), 600);
    t.open(gaps + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
    QStringList subjects;
    for (t.first(); !t.eof(); t.next())
        subjects << t.text("SUBJECT").trimmed();
    t.close();
    QStringList expected;
    for (int i = 0; i < 600; ++i)
        if (i % 3 != 1)
            expected << QStringLiteral("S%1").arg(i);
    EXPECT_EQ(subjects, expected);

    EXPECT_FALSE(mbox.import(dir.filePath(QStringLiteral("missing.mbox")), { 3 }, base, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.mbox"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".dbf")));
}

TEST_F(MboxImportTest, WindowAndNewProjectImport)
{
    const QString box = makeBox();
    ImportForms forms;
    ProjectOpeningWindow opening; // the dictionaries the new-project dialog clears: none here
    registerImport(session, mainState, forms, [&opening]() -> ProjectOpeningWindow& { return opening; });
    // The window: "Import" needs a ticked field; "Uncheck All" and one tick give a one-field table.
    int shown = 0;
    MboxImportDialog::runner() = [&](MboxImportDialog& d) {
        ++shown;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Import Mbox"));
        EXPECT_EQ(d.fieldList()->count(), 7);
        EXPECT_TRUE(d.importButton()->isEnabled());
        EXPECT_FALSE(d.unreadOnly()->isVisibleTo(&d));
        d.listMenu()->actions().at(1)->trigger(); // "Uncheck All"
        EXPECT_FALSE(d.importButton()->isEnabled());
        d.fieldList()->item(3)->setCheckState(Qt::Checked);
        d.fieldList()->item(0)->setCheckState(Qt::Checked);
        EXPECT_TRUE(d.importButton()->isEnabled());
        d.importButton()->click();
        return d.result();
    };
    forms.fileDialogs.chooseSource = [&](const QString&, const QString&) { return box; };
    const QString project = dir.filePath(QStringLiteral("mail.qpj"));
    forms.fileDialogs.chooseProject = [&](const QString&) { return project; };
    const bool done = ImportFile(session, forms, QString(), false);
    MboxImportDialog::runner() = [](MboxImportDialog& d) { return d.exec(); };
    ASSERT_TRUE(done) << dialogs.shownTexts().join(" | ").toStdString();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(session.project().ProjectFileName, project);
    QStringList names;
    session.data().fields().GetFieldNames(names);
    EXPECT_EQ(names, QStringList({ "R3C_N0", "FROM", "SUBJECT" }));
    EXPECT_EQ(projectTable(session.data()).recordCount(), 4);
    EXPECT_EQ(session.settings().readProjectOption("OPTIONS", "Description"), QStringLiteral("{FROM} - {SUBJECT}"));
}

// A file in which no message starts gives no project: the window says "No Emails." and stays open, and
// the project chosen for it is not made. A box under python's "From MAILER-DAEMON <date>" separators
// gives its messages.
TEST_F(MboxImportTest, BoxWithoutMessagesGivesNoProject)
{
    const struct {
        const char* name;
        QByteArray box;
        int cases; // -1: no project
    } cases[] = {
        { "dateless", "From MAILER-DAEMON\nSubject: S\n\nbody\n", -1 },
        { "no-year", "From MAILER-DAEMON Mon Mar  4 09:05:00\nSubject: S\n\nbody\n", -1 },
        { "daemon",
            "From MAILER-DAEMON Mon Mar  4 09:05:00 2024\nSubject: S\n\nbody\n\n"
            "From MAILER-DAEMON Tue Mar  5 10:00:00 2024\nSubject: T\n\n>From here\n",
            2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        const QString box = dir.filePath(QLatin1String(c.name) + QStringLiteral(".mbox"));
        ASSERT_TRUE(vxtest::writeFile(box, c.box));
        ImportForms forms;
        ProjectOpeningWindow opening; // the dictionaries the new-project dialog clears: none here
        registerImport(session, mainState, forms, [&opening]() -> ProjectOpeningWindow& { return opening; });
        MboxImportDialog::runner() = [&](MboxImportDialog& d) {
            d.importButton()->click();
            EXPECT_EQ(d.result() == QDialog::Accepted, c.cases >= 0);
            if (d.result() != QDialog::Accepted)
                d.reject();
            return d.result();
        };
        forms.fileDialogs.chooseSource = [&](const QString&, const QString&) { return box; };
        const QString project = dir.filePath(QLatin1String(c.name) + QStringLiteral(".qpj"));
        forms.fileDialogs.chooseProject = [&](const QString&) { return project; };
        const bool done = ImportFile(session, forms, QString(), false);
        MboxImportDialog::runner() = [](MboxImportDialog& d) { return d.exec(); };
        EXPECT_EQ(done, c.cases >= 0) << dialogs.shownTexts().join(" | ").toStdString();
        EXPECT_EQ(dialogs.shownTexts().contains(QStringLiteral("No Emails.")), c.cases < 0)
            << dialogs.shownTexts().join(" | ").toStdString();
        EXPECT_EQ(QFileInfo::exists(project), c.cases >= 0);
        if (c.cases >= 0)
            EXPECT_EQ(projectTable(session.data()).recordCount(), c.cases);
    }
}

} // namespace

namespace
{

// The "Import Mbox" window as X11 draws it: the seven field names with their ticks, and "Import" drawn
// disabled once nothing is ticked.
TEST_F(MboxImportTest, ScreenshotUnderX11)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "runs only on X11 (started under Xvfb by MboxImportXvfb)";
    MboxImportDialog d(session);
    d.resize(420, 360);
    d.show();
    QApplication::processEvents();
    const QImage ticked = d.grab().toImage();
    ticked.save(vxtest::binaryPath(QStringLiteral("mbox-import-xvfb.png")));
    const int listTicked = vxtest::darkPixelsIn(ticked, d, *d.fieldList()->viewport());
    const int buttonOn = vxtest::darkPixelsIn(ticked, d, *d.importButton());
    EXPECT_GT(listTicked, 300) << "the seven field names are drawn";
    d.listMenu()->actions().at(1)->trigger(); // "Uncheck All"
    QApplication::processEvents();
    const QImage cleared = d.grab().toImage();
    cleared.save(vxtest::binaryPath(QStringLiteral("mbox-import-cleared-xvfb.png")));
    const int listCleared = vxtest::darkPixelsIn(cleared, d, *d.fieldList()->viewport());
    EXPECT_LT(listCleared, listTicked) << "the ticks are gone";
    EXPECT_GT(listCleared, 200) << "the names stay";
    EXPECT_LT(vxtest::darkPixelsIn(cleared, d, *d.importButton()), buttonOn) << "\"Import\" is drawn disabled";
}

TEST(MboxImportXvfb, WindowUnderXvfb)
{
    const vxtest::ProcessResult r = vxtest::rerunUnderXvfb(QStringLiteral("MboxImportTest.ScreenshotUnderX11"), 180000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}

} // namespace
