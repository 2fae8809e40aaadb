// Dictionary compilation: exclusion words, the categorization tree in "Up to level" and "As shown"
// modes, categories that only rules refer to, rule ordering, overlaps, and the engine's texts.
#include "engine/dictionary/DictionaryCompiler.h"

#include "common/environment/ProgramState.h"
#include "common/files/AtomicFile.h"
#include "common/strings/StringUtils.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "engine/options/TextProcessingOptions.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSet>

#include <exception>

namespace vx
{

namespace
{

    // Turns the category tree and the exclusion words into the lists and the text the engine
    // reads. PrepareAnalysisDictionaries runs one Compiler over the caller's options, sources and
    // output: it empties the lists, walks the tree in one of two modes that both hand their items
    // to addItem, sorts the items, looks for overlaps, then completes and orders the rules.
    // WriteEngineDictionary only reads the compiled lists, so it has to come after that run. A
    // node text containing " (" counts as an item with a weight; a text without it counts as a
    // category.
    const QString kHiddenSuffix = QStringLiteral(" /R/");
    const QString kCrLf = QStringLiteral("\r\n");
    const QChar kDictionaryCompilerTab(u'\t');
    const QString kOpen = QStringLiteral(" (");

    // Case folding of item texts: regular expressions ("~") and "^" items keep their case.
    QString foldItem(const QString& text, WordCase wordCase)
    {
        if (text.startsWith(QLatin1Char('~')) || text.startsWith(QLatin1Char('^')))
            return text;
        return CaseFold(text, wordCase);
    }

    // Only "^" protects a category name from folding; unlike in foldItem, a leading "~" does not.
    QString foldCategory(const QString& text, WordCase wordCase)
    {
        return text.startsWith(QLatin1Char('^')) ? text : CaseFold(text, wordCase);
    }

    // "HAPPY (2)" gives "HAPPY"; a text without " (" comes back whole.
    QString cutAtOpen(const QString& text)
    {
        const qsizetype p = text.indexOf(kOpen);
        return p < 0 ? text : text.left(p);
    }

    // The category name as the lists keep it: no leading "\", and a rule keeps only its name.
    QString finishCategory(QString category, WordCase wordCase)
    {
        category = foldCategory(category, wordCase);
        if (category.startsWith(QLatin1Char('\\')))
            category.remove(0, 1);
        if (IsRuleEntry(category)) {
            // "@R1 [A]" is cut to "@R1"; a rule without " [" keeps its whole text.
            const qsizetype p = category.indexOf(QLatin1String(" ["));
            if (p >= 0)
                category = category.left(p).trimmed();
        }
        return category;
    }

    // "\A\B" gives "B". Without a "\" the search returns -1, so the copy starts at 0 and the whole
    // text comes back.
    QString lastComponent(const QString& path)
    {
        return path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
    }

    // A rule at the top level is its own category: its text up to the first blank ("@NAME").
    QString ruleNameCategory(const QString& rule, WordCase wordCase)
    {
        const qsizetype blank = rule.indexOf(QLatin1Char(' '));
        return foldCategory((blank < 0 ? rule : rule.left(blank + 1)).trimmed(), wordCase);
    }

    // True only for paths strictly below the prefix. The added "\" keeps "\AB" from counting as
    // below "\A", and a path is not below itself. An empty prefix matches nothing, which is how
    // the walks express that no locked category is in force.
    bool startsWithPath(const QString& path, const QString& prefix)
    {
        return !prefix.isEmpty() && path.startsWith(prefix + QLatin1Char('\\'), Qt::CaseInsensitive);
    }

    // One object serves one compilation, since m_includedOrder starts at 0 and is not reset by
    // run. The members are references to the caller's objects, the overlap question included, so
    // these must outlive the object.
    class Compiler
    {
    public:
        Compiler(TextProcessingOptions& o, const DictionarySources& s, CompiledDictionaries& out,
            ProgressState& progress, WorkReporter& reporter, const OverlapQuestion& askOverlap)
            : m_o(o)
            , m_s(s)
            , m_out(out)
            , m_progress(progress)
            , m_reporter(reporter)
            , m_askOverlap(askOverlap)
        {
        }

