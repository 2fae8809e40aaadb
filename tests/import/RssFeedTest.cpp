// News feeds: RSS 2.0, RSS 1.0 and Atom items as cases; a feed served on 127.0.0.1 over HTTP and a feed
// file both become projects whose monitoring source names the feed; the online services say they are
// not available, and are refused while internet access is off.
#include "import/RssFeed.h"
#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/table/VfpTable.h"
#include "engine/run/Session.h"
#include "import/ImportTable.h"
#include "import/ui/NewProjectDialog.h"
#include "mainwindow/MainState.h"
#include "mainwindow/open/ProjectOpening.h"

#include "ImportProjectTest.h"

#include <QDate>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

using namespace vx;

namespace
{

// The parsing, server and project tests share this feed, so changing an item changes what each of
// them expects. The first item carries the difficult parts: a character reference, an escaped
// ampersand, CDATA, both a teaser and a full text, and letters outside ASCII. The second has no
// date, no category and no full text.
const QByteArray kRss = R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:content="http://purl.org/rss/1.0/modules/content/">
<channel><title>Town news</title><link>http://127.0.0.1/</link>
<item><title>Caf&#233; opens &amp; closes</title><link>http://127.0.0.1/a</link>
<description><![CDATA[<p>Short <b>teaser</b></p>]]></description>
<content:encoded><![CDATA[<p>The whole <i>story</i> of the café 中文 😀.</p>]]></content:encoded>
<pubDate>Mon, 14 Dec 2026 03:00:00 +0000</pubDate><dc:creator>Zoë</dc:creator>
<category>Food</category><category>Town</category></item>
<item><title>Second</title><link>http://127.0.0.1/b</link><description>Plain words</description>
<author>desk@example.org</author></item>
</channel></rss>)";

TEST(RssFeed, ItemsOfTheThreeKindsOfFeed)
{
    QList<FeedItem> items;
    QString error;
    ASSERT_TRUE(ParseFeed(kRss, items, &error)) << error.toStdString();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].title, QStringLiteral("Café opens & closes"));
    EXPECT_EQ(items[0].link, QStringLiteral("http://127.0.0.1/a"));
    // The first item has a description and a content:encoded text. The full text wins and loses
    // its tags, so the teaser's words must not appear.
    EXPECT_EQ(items[0].article, QStringLiteral("The whole story of the café 中文 😀."));
    // Only the day is kept, in ISO form. The item is stamped 03:00 at +0000, which is still 13
    // December five hours further west, so a conversion to such a local time would give another
    // day.
    EXPECT_EQ(items[0].date, QStringLiteral("2026-12-14"));
    EXPECT_EQ(items[0].author, QStringLiteral("Zoë"));
    EXPECT_EQ(items[0].categories, QStringList({ "Food", "Town" }));
    // Without content:encoded the description becomes the article.
    EXPECT_EQ(items[1].article, QStringLiteral("Plain words"));
    EXPECT_EQ(items[1].author, QStringLiteral("desk@example.org"));
    EXPECT_TRUE(items[1].date.isEmpty());

    // The Atom title is escaped HTML: the XML layer turns it into <b>Bold</b> title, and only then
    // can the tags go, leaving "Bold title". The self link stands before the alternate one, so
    // taking the first link would give the wrong address. The author has a name and an e-mail
    // address, and the name is expected.
    const QByteArray atom = R"(<feed xmlns="http://www.w3.org/2005/Atom"><title>t</title>
