// The data window: the open project as a case grid ("Data Editor" page, with the document panel under
// the grid) and as a list of variables ("Structure" page), the tool bar above both, the page buttons
// and the pop-up menus. It docks into the main window's Data page. Commands that open a dialog of
// another part of the program reach it through the host by the dialog's class name; a command whose
// dialog is not there is disabled.
#pragma once

#include "data/project/ProjectContext.h"
#include "data/window/ColumnLayout.h"

#include <QHash>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class QAction;
class QBoxLayout;
class QCheckBox;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QTextEdit;
class QToolButton;

namespace vx
{

class DataGridModel;
enum class DataCommand;
struct SaveOutcome;
class StringGrid;

// What the data window needs of the program around it.
class DataWindowHost
{
public:
    virtual ~DataWindowHost();
    // The dialog or window that carries the command out, nullptr when none is registered.
    virtual QObject* commandWindow(DataCommand command) { return nullptr; }
    // "Analyze": the Choose Variables dialog over the open project.
    virtual void analyze() { }
    // The weight-variable list of the main window.
    virtual void setWeightVariables(const QStringList& names) { }
    // Choose Variables' text and related lists, refilled with the structure grid.
    virtual void setChoiceLists(const QStringList& textVariables, const QStringList& relatedVariables) { }
    // The status bar's record position.
    virtual void showRecordPosition() { }
    // Variables were deleted, renamed or converted: the main window's and crosstab window's variable lists.
    virtual void variablesChanged() { }
    // Before a save: the settings of the program's windows go into the project's options file.
    virtual void writeProjectSettings() { }
};

class DataWindow : public QWidget
{
    Q_OBJECT
public:
    DataWindow(const ProjectContext& project, DataWindowHost* host, QWidget* parent = nullptr);
    ~DataWindow() override;

    // ---- What the project's life calls ----
    void projectOpened();
    void tableReopened();
    void projectClosed();

    // Lays out every column again; with reset the remembered widths are forgotten first.
    void FixAllColumnGrid(bool reset);
    void FixColumnAlignments();
    void FillStructureGrid();
    void RefreshButtons();
    void FillMRU();
    void GetWeightVarList();

    // The variable of the selected structure row; the grid's current column's variable.
    QString selectedVariable() const;
    QString currentColumnVariable() const;

    // The Structure page's conversion menu, set up for the selected variable.
    QMenu* transformMenu();
    void prepareTransformMenu();
    // Enables every command by whether its dialog is registered.
    void refreshCommands();

    // Runs a command through its dialog: the dialog's execute(variable, tag, caption) when it has one,
    // else a modal show; then the refresh. False when no dialog is registered.
    bool runCommand(DataCommand command, int tag = -1, const QString& caption = QString());

    // Deletes the current case after asking; Ctrl+D in the grid and "Current Case".
    void deleteCurrentCase();
    // Ctrl+click on a cell: a web address goes to the link handler.
    void openCellLink(const QModelIndex& index);
    // Where links go (the desktop's URL handler by default; tests record them).
    using LinkHandler = std::function<void(const QUrl&)>;
    static void setLinkHandler(LinkHandler handler);

    // Commands of the tool bar.
    void openClick();
    void newClick();
    void saveClick();
    void saveAsClick();

    // The window's pieces, for its tests and its host.
    QTableView* dataGrid() const { return grid_; }
    DataGridModel* gridModel() const { return model_; }
    StringGrid* structureGrid() const { return structure_; }
    QTabWidget* notebook() const { return notebook_; }
    QCheckBox* allowEdit() const { return allowEdit_; }
    QTextEdit* documentPanel() const { return document_; }
    ColumnLayout& columnLayout() { return layout_; }
    QPushButton* button(const QString& objectName) const;
    QAction* action(const QString& objectName) const;
    QMenu* recentMenu() const { return mru_; }
    QColor pageColor() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar(QWidget* bar);
    QPushButton* addButton(QBoxLayout* layout, const char* name, const char* caption, const char* hint);
    QWidget* buildDataPage();
    QWidget* buildStructurePage();
    void buildMenus();
    QAction* commandAction(
        QMenu* menu, const QString& objectName, const QString& caption, DataCommand command, int tag = -1);
    void currentCellChanged(const QModelIndex& current, const QModelIndex& previous);
    void showDocumentOf(int column);
    void collapseDocumentPanel();
    void setEditingAllowed(bool allowed);
    void afterCommand(DataCommand command);
    void popupUnder(QPushButton* button, QMenu* menu);
    // Shows how a save started here ended.
    void showSaveOutcome(const SaveOutcome& outcome);

    // The open project the window shows and its commands open, save and close.
    ProjectContext project_;
    DataWindowHost* host_;
    DataGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    StringGrid* structure_ = nullptr;
    QTabWidget* notebook_ = nullptr;
    QCheckBox* allowEdit_ = nullptr;
    QTextEdit* document_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QToolButton* openBtn_ = nullptr;
    QMenu* mru_ = nullptr;
    QMenu* transformPopup_ = nullptr;
    QMenu* appendPopup_ = nullptr;
    QMenu* deletePopup_ = nullptr;
    QMenu* addVarPopup_ = nullptr;
    QMenu* gridMenu_ = nullptr;
    QHash<QString, QPushButton*> buttons_;
    QHash<QString, QAction*> actions_;
    // The command of each command action.
    QHash<QAction*, DataCommand> commandOf_;
    ColumnLayout layout_;
    bool sorting_ = false;
    bool laying_ = false;
    QPoint menuPoint_;
};

} // namespace vx