        CompileOutcome run();

    private:
        // Without a question (none was given) the warning counts as closed, which cancels the analysis.
        int askOverlap(const QString& message) const
        {
            return m_askOverlap ? m_askOverlap(message) : int(OverlapAnswer::CancelAnalysis);
        }
        // Reads an item's weight; a bad one is reported and counts as 1.
        double readWeight(const QString& weightText, const QString& item, const QString& category) const
        {
            try {
                return StrToFloatAnySep(weightText.trimmed());
            } catch (const std::exception&) {
                // Caught here and not in the caller's loop, so the item is still added, with
                // weight 1, instead of being skipped as a failed line.
                m_reporter.message(QCoreApplication::translate("DictionaryCompiler", "Invalid weight for %1 in %2")
                                       .arg(item, category));
                return 1;
            }
        }
        void addItem(const QString& itemText, const QString& category, double weight, int nodeIndex,
            const QString& ruleText, const QString& weightText);
        void addIncluded(const QString& category);
        void compileUpToLevel();
        void compileAsShown();
        void progress(int position, int total) const
        {
            // Up to 500 lines the meter is left alone; above that it moves at every 100th
            // position, so position 300 of 1200 shows 25.
            if (total > 500 && position % 100 == 0)
                ShowMeter(m_progress, 100.0 * position / total);
        }
        void addRuleReferences();
        void orderRules(CompileOutcome& outcome);
        void removeExactRepeats();
        Qt::CaseSensitivity nameCase() const { return m_o.CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive; }

        // Not const: the answer to the overlap question can switch Overlap on in the caller's
        // options.
        TextProcessingOptions& m_o;
        const DictionarySources& m_s;
        CompiledDictionaries& m_out;
        ProgressState& m_progress;
        WorkReporter& m_reporter;
        const OverlapQuestion& m_askOverlap;
        int m_includedOrder = 0;
    };

    // Stores one item for both tree walks: the folded text with its category as record string and
    // its weight in slot 1, then the category with its tree node. A rule goes into the dictionary
    // as well as into RuleList; WriteEngineDictionary leaves out the dictionary entry.
    void Compiler::addItem(const QString& itemText, const QString& category, double weight, int nodeIndex,
        const QString& ruleText, const QString& weightText)
    {
        FastStringList& dict = m_out.CompiledDictionary;
        const int index = dict.add(foldItem(itemText, m_out.wordCase));
        if (index >= 0) {
            dict.SetRecordString(index, category);
            dict.SetIntPair(index, 1, weight);
        }
        m_out.DictionaryCategoryIndex.addObject(category, nodeIndex);
        // A rule line is category, rule text and weight, separated by TABs. orderRules reads the
        // category back from the first field, so the order of the fields matters.
        if (IsRuleEntry(itemText))
            m_out.RuleList << category + kDictionaryCompilerTab + ruleText + kDictionaryCompilerTab + weightText;
        addIncluded(category);
    }

    // Gives each category a rank when it is first met and keeps it in slot 5, because the list is
    // sorted and its indexes do not tell the order of the tree. Categories met as B, A, B get rank
    // 0 for B and 1 for A.
    void Compiler::addIncluded(const QString& category)
    {
        FastStringList& inc = m_out.IncludedList;
        int index = 0;
        if (inc.Find(category, index))
            return;
        index = inc.add(category);
        if (index >= 0)
            inc.SetIntPair(index, 5, double(m_includedOrder++));
    }

