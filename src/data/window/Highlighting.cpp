// The keyword list of the document editor's highlighting.
#include "data/window/Highlighting.h"

#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/text/Wildcard.h"

#include <QSet>

#include <algorithm>
#include <set>
#include <vector>

namespace vx
{

// Turns a compiled dictionary and the words an analysis matched into a list of coloured keywords,
// and cuts texts into words at the highlighter's delimiters. readCategoryColors() supplies the
// colours that buildKeywords() looks up by category. buildKeywords() works in one of two ways:
// under all categories every word takes its category's colours, while for one chosen category its
// members stand out and the other words stay uncoloured. Wildcard items are never listed
// themselves; they decide the colours of the matched words, through PatternIndex in the first way
// and a sorted list of base forms in the second. The order of the passes matters, because a text
// is settled the first time it is seen.
CategoryColors memberColors()
{
    return { QColor(Qt::yellow), QColor(Qt::black) };
}

CategoryColors colorsFromCodes(int background, int text)
{
    auto decode = [](int code) {
        // Tested before the bytes are split, because this code names a system colour: 0xFF000005
        // taken apart would give an almost black red of 5.
        if (code == kWindowBackgroundColor)
            return QColor(Qt::white);
        // Red is in the lowest byte: 255 is pure red and 0xFF00 pure green. The unsigned copy
        // keeps the shifts well defined for negative codes.
        const quint32 v = quint32(code);
        return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    };
    return { decode(background), decode(text) };
}

QHash<QString, CategoryColors> readCategoryColors(const QString& optionsFile, const QStringList& categories)
{
    QHash<QString, CategoryColors> out;
    // Without a file each category still gets an entry, white and black. buildKeywords() leaves
    // out words whose category has no entry at all.
    if (optionsFile.isEmpty()) {
        for (const QString& c : categories)
            out.insert(c, colorsFromCodes(kWindowBackgroundColor, 0));
        return out;
    }
    IniFile ini(optionsFile);
    // The two colours fall back separately: a category with just a background set keeps black
    // text.
    for (const QString& c : categories)
        out.insert(c,
            colorsFromCodes(ini.readInteger(QStringLiteral("BColors"), c, kWindowBackgroundColor),
                ini.readInteger(QStringLiteral("FColors"), c, 0)));
    return out;
}

bool isHighlightDelimiter(QChar c, const QString& extraWordChars)
{
    // Checked first, so that an additional word character wins over the ranges below: with "-"
    // added, "well-known" is one word.
    if (extraWordChars.contains(c))
        return false;
    const ushort u = c.unicode();
    // Digits, ASCII letters and everything from 188 up belong to words. "_" is 95 and so separates
    // words unless it is added.
    return u == '\t' || u == ' ' || (u >= 33 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 96)
        || (u >= 123 && u <= 127) || (u >= 128 && u <= 187);
}

QList<HighlightWord> highlightWords(const QString& text, const QString& extraWordChars)
{
    QList<HighlightWord> words;
    // Each round skips delimiters and then takes one word: "a, bc" gives the words at 0 with
    // length 1 and at 3 with length 2. Delimiters at the end leave i equal to start, and no empty
    // word is added.
    for (qsizetype i = 0; i < text.size();) {
        while (i < text.size() && isHighlightDelimiter(text[i], extraWordChars))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && !isHighlightDelimiter(text[i], extraWordChars))
            ++i;
        // Start and length count characters of the original text, so a format can be set with
        // them; the folded copy is for comparing only.
        if (i > start)
            words.append({ start, i - start, text.mid(start, i - start).toCaseFolded() });
    }
    return words;
}

namespace
{
    QString blanks(QString s)
    {
        return s.replace(QLatin1Char('_'), QLatin1Char(' '));
    }

