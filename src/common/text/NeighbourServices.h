// What the word-scanning and dictionary-list routines need of the text engine and of the main window.
// The main window makes the real implementations and hands them to the routines it calls and to the
// windows it makes; the classes' own methods are the neutral answers (no engine, no window), for tests
// that pass them or fakes derived from them.
#pragma once

#include <QString>
#include <QStringList>

namespace vx
{

class TextEngineServices
{
public:
    virtual ~TextEngineServices() = default;
    // The engine's verdict on a word and its exclusion list; 0 means not excluded (also without engine).
    virtual int isExpressionExcluded(const QString& word, int flags) { return 0; }
    // The lemma of a word, possibly two words separated by a blank; empty without engine.
    virtual QString lemmatize(const QString& word) { return QString(); }
    // The compiled dictionary holds duplicate entries (set by the dictionary preparation).
    virtual bool dictionaryHasDuplicates() const { return false; }
    // The list of lemmatised pairs of the current run, or nullptr when the run does not record them.
    virtual QStringList* lemmaPairList() { return nullptr; }
};

class MainWindowServices
{
public:
    virtual ~MainWindowServices() = default;
    // Items of the exclusion list box, and adding one to it.
    virtual QStringList exclusionListItems() const { return QStringList(); }
    virtual void addExclusionListItem(const QString& word) { }
    // A new random undo identifier, made the current one.
    virtual int newUndoId() { return 0; }
    // The drop panel re-checks whether its Undo button may be enabled.
    virtual void checkIfCanUndo() { }
    // Deepest level of the categorization tree's items (the tree's own numbering), 0 when empty,
    // and the level selector's maximum and value; all inside one update of the tree.
    virtual int deepestCategorizationLevel() const { return 0; }
    virtual int includeLevelMaximum() const { return 0; }
    virtual void setIncludeLevelMaximum(int value) { }
    virtual int includeLevelValue() const { return 0; }
    virtual void setIncludeLevelValue(int value) { }
    // The text-processing option: lemmatisation active.
    virtual bool lemmatizationActive() const { return false; }
};

// The two together, as a caller hands them to the routines that send words to the dictionaries or look
// words up: the program's main window gives its own, tests the neutral classes or fakes.
struct NeighbourServices {
    TextEngineServices& engine;
    MainWindowServices& window;
};

} // namespace vx
