// What the word-scanning and dictionary-list routines need of the text engine and of the main window.
// The main window installs the real implementations when it is made at start. A seam used before
// anything was installed fails loudly (ServiceNotInstalled, after a critical log line): a silent neutral
// answer would let the program run on with wrong results. The classes' own methods are the neutral
// answers, for tests that install them (ScopedNeutralServices) or fakes derived from them.
#pragma once

#include "common/environment/ServiceSlot.h"

#include <QString>
#include <stdexcept>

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
    // Writes the categorization model of the main window to the file.
    virtual bool saveCategorizationModel(const QString& fileName, int flags) { return false; }
};

class MainWindowServices
{
public:
    enum class Answer { Yes, No };
    virtual ~MainWindowServices() = default;
    // Items of the exclusion list box, and adding one to it.
    virtual QStringList exclusionListItems() const { return QStringList(); }
    virtual void addExclusionListItem(const QString& word) { }
    // A new random undo identifier, made the current one.
    virtual int newUndoId() { return 0; }
    // The drop panel re-checks whether its Undo button may be enabled.
    virtual void checkIfCanUndo() { }
    // True until the first activation of the main window has finished.
    virtual bool startingUp() const { return false; }
    // The categorization model file in use, empty when none.
    virtual QString currentModelFile() const { return QString(); }
    // Asks a Yes/No question through the program's message object.
    virtual Answer askYesNo(const QString& question) { return Answer::No; }
    // Deepest level of the categorization tree's items (the tree's own numbering), 0 when empty,
    // and the level selector's maximum and value; all inside one update of the tree.
    virtual int deepestCategorizationLevel() const { return 0; }
    virtual int includeLevelMaximum() const { return 0; }
    virtual void setIncludeLevelMaximum(int value) { }
    virtual int includeLevelValue() const { return 0; }
    virtual void setIncludeLevelValue(int value) { }
    // Text-processing options: lemmatisation active and the additional word characters field.
    virtual bool lemmatizationActive() const { return false; }
    virtual QString validCharsField() const { return QString(); }
};

// The installed services. Until something is installed (or after nullptr), every method of the
// returned object throws ServiceNotInstalled. The caller keeps ownership.
TextEngineServices& textEngineServices();
void setTextEngineServices(TextEngineServices* services);
MainWindowServices& mainWindowServices();
void setMainWindowServices(MainWindowServices* services);

// Installs the neutral answers (no engine, no window) for its lifetime, then restores what was there.
class ScopedNeutralServices
{
public:
    ScopedNeutralServices();
    ~ScopedNeutralServices();
    ScopedNeutralServices(const ScopedNeutralServices&) = delete;
    ScopedNeutralServices& operator=(const ScopedNeutralServices&) = delete;

private:
    TextEngineServices engine_;
    MainWindowServices window_;
    TextEngineServices* previousEngine_;
    MainWindowServices* previousWindow_;
};

} // namespace vx
