// Reference libraries: MyISAM definitions and records (split records, deleted blocks, both definition
// layouts), and the import of libraries a MariaDB server wrote, checked against the server's rows.
#include "import/EndNoteImport.h"
#include "ImportProjectTest.h"
#include "common/richtext/RtfToText.h"
#include "data/table/VfpTable.h"
#include "engine/run/Session.h"
#include "import/EndNoteLibrary.h"
#include "import/MyIsamTable.h"
#include "import/ui/EndNoteImportDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTreeWidget>

using namespace vx;

namespace
{
void put16(QByteArray& b, int at, int v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

// A table definition: the form information at formAt (behind a header block of extra bytes), screens
// bytes of screen layout, then the field records and the name list.
QByteArray makeDefinition(const QList<QPair<int, QByteArray>>& fields, int extra, int formAt, int screens)
{
    QByteArray b(formAt + 288 + screens, '\0');
    b[0] = char(0xFE);
    b[1] = char(0x01);
    put16(b, 4, extra);
    put16(b, 64 + extra, formAt & 0xFFFF);
    put16(b, 66 + extra, formAt >> 16);
    put16(b, formAt + 258, int(fields.size()));
    put16(b, formAt + 260, screens);
    for (const auto& [type, name] : fields) {
        QByteArray record(17, '\0');
        record[13] = char(type);
        b += record;
    }
    for (const auto& [type, name] : fields)
        b += char(0xFF) + name;
    b += char(0xFF);
    b += '\0';
    return b;
}

QByteArray be(quint64 v, int bytes)
{
    QByteArray b;
    for (int i = bytes - 1; i >= 0; --i)
        b += char((v >> (8 * i)) & 0xFF);
    return b;
}
} // namespace

TEST(MyIsamTableTest, DefinitionsOfBothLayoutsAndRecordsAcrossBlocks)
{
    const QList<QPair<int, QByteArray>> fields { { 3, "id" }, { 250, "title" }, { 2, "small" }, { 1, "tiny" },
        { 252, "text" }, { 249, "note" } };
    // A newer server's file: the form information right behind the header; an older one's at 8192
    // behind a three-byte name list, with a screen layout, so its field count lies at 8450.
    for (const auto& [extra, formAt, screens] : { std::tuple { 18, 400, 0 }, std::tuple { 3, 8192, 140 } }) {
        const QByteArray frm = makeDefinition(fields, extra, formAt, screens);
        QList<MyIsamField> read;
        QString error;
        ASSERT_TRUE(ReadMyIsamDefinition(frm, read, &error)) << error.toStdString();
        ASSERT_EQ(read.size(), 6);
        if (formAt == 8192)
            EXPECT_EQ(quint8(frm.at(8450)), 6);
        EXPECT_EQ(read.at(1).name, "title");
        EXPECT_EQ(read.at(1).type, 250);
        EXPECT_TRUE(read.at(3).numeric());
        EXPECT_FALSE(read.at(5).numeric());
    }
    QList<MyIsamField> none;
    QString why;
    EXPECT_FALSE(
        ReadMyIsamDefinition("not a definition at all, not at all, not at all, not at all, not at all", none, &why));
    EXPECT_FALSE(why.isEmpty());

    QList<MyIsamField> defs;
    ASSERT_TRUE(ReadMyIsamDefinition(makeDefinition(fields, 0, 80, 0), defs, nullptr));
    // Record 1, whole (type 1): bits 0b010000 (field 4, "text", has no value), id 7, a 3-byte-length
    // title "ab", small -2, tiny 200, note "n". A deleted block of 20 bytes follows, then record 2
    // split in three blocks (5, 11, 7) with the title's length bytes cut between the first two blocks
    // and the title itself cut between the second and third. Then a byte of no known block type.
    QByteArray one;
    one += char(0x10) + QByteArray("\x07\x00\x00\x00", 4) + QByteArray("\x02\x00\x00", 3) + "ab"
        + QByteArray("\xFE\xFF", 2) + char(200) + char(1) + "n";
    QByteArray two;
    two += char(0x14) + QByteArray("\x08\x00\x00\x00", 4) + QByteArray("\x0A\x00\x00", 3) + "0123456789" + char(5)
        + char(1) + "m";
    // two: bits (fields 2 "small" and 4 "text" without value), id 8, title of 10, tiny 5, note "m"
    QByteArray myd;
    myd += char(1) + be(quint64(one.size()), 2) + one;
    myd += char(0) + be(20, 3) + QByteArray(16, 'x');
    const qint64 first = myd.size();
    const QByteArray partA = two.left(6); // bits, id, one length byte
    const QByteArray partB = two.mid(6, 6); // two length bytes, four title bytes
    const QByteArray partC = two.mid(12);
    const qint64 second = first + 13 + partA.size();
    const qint64 third = second + 11 + partB.size() + 1; // one unknown byte between
    myd += char(5) + be(quint64(two.size()), 2) + be(quint64(partA.size()), 2) + be(quint64(second), 8) + partA;
    myd += char(11) + be(quint64(partB.size()), 2) + be(quint64(third), 8) + partB;
    myd += char(99);
    myd += char(7) + be(quint64(partC.size()), 2) + partC;

    MyIsamRecords records(defs, myd.constData(), myd.size());
    records.index();
    ASSERT_EQ(records.count(), 2);
    QList<int> longest(6, 1);
    EXPECT_EQ(records.values(0, &longest), QList<QByteArray>({ "7", "ab", "-2", "200", "null", "n" }));
    EXPECT_EQ(records.text(1, &longest),
        QByteArray("8\x1d\x1e\x1f"
                   "0123456789\x1d\x1e\x1fnull\x1d\x1e\x1f"
                   "5\x1d\x1e\x1fnull\x1d\x1e\x1fm"));
    EXPECT_EQ(longest, QList<int>({ 1, 10, 2, 3, 1, 1 }));
    // A record whose chain points nowhere, or past the end, reads as nothing.
    QByteArray broken = myd;
    broken[first + 5 + 7] = char(0x7F);
    MyIsamRecords bad(defs, broken.constData(), broken.size());
    bad.index();
    EXPECT_TRUE(bad.values(1).isEmpty());
}

class EndNoteImportTest : public ImportProjectTest
{
protected:
    static void SetUpTestSuite()
    {
        fixtures = new QTemporaryDir;
        const auto r
            = vxtest::runPython(QString::fromUtf8(vxtest::readFile(vxtest::fixture("import/endnote_check.py"))),
                { QStringLiteral("make"), fixtures->path(), QStringLiteral("45000") }, 600000);
        made = r.exitCode == 0;
        if (!made)
            std::cerr << r.err.toStdString() << r.out.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete fixtures;
        fixtures = nullptr;
    }
    void SetUp() override
    {
        ImportProjectTest::SetUp();
        session.program().MakerDataFolder = dir.filePath(QStringLiteral("maker")) + QLatin1Char('/');
        QDir().mkpath(session.program().MakerDataFolder);
        ASSERT_TRUE(made) << "the MariaDB fixture could not be made";
    }
    static QString fixturePath(const QString& name) { return QDir(fixtures->path()).filePath(name); }
    void check(const QString& table, const char* mode)
    {
        const auto r
            = vxtest::runPython(QString::fromUtf8(vxtest::readFile(vxtest::fixture("import/endnote_check.py"))),
                { QStringLiteral("check"), fixtures->path(), table, QString::fromLatin1(mode) });
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    // Ticks every field, then the given tree nodes by text (or leaves the tree to the caller).
    static void tickAll(EndNoteImportDialog& d)
    {
        d.fieldMenu()->actions().at(0)->trigger(); // "Check All"
    }
    static QTreeWidgetItem* node(EndNoteImportDialog& d, const QString& text)
    {
        const auto found = d.groupTree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    static inline QTemporaryDir* fixtures = nullptr;
    static inline bool made = false;
};

TEST_F(EndNoteImportTest, AllReferencesOfEachPackingEqualTheServersRows)
{
    for (const char* library : { "lib.enl", "packed.enlx", "bare.enl" }) {
        SCOPED_TRACE(library);
        const QString base = dir.filePath(QStringLiteral("%1/MRWProj").arg(QString::fromLatin1(library)));
        int shown = 0;
        EndNoteImportDialog::runner() = [&](EndNoteImportDialog& d) {
            ++shown;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Select the variables"));
            EXPECT_EQ(d.fieldList()->count(), 54);
            EXPECT_EQ(d.fieldList()->item(46)->text(), QStringLiteral("Translated Author"));
            EXPECT_FALSE(d.okButton()->isEnabled());
            EXPECT_FALSE(d.removeImages()->isEnabled());
            // "All References", "All Groups", the set "Topics" with "Reviews" and "Methods" (the set
            // without members and the group in no set are not shown).
            EXPECT_EQ(d.groupTree()->topLevelItemCount(), 2);
            EXPECT_EQ(node(d, QStringLiteral("Topics"))->childCount(), 2);
            EXPECT_EQ(node(d, QStringLiteral("Empty set")), nullptr);
            tickAll(d);
            EXPECT_FALSE(d.okButton()->isEnabled());
            node(d, QStringLiteral("Reviews"))->setCheckState(0, Qt::Checked);
            node(d, QStringLiteral("All References"))->setCheckState(0, Qt::Checked);
            EXPECT_EQ(node(d, QStringLiteral("Reviews"))->checkState(0), Qt::Unchecked);
            EXPECT_TRUE(d.allReferences());
            EXPECT_TRUE(d.okButton()->isEnabled());
            return int(QDialog::Accepted);
        };
        ASSERT_TRUE(ImportEndNoteLibrary(session, fixturePath(QString::fromLatin1(library)), base));
        EXPECT_EQ(shown, 1);
        check(base + QStringLiteral(".dbf"), "all");

        VfpTable t;
        t.open(base + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
        // 300 characters make a memo, 40 a character column of 40; no group fields.
        EXPECT_TRUE(t.field(t.fieldIndex(QStringLiteral("NOTES"))).isMemo());
        EXPECT_EQ(t.field(t.fieldIndex(QStringLiteral("LABEL"))).type, 'C');
        EXPECT_EQ(t.field(t.fieldIndex(QStringLiteral("LABEL"))).length, 40);
        EXPECT_EQ(t.fieldIndex(QStringLiteral("AUTHO1")), 47);
        EXPECT_LT(t.fieldIndex(QStringLiteral("GROUP")), 0);
        t.close();
        const QString vlb = QString::fromUtf8(vxtest::readFile(base + QStringLiteral(".vlb")));
        EXPECT_TRUE(vlb.startsWith(QStringLiteral("REFERENCE\t38\r\n0 = 'Journal article'\r\n1 = 'Book'")))
            << vlb.toStdString();
        const QString str = QString::fromUtf8(vxtest::readFile(base + QStringLiteral(".str")));
        EXPECT_TRUE(str.contains(QStringLiteral("AUTHO1\t1\t0\t0\t0\t\t1\t\t1\t\t-1\t0\t\tTranslated Author")))
            << str.toStdString();
        EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral(".wpj")));
    }
    // The packed library's entry that would leave the unpacking folder stayed inside it (or out).
    EXPECT_FALSE(QFileInfo::exists(QDir(session.program().DataFolder).filePath(QStringLiteral("../escape.txt"))));
    EXPECT_FALSE(QFileInfo::exists(QDir::temp().filePath(QStringLiteral("escape.txt"))));
    // The remembered choice ticks all fields next time.
    EXPECT_EQ(IniFile(session.program().MakerDataFolder + QStringLiteral("Marrowby.ini"))
                  .readString(QStringLiteral("ENDNOTE"), QStringLiteral("SavedFields"), QString())
                  .split(QLatin1Char(','))
                  .size(),
        54);
}

TEST_F(EndNoteImportTest, ChosenGroupsGiveACasePerGroupAndCancelGivesNothing)
{
    const QString base = dir.filePath(QStringLiteral("groups/MRWProj"));
    EndNoteImportDialog::runner() = [&](EndNoteImportDialog& d) {
        tickAll(d);
        // Ticking the set ticks its groups; unticking one group unticks the set again.
        node(d, QStringLiteral("Topics"))->setCheckState(0, Qt::Checked);
        EXPECT_EQ(node(d, QStringLiteral("Methods"))->checkState(0), Qt::Checked);
        EXPECT_EQ(node(d, QStringLiteral("All Groups"))->checkState(0), Qt::Checked);
        node(d, QStringLiteral("Methods"))->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(node(d, QStringLiteral("Topics"))->checkState(0), Qt::Unchecked);
        d.groupMenu()->actions().at(0)->trigger(); // "Check all groups"
        EXPECT_FALSE(d.allReferences());
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(ImportEndNoteLibrary(session, fixturePath(QStringLiteral("lib.enl")), base));
    check(base + QStringLiteral(".dbf"), "groups");
    const QString vlb = QString::fromUtf8(vxtest::readFile(base + QStringLiteral(".vlb")));
    EXPECT_TRUE(vlb.startsWith(
        QStringLiteral("GROUP_SET\t1\r\n1 = 'Topics'\r\nGROUP\t2\r\n1 = 'Reviews'\r\n2 = 'Methods'\r\n")))
        << vlb.toStdString();

    EndNoteImportDialog::runner() = [](EndNoteImportDialog&) { return int(QDialog::Rejected); };
    const QString none = dir.filePath(QStringLiteral("none/MRWProj"));
    EXPECT_FALSE(ImportEndNoteLibrary(session, fixturePath(QStringLiteral("lib.enl")), none));
    EXPECT_FALSE(QFileInfo::exists(none + QStringLiteral(".dbf")));
    // A library without its table files gives no table, and says why.
    vxtest::writeFile(dir.filePath(QStringLiteral("empty.enl")), QByteArray());
    EXPECT_FALSE(ImportEndNoteLibrary(session, dir.filePath(QStringLiteral("empty.enl")), none));
    EXPECT_FALSE(dialogs.shownTexts().isEmpty());
    // No temporary copies are left in the data folder.
    EXPECT_EQ(QDir(session.program().DataFolder)
                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                  .filter(QRegularExpression("^[0-9A-Za-z]{12}$")),
        QStringList());
}

TEST_F(EndNoteImportTest, DocumentsFromThePdfFolderAndFromALocalServer)
{
    // A server on 127.0.0.1 answers every request with a short text.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int requests = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* s = server.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, s, [s, &requests] {
            const QByteArray request = s->readAll();
            const QByteArray path = request.mid(4, request.indexOf(' ', 4) - 4);
            ++requests;
            const QByteArray body = "Downloaded document " + path;
            s->write("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
                + "\r\n\r\n" + body);
            s->disconnectFromHost();
        });
    });
    EndNoteImportDialog::downloader() = [&](const QUrl& url, const QString& file) {
        QUrl local = url;
        local.setPort(server.serverPort());
        return DownloadToFile(local, file);
    };
    for (const bool onDiskOnly : { true, false }) {
        SCOPED_TRACE(onDiskOnly);
        const QString base = dir.filePath(QStringLiteral("docs%1/MRWProj").arg(int(onDiskOnly)));
        EndNoteImportDialog::runner() = [&](EndNoteImportDialog& d) {
            d.fieldList()->item(0)->setCheckState(Qt::Checked);
            node(d, QStringLiteral("All References"))->setCheckState(0, Qt::Checked);
            d.importDocuments()->setChecked(true);
            EXPECT_TRUE(d.onDiskOnly()->isEnabled());
            d.onDiskOnly()->setChecked(onDiskOnly);
            return int(QDialog::Accepted);
        };
        ASSERT_TRUE(ImportEndNoteLibrary(session, fixturePath(QStringLiteral("lib.enl")), base));
        VfpTable t;
        t.open(base + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
        QStringList articles;
        for (t.first(); !t.eof(); t.next())
            articles << RtfStringToText(t.value(QStringLiteral("ARTICLE")).toByteArray()).trimmed();
        t.close();
        ASSERT_EQ(articles.size(), 6);
        // Reference 1 names its document in the library's folder; 2 to 5 have web addresses, fetched
        // only when documents do not come from the disk alone; 6 has neither.
        EXPECT_EQ(articles.at(0), QStringLiteral("The attached paper of reference one."));
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(
                articles.at(i), onDiskOnly ? QString() : QStringLiteral("Downloaded document /doc%1.txt").arg(i + 1));
        EXPECT_EQ(articles.at(5), QString());
    }
    EXPECT_EQ(requests, 4);
    const QString links = QString::fromUtf8(vxtest::readFile(fixturePath(QStringLiteral("lib.links"))));
    EXPECT_TRUE(links.contains(QStringLiteral("5\t") + dir.filePath(QStringLiteral("docs0/tmpendnote/doc5.txt"))))
        << links.toStdString();

    // A download larger than allowed leaves no file.
    const QString big = dir.filePath(QStringLiteral("big.txt"));
    QUrl url(QStringLiteral("http://127.0.0.1/x.txt"));
    url.setPort(server.serverPort());
    EXPECT_FALSE(DownloadToFile(url, big, 5));
    EXPECT_FALSE(QFileInfo::exists(big));
    EXPECT_TRUE(DownloadToFile(url, big, 1000));

    const struct {
        const char* url;
        const char* name;
    } names[] = { { "http://h/a/b/report.pdf", "report.pdf" }, { "http://h/..%2F..%2Fx.pdf", "x.pdf" },
        { "http://h/dir/", "" }, { "http://h/%2E%2E", "" }, { "http://h/a%3Ab%3F.txt", "a_b_.txt" } };
    for (const auto& n : names)
        EXPECT_EQ(EndNoteDownloadName(QUrl(QString::fromLatin1(n.url))), QString::fromLatin1(n.name)) << n.url;
}

