// The document editor's spell checker: Hunspell with the dictionary of the program's spelling folder
// (or the system's "en_US"), and the user's own words kept in "UserWords.dic" in the settings folder.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace vx
{

// A misspelt word of a text: where it starts (in UTF-16 units) and the word.
struct Misspelling {
    int position = 0;
    QString word;
};

class SpellChecker
{
public:
    // Opens the dictionary "<language>.aff/.dic" from the spelling folder, else from the system's
    // Hunspell folder; isReady() is false when none is found.
    explicit SpellChecker(const QString& language = QStringLiteral("en_US"));
    ~SpellChecker();
    bool isReady() const;
    bool isCorrect(const QString& word) const;
    QStringList suggestions(const QString& word) const;
    // Adds a word for this run and to the user's word file.
    void addUserWord(const QString& word);
    // The words of a text that are misspelt, in order (digits and words with digits are skipped).
    QStringList misspelt(const QString& text) const;
    QList<Misspelling> misspellings(const QString& text) const;
    static QString userWordsPath();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The program's spell checker, set up on first use.
SpellChecker& SetupSpellChecker();

} // namespace vx
