// The phrase work files of the work folder, read once per extraction and indexed by phrase:
// "Hits.pos" (phrase TAB record TAB record..., a record once for each occurrence of the phrase in it) and "Hits.sec" (phrase TAB section TAB section...);
// and the overlaps of a phrase with the others, found from the sections.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class PhraseWorkFile
{
public:
    // A phrase's line: the numbers stay in the text as read (a work file lists a phrase's records once
    // per occurrence, millions on a large project) and are split when asked for.
    struct Line {
        QString phrase;
        QString fields; // after the phrase's TAB
        int count = 0;  // of the numbers
        // As written (sections are compared as text).
        QStringList numbers() const;
    };
    // Reads the file (UTF-8 after a byte-order mark, else line by line UTF-8 or Windows-1252). A file
    // that is missing or cannot be read gives no lines; answers whether it was read.
    bool load(const QString& path);
    void setText(const QString& text);
    void clear();
    const QList<Line>& lines() const { return lines_; }
    const Line* line(const QString& phrase) const;
    // The case numbers listed for the phrase (in "Hits.pos" one per occurrence); fields that are no
    // integer are skipped.
    QList<qint64> records(const QString& phrase) const;

private:
    void addLine(const QString& text);
    QList<Line> lines_;
    QHash<QString, int> index_;
};

// What the overlap search asks of the dictionaries: whether the default instance excludes a word, and
// a word's synonyms (thesaurus, then the definitions' synonyms of the synonym at the word's position).
struct PhraseWordTests {
    std::function<bool(const QString&)> isExcluded;
    std::function<QStringList(const QString&)> synonyms;
    std::function<QStringList(const QString&)> definitionSynonyms;
};

// The overlap list of a phrase: one line per related phrase, a kind letter, TAB, the display text:
// A the phrase; B INCLUDES "other  (n)"; C IS INCLUDED IN "other  (n)"; D OVERLAP END OF and
// E OVERLAP BEGINNING OF "other  (shared / n)" (kept only with a shared section); F RELATED PHRASES
// " other   (n)". Sorted as the tree shows them.
QStringList phraseOverlaps(const QString& phrase, const PhraseWorkFile& sections, const PhraseWordTests& tests);

// The tree's heading of a kind letter ("INCLUDES"...), empty for A.
QString overlapHeading(QChar kind);

} // namespace vx
