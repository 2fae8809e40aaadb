// The keyword-in-context window ("Keyword-In-Context"): the user chooses an included item, a leftover word
// or a typed pattern, how the contexts are cut and how the rows sort; the window runs the KWIC engine,
// shows the rows beside an outline of their neighbouring words with counts (and, with a target value, the
// corrected proportion of target cases), filters the rows by an outline item and shows the document of
// the selected row with its keyword marked. Docked into the main window's KWIC page, or a free window.
#pragma once

#include "common/ui/DockableWindow.h"
#include "engine/dictionary/WordCharacterSets.h"
#include "kwic/KwicRetrieval.h"
#include "kwic/KwicSorting.h"
#include "kwic/KwicTable.h"
#include "mainwindow/ui/KwicPort.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTableView;
class QTextEdit;
class QToolButton;

namespace vx
{

class DictionaryTreePanel;
class KwicOutlineTree;
class MainWindowPort;
class OptionStore;
class ProgramSpellChecker;
class Session;
class StringGrid;
class TargetDialog;

// The rows of the KwicTable that the outline filter leaves, as a table model; cells are cut when drawn.
class KwicGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit KwicGridModel(const KwicTable& table, QObject* parent = nullptr);
    // All rows of the table again (after a fill or a sort).
    void showAll();
    // Only the rows marked true.
    void showOnly(const std::vector<bool>& keep);
    int tableRow(int viewRow) const { return visible_[size_t(viewRow)]; }
    int visibleCount() const { return int(visible_.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const KwicTable& table_;
    std::vector<int> visible_;
};

class KwicWindow : public DockableWindow, public KwicPort
{
    Q_OBJECT
public:
    // The window reads the open project, the last run's lists and the options through the session, and
    // keeps its own keys (memo height, window definition) in the settings store. The document editor it
    // opens checks spelling with the program's checker. Made for the main window, it shows its KWIC page and
    // edits the entries of its dictionary tree.
    KwicWindow(Session& session, OptionStore& settings, ProgramSpellChecker& spelling, QWidget* parent = nullptr,
        MainWindowPort* form = nullptr);
    ~KwicWindow() override;

    // ---- Controls (names as the settings and the other windows know them)
    QWidget* KwicBar = nullptr;
    QComboBox* KWICList = nullptr;
    QLabel* KeywordLabel = nullptr;
    QComboBox* KWICWord = nullptr;
    QLineEdit* KwicUserWord = nullptr;
    QComboBox* KWICSort = nullptr;
    QComboBox* ContextDelimitor = nullptr;
    QToolButton* GetKwic = nullptr;
    QToolButton* ReportBTN2 = nullptr;
    QToolButton* TargetBtn = nullptr;
    QToolButton* AttachBtn = nullptr;
    QToolButton* DetachBtn = nullptr;
    QToolButton* PrintKwicBtn = nullptr;
    QToolButton* SaveKWICBtn = nullptr;
    QTableView* KwicGrid = nullptr;
    QTextEdit* KwicMemo = nullptr;
    // The outline: its minimum, sorts and menu live there.
    KwicOutlineTree* ETree = nullptr;
    QMenu* KwicGridPopup = nullptr;
    QMenu* KwicMemoPopup = nullptr;
    QAction* ToCategorizationAction = nullptr;
    QAction* ToExclusionAction = nullptr;
    QAction* DocumentAction = nullptr;
    QAction* RemoveEntryAction = nullptr;
    QAction* EditEntryAction = nullptr;

    // ---- Published operations
    void GetKwicClick();
    void KWICListChange();
    void KWICSortChange();
    void ShowOutline();
    void ContextDelimitorChange();
    // "Create keywords out of context report": the rows in view order in a report window.
    void ReportBTNClick();
    void TargetBtnClick();
    void Attach(QWidget* host) override;
    void Detach() override;
    // Prints the rows shown through the shared grid print, with its title question.
    void PrintKwicList();
    // Copies the rows shown as text, as HTML or as a picture.
    void CopyTable(int kind);
    // Runs the document editor on the row's case at its hit (a double click, "Document"); only for a
    // project table.
    void EditRowDocument(int viewRow);
    bool canEditDocuments() const;
    // The main window's Edit Document (openDocumentEditor: the word and the text that follows it); tests
    // install their own.
    std::function<bool(QWidget* parent, const QString& word, const QString& context)> openEditor;
    // The case of the grid's current row (0 when none) and its document variable, for Edit Document.
    Q_INVOKABLE int currentDocument(QString* variable);

    // The grid menu's "Remove"/"Edit": the categorization entries of the searched category that match the
    // current row's keyword (KwicEntryIndexes), found when the menu opens; Remove and Edit select them in
    // the dictionary tree and run its command ("Not found!" when none).
    void prepareEntryCommands();
    void RemoveOrEditEntries(bool edit);
    const QList<int>& entryIndexes() const { return entryIndexes_; }
    // The dictionary tree of the main window; tests install their own.
    std::function<DictionaryTreePanel*()> dictionaryPanelHook;
    DictionaryTreePanel* dictionaryPanel() const;

    // The outline statistics (Ctrl+Alt+P, never off again): for each independent variable, the share of
    // every value among the rows shown, "value = n%   ", the variables eight blanks apart.
    QString OutlineStatisticsText() const;
    bool outlineStatistics() const { return outlineStatistics_; }

    // The text view's "To Categorization dictionary..." / "To Exclusion list...": the selection extended to
    // whole words (or the word at the caret) in its dictionary form, handed to the main window's commands
    // of adding words (AddWordsToCategorization / AddWordsToExclusionList; tests install their own); the
    // number of words added. The commands are offered with a
    // selection while the dictionary information does not lock the list.
    QString memoWordsToSend() const;
    int SendMemoWords(bool toExclusion);
    void prepareMemoCommands();
    std::function<int(QWidget* parent, const QString& words)> addToCategorization;
    std::function<int(QWidget* parent, const QString& words)> addToExclusionList;

    // ---- KwicPort
    void kwicPageShown() override;
    void AdjustKwicGridAndList() override;
    void showContexts(int source, const QString& keyword, bool floating) override;
    int kwicRowCount() const override { return model_->visibleCount() + 1; }
    QString kwicCell(int column, int row) const override;

    const KwicTable& table() const { return table_; }
    KwicRetrieval& engine() { return engine_; }
    KwicGridModel* gridModel() const { return model_; }
    TargetDialog* targetDialog() const { return target_; }
    // Where the window docks when it is attached again.
    void setHomePage(QWidget* page) { home_ = page; }
    // The Window definition values (KwicWindowWords, KwicWithinSentence), kept in the program settings.
    int windowWords() const;
    bool withinSentence() const;
    void setWindowDefinition(int words, bool withinSentence);

    // Columns 0 and 2 and the value columns fit their contents; the two contexts share the rest.
    void KwicGridResize();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildBar();
    void buildViews();
    void buildGridMenu();
    void buildMemoMenu();
    void connectControls();
    void bindSettings();
    void selectRow(int viewRow);
    void showRowDocument(int tableRow);
    void outlineSelectionChanged();
    void updateCommandButtons();
    KwicSortChoice currentSortChoice() const;
    KwicSortContext sortContext() const;
    ContextOptions contextOptions() const;
    // The rows shown as a string grid, for printing and the clipboard (headings as shown, `captions`)
    // or for a saved file (the columns' names); the caller deletes it.
    StringGrid* snapshotGrid(bool captions);

    Session& session_;
    OptionStore& settings_;
    ProgramSpellChecker& spelling_;
    // The character classes of the last search (built from the options at each search): the sorting
    // and the words sent from the memo cut words with them.
    WordCharacterSets charSets_;
    KwicTable table_;
    KwicRetrieval engine_;
    KwicGridModel* model_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QSplitter* memoSplitter_ = nullptr;
    bool movingMemo_ = false;
    int settingsListener_ = 0;
    QList<int> entryIndexes_;
    bool outlineStatistics_ = false;
    QString editedVariable_; // the document variable of the row whose document is edited
    TargetDialog* target_ = nullptr;
    QList<KwicSortChoice> sortChoices_;
    QPointer<QWidget> home_;
    MainWindowPort* form_;
    bool searching_ = false;
    bool filtering_ = false;
};

// Installs the window in the registry of global windows ("TKwicDlg"), over the program's spell checker.
void registerKwicWindows(ProgramSpellChecker& spelling);

} // namespace vx