TEST_F(EndNoteImportTest, ManyReferencesGoThroughThreeRecordFilesThatAreDeleted)
{
    // The figure printed covers the whole import: the library unpacked and read, and the table written.
    QElapsedTimer timer;
    timer.start();
    EndNoteLibrary library;
    QString error;
    ASSERT_TRUE(library.openLibrary(fixturePath(QStringLiteral("big.enl")), session.program().DataFolder, &error))
        << error.toStdString();
    library.loadGroups();
    ASSERT_TRUE(library.readTables(&error)) << error.toStdString();
    ASSERT_EQ(library.recordCount(), 45000);
    QStringList used;
    for (EndNoteField& f : library.fields()) {
        f.fieldName = MakeEndNoteFieldName(f.fieldName, used);
        used << f.fieldName;
        f.selected = true;
    }
    EndNoteImportOptions options;
    QStringList files;
    options.recordFileWritten = [&](const QString& f) { files << f; };
    const QString base = dir.filePath(QStringLiteral("big/MRWProj"));
    ASSERT_TRUE(WriteEndNoteImport(library, fixturePath(QStringLiteral("big.enl")), base, options, &error));
    std::cout << "45000 references in " << timer.elapsed() << " ms\n";
    ASSERT_EQ(files.size(), 3);
    for (const QString& f : files)
        EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    VfpTable t;
    t.open(base + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
    EXPECT_EQ(t.recordCount(), 45000);
    t.last();
    EXPECT_EQ(t.text(QStringLiteral("TITLE")).trimmed(), QStringLiteral("Title of reference 45000"));
    t.close();
}