    // Writes the tree as TAB-indented lines, drops what is not selected, then rebuilds each line's
    // path and picks the item's category from it by IncludeLevel. Each kept line carries its node
    // index, because dropped lines make line numbers and node indexes differ.
    void Compiler::compileUpToLevel()
    {
        const CategoryTree& tree = m_s.tree;
        struct Line {
            QString text;
            int node;
        };
        QVector<Line> lines;
        auto lineOf = [&](int i) {
            QString text = QString(tree.nodes[i].level, kDictionaryCompilerTab) + tree.nodes[i].text;
            // The mark becomes part of the category's text, so it travels into each category name
            // built from this level.
            if (tree.hasChildren(i) && tree.IsCategoryHidden(tree.fullPath(i)))
                text += kHiddenSuffix;
            return text;
        };
        // Parents are taken even when unchecked, since checked items may lie below them; the next
        // pass removes those that turn out empty.
        for (int i = 0; i < tree.count(); ++i)
            if (!m_s.canSelect || tree.nodes[i].checked || tree.hasChildren(i))
                lines.push_back({ lineOf(i), i });
        if (m_s.canSelect) {
            // A category left without any checked item below it is dropped.
            QVector<Line> kept;
            for (int j = 0; j < lines.size(); ++j) {
                if (lines[j].text.contains(QLatin1Char('('))) {
                    kept.push_back(lines[j]);
                    continue;
                }
                const int depth = GetTabLevel(lines[j].text);
                bool hasItem = false;
                // The scan ends at the first line that is not deeper, which is the end of this
                // category's subtree, so an item of the next category cannot keep this one alive.
                for (int k = j + 1; k < lines.size() && GetTabLevel(lines[k].text) > depth; ++k)
                    if (lines[k].text.contains(QLatin1Char('('))) {
                        hasItem = true;
                        break;
                    }
                if (hasItem)
                    kept.push_back(lines[j]);
            }
            lines = kept;
        }

        const int limit = m_o.IncludeLevel;
        // The list lives across lines: each line overwrites its own level and finds its ancestors'
        // names still in place from earlier lines.
        QStringList c(1); // components from index 1; c[0] unused
        QString locked;
        for (int li = 0; li < lines.size(); ++li) {
            progress(li, int(lines.size()));
            const QString& line = lines[li].text;
            try {
                // A node at level 2 is written as two TABs and its text, so it splits into "", ""
                // and "HAPPY (2)", and d is 3.
                const QStringList fields = line.split(kDictionaryCompilerTab);
                const int d = int(fields.size());
                while (c.size() <= d)
                    c << QString();
                // Empty fields must not overwrite, as they stand for the ancestors. After
                // "EMOTIONS", then "JOY" one level down, then "HAPPY (2)" two levels down, c[1] to
                // c[3] hold these three texts. Entries beyond d may be left from an earlier branch
                // and are not read.
                for (int lvl = 1; lvl <= d; ++lvl)
                    if (!fields[lvl - 1].isEmpty())
                        c[lvl] = fields[lvl - 1];
                QStringList pathParts;
                for (int lvl = 1; lvl <= d; ++lvl)
                    pathParts << c[lvl];
                const QString path = QLatin1Char('\\') + pathParts.join(QLatin1Char('\\'));
                const QString own = c[d];

                if (!own.contains(kOpen)) {
                    // Inside a locked category the outer lock stays in force, so a locked category
                    // nested in another changes nothing. Any category outside it either starts its
                    // own lock or ends the current one.
                    if (!startsWithPath(path, locked))
                        locked = m_s.tree.IsCategoryLocked(path) ? path : QString();
                    continue;
                }

                QString item;
                QString weightText;
                SplitItemWeight(own, item, weightText);
                QString category;
                // Items below a locked category go to that category whatever the level limit says.
                if (startsWithPath(path, locked)) {
                    category = m_o.Collapse ? locked : lastComponent(locked);
                } else {
                    // With a limit of 2, the item in "\A\B\C\x (1)" has depth 4, so k is 2 and the
                    // category is "B", or "A\B" with Collapse. An item no deeper than the limit
                    // gets its own level. The limit must not be negative, because k indexes c.
                    int k = std::min(d, limit);
                    // With CatOnly an item is not its own category: k climbs past entries with a
                    // weight to the nearest category. For "\A\x (1)" and a limit of 5, k goes from
                    // 2 to 1 and gives "A". It stops at 1, so a top-level item still stands for
                    // itself.
                    if (m_o.CatOnly && limit > 1)
                        while (k > 1 && c[k].contains(kOpen))
                            --k;
                    if (m_o.Collapse) {
                        QStringList parts;
                        for (int lvl = 1; lvl <= k; ++lvl)
                            parts << c[lvl];
                        category = parts.join(QLatin1Char('\\'));
                    } else {
                        category = c[k];
                    }
                    // k can be the item's own level, whose text still carries the weight.
                    category = cutAtOpen(category);
                    // A limit of 0 ends here: k is 0, c[0] is never filled and the joined path has
                    // no parts, so each unlocked item becomes its own category.
                    if (category.isEmpty())
                        category = item;
                }
                category = finishCategory(category, m_out.wordCase);
                if (IsRuleEntry(item) && d == 1)
                    category = ruleNameCategory(item, m_out.wordCase);
                const double weight = readWeight(weightText, item, category);
                // The weight is formatted again from the number, so a bad weight text reaches the
                // rule line as 1 and not as it was typed.
                addItem(item, category, weight, lines[li].node, item, FormatWeight(weight));
            } catch (const std::exception&) {
                // An error costs only this line; the loop goes on with the next one.
                m_reporter.message(QCoreApplication::translate("Compiler", "Error with %1").arg(line));
            }
        }
    }

