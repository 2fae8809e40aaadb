// Word scanning over the analysis run's character sets and bracket options.
#include "common/text/WordScanning.h"

#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "common/text/NeighbourServices.h"

namespace vx
{

CharSet LetterChars;
CharSet NumericChars;
CharSet ValidChars;
CharSet EmbeddedChars;
CharSet WordLeadChars;
CharSet WordChars;

bool InsideBrackets = false;
bool InsideBraces = false;

qint64 RunningWordCount = 0;
int SentenceCount = 0;
int ParagraphCount = 0;
QString SourceWord;

namespace
{

    qint64 sentenceMark = 0;
    qint64 paragraphMark = 0;

    // The sets are usable before the first run: letters make words.
    struct InitialSets {
        InitialSets() { RebuildWordCharSets(false, QString(), QString()); }
    } initialSets;

    void sentenceEnd()
    {
        if (RunningWordCount > sentenceMark) {
            ++SentenceCount;
            sentenceMark = RunningWordCount;
        }
    }

    void paragraphEnd()
    {
        if (RunningWordCount > paragraphMark) {
            ++ParagraphCount;
            paragraphMark = RunningWordCount;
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
    LetterChars.clear();
    LetterChars.setLetters(true);
    NumericChars.clear();
    NumericChars.setDigits(processNumbers);
    ValidChars.clear();
    ValidChars.addAll(validChars);
    EmbeddedChars.clear();
    EmbeddedChars.addAll(embeddedChars);
    WordLeadChars = CharSet();
    WordLeadChars += LetterChars;
    WordLeadChars += NumericChars;
    WordLeadChars += ValidChars;
    WordChars = CharSet();
    WordChars += WordLeadChars;
    WordChars += EmbeddedChars;
}

void ResetWordScan()
{
    RunningWordCount = 0;
    SentenceCount = 0;
    ParagraphCount = 0;
    sentenceMark = 0;
    paragraphMark = 0;
    InsideBrackets = false;
    InsideBraces = false;
    SourceWord.clear();
}

bool IsCapitalAfter(const QString& text, qsizetype position)
{
    for (qsizetype i = qMax<qsizetype>(position, 0); i < text.size(); ++i)
        if (LetterChars.contains(text[i]))
            return text[i] == text[i].toUpper();
    return true;
}

void ScanTextWords(QString& text, QString& word)
{
    word.clear();
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (OnlyBrackets && !InsideBrackets) {
        const qsizetype open = text.indexOf(u'[');
        if (open < 0) {
            text.clear();
            return;
        }
        i = open;
        InsideBrackets = true;
    }
    for (;;) {
        while (i < n && !WordLeadChars.contains(text[i])) {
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
                InsideBrackets = true;
            } else if (c == u']') {
                InsideBrackets = false;
            } else if (c == u'{') {
                InsideBraces = true;
                if (SkipBraces) {
                    const qsizetype close = text.indexOf(u'}', i + 1);
                    if (close < 0) {
                        i = n;
                        break;
                    }
                    InsideBraces = false;
                    i = close + 1;
                    continue;
                }
            } else if (c == u'}') {
                InsideBraces = false;
            }
            ++i;
        }
        // Text within brackets is left out: go past the "]" and look for the next word.
        if (SkipBrackets && InsideBrackets && i < n) {
            const qsizetype close = text.indexOf(u']', i);
            i = close < 0 ? n : close + 1;
            InsideBrackets = false;
            continue;
        }
        break;
    }
    if (i >= n) {
        text.clear();
        SourceWord.clear();
        return;
    }
    if (OnlyBrackets && !(InsideBrackets && !InsideBraces)) {
        // A word that is not taken is still passed over, so that the scan always moves on.
        while (i < n && WordChars.contains(text[i]))
            ++i;
        text.remove(0, i);
        SourceWord.clear();
        return;
    }
    const qsizetype start = i;
    while (i < n) {
        const QChar c = text[i];
        if (WordLeadChars.contains(c)) {
            ++i;
        } else if (EmbeddedChars.contains(c) && i + 1 < n && WordLeadChars.contains(text[i + 1])) {
            ++i;
        } else {
            break;
        }
    }
    word = text.mid(start, i - start);
    text.remove(0, i);
    if (word.startsWith(u' '))
        word = word.trimmed();
    SourceWord = word;

    MainWindowServices& window = mainWindowServices();
    if (window.lemmatizationActive() && !ExclusionWords.contains(word)) {
        QString lemma = CaseFold(textEngineServices().lemmatize(word));
        if (lemma.isEmpty())
            return; // no engine to lemmatise with: the word as found
        const qsizetype blank = lemma.indexOf(u' ');
        if (blank >= 0) {
            text.prepend(lemma.mid(blank + 1) + u' ');
            lemma.truncate(blank);
        }
        const QString folded = CaseFold(SourceWord);
        if (QStringList* pairs = textEngineServices().lemmaPairList(); pairs && folded != lemma)
            pairs->append(lemma + u'\t' + folded);
        word = lemma;
    }
}

QString ExtractNextWord(QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (OnlyBrackets && !InsideBrackets) {
        const qsizetype open = text.indexOf(u'[');
        if (open < 0) {
            // Nothing within brackets is left.
            text.clear();
            return QString();
        }
        i = open + 1;
        InsideBrackets = true;
    }
    for (;;) {
        while (i < n && !WordLeadChars.contains(text[i])) {
            const QChar c = text[i];
            if (c == u'[')
                InsideBrackets = true;
            else if (c == u']')
                InsideBrackets = false;
            else if (c == u'{')
                InsideBraces = true;
            else if (c == u'}')
                InsideBraces = false;
            ++i;
        }
        bool skipped = false;
        if (SkipBrackets && InsideBrackets && i < n) {
            const qsizetype close = text.indexOf(u']', i);
            i = close < 0 ? n : close + 1;
            InsideBrackets = false;
            skipped = true;
        }
        if (SkipBraces && InsideBraces && i < n) {
            const qsizetype close = text.indexOf(u'}', i);
            i = close < 0 ? n : close + 1;
            InsideBraces = false;
            skipped = true;
        }
        if (!skipped || i >= n)
            break;
    }
    // A word outside the processed text is passed over, so that the reader always moves on.
    QString word;
    const qsizetype start = i;
    while (i < n && WordChars.contains(text[i]))
        ++i;
    if (!OnlyBrackets || (InsideBrackets && !InsideBraces))
        word = text.mid(start, i - start);
    text.remove(0, qMin(i, n));
    return word;
}

int CountWords(const QString& text)
{
    int count = 0;
    bool inWord = false;
    for (QChar c : text) {
        const bool letter = LetterChars.contains(c);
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
        while (!text.isEmpty() && !NumericChars.contains(text.back()) && !text.back().isLetter())
            text.chop(1);
        qsizetype start = text.size();
        while (start > 0) {
            const QChar c = text[start - 1];
            if (NumericChars.contains(c) || ValidChars.contains(c) || c.isLetter())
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
