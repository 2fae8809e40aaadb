// Norm files, frequency lists and the comparison statistics.
#include "mainwindow/WordNorms.h"

#include "common/strings/StringUtils.h"
#include "common/text/Wildcard.h"
#include "engine/lists/FastStringList.h"
#include "engine/options/TextProcessingOptions.h"
#include "mainwindow/WordGridModel.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{

    // Numbers for the grid are written the C way, as every number the word grid shows.
    QString fixed(double value, int decimals)
    {
        // Three callers pass 1, 2 or 3 decimals, and the zero check counts on a decimal point
        // being there. With 1 decimal, -0.04 becomes "-0.0": four characters less sign and point
        // leave two digits, both zeros, so the sign goes. "-0.1" has just one zero and keeps its
        // sign.
        QString text = QLocale::c().toString(value, 'f', decimals);
        // A value that rounds to zero is shown as zero, never as "-0.0".
        if (text.startsWith(u'-') && text.mid(1).remove(u'.').count(u'0') == text.size() - 2)
            text.remove(0, 1);
        return text;
    }

    // Paths and list names that differ in case alone count as the same setting, and a null string
    // equals an empty one.
    bool sameText(const QString& a, const QString& b)
    {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }

    // Any letter but T reads as False, including the blanks that pad a short flag field.
    QString tfText(QChar letter)
    {
        return letter == u'T' ? QCoreApplication::translate("WordNorms", "True")
                              : QCoreApplication::translate("WordNorms", "False");
    }

} // namespace

QStringList NormFileLines(const FastStringList& list, const QString& settingLine, bool sortAlphabetically)
{
    QStringList lines;
    lines.reserve(list.count() + 1);
    // Whole numbers are written because ParseReferenceLines reads the count as an integer and
    // would reject "3.0". A half goes to the even neighbour: 2.5 is written as 2, 3.5 as 4.
    for (int i = 0; i < list.count(); ++i)
        lines << list.at(i) + u'\t' + QString::number(roundHalfEven(list.GetStat(i, 1)));
    if (sortAlphabetically)
        std::stable_sort(lines.begin(), lines.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The settings line is put in front after the sort, so it cannot be moved among the entries;
    // ParseReferenceLines takes the first line as settings whatever it holds.
    lines.prepend(settingLine);
    return lines;
}

void WriteNormFile(const QStringList& lines, const QString& fileName)
{
    SaveUnicodeStrings(lines, fileName, QStringLiteral("UTF8"));
}

// The binary search needs the ordinal order set by ParseReferenceLines, and the match is
// case-sensitive. Entries "cat" 3 and "cat" 4 give 7. The -1 lets ApplyNorms tell a word that is
// absent from one listed with a count of 0.
double ReferenceFile::count(const QString& word) const
{
    auto it = std::lower_bound(entries.begin(), entries.end(), word,
        [](const QPair<QString, double>& e, const QString& w) { return e.first < w; });
    if (it == entries.end() || it->first != word)
        return -1;
    double sum = 0;
    for (; it != entries.end() && it->first == word; ++it)
        sum += it->second;
    return sum;
}

ReferenceFile ParseReferenceLines(const QStringList& lines, bool normFile)
{
    ReferenceFile ref;
    if (!lines.isEmpty())
        ref.settings = lines.first().split(u'\t');
    // Padding to 15 fields lets this function and CompareReferenceSettings index fields directly,
    // even for an empty file or a short settings line.
    while (ref.settings.size() < 15)
        ref.settings << QString();
    bool ok = false;
    // Text that is no integer keeps the fallback total and leaves totalMissing set, which
    // SettingsWarning reports. A written 0 does count as given, and CompareToReference then
    // returns empty cells.
    const qint64 total = ref.settings.at(9).trimmed().toLongLong(&ok);
    if (ok) {
        ref.total = double(total);
        ref.totalMissing = false;
    }
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // The first tab ends the word and all that follows must be one integer: "cat<TAB>5" gives
        // 5, while a second tab with more text behind it makes the count unreadable.
        const int tab = int(line.indexOf(u'\t'));
        const QString word = tab < 0 ? line : line.left(tab);
        if (word.isEmpty())
            continue;
        const qint64 count = tab < 0 ? 0 : line.mid(tab + 1).trimmed().toLongLong(&ok);
        // The missing tab is tested first because ok then still holds the result of an earlier
        // conversion.
        if (tab < 0 || !ok) {
            // The two kinds differ later on. A norm entry left out makes count() return -1, so
            // ApplyNorms falls back on the category's items; an entry kept with 0 would be found
            // and end that search with empty cells.
            if (normFile) {
                ++ref.droppedEntries;
                continue;
            }
            ref.entries.append({ word, 0.0 });
            continue;
        }
        ref.entries.append({ word, double(count) });
    }
    // This must be the same ordinal comparison that count() searches with; a sort without regard
    // to case would make its lookups miss words.
    std::stable_sort(ref.entries.begin(), ref.entries.end(),
        [](const QPair<QString, double>& a, const QPair<QString, double>& b) { return a.first < b.first; });
    return ref;
}

