// The data window.
#include "data/ui/window/DataWindow.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/TraceLog.h"
#include "common/richtext/RtfToText.h"
#include "common/settings/Settings.h"
#include "common/ui/GridFitting.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "data/filter/CaseFilter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/variables/VariableInfo.h"
#include "data/window/DataCommands.h"
#include "data/window/DataGridModel.h"
#include "data/window/StructureRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vx
{

// Drives the window that shows a project's cases in a grid and its variables in a structure table,
// and starts the commands that work on them. Command buttons and menu entries go through
// runCommand(), which asks the host for the command's window, runs it with the selected variable
// and lets afterCommand() refresh grid, structure table and buttons. The selected row of the
// structure table is the shared notion of the current variable, so the grid's context menu moves
// that row first. Pages and menus are built once, in the constructor. The host may be null; its
// commands are then disabled.
DataWindowHost::~DataWindowHost() = default;

namespace
{
    // The handler lives in a function-local static, so a replacement made through setLinkHandler()
    // applies to all data windows at once, and the default, which opens the URL with the desktop's
    // program, is there from the first call on.
    DataWindow::LinkHandler& linkHandler()
    {
        static DataWindow::LinkHandler handler = [](const QUrl& url) { QDesktopServices::openUrl(url); };
        return handler;
    }

    // Value-label columns are edited through a drop-down of their labels; the others as text.
    class CellDelegate : public QStyledItemDelegate
    {
    public:
        CellDelegate(ProjectVariables& variables, DataGridModel* model, QObject* parent)
            : QStyledItemDelegate(parent)
            , variables_(variables)
            , model_(model)
        {
        }
        // The kind of editor is decided each time editing starts, from the variable's name and the
        // column's type, so the delegate holds no per-column state that would have to be renewed
        // when the variables change.
        QWidget* createEditor(
            QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            const QString name = model_->columnName(index.column());
            if (ColumnLayout::lookOfType(variables_, name, model_->columnType(index.column())).editor
                == CellEditor::LabelList) {
                auto* box = new QComboBox(parent);
                // An editable box also accepts text that is not among the labels; setModelData()
                // passes on whatever stands in it.
                box->setEditable(true);
                QStringList labels;
                GetValueLabelList(variables_, name, labels, true);
                box->addItems(labels);
                return box;
            }
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
        void setEditorData(QWidget* editor, const QModelIndex& index) const override
        {
            // The label list is recognised by its widget class, so the column need not be looked
            // up again. On an editable box setCurrentText() sets the text even when no entry
            // matches it, which keeps a value without a label visible.
            if (auto* box = qobject_cast<QComboBox*>(editor)) {
                box->setCurrentText(index.data(Qt::EditRole).toString());
                return;
            }
            QStyledItemDelegate::setEditorData(editor, index);
        }
        void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
        {
            if (auto* box = qobject_cast<QComboBox*>(editor)) {
                // The text goes to the model, not the index of the entry, so any translation from
                // label to stored value is up to the model's setData().
                model->setData(index, box->currentText(), Qt::EditRole);
                return;
            }
            QStyledItemDelegate::setModelData(editor, model, index);
        }

    private:
        // Held by reference and not owned: the variables and the model must outlive the delegate.
        ProjectVariables& variables_;
        DataGridModel* model_;
    };

    // Types 15 and 16 are alike for RefreshButtons(), which offers no statistics for them;
    // showDocumentOf() treats the two differently.
    bool isDocumentType(int type)
    {
        return type == 15 || type == 16;
    }
} // namespace

void DataWindow::setLinkHandler(LinkHandler handler)
{
    // An empty handler brings the default back instead of being stored, so openCellLink() can call
    // the handler without testing it.
    linkHandler() = handler ? std::move(handler) : [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

// The order of the steps matters: both pages must exist before collapseDocumentPanel() uses the
// splitter and the document view, and before the closing RefreshButtons() reads the selected
// variable from the structure grid. The menus can be built after the pages because the pages'
// click handlers read the menu pointers at the time of the click.
DataWindow::DataWindow(const ProjectContext& project, DataWindowHost* host, QWidget* parent)
    : QWidget(parent)
    , project_(project)
    , host_(host)
{
    setObjectName(QStringLiteral("DataDlg"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Panel1"));
    buildToolBar(bar);
    layout->addWidget(bar);
    notebook_ = new QTabWidget(this);
    notebook_->setObjectName(QStringLiteral("DataNotebook"));
    notebook_->addTab(buildDataPage(), tr("Data Editor"));
    notebook_->addTab(buildStructurePage(), tr("Structure"));
    layout->addWidget(notebook_, 1);
    buildMenus();
    collapseDocumentPanel();
    // Loading has to come before FillMRU(), which builds the menu from the list kept in the
    // program state; the destructor saves that list again.
    LoadRecentProjects(project_.program);
    FillMRU();
    RefreshButtons();
}

DataWindow::~DataWindow()
{
    WriteTraceLog(QStringLiteral("DD Start"));
    // An exception leaving a destructor would end the program, so anything the save throws stops
    // here, and the closing trace line is written after a failed save too.
    try {
        SaveRecentProjects(project_.program);
    } catch (...) {
        // SaveRecentProjects already lets a settings file that cannot be written keep the old list.
    }
    WriteTraceLog(QStringLiteral("DD End"));
}

QColor DataWindow::pageColor() const
{
    return palette().color(QPalette::Window);
}

// A name that addButton() has not registered gives null, so the caller has to test the result.
QPushButton* DataWindow::button(const QString& objectName) const
{
    return buttons_.value(objectName);
}

// Besides the commands, the table holds the separators of the transform menu, so they can be found
// by name too; an unknown name gives null.
QAction* DataWindow::action(const QString& objectName) const
{
    return actions_.value(objectName);
}

void DataWindow::buildToolBar(QWidget* bar)
{
    auto* l = new QHBoxLayout(bar);
    l->setContentsMargins(4, 2, 4, 2);
    openBtn_ = new QToolButton(bar);
    openBtn_->setObjectName(QStringLiteral("OpenFileBtn"));
    openBtn_->setText(tr("Open"));
    openBtn_->setToolTip(tr("Open a project"));
    // In this mode a click on the button itself runs openClick(), while the arrow beside it drops
    // down the recent projects.
    openBtn_->setPopupMode(QToolButton::MenuButtonPopup);
    mru_ = new QMenu(openBtn_);
    mru_->setObjectName(QStringLiteral("MRU"));
    openBtn_->setMenu(mru_);
    connect(openBtn_, &QToolButton::clicked, this, &DataWindow::openClick);
    l->addWidget(openBtn_);
    // Buttons whose click needs nothing more than a member function are connected here. Those that
    // need a command value or a test of the host pass a null slot and are connected to a lambda by
    // the code below.
    auto add = [&](const char* name, const char* caption, const char* hint, void (DataWindow::*slot)()) {
        QPushButton* b = addButton(l, name, caption, hint);
        if (slot)
            connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    add("NewFile", QT_TR_NOOP("New"), QT_TR_NOOP("Create a new project"), &DataWindow::newClick);
    add("SaveFileBtn", QT_TR_NOOP("Save"), QT_TR_NOOP("Save the current project file"), &DataWindow::saveClick);
    add("SaveAsBtn", QT_TR_NOOP("Save as"), QT_TR_NOOP("Save the current project under a new name"),
        &DataWindow::saveAsClick);
    QPushButton* exportBtn = add("ExportBtn", QT_TR_NOOP("Export"), QT_TR_NOOP("Export the current project"), nullptr);
    connect(exportBtn, &QPushButton::clicked, this, [this] { runCommand(DataCommand::Export); });
    l->addStretch(1);
    QPushButton* run = add("RunBtn", QT_TR_NOOP("Analyze"), "", nullptr);
    connect(run, &QPushButton::clicked, this, [this] {
        if (host_)
            host_->analyze();
    });
    l->addStretch(1);
}

// Files the button in buttons_ under its object name, which is how RefreshButtons() and
// refreshCommands() find it; whoever renames a button has to change the name lists there as well.
// The captions arrive untranslated, merely marked with QT_TR_NOOP, and are translated here.
QPushButton* DataWindow::addButton(QBoxLayout* layout, const char* name, const char* caption, const char* hint)
{
    auto* b = new QPushButton(tr(caption), layout->parentWidget());
    b->setObjectName(QLatin1String(name));
    b->setToolTip(*hint ? tr(hint) : QString());
    buttons_.insert(QLatin1String(name), b);
    layout->addWidget(b);
    return b;
}

// The handlers connected here also use structure_ and the popup menus, which do not exist yet
// while this page is built. They rely on the rest of the constructor having run by the time the
// user acts.
QWidget* DataWindow::buildDataPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageData"));
    auto* l = new QHBoxLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    auto* buttons = new QWidget(page);
    auto* bl = new QVBoxLayout(buttons);
    bl->setContentsMargins(0, 0, 0, 0);
    auto add
        = [&](const char* name, const char* caption, const char* hint) { return addButton(bl, name, caption, hint); };
    QPushButton* append = add("AppendCasesBtn", QT_TR_NOOP("Append"), QT_TR_NOOP("Append cases"));
    QPushButton* del = add("DeleteCasesBtn", QT_TR_NOOP("Delete"), QT_TR_NOOP("Delete cases"));
    QPushButton* dup = add("FindDuplicates", QT_TR_NOOP("Duplicates"), QT_TR_NOOP("Find duplicate records"));
    QPushButton* desc = add("ElPopupButton1", QT_TR_NOOP("Descriptor"), QT_TR_NOOP("Edit the case descriptor"));
    QPushButton* filter = add("FilterBtn", QT_TR_NOOP("Filter"), QT_TR_NOOP("Filter cases"));
    allowEdit_ = new QCheckBox(tr("Allow editing"), buttons);
    allowEdit_->setObjectName(QStringLiteral("isAllowEdit"));
    connect(allowEdit_, &QCheckBox::toggled, this, &DataWindow::setEditingAllowed);
    bl->addWidget(allowEdit_);
    bl->addStretch(1);
    l->addWidget(buttons);
    connect(append, &QPushButton::clicked, this, [this, append] { popupUnder(append, appendPopup_); });
    connect(del, &QPushButton::clicked, this, [this, del] { popupUnder(del, deletePopup_); });
    connect(dup, &QPushButton::clicked, this, [this] { runCommand(DataCommand::FindDuplicates); });
    connect(desc, &QPushButton::clicked, this, [this] { runCommand(DataCommand::CaseDescription); });
    connect(filter, &QPushButton::clicked, this, [this] { runCommand(DataCommand::CaseFilter); });

    splitter_ = new QSplitter(Qt::Vertical, page);
    splitter_->setObjectName(QStringLiteral("Splitter1"));
    model_ = new DataGridModel(project_.data, project_.project, this);
    grid_ = new QTableView(splitter_);
    grid_->setObjectName(QStringLiteral("Datagrid"));
    grid_->setModel(model_);
    grid_->setItemDelegate(new CellDelegate(project_.data.variables(), model_, grid_));
    // Widths are measured in these fonts, so the cells and titles are drawn in them.
    grid_->setFont(ColumnLayout::cellFont());
    grid_->horizontalHeader()->setFont(ColumnLayout::titleFont());
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, &DataWindow::currentCellChanged);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Room for six digits plus 20 pixels, measured after the grid's font has been set: with digits
    // 8 pixels wide that makes 68. A fixed width keeps the columns from shifting as the row
    // numbers grow longer.
    grid_->verticalHeader()->setFixedWidth(20 + grid_->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Key events arrive at the table view and mouse events at its viewport, so eventFilter() has
    // to watch both objects.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int column) {
        // The flag turns away a double click that arrives while a sort is still running. When
        // sortByColumn() reports success the grid is laid out again, with false so that the
        // remembered widths survive.
        if (sorting_)
            return;
        sorting_ = true;
        if (model_->sortByColumn(column))
            FixAllColumnGrid(false);
        sorting_ = false;
    });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        // FixAllColumnGrid() sets laying_ while it assigns widths itself; a resize outside that
        // time is remembered under the variable's name, so the width follows the variable when the
        // columns change places.
        if (!laying_)
            layout_.remember(model_->columnName(column), width);
    });
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The structure grid's selection follows the grid's column; the point is kept for "Transform...".
        const QString name = currentColumnVariable();
        // Row 0 holds the titles, so the search starts at 1. Selecting the row makes
        // selectedVariable() return the variable of the grid's current column, and that is the
        // variable the commands of this menu receive.
        for (int r = 1; r < structure_->rowCount(); ++r)
            if (structure_->cell(0, r).compare(name, Qt::CaseInsensitive) == 0) {
                structure_->selectGridRow(r);
                break;
            }
        // A table view reports this point in the coordinates of its viewport, not of its frame and
        // headers, so the viewport has to do the mapping.
        menuPoint_ = grid_->viewport()->mapToGlobal(p);
        gridMenu_->popup(menuPoint_);
    });
    document_ = new QTextEdit(splitter_);
    document_->setObjectName(QStringLiteral("DBRichMemo1"));
    document_->setReadOnly(true);
    document_->setLineWrapMode(QTextEdit::WidgetWidth);
    // Both widgets already have the splitter as parent; adding them in this order fixes the grid
    // as the first pane and the document view as the second, the order in which the setSizes()
    // calls below give their numbers.
    splitter_->addWidget(grid_);
    splitter_->addWidget(document_);
    l->addWidget(splitter_, 1);
    return page;
}

