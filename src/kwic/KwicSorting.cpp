// Sorts, outline and target proportion of the KWIC rows.
#include "kwic/KwicSorting.h"

#include "engine/dictionary/WordCharacterSets.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace vx
{

namespace
{

    // Orders the rows of the keyword-in-context table and groups them into a counted tree. A sort
    // choice, made of a kind and for some kinds a column, steers everything: it selects the text
    // key by which rows are sorted and the entries a row contributes to the outline. The outline
    // counts equal entries over all rows and nests the longer under the shorter. Filtering
    // computes the same entries again and compares them with an item's text, so sorting, outline
    // and filter must be given the same choice to match each other.
    const QChar kNbsp(0x00A0);
    // Sort keys reach further than the outline, which goes at most five words deep.
    constexpr int kSortWords = 16;
    constexpr int kOutlineWords = 5;

    // Writes the low 40 bits as ten upper-case hex digits. The fixed width makes text order agree
    // with number order from zero up: 255 gives "00000000FF", which comes before 256 as
    // "0000000100".
    QString hexKey(qint64 value)
    {
        return QStringLiteral("%1").arg(quint64(value) & 0xFFFFFFFFFFull, 10, 16, QChar(u'0')).toUpper();
    }

    // Both halves of a surrogate pair count as letters, so a word is never cut between them.
    // Without a character class only the general letter test applies.
    bool isLetterOf(QChar c, const CharacterClass* wordCharacters)
    {
        return IsWordLetter(c.unicode()) || c.isSurrogate() || (wordCharacters && wordCharacters->contains(c));
    }

    // The last n words of the text, nearest first; `firstStart` is where the farthest of them begins.
    QStringList lastWords(
        const QString& text, int n, const CharacterClass* wordCharacters, qsizetype* firstStart = nullptr)
    {
        // Walks back from the end, skipping separators and then taking a run of letters. From "the
        // big red" two words give "red" and "big", and firstStart becomes 4, where "big" begins.
        QStringList words;
        words.reserve(n);
        qsizetype end = text.size();
        while (end > 0 && words.size() < n) {
            while (end > 0 && !isLetterOf(text.at(end - 1), wordCharacters))
                --end;
            qsizetype start = end;
            while (start > 0 && isLetterOf(text.at(start - 1), wordCharacters))
                --start;
            // Only separators were left before this point, so there is no further word.
            if (start == end)
                break;
            words << text.mid(start, end - start);
            if (firstStart)
                *firstStart = start;
            end = start;
        }
        return words;
    }

    // The last n words of row i's left context, nearest first. A context may reach 2,000 characters back
    // while most rows hold their last words in a few hundred: the context is first cut from the last
    // kNear characters before the hit alone. Its end is the whole context's end except within a few
    // characters of where that piece begins, so when it holds one word more than asked beyond kMargin
    // characters, the n nearest words are the whole context's; otherwise the whole context is cut.
    QStringList leftWords(const KwicTable& table, int i, int n, const CharacterClass* wordCharacters)
    {
        constexpr qsizetype kNear = 400;
        constexpr qsizetype kMargin = 16;
        const QStringView before = table.before(i);
        if (before.size() > kNear) {
            qsizetype start = 0;
            QStringList words
                = lastWords(LeftContextNear(before, table.contextOptions(), kNear), n + 1, wordCharacters, &start);
            // The extra word is the farthest and may itself be cut by the start of the piece, so
            // it only proves that the n nearer ones are whole and is then removed.
            if (words.size() == n + 1 && start >= kMargin) {
                words.removeLast();
                return words;
            }
        }
        return lastWords(table.left(i), n, wordCharacters);
    }

    // The first n words of the text, nearest first.
    QStringList firstWords(const QString& text, int n)
    {
        // The mirror of lastWords(), going forward: two words of "and the, dog" are "and" and
        // "the". It uses the general letter test only.
        QStringList words;
        qsizetype start = 0;
        while (start < text.size() && words.size() < n) {
            while (start < text.size() && !isLetterOf(text.at(start), nullptr))
                ++start;
            qsizetype end = start;
            while (end < text.size() && isLetterOf(text.at(end), nullptr))
                ++end;
            if (start == end)
                break;
            words << text.mid(start, end - start);
            start = end;
        }
        return words;
    }

    // Non-breaking blanks hold a keyword of several words together. BuildKwicOutline() nests
    // entries at ordinary blanks, so with those "NEW YORK" would be taken for an extension of
    // "NEW".
    QString outlineKeyword(const KwicTable& table, int i)
    {
        QString k = table.keyword(i);
        k.replace(u' ', kNbsp);
        return k;
    }

    int independentCount(const KwicTable& table)
    {
        return int(table.independentVariables().size());
    }

} // namespace

QList<KwicSortChoice> KwicSortChoices(const KwicTable& table)
{
    // The first three choices need no column and carry -1. Independent variables start at column 4
    // and the VARIABLE column follows them: with two independents they are 4 and 5, and VARIABLE
    // is 6.
    QList<KwicSortChoice> choices = {
        { KwicSortKind::CaseNumber, -1, QCoreApplication::translate("KwicSorting", "Case number") },
        { KwicSortKind::KeywordBefore, -1, QCoreApplication::translate("KwicSorting", "Keyword & Before") },
        { KwicSortKind::KeywordAfter, -1, QCoreApplication::translate("KwicSorting", "Keyword & After") },
    };
    const int k = independentCount(table);
    for (int i = 0; i < k; ++i)
        choices.append({ KwicSortKind::KeywordValue, 4 + i,
            QCoreApplication::translate("KwicSorting", "Keyword & %1").arg(table.independentVariables()[i]) });
    if (table.hasVariableColumn())
        choices.append(
            { KwicSortKind::KeywordValue, 4 + k, QCoreApplication::translate("KwicSorting", "Keyword & VARIABLE") });
    for (int i = 0; i < k; ++i)
        choices.append({ KwicSortKind::ValueKeyword, 4 + i,
            QCoreApplication::translate("KwicSorting", "%1 & Keyword").arg(table.independentVariables()[i]) });
    if (table.hasVariableColumn())
        choices.append(
            { KwicSortKind::ValueKeyword, 4 + k, QCoreApplication::translate("KwicSorting", "VARIABLE & Keyword") });
    return choices;
}

// Turns a cell into text that sorts by its value. A cell that cannot be read as its kind falls
// through to the end and is used as it stands.
QString KwicValueKey(const QString& cell, KwicValueKind kind)
{
    if (kind == KwicValueKind::Number) {
        bool ok = false;
        const double v = QLocale::c().toDouble(cell.trimmed(), &ok);
        // The bound lies below 2^39, or 549,755,813,888, so the value fits the 40 bits of
        // hexKey(). Fractions are rounded away: 1.6 and 2.4 both give the key of 2.
        if (ok && std::isfinite(v) && std::fabs(v) < 5e11)
            return hexKey(qint64(std::llround(v)));
    } else if (kind == KwicValueKind::Date) {
        // The ISO form is tried first and the short form of the user's locale only when that
        // fails.
        QDate d = QDate::fromString(cell.trimmed(), Qt::ISODate);
        if (!d.isValid())
            d = QLocale().toDate(cell.trimmed(), QLocale::ShortFormat);
        // The key is the number of days since 30 December 1899, so 1 January 1900 has the key of
        // 2.
        if (d.isValid())
            return hexKey(QDate(1899, 12, 30).daysTo(d));
    }
    return cell;
}

// Puts the leading criterion first in the key and the tie-breakers after it, separated by blanks,
// so that one text comparison settles the whole order.
QString KwicSortKey(const KwicTable& table, int i, const KwicSortChoice& choice, const KwicSortContext& context)
{
    switch (choice.kind) {
    case KwicSortKind::CaseNumber:
        // Seven hex digits hold record numbers up to 268,435,455; record 300 becomes "000012C".
        return hexKey(table.row(i).record).right(7) + u' ' + table.keyword(i);
    case KwicSortKind::KeywordBefore: {
        QString key = table.keyword(i);
        // The words come nearest first, so rows are ordered by the word next to the keyword, then
        // by the one before it: "the big DOG" has the key "DOG big the".
        const QStringList words = leftWords(table, i, kSortWords, context.wordCharacters);
        qsizetype size = key.size();
        for (const QString& w : words)
            size += 1 + w.size();
        key.reserve(size);
        for (const QString& w : words) {
            key += u' ';
            key += w;
        }
        return key;
    }
    case KwicSortKind::KeywordAfter:
        return table.keyword(i) + u' ' + table.right(i);
    case KwicSortKind::KeywordValue:
    case KwicSortKind::ValueKeyword: {
        // Without a callback for the kind, each column is sorted as text.
        const KwicValueKind kind = context.valueKind ? context.valueKind(choice.column) : KwicValueKind::Text;
        const QString value = KwicValueKey(table.cell(choice.column, i + 1), kind);
        if (choice.kind == KwicSortKind::KeywordValue)
            return table.keyword(i) + u' ' + value + u' ' + table.right(i);
        return value + u' ' + table.keyword(i) + u' ' + table.right(i);
    }
    }
    return QString();
}

// Computes each row's key once and sorts row numbers by the prepared collation keys, which avoids
// building keys again for every comparison. The table itself changes only in the last step.
void SortKwicTable(KwicTable& table, const KwicSortChoice& choice, const KwicSortContext& context)
{
    const int n = table.rowCount();
    if (n == 0)
        return;
    QCollator collator { QLocale() };
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        QString key = KwicSortKey(table, i, choice, context);
        key.replace(u'\t', u' ');
        // Folded first: under the C locale the collator compares code points and ignores its case setting.
        keys.push_back(collator.sortKey(key.toCaseFolded()));
    }
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps rows with equal keys in their present order, so an earlier sort remains
    // as the tie-breaker.
    std::stable_sort(
        order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    table.reorder(order);
}

// Lists a row's entries from the shortest to the longest, each containing the one before. For "the
// big DOG" under Keyword & Before they are "dog", "big dog" and "the big dog". Only the Before and
// After kinds lower the case; the others keep keyword and value as they are in the table.
QStringList KwicOutlineEntries(const KwicTable& table, int i, const KwicSortChoice& choice)
{
    const QString keyword = outlineKeyword(table, i);
    // A word typed with its accents apart is the same word as the one typed with them composed.
    const auto word = [](const QString& w) { return w.normalized(QString::NormalizationForm_C).toLower(); };
    QStringList entries;
    switch (choice.kind) {
    case KwicSortKind::CaseNumber: {
        const QString c = QString::number(table.row(i).record);
        entries << c << c + QStringLiteral(" - ") + keyword;
        break;
    }
    case KwicSortKind::KeywordBefore: {
        const QString k = word(keyword);
        entries << k;
        QString e = k;
        for (const QString& w : leftWords(table, i, kOutlineWords, nullptr)) {
            e = word(w) + u' ' + e;
            entries << e;
        }
        break;
    }
    case KwicSortKind::KeywordAfter: {
        const QString k = word(keyword);
        entries << k;
        QString e = k;
        for (const QString& w : firstWords(table.right(i), kOutlineWords)) {
            e += u' ' + word(w);
            entries << e;
        }
        break;
    }
    case KwicSortKind::KeywordValue:
        entries << keyword << keyword + QStringLiteral(" - ") + table.cell(choice.column, i + 1);
        break;
    case KwicSortKind::ValueKeyword: {
        const QString v = table.cell(choice.column, i + 1);
        entries << v << v + QStringLiteral(" - ") + keyword;
        break;
    }
    }
    return entries;
}

// Counts the entries of all rows, sorts the distinct ones so that an entry comes after those it
// extends, and builds the tree in one pass with a stack of open items. Both callbacks may be
// empty; without isTarget all target counts are 0.
KwicOutline BuildKwicOutline(const KwicTable& table, const KwicSortChoice& choice,
    const std::function<bool(int row)>& isTarget,
    const std::function<void(KwicOutlineStep step, double percent)>& progress)
{
    struct Count {
        int count = 0;
        int target = 0;
    };
    QHash<QString, Count> counts;
    for (int i = 0; i < table.rowCount(); ++i) {
        if (progress)
            progress(KwicOutlineStep::CountingRows, 100.0 * i / table.rowCount());
        const bool target = isTarget && isTarget(i);
        // A row's entries all differ in length, so it adds at most one to each count, and a count
        // is a number of rows.
        for (const QString& e : KwicOutlineEntries(table, i, choice)) {
            Count& c = counts[e];
            ++c.count;
            if (target)
                ++c.target;
        }
    }
    const bool before = choice.kind == KwicSortKind::KeywordBefore;
    std::vector<QString> entries;
    entries.reserve(size_t(counts.size()));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        entries.push_back(it.key());
    // "Keyword & Before" entries grow to the left: ordered by their characters from the end, each follows
    // the entries it extends.
    if (before) {
        std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
            auto ia = a.crbegin(), ib = b.crbegin();
            for (; ia != a.crend() && ib != b.crend(); ++ia, ++ib)
                if (*ia != *ib)
                    return *ia < *ib;
            return ia == a.crend() && ib != b.crend();
        });
    } else {
        std::sort(entries.begin(), entries.end());
    }

    KwicOutline outline;
    std::vector<int> path; // the items the current entry may extend, outermost first
    for (size_t k = 0; k < entries.size(); ++k) {
        if (progress)
            progress(KwicOutlineStep::PlacingEntries, 100.0 * double(k) / double(entries.size()));
        const QString& e = entries[k];
        const Count c = counts.value(e);
        auto extends
            = [&](const QString& parent) { return before ? e.endsWith(u' ' + parent) : e.startsWith(parent + u' '); };
        // Closes the items this entry does not extend. After "dog", "dog barks" and "dog barks
        // loudly", the entry "dog runs" closes the last two and lands under "dog".
        while (!path.empty() && !extends(outline.items[size_t(path.back())].text))
            path.pop_back();
        const int parent = path.empty() ? -1 : path.back();
        // An entry as frequent as its parent adds no level but replaces the parent's text: "dog"
        // and "dog barks" with 3 rows each become the single item "dog barks". That item is
        // already on top of the path, so nothing is pushed.
        if (parent >= 0 && outline.items[size_t(parent)].count == c.count) {
            outline.items[size_t(parent)].text = e;
            continue;
        }
        KwicOutlineItem item;
        item.text = e;
        item.count = c.count;
        item.targetCount = c.target;
        item.parent = parent;
        // Items refer to each other by index, since references into the vector would not survive
        // its growth.
        const int index = int(outline.items.size());
        outline.items.push_back(item);
        if (parent >= 0)
            outline.items[size_t(parent)].children.push_back(index);
        else
            outline.roots.push_back(index);
        path.push_back(index);
    }
    auto byCount = [&](int a, int b) { return outline.items[size_t(a)].count > outline.items[size_t(b)].count; };
    // Only the index lists are sorted, the most frequent first, and never the items, so parent and
    // child indices stay valid. Equal counts keep the order of the entries.
    std::stable_sort(outline.roots.begin(), outline.roots.end(), byCount);
    for (KwicOutlineItem& item : outline.items)
        std::stable_sort(item.children.begin(), item.children.end(), byCount);
    return outline;
}

// Marks the rows that have itemText among their entries. The comparison is exact, so the text must
// be passed as the outline holds it, with its non-breaking blanks and lowered case.
std::vector<bool> KwicOutlineFilter(const KwicTable& table, const KwicSortChoice& choice, const QString& itemText)
{
    std::vector<bool> keep(size_t(table.rowCount()), false);
    for (int i = 0; i < table.rowCount(); ++i)
        keep[size_t(i)] = KwicOutlineEntries(table, i, choice).contains(itemText);
    return keep;
}

// Weighs a proportion x, from 0 to 1, against a base rate in percent. For x = 0.5 and a base rate
// of 20, t is 0.025 and the other share 0.5 / 80 = 0.00625, which gives 0.8. A proportion equal to
// the base rate gives 0.5.
double CorrectProportion(double x, double baseRate)
{
    const double a = baseRate;
    // Written as a negated condition so that a base rate that is not a number is caught as well.
    // At 0 or 100 one of the divisions below would be by zero.
    if (!(a > 0.0 && a < 100.0))
        return std::numeric_limits<double>::quiet_NaN();
    const double t = x / a;
    return t / (t + (1.0 - x) / (100.0 - a));
}

} // namespace vx