ReferenceFile ReadReferenceFile(const QString& fileName, bool normFile)
{
    QStringList lines;
    LoadUnicodeStrings(lines, fileName);
    return ParseReferenceLines(lines, normFile);
}

// Collects one line of text per setting that differs. The reference must come from
// ParseReferenceLines, since fields are read by index without a size check. Only the level also
// changes the calculation, through levelMatches; the other differences are just reported.
SettingsCheck CompareReferenceSettings(
    const ReferenceFile& reference, const TextProcessingOptions& o, const CurrentSettings& current)
{
    SettingsCheck check;
    const QStringList& f = reference.settings;
    QStringList& out = check.differences;
    const QString none = QCoreApplication::translate("WordNorms", "<NONE>");
    // A setting that is switched off is compared as empty, so a list name still held in the
    // options does not count as a difference from a reference made without one.
    const QString preprocessing = o.PreprocessingActive ? o.PreprocessingList : QString();
    if (!sameText(f[3], preprocessing))
        out << QCoreApplication::translate("WordNorms", "Preprocessing setting used for those norms: %1")
                   .arg(f[3].isEmpty() ? none : f[3]);
    const QString lemmatization = (o.LemmatizationActive || o.SubstitutionActive) ? o.LemmatizationList : QString();
    if (!sameText(f[2], lemmatization))
        out << QCoreApplication::translate("WordNorms", "Lemmatization setting used for those norms: %1")
                   .arg(f[2].isEmpty() ? none : f[2]);
    const QString exclusion = o.ExclusionActive ? current.modelFile : QString();
    if (!sameText(f[1], exclusion))
        out << QCoreApplication::translate("WordNorms", "Exclusion setting used for those norms: %1")
                   .arg(f[1].isEmpty() ? none : f[1]);
    // Padding to 20 characters keeps letter(12) in range when the stored field is short; a flag
    // that is absent then counts as false.
    const QString flags = f[5].leftJustified(20, u' ');
    const QString dictionary = o.CategorizationActive ? current.modelFile : QString();
    if (!sameText(f[0], dictionary))
        out << QCoreApplication::translate("WordNorms", "Dictionary used for those norms: %1")
                   .arg((f[0].isEmpty() ? none : f[0]) + u' ' + dictionary);
    // Flags are numbered from 1, so letter(1) reads the character at index 0.
    auto letter = [&](int n) { return flags.at(n - 1); };
    auto differs = [&](int n, bool current) { return (letter(n) == u'T') != current; };
    // Level and category flags are checked only for a reference that names a dictionary; for
    // others levelMatches stays true.
    if (!f[0].isEmpty()) {
        // The level is compared as text, so "02" differs from 2. A mismatch makes ApplyNorms
        // ignore the entries stored under the row's own text and sum the category's items instead.
        if (f[4] != QString::number(o.IncludeLevel)) {
            out << QCoreApplication::translate("WordNorms", "   Level of analysis different (Level=%1)").arg(f[4]);
            check.levelMatches = false;
        }
        if (differs(1, o.CatOnly))
            out << QCoreApplication::translate("WordNorms", "Category only setting used: %1").arg(tfText(letter(1)));
        if (differs(2, o.Collapse))
            out << QCoreApplication::translate("WordNorms", "Use full path name: %1").arg(tfText(letter(2)));
        // This flag is held against a fixed true, not against a current option.
        if (letter(6) != u'T')
            out << QCoreApplication::translate("WordNorms", "Exclude words equal to category name: %1")
                       .arg(tfText(letter(6)));
    }
    if (differs(11, o.ProcessNumeric))
        out << QCoreApplication::translate("WordNorms", "Accept numeric characters: %1").arg(tfText(letter(11)));
    if (differs(12, o.CaseSensitive))
        out << QCoreApplication::translate("WordNorms", "Case sensitive: %1").arg(tfText(letter(12)));
    auto validChars = [&](const QString& stored, const QString& now) {
        if (stored != now)
            out << QCoreApplication::translate("WordNorms", "Valid characters used in norm files: %1")
                       .arg(stored.isEmpty() ? QCoreApplication::translate("WordNorms", "<none>") : stored);
    };
    // Character 1 separates the word characters from the embedded characters. Without it the field
    // holds word characters alone and the embedded ones are not compared. Both comparisons are
    // exact, so case and order of the characters matter.
    const int one = int(f[8].indexOf(QChar(1)));
    if (one < 0) {
        validChars(f[8], o.WordCharacters);
    } else {
        validChars(f[8].left(one), o.WordCharacters);
        validChars(f[8].mid(one + 1), o.EmbeddedCharacters);
    }
    return check;
}