QWidget* DataWindow::buildStructurePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageStructure"));
    auto* l = new QHBoxLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    auto* buttons = new QWidget(page);
    buttons->setObjectName(QStringLiteral("Panel3"));
    auto* bl = new QVBoxLayout(buttons);
    bl->setContentsMargins(0, 0, 0, 0);
    auto add
        = [&](const char* name, const char* caption, const char* hint) { return addButton(bl, name, caption, hint); };
    QPushButton* addVar = add("AddVarBtn", QT_TR_NOOP("Add"), QT_TR_NOOP("Add new variables"));
    QPushButton* remove = add("RemoveBtn", QT_TR_NOOP("Delete"), QT_TR_NOOP("Delete variables"));
    QPushButton* reorder = add("ElPopupButton3", QT_TR_NOOP("Reorder"), "");
    QPushButton* transform = add("TransformBtn", QT_TR_NOOP("Transform"), QT_TR_NOOP("Transform or recode variables"));
    QPushButton* props
        = add("VarPropertiesBtn", QT_TR_NOOP("Properties"), QT_TR_NOOP("Edit variable properties & labels"));
    QPushButton* stats = add(
        "StatisticsBtn", QT_TR_NOOP("Statistics"), QT_TR_NOOP("Compute statistics on the currently selected variable"));
    bl->addStretch(1);
    l->addWidget(buttons);
    // addVarPopup_ is read through this at the time of the click; it is not set yet when this
    // connection is made.
    connect(addVar, &QPushButton::clicked, this, [this, addVar] { popupUnder(addVar, addVarPopup_); });
    connect(remove, &QPushButton::clicked, this, [this] { runCommand(DataCommand::DeleteVariables); });
    connect(reorder, &QPushButton::clicked, this, [this] { runCommand(DataCommand::VariableOrder); });
    connect(transform, &QPushButton::clicked, this, [this, transform] {
        prepareTransformMenu();
        transformPopup_->exec(transform->mapToGlobal(QPoint(transform->width(), 0)));
        FixAllColumnGrid(false);
        project_.project.ProjectModified = true;
        project_.project.SettingsChanged = true;
    });
    connect(props, &QPushButton::clicked, this, [this] { runCommand(DataCommand::VariableProperties); });
    connect(stats, &QPushButton::clicked, this, [this] { runCommand(DataCommand::VariableStatistics); });

    structure_ = new StringGrid(page);
    structure_->setObjectName(QStringLiteral("StructureGrid"));
    structure_->setColCount(5);
    // One title row and one blank row. FillStructureGrid() and projectClosed() keep to this
    // minimum, so there is a row to select even without variables.
    structure_->setRowCount(2);
    structure_->setFixedRows(1);
    structure_->setFixedCols(0);
    const char* heads[] = { QT_TR_NOOP("Name"), QT_TR_NOOP("Type"), QT_TR_NOOP("Description"),
        QT_TR_NOOP("Missing Values"), QT_TR_NOOP("Values") };
    const int widths[] = { 64, 78, 276, 133, 191 };
    for (int c = 0; c < 5; ++c) {
        structure_->setCell(c, 0, tr(heads[c]));
        structure_->setColWidth(c, widths[c]);
    }
    structure_->setRowHeight(0, 22);
    // Whether statistics are offered depends on the type of the selected variable, so a change of
    // row has to set the buttons again.
    connect(structure_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { RefreshButtons(); });
    l->addWidget(structure_, 1);
    return page;
}

