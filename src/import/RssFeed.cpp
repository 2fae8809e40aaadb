// News feeds as the import table of a new project.
#include "import/RssFeed.h"

#include "common/richtext/HtmlNesting.h"
#include "common/strings/XmlElementText.h"
#include "import/ImportTable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

namespace vx
{

namespace
{
    // Turns a news feed, from disk or over HTTP, into the rows of an import table. ImportRssFeed
    // runs the stages in order: FetchFeed gathers the bytes, ParseFeed walks the XML and hands
    // each item or entry to readItem, and WriteImportTable gets one row of six texts per item. A
    // stage that fails returns false with a text, and ImportRssFeed then stops and removes the
    // table under tableBase. ParseFeed and readItem share one QXmlStreamReader, so the position in
    // which each leaves it matters to the other.
    constexpr qint64 kLargestFeed = qint64(64) << 20;

    QString plainText(const QString& html)
    {
        // Text without '<' and '&' can hold neither tags nor entities, so the cost of a
        // QTextDocument is spared. "AT&amp;T" goes the long way and comes out as "AT&T".
        if (!html.contains(QLatin1Char('<')) && !html.contains(QLatin1Char('&')))
            return html.trimmed();
        // Qt's HTML reader runs no scripts and fetches nothing from the network.
        QTextDocument document;
        SetBoundedHtml(document, html);
        return document.toPlainText().trimmed();
    }

    // RSS 2.0 dates are RFC 822 ("Mon, 14 Dec 2026 03:00:00 +0000"), RSS 1.0 and Atom ISO 8601.
    QString feedDate(const QString& text)
    {
        const QString t = text.trimmed();
        QDateTime when = QDateTime::fromString(t, Qt::RFC2822Date);
        if (!when.isValid())
            when = QDateTime::fromString(t, Qt::ISODate);
        if (!when.isValid()) {
            // A good day followed by an unreadable time still counts: "2026-12-14 about noon"
            // gives "2026-12-14". Without a readable day the result is empty.
            const QDate day = QDate::fromString(t.left(10), Qt::ISODate);
            return day.isValid() ? day.toString(Qt::ISODate) : QString();
        }
        // The day is the one in the feed's own UTC offset, without conversion: "14 Dec 2026
        // 23:30:00 -0500" stays 2026-12-14, although it is already the 15th in UTC.
        return when.date().toString(Qt::ISODate);
    }

