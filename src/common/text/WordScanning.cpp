// Word scanning over the analysis run's character sets and bracket options.
#include "common/text/WordScanning.h"

#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "common/text/NeighbourServices.h"

namespace vx
{

// The sets are usable before the first run: letters make words.
WordCharSets& wordCharSets()
{
    static WordCharSets sets = [] {
        WordCharSets s;
        s.LetterChars.setLetters(true);
        s.WordLeadChars.setLetters(true);
        s.WordChars.setLetters(true);
        return s;
    }();
    return sets;
}

WordScanState& wordScan()
{
    static WordScanState scan;
    return scan;
}

namespace
{

    void sentenceEnd()
    {
        if (wordScan().RunningWordCount > wordScan().sentenceMark) {
            ++wordScan().SentenceCount;
            wordScan().sentenceMark = wordScan().RunningWordCount;
        }
    }

    void paragraphEnd()
    {
        if (wordScan().RunningWordCount > wordScan().paragraphMark) {
            ++wordScan().ParagraphCount;
            wordScan().paragraphMark = wordScan().RunningWordCount;
        }
        sentenceEnd();
    }

    inline bool isBreak(QChar c)
    {
        return c == u'\n' || c == u'\r' || c == u' ';
    }

} // namespace

void CharSet::detach()
{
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

void RebuildWordCharSets(bool processNumbers, const QString& validChars, const QString& embeddedChars)
{
    wordCharSets().LetterChars.clear();
    wordCharSets().LetterChars.setLetters(true);
    wordCharSets().NumericChars.clear();
    wordCharSets().NumericChars.setDigits(processNumbers);
    wordCharSets().ValidChars.clear();
    wordCharSets().ValidChars.addAll(validChars);
    wordCharSets().EmbeddedChars.clear();
    wordCharSets().EmbeddedChars.addAll(embeddedChars);
    wordCharSets().WordLeadChars = CharSet();
    wordCharSets().WordLeadChars += wordCharSets().LetterChars;
    wordCharSets().WordLeadChars += wordCharSets().NumericChars;
    wordCharSets().WordLeadChars += wordCharSets().ValidChars;
    wordCharSets().WordChars = CharSet();
    wordCharSets().WordChars += wordCharSets().WordLeadChars;
    wordCharSets().WordChars += wordCharSets().EmbeddedChars;
}

void ResetWordScan()
{
    wordScan() = WordScanState {};
}

bool IsCapitalAfter(const QString& text, qsizetype position)
{
    for (qsizetype i = qMax<qsizetype>(position, 0); i < text.size(); ++i)
        if (wordCharSets().LetterChars.contains(text[i]))
            return text[i] == text[i].toUpper();
    return true;
}

void ScanTextWords(QString& text, QString& word)
{
    word.clear();
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (bracketOptions().OnlyBrackets && !wordScan().InsideBrackets) {
        const qsizetype open = text.indexOf(u'[');
        if (open < 0) {
            text.clear();
            return;
        }
        i = open;
        wordScan().InsideBrackets = true;
    }
    for (;;) {
        while (i < n && !wordCharSets().WordLeadChars.contains(text[i])) {
            const QChar c = text[i];
            // A line feed not preceded by a carriage return ends a paragraph too (texts with
            // Unix line ends).
            if (c == u'\r' || (c == u'\n' && (i == 0 || text[i - 1] != u'\r'))) {
                paragraphEnd();
            } else if (c == u'!' || c == u'?') {
                if (i + 1 >= n || isBreak(text[i + 1]))
                    sentenceEnd();
            } else if (c == u'.') {
                if (i + 1 >= n || (isBreak(text[i + 1]) && IsCapitalAfter(text, i + 2)))
                    sentenceEnd();
            } else if (c == u'[') {
                wordScan().InsideBrackets = true;
            } else if (c == u']') {
                wordScan().InsideBrackets = false;
            } else if (c == u'{') {
                wordScan().InsideBraces = true;
                if (bracketOptions().SkipBraces) {
                    const qsizetype close = text.indexOf(u'}', i + 1);
                    if (close < 0) {
                        i = n;
                        break;
                    }
                    wordScan().InsideBraces = false;
                    i = close + 1;
                    continue;
                }
            } else if (c == u'}') {
                wordScan().InsideBraces = false;
            }
            ++i;
        }
        // Text within brackets is left out: go past the "]" and look for the next word.
        if (bracketOptions().SkipBrackets && wordScan().InsideBrackets && i < n) {
            const qsizetype close = text.indexOf(u']', i);
            i = close < 0 ? n : close + 1;
            wordScan().InsideBrackets = false;
            continue;
        }
        break;
    }
    if (i >= n) {
        text.clear();
        wordScan().SourceWord.clear();
        return;
    }
    if (bracketOptions().OnlyBrackets && !(wordScan().InsideBrackets && !wordScan().InsideBraces)) {
        // A word that is not taken is still passed over, so that the scan always moves on.
        while (i < n && wordCharSets().WordChars.contains(text[i]))
            ++i;
        text.remove(0, i);
        wordScan().SourceWord.clear();
        return;
    }
    const qsizetype start = i;
    while (i < n) {
        const QChar c = text[i];
        if (wordCharSets().WordLeadChars.contains(c)) {
            ++i;
        } else if (wordCharSets().EmbeddedChars.contains(c) && i + 1 < n && wordCharSets().WordLeadChars.contains(text[i + 1])) {
            ++i;
        } else {
            break;
        }
    }
    word = text.mid(start, i - start);
    text.remove(0, i);
    if (word.startsWith(u' '))
        word = word.trimmed();
    wordScan().SourceWord = word;

    MainWindowServices& window = mainWindowServices();
    if (window.lemmatizationActive() && !dictionaryLists().ExclusionWords.contains(word)) {
        QString lemma = CaseFold(textEngineServices().lemmatize(word));
        if (lemma.isEmpty())
            return; // no engine to lemmatise with: the word as found
        const qsizetype blank = lemma.indexOf(u' ');
        if (blank >= 0) {
            text.prepend(lemma.mid(blank + 1) + u' ');
            lemma.truncate(blank);
        }
        const QString folded = CaseFold(wordScan().SourceWord);
        if (QStringList* pairs = textEngineServices().lemmaPairList(); pairs && folded != lemma)
            pairs->append(lemma + u'\t' + folded);
        word = lemma;
    }
}

QString ExtractNextWord(QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (bracketOptions().OnlyBrackets && !wordScan().InsideBrackets) {
        const qsizetype open = text.indexOf(u'[');
        if (open < 0) {
            // Nothing within brackets is left.
            text.clear();
            return QString();
        }
        i = open + 1;
        wordScan().InsideBrackets = true;
    }
    for (;;) {
        while (i < n && !wordCharSets().WordLeadChars.contains(text[i])) {
            const QChar c = text[i];
            if (c == u'[')
                wordScan().InsideBrackets = true;
            else if (c == u']')
                wordScan().InsideBrackets = false;
            else if (c == u'{')
                wordScan().InsideBraces = true;
            else if (c == u'}')
                wordScan().InsideBraces = false;
            ++i;
        }
        bool skipped = false;
        if (bracketOptions().SkipBrackets && wordScan().InsideBrackets && i < n) {
            const qsizetype close = text.indexOf(u']', i);
            i = close < 0 ? n : close + 1;
            wordScan().InsideBrackets = false;
            skipped = true;
        }
        if (bracketOptions().SkipBraces && wordScan().InsideBraces && i < n) {
            const qsizetype close = text.indexOf(u'}', i);
            i = close < 0 ? n : close + 1;
            wordScan().InsideBraces = false;
            skipped = true;
        }
        if (!skipped || i >= n)
            break;
    }
    // A word outside the processed text is passed over, so that the reader always moves on.
    QString word;
    const qsizetype start = i;
    while (i < n && wordCharSets().WordChars.contains(text[i]))
        ++i;
    if (!bracketOptions().OnlyBrackets || (wordScan().InsideBrackets && !wordScan().InsideBraces))
        word = text.mid(start, i - start);
    text.remove(0, qMin(i, n));
    return word;
}

int CountWords(const QString& text)
{
    int count = 0;
    bool inWord = false;
    for (QChar c : text) {
        const bool letter = wordCharSets().LetterChars.contains(c);
        if (letter && !inWord)
            ++count;
        inWord = letter;
    }
    return count;
}

QString LeftContextSortKey(QString text)
{
    QString key;
    int words = 0;
    do {
        while (!text.isEmpty() && !wordCharSets().NumericChars.contains(text.back()) && !text.back().isLetter())
            text.chop(1);
        qsizetype start = text.size();
        while (start > 0) {
            const QChar c = text[start - 1];
            if (wordCharSets().NumericChars.contains(c) || wordCharSets().ValidChars.contains(c) || c.isLetter())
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

QString GetWordDelimiters()
{
    const QString valid = mainWindowServices().validCharsField();
    QString out(QChar(u'\t'));
    for (char16_t c = 32; c <= 127; ++c) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!digit && !letter && !valid.contains(QChar(c)))
            out += QChar(c);
    }
    return out;
}

} // namespace vx