QString SettingsWarning(const SettingsCheck& check, const ReferenceFile& reference)
{
    QStringList lines;
    if (!check.differences.isEmpty())
        lines << QCoreApplication::translate("WordNorms", "*** WARNING - DICTIONARY SETTINGS DIFFERS ***") << QString()
              << check.differences;
    // A reference without its total is compared with an assumed total; say so rather than
    // presenting figures that rest on it as measured.
    if (reference.totalMissing) {
        if (!lines.isEmpty())
            lines << QString();
        lines << QCoreApplication::translate(
            "WordNorms", "The reference gives no total number of words: 10,000,000 is assumed.");
    }
    return lines.join(u'\n');
}

// Treats the count as binomial. With f 30, c 100, referenceTotal 10,000 and n 2,000, p is 0.01 and
// e is 20: expected "20.0", deviation "50.0%", sd about 4.45, z = 9.5 / 4.45 = "2.13" and p
// "0.033".
ComparisonCells CompareToReference(double f, double c, double referenceTotal, double n, bool normRule)
{
    ComparisonCells cells;
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values, before anything is divided.
    if (!(c > 0) || !(referenceTotal > 0))
        return cells;
    const double p = c / referenceTotal;
    const double e = p * n;
    if (!(e > 0))
        return cells;
    cells.expected = fixed(e, 1);
    // With f 2 and e 1.95 the norm rule shows "0.0%", where the plain formula would give "2.6%".
    if (normRule && std::fabs(f - e) <= 0.1)
        cells.deviation = QStringLiteral("0.0%");
    else
        cells.deviation = fixed((f - e) / e * 100.0, 1) + u'%';
    // A count above the reference total makes the root NaN, and a count equal to it makes sd 0;
    // unless z is set to 0 below, the finite check then leaves z and p empty while expected and
    // deviation stay.
    const double sd = std::sqrt(n * p * (1 - p));
    double z = 0;
    // The continuity correction moves f half a count down when it is above e and half a count up
    // when below. Equality is handled first, so z is 0 there without dividing by sd.
    if (normRule ? f == e : std::fabs(f - e) < 0.00001)
        z = 0;
    else if (normRule ? e < f : f >= e)
        z = (f - 0.5 - e) / sd;
    else
        z = (f + 0.5 - e) / sd;
    if (!std::isfinite(z))
        return cells; // a failure while writing these two cells leaves them empty
    cells.z = fixed(z, 2);
    const double a = std::fabs(z);
    // Half of erfc(a / sqrt 2) is the area of the normal curve beyond a; doubling it gives the
    // two-tailed p. For z 1.96 the tail is 0.025 and p is "0.050".
    const double tail = a > 100 ? 0.0 : 0.5 * std::erfc(a / std::sqrt(2.0));
    cells.p = fixed(2 * tail, 3);
    return cells;
}

// Returns one result per row in row order, so results can be matched to rows by index.
QList<ComparisonCells> ApplyNorms(const QList<GridRow>& rows, const ReferenceFile& reference, bool levelMatches,
    const QHash<QString, QStringList>& categoryItems, double currentTotal)
{
    QList<ComparisonCells> out;
    out.reserve(rows.size());
    for (const GridRow& row : rows) {
        double c = levelMatches ? reference.count(row.text) : -1;
        // The sum starts from 0, and each item not in the reference adds 0 instead of its -1:
        // items found with 5, not found and 2 give 7. A row that is neither an entry nor a
        // category keeps 0 and gets empty cells.
        if (c < 0) {
            c = 0;
            const auto items = categoryItems.constFind(row.text);
            if (items != categoryItems.constEnd())
                for (const QString& item : *items)
                    c += std::max(0.0, reference.count(item));
        }
        out << CompareToReference(row.frequency, c, reference.total, currentTotal, true);
    }
    return out;
}

