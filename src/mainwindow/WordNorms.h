// Comparing the frequencies of the last run with a reference: word norms (".wnorm", category
// frequencies saved with the categorization dictionary active) and frequency lists (".wfreq", word
// frequencies saved without it), the settings line they begin with, the check of those settings, and
// the expected frequency, deviation, continuity-corrected z and two-tailed p of each row.
#pragma once

#include "common/strings/StringUtils.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class FastStringList;
class TextProcessingOptions;

// The reference total used when the settings line holds none.
constexpr double kFallbackReferenceTotal = 10000000.0;

// The lines of a norm file (sorted without regard to case) or of a frequency list (list order): the
// settings line, then the word or category, a TAB and its frequency rounded half to even.
QStringList NormFileLines(const FastStringList& list, const QString& settingLine, bool sortAlphabetically);
// Writes the lines as UTF-8 with a byte-order mark (a new file renamed into place). Raises FileError.
void WriteNormFile(const QStringList& lines, const QString& fileName);

struct ReferenceFile {
    QStringList settings; // the 15 fields of the settings line (missing fields empty)
    double total = kFallbackReferenceTotal;
    bool totalMissing = true; // field 10 was empty or not an integer
    // Entries sorted by word (ordinal) for lookup; several entries may share a word.
    QList<QPair<QString, double>> entries;
    int droppedEntries = 0; // norm entries whose count was unreadable

    // Sum of the counts of the entries equal to the word, -1 when none.
    double count(const QString& word) const;
};
// Reads a reference file's lines (LoadUnicodeStrings gives them). A norm entry whose count is not an
// integer is left out (it would give a negative expected frequency); in a frequency list it counts 0.
ReferenceFile ParseReferenceLines(const QStringList& lines, bool normFile);
ReferenceFile ReadReferenceFile(const QString& fileName, bool normFile);

// What the settings check needs of the current settings besides the options.
struct CurrentSettings {
    QString modelFile; // the categorization model's path
};
struct SettingsCheck {
    QStringList differences;
    bool levelMatches = true;
};
SettingsCheck CompareReferenceSettings(
    const ReferenceFile& reference, const TextProcessingOptions& options, const CurrentSettings& current);
// The warning shown for a check, empty when there is nothing to say: the differences under
// "*** WARNING - DICTIONARY SETTINGS DIFFERS ***", and a missing reference total.
QString SettingsWarning(const SettingsCheck& check, const ReferenceFile& reference);

// The four comparison cells of a row.
struct ComparisonCells {
    QString expected, deviation, z, p;
    bool operator==(const ComparisonCells&) const = default;
};
// The statistics of an observed frequency f against a reference count c out of the reference total,
// for a current total n. normRule: a deviation within 0.1 shows "0.0%" and z is 0 only for f == E;
// otherwise (frequency lists) z is 0 when |f - E| < 0.00001.
ComparisonCells CompareToReference(double f, double c, double referenceTotal, double n, bool normRule);

struct GridRow {
    QString text;
    double frequency = 0;
};
// Norm comparison of the rows. A row found among the entries (while the level matches) is compared
// with its count; otherwise a category is compared with the summed counts of its items
// (categoryItems: category -> items of the compiled dictionary). Rows without a positive expected
// frequency get empty cells.
QList<ComparisonCells> ApplyNorms(const QList<GridRow>& rows, const ReferenceFile& reference, bool levelMatches,
    const QHash<QString, QStringList>& categoryItems, double currentTotal);

// How the frequency comparison maps a reference word onto the grid's rows.
struct ReferenceMapping {
    std::function<QString(const QString&)> lemmatize; // null: no lemmatization
    std::function<bool(const QString&)> excluded; // null: no exclusion
    // The category of the compiled dictionary entry the form matches, empty when none.
    std::function<QString(const QString&)> dictionaryCategory;
    std::function<void(int percent)> progress; // every 100 entries
    WordCase wordCase = WordCase::Sensitive; // the forms are folded as the run folded its words
};
// The compiled dictionary as the comparisons read it (entries: the item text, its category in the
// text record).
class CompiledCategories
{
public:
    explicit CompiledCategories(const FastStringList& compiledDictionary);
    // The category of the first entry equal to the form, else of the first wildcard entry matching it;
    // empty when none.
    QString category(const QString& form) const;
    // Category -> its items (wildcard items included as written).
    const QHash<QString, QStringList>& items() const { return items_; }
    QSet<QString> categories() const;

private:
    QHash<QString, QString> exact_;
    QList<QPair<QString, QString>> wildcards_; // in compiled order
    QHash<QChar, QList<int>> byFirst_; // patterns by their literal first character
    QList<int> anyStart_; // patterns beginning with a wildcard
    QHash<QString, QStringList> items_;
};

// Reference counts per row text: each entry's form (lemmatized, case folded) goes to its dictionary
// category's row or, when no entry matches, to the row of the same plain word. categories: the
// categories of the compiled dictionary (rows that are categories take no plain words).
QHash<QString, double> AggregateReference(const ReferenceFile& reference, const QStringList& rowTexts,
    const QSet<QString>& categories, const ReferenceMapping& mapping);
// Frequency comparison of the rows against the aggregated counts; lowestOne ("Set expected frequency
// to lowest frequency") compares rows without a reference count with a count of 1.
QList<ComparisonCells> ApplyFrequencies(const QList<GridRow>& rows, const QHash<QString, double>& counts,
    double referenceTotal, double currentTotal, bool lowestOne);

// "Up to level" (0) / "As shown" (1) of the categorization page changed: an empty dictionary tree keeps
// "Up to level"; the level and "Categories only" show only for "Up to level" while categorization is
// active; the dictionary is marked changed.
void AsShownChange(TextProcessingOptions& options, bool treeEmpty);

} // namespace vx