// Files the action under its object name and, for a real command, also in commandOf_, from which
// refreshCommands() sets its enabled state. With DataCommand::None the action stays out of that
// table and unconnected, and the caller wires it, as buildMenus() does for Current1. The tag and
// the caption are captured and handed to runCommand() on each click.
QAction* DataWindow::commandAction(
    QMenu* menu, const QString& objectName, const QString& caption, DataCommand command, int tag)
{
    QAction* a = menu->addAction(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&&")));
    a->setObjectName(objectName);
    actions_.insert(objectName, a);
    if (command != DataCommand::None) {
        commandOf_.insert(a, command);
        connect(a, &QAction::triggered, this, [this, command, tag, caption] { runCommand(command, tag, caption); });
    }
    return a;
}

void DataWindow::buildMenus()
{
    appendPopup_ = new QMenu(this);
    appendPopup_->setObjectName(QStringLiteral("PopupMenu1"));
    commandAction(appendPopup_, QStringLiteral("Documents1"), tr("Documents..."), DataCommand::AppendDocuments);
    commandAction(appendPopup_, QStringLiteral("Fromadatafile1"), tr("From a data file..."), DataCommand::AppendCases);
    appendPopup_->addSeparator();
    commandAction(appendPopup_, QStringLiteral("Monitoring1"), tr("Monitoring..."), DataCommand::Monitoring);

    deletePopup_ = new QMenu(this);
    deletePopup_->setObjectName(QStringLiteral("PopupMenu2"));
    // Deleting the current case needs no window from the host, so this entry carries no command
    // and calls the method directly.
    QAction* current = commandAction(deletePopup_, QStringLiteral("Current1"), tr("Current Case"), DataCommand::None);
    current->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    current->setShortcutContext(Qt::WidgetShortcut); // Ctrl+D itself is the grid's, while it has the focus
    connect(current, &QAction::triggered, this, &DataWindow::deleteCurrentCase);
    commandAction(deletePopup_, QStringLiteral("Multiplerecords1"), tr("Multiple cases..."), DataCommand::DeleteCases);

    addVarPopup_ = new QMenu(this);
    addVarPopup_->setObjectName(QStringLiteral("AddVarPopup"));
    commandAction(addVarPopup_, QStringLiteral("Newvariables1"), tr("New variables..."), DataCommand::NewVariables);
    commandAction(addVarPopup_, QStringLiteral("Append1"), tr("Append from a file..."), DataCommand::AppendVariables);

    transformPopup_ = new QMenu(this);
    transformPopup_->setObjectName(QStringLiteral("TransformPopup"));
    // prepareTransformMenu() walks this same table to show or hide the entries by object name, so
    // the names in it have to be distinct. A caption of "-" stands for a separator, which is
    // registered in actions_ as well so that it can be hidden with its group.
    for (const ConversionItem& item : conversionItems()) {
        if (QLatin1String(item.caption) == QLatin1String("-")) {
            QAction* sep = transformPopup_->addSeparator();
            sep->setObjectName(QLatin1String(item.objectName));
            actions_.insert(QLatin1String(item.objectName), sep);
            continue;
        }
        commandAction(transformPopup_, QLatin1String(item.objectName), tr(item.caption), item.command, item.tag);
    }
    // A caller that opens the menu through the pointer from transformMenu() does not pass the
    // handlers that prepare it themselves; this connection covers that way too.
    connect(transformPopup_, &QMenu::aboutToShow, this, &DataWindow::prepareTransformMenu);

    gridMenu_ = new QMenu(this);
    gridMenu_->setObjectName(QStringLiteral("DatagridMenu"));
    QAction* t = gridMenu_->addAction(tr("Transform..."));
    t->setObjectName(QStringLiteral("Transform1"));
    actions_.insert(t->objectName(), t);
    connect(t, &QAction::triggered, this, [this] {
        prepareTransformMenu();
        // exec() returns after the menu has closed and the chosen entry has been handled, so the
        // columns below are laid out for the data as the command left it.
        transformPopup_->exec(menuPoint_);
        FixAllColumnGrid(false);
    });
    gridMenu_->addSeparator();
    commandAction(gridMenu_, QStringLiteral("Statistics1"), tr("Statistics..."), DataCommand::VariableStatistics);
    commandAction(gridMenu_, QStringLiteral("Properties1"), tr("Properties..."), DataCommand::VariableProperties);
    refreshCommands();
}

// The states are set right before showing, because the open project and the windows the host can
// supply may have changed since the menus were built. The menu opens at the button's top right
// corner, and exec() holds the caller until it closes.
void DataWindow::popupUnder(QPushButton* button, QMenu* menu)
{
    refreshCommands();
    menu->exec(button->mapToGlobal(QPoint(button->width(), 0)));
}

QMenu* DataWindow::transformMenu()
{
    return transformPopup_;
}

// The type of the selected variable and whether it has value labels go to offerConversions(),
// which answers with the names of the entries to show and whether recoding is allowed. Without a
// selected variable it gets type 0 and no labels.
void DataWindow::prepareTransformMenu()
{
    const QString name = selectedVariable();
    int type = 0;
    bool labels = false;
    try {
        type = name.isEmpty() ? 0 : project_.data.fields().GetFieldTypeByName(name);
        labels = !name.isEmpty() && HasValueLabels(project_.data.variables(), name);
    } catch (...) {
        // A variable the table no longer has offers only the conversions of an unknown type.
        labels = false;
    }
    const ConversionOffer offer = offerConversions(type, labels);
    for (const ConversionItem& item : conversionItems())
        if (QAction* a = actions_.value(QLatin1String(item.objectName)))
            a->setVisible(offer.shown.contains(QLatin1String(item.objectName)));
    // refreshCommands() sets the enabled state of the command actions afresh, so the limit on
    // Recode1 has to come after it. Combining it with isEnabled() keeps the entry disabled when
    // the host has no window for the command.
    refreshCommands();
    if (QAction* recode = actions_.value(QStringLiteral("Recode1")))
        recode->setEnabled(recode->isEnabled() && offer.recodeEnabled);
}

// An action is enabled when the host has a window for its command; the two that append from a file
// need an open project as well. So without a project, and with a host that has both windows, "New
// variables..." can be chosen while "Append from a file..." cannot. The buttons listed further
// down need an open project in each case.
void DataWindow::refreshCommands()
{
    const bool open = !project_.project.DataFileName.isEmpty();
    // Appending from another file adds to an open project: without one there is nothing to match.
    const auto needsProject
        = [](DataCommand c) { return c == DataCommand::AppendCases || c == DataCommand::AppendVariables; };
    for (auto it = commandOf_.constBegin(); it != commandOf_.constEnd(); ++it)
        if (it.key())
            it.key()->setEnabled(
                (open || !needsProject(it.value())) && host_ && host_->commandWindow(it.value()) != nullptr);
    const std::pair<const char*, DataCommand> buttonCommands[]
        = { { "FindDuplicates", DataCommand::FindDuplicates }, { "ElPopupButton1", DataCommand::CaseDescription },
              { "RemoveBtn", DataCommand::DeleteVariables }, { "ElPopupButton3", DataCommand::VariableOrder },
              { "VarPropertiesBtn", DataCommand::VariableProperties }, { "ExportBtn", DataCommand::Export } };
    for (const auto& [button, command] : buttonCommands)
        if (QPushButton* b = buttons_.value(QLatin1String(button)))
            b->setEnabled(open && host_ && host_->commandWindow(command) != nullptr);
}

// Returns false when there is no host or the host has no window for the command. True means the
// command was started, even if it then failed and a message was shown. afterCommand() runs after a
// failure too, since a command may have changed part of the data before it threw.
bool DataWindow::runCommand(DataCommand command, int tag, const QString& caption)
{
    QObject* w = host_ ? host_->commandWindow(command) : nullptr;
    if (!w)
        return false;
    // Read before the window runs, because the command may delete or move the variable and with it
    // the selection.
    const QString variable = selectedVariable();
    // A window with this slot, such as VariableOrderDialog, is given the variable, the tag and the
    // caption. The signature must match in Qt's normalized form, without const and references;
    // otherwise the index is -1, and a dialog is run modally while another widget is just shown
    // and raised.
    const int m = w->metaObject()->indexOfMethod("execute(QString,int,QString)");
    try {
        if (m >= 0) {
            // The direct connection makes the call return after the slot has finished, so
            // afterCommand() sees its result. A menu caption doubles the ampersand to display one,
            // and the window gets it single: "A && B" arrives as "A & B".
            QMetaObject::invokeMethod(w, "execute", Qt::DirectConnection, Q_ARG(QString, variable), Q_ARG(int, tag),
                Q_ARG(QString, QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&"))));
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->exec();
        } else if (auto* widget = qobject_cast<QWidget*>(w)) {
            widget->show();
            widget->raise();
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    afterCommand(command);
    return true;
}

void DataWindow::afterCommand(DataCommand command)
{
    // The refresh every command ends with: the structure, the columns and the buttons; the cases may
    // have changed with the command.
    if (project_.project.DataFileName.isEmpty())
        return;
    using enum DataCommand;
    const auto among = [command](std::initializer_list<DataCommand> commands) {
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    };
    // This group marks just the settings as changed; the next one works on the variables and marks
    // the project as well.
    if (among({ CaseFilter, FindDuplicates, DeleteCases, AppendCases, AppendDocuments, Monitoring }))
        project_.project.SettingsChanged = true;
    // Walking down from the last index keeps the indexes still to be visited valid: in a list of
    // five, removing number 3 leaves 0 to 2 in place. The host is told after the clean-up, so what
    // it refills from these lists no longer holds the removed names.
    if (among({ DeleteVariables, VariableProperties, TransformVariable, StringToNumeric, StringToDate, DocumentToString,
            NewVariables, VariableOrder, AppendVariables })) {
        // Names that no longer exist leave the chosen lists (from the end), then the lists around refill.
        for (QStringList* list : { &project_.project.IndependentVariables, &project_.project.TextVariables })
            for (qsizetype i = list->size() - 1; i >= 0; --i)
                if (!project_.data.fields().FieldExists(list->at(i)))
                    list->removeAt(i);
        project_.project.ProjectModified = true;
        project_.project.SettingsChanged = true;
        if (host_)
            host_->variablesChanged();
    }
    // The structure grid goes first, since it settles which variable is selected, and
    // RefreshButtons() at the end depends on that.
    FillStructureGrid();
    FixAllColumnGrid(false);
    RefreshButtons();
}

// ---------------------------------------------------------------- the project's life

void DataWindow::projectOpened()
{
    notebook_->setCurrentIndex(0);
    GetWeightVarList();
    // Passing true drops the widths remembered so far, which belong to the project that was open
    // before; tableReopened() passes false and keeps them.
    FixAllColumnGrid(true);
    FillStructureGrid();
    RefreshButtons();
    FillMRU();
}

void DataWindow::tableReopened()
{
    FixAllColumnGrid(false);
    FillStructureGrid();
    RefreshButtons();
}

void DataWindow::projectClosed()
{
    // After the reload the structure grid goes back to its title row and one blank row.
    // selectedVariable() then yields an empty name, so RefreshButtons() below finds no variable to
    // offer statistics for.
    model_->reload();
    structure_->setRowCount(2);
    for (int c = 0; c < 5; ++c)
        structure_->setCell(c, 1, QString());
    collapseDocumentPanel();
    RefreshButtons();
    FillMRU();
}

// Reloads the model, gives each column its width and puts the cursor back on the same case. The
// case is remembered by record number, because a sort or a filter can move it: record 57 may leave
// from row 10 and come back on row 3. With reset the remembered widths are forgotten first.
void DataWindow::FixAllColumnGrid(bool reset)
{
    // Stays set until the widths are assigned, or the sectionResized handler would remember them
    // as widths chosen by the user. Repainting is held back for the same stretch.
    laying_ = true;
    grid_->setUpdatesEnabled(false);
    try {
        const QModelIndex current = grid_->currentIndex();
        const qint64 record = current.isValid() ? model_->recordOfRow(current.row()) : 0;
        if (reset)
            layout_.reset();
        // The record number had to be taken before this reload; afterwards the old row number may
        // point at a different case.
        model_->reload();
        for (int c = 0; c < model_->columnCount(); ++c) {
            const QString name = model_->columnName(c);
            // For type 1 the length of the field goes into the width as well; the other types pass
            // 0.
            int size = 0;
            if (model_->columnType(c) == 1)
                size = project_.data.Records().fieldLength(model_->columnField(c));
            grid_->setColumnWidth(
                c, layout_.fixColumn(project_.data.variables(), name, model_->columnType(c), size).width);
        }
        if (record > 0) {
            // A case the filter now hides gives its place to the first case shown: the document panel
            // showed the hidden case's text until a row was clicked.
            const int row = model_->rowOfRecord(record);
            if (row >= 0)
                grid_->setCurrentIndex(model_->index(row, std::max(0, current.column())));
            else if (model_->rowCount() > 0)
                grid_->setCurrentIndex(model_->index(0, std::max(0, current.column())));
        }
        UpdateMainCaption(project_.progress);
    } catch (const std::exception&) {
        // Only the layout of the grid is redone here; the cases are not touched.
    }
    grid_->setUpdatesEnabled(true);
    laying_ = false;
}

void DataWindow::FixColumnAlignments()
{
    model_->invalidateRows();
}

void DataWindow::FillStructureGrid()
{
    // The name is kept, not the row number, and it is read before the rows are rewritten: after a
    // reorder the same variable may stand on another row.
    const QString selected = selectedVariable();
    QStringList text, related;
    // The host's choice lists are renewed together with the grid, so both show the same set of
    // variables after a change.
    splitVariablesForChoice(project_.data.Records(), project_.data.variables().VariableList, text, related);
    if (host_)
        host_->setChoiceLists(text, related);
    const QList<StructureRow> rows = structureRows(project_.data.Records(), project_.data.variables());
    structure_->beginUpdate();
    // One row for each variable plus the titles, but no fewer than two: three variables give 4
    // rows, none gives 2. Row 1 is blanked first, so that without variables the name that stood
    // there before does not remain.
    structure_->setRowCount(std::max<int>(2, int(rows.size()) + 1));
    for (int c = 0; c < 5; ++c)
        structure_->setCell(c, 1, QString());
    for (int r = 0; r < rows.size(); ++r) {
        const StructureRow& s = rows[r];
        const QString cells[] = { s.name, s.type, s.description, s.missing, s.labels };
        for (int c = 0; c < 5; ++c)
            structure_->setCell(c, r + 1, cells[c]);
    }
    structure_->endUpdate();
    FitGridColumns(structure_, 10, 400, true);
    // The selection stays on its variable when it is still there.
    int row = 1;
    // Grid row r shows rows[r - 1], because of the title row. When the name is no longer found,
    // row stays 1 and the first variable is selected.
    for (int r = 1; r <= rows.size(); ++r)
        if (rows[r - 1].name.compare(selected, Qt::CaseInsensitive) == 0)
            row = r;
    if (structure_->rowCount() > 1)
        structure_->selectGridRow(row);
}

// Sets the buttons that depend on the open project and on the selected variable, and leaves those
// tied to a command to refreshCommands(). It changes no data, so it can be called after any step
// that may have altered the project, the selection or the host's windows.
void DataWindow::RefreshButtons()
{
    const bool open = !project_.project.DataFileName.isEmpty();
    for (const char* name : { "SaveFileBtn", "SaveAsBtn", "FilterBtn", "RunBtn" })
        if (QPushButton* b = buttons_.value(QLatin1String(name)))
            b->setEnabled(open);
    // Overrides what the loop above set for this button: filtering needs a filter window from the
    // host besides the open project.
    if (QPushButton* b = buttons_.value(QStringLiteral("FilterBtn")))
        b->setEnabled(open && host_ && host_->commandWindow(DataCommand::CaseFilter));
    int type = 0;
    const QString name = selectedVariable();
    try {
        type = open && !name.isEmpty() ? project_.data.fields().GetFieldTypeByName(name) : 0;
    } catch (const std::exception&) {
        // A variable that cannot be read counts as a document, whose statistics are not offered.
    }
    if (QPushButton* b = buttons_.value(QStringLiteral("StatisticsBtn")))
        b->setEnabled(open && !name.isEmpty() && !isDocumentType(type) && host_
            && host_->commandWindow(DataCommand::VariableStatistics));
    refreshCommands();
}

// Each entry holds its own copy of the path, so a click opens the file the entry names without
// relying on its position in the list. With no entries the menu is disabled.
void DataWindow::FillMRU()
{
    mru_->clear();
    for (const QString& path : RecentProjectMenuEntries(project_.program)) {
        QAction* a = mru_->addAction(path);
        connect(a, &QAction::triggered, this, [this, path] { ReopenFile(project_, path); });
    }
    mru_->setEnabled(!mru_->isEmpty());
}

void DataWindow::GetWeightVarList()
{
    if (host_)
        host_->setWeightVariables(weightVariableList(project_.data.Records()));
}

// Row 0 is the title row and a negative row means no selection, so both give an empty name. The
// blank row of an empty structure grid gives an empty name too, and callers test for that.
QString DataWindow::selectedVariable() const
{
    const int row = structure_->currentGridRow();
    return row >= 1 ? structure_->cell(0, row) : QString();
}

// This follows the cell cursor of the case grid, unlike selectedVariable(), which follows the
// structure grid; the two can differ until the context menu brings them together.
QString DataWindow::currentColumnVariable() const
{
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? model_->columnName(i.column()) : QString();
}

// ---------------------------------------------------------------- the grid

void DataWindow::currentCellChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (!current.isValid())
        return;
    const qint64 record = model_->recordOfRow(current.row());
    try {
        // The table must stand on the chosen case before showDocumentOf() runs, since that reads
        // the value by variable name alone. The move is skipped when the table is already there,
        // for example when just the column changed.
        if (record > 0 && project_.data.DataRecNo() != record)
            project_.data.DataGoTo(record);
    } catch (const std::exception&) {
        // The grid stays on the case the table is on; the next click tries again.
    }
    showDocumentOf(current.column());
    if (host_)
        host_->showRecordPosition();
}

// The column's type decides about the panel: 16 leaves it alone, 15 opens it, and any other type
// closes it. The value is read from the record the table stands on, so the caller has to move the
// table first.
void DataWindow::showDocumentOf(int column)
{
    const int type = model_->columnType(column);
    if (type == 16)
        return; // a memo column leaves the panel as it is
    if (type != 15) {
        collapseDocumentPanel();
        return;
    }
    const QString name = model_->columnName(column);
    bool image = false;
    try {
        image = project_.data.Records().isImageVariable(name);
    } catch (const std::exception&) {
        // A field that cannot be read is not taken for an image: it is shown as text.
    }
    if (!image) {
        try {
            const QVariant v = project_.data.GetValueByName(name);
            // Binary values are taken as they are and others are turned into UTF-8, so the test
            // for rich text looks at bytes in both cases. The panel gets plain text either way,
            // without the formatting.
            const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
            document_->setPlainText(isRichText(bytes) ? RtfStringToText(bytes) : QString::fromUtf8(bytes));
        } catch (...) {
            // A document that cannot be read is shown empty; the case itself is not touched.
            document_->clear();
        }
    }
    // The document gets 300 pixels and the grid the rest: a height of 700 gives 400 and 300. With
    // less than 300 in all, the grid's number is held at 0 instead of going negative.
    const int total = splitter_->height();
    splitter_->setSizes({ std::max(0, total - 300), 300 });
}

void DataWindow::collapseDocumentPanel()
{
    document_->clear();
    // The splitter shares out its space in proportion to these numbers, so the grid's number is
    // kept at 1 or more even when the splitter has no height yet.
    splitter_->setSizes({ std::max(1, splitter_->height()), 0 });
}

void DataWindow::setEditingAllowed(bool allowed)
{
    model_->setEditingAllowed(allowed);
    document_->setReadOnly(true); // documents are edited in the document editor
}

void DataWindow::deleteCurrentCase()
{
    // Ctrl+D in the grid comes here directly from eventFilter(), past any menu, so the open
    // project is tested here.
    if (project_.project.DataFileName.isEmpty())
        return;
    const QModelIndex current = grid_->currentIndex();
    if (!AskYesNo(tr("Delete the current case?")))
        return;
    try {
        DeleteCurrentCase(project_.data, project_.project);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    FixAllColumnGrid(false);
    // The cursor goes to the case that moved up into the freed row, or to the new last row.
    // Deleting row 9, the last of ten, leaves nine rows, and min(9, 8) picks row 8. The index from
    // before the reload serves here just for its row and column numbers.
    if (current.isValid() && model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(std::min(current.row(), model_->rowCount() - 1), current.column()));
}

// A click beside the cells gives an invalid index, whose text is empty. linkUrl() decides whether
// the text is a link, and the handler is called when it says yes.
void DataWindow::openCellLink(const QModelIndex& index)
{
    QUrl url;
    if (linkUrl(index.data(Qt::DisplayRole).toString(), &url))
        linkHandler()(url);
}

bool DataWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The modifiers are compared for equality, so Ctrl+Shift+D is not taken for this command.
        // Returning true ends the event here, and the grid does not see the key.
        if (k->key() == Qt::Key_D && k->modifiers() == Qt::ControlModifier) {
            deleteCurrentCase();
            return true;
        }
    }
    // By the time the key is released the grid has dealt with the press and moved its cursor, so
    // the host shows the new position. The event itself still goes on to the base class.
    if (watched == grid_ && event->type() == QEvent::KeyRelease && host_)
        host_->showRecordPosition();
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(event);
        // The event comes from the viewport, so its position is already in the coordinates
        // indexAt() expects. A release without Ctrl just updates the position shown by the host.
        if (m->modifiers() == Qt::ControlModifier)
            openCellLink(grid_->indexAt(m->position().toPoint()));
        if (host_)
            host_->showRecordPosition();
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the tool bar

void DataWindow::openClick()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open a project"),
        QFileInfo(project_.project.ProjectFileName).absolutePath(),
        tr("Project file (*.qpj);;Data file (*.dbf *.wpj)"));
    // A cancelled dialog returns an empty path and leaves the open project alone.
    if (!path.isEmpty())
        OpenTheFile(project_, path);
    FillMRU();
}

void DataWindow::newClick()
{
    NewProjectCommand(project_);
    FillMRU();
    RefreshButtons();
}

namespace
{
    // The window around the data window (the main window, or the data window's own when it floats)
    // and the main window wait while a save runs, however the save ends.
    class SaveWaitScope
    {
    public:
        // A window that is already disabled is left out, so the destructor enables again just what
        // this scope has disabled. When the data window sits inside the main window both entries
        // are the same widget, and it is listed once.
        explicit SaveWaitScope(QWidget* window)
        {
            for (QWidget* w : { window, programWindows().mainWindow() })
                if (w && !m_windows.contains(w) && w->isEnabled()) {
                    w->setEnabled(false);
                    m_windows << w;
                }
        }
        // The pointers turn null if a window is deleted while the save runs, and such a window is
        // skipped. As a destructor this also runs when the save throws.
        ~SaveWaitScope()
        {
            for (const QPointer<QWidget>& w : std::as_const(m_windows))
                if (w)
                    w->setEnabled(true);
        }
        // A copy would enable the windows at the end of its own life, while the first scope still
        // needs them disabled.
        SaveWaitScope(const SaveWaitScope&) = delete;
        SaveWaitScope& operator=(const SaveWaitScope&) = delete;

    private:
        QList<QPointer<QWidget>> m_windows;
    };
} // namespace

// Both ways of saving end here. The message is shown whether or not the save succeeded, while the
// caption is renewed after a successful one, since the project may then have a new name.
void DataWindow::showSaveOutcome(const SaveOutcome& outcome)
{
    if (!outcome.message.isEmpty())
        ShowProgramMessage(outcome.message);
    if (outcome.saved())
        UpdateMainCaption(project_.progress);
    RefreshButtons();
}

void DataWindow::saveClick()
{
    if (project_.project.DataFileName.isEmpty())
        return;
    // The settings of the program's windows belong to the project: they go into its options file first.
    if (host_)
        host_->writeProjectSettings();
    // A read-only project is never written over: the user names a new file, or nothing is saved.
    const QString target = ProjectSaveTarget(project_);
    if (target.isEmpty())
        return;
    SaveOutcome outcome;
    {
        // The inner block ends the wait before showSaveOutcome(), so the windows are enabled again
        // when its message appears.
        const SaveWaitScope wait(window());
        outcome = SaveOpenProject(project_, target);
    }
    showSaveOutcome(outcome);
}

void DataWindow::saveAsClick()
{
    // The question about the report manager is put only when a project is open, and an answer of
    // true from it stops the save.
    if (project_.project.DataFileName.isEmpty() || AskCloseReportManager())
        return;
    const QString path = QFileDialog::getSaveFileName(this, tr("Save the project as"),
        QFileInfo(project_.project.ProjectFileName).absolutePath(), tr("Project file (*.qpj)"));
    if (path.isEmpty())
        return;
    // The settings are written after the file name has been chosen, so cancelling the file dialog
    // writes nothing, and before the save, so that it includes them.
    if (host_)
        host_->writeProjectSettings();
    SaveOutcome outcome;
    {
        // As in saveClick(), the wait ends with this block, before the outcome is shown.
        const SaveWaitScope wait(window());
        outcome = SaveProjectAs(project_, path);
    }
    showSaveOutcome(outcome);
}

} // namespace vx