CompiledCategories::CompiledCategories(const FastStringList& compiled)
{
    for (int i = 0; i < compiled.count(); ++i) {
        const QString& item = compiled.at(i);
        const QString category = compiled.GetRecordString(i);
        items_[category] << item;
        if (!HasWildcard(item)) {
            // The first category wins for an item listed twice; a plain insert would replace it
            // with the later one.
            if (!exact_.contains(item))
                exact_.insert(item, category);
            continue;
        }
        // Patterns are tried only for forms that begin with their first letter (when it is literal).
        const int at = int(wildcards_.size());
        // Each index list receives positions in rising order, which category() relies on to stop
        // early.
        wildcards_.append({ item, category });
        if (isWildcardChar(item.at(0)))
            anyStart_ << at;
        else
            byFirst_[item.at(0)] << at;
    }
}

// An exact entry wins even over a pattern that stands earlier in the dictionary. The form is
// looked up as given, so the caller folds its case first.
QString CompiledCategories::category(const QString& form) const
{
    const auto it = exact_.constFind(form);
    if (it != exact_.constEnd())
        return *it;
    if (form.isEmpty())
        return QString();
    // The first pattern in compiled order that fits: the earliest of the two candidate lists.
    const QList<int> first = byFirst_.value(form.at(0)); // shared, not copied
    int best = -1;
    for (const QList<int>* l : { &first, &anyStart_ })
        for (int i : *l) {
            // Positions rise within each list, so nothing after this one can be earlier than the
            // match held. With a match at 3 from the first list and 1 and 5 in the second, 1 is
            // still tried and 5 ends the loop.
            if (best >= 0 && i >= best)
                break;
            if (WildcardMatch(wildcards_.at(i).first, form)) {
                best = i;
                break;
            }
        }
    return best < 0 ? QString() : wildcards_.at(best).second;
}

QSet<QString> CompiledCategories::categories() const
{
    QSet<QString> out;
    for (auto it = items_.cbegin(); it != items_.cend(); ++it)
        out.insert(it.key());
    return out;
}

QHash<QString, double> AggregateReference(const ReferenceFile& reference, const QStringList& rowTexts,
    const QSet<QString>& categories, const ReferenceMapping& mapping)
{
    QHash<QString, double> counts;
    QSet<QString> plainTargets;
    for (const QString& t : rowTexts) {
        // Every row text gets a key at 0, so a key in counts means that the grid has such a row.
        counts.insert(t, 0.0);
        if (!categories.contains(t))
            plainTargets.insert(t);
    }
    const int total = int(reference.entries.size());
    for (int i = 0; i < total; ++i) {
        // Reports at entries 0, 100, 200 and so on, so the percentage stays below 100. The 64-bit
        // product cannot overflow on long lists.
        if (mapping.progress && i % 100 == 0)
            mapping.progress(int(qint64(i) * 100 / std::max(1, total)));
        const auto& [word, count] = reference.entries.at(i);
        // The order matters: the lemma is folded, and exclusion, dictionary and rows are all
        // checked with that folded form. If "ran" 2 and "run" 3 both become "run", its row
        // receives 5.
        QString form = mapping.lemmatize ? mapping.lemmatize(word) : word;
        form = CaseFold(form, mapping.wordCase);
        if (mapping.excluded && mapping.excluded(form))
            continue;
        const QString category = mapping.dictionaryCategory ? mapping.dictionaryCategory(form) : QString();
        // A form that belongs to a category without a row is dropped; it does not fall through to
        // a plain row with the same text.
        if (!category.isEmpty()) {
            const auto it = counts.find(category);
            if (it != counts.end())
                *it += count;
        } else if (plainTargets.contains(form)) {
            counts[form] += count;
        }
    }
    return counts;
}

QList<ComparisonCells> ApplyFrequencies(const QList<GridRow>& rows, const QHash<QString, double>& counts,
    double referenceTotal, double currentTotal, bool lowestOne)
{
    QList<ComparisonCells> out;
    out.reserve(rows.size());
    for (const GridRow& row : rows) {
        double r = counts.value(row.text, 0.0);
        // Only the row's count is raised to 1; the reference total stays as it was. Without
        // lowestOne, a row with no count gets four empty cells.
        if (r <= 0.001 && lowestOne)
            r = 1;
        out << (r > 0.001 ? CompareToReference(row.frequency, r, referenceTotal, currentTotal, false)
                          : ComparisonCells {});
    }
    return out;
}

void AsShownChange(TextProcessingOptions& options, bool treeEmpty)
{
    if (treeEmpty)
        options.AsShown = 0;
    // Derived after the reset above, so an empty tree already counts as "Up to level"; the
    // callback runs last and finds both values updated.
    options.IncludeLevelVisible = options.CategorizationActive && options.AsShown == 0;
    if (options.notify.markDictionaryChanged)
        options.notify.markDictionaryChanged();
}

} // namespace vx