    // Finds the first dictionary item (in dictionary order) that a text matches as a pattern: exact
    // items through a hash, wildcard items through the literal part before their first wildcard.
    class PatternIndex
    {
    public:
        // The items are held by reference and must outlive the index. With spaces set, the
        // patterns are compared with blanks for "_", and the texts passed to firstMatch() must be
        // written the same way.
        PatternIndex(const QList<DictionaryItem>& items, bool phrasesOnly, bool spaces)
            : items_(items)
            , spaces_(spaces)
        {
            for (int i = 0; i < items.size(); ++i) {
                const QString& t = items[i].text;
                if (phrasesOnly && !t.contains(QLatin1Char('_')))
                    continue;
                const QString key = spaces ? blanks(t) : t;
                if (!HasWildcard(key)) {
                    exact_.insert(key, i); // QMultiHash keeps all; the smallest is taken below
                    continue;
                }
                // "comp*er" is filed under "comp". "*ing" has an empty literal part and is tried
                // for every text.
                int p = 0;
                while (p < key.size() && !isWildcardChar(key[p]))
                    ++p;
                // "#" also takes itself: such a pattern is reached through its shorter prefix anyway.
                byPrefix_[key.left(p)].append(i);
                prefixLengths_.insert(p);
            }
            lengths_ = QList<int>(prefixLengths_.begin(), prefixLengths_.end());
            // Ascending order lets firstMatch() stop at the first length that exceeds the text.
            std::sort(lengths_.begin(), lengths_.end());
        }

        int firstMatch(const QString& text) const
        {
            int best = -1;
            // Equal keys lie next to each other in the hash, so the loop ends where the key
            // changes. The smallest index among them is the first in dictionary order.
            for (auto it = exact_.constFind(text); it != exact_.constEnd() && it.key() == text; ++it)
                if (best < 0 || it.value() < best)
                    best = it.value();
            for (int len : lengths_) {
                if (len > text.size())
                    break;
                // With lengths 0 and 4, "computer" is looked up under "" and under "comp", and no
                // other patterns are tried.
                const auto it = byPrefix_.constFind(text.left(len));
                if (it == byPrefix_.constEnd())
                    continue;
                for (int i : *it) {
                    // The indexes in a list ascend, so from here on none can come before the best
                    // one found.
                    if (best >= 0 && i > best)
                        break;
                    const QString pattern = spaces_ ? blanks(items_[i].text) : items_[i].text;
                    if (WildcardMatch(pattern, text)) {
                        best = i;
                        break;
                    }
                }
            }
            return best;
        }

    private:
        const QList<DictionaryItem>& items_;
        bool spaces_;
        QMultiHash<QString, int> exact_;
        QHash<QString, QList<int>> byPrefix_;
        QSet<int> prefixLengths_;
        QList<int> lengths_;
    };

    class KeywordList
    {
    public:
        // False when the text was seen before. Seen is not the same as listed: a text whose
        // category has no colours is marked here too and stays out of the later passes.
        bool add(const QString& text) { return added_.insert(text).second; }
        void registerText(const QString& text, const CategoryColors& colors)
        {
            list.append({ text, colors.background, colors.text });
        }
        QList<Keyword> list;

    private:
        std::set<QString> added_;
    };
} // namespace