<entry><title type="html">&lt;b&gt;Bold&lt;/b&gt; title</title><link rel="self" href="http://127.0.0.1/self"/>
<link rel="alternate" href="http://127.0.0.1/page"/><published>2025-03-01T10:00:00Z</published>
<author><name>Ada</name><email>ada@example.org</email></author><category term="Science"/>
<summary type="html">&lt;p&gt;Summary&lt;/p&gt;</summary></entry></feed>)";
    ASSERT_TRUE(ParseFeed(atom, items, &error)) << error.toStdString();
    // The list still held the two RSS items before this call, so a size of 1 shows that ParseFeed
    // replaces the contents and does not append.
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].title, QStringLiteral("Bold title"));
    EXPECT_EQ(items[0].link, QStringLiteral("http://127.0.0.1/page"));
    EXPECT_EQ(items[0].date, QStringLiteral("2025-03-01"));
    EXPECT_EQ(items[0].author, QStringLiteral("Ada"));
    EXPECT_EQ(items[0].categories, QStringList({ "Science" }));
    EXPECT_EQ(items[0].article, QStringLiteral("Summary"));

    // In RSS 1.0 the items stand beside the channel, not inside it, and the date and category come
    // from the Dublin Core elements dc:date and dc:subject.
    const QByteArray rdf = R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"
 xmlns="http://purl.org/rss/1.0/" xmlns:dc="http://purl.org/dc/elements/1.1/"><channel><title>c</title></channel>
<item><title>One</title><link>http://127.0.0.1/1</link><dc:date>2024-02-29</dc:date><dc:subject>Leap</dc:subject></item>
</rdf:RDF>)";
    ASSERT_TRUE(ParseFeed(rdf, items, &error)) << error.toStdString();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].date, QStringLiteral("2024-02-29"));
    EXPECT_EQ(items[0].categories, QStringList({ "Leap" }));

    // Well-formed markup that is no feed, a feed cut off inside an item, and no bytes at all. The
    // list enters the first round holding the RDF item, so finding it empty shows that a failed
    // parse clears it.
    for (const QByteArray& bad :
        { QByteArray("<html><body>no feed</body></html>"), QByteArray("<rss><channel><item>"), QByteArray() }) {
        EXPECT_FALSE(ParseFeed(bad, items, &error)) << bad.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(items.isEmpty());
    }
}

// Deep feeds: elements nested a million deep inside an item's text ended the program (a recursion per
// level); an escaped description of 200,000 nested divisions held it for minutes. The first is refused
// with the limit and the file named, the second read with its words, each within a bound on this
// thread's processor time (a busy machine that keeps the thread waiting for a core does not count).
TEST(RssFeed, DeepFeedsAreRefusedOrReadWithinBounds)
{
    const auto feed = [](const QByteArray& description) {
        return "<rss version=\"2.0\"><channel><item><title>T</title><description>" + description
            + "</description></item></channel></rss>";
    };
    struct Case {
        const char* name;
        QByteArray xml;
        QString article; // the item's text when read
        // A null reason marks a case that must be read, and only then is the article compared.
        const char* error; // the reason when refused
    };
    // The 64 elements of the second case already lie within rss, channel, item and description, 68
    // levels from the root, and must still be read, so the limit counts from inside the item's
    // text. The escaped divisions are plain characters to the XML reader and nest only once the
    // description is taken as HTML, so that limit does not stop them.
    const Case cases[] = {
        { "1,000,000 nested elements",
            feed(QByteArray("<x>").repeated(1000000) + "deep" + QByteArray("</x>").repeated(1000000)), QString(),
            "line 1: elements nested deeper than 64 levels" },
        { "64 nested elements", feed(QByteArray("<x>").repeated(64) + "deep" + QByteArray("</x>").repeated(64)),
            QStringLiteral("deep"), nullptr },
        { "200,000 nested divisions as escaped HTML",
            feed(QByteArray("&lt;div&gt;").repeated(200000) + "deep words"
                + QByteArray("&lt;/div&gt;").repeated(200000)),
            QStringLiteral("deep words"), nullptr },
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        QList<FeedItem> items;
        QString error;
        vxtest::ProcessorClock clock;
        clock.start();
        const bool read = ParseFeed(c.xml, items, &error);
        EXPECT_LT(clock.elapsed(), 30000) << c.name;
        if (!c.error) {
            ASSERT_TRUE(read) << c.name << ": " << error.toStdString();
            ASSERT_EQ(items.size(), 1) << c.name;
            EXPECT_EQ(items[0].article, c.article) << c.name;
            continue;
        }
        EXPECT_FALSE(read) << c.name;
        EXPECT_EQ(error, QLatin1String(c.error)) << c.name;
        // Imported from a file, the refusal names it.
        const QString path = dir.filePath(QStringLiteral("deep.xml"));
        vxtest::writeFile(path, c.xml);
        EXPECT_FALSE(ImportRssFeed(path, dir.filePath(QStringLiteral("MRWProj")), &error)) << c.name;
        EXPECT_EQ(error, QStringLiteral("%1 cannot be read as a feed: %2").arg(path, QLatin1String(c.error))) << c.name;
    }
}

