// Which words and phrases of a document are highlighted, and in which colours: the words of one chosen
// category black on yellow, or, under "<all categories>", every dictionary word in its category's
// colours. Wildcard entries light up the concrete words the last analysis matched, never the pattern
// itself. The result is a keyword list that a highlighter draws (whole words, bold).
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

struct DictionaryItem {
    QString text; // "_" between the words of a phrase; may hold "*", "?", "#"
    QString category; // the category path
};

struct CategoryColors {
    QColor background; // invalid: the memo's own colours
    QColor text;
};

struct HighlightInput {
    QList<DictionaryItem> dictionary; // the compiled dictionary
    QStringList matchedWords; // every document word a lookup matched ("_" between phrase words)
    // The included categories of the last run and their colours (a category without colours set has
    // the window colour and black).
    QHash<QString, CategoryColors> categories;
    QString chosen; // the category box's text; kAllCategories for every category
    // The base form of a matched word (lemmatization or substitution active); empty for none.
    std::function<QString(const QString&)> baseForm;
    QStringList retrievalTerms; // the keyword-retrieval window's search list, when it is visible
    // The main window's meter while the dictionary words of every category are gone through (percent;
    // 0 takes it down); none: no meter.
    std::function<void(double)> progress;
};

struct Keyword {
    QString text; // blanks between the words of a phrase
    QColor background; // invalid: the memo's own colours
    QColor foreground;
};

inline const QString kAllCategories = QStringLiteral("<all categories>");

// The member pair: yellow background, black text.
CategoryColors memberColors();

// The colours of colour codes as the options file keeps them ("BColors", "FColors"): blue, green and
// red bytes; the window colour's code (0xFF000005) gives white.
CategoryColors colorsFromCodes(int background, int text);
// The colours of each category from the project options file (none: every category uncoloured); a
// category never coloured gets the window colour and black.
QHash<QString, CategoryColors> readCategoryColors(const QString& optionsFile, const QStringList& categories);

// The keyword list, each text once. Runs in time about linear in the dictionary and the matched words.
QList<Keyword> buildKeywords(const HighlightInput& input);

// The word delimiters of the highlighted memo: tab, blank, the ASCII punctuation and the characters 128
// to 187, less the additional word characters.
bool isHighlightDelimiter(QChar c, const QString& extraWordChars);

// A word of a text as the highlighters cut it: where it starts, its length, and its text case-folded.
struct HighlightWord {
    qsizetype start = 0, length = 0;
    QString folded;
};
// The words of a text between those delimiters, in order.
QList<HighlightWord> highlightWords(const QString& text, const QString& extraWordChars);

} // namespace vx
