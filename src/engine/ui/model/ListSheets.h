// The Exclusion and Substitution sheets of the dictionary notebook: the lists with their buttons and
// keys, and "Substitution", the dialog of one substituted word and its replacement.
#pragma once

#include <QDialog>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace vx
{

class Session;

class CategorizationModel;
class StringGrid;

// The file of a list table to write (".csv", ".tab" or ".xls"), empty when cancelled.
QString ChooseListTableFile(QWidget* parent, const QString& caption, const QString& startFolder = QString());

class ExclusionSheet : public QWidget
{
    Q_OBJECT
public:
    // The lists' folder comes from the session.
    ExclusionSheet(Session& session, CategorizationModel& model, QWidget* parent = nullptr);

    // Shows the model's list again and sets the buttons.
    void refresh();
    void RefreshExclusionButtons();
    void AddExclusionBtnClick();
    void RemoveExclusionBtnClick();
    void EditExclusionBtnClick();
    void MergeExclusionBtnClick();
    void ExportExclusionBtnClick();
    // Ctrl+F in the list and on the sheet: the Find dialog over the excluded words.
    void findInList();
    QStringList selectedEntries() const;

    QListWidget* EListBox;
    QCheckBox* ExclusionActive;
    QPushButton *AddExclusionBtn, *RemoveExclusionBtn, *EditExclusionBtn, *MergeExclusionBtn, *ImportExclusionBtn,
        *ExportExclusionBtn, *PrintExclusionBtn, *UndoExclusionBtn;

    // The file dialogs (tests answer them): the file to merge, and the file to export with the chosen
    // filter (1 ".exc", 2 ".stop").
    std::function<QString(const QString& startFolder)> askFileToMerge;
    std::function<QString(const QString& startFolder, int& filter)> askExportFile;
    // The current model file (the print job's name and footer).
    std::function<QString()> modelFile;

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void afterChange();
    Session& session_;
    CategorizationModel& model_;
};

class SubstitutionSheet : public QWidget
{
    Q_OBJECT
public:
    // The lists' folder comes from the session.
    SubstitutionSheet(Session& session, CategorizationModel& model, QWidget* parent = nullptr);

    void refresh();
    void CheckSubButtons();
    void AddSubBtnClick();
    void RemoveSubBtnClick();
    void EditSubBtnClick();
    void ImportSubBtnClick();
    void ExportSubstitutionBtnClick();
    void PrintSubBtnClick();
    // Data rows (model indexes) selected, or the current row holding a word.
    QList<int> selectedDataRows() const;

    StringGrid* SubGrid;
    QCheckBox* SubstitutionActive;
    QPushButton *AddSubBtn, *RemoveSubBtn, *EditSubBtn, *ImportSubBtn, *ExportSubstitutionBtn, *PrintSubBtn,
        *UndoSubstitution;

    std::function<QString(const QString& startFolder)> askFileToImport;
    std::function<QString(const QString& startFolder)> askExportFile;
    // The title printed above the grid ("Substitutions for " + the model's name).
    std::function<QString()> modelName;
    // "Keyword-In-Context" of the grid's menu: the words of the selected rows joined by ";". Unset, the
    // entry stays disabled.
    std::function<void(const QString& words)> keywordInContext;
    QMenu* PopupSubGrid;
    void showKeywordInContext();
    // "Find..." of the grid's menu and Ctrl+F in the grid: the Find dialog over every column.
    void findInGrid();

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void afterChange();
    Session& session_;
    CategorizationModel& model_;
};

// "Substitution": FromS and ToS. With upper-case entry both boxes force upper case unless the analysis
// is case sensitive; OK is enabled when both, trimmed, are non-empty and differ; FromS takes no blank.
class SubstitutionDialog : public QDialog
{
    Q_OBJECT
public:
    SubstitutionDialog(bool upperCaseEntry, bool caseSensitive, QWidget* parent = nullptr);
    QLineEdit* FromS;
    QLineEdit* ToS;
    QPushButton* OKBtn;

private:
    void check();
};

// "Replace Word": the word ("Replace", read-only), its replacement ("With:") and the spell checker's
// suggestions; ">" or a double click copies the selected suggestion into "With:". ">" needs a selected
// suggestion, OK a replacement besides blanks.
class ReplaceWordDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ReplaceWordDialog(QWidget* parent = nullptr);
    // Fills "Replace" and "With:" and lists the suggestions.
    void prepare(const QString& word, const QString& replacement, const QStringList& suggestions);
    // "With:" as typed.
    QString replacement() const;
    void Refreshbuttons();

    QListWidget* Suggested;
    QLineEdit* FromStr;
    QLineEdit* ToStr;
    QPushButton* takeSuggestionButton;
    QPushButton* OKBtn;
};

// The spell checker's suggestions for a word, installed by the spelling side at program start; without
// it the Replace Word dialog lists none.
std::function<QStringList(const QString& word)>& replaceWordSuggestions();

// Offers the replacement of a word ("Substitute with...") in the Replace Word dialog with the spell
// checker's suggestions and adds the pair with its change line. True when a pair was added.
bool ReplaceWithSuggestion(
    CategorizationModel& model, QWidget* parent, const QString& word, const QString& suggestion = QString());

} // namespace vx
