// Compiles what the user edits on the dictionary pages (exclusion list, substitution list and the
// categorization tree with weights, levels, locks and rules) into the lists the analyses search and
// the texts the engine takes.
#pragma once

#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "engine/dictionary/CategoryTree.h"
#include "engine/dictionary/WordCharacterSets.h"
#include "engine/lists/FastStringList.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace vx
{

class TextProcessingOptions;
class WorkReporter;
struct ProgressState;

// The no-break space that separates the parts of a rule, so that " (" occurs only before its weight.
constexpr char16_t kRuleSeparator = 0x00A0;

using SubstitutionRow = QPair<QString, QString>; // term, replacement

// What the dictionary pages hold.
struct DictionarySources {
    QStringList exclusionItems; // the exclusion list, one word or "_" phrase per item
    QVector<SubstitutionRow> substitutionRows; // the data rows of the substitution grid
    CategoryTree tree;
    bool canSelect = false; // "Select items": only checked nodes count
    bool temporaryModelInPlace = false; // categorization counts as active while a model is put aside
};

// The compiled lists, rebuilt by every compilation.
struct CompiledDictionaries {
    CompiledDictionaries();
    void clear();

    WordCharacterSets sets;
    // How the items, categories and exclusion words were folded (from the options' "Case sensitive"):
    // the windows fold the words they look up or add the same way. Not folded before any compilation.
    WordCase wordCase = WordCase::Sensitive;
    // Sorted exclusion words (case-folded unless "~" or "^").
    FastStringList ExclusionWords;
    // One entry per compiled item: the item text, its category in the text record and its weight
    // in statistic 1. Sorted; equal item texts stay side by side in the order they were compiled.
    FastStringList CompiledDictionary;
    // Category names, each with the tree position of the item that produced it as object.
    FastStringList DictionaryCategoryIndex;
    // Compiled rules: category name TAB rule text TAB weight, referred-to rules first.
    QStringList RuleList;
    // Sorted category names; statistic 5 holds the order of first appearance (0 for the first).
    FastStringList IncludedList;
};

// The three answers of the overlap warning (its modal results).
enum class OverlapAnswer { None = 0, CancelAnalysis = 2, ReviewDuplicates = 3, EnableOverlap = 6 };

struct CompileOutcome {
    int overlapCount = 0;
    OverlapAnswer overlapAnswer = OverlapAnswer::None;
    // The run must not go on (the overlap warning was cancelled); StopRequested is set as well.
    bool stopped = false;
    // "Cancel and review duplicates": rows (item, category) for the list of overlaps, one per
    // entry of each group of equal items.
    QVector<QPair<QString, QString>> overlapRows;
    bool circularReferences = false;
};

// Asks the overlap question with the message ("N overlap(s) in dictionary.") and returns the answer
// (an OverlapAnswer as int). The program asks with the "Overlaps detected" window, tests answer
// themselves; without a question the analysis is cancelled.
using OverlapQuestion = std::function<int(const QString& message)>;

// Rebuilds every compiled list from the options and the dictionary pages; the word character sets the
// options give go into out.sets. Tells the reporter what it could not compile ("Invalid weight for %s in
// %s", "Error with %s", "Circular references") and asks the overlap question; "Enable overlap and run
// analysis" checks options.Overlap. The progress shows the compilation of a large tree; a cancelled
// question sets its StopRequested.
CompileOutcome PrepareAnalysisDictionaries(TextProcessingOptions& options, const DictionarySources& sources,
    CompiledDictionaries& out, ProgressState& progress, WorkReporter& reporter, const OverlapQuestion& askOverlap);

// The engine dictionary text: item lines "CATEGORY TAB ITEM TAB weight", then the rule lines, CR LF
// between lines, " /R/" categories as " (R)". Unless copyFolder is empty the text is also written as
// "dict.txt" (UTF-8 with a byte-order mark) in that folder (the run's work folder).
QString WriteEngineDictionary(const CompiledDictionaries& compiled, const QString& copyFolder);

// ---- Texts for the engine's exclusion and substitution lists

// Removes the items that are empty once trimmed (the list loses them), then joins the rest by
// CR LF. Case-sensitive: the text in lower case, then every item capitalised, each followed by
// CR LF, so the engine excludes both forms.
QString BuildExclusionText(QStringList& items, bool caseSensitive);
// term + separator + replacement per row with a term (with "=" a term beginning with "=" is left
// out too), joined by CR LF without a final line break.
QString GetSubstitutionText(const QVector<SubstitutionRow>& rows, QChar separator);
// Lower case with the first character in upper case.
QString CapitalizeWord(const QString& word);

// ---- Line forms

// IsRuleEntry (a text that begins with "@" and holds "[" and "]") is the shared routine of
// common/text/DictionaryLists.h.
// The item text of an item line's own text (the part before " (", trimmed) and its weight text
// (between the first " (" and the next ")"). False for a text without " (".
bool SplitItemWeight(const QString& text, QString& item, QString& weightText);
// A weight in the shortest general decimal form (up to 15 significant digits, the locale's mark).
QString FormatWeight(double weight);

} // namespace vx
