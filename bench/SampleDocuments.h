// The sample's addresses as a document-term matrix for the benchmarks that compare a computation with a
// Python library on the same input: every address cut into documents of a fixed number of words, the
// features the most frequent words (of at least three letters), each document's class the party of its
// address. Repeating the documents makes the larger corpora.
#pragma once

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace vxbench
{

struct SampleDocuments {
    QStringList features;
    QStringList classes; // the parties, in order of first appearance
    std::vector<std::vector<std::pair<int, double>>> rows; // per document: (feature, count), by feature
    std::vector<int> classOf; // per document: index into classes
    double textBytes = 0;
};

// Empty (no rows) when the folder holds no addresses.
inline SampleDocuments ReadSampleDocuments(const QString& folder, int featureCount, int wordsPerDocument)
{
    SampleDocuments s;
    QDir dir(folder);
    const QStringList files = dir.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name);
    std::vector<std::vector<QString>> documents;
    QHash<QString, int> frequency;
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        const QString text = o.value(QLatin1String("text")).toString();
        const QString party = o.value(QLatin1String("party")).toString();
        s.textBytes += double(text.toUtf8().size());
        if (!s.classes.contains(party))
            s.classes << party;
        const int cls = int(s.classes.indexOf(party));
        std::vector<QString> words;
        for (qsizetype i = 0; i < text.size();) {
            if (!text[i].isLetter()) {
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < text.size() && text[j].isLetter())
                ++j;
            words.push_back(text.mid(i, j - i).toLower());
            ++frequency[words.back()];
            i = j;
            if (int(words.size()) == wordsPerDocument) {
                documents.push_back(std::move(words));
                words.clear();
                s.classOf.push_back(cls);
            }
        }
        if (!words.empty()) {
            documents.push_back(std::move(words));
            s.classOf.push_back(cls);
        }
    }
    std::vector<std::pair<int, QString>> ranked;
    for (auto it = frequency.cbegin(); it != frequency.cend(); ++it)
        if (it.key().size() >= 3)
            ranked.push_back({ -it.value(), it.key() });
    std::sort(ranked.begin(), ranked.end());
    QHash<QString, int> index;
    for (size_t i = 0; i < ranked.size() && int(i) < featureCount; ++i) {
        index.insert(ranked[i].second, int(i));
        s.features << ranked[i].second;
    }
    for (const std::vector<QString>& words : documents) {
        std::vector<double> counts(size_t(s.features.size()), 0.0);
        for (const QString& w : words) {
            const auto it = index.constFind(w);
            if (it != index.constEnd())
                counts[size_t(*it)] += 1;
        }
        std::vector<std::pair<int, double>> row;
        for (size_t f = 0; f < counts.size(); ++f)
            if (counts[f] > 0)
                row.push_back({ int(f), counts[f] });
        s.rows.push_back(std::move(row));
    }
    return s;
}

// The documents `times` times over, one copy after the other.
inline SampleDocuments Repeated(const SampleDocuments& s, int times)
{
    SampleDocuments r = s;
    r.rows.clear();
    r.classOf.clear();
    for (int t = 0; t < times; ++t) {
        r.rows.insert(r.rows.end(), s.rows.begin(), s.rows.end());
        r.classOf.insert(r.classOf.end(), s.classOf.begin(), s.classOf.end());
    }
    r.textBytes = s.textBytes * times;
    return r;
}

} // namespace vxbench
