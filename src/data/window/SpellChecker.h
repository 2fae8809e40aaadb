// The program's one spell checker on Hunspell: the document editor's checks and the misspelling search.
// It starts with "en_US" of the spelling folder or the system; SetupSpellChecker (SpellingDictionaries.h)
// gives it the dictionaries the user activated, the user's word file "CUSTOM.DIC" and the options.
// main owns it (ProgramSpellChecker) and hands it to the windows that check spelling.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vx
{

struct ProgramState;

// The checker's options: addresses (Internet, e-mail) are always skipped; words in capitals and words
// with digits as the main window's two check boxes say.
struct SpellOptions {
    bool skipAddresses = true;
    bool ignoreUppercase = false;
    bool ignoreNumbers = true;
};

// A misspelt word of a text: where it starts (in UTF-16 units) and the word.
struct Misspelling {
    int position = 0;
    QString word;
};

class SpellChecker
{
public:
    // Opens the dictionary "<language>.aff/.dic" from the program's spelling folder, its Proof folder,
    // else from the system's Hunspell folder; isReady() is false when none is found. The checker reads
    // the program's folders (spelling, Proof, the user's words) from program, which outlives it.
    explicit SpellChecker(const ProgramState& program, const QString& language = QStringLiteral("en_US"));
    ~SpellChecker();
    // A checker of its own over the same dictionaries, words added and options (Hunspell answers one
    // thread at a time: each thread that checks asks its own copy). Reads the dictionary files again.
    std::unique_ptr<SpellChecker> copy() const;
    bool isReady() const;
    // The editor's test: true also when no dictionary is loaded (nothing is underlined then).
    bool isCorrect(const QString& word) const;
    // The suggestions of every main dictionary, the first dictionary's first.
    QStringList suggestions(const QString& word) const;
    // Adds a word for this run and to the user's word file (the custom word file when one is set).
    void addUserWord(const QString& word);

    // Main dictionaries, in order; the first answers prefix look-ups. False when the pair does not open.
    void clearDictionaries();
    bool addDictionary(const QString& affPath, const QString& dicPath);
    int dictionaryCount() const;
    QString dictionaryPath(int i) const; // the .dic file
    // The user's word file: its words are accepted by every dictionary, and added words go there.
    void setCustomWordsFile(const QString& path);
    QString customWordsFile() const;
    void setOptions(const SpellOptions& options);
    SpellOptions options() const;
    // The word test under the options; with no main dictionary no word is acceptable.
    bool isAcceptable(const QString& word) const;
    // The words of a text that are misspelt, in order (digits and words with digits are skipped).
    QStringList misspelt(const QString& text) const;
    QList<Misspelling> misspellings(const QString& text) const;
    // The program's state whose folders the checker reads.
    const ProgramState& program() const;
    // "UserWords.dic" of the program's maker data folder (the home folder when it is not set).
    static QString userWordsPath(const ProgramState& program);

private:
    struct CopyTag {
    };
    SpellChecker(const SpellChecker& other, CopyTag);
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The program's spell checker over the program's folders, made at its first use (the folders are
// settled by then) and configured once through setup, at the first use that finds one given (the user's
// dictionaries and options); until then it holds "en_US". main makes one for the program's life, tests
// their own.
class ProgramSpellChecker
{
public:
    explicit ProgramSpellChecker(const ProgramState& program);
    ~ProgramSpellChecker();
    ProgramSpellChecker(const ProgramSpellChecker&) = delete;
    ProgramSpellChecker& operator=(const ProgramSpellChecker&) = delete;

    SpellChecker& checker();
    // How the checker is configured at its first use; the spelling windows' registration gives it.
    std::function<void(SpellChecker&)> setup;

private:
    const ProgramState& program_;
    std::unique_ptr<SpellChecker> checker_;
    bool configured_ = false;
};

} // namespace vx
