// Cutting document texts into words outside the text engine, with the same character sets and
// bracket options as the analysis run, so that a word found here is a word the engine would count.
#pragma once

#include "common/text/BracketOptions.h"

#include <QString>

#include <bitset>
#include <memory>

namespace vx
{

struct DictionaryLists;
struct NeighbourServices;
class TextEngineServices;
class WordList;
enum class WordCase; // common/strings/StringUtils.h

// A set of characters: explicit characters, optionally every letter and/or the digits 0-9.
class CharSet
{
public:
    bool contains(QChar c) const
    {
        const char16_t u = c.unicode();
        return m_bits->test(u) || (m_letters && c.isLetter()) || (m_digits && u >= u'0' && u <= u'9');
    }
    void add(QChar c) { m_bits->set(c.unicode()); }
    void addAll(const QString& chars);
    void setLetters(bool on) { m_letters = on; }
    void setDigits(bool on) { m_digits = on; }
    void clear();
    CharSet& operator+=(const CharSet& other);

private:
    std::shared_ptr<std::bitset<65536>> m_bits = std::make_shared<std::bitset<65536>>();
    bool m_letters = false;
    bool m_digits = false;
    void detach();
};

// The character sets words are made of, from the text-processing options.
struct WordCharSets {
    // Letters (every character the Unicode letter test accepts, not only those of an 8-bit code page).
    CharSet LetterChars;
    // The digits when numbers are processed, else empty.
    CharSet NumericChars;
    // The additional word characters and the embedded characters (may stand inside a word) of the
    // options.
    CharSet ValidChars;
    CharSet EmbeddedChars;
    // Characters that start a word (letters, numeric, valid) and that continue one (those and embedded).
    CharSet WordLeadChars;
    CharSet WordChars;
};

// Where the scan of a document stands; a fresh one is the start of a document.
struct WordScanState {
    // Where the scan stands with respect to the bracket options OnlyBrackets, SkipBrackets and SkipBraces.
    bool InsideBrackets = false;
    bool InsideBraces = false;
    // Counters shared with the analysis run. The caller adds to RunningWordCount for every word it
    // counts; a sentence or paragraph end is counted only when words were counted since the last one.
    qint64 RunningWordCount = 0;
    int SentenceCount = 0;
    int ParagraphCount = 0;
    // The last word as it stood in the text, before case folding and lemmatisation.
    QString SourceWord;
    // RunningWordCount at the last sentence and paragraph end counted.
    qint64 sentenceMark = 0;
    qint64 paragraphMark = 0;
};

// Cuts texts into words with its character sets and bracket options, keeping where the scan of the
// current document stands, and looks the words up in the dictionary lists it is given (their exclusion
// words are never lemmatised). Whoever scans owns one; the program's lives in its session.
class WordScanner
{
public:
    // The sets start as letters only (letters make words) and no bracket option is set. Lemmas and the
    // later words of multi-word entries are folded as wordCase says when they are read: the session's
    // scanner follows its compiled dictionaries' folding, which each compilation sets.
    WordScanner(DictionaryLists& lists, const WordCase& wordCase);
    WordScanner(DictionaryLists& lists, WordCase&& wordCase) = delete; // the folding must outlive the scanner
    WordScanner(const WordScanner&) = delete;
    WordScanner& operator=(const WordScanner&) = delete;

    DictionaryLists& lists() const { return m_lists; }
    WordCase wordCase() const { return m_wordCase; }
    const WordCharSets& charSets() const { return m_sets; }
    // Rebuilds the sets from the text-processing options; called before each run.
    void rebuildCharSets(bool processNumbers, const QString& validChars, const QString& embeddedChars);
    BracketOptions& brackets() { return m_brackets; }
    const BracketOptions& brackets() const { return m_brackets; }
    WordScanState& state() { return m_state; }
    const WordScanState& state() const { return m_state; }
    // Resets the counters, their marks and the bracket state (start of a document).
    void resetScan() { m_state = WordScanState {}; }

    // Takes the next word from the front of the text (the text keeps what follows it), counting sentence
    // and paragraph ends on the way. The word is empty when no word is left (or, with OnlyBrackets,
    // when the scan stands outside brackets). With the window's lemmatisation on, the word is its
    // case-folded lemma from the engine.
    void scanTextWords(const NeighbourServices& services, QString& text, QString& word);
    // A simpler reader of the next word, without counting or lemmatisation.
    QString extractNextWord(QString& text);
    // The last words of the text, nearest the end first, up to 16, each preceded by one blank.
    QString leftContextSortKey(QString text) const;

    // Position of the entry of the dictionary that the word matches, -1 when none. See the .cpp for the
    // order of the steps. multiWordEntries is the sorted list of the dictionary's multi-word entries
    // (words joined by "_"); wildcardList the list walked for wildcard entries (with the first-letter
    // index when it is the lists' WildcardEntries). The word's form in the text is state().SourceWord;
    // the text after it the lists' LookupRemainder.
    // The services give the engine's lemmas and its duplicate entries, and the window's lemmatisation switch.
    int findDictionaryEntry(const NeighbourServices& services, const WordList& dictionary, const QString& word,
        bool useWildcards, const QString& entryFilter, const WordList& multiWordEntries, const WordList* wildcardList,
        bool multiWord);

private:
    void sentenceEnd();
    void paragraphEnd();
    void recordMatch(const WordList& dictionary, const QString& looked, const QString& scanned);
    void collectDuplicates(const TextEngineServices& engine, const WordList& dictionary, int position);
    bool multiWordRange(const WordList& entries, const QString& word, bool useWildcards, const WordList* wildcardList,
        int& start, int& end) const;
    int multiWordStep(const NeighbourServices& services, const WordList& dictionary, const QString& word,
        bool useWildcards, const QString& entryFilter, const WordList& entries, const WordList* wildcardList);

    DictionaryLists& m_lists;
    const WordCase& m_wordCase;
    WordCharSets m_sets;
    BracketOptions m_brackets;
    WordScanState m_state;
};

// From position (from 0) on, skips non-letters; true when no letter is left or the first is upper case.
bool IsCapitalAfter(const QString& text, qsizetype position);

// Number of runs of letters (digits and other characters separate words).
int CountWords(const QString& text);

} // namespace vx
