// The categorization model as the user edits it: the exclusion list, the substitution list, the
// categorization tree (categories, items, expressions, rules, weights, check marks and open
// folders), the dictionary information with its comments and locks, and the options it carries.
// The model file reads and writes it, the dictionary tree shows it, the compilation reads it
// through dictionarySources(), and every change to it goes through its change log.
#pragma once

#include "engine/dictionary/CategoryTree.h"
#include "engine/dictionary/DictionaryCompiler.h"
#include "engine/model/DictionaryChangeLog.h"
#include "engine/model/DictionaryInfo.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace vx
{

class TextProcessingOptions;
class WorkReporter;

// Index of the root as the path look-ups give it.
constexpr int kRootIndex = -9;

struct DictionaryLists;

class CategorizationModel
{
public:
    // The options are those the model's "[OPTIONS]" lines read and write; `shared` holds the list of
    // dictionary changes the model's change log keeps and the program-wide changed flag that the save
    // question reads. What the model's commands, its file and its change log tell and ask the user goes
    // to `reporter` (the owner's: the main window's, a test's). All three outlive the model.
    CategorizationModel(TextProcessingOptions& options, DictionaryLists& shared, WorkReporter& reporter);

    TextProcessingOptions& options() const { return *options_; }
    DictionaryLists& shared() const { return *shared_; }
    WorkReporter& reporter() const { return *reporter_; }

    QStringList exclusion; // the items of the exclusion list
    QVector<SubstitutionRow> substitution; // data rows of the substitution grid (at least one)
    CategoryTree tree; // the categorization dictionary in tree order
    DictionaryInfo info;
    bool canSelect = false; // "Select items": only checked entries take part in the analysis
    // Saves go to a temporary model while the current one is put aside: they neither clear the
    // changed flag nor write the change log.
    bool temporaryModelInPlace = false;
    // While *startingUp (the main window's first activation, when it is given) no file is loaded.
    const bool* startingUp = nullptr;

    DictionaryChangeLog& changes() { return changes_; }
    const DictionaryChangeLog& changes() const { return changes_; }

    // What the dictionary compilation reads.
    DictionarySources dictionarySources() const;

    // The model changed flag (shared with the options and the program-wide flag the save question reads).
    bool modified() const;
    void setModified(bool on);
    // Called after every change of the tree and of the other two lists (the main window marks the
    // results stale and refreshes its controls).
    std::function<void()> onChanged;
    void markChanged();

    // Empties the three lists (the substitution grid keeps one empty row).
    void clearLists(bool exclusionList, bool categorization, bool substitutionList);
    int substitutionCount() const; // rows with a term
    int categoryCount() const; // entries without " ("

    // ---- Entries
    // Kinds follow the text: a category holds no "(", an item holds " (".
    bool isCategory(int i) const;
    bool isItem(int i) const;
    bool isRule(int i) const;
    QString text(int i) const { return tree.nodes[i].text; }
    int level(int i) const { return tree.nodes[i].level; }
    int parent(int i) const { return tree.parent(i); }
    bool hasChildren(int i) const { return tree.hasChildren(i); }
    // One past the last descendant.
    int subtreeEnd(int i) const;
    int descendantCount(int i) const { return subtreeEnd(i) - i - 1; }
    QList<int> children(int parentIndex) const; // -1 for the top level
    int previousSibling(int i) const;
    int nextSibling(int i) const;
    bool isDescendantOf(int i, int ancestor) const;
    // "\" followed by every level's text down to the entry itself.
    QString path(int i) const { return tree.fullPath(i); }
    // The path of the parent, "\" for a top-level entry.
    QString containerPath(int i) const;
    // The first entry whose full path equals the path, -1 when none.
    int indexOfPath(const QString& path) const;
    // The first category (no "(") whose path equals the path; -1 when none, -1 for "\" as well.
    int findCategory(const QString& path) const;
    // First entry whose full path begins with the path (doubled backslashes made single), -1.
    int FindItemByPath(const QString& path) const;
    // The entry of the path's parent part: kRootIndex for the root, -1 when not found.
    int FindParentItem(const QString& path) const;
    static QString LastPathPart(const QString& path);
    // The word of an item text: the text before " (" (the whole text without one).
    static QString itemWord(const QString& text);

    // ---- Tree edits (not logged; the commands log them)
    // Adds an entry as the last child of the parent (-1: the top level); returns its index.
    int appendChild(int parentIndex, const QString& text, bool checked = true);
    // Inserts an entry before the sibling at index `before` (same parent); returns its index.
    int insertBefore(int before, const QString& text, bool checked = true);
    void removeEntry(int i); // with its descendants
    // Moves the entry with its descendants to become the last child of newParent (-1: top level),
    // or, with before >= 0, to be placed right before that entry under its parent. Returns the
    // entry's new index, or -1 when the move is impossible (into its own subtree).
    int moveEntry(int i, int newParent, int before = -1);
    void renameEntry(int i, const QString& text) { tree.nodes[i].text = entryText(text); }
    // The text an entry gets: a TAB becomes a blank, as when the tree is read from its lines.
    static QString entryText(const QString& text);
    // The four arrow buttons; return the entry's new index (unchanged when it cannot move).
    int moveUp(int i);
    int moveDown(int i);
    int moveLeft(int i);
    int moveRight(int i);
    // The toggled entry's descendants take its check state.
    void setChecked(int i, bool on);
    void setAllChecked(bool on);

    // ---- Adding words (the main window's add commands)
    // Weight given to a new word (the add dialog's weight box).
    double newWordWeight = 1.0;
    // Words that the last addAllInclusionWords could not add, each followed by CR LF.
    QString NotAddedWords;
    int lastAddedItem = -1;
    // True when an item with this word exists (without regard to case).
    bool wordExists(const QString& word) const;
    // Adds one item under the category path ("\" or empty: the top level), in order among the
    // category's children. False when refused (existing word without overlaps, empty word,
    // unknown category); the "already exists" message unless quiet.
    bool AddInclusionWord(const QString& word, const QString& categoryPath, const QString& comment, bool quiet);
    // One word per line; records one "AA" change for the words added and reports the others.
    int AddAllInclusionWOrds(const QString& words, const QString& categoryPath, const QString& comment);

    // Deepest level of the tree counted from 0, -1 when empty.
    int deepestLevel() const { return tree.deepestLevel(); }

private:
    TextProcessingOptions* options_;
    DictionaryLists* shared_;
    WorkReporter* reporter_;
    DictionaryChangeLog changes_;
};

} // namespace vx
