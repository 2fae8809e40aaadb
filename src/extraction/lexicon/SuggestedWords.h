// The search of the "Suggested words" dialog, without the dialog: for every word entry of the
// categorization dictionary, the spell checker's words with the same beginning ("Inflected forms") and
// the entry's synonyms from the chosen thesaurus, scored by how many entries of the category gave them
// ("Synonyms"); words the dictionary holds are never proposed.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

// A row of the dictionary tree, in tree order: a word entry ("APPLE (3)", no children, below the top
// level) under the full path of its category ("\Food\Fruit"), or any other row.
struct DictionaryTreeRow {
    QString categoryPath;
    QString text;
    bool wordEntry = false;
};

struct SuggestedWord {
    QString word;
    int score = 0;
    int frequency = -1; // -1: not among the leftover words (the row is hidden when existing words only)
};
struct SuggestedCategory {
    QString path;
    QList<SuggestedWord> words;
};

struct SuggestionSearch {
    QList<DictionaryTreeRow> rows;
    std::function<QStringList(const QString& stem)> prefixWords; // in capitals
    // The thesaurus list of a word; unset when no thesaurus is chosen. Failures give an empty list.
    std::function<QStringList(const QString& word)> synonyms;
    std::function<bool(const QString& word)> dictionaryHolds; // exactly or through a wildcard entry
    std::function<QString(const QString&)> caseFold;
    QHash<QString, double> leftover; // word -> frequency
    std::function<bool()> stopRequested;
};

struct SuggestionResult {
    QList<SuggestedCategory> inflected;
    QList<SuggestedCategory> synonyms;
};

// The number of characters cut from a word for its stem: 0 up to 5 characters, 1 for 6, 2 for 7 to 10,
// 3 beyond.
int suggestionStemCut(int length);
SuggestionResult FindSuggestions(const SuggestionSearch& search);

// The error that stops the search before it starts, or empty text: a missing "English.Ths" matters only
// when the English thesaurus (item 1) is chosen.
QString suggestionSearchError(int thesaurusItem, bool englishThsExists);

} // namespace vx
