// The "Keyword Retrieval" window: the query (units, keyword sets, variable conditions, columns), the hit
// grid with the unit of the selected row, the grid commands, the coded-segments report, and the coding
// strip with the project's codebook. Also the window that other windows open through RetrieveCodes.
#pragma once

#include "engine/model/DictionaryInfo.h"
#include "kwic/Codebook.h"
#include "kwic/HitCoding.h"
#include "kwic/KeywordRetrieval.h"
#include "kwic/ReportOptions.h"
#include "mainwindow/ui/RetrievalPort.h"

#include <QDialog>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;

namespace vx
{

class CheckListEdit;
class MainWindowPort;
class ProgramSpellChecker;
class Session;
class StringGrid;
struct MainState;

class KeywordRetrievalWindow : public QDialog, public RetrievalPort
{
    Q_OBJECT
public:
    // The window searches, codes and reports on the session's open project; the autocoding takes the
    // main window's model in use; the document editor it opens checks spelling with the program's checker.
    // The words its menu sends to the exclusion list go to the main window given (none without one).
    KeywordRetrievalWindow(Session& session, const MainState& main, ProgramSpellChecker& spelling,
        QWidget* parent = nullptr, MainWindowPort* form = nullptr);

    // The chart label list that the chart panels keep: lines of a shortened label (ending in "...") TAB
    // the full text it stands for; a preset filter of RetrieveCodes expands its value through it.
    QStringList chartLabels;

    // RetrievalPort
    void RetrieveCodes(const QString& words, int unit, const QString& variables, int caller, const QString& filter,
        int categories) override;
    void setSourceVariable(bool on) override;
    void showRetrieval() override;
    void showAutocoding() override;
    QString combinedFilter() override;
    QList<QStringList> hitCells() const override;

    void RetrieveBtnClick();
    QString GetKWFilterString();
    void GetCodes();
    void CheckButtons();
    void ShowCriteria();
    void SortByRelevance(bool relevance);
    void LoadCode(const QString& fileName);
    void CodeBtnClick();
    void codeallbtnClick();
    void AddCatBtnClick();
    void ReportBtnClick();
    void SetupClick();
    void DelBtnClick();
    void KeepClick();
    // "View/Edit...": the document editor on the current row's case and document variable, at its hit.
    void ViewEditClick();
    // Opens the document editor (openDocumentEditor); tests install their own.
    std::function<bool(QWidget* parent, const QString& word, const QString& context, const QString& variable)>
        openEditor;
    // The main window's dictionary locks (locked lists take no words from the memo's menu); none without
    // a main window.
    std::function<DictionaryLocks()> dictionaryLocks;

    const HitTable& hits() const { return hits_; }
    const Codebook& codebook() const { return codebook_; }
    RetrievalOutcome lastOutcome() const { return outcome_; }
    // Coding is offered: a project table whose document variables all hold rich text.
    bool codingPossible() const;

    // Query controls.
    QComboBox* RetrieveWhat = nullptr;
    QComboBox* RetrieveIf = nullptr;
    QSpinBox* SpinNbCat = nullptr;
    CheckListEdit* KeywordList = nullptr;
    QPushButton* MoreBtn = nullptr;
    QCheckBox* IsSecond = nullptr;
    QComboBox* TheBoolean = nullptr;
    QSpinBox* SpinNbCat2 = nullptr;
    CheckListEdit* KeywordList2 = nullptr;
    struct FilterRowControls {
        QComboBox* join = nullptr;
        QComboBox* variable = nullptr;
        QComboBox* op = nullptr;
        QLineEdit* criteria = nullptr;
        QDateEdit* date = nullptr;
        CheckListEdit* values = nullptr;
        QStringList codes; // the value of each label of the value list
    };
    FilterRowControls Row1, Row2;
    CheckListEdit* VarList = nullptr;
    QCheckBox* isSourceVar = nullptr;
    QCheckBox* IsParagraphOrSentence = nullptr;
    QCheckBox* isWordCount = nullptr;
    QPushButton* RetrieveBtn = nullptr;
    // Result side.
    QTabWidget* CRNotebook = nullptr;
    StringGrid* HitGrid = nullptr;
    QTextEdit* RecMemo = nullptr;
    QLabel* StatusBar = nullptr;
    QComboBox* CodeList = nullptr;
    QLabel* CodeLabel = nullptr;
    QPushButton* CodeBtn = nullptr;
    QPushButton* codeallbtn = nullptr;
    QPushButton* AddCatBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    QPushButton* Keep1 = nullptr;
    QPushButton* ReportBtn = nullptr;
    QCheckBox* isMultiLines = nullptr;
    QAction* ViewEditAction = nullptr;

    // The opener's mode: 0 crosstab selection, 1 general, 3 sort by relevance after the search, 4 mapping.
    int openerMode = 1;
    QString preset1, preset2;
    bool presetPending = true;
    bool searchOnActivation = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    Session& session_;
    const MainState& main_;
    ProgramSpellChecker& spelling_;
    MainWindowPort* form_;
    // The report options held between two readings of them (the Booleans a missing setting keeps).
    ReportOptions heldReportOptions_;
    void buildCriterionPage();
    // Returns the page, whose shortcuts change the memo's font.
    QWidget* buildResultsPage();
    void buildMemoMenu();
    void addMemoFontKeys(QWidget* results);
    void buildGridMenu();
    void connectControls();
    void buildFilterRow(FilterRowControls& row, int number, QWidget* parent);
    void variableChanged(FilterRowControls& row);
    RetrievalCondition condition(const FilterRowControls& row, bool first) const;
    void applyPreset(FilterRowControls& row, const QString& variable, const QString& value, bool criterionToo);
    void fillGrid();
    // Empties the hits and their grid after a search that failed.
    void showNoHits();
    // The one fitting of the Results page after a fresh retrieval (Part of showing the page).
    void FitResultColumns();
    bool fitPending_ = false;
    void showRow(int row);
    // The word at the memo's cursor, or its selection widened to whole words.
    QString memoWord() const;
    void refreshCodeList();
    QString currentCode() const;
    void prepare();
    void restoreNotedFilter();
    void setMemoFontSize(int points);

    HitTable hits_;
    RetrievalOutcome outcome_;
    Codebook codebook_;
    HitCoder coder_;
    QString notedFilter_;
    bool notedFilterOn_ = false;
    bool prepared_ = false;
    int memoFontSize_ = 9;
    QStringList highlights_;
};

void registerRetrievalWindows(ProgramSpellChecker& spelling);

} // namespace vx
