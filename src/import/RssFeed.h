// News feeds (RSS 2.0, RSS 1.0 and Atom) as the import table of a new project: one case per item, with
// its title, author, date, address, categories and article text.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

struct FeedItem {
    QString title;
    QString author;
    QString date; // "yyyy-MM-dd", empty when the item has none that reads
    QString link;
    QStringList categories;
    QString article; // plain text (HTML markup of the feed removed)
};

// The items of a feed document, in the feed's order. False with *error when the bytes are no RSS or Atom
// feed.
bool ParseFeed(const QByteArray& xml, QList<FeedItem>& items, QString* error);

// The feed's bytes from a file (a path or a "file:" address) or an "http:" or "https:" address (at most
// 64 MiB, within timeoutMs). Other kinds of address are refused. False with *error.
bool FetchFeed(const QString& address, QByteArray& bytes, QString* error, int timeoutMs = 60000);

// Reads the feed and writes tableBase + ".dbf" and its ".STR": the variables TITLE, AUTHOR, DATE, LINK,
// CATEGORY and ARTICLE. False with *error (nothing left behind) when the feed cannot be read or has no
// item.
bool ImportRssFeed(const QString& address, const QString& tableBase, QString* error);

} // namespace vx