    // Picks categories by what is expanded in the tree: a visible item is its own category, and an
    // item inside a collapsed branch counts for the nearest ancestor that is still visible. Locked
    // categories take precedence over both.
    void Compiler::compileAsShown()
    {
        const CategoryTree& tree = m_s.tree;
        QString locked;
        for (int i = 0; i < tree.count(); ++i) {
            progress(i, tree.count());
            const CategoryTreeNode& node = tree.nodes[i];
            // Only this node is skipped; the nodes below it are judged by their own check marks.
            if (m_s.canSelect && !node.checked)
                continue;
            try {
                const QString text = CaseFold(node.text, m_out.wordCase);
                if (!text.contains(kOpen)) {
                    const QString path = tree.fullPath(i);
                    if (!startsWithPath(path, locked))
                        locked = tree.IsCategoryLocked(path) ? path : QString();
                    continue;
                }
                QString item;
                QString weightText;
                SplitItemWeight(node.text, item, weightText);
                const QString foldedItem = foldItem(item, m_out.wordCase);
                QString category;
                if (startsWithPath(tree.fullPath(i), locked)) {
                    category = m_o.Collapse ? locked : lastComponent(locked);
                } else if (tree.isVisible(i)) {
                    // With Collapse the item is shown with its path, as in "\EMOTIONS\JOY\HAPPY";
                    // a top-level item has no parent path and stays "HAPPY".
                    const int p = tree.parent(i);
                    category = (m_o.Collapse && node.level > 0 && p >= 0)
                        ? tree.fullPath(p) + QLatin1Char('\\') + foldedItem
                        : foldedItem;
                } else {
                    int a = tree.parent(i);
                    // For HAPPY in "\EMOTIONS\JOY" with EMOTIONS collapsed, JOY is hidden too, so
                    // the climb ends at EMOTIONS. With only JOY collapsed it ends at JOY. A
                    // top-level node has no ancestors and is always visible, so the climb finds
                    // one.
                    while (a >= 0 && !tree.isVisible(a))
                        a = tree.parent(a);
                    if (a >= 0)
                        category = CaseFold(m_o.Collapse ? tree.fullPath(a) : tree.nodes[a].text, m_out.wordCase);
                }
                category = cutAtOpen(category);
                if (category.isEmpty())
                    category = foldedItem;
                category = finishCategory(category, m_out.wordCase);
                if (IsRuleEntry(item) && node.level == 0)
                    category = ruleNameCategory(item, m_out.wordCase);
                const double weight = readWeight(weightText, item, category);
                addItem(item, category, weight, i, CaseFold(item, m_out.wordCase), FormatWeight(weight));
            } catch (const std::exception&) {
                m_reporter.message(QCoreApplication::translate("Compiler", "Error with %1").arg(node.text));
            }
        }
    }

