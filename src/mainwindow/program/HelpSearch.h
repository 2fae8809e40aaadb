// The manual's search: the index the build writes beside the pages ("search-index.js", which the search
// page of a browser reads too) and the pages that hold every word of a query, best first.
#pragma once

#include <QList>
#include <QString>

namespace vx
{

struct HelpIndexEntry {
    QString page; // "crosstab.html"
    QString title;
    QString text; // the page's words as plain text
};

struct HelpHit {
    QString page;
    QString title;
    double score = 0;
};

// Reads the index ("var VX_SEARCH_INDEX = [...];"); empty with *error set when it cannot be read.
QList<HelpIndexEntry> readHelpIndex(const QString& fileName, QString* error);

// The pages whose title or text holds every word of the query (without regard to case), best first: a
// page scores its occurrences of each word (ten for one in its title), weighed by how few pages hold the
// word. A query without words finds nothing.
QList<HelpHit> searchHelp(const QList<HelpIndexEntry>& index, const QString& query);

} // namespace vx