QList<Keyword> buildKeywords(const HighlightInput& in)
{
    KeywordList out;
    const QString& chosen = in.chosen;
    const CategoryColors member = memberColors();
    const CategoryColors none;
    // False for a category that is not included, which keeps the word off the list.
    auto colorsOf = [&](const QString& category, CategoryColors* c) {
        const auto it = in.categories.constFind(category);
        if (it == in.categories.constEnd())
            return false;
        *c = *it;
        return true;
    };
    if (chosen == kAllCategories) {
        // Dictionary phrases without wildcards.
        for (const DictionaryItem& item : in.dictionary) {
            if (!item.text.contains(QLatin1Char('_')))
                continue;
            const QString phrase = blanks(item.text);
            if (HasWildcard(phrase) || !out.add(phrase))
                continue;
            CategoryColors c;
            if (colorsOf(item.category, &c))
                out.registerText(phrase, c);
        }
        // Matched phrases, coloured by the first phrase item they fit.
        {
            const PatternIndex phrases(in.dictionary, true, true);
            // Both flags are set because this pass handles phrases only and compares them with
            // blanks between their words.
            for (const QString& w : in.matchedWords) {
                if (!w.contains(QLatin1Char('_')))
                    continue;
                const QString phrase = blanks(w);
                if (!out.add(phrase))
                    continue;
                // The earliest item in the dictionary decides, even if its category is not
                // included; later items are not tried in its place.
                const int i = phrases.firstMatch(phrase);
                CategoryColors c;
                if (i >= 0 && colorsOf(in.dictionary[i].category, &c))
                    out.registerText(phrase, c);
            }
        }
        // Dictionary words without wildcards; the longest pass, so the meter follows it.
        const qsizetype itemCount = in.dictionary.size();
        for (qsizetype i = 0; i < itemCount; ++i) {
            // Reported every 48 items to keep the calls few: item 96 of 480 gives 20 percent. An
            // empty dictionary never gets here, so there is no division by zero.
            if (in.progress && i % 48 == 0)
                in.progress(100.0 * double(i) / double(itemCount));
            const DictionaryItem& item = in.dictionary[i];
            if (item.text.contains(QLatin1Char('_')) || HasWildcard(item.text) || !out.add(item.text))
                continue;
            CategoryColors c;
            if (colorsOf(item.category, &c))
                out.registerText(item.text, c);
        }
        if (in.progress)
            in.progress(0);
        // Matched words, coloured by the first item (wildcards included) they fit.
        const PatternIndex all(in.dictionary, false, false);
        for (const QString& w : in.matchedWords) {
            if (w.contains(QLatin1Char('_')) || !out.add(w))
                continue;
            const int i = all.firstMatch(w);
            CategoryColors c;
            if (i >= 0 && colorsOf(in.dictionary[i].category, &c))
                out.registerText(w, c);
        }
    } else {
        QStringList base;
        base.reserve(in.matchedWords.size());
        QHash<QString, QList<int>> byBase;
        for (int i = 0; i < in.matchedWords.size(); ++i) {
            // A word without a base form stands for itself. base and matchedWords run in parallel,
            // so an index into one fits the other.
            QString b = in.baseForm ? in.baseForm(in.matchedWords[i]) : QString();
            if (b.isEmpty())
                b = in.matchedWords[i];
            byBase[b].append(i);
            base << b;
        }
        std::vector<std::pair<QString, int>> sortedBase;
        sortedBase.reserve(size_t(base.size()));
        for (int i = 0; i < base.size(); ++i)
            sortedBase.emplace_back(base[i], i);
        // Sorted by base form, so that the words sharing a prefix form one unbroken run.
        std::sort(sortedBase.begin(), sortedBase.end());
        QSet<QString> members;
        for (const DictionaryItem& item : in.dictionary) {
            if (item.category != chosen)
                continue;
            if (!HasWildcard(item.text)) {
                // Two spellings go into the set: dictionary items with blanks, matched words with
                // their "_". The calls of reg() below pass the key in the matching spelling.
                members.insert(blanks(item.text));
                for (int i : byBase.value(item.text))
                    members.insert(in.matchedWords[i]);
            } else {
                // Only the base forms that begin with the pattern's literal part can fit it.
                int p = 0;
                while (p < item.text.size() && !isWildcardChar(item.text[p]))
                    ++p;
                const QString prefix = item.text.left(p);
                // The first base form not below the prefix starts the run; an empty prefix starts
                // at the beginning and goes through them all.
                auto it = std::lower_bound(sortedBase.cbegin(), sortedBase.cend(), prefix,
                    [](const std::pair<QString, int>& e, const QString& key) { return e.first < key; });
                for (; it != sortedBase.cend() && it->first.startsWith(prefix); ++it)
                    if (WildcardMatch(item.text, it->first))
                        members.insert(in.matchedWords[it->second]);
            }
        }
        auto reg = [&](const QString& text, const QString& memberKey) {
            if (!out.add(text))
                return;
            // Words outside the category are listed too, with invalid colours that leave the
            // text's own in place.
            out.registerText(text, members.contains(memberKey) ? member : none);
        };
        for (const DictionaryItem& item : in.dictionary)
            if (item.text.contains(QLatin1Char('_')) && !HasWildcard(item.text))
                reg(blanks(item.text), blanks(item.text));
        for (const QString& w : in.matchedWords)
            if (w.contains(QLatin1Char('_')))
                reg(blanks(w), w);
        for (const DictionaryItem& item : in.dictionary)
            if (!item.text.contains(QLatin1Char('_')) && !HasWildcard(item.text))
                reg(item.text, item.text);
        for (const QString& w : in.matchedWords)
            if (!w.contains(QLatin1Char('_')))
                reg(w, w);
    }
    // Tested before the retrieval terms are added, so they do not count: with no dictionary or
    // matched word listed, the text of the category box becomes the keyword.
    if (out.list.isEmpty() && !chosen.isEmpty())
        out.registerText(chosen, member);
    for (const QString& term : in.retrievalTerms) {
        // Trimmed before the test, so a term of blanks alone adds nothing.
        const QString t = blanks(term.trimmed());
        if (!t.isEmpty())
            out.registerText(t, member);
    }
    return out.list;
}

} // namespace vx