    // Categories that rules refer to ("#NAME" and the separator) but that the level limit left out
    // are compiled on their own under NAME /R/: computed by the engine, not reported.
    void Compiler::addRuleReferences()
    {
        const QString all = m_out.RuleList.join(QLatin1Char('\n'));
        QStringList names;
        for (qsizetype p = all.indexOf(QLatin1Char('#')); p >= 0; p = all.indexOf(QLatin1Char('#'), p + 1)) {
            const qsizetype end = all.indexOf(QChar(kRuleSeparator), p + 1);
            const qsizetype lineEnd = all.indexOf(QLatin1Char('\n'), p + 1);
            // A "#" counts as a reference only when the separator follows within the same rule.
            // Without the line test, a stray "#" would take in text from the next rule as part of
            // a name.
            if (end < 0 || (lineEnd >= 0 && lineEnd < end))
                continue;
            const QString name = all.mid(p + 1, end - p - 1);
            if (!name.isEmpty() && !names.contains(name, nameCase()))
                names << name;
        }
        const CategoryTree& tree = m_s.tree;
        for (const QString& name : names) {
            const QString folded = foldCategory(name, m_out.wordCase);
            // Nothing to do when the category already has items of its own, under its plain name
            // or the hidden one.
            if (m_out.DictionaryCategoryIndex.IndexOf(folded) >= 0
                || m_out.DictionaryCategoryIndex.IndexOf(folded + kHiddenSuffix) >= 0)
                continue;
            int node = -1;
            for (int i = 0; i < tree.count() && node < 0; ++i)
                if (tree.hasChildren(i) && tree.nodes[i].text.compare(name, nameCase()) == 0)
                    node = i;
            if (node < 0)
                continue;
            const QString category = folded + kHiddenSuffix;
            for (int j = node + 1; j < tree.count() && !tree.hasChildren(j); ++j) {
                const QString& text = tree.nodes[j].text;
                QString item = text;
                QString weightText;
                const bool hasWeight = SplitItemWeight(text, item, weightText);
                // A rule below the category goes to RuleList alone, with weight 1, and not into
                // the dictionary.
                if (text.startsWith(QLatin1Char('@'))) {
                    m_out.RuleList << category + kDictionaryCompilerTab + item + kDictionaryCompilerTab
                            + QStringLiteral("1");
                    continue;
                }
                const double weight = hasWeight ? readWeight(weightText, item, category) : 0.0;
                // The dictionary is already sorted at this point, so the returned index is the
                // entry's place at this moment and is used before the next add can shift it.
                const int index = m_out.CompiledDictionary.add(foldItem(item.trimmed(), m_out.wordCase));
                if (index >= 0) {
                    m_out.CompiledDictionary.SetRecordString(index, category);
                    m_out.CompiledDictionary.SetIntPair(index, 1, weight);
                }
                // addIncluded is deliberately not called: the category stays out of IncludedList
                // and takes no rank.
                m_out.DictionaryCategoryIndex.addObject(category, j);
            }
        }
    }

