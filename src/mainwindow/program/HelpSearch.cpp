// The manual's search over the index the build writes.
#include "mainwindow/program/HelpSearch.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vx
{

QList<HelpIndexEntry> readHelpIndex(const QString& fileName, QString* error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return {};
    }
    // The file is a script for the browsers' search page: the array starts at the first "[" and ends
    // at the last "]".
    const QByteArray text = file.readAll();
    const qsizetype first = text.indexOf('[');
    const qsizetype last = text.lastIndexOf(']');
    QJsonParseError parse;
    const QJsonDocument doc = first < 0 || last < first
        ? QJsonDocument()
        : QJsonDocument::fromJson(text.mid(first, last - first + 1), &parse);
    if (!doc.isArray()) {
        if (error)
            *error = QCoreApplication::translate("HelpSearch", "%1 holds no search index.").arg(fileName);
        return {};
    }
    QList<HelpIndexEntry> entries;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        // The index's own keys.
        const QString page = o.value(QLatin1String("page")).toString();
        const QString title = o.value(QLatin1String("title")).toString();
        const QString text = o.value(QLatin1String("text")).toString();
        entries.append({ page, title, text });
    }
    return entries;
}

QList<HelpHit> searchHelp(const QList<HelpIndexEntry>& index, const QString& query)
{
    static const QRegularExpression separators(QStringLiteral("[^\\w'-]+"));
    const QStringList words = query.toLower().split(separators, Qt::SkipEmptyParts);
    QList<HelpHit> hits;
    if (words.isEmpty())
        return hits;
    // Occurrences per page and word, a word in the title counting ten.
    QList<QList<int>> counts;
    QList<int> pagesWith(words.size(), 0);
    for (const HelpIndexEntry& e : index) {
        const QString title = e.title.toLower();
        const QString text = e.text.toLower();
        QList<int> row;
        for (qsizetype w = 0; w < words.size(); ++w) {
            row.append(int(title.count(words[w])) * 10 + int(text.count(words[w])));
            if (row.last() > 0)
                ++pagesWith[w];
        }
        counts.append(row);
    }
    // A word found on every page ("in", "the") says little about a page: each word weighs by how few
    // pages hold it.
    for (qsizetype p = 0; p < index.size(); ++p) {
        double score = 0;
        bool all = true;
        for (qsizetype w = 0; w < words.size() && all; ++w) {
            all = counts[p][w] > 0;
            score += counts[p][w] * std::log((index.size() + 1.0) / pagesWith[w]);
        }
        if (all)
            hits.append({ index[p].page, index[p].title, score });
    }
    std::stable_sort(hits.begin(), hits.end(), [](const HelpHit& a, const HelpHit& b) { return a.score > b.score; });
    return hits;
}

} // namespace vx