// A one-request HTTP server on 127.0.0.1: "/feed.xml" answers the feed, anything else 404.
class FeedServer
{
public:
    FeedServer()
    {
        // Port 0 lets the system choose a free port, so a fixed one cannot clash with another
        // program. The address method reads the chosen port back, which works only while the
        // server listens.
        server.listen(QHostAddress::LocalHost, 0);
        // The server has no thread of its own. It answers while the test's thread processes
        // events, which here happens during the ImportRssFeed call.
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = server.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                // A request may arrive in pieces, so they are gathered until the blank line that
                // ends the headers. All connections share this buffer, so requests must come one
                // after another.
                request += s->readAll();
                if (!request.contains("\r\n\r\n"))
                    return;
                // The blank after the path makes the match exact: a longer name such as /feed.xml2
                // gets the 404.
                const bool found = request.startsWith("GET /feed.xml ");
                const QByteArray body = found ? kRss : QByteArray("not here");
                s->write(QByteArray(found ? "HTTP/1.0 200 OK\r\n" : "HTTP/1.0 404 Not Found\r\n")
                    + "Content-Type: application/rss+xml\r\nContent-Length: " + QByteArray::number(body.size())
                    + "\r\nConnection: close\r\n\r\n" + body);
                // The socket closes only after the pending answer has been written.
                s->disconnectFromHost();
                // Without this, the later request for /missing.xml would be added behind the old
                // one, still begin with GET /feed.xml and receive the feed.
                request.clear();
            });
        });
    }
    QString address(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(QLatin1String(path));
    }
    QTcpServer server;
    QByteArray request;
};

TEST(RssFeed, ServedFeedBecomesTheImportTable)
{
    FeedServer http;
    ASSERT_TRUE(http.server.isListening());
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    QString error;
    ASSERT_TRUE(ImportRssFeed(http.address("/feed.xml"), base, &error)) << error.toStdString();
    VfpTable t;
    t.open(base + ".dbf", VfpTable::OpenMode::ReadOnly);
    QStringList fields;
    for (int i = 0; i < t.fieldCount(); ++i)
        fields << t.field(i).name;
    EXPECT_EQ(fields, QStringList({ "R3C_N0", "TITLE", "AUTHOR", "DATE", "LINK", "CATEGORY", "ARTICLE" }));
    ASSERT_EQ(t.recordCount(), 2);
    t.first();
    EXPECT_EQ(t.value("TITLE").toString().trimmed(), QStringLiteral("Café opens & closes"));
    EXPECT_EQ(t.value("DATE").toDate(), QDate(2026, 12, 14));
    // The item's two categories share one field, joined by a semicolon and a blank.
    EXPECT_EQ(t.value("CATEGORY").toString().trimmed(), QStringLiteral("Food; Town"));
    // The article is a document even when it is short.
    EXPECT_EQ(
        QString::fromUtf8(t.value("ARTICLE").toByteArray()), QStringLiteral("The whole story of the café 中文 😀."));
    // The table is closed before the imports below work on the same base name.
    t.close();

    // Two kinds of refusal: a scheme that is not accepted is no feed address, while a 404 answer
    // and a file that does not exist cannot be read.
    const QList<QPair<QString, QString>> refusals { { http.address("/missing.xml"), "cannot be read" },
        { QStringLiteral("ftp://127.0.0.1/feed.xml"), "no feed address" },
        { QStringLiteral("javascript:alert(1)"), "no feed address" },
        { dir.filePath(QStringLiteral("none.xml")), "cannot be read" } };
    for (const auto& [address, why] : refusals) {
        EXPECT_FALSE(ImportRssFeed(address, base, &error)) << address.toStdString();
        EXPECT_TRUE(error.contains(why)) << error.toStdString();
        // The table of the successful import still exists when the first refusal runs, so its
        // absence here shows that a refused import also removes an earlier result.
        EXPECT_FALSE(QFileInfo::exists(base + ".dbf"));
    }
}