    FeedItem readItem(QXmlStreamReader& r, bool atom)
    {
        FeedItem item;
        QString description;
        QString content;
        // Expects the reader on the item's start tag and stops at its end tag. Each branch has to
        // use up its child element completely; one left open would end this loop at the child's
        // end tag instead of the item's.
        while (r.readNextStartElement()) {
            // The name comes without its namespace prefix, so "dc:creator" is matched as "creator"
            // and "content:encoded" as "encoded".
            const QStringView name = r.name();
            const QXmlStreamAttributes a = r.attributes();
            if (name == QLatin1String("title")) {
                item.title = plainText(ReadElementText(r));
            } else if (name == QLatin1String("link")) {
                const QString rel = a.value(QLatin1String("rel")).toString();
                if (a.hasAttribute(QLatin1String("href"))) {
                    // Atom may give several links. The first one holds until a rel="alternate"
                    // replaces it, so "self" followed by "alternate" ends as the alternate, and a
                    // later "enclosure" changes nothing.
                    if (item.link.isEmpty() || rel == QLatin1String("alternate"))
                        item.link = a.value(QLatin1String("href")).toString().trimmed();
                    r.skipCurrentElement();
                } else {
                    // RSS writes the address as the element's text, which replaces an address
                    // taken from an earlier href.
                    item.link = ReadElementText(r).trimmed();
                }
            } else if (name == QLatin1String("description") || name == QLatin1String("summary")) {
                description = ReadElementText(r);
            } else if ((name == QLatin1String("encoded") || name == QLatin1String("content")) && content.isEmpty()) {
                content = ReadElementText(r);
            } else if (name == QLatin1String("pubDate") || name == QLatin1String("date")
                || name == QLatin1String("published") || (name == QLatin1String("updated") && item.date.isEmpty())) {
                // "updated" counts only while there is no date, whereas "published" overwrites, so
                // the date of publication wins in either order.
                item.date = feedDate(ReadElementText(r));
            } else if (name == QLatin1String("author") && atom) {
                // An Atom author is a structure; its name is taken and its other children are
                // skipped.
                while (r.readNextStartElement()) {
                    if (r.name() == QLatin1String("name"))
                        item.author = ReadElementText(r).trimmed();
                    else
                        r.skipCurrentElement();
                }
            } else if (name == QLatin1String("author") || name == QLatin1String("creator")) {
                // "creator" replaces an "author" read before it, and an "author" after it is
                // skipped.
                if (item.author.isEmpty() || name == QLatin1String("creator"))
                    item.author = ReadElementText(r).trimmed();
                else
                    r.skipCurrentElement();
            } else if (name == QLatin1String("category") || name == QLatin1String("subject")) {
                const QString term
                    = a.hasAttribute(QLatin1String("term")) ? a.value(QLatin1String("term")).toString() : QString();
                // The text is read even when term decides, because this is what moves the reader
                // past the element.
                const QString text = ReadElementText(r).trimmed();
                const QString category = term.isEmpty() ? text : term.trimmed();
                if (!category.isEmpty())
                    item.categories << category;
            } else {
                r.skipCurrentElement();
            }
        }
        // The choice waits until the loop is done, since the two elements may come in either
        // order. The description serves only when there is no fuller content.
        item.article = plainText(content.isEmpty() ? description : content);
        return item;
    }
} // namespace

bool ParseFeed(const QByteArray& xml, QList<FeedItem>& items, QString* error)
{
    items.clear();
    QXmlStreamReader r(xml);
    if (!r.readNextStartElement()
        || (r.name() != QLatin1String("rss") && r.name() != QLatin1String("RDF")
            && r.name() != QLatin1String("feed"))) {
        if (error)
            *error = r.hasError() ? r.errorString()
                                  : QCoreApplication::translate("vx::RssFeed", "it is no RSS or Atom feed");
        return false;
    }
    // Kept now, because r.name() changes with the next token.
    const bool atom = r.name() == QLatin1String("feed");
    // Items lie in the channel (RSS 2.0) or directly below the root (RSS 1.0, Atom).
    int depth = 1;
    // readItem uses up the item's end tag, so items leave depth alone. With RSS 2.0, the root is
    // 1, the channel 2 and the channel's own title 3; the closing tags count back to 0, which ends
    // the loop.
    while (!r.atEnd() && depth > 0) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (r.name() == QLatin1String("item") || r.name() == QLatin1String("entry"))
                items << readItem(r, atom);
            else
                ++depth;
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (r.hasError()) {
        if (error)
            *error = QCoreApplication::translate("vx::RssFeed", "line %1: %2").arg(r.lineNumber()).arg(r.errorString());
        // A document that breaks off late yields no items at all, not the ones read before the
        // break.
        items.clear();
        return false;
    }
    return true;
}

bool FetchFeed(const QString& address, QByteArray& bytes, QString* error, int timeoutMs)
{
    bytes.clear();
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        bytes.clear();
        return false;
    };
    const QUrl url(address.trimmed());
    const QString scheme = url.scheme().toLower();
    // The exists test catches Windows paths such as "C:/feeds/news.xml", whose drive letter QUrl
    // takes for a scheme.
    if (scheme.isEmpty() || scheme == QLatin1String("file") || QFileInfo::exists(address)) {
        const QString path = scheme == QLatin1String("file") ? url.toLocalFile() : address.trimmed();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return fail(QCoreApplication::translate("vx::RssFeed", "%1 cannot be read: %2").arg(path, f.errorString()));
        if (f.size() > kLargestFeed)
            return fail(QCoreApplication::translate("vx::RssFeed", "%1 is larger than a feed can be").arg(path));
        bytes = f.readAll();
        return true;
    }
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return fail(QCoreApplication::translate("vx::RssFeed", "%1 is no feed address (http: or https:) nor a file")
                        .arg(address));

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // This limit is for a transfer that stalls; the single-shot timer below limits the whole
    // download, which a slow but steady server could otherwise draw out.
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The size is checked while data arrives, so an endless answer is cut off. abort() makes the
    // reply emit finished, which ends the loop. With loop as context, neither this handler nor the
    // timer can run after the function has returned.
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > kLargestFeed) {
            tooLarge = true;
            reply->abort();
        }
    });
    QTimer::singleShot(timeoutMs, &loop, [&] { reply->abort(); });
    // A reply that is already finished would emit no further signal to end the loop.
    if (!reply->isFinished())
        loop.exec();
    const bool ok = reply->error() == QNetworkReply::NoError;
    const QString why = reply->errorString();
    if (ok)
        bytes = reply->readAll();
    reply->deleteLater();
    // Tested before ok, because abort() also sets an error on the reply and the user would read
    // about a cancelled transfer instead of the size.
    if (tooLarge)
        return fail(QCoreApplication::translate("vx::RssFeed", "%1 is larger than a feed can be").arg(address));
    if (!ok)
        return fail(QCoreApplication::translate("vx::RssFeed", "%1 cannot be read: %2").arg(address, why));
    return true;
}

bool ImportRssFeed(const QString& address, const QString& tableBase, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        RemoveImportTable(tableBase);
        return false;
    };
    QByteArray bytes;
    QString why;
    if (!FetchFeed(address, bytes, &why))
        return fail(why);
    QList<FeedItem> items;
    if (!ParseFeed(bytes, items, &why))
        return fail(QCoreApplication::translate("vx::RssFeed", "%1 cannot be read as a feed: %2").arg(address, why));
    // ParseFeed accepts a feed without items; a project needs at least one case, so it is refused
    // here.
    if (items.isEmpty())
        return fail(QCoreApplication::translate("vx::RssFeed", "The feed %1 holds no item.").arg(address));
    ImportedTable table;
    // The rows below are matched to these names by position, so both lists must change together.
    table.names = QStringList { "TITLE", "AUTHOR", "DATE", "LINK", "CATEGORY", "ARTICLE" };
    table.documentColumns = QStringList { "ARTICLE" };
    for (const FeedItem& item : items)
        table.rows << QStringList { item.title, item.author, item.date, item.link,
            item.categories.join(QStringLiteral("; ")), item.article };
    if (!WriteImportTable(table, tableBase, &why))
        return fail(why);
    return true;
}

} // namespace vx