    // Rules reach the engine after the rules they refer to. Lines that nothing left refers to are
    // taken out one by one (from the end); put back in reverse, referred-to rules come first.
    void Compiler::orderRules(CompileOutcome& outcome)
    {
        QStringList remaining = m_out.RuleList;
        QStringList held;
        // A line is referred to when any part of its category path stands as "#PART" plus the
        // separator in a remaining rule, its own text included.
        auto referred = [&](const QString& line) {
            QString category = line.section(kDictionaryCompilerTab, 0, 0);
            // Rules write the plain name, so "JOY /R/" has to be looked for as "#JOY".
            if (category.endsWith(kHiddenSuffix))
                category.chop(kHiddenSuffix.size());
            const QString text = remaining.join(QLatin1Char('\n'));
            for (const QString& segment : category.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
                if (text.contains(QLatin1Char('#') + segment + QChar(kRuleSeparator), nameCase()))
                    return true;
            return false;
        };
        bool moved = true;
        // Taking out a rule can free the rules it referred to, so passes repeat until one removes
        // nothing. If X refers to Y, X goes first and Y after it; held is X, Y, and reading it
        // backwards gives Y before X.
        while (!remaining.isEmpty() && moved) {
            moved = false;
            for (int i = int(remaining.size()) - 1; i >= 0; --i) {
                if (!referred(remaining[i])) {
                    held << remaining.takeAt(i);
                    moved = true;
                }
            }
        }
        if (remaining.isEmpty()) {
            m_out.RuleList.clear();
            for (int i = int(held.size()) - 1; i >= 0; --i)
                m_out.RuleList << held[i];
            return;
        }
        // Every line still here is referred to by a line still here, so it is part of a circle or
        // is reached from one.
        outcome.circularReferences = true;
        QString message = QCoreApplication::translate("DictionaryCompiler", "Circular references") + kCrLf + kCrLf;
        QStringList shown;
        // The loop works on a copy, because the replacement is only for display and the unchanged
        // lines are stored below.
        for (QString line : remaining)
            shown << line.replace(kDictionaryCompilerTab, kCrLf + kDictionaryCompilerTab);
        m_reporter.message(message + shown.join(kCrLf));
        m_out.RuleList = remaining;
    }

    // Compares neighbours only, so it relies on the dictionary being sorted. It runs from the end
    // so that a deletion does not shift indexes still to be visited. The same item under another
    // category stays, as does one differing in letter case; of two exact repeats the earlier entry
    // and its weight remain.
    void Compiler::removeExactRepeats()
    {
        FastStringList& dict = m_out.CompiledDictionary;
        for (int i = dict.count() - 1; i > 0; --i)
            if (dict.compareStrings(dict.at(i), dict.at(i - 1)) == 0 && dict.at(i) == dict.at(i - 1)
                && dict.GetRecordString(i) == dict.GetRecordString(i - 1))
                dict.Delete(i);
    }

    // Later steps rely on the order here. The word case is set before anything is folded, the
    // dictionary is sorted before equal items are searched, the overlap answer comes before the
    // removal of repeats because it can turn Overlap on, and the rules are completed before they
    // are ordered.
    CompileOutcome Compiler::run()
    {
        CompileOutcome outcome;
        m_out.wordCase = m_o.CaseSensitive ? WordCase::Sensitive : WordCase::Folded;
        const bool active = m_o.CategorizationActive || m_s.temporaryModelInPlace;

        BuildWordCharacterSets(m_o, m_out.sets);

        // Exclusion words.
        FastStringList& excl = m_out.ExclusionWords;
        excl.Clear();
        excl.setCaseSensitive(m_o.CaseSensitive);
        excl.setSorted(true);
        excl.setDuplicates(
            m_o.isShowWarnings ? StatStringList::Duplicates::Accept : StatStringList::Duplicates::Ignore);
        if (m_o.ExclusionActive) {
            QStringList words;
            words.reserve(m_s.exclusionItems.size());
            for (const QString& w : m_s.exclusionItems)
                words << foldItem(w, m_out.wordCase);
            excl.addStrings(words);
        }

        m_out.CompiledDictionary.Clear();
        // Filled unsorted in tree order and sorted once after the walk.
        m_out.CompiledDictionary.setSorted(false);
        m_out.CompiledDictionary.setCaseSensitive(m_o.CaseSensitive);
        m_out.CompiledDictionary.setDuplicates(StatStringList::Duplicates::Accept);
        // Sorting and duplicate handling of this list are not set here; they come from
        // CompiledDictionaries::clear, which the constructor runs.
        m_out.DictionaryCategoryIndex.Clear();
        m_out.DictionaryCategoryIndex.setCaseSensitive(m_o.CaseSensitive);
        m_out.RuleList.clear();
        m_out.IncludedList.Clear();
        m_out.IncludedList.setCaseSensitive(m_o.CaseSensitive);
        m_out.IncludedList.setSorted(true);
        if (m_s.tree.count() > 1000)
            AddProcessingNote(m_progress, QCoreApplication::translate("DictionaryCompiler", "Creating linked list"));

        // This asks for CategorizationActive itself and not for active: a temporary model used
        // while categorization is off is compiled by level, even if AsShown is 1.
        const bool asShown = m_o.CategorizationActive && m_o.AsShown == 1;
        if (asShown)
            compileAsShown();
        else if (active)
            compileUpToLevel();

        // Brings equal items side by side, which both the overlap search and removeExactRepeats
        // need.
        m_out.CompiledDictionary.setSorted(true);

        FastStringList& dict = m_out.CompiledDictionary;
        // Each run of equal items is one group, even when its entries share a category. Sorted
        // items A, B, B, C, C, C give the groups (1, 2) and (3, 3), so the count reported is 2 and
        // not the number of entries.
        if (!m_o.Overlap) {
            QVector<QPair<int, int>> groups; // first index, count
            for (int i = 0; i < dict.count();) {
                int j = i + 1;
                while (j < dict.count() && dict.compareStrings(dict.at(i), dict.at(j)) == 0)
                    ++j;
                if (j - i > 1)
                    groups.push_back({ i, j - i });
                i = j;
            }
            outcome.overlapCount = int(groups.size());
            if (!groups.isEmpty()) {
                const int answer
                    = askOverlap(QCoreApplication::translate("DictionaryCompiler", "%1 overlap(s) in dictionary.")
                                     .arg(groups.size()));
                if (answer == int(OverlapAnswer::EnableOverlap)) {
                    outcome.overlapAnswer = OverlapAnswer::EnableOverlap;
                    m_o.Overlap = true;
                } else {
                    // Any answer other than enabling or reviewing counts as a cancel, including a
                    // value outside the enumeration.
                    outcome.overlapAnswer = answer == int(OverlapAnswer::ReviewDuplicates)
                        ? OverlapAnswer::ReviewDuplicates
                        : OverlapAnswer::CancelAnalysis;
                    // The run does not return here: the rules are still completed below, and the
                    // caller has to look at stopped to know that the analysis must not go on.
                    outcome.stopped = true;
                    m_progress.StopRequested = true;
                    if (outcome.overlapAnswer == OverlapAnswer::ReviewDuplicates)
                        for (const auto& g : groups)
                            for (int k = g.first; k < g.first + g.second; ++k)
                                outcome.overlapRows.push_back({ dict.at(k), dict.GetRecordString(k) });
                }
            }
        }

        // References come first because they can add rules, which then take part in the ordering.
        // Their items enter after the overlap search, so a word in both a normal and a "/R/"
        // category is not counted as an overlap.
        if (!m_out.RuleList.isEmpty()) {
            addRuleReferences();
            if (m_out.RuleList.size() > 1)
                orderRules(outcome);
        }
        if (m_o.Overlap)
            removeExactRepeats();
        ShowMeter(m_progress, 0);
        ProcessPendingEvents();
        return outcome;
    }

} // namespace

CompiledDictionaries::CompiledDictionaries()
{
    clear();
}

// Also sets the sorting and duplicate modes the compilation depends on. It leaves wordCase and
// sets alone; run assigns both anew.
void CompiledDictionaries::clear()
{
    ExclusionWords.Clear();
    ExclusionWords.setSorted(true);
    CompiledDictionary.Clear();
    CompiledDictionary.setDuplicates(StatStringList::Duplicates::Accept);
    DictionaryCategoryIndex.Clear();
    DictionaryCategoryIndex.setSorted(true);
    DictionaryCategoryIndex.setDuplicates(StatStringList::Duplicates::Accept);
    RuleList.clear();
    IncludedList.Clear();
    IncludedList.setSorted(true);
}

// options may come back with Overlap switched on, and the lists in out are emptied and filled
// again. The references are needed only during the call.
CompileOutcome PrepareAnalysisDictionaries(TextProcessingOptions& options, const DictionarySources& sources,
    CompiledDictionaries& out, ProgressState& progress, WorkReporter& reporter, const OverlapQuestion& askOverlap)
{
    return Compiler(options, sources, out, progress, reporter, askOverlap).run();
}

// Returns one line per item (category, TAB, item, TAB, weight), followed by the rule lines in the
// order RuleList holds them.
QString WriteEngineDictionary(const CompiledDictionaries& compiled, const QString& copyFolder)
{
    QStringList lines;
    const FastStringList& dict = compiled.CompiledDictionary;
    lines.reserve(dict.count() + compiled.RuleList.size());
    for (int i = 0; i < dict.count(); ++i) {
        const QString& item = dict.at(i);
        // Rules are also dictionary entries; without this test each would reach the engine twice,
        // and here in sorted order instead of reference order.
        if (item.startsWith(QLatin1Char('@')))
            continue;
        QString category = dict.GetRecordString(i);
        // "JOY /R/" is written as "JOY (R)". The change waits until now because during compilation
        // " (" marks the start of a weight.
        category.replace(QLatin1String("/R/"), QLatin1String("(R)"));
        lines << category + kDictionaryCompilerTab + item + kDictionaryCompilerTab + FormatWeight(dict.GetStat(i, 1));
    }
    for (QString rule : compiled.RuleList)
        lines << rule.replace(QLatin1String("/R/"), QLatin1String("(R)"));
    const QString text = lines.join(kCrLf);
    // The file name is appended directly, so a folder must end with its separator; an empty one
    // means no copy. The copy starts with the UTF-8 byte order mark, which the returned text does
    // not have.
    if (!copyFolder.isEmpty())
        WriteFileAtomically(copyFolder + QStringLiteral("dict.txt"), "\xEF\xBB\xBF" + text.toUtf8());
    return text;
}

// Blank entries are removed from the caller's own list, from the end so that the indexes stay
// valid. For "the" and "AND" with case sensitivity the text is "the", "and", "The", "And", each
// followed by CR LF; without it the items are joined as they are, with no line break at the end.
QString BuildExclusionText(QStringList& items, bool caseSensitive)
{
    for (int i = int(items.size()) - 1; i >= 0; --i)
        if (items[i].trimmed().isEmpty())
            items.removeAt(i);
    QString text = items.join(kCrLf);
    if (caseSensitive) {
        text = text.toLower();
        // Both forms reach the engine: "the" and "The".
        if (!text.isEmpty())
            text += kCrLf;
        for (const QString& item : items)
            text += CapitalizeWord(item) + kCrLf;
    }
    return text;
}

QString GetSubstitutionText(const QVector<SubstitutionRow>& rows, QChar separator)
{
    QStringList lines;
    for (const SubstitutionRow& row : rows) {
        if (row.first.isEmpty())
            continue;
        // With "=" as separator, a first part starting with "=" would put the separator at the
        // very start of the line, before any word.
        if (separator == QLatin1Char('=') && row.first.startsWith(QLatin1Char('=')))
            continue;
        lines << row.first + separator + row.second;
    }
    return lines.join(kCrLf);
}

QString CapitalizeWord(const QString& word)
{
    if (word.isEmpty())
        return word;
    QString w = word.toLower();
    w[0] = w[0].toUpper();
    return w;
}

// "HAPPY (2)" opens at 5 and closes at 8, so the weight is the single character at 7. The blank
// before the bracket is required: "f(x) (3)" gives "f(x)" and "3". A missing ")" makes the rest of
// the text the weight. Both outputs are set in either case; the result tells whether a weight was
// opened.
bool SplitItemWeight(const QString& text, QString& item, QString& weightText)
{
    const qsizetype open = text.indexOf(kOpen);
    if (open < 0) {
        item = text.trimmed();
        weightText.clear();
        return false;
    }
    item = text.left(open).trimmed();
    const qsizetype close = text.indexOf(QLatin1Char(')'), open + 2);
    weightText = close < 0 ? text.mid(open + 2) : text.mid(open + 2, close - open - 2);
    return true;
}

QString FormatWeight(double weight)
{
    return FormatMachineNumber(weight);
}

} // namespace vx
