// Word scanning over a scanner's character sets and bracket options.
#include "common/text/WordScanning.h"

#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "common/text/NeighbourServices.h"

namespace vx
{

namespace
{

    inline bool isBreak(QChar c)
    {
        return c == u'\n' || c == u'\r' || c == u' ';
    }

} // namespace

void CharSet::detach()
{
    // Copied sets share one bitset through the pointer. addAll() and += call this before they
    // write, so that the characters they add do not show up in the other copies.
    if (m_bits.use_count() > 1)
        m_bits = std::make_shared<std::bitset<65536>>(*m_bits);
}

void CharSet::addAll(const QString& chars)
{
    detach();
    for (QChar c : chars)
        m_bits->set(c.unicode());
}

void CharSet::clear()
{
    // A new bitset instead of a reset of the old one, which other copies of this set may still be
    // using.
    m_bits = std::make_shared<std::bitset<65536>>();
    m_letters = m_digits = false;
}

CharSet& CharSet::operator+=(const CharSet& other)
{
    detach();
    *m_bits |= *other.m_bits;
    m_letters = m_letters || other.m_letters;
    m_digits = m_digits || other.m_digits;
    return *this;
}

WordScanner::WordScanner(DictionaryLists& lists, const WordCase& wordCase)
    : m_lists(lists)
    , m_wordCase(wordCase)
{
    m_sets.LetterChars.setLetters(true);
    m_sets.WordLeadChars.setLetters(true);
    m_sets.WordChars.setLetters(true);
}

void WordScanner::rebuildCharSets(bool processNumbers, const QString& validChars, const QString& embeddedChars)
{
    WordCharSets& sets = m_sets;
    sets.LetterChars.clear();
    sets.LetterChars.setLetters(true);
    sets.NumericChars.clear();
    sets.NumericChars.setDigits(processNumbers);
    sets.ValidChars.clear();
    sets.ValidChars.addAll(validChars);
    sets.EmbeddedChars.clear();
    sets.EmbeddedChars.addAll(embeddedChars);
    // The base sets must be filled by now, since the two combined sets are built from them by
    // value. An embedded character enters WordChars only, so it can continue a word but not start
    // one, unless it is also a valid character.
    sets.WordLeadChars = CharSet();
    sets.WordLeadChars += sets.LetterChars;
    sets.WordLeadChars += sets.NumericChars;
    sets.WordLeadChars += sets.ValidChars;
    sets.WordChars = CharSet();
    sets.WordChars += sets.WordLeadChars;
    sets.WordChars += sets.EmbeddedChars;
}

void WordScanner::sentenceEnd()
{
    // The mark keeps runs of end signs from counting twice: with 5 words counted and the mark at
    // 3, the first end counts and moves the mark to 5, and a second end before the next counted
    // word does nothing.
    if (m_state.RunningWordCount > m_state.sentenceMark) {
        ++m_state.SentenceCount;
        m_state.sentenceMark = m_state.RunningWordCount;
    }
}

void WordScanner::paragraphEnd()
{
    if (m_state.RunningWordCount > m_state.paragraphMark) {
        ++m_state.ParagraphCount;
        m_state.paragraphMark = m_state.RunningWordCount;
    }
    // The end of a paragraph also closes a sentence without a full stop, such as a heading. The
    // sentence has its own mark, so one already closed by a full stop is not counted again.
    sentenceEnd();
}

bool IsCapitalAfter(const QString& text, qsizetype position)
{
    // A letter without case equals its own upper form and so passes as a capital.
    for (qsizetype i = qMax<qsizetype>(position, 0); i < text.size(); ++i)
        if (text[i].isLetter())
            return text[i] == text[i].toUpper();
    return true;
}

void WordScanner::scanTextWords(const NeighbourServices& services, QString& text, QString& word)
{
    word.clear();
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (m_brackets.OnlyBrackets && !m_state.InsideBrackets) {
        // The text before the bracket is jumped over, not scanned, so sentence and paragraph ends
        // in it are not counted.
        const qsizetype open = text.indexOf(u'[');
        if (open < 0) {
            text.clear();
            return;
        }
        i = open;
        m_state.InsideBrackets = true;
    }
    for (;;) {
        while (i < n && !m_sets.WordLeadChars.contains(text[i])) {
            const QChar c = text[i];
            // A line feed not preceded by a carriage return ends a paragraph too (texts with
            // Unix line ends).
            if (c == u'\r' || (c == u'\n' && (i == 0 || text[i - 1] != u'\r'))) {
                paragraphEnd();
            } else if (c == u'!' || c == u'?') {
                if (i + 1 >= n || isBreak(text[i + 1]))
                    sentenceEnd();
            } else if (c == u'.') {
                // A full stop before a blank or line end needs a capital as the next letter:
                // "approx. five" goes on, "done. Then" ends a sentence. In "3.5" no break follows,
                // so nothing ends.
                if (i + 1 >= n || (isBreak(text[i + 1]) && IsCapitalAfter(text, i + 2)))
                    sentenceEnd();
            } else if (c == u'[') {
                m_state.InsideBrackets = true;
            } else if (c == u']') {
                m_state.InsideBrackets = false;
            } else if (c == u'{') {
                m_state.InsideBraces = true;
                if (m_brackets.SkipBraces) {
                    const qsizetype close = text.indexOf(u'}', i + 1);
                    if (close < 0) {
                        i = n;
                        break;
                    }
                    // The jump goes past the "}", so the loop will not read it and the flag has to
                    // be cleared here. Without a closing brace the rest of the text is dropped.
                    m_state.InsideBraces = false;
                    i = close + 1;
                    continue;
                }
            } else if (c == u'}') {
                m_state.InsideBraces = false;
            }
            ++i;
        }
        // Text within brackets is left out: go past the "]" and look for the next word.
        if (m_brackets.SkipBrackets && m_state.InsideBrackets && i < n) {
            const qsizetype close = text.indexOf(u']', i);
            i = close < 0 ? n : close + 1;
            m_state.InsideBrackets = false;
            continue;
        }
        break;
    }
    if (i >= n) {
        text.clear();
        m_state.SourceWord.clear();
        return;
    }
    if (m_brackets.OnlyBrackets && !(m_state.InsideBrackets && !m_state.InsideBraces)) {
        // A word that is not taken is still passed over, so that the scan always moves on.
        while (i < n && m_sets.WordChars.contains(text[i]))
            ++i;
        // The word comes back empty here although text may remain, so an empty word alone does not
        // tell the caller that the text is used up.
        text.remove(0, i);
        m_state.SourceWord.clear();
        return;
    }
    const qsizetype start = i;
    while (i < n) {
        const QChar c = text[i];
        if (m_sets.WordLeadChars.contains(c)) {
            // An embedded character stays only when a lead character follows it: with "-"
            // embedded, "well-known" is one word, while "well- " gives "well" and leaves the
            // hyphen in the text.
            ++i;
        } else if (m_sets.EmbeddedChars.contains(c) && i + 1 < n && m_sets.WordLeadChars.contains(text[i + 1])) {
            ++i;
        } else {
            break;
        }
    }
    word = text.mid(start, i - start);
    text.remove(0, i);
    if (word.startsWith(u' '))
        word = word.trimmed();
    // Kept before the lemma replaces the word, as the lemma pair below needs the form found in the
    // text.
    m_state.SourceWord = word;

    if (services.window.lemmatizationActive() && !m_lists.ExclusionWords.contains(word)) {
        QString lemma = CaseFold(services.engine.lemmatize(word), m_wordCase);
        if (lemma.isEmpty())
            return; // no engine to lemmatise with: the word as found
        const qsizetype blank = lemma.indexOf(u' ');
        if (blank >= 0) {
            // A lemma of several words is handed out one word at a time: for "do not" this call
            // returns "do" and puts "not " in front of the text, where the next call scans it like
            // any other word.
            text.prepend(lemma.mid(blank + 1) + u' ');
            lemma.truncate(blank);
        }
        const QString folded = CaseFold(m_state.SourceWord, m_wordCase);
        if (QStringList* pairs = services.engine.lemmaPairList(); pairs && folded != lemma)
            pairs->append(lemma + u'\t' + folded);
        word = lemma;
    }
}

QString WordScanner::extractNextWord(QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (m_brackets.OnlyBrackets && !m_state.InsideBrackets) {
        const qsizetype open = text.indexOf(u'[');
        if (open < 0) {
            // Nothing within brackets is left.
            text.clear();
            return QString();
        }
        i = open + 1;
        m_state.InsideBrackets = true;
    }
    for (;;) {
        while (i < n && !m_sets.WordLeadChars.contains(text[i])) {
            const QChar c = text[i];
            if (c == u'[')
                m_state.InsideBrackets = true;
            else if (c == u']')
                m_state.InsideBrackets = false;
            else if (c == u'{')
                m_state.InsideBraces = true;
            else if (c == u'}')
                m_state.InsideBraces = false;
            ++i;
        }
        bool skipped = false;
        if (m_brackets.SkipBrackets && m_state.InsideBrackets && i < n) {
            const qsizetype close = text.indexOf(u']', i);
            i = close < 0 ? n : close + 1;
            m_state.InsideBrackets = false;
            skipped = true;
        }
        if (m_brackets.SkipBraces && m_state.InsideBraces && i < n) {
            const qsizetype close = text.indexOf(u'}', i);
            i = close < 0 ? n : close + 1;
            m_state.InsideBraces = false;
            skipped = true;
        }
        // After a jump the position may stand on any character, so the scan for a lead character
        // runs again; it stops once nothing was skipped or the text is used up.
        if (!skipped || i >= n)
            break;
    }
    // A word outside the processed text is passed over, so that the reader always moves on.
    QString word;
    const qsizetype start = i;
    // Unlike scanTextWords(), this takes embedded characters without looking at what follows, so
    // with "-" embedded "well- " gives "well-".
    while (i < n && m_sets.WordChars.contains(text[i]))
        ++i;
    if (!m_brackets.OnlyBrackets || (m_state.InsideBrackets && !m_state.InsideBraces))
        word = text.mid(start, i - start);
    text.remove(0, qMin(i, n));
    return word;
}

int CountWords(const QString& text)
{
    int count = 0;
    bool inWord = false;
    for (QChar c : text) {
        const bool letter = c.isLetter();
        // Counts only the step from a non-letter to a letter, so "don't stop" gives 3: "don", "t"
        // and "stop".
        if (letter && !inWord)
            ++count;
        inWord = letter;
    }
    return count;
}

QString WordScanner::leftContextSortKey(QString text) const
{
    QString key;
    int words = 0;
    // Each pass cuts the last word off the local copy: "The old house, " gives " house old The".
    // The body runs at least once, so an empty text gives a single blank.
    do {
        while (!text.isEmpty() && !m_sets.NumericChars.contains(text.back()) && !text.back().isLetter())
            text.chop(1);
        qsizetype start = text.size();
        while (start > 0) {
            const QChar c = text[start - 1];
            // Valid characters count inside a word but were dropped from its end above: with "-"
            // valid, "well-known-" gives "well-known".
            if (m_sets.NumericChars.contains(c) || m_sets.ValidChars.contains(c) || c.isLetter())
                --start;
            else
                break;
        }
        key += u' ';
        key += QStringView(text).mid(start);
        text.truncate(start);
        ++words;
    } while (words < 16 && !text.isEmpty());
    return key;
}

} // namespace vx
