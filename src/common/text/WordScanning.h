// Cutting document texts into words outside the text engine, with the same character sets and
// bracket options as the analysis run, so that a word found here is a word the engine would count.
#pragma once

#include "common/ui/SmallRoutines.h"

#include <QString>

#include <bitset>
#include <memory>

namespace vx
{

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

// The character sets words are made of, from the text-processing options (wordCharSets()).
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

// The sets in use; usable before the first run (letters make words).
WordCharSets& wordCharSets();
// Rebuilds the sets from the text-processing options; called before each run and once at start.
void RebuildWordCharSets(bool processNumbers, const QString& validChars, const QString& embeddedChars);

// Where the scan of a document stands (wordScan()); a fresh one is the start of a document.
struct WordScanState {
    // Where the scan stands with respect to the bracket options OnlyBrackets, SkipBrackets and SkipBraces
    // (common/ui/SmallRoutines.h).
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

WordScanState& wordScan();
// Resets the counters, their marks and the bracket state (start of a document).
void ResetWordScan();

// Takes the next word from the front of the text (the text keeps what follows it), counting sentence
// and paragraph ends on the way. The word is empty when no word is left (or, with OnlyBrackets,
// when the scan stands outside brackets). With lemmatisation on, the word is its case-folded lemma.
void ScanTextWords(QString& text, QString& word);

// A simpler reader of the next word, without counting or lemmatisation.
QString ExtractNextWord(QString& text);

// From position (from 0) on, skips non-letters; true when no letter is left or the first is upper case.
bool IsCapitalAfter(const QString& text, qsizetype position);

// Number of runs of letters (digits and other characters separate words).
int CountWords(const QString& text);

// The last words of the text, nearest the end first, up to 16, each preceded by one blank.
QString LeftContextSortKey(QString text);

// A tab and every character from 32 to 127 that is not a digit, not a letter a-z or A-Z, and not in
// the main window's additional word characters.
QString GetWordDelimiters();

} // namespace vx
