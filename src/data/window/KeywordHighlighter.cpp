// The keyword highlighter of the document editor.
#include "data/window/KeywordHighlighter.h"

#include <QTextCharFormat>

#include <algorithm>

namespace vx
{

// Formats a document block by block in layers: bracketed runs, then keywords in bold with their
// colours, then a red underline for words the spell check rejects. Keywords are filed in byFirst_
// under their folded first word, with the remaining words in each entry and longer phrases ahead
// of shorter ones, so the first entry that fits is the longest. setKeywords(), addKeyword() and
// setSpellCheck() change this state and then have the whole document formatted again, which brings
// highlightBlock() to every block.
KeywordHighlighter::KeywordHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
}

namespace
{
    // The words of a keyword as the delimiters cut them, folded.
    QStringList keywordWords(const QString& text, const QString& extra)
    {
        // Uses the same delimiters as highlightWords(), so both sides compare word by word:
        // "well-known" becomes "well" and "known" and also fits "well known".
        QStringList words;
        QString w;
        for (QChar c : text) {
            if (isHighlightDelimiter(c, extra)) {
                if (!w.isEmpty())
                    words << w.toCaseFolded();
                w.clear();
            } else {
                w += c;
            }
        }
        // The last word has no delimiter after it to close it.
        if (!w.isEmpty())
            words << w.toCaseFolded();
        return words;
    }
} // namespace

void KeywordHighlighter::setKeywords(const QList<Keyword>& keywords, const QString& extraWordChars)
{
    byFirst_.clear();
    // Must be set before the loop, since keywordWords() cuts with it.
    extra_ = extraWordChars;
    count_ = int(keywords.size());
    for (const Keyword& k : keywords) {
        QStringList words = keywordWords(k.text, extra_);
        // A keyword made of delimiters alone has no first word to be filed under.
        if (words.isEmpty())
            continue;
        // From here words holds just the rest of the phrase, which is empty for a single word.
        const QString first = words.takeFirst();
        QList<Entry>& list = byFirst_[first];
        // The first registration of a text wins, as in a keyword list.
        bool known = false;
        for (const Entry& e : list)
            if (e.words == words)
                known = true;
        if (!known)
            list.append({ words, k });
    }
    // "new york" has to be tried before "new", or the shorter one would take the word first. The
    // stable sort keeps equal lengths in their order.
    for (auto& list : byFirst_)
        std::stable_sort(list.begin(), list.end(),
            [](const Entry& a, const Entry& b) { return a.words.size() > b.words.size(); });
    rehighlight();
}

void KeywordHighlighter::addKeyword(const Keyword& keyword)
{
    QStringList words = keywordWords(keyword.text, extra_);
    if (words.isEmpty())
        return;
    const QString first = words.takeFirst();
    QList<Entry>& list = byFirst_[first];
    // Here the newest keyword wins: an entry with the same words is replaced, unlike in
    // setKeywords().
    list.removeIf([&](const Entry& e) { return e.words == words; });
    list.prepend({ words, keyword });
    std::stable_sort(list.begin(), list.end(),
        [](const Entry& a, const Entry& b) { return a.words.size() > b.words.size(); });
    ++count_;
    rehighlight();
}

bool KeywordHighlighter::keywordOf(const QString& text, Keyword* keyword) const
{
    // Split at blanks alone, not at the delimiters, so "york," does not find "york".
    QStringList words = text.toCaseFolded().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return false;
    const QString first = words.takeFirst();
    for (const Entry& e : byFirst_.value(first))
        if (e.words == words) {
            // The target may be null when only the answer matters, and it is left untouched when
            // nothing is found.
            if (keyword)
                *keyword = e.keyword;
            return true;
        }
    return false;
}

void KeywordHighlighter::setSpellCheck(std::function<bool(const QString&)> correct)
{
    // An empty function switches the check off.
    correct_ = std::move(correct);
    rehighlight();
}

void KeywordHighlighter::highlightBlock(const QString& text)
{
    // Brackets: a run may go on from the previous block (state 1 inside "[", 2 inside "{").
    int state = previousBlockState() < 0 ? 0 : previousBlockState();
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Brackets do not nest: inside "[" a "{" is ordinary text until the "]".
        if (state == 0 && (c == u'[' || c == u'{')) {
            state = c == u'[' ? 1 : 2;
            start = i;
        } else if ((state == 1 && c == u']') || (state == 2 && c == u'}')) {
            QTextCharFormat f;
            if (state == 1)
                f.setBackground(Qt::yellow);
            else
                f.setForeground(QColor(0, 0, 128));
            // The closing bracket is included: "[ab]" runs from 0 to 3 and gets 4 characters.
            setFormat(start, i - start + 1, f);
            state = 0;
        }
    }
    // A run still open is formatted to the end of the block. One carried over from the block
    // before starts at 0.
    if (state != 0) {
        QTextCharFormat f;
        if (state == 1)
            f.setBackground(Qt::yellow);
        else
            f.setForeground(QColor(0, 0, 128));
        setFormat(start, text.size() - start, f);
    }
    // Hands the open bracket on; a changed state makes Qt format the next block as well.
    setCurrentBlockState(state);

    // Words: positions and folded texts.
    const QList<HighlightWord> words = highlightWords(text, extra_);
    for (int w = 0; w < words.size(); ++w) {
        const auto it = byFirst_.constFind(words[w].folded);
        bool matched = false;
        if (it != byFirst_.constEnd()) {
            for (const Entry& e : *it) {
                if (w + e.words.size() >= words.size() + 1 && !e.words.isEmpty())
                    continue;
                bool fits = true;
                for (int k = 0; k < e.words.size() && fits; ++k)
                    fits = words[w + 1 + k].folded == e.words[k];
                if (!fits)
                    continue;
                const HighlightWord& last = words[w + e.words.size()];
                // Starts from the format already set, so a bracket's colours remain where the
                // keyword has none of its own.
                QTextCharFormat f = format(int(words[w].start));
                f.setFontWeight(QFont::Bold);
                if (e.keyword.background.isValid() && e.keyword.background.alpha() > 0)
                    f.setBackground(e.keyword.background);
                if (e.keyword.foreground.isValid())
                    f.setForeground(e.keyword.foreground);
                setFormat(int(words[w].start), int(last.start + last.length - words[w].start), f);
                // Passes over the other words of the phrase, so they neither start another match
                // nor reach the spell check.
                w += int(e.words.size());
                matched = true;
                break;
            }
        }
        // Keywords are not checked. The word is passed in its original spelling, as capitals may
        // matter to the check.
        if (!matched && correct_ && !correct_(text.mid(words[w].start, words[w].length))) {
            QTextCharFormat f = format(int(words[w].start));
            f.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
            f.setUnderlineColor(Qt::red);
            setFormat(int(words[w].start), int(words[w].length), f);
        }
    }
}

} // namespace vx