class FeedProjectTest : public ImportProjectTest
{
protected:
    void SetUp() override
    {
        ImportProjectTest::SetUp();
        // Both answers are looked up when the import asks, not when SetUp runs, so a test sets or
        // changes them by assigning the members.
        forms.fileDialogs.chooseFeed = [this] { return feed; };
        forms.fileDialogs.chooseProject = [this](const QString&) { return project; };
    }
    // The import's dialogs, answered by the test.
    ImportForms forms;
    // Left empty, it stands for a dialog closed without a choice.
    QString feed;
    QString project;
};

TEST_F(FeedProjectTest, MenuEntriesOfOnlineSources)
{
    const QString file = dir.filePath(QStringLiteral("town.xml"));
    vxtest::writeFile(file, kRss);
    feed = file;
    project = dir.filePath(QStringLiteral("town.qpj"));
    ASSERT_TRUE(ImportFeed(session, forms, false)) << dialogs.shownTexts().join(" | ").toStdString();
    EXPECT_EQ(session.project().ProjectFileName, project);
    EXPECT_EQ(projectTable(session.data()).recordCount(), 2);
    // The source is stored as the kind, a tab and then the feed's path, here "RSS", a tab and the
    // path of town.xml.
    EXPECT_EQ(session.settings().readProjectOption("MONITOR", "Source"), QStringLiteral("RSS\t") + file);
    // The monitored fields are those of the import table in the same order, but without R3C_N0.
    // Skipping empty parts lets a tab at either end of the list pass.
    EXPECT_EQ(session.settings().readProjectOption("MONITOR", "Fields").split(QLatin1Char('\t'), Qt::SkipEmptyParts),
        QStringList({ "TITLE", "AUTHOR", "DATE", "LINK", "CATEGORY", "ARTICLE" }));

    // The services say they are not available; while internet access is off the online ones are refused,
    // while the feed and Reddit entries are not.
    ProjectOpeningWindow opening; // the dictionaries the dialog clears: none here
    NewProjectDialog dialog(session, forms, mainState, opening);
    // Messages pile up in the recorder, so it is emptied before each step to make a check see only
    // what that step showed.
    dialogs.clear();
    EXPECT_FALSE(dialog.importKindClicked(ImportKind::Twitter));
    EXPECT_TRUE(messageShown(QStringLiteral("Twitter is not available")));
    mainState.InternetDisabled = true;
    dialogs.clear();
    EXPECT_FALSE(dialog.importKindClicked(ImportKind::Twitter));
    // The whole list is compared, so the refusal must be the only message: the notice that the
    // service is not available may not appear as well.
    EXPECT_EQ(dialogs.shownTexts(), QStringList({ "Internet connection forbidden!" }));
    dialogs.clear();
    EXPECT_FALSE(dialog.importKindClicked(ImportKind::Reddit));
    EXPECT_TRUE(messageShown(QStringLiteral("Reddit is not available")));
    // An empty answer acts as a cancelled file dialog: the import returns false and shows no
    // message.
    feed.clear();
    dialogs.clear();
    EXPECT_FALSE(ImportFeed(session, forms, false));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace
