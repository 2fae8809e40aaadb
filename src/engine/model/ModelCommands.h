// The categorization model commands: choose, open, save, save as, create and delete models, merge
// other dictionaries and codebooks into the tree, keep and restore the current model around a
// temporary one, and the button states of the Categorization sheet under the locks.
#pragma once

#include "engine/dictionary/CategoryTree.h"
#include "engine/model/DictionaryInfo.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class CategorizationModel;
struct ProgramState;
class Settings;
class WorkReporter;

// What the commands ask the user through windows (file dialogs and two small dialogs). The tree
// window supplies the real ones; tests answer directly. An empty file name means Cancel.
class ModelCommandsHost
{
public:
    virtual ~ModelCommandsHost() = default;
    // "Categorization models|*.WMODEL", starting with the file.
    virtual QString chooseModelToOpen(const QString& startFile) = 0;
    // "Verbarix categorization process (*.wmodel)|*.wmodel", with an overwrite prompt.
    virtual QString chooseModelToSave(const QString& startFolder) = 0;
    // The dictionary to merge and the chosen filter (1-based, as in the open dialog).
    virtual QString chooseFileToMerge(const QString& startFolder, int& filterIndex) = 0;
    // "Keep items in:": the three boxes are offered with their counts; false for Cancel.
    struct KeepChoice {
        bool exclusion = false;
        bool categorization = false;
        bool substitution = false;
    };
    virtual bool chooseListsToKeep(
        int exclusionCount, int itemCount, int categoryCount, int substitutionCount, KeepChoice& choice)
        = 0;
    // The merged file's categories with check boxes; false for Cancel. Chosen: full paths.
    virtual bool chooseCategoriesToMerge(const CategoryTree& file, QStringList& chosenPaths) = 0;
    // The import dialog of table formats (filters 5 and above); writes the dictionary to the file
    // when the user confirms. False when nothing was written.
    virtual bool importTable(const QString& file, const QString& dictionaryFile)
    {
        Q_UNUSED(file);
        Q_UNUSED(dictionaryFile);
        return false;
    }
};

// The states the Categorization sheet's buttons take.
struct CategorizationButtons {
    bool add = true, remove = false, edit = false, sort = false, suggest = false, print = false;
    bool merge = false, comment = false, import = true, dragDrop = true;
};

class ModelCommands
{
public:
    // The program's folders (dictionaries, work folder, the model dialogs' last folder) come from
    // `program`, the size limit of a model file read from `settings`; both outlive the commands. The
    // questions and messages of the commands go to the model's reporter.
    ModelCommands(CategorizationModel& model, ModelCommandsHost& host, ProgramState& program, const Settings& settings);

    CategorizationModel& model() { return model_; }

    // The current model file, empty when none.
    QString currentModel() const { return current_; }
    void setCurrentModel(const QString& file);
    // Told each time the current model file changes (opened, chosen, saved under another name, created,
    // deleted), so that what the program saves as the project's model is always the one shown.
    std::function<void(const QString&)> currentModelChanged;
    // Told after a model file was read into the model and became the current one (chosen in the list
    // or opened), before its change log's unsaved changes are offered: the window shows its description.
    std::function<void(const QString&)> modelLoaded;
    // The folder CategorizationList lists, and its entries with the one selected (-1 none).
    QString modelFolder;
    // The name the next "Save as" proposes (a new project's model: its data file's name); used once.
    QString proposedName;
    QStringList modelList;
    int selectedModel = -1;
    bool modelChosen() const { return selectedModel >= 0 && selectedModel < modelList.size(); }

    // Refills the list with the ".wmodel" files of the file's folder (or of the remembered folder
    // when the file does not exist) and selects the file. "Cannot read dictionary" when listing fails.
    void FillCategorizationList(const QString& file);
    // Choosing an entry of the list (empty: no current model).
    void CategorizationListChange(const QString& name);
    // The commands of the model bar; false when cancelled or refused.
    bool OpenCategorizationBtnClick();
    bool openModel(const QString& file);
    // After a model is loaded: the changes of its change log made after its last save (the program
    // ended before saving them) are offered back; on No they leave the change log.
    void offerUnsavedChanges();
    // Whether the last model opened took changes back from its change log: it differs from its file
    // until saved, and whoever opened it must leave it marked as changed.
    bool restoredOnOpen() const { return restoredOnOpen_; }
    bool SaveCategorizationDlgClick();
    bool SaveCategorizationAsBtnClick();
    bool NewCategorizationBtnClick();
    bool DeleteCategorizationDlgClick();
    // Asks whether to save a changed model before another one replaces it.
    void AskSaveCategorizationModel();

    // Merge: the open dialog, then MergeCategorizationFiles.
    bool MergeBtnClick();
    // Merges a ".cat", ".wmodel" or codebook (".wpj", ".qpj", ".MCB") into the tree. False when refused.
    bool MergeCategorizationFiles(const QString& file);
    // What the last merge counted.
    int mergedItems = 0, mergedCategories = 0, mergedDuplicates = 0;

    // Keeps the current model aside while a window runs an analysis with a temporary one, and
    // restores it.
    bool SaveCurrentDict();
    bool RestoreCurrentDict();

    // Button states of the Categorization sheet (after the locks).
    CategorizationButtons RefreshButtons(bool treeHasFocus, bool selectionEditable);

    // Writes the initial version of the dictionary (".~AT") beside a model that has none.
    void writeInitialVersion(const QString& modelFile) const;

private:
    bool saveTo(const QString& file);
    // The file is the current model as its change log's unsaved changes were restored into it, with no
    // change made since.
    bool asRestored(const QString& file) const;
    CategorizationModel& model_;
    ModelCommandsHost& host_;
    ProgramState& program_;
    const Settings& settings_;
    QString current_;
    bool kept_ = false;
    bool restoredOnOpen_ = false;
    int restoredEntries_ = 0;
    bool keptModified_ = false;
    QString keptPath_;
    QList<QPair<QString, qint64>> keptChanges_;
};

// The codebook of a project options file (".wpj"), a project package (".qpj") or a sibling
// product's codebook (".MCB") as tab-indented dictionary lines. A package is opened into the folder
// "TT" of workFolder; the lines are copied into workFolder ("TEMP.CAT") when there is one. A file that
// cannot be read gives no lines and an error on the reporter.
QStringList ConvertCodebook(const QString& file, const QString& workFolder, WorkReporter& reporter);

} // namespace vx
