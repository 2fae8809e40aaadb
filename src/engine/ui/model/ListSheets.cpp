// The Exclusion and Substitution sheets.
#include "engine/ui/model/ListSheets.h"
#include "engine/ui/model/PrintTreeDialog.h"

#include "common/environment/ProgramState.h"
#include "common/strings/StringUtils.h"
#include "common/ui/FindInLists.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ListEditing.h"
#include "engine/model/ListTables.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "engine/ui/dictionary/NewWordsDialog.h"
#include "engine/ui/model/ModelDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // Returns the chosen path, or an empty string on Cancel with filter left untouched. On success
    // filter is the 1-based position of the chosen type in filters. Its value on entry does not
    // preselect a type.
    QString chooseSave(
        QWidget* parent, const QString& caption, const QString& startFolder, const QStringList& filters, int& filter)
    {
        // A double semicolon is Qt's separator between file types.
        QFileDialog dialog(parent, caption, startFolder, filters.join(QStringLiteral(";;")));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        // The second of two types gives 2. A name that is not found gives -1 + 1 = 0, so callers
        // must cope with 0: ChooseListTableFile clamps it, and the exclusion export only asks
        // whether it is 2.
        filter = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
        return dialog.selectedFiles().first();
    }

    // The "Add new words" memo with a caption; false when cancelled.
    bool askMemo(QWidget* parent, const TextProcessingOptions& options, const UiTheme& theme, const QString& caption,
        QString& text)
    {
        NewWordsDialog dialog(options, theme, parent);
        dialog.setWindowTitle(caption);
        // The text goes both ways: what the caller passes is the starting content, and it is
        // replaced only when the dialog is accepted. After Cancel the caller's text is as before.
        dialog.wordsEdit->setPlainText(text);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        text = dialog.wordsEdit->toPlainText();
        return true;
    }

    // The order is tied to the extensions array in ChooseListTableFile, which is indexed by the
    // position of the chosen type; reorder or extend both together.
    QStringList tableFilters()
    {
        return { QCoreApplication::translate("ListSheets", "Comma Separate file (*.csv)"),
            QCoreApplication::translate("ListSheets", "Tab Separated file (*.tab)"),
            QCoreApplication::translate("ListSheets", "Excel (*.xls)") };
    }
} // namespace

// Lets the user name a file for a table and makes its extension follow the chosen file type. An
// empty result means Cancel, and no extension is added to it.
QString ChooseListTableFile(QWidget* parent, const QString& caption, const QString& startFolder)
{
    int filter = 1;
    const QString file = chooseSave(parent, caption, startFolder, tableFilters(), filter);
    if (file.isEmpty())
        return file;
    static const char* extensions[] = { "csv", "tab", "xls" };
    // Turns the 1-based type into an array index: 2 gives "tab" and 3 gives "xls". The clamp
    // brings a 0, an unrecognised type, up to 1 and so to "csv", which keeps the index inside the
    // array.
    return ForceExtension(file, QLatin1String(extensions[std::clamp(filter, 1, 3) - 1]));
}

// ---- Exclusion sheet

ExclusionSheet::ExclusionSheet(Session& session, CategorizationModel& model, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , model_(model)
{
    setObjectName(QStringLiteral("ExclusionSheet"));
    ExclusionActive = new QCheckBox(tr("Active"), this);
    ExclusionActive->setObjectName(QStringLiteral("ExclusionActive"));
    EListBox = new QListWidget(this);
    EListBox->setObjectName(QStringLiteral("EListBox"));
    EListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sends the list's key presses through eventFilter, which handles find, select all and delete
    // before the list sees them.
    EListBox->installEventFilter(this);
    auto button = [this](const QString& caption, const QString& name, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(hint);
        return b;
    };
    // The hints of Add and Edit are more than tooltips: their click handlers read them back as the
    // window title of the memo, so changing a hint changes that title as well.
    AddExclusionBtn = button(tr("Add"), QStringLiteral("AddExclusionBtn"), tr("Add words"));
    RemoveExclusionBtn = button(tr("Remove"), QStringLiteral("RemoveExclusionBtn"), tr("Remove selected words"));
    EditExclusionBtn = button(tr("Edit"), QStringLiteral("EditExclusionBtn"), tr("Edit selected words"));
    MergeExclusionBtn = button(tr("Merge"), QStringLiteral("MergeExclusionBtn"), tr("Merge words from a file"));
    ImportExclusionBtn = button(tr("Import"), QStringLiteral("ImportExclusionBtn"), tr("Import words from a file"));
    ExportExclusionBtn = button(tr("Export"), QStringLiteral("ExportExclusionBtn"), tr("Export the list to a file"));
    PrintExclusionBtn = button(tr("Print"), QStringLiteral("PrintExclusionBtn"), tr("Print the list"));
    UndoExclusionBtn = button(tr("Undo"), QStringLiteral("UndoExclusionBtn"), tr("List of dictionary changes"));
    auto* side = new QVBoxLayout;
    for (QPushButton* b : { AddExclusionBtn, RemoveExclusionBtn, EditExclusionBtn, MergeExclusionBtn,
             ImportExclusionBtn, ExportExclusionBtn, PrintExclusionBtn, UndoExclusionBtn })
        side->addWidget(b);
    side->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(EListBox, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ExclusionActive);
    layout->addLayout(body, 1);

    connect(AddExclusionBtn, &QPushButton::clicked, this, &ExclusionSheet::AddExclusionBtnClick);
    connect(RemoveExclusionBtn, &QPushButton::clicked, this, &ExclusionSheet::RemoveExclusionBtnClick);
    connect(EditExclusionBtn, &QPushButton::clicked, this, &ExclusionSheet::EditExclusionBtnClick);
    connect(MergeExclusionBtn, &QPushButton::clicked, this, &ExclusionSheet::MergeExclusionBtnClick);
    // Import runs the same handler as Merge: both append to the list, after a question when it
    // already has entries.
    connect(ImportExclusionBtn, &QPushButton::clicked, this, &ExclusionSheet::MergeExclusionBtnClick);
    connect(ExportExclusionBtn, &QPushButton::clicked, this, &ExclusionSheet::ExportExclusionBtnClick);
    connect(PrintExclusionBtn, &QPushButton::clicked, this, [this] {
        // The exclusion list through the dictionary print dialog in its list mode.
        PrintTreeDialog dialog(session_.settings(), false, CategoryTree(), model_.exclusion, false,
            modelFile ? modelFile() : QString(), EListBox->font(), this);
        dialog.exec();
    });
    // The undo dialog works on the model directly, so the sheet is rebuilt and changed is emitted
    // once it closes, however it was closed.
    connect(UndoExclusionBtn, &QPushButton::clicked, this, [this] {
        UndoDialog dialog(model_, this);
        dialog.exec();
        afterChange();
    });
    connect(EListBox, &QListWidget::itemSelectionChanged, this, &ExclusionSheet::RefreshExclusionButtons);
    // clicked comes from the user and not from setChecked, so neither the correction below nor
    // refresh re-enters this handler. An empty exclusion list cannot be made active: the option
    // stays false and the box is unchecked again at once.
    connect(ExclusionActive, &QCheckBox::clicked, this, [this](bool on) {
        model_.options().ExclusionActive = on && !model_.exclusion.isEmpty();
        ExclusionActive->setChecked(model_.options().ExclusionActive);
        model_.markChanged();
        emit changed();
    });
    // Kept as a replaceable callable, so the file question can be answered without the Qt dialog.
    // The handler treats an empty callable like Cancel.
    askFileToMerge = [this](const QString& startFolder) {
        return QFileDialog::getOpenFileName(this, QString(), startFolder,
            tr("ANSI Exclusion list (*.EXC *.exc);;Unicode stop word list (*.STOP *.stop);;"
               "From a categorization process (*.WMODEL *.wmodel)"));
    };
    // The order of the two types matters: ExportExclusionBtnClick takes position 2 as Unicode.
    askExportFile = [this](const QString& startFolder, int& filter) {
        return chooseSave(this, QString(), startFolder,
            { tr("ANSI exclusion list (*.exc)"), tr("Unicode exclusion list (*.stop)") }, filter);
    };
    refresh();
}

// Sorts the model's own list in place and then rebuilds the list box from it, so the model and the
// display share one order. Safe to call repeatedly; it emits nothing.
void ExclusionSheet::refresh()
{
    SortExclusionList(model_.exclusion);
    // Read before the clear, which destroys the items. The selection is kept by text and not by
    // row, because rows shift: with ZERO selected in row 0, adding ABLE moves it to row 1, where
    // it is selected again. An entry that is gone is simply not found.
    const QStringList chosen = selectedEntries();
    EListBox->clear();
    EListBox->addItems(model_.exclusion);
    for (int i = 0; i < EListBox->count(); ++i)
        if (chosen.contains(EListBox->item(i)->text()))
            EListBox->item(i)->setSelected(true);
    ExclusionActive->setChecked(model_.options().ExclusionActive);
    // The model's "Exclusion list" lock keeps the list switched as the model has it.
    ExclusionActive->setEnabled(!model_.info.locks.LockExclusionList);
    RefreshExclusionButtons();
}

// LockExclusion guards the entries, unlike LockExclusionList, which refresh applies to the Active
// box. Under the lock Add, Merge, Import, Remove and Edit are off, while Print and Export stay
// available for a list that is not empty.
void ExclusionSheet::RefreshExclusionButtons()
{
    const bool locked = model_.info.locks.LockExclusion;
    AddExclusionBtn->setEnabled(!locked);
    MergeExclusionBtn->setEnabled(!locked);
    ImportExclusionBtn->setEnabled(!locked);
    const bool current = EListBox->count() > 0 && !EListBox->selectedItems().isEmpty();
    RemoveExclusionBtn->setEnabled(current && !locked);
    EditExclusionBtn->setEnabled(current && !locked);
    PrintExclusionBtn->setEnabled(EListBox->count() > 0);
    ExportExclusionBtn->setEnabled(EListBox->count() > 0);
}

// Walks the rows instead of using selectedItems, so the entries come in list order. The edit memo
// therefore shows them as the list does.
QStringList ExclusionSheet::selectedEntries() const
{
    QStringList out;
    for (int i = 0; i < EListBox->count(); ++i)
        if (EListBox->item(i)->isSelected())
            out << EListBox->item(i)->text();
    return out;
}

// The common end of each command that changes the list. The sheet is refreshed first, so receivers
// of changed find it up to date.
void ExclusionSheet::afterChange()
{
    refresh();
    emit changed();
}

void ExclusionSheet::AddExclusionBtnClick()
{
    QString memo;
    // Cancel and a memo of nothing but white space both end here, before the model is touched.
    if (!askMemo(this, model_.options(), session_.theme(), AddExclusionBtn->toolTip(), memo)
        || memo.trimmed().isEmpty())
        return;
    AddExclusionMemo(model_, memo);
    afterChange();
}

void ExclusionSheet::RemoveExclusionBtnClick()
{
    const QStringList selected = selectedEntries();
    if (selected.isEmpty())
        return;
    RemoveExclusionEntries(model_, selected);
    // refresh selects again whatever entry has the same text as a selected one; clearing first
    // leaves nothing to carry over.
    EListBox->clearSelection();
    afterChange();
}

void ExclusionSheet::EditExclusionBtnClick()
{
    const QStringList selected = selectedEntries();
    if (selected.isEmpty())
        return;
    // The selected entries become the memo's lines, one each. The old entries are passed on
    // together with the edited text, so the replacement is one call on the model.
    QString memo = selected.join(u'\n');
    // An emptied memo leaves the list unchanged; it does not remove the selected entries. Removing
    // is left to the Remove command.
    if (!askMemo(this, model_.options(), session_.theme(), EditExclusionBtn->toolTip(), memo)
        || memo.trimmed().isEmpty())
        return;
    EditExclusionEntries(model_, selected, memo);
    // Entries the user left unaltered in the memo would otherwise be selected again by refresh.
    EListBox->clearSelection();
    afterChange();
    // In this selection mode setCurrentRow also selects the row, so Edit and Remove are enabled
    // again through the selection signal, unless the list is locked. The test covers a list left
    // empty.
    if (EListBox->count() > 0)
        EListBox->setCurrentRow(0);
    EListBox->setFocus();
}

void ExclusionSheet::MergeExclusionBtnClick()
{
    const QString file = askFileToMerge ? askFileToMerge(session_.program().DictionariesFolder) : QString();
    if (file.isEmpty())
        return;
    // Asked before the file is read, and skipped for an empty list, where there is nothing to
    // append to. No ends the command without a change.
    if (!model_.exclusion.isEmpty() && !AskYesNo(tr("Do you want to append those words to the exclusion list?")))
        return;
    QStringList words;
    // Only the reading is guarded. The merge comes after it, so a file that cannot be read shows
    // its message and leaves the exclusion list as it was.
    try {
        words = ReadExclusionFile(file);
    } catch (const FileError& e) {
        ShowProgramMessage(QString::fromUtf8(e.what()));
        return;
    }
    MergeExclusionWords(model_, words);
    afterChange();
}

void ExclusionSheet::ExportExclusionBtnClick()
{
    // Starts as the first type, so a callable that does not set it gives an ANSI list.
    int filter = 1;
    QString file = askExportFile ? askExportFile(session_.program().DictionariesFolder, filter) : QString();
    if (file.isEmpty())
        return;
    const bool unicode = filter == 2;
    // The type chosen in the dialog decides both the encoding and the extension: 2 gives "stop"
    // and Unicode, any other value "exc" and ANSI.
    file = ForceExtension(file, unicode ? QStringLiteral("stop") : QStringLiteral("exc"));
    try {
        WriteExclusionFile(model_.exclusion, file, unicode);
    } catch (const FileError& e) {
        ShowProgramMessage(QString::fromUtf8(e.what()));
    }
}

void ExclusionSheet::findInList()
{
    constexpr int kExclusionFindTag = 10;
    showFindDialog(this, kExclusionFindTag, model_.options().CaseSensitive,
        [this](const FindRequest& r) { FindInList(*EListBox, r); });
}

// Returning true consumes the key, so the list does not act on it too. Keys not handled here go on
// to the base class and then to the list.
bool ExclusionSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EListBox && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_F) {
            findInList();
            return true;
        }
        if (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_A) {
            EListBox->selectAll();
            // Brings the buttons in line with the new selection before the next key arrives, since
            // Delete below depends on RemoveExclusionBtn.
            RefreshExclusionButtons();
            return true;
        }
        // Ctrl+A with a further modifier, such as Ctrl+Shift+A, is swallowed without effect. A
        // plain A lacks Ctrl and passes on, so the list's search by typing still gets it.
        if (key->key() == Qt::Key_A && key->modifiers() != Qt::ControlModifier
            && key->modifiers().testFlag(Qt::ControlModifier))
            return true;
        // The button's state stands for the conditions of a removal: something is selected and the
        // list is not locked. With the button off, the key passes on to the list.
        if (key->key() == Qt::Key_Delete && RemoveExclusionBtn->isEnabled()) {
            RemoveExclusionBtnClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Substitution sheet

SubstitutionSheet::SubstitutionSheet(Session& session, CategorizationModel& model, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , model_(model)
{
    setObjectName(QStringLiteral("SubstitutionSheet"));
    SubstitutionActive = new QCheckBox(tr("&Active"), this);
    SubstitutionActive->setObjectName(QStringLiteral("SubstitutionActive"));
    SubGrid = new StringGrid(this);
    SubGrid->setObjectName(QStringLiteral("SubGrid"));
    SubGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    SubGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SubGrid->installEventFilter(this);
    auto button = [this](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    AddSubBtn = button(tr("Add"), QStringLiteral("AddSubBtn"));
    RemoveSubBtn = button(tr("Remove"), QStringLiteral("RemoveSubBtn"));
    EditSubBtn = button(tr("Edit"), QStringLiteral("EditSubBtn"));
    ImportSubBtn = button(tr("Import"), QStringLiteral("ImportSubBtn"));
    ExportSubstitutionBtn = button(tr("Export"), QStringLiteral("ExportSubstitutionBtn"));
    PrintSubBtn = button(tr("Print"), QStringLiteral("PrintSubBtn"));
    UndoSubstitution = button(tr("Undo"), QStringLiteral("UndoSubstitution"));
    auto* side = new QVBoxLayout;
    for (QPushButton* b :
        { AddSubBtn, RemoveSubBtn, EditSubBtn, ImportSubBtn, ExportSubstitutionBtn, PrintSubBtn, UndoSubstitution })
        side->addWidget(b);
    side->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(SubGrid, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SubstitutionActive);
    layout->addLayout(body, 1);

    connect(AddSubBtn, &QPushButton::clicked, this, &SubstitutionSheet::AddSubBtnClick);
    connect(RemoveSubBtn, &QPushButton::clicked, this, &SubstitutionSheet::RemoveSubBtnClick);
    connect(EditSubBtn, &QPushButton::clicked, this, &SubstitutionSheet::EditSubBtnClick);
    connect(ImportSubBtn, &QPushButton::clicked, this, &SubstitutionSheet::ImportSubBtnClick);
    connect(ExportSubstitutionBtn, &QPushButton::clicked, this, &SubstitutionSheet::ExportSubstitutionBtnClick);
    connect(PrintSubBtn, &QPushButton::clicked, this, &SubstitutionSheet::PrintSubBtnClick);
    connect(UndoSubstitution, &QPushButton::clicked, this, [this] {
        UndoDialog dialog(model_, this);
        dialog.exec();
        afterChange();
    });
    // Covers a click that leaves the selection as it was but moves the current row, which
    // selectedDataRows falls back on.
    connect(SubGrid, &QAbstractItemView::clicked, this, &SubstitutionSheet::CheckSubButtons);
    PopupSubGrid = new QMenu(SubGrid);
    PopupSubGrid->setObjectName(QStringLiteral("PopupSubGrid"));
    QAction* kwic = PopupSubGrid->addAction(tr("Keyword-In-Context"), this, &SubstitutionSheet::showKeywordInContext);
    kwic->setObjectName(QStringLiteral("KeywordinContext3"));
    QAction* find = PopupSubGrid->addAction(tr("Find..."), this, &SubstitutionSheet::findInGrid);
    find->setObjectName(QStringLiteral("Find2"));
    // Shown beside the item; the grid's own Ctrl+F opens the same search.
    find->setShortcut(QKeySequence::Find);
    // The action belongs to the menu, so with the widget context its shortcut does not fire for
    // keys pressed in the grid; those reach eventFilter, which opens the search.
    find->setShortcutContext(Qt::WidgetShortcut);
    // Decided each time the menu opens, because keywordInContext may be assigned after
    // construction and the selection changes in between.
    connect(PopupSubGrid, &QMenu::aboutToShow, this,
        [this, kwic] { kwic->setEnabled(keywordInContext && SubGrid->selectionModel()->hasSelection()); });
    SubGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SubGrid, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { PopupSubGrid->popup(SubGrid->viewport()->mapToGlobal(at)); });
    // Works like the Active box of the exclusion sheet, but asks substitutionCount: refresh puts a
    // blank row into an empty list, so the list being non-empty would not show that there is a
    // substitution.
    connect(SubstitutionActive, &QCheckBox::clicked, this, [this](bool on) {
        model_.options().SubstitutionActive = on && model_.substitutionCount() > 0;
        SubstitutionActive->setChecked(model_.options().SubstitutionActive);
        model_.markChanged();
        emit changed();
    });
    askFileToImport = [this](const QString& startFolder) {
        // The model type stands before the table types that ChooseListTableFile also offers.
        return QFileDialog::getOpenFileName(this, QString(), startFolder,
            tr("Categorization models (*.WMODEL *.wmodel);;") + tableFilters().join(QStringLiteral(";;")));
    };
    askExportFile = [this](const QString& startFolder) { return ChooseListTableFile(this, QString(), startFolder); };
    refresh();
    // Also catches selection changes made with the keyboard. Connected after the first refresh,
    // which sets the buttons itself at its end.
    connect(
        SubGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &SubstitutionSheet::CheckSubButtons);
}

void SubstitutionSheet::refresh()
{
    // Keeps at least one row in the model's list, a blank one if need be, so that the grid has a
    // data row under its heading. Code that reads the list must therefore treat an empty first
    // text as no substitution.
    if (model_.substitution.isEmpty())
        model_.substitution.append(SubstitutionRow());
    // Row 0 of the table is the heading and model row i stands in grid row i + 1, which is the
    // offset selectedDataRows takes off again. Each row must have at least two texts for the loop
    // below.
    const QList<QStringList> table = SubstitutionTable(model_);
    // Brackets the resizing and the filling, so the grid is handled as one update; each
    // beginUpdate needs its endUpdate.
    SubGrid->beginUpdate();
    SubGrid->setColCount(2);
    SubGrid->setFixedRows(1);
    SubGrid->setRowCount(int(table.size()));
    for (int r = 0; r < table.size(); ++r)
        for (int c = 0; c < 2; ++c)
            SubGrid->setCell(c, r, table[r][c]);
    SubGrid->endUpdate();
    SubGrid->setColWidth(0, 180);
    SubGrid->setColWidth(1, 180);
    SubstitutionActive->setChecked(model_.options().SubstitutionActive);
    // Comes last, since the button states are read from the rebuilt grid and the model's rows.
    CheckSubButtons();
}

// Returns indexes into model_.substitution, ascending and without blank rows: with grid rows 3 and
// 1 selected the result is 0, 2. The heading, grid row 0, is never included.
QList<int> SubstitutionSheet::selectedDataRows() const
{
    QList<int> rows;
    for (int r : SubGrid->selectedRows())
        if (r >= 1 && r - 1 < model_.substitution.size() && !model_.substitution[r - 1].first.isEmpty())
            rows << r - 1;
    // With no usable selected row the current row stands in, so Edit and Remove can be enabled,
    // and act, without a highlighted row. A current row on the heading becomes -1 and is refused.
    if (rows.isEmpty()) {
        const int current = SubGrid->currentGridRow() - 1;
        if (current >= 0 && current < model_.substitution.size() && !model_.substitution[current].first.isEmpty())
            rows << current;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SubstitutionSheet::CheckSubButtons()
{
    const bool locked = model_.info.locks.LockSubstitution;
    const QList<int> rows = selectedDataRows();
    AddSubBtn->setEnabled(!locked);
    ImportSubBtn->setEnabled(!locked);
    RemoveSubBtn->setEnabled(!rows.isEmpty() && !locked);
    // Editing works on one pair, so a multiple selection disables Edit, while Remove accepts any
    // number of rows.
    EditSubBtn->setEnabled(rows.size() == 1 && !locked);
    // The size test comes first because the first row is read after it. A blank first row is the
    // placeholder refresh puts in, and there is nothing to export or print then.
    ExportSubstitutionBtn->setEnabled(!model_.substitution.isEmpty() && !model_.substitution[0].first.isEmpty());
    PrintSubBtn->setEnabled(ExportSubstitutionBtn->isEnabled());
}

void SubstitutionSheet::afterChange()
{
    refresh();
    emit changed();
}

void SubstitutionSheet::AddSubBtnClick()
{
    // The first argument asks for upper-case entry, which the dialog applies only when the model
    // is not case sensitive.
    SubstitutionDialog dialog(true, model_.options().CaseSensitive, this);
    if (dialog.exec() == QDialog::Accepted)
        AddSubstitution(model_, dialog.FromS->text(), dialog.ToS->text(), true, false);
    afterChange();
}

void SubstitutionSheet::RemoveSubBtnClick()
{
    const QList<int> rows = selectedDataRows();
    if (rows.isEmpty())
        return;
    RemoveSubstitutionRows(model_, rows);
    // The selection is held by grid position, so it would point at other pairs once rows are gone.
    SubGrid->clearSelection();
    afterChange();
}

void SubstitutionSheet::EditSubBtnClick()
{
    const QList<int> rows = selectedDataRows();
    if (rows.size() != 1)
        return;
    // A copy and not a reference, so the pair shown stays the same while the dialog runs and the
    // model's list may change.
    const SubstitutionRow pair = model_.substitution[rows.first()];
    // False here: an existing pair keeps its letters as they are, even where new entries are
    // turned to upper case.
    SubstitutionDialog dialog(false, model_.options().CaseSensitive, this);
    dialog.FromS->setText(pair.first);
    dialog.ToS->setText(pair.second);
    if (dialog.exec() == QDialog::Accepted) {
        ProgramReporter reporter(session_.progress());
        EditSubstitutionRow(model_, rows.first(), dialog.FromS->text(), dialog.ToS->text(), reporter);
    }
    // Done after Cancel as well, so editing ends without a selection either way.
    SubGrid->clearSelection();
    afterChange();
}

void SubstitutionSheet::ImportSubBtnClick()
{
    // Starts in the folder of the model file, while the export starts in the dictionaries folder.
    // An empty callable counts as Cancel.
    const QString file = askFileToImport ? askFileToImport(QFileInfo(model_.changes().modelFile()).path()) : QString();
    if (file.isEmpty())
        return;
    QStringList lines;
    // A file that cannot be read ends the import with its message, before the model is touched.
    try {
        lines = ReadSubstitutionFile(file);
    } catch (const FileError& e) {
        ShowProgramMessage(QString::fromUtf8(e.what()));
        return;
    }
    // Stays 0 when the file has no lines or the user answers No, and the last message then reports
    // nothing new. If the import returns 5, it reads "5 item(s) added!".
    int added = 0;
    if (lines.isEmpty())
        ShowProgramMessage(tr("No substitution"));
    else if (AskYesNo(tr("Do you want to append those words to the substitution list?")))
        added = ImportSubstitutionLines(model_, lines);
    ShowProgramMessage(added > 0 ? tr("%1 item(s) added!").arg(added) : tr("No new substitutions!"));
    afterChange();
}

void SubstitutionSheet::ExportSubstitutionBtnClick()
{
    const QString file = askExportFile ? askExportFile(session_.program().DictionariesFolder) : QString();
    if (file.isEmpty())
        return;
    QString error;
    // The table is built afresh from the model, heading included, and not read from the grid.
    // Failure comes back as a text here, not as a FileError.
    if (!WriteListTable(file, SubstitutionTable(model_), &error))
        ShowProgramMessage(error);
}

void SubstitutionSheet::PrintSubBtnClick()
{
    // modelName is optional; without it the title ends after "for".
    PrintTheGrid(tr("Substitutions for %1").arg(modelName ? modelName() : QString()), SubGrid);
}

void SubstitutionSheet::showKeywordInContext()
{
    if (!keywordInContext)
        return;
    QList<int> rows;
    for (const QModelIndex& i : SubGrid->selectionModel()->selectedRows())
        rows << i.row();
    // The selection model gives no fixed order, so sorting makes the words follow the grid from
    // top to bottom.
    std::sort(rows.begin(), rows.end());
    QStringList words;
    for (int r : rows) {
        // Column 0 is the word to be replaced; the replacement is not looked up.
        const QString word = SubGrid->model()->index(r, 0).data().toString().trimmed();
        if (!word.isEmpty())
            words << word;
    }
    // Blank rows were left out above. The words go over as one string: CAR and DOG become
    // "CAR;DOG". With nothing but blank rows selected the callback is not called.
    if (!words.isEmpty())
        keywordInContext(words.join(u';'));
}

bool SubstitutionSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SubGrid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+F goes on to the grid.
        if (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_F) {
            findInGrid();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SubstitutionSheet::findInGrid()
{
    constexpr int kSubstitutionFindTag = 9;
    showFindDialog(this, kSubstitutionFindTag, model_.options().CaseSensitive,
        [this](const FindRequest& r) { FindInTableView(*SubGrid, r, true); });
}

// ---- Substitution dialog

SubstitutionDialog::SubstitutionDialog(bool upperCaseEntry, bool caseSensitive, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AddSubstitutionDlg"));
    setWindowTitle(tr("Substitution"));
    FromS = new QLineEdit(this);
    FromS->setObjectName(QStringLiteral("FromS"));
    ToS = new QLineEdit(this);
    ToS->setObjectName(QStringLiteral("ToS"));
    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    auto* grid = new QGridLayout;
    auto* fromLabel = new QLabel(tr("&Substitute:"), this);
    fromLabel->setBuddy(FromS);
    auto* toLabel = new QLabel(tr("&With:"), this);
    toLabel->setBuddy(ToS);
    grid->addWidget(fromLabel, 0, 0);
    grid->addWidget(FromS, 0, 1);
    grid->addWidget(toLabel, 1, 0);
    grid->addWidget(ToS, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Both conditions must hold: a new pair in a model that ignores case. The lambda copies the
    // value, so it is fixed for the life of the dialog.
    const bool upper = upperCaseEntry && !caseSensitive;
    for (QLineEdit* e : { FromS, ToS })
        connect(e, &QLineEdit::textEdited, this, [this, e, upper](const QString& t) {
            QString s = t;
            // Blanks are taken out of the original while typing, so it stays one word; the
            // replacement may contain blanks.
            if (e == FromS)
                s.remove(u' ');
            if (upper)
                s = s.toUpper();
            if (s != t) {
                // setText puts the cursor at the end, so its place is worked out from the
                // characters removed. A blank typed after "AB" gives length 3 and cursor 3; the
                // cleaned text has length 2, so the cursor goes to 3 - 1 = 2. The lower bound of 0
                // covers a paste with many blanks.
                const int cursor = e->cursorPosition() - int(t.size() - s.size());
                e->setText(s);
                e->setCursorPosition(std::max(0, cursor));
            }
            check();
        });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // textChanged also reports text set by the program, which textEdited does not. EditSubBtnClick
    // fills the fields with setText, and OK must follow that too.
    connect(FromS, &QLineEdit::textChanged, this, &SubstitutionDialog::check);
    connect(ToS, &QLineEdit::textChanged, this, &SubstitutionDialog::check);
    check();
}

void SubstitutionDialog::check()
{
    const QString from = FromS->text().trimmed();
    const QString to = ToS->text().trimmed();
    // A pair that replaces a word with itself is refused. The comparison minds case, so "Car" and
    // "CAR" are accepted as a pair. Trimming serves this test alone; callers read the fields as
    // typed.
    OKBtn->setEnabled(!from.isEmpty() && !to.isEmpty() && from != to);
}

// ---- Replace Word dialog

std::function<QStringList(const QString&)>& replaceWordSuggestions()
{
    // One provider for the whole program, empty until someone assigns it; ReplaceWithSuggestion
    // then offers an empty list.
    static std::function<QStringList(const QString&)> suggestions;
    return suggestions;
}

// Builds the dialog with empty fields, so OK is off until there is a replacement. prepare must
// fill in the word before the dialog is shown, since the user cannot type into FromStr.
ReplaceWordDialog::ReplaceWordDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReplaceWithDlg"));
    setWindowTitle(tr("Replace Word"));
    Suggested = new QListWidget(this);
    Suggested->setObjectName(QStringLiteral("Suggested"));
    FromStr = new QLineEdit(this);
    FromStr->setObjectName(QStringLiteral("FromStr"));
    FromStr->setReadOnly(true);
    // Read-only: in the colour of the dialog.
    FromStr->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));
    ToStr = new QLineEdit(this);
    ToStr->setObjectName(QStringLiteral("ToStr"));
    takeSuggestionButton = new QPushButton(QStringLiteral(">"), this);
    takeSuggestionButton->setObjectName(QStringLiteral("SpeedButton1"));
    takeSuggestionButton->setFixedWidth(32);
    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Suggestions:"), this));
    left->addWidget(Suggested, 1);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(takeSuggestionButton);
    middle->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(tr("Replace"), this));
    right->addWidget(FromStr);
    auto* withLabel = new QLabel(tr("&With:"), this);
    withLabel->setBuddy(ToStr);
    right->addWidget(withLabel);
    right->addWidget(ToStr);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(middle);
    columns->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(420, 260);

    const auto take = [this] {
        // A list can have a current item that is not selected, for instance after it was
        // deselected, so both are checked before the text is taken.
        if (QListWidgetItem* item = Suggested->currentItem(); item && item->isSelected())
            ToStr->setText(item->text());
        Refreshbuttons();
    };
    connect(takeSuggestionButton, &QPushButton::clicked, this, take);
    // A double click copies the suggestion but leaves the dialog open, so the text can still be
    // altered before OK.
    connect(Suggested, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        ToStr->setText(item->text());
        Refreshbuttons();
    });
    connect(Suggested, &QListWidget::itemSelectionChanged, this, &ReplaceWordDialog::Refreshbuttons);
    connect(ToStr, &QLineEdit::textChanged, this, &ReplaceWordDialog::Refreshbuttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    Refreshbuttons();
}

// Resets the whole content, so one dialog can be prepared again for another word. The proposed
// replacement is a starting value the user may overwrite, and may be empty.
void ReplaceWordDialog::prepare(const QString& word, const QString& replacement, const QStringList& suggestions)
{
    FromStr->setText(word);
    Suggested->clear();
    Suggested->addItems(suggestions);
    ToStr->setText(replacement);
    ToStr->setFocus();
    // Called directly because setText sends no textChanged when the text is the same as before.
    Refreshbuttons();
}

QString ReplaceWordDialog::replacement() const
{
    // Returned as typed, outer blanks included. ReplaceWithSuggestion trims it only to test
    // whether it is empty.
    return ToStr->text();
}

void ReplaceWordDialog::Refreshbuttons()
{
    takeSuggestionButton->setEnabled(!Suggested->selectedItems().isEmpty());
    // Unlike SubstitutionDialog, this does not compare the replacement with the word itself.
    OKBtn->setEnabled(!ToStr->text().trimmed().isEmpty());
}

// Returns true only when AddSubstitution reports success; Cancel and a blank replacement give
// false and leave the model alone.
bool ReplaceWithSuggestion(CategorizationModel& model, QWidget* parent, const QString& word, const QString& suggestion)
{
    ReplaceWordDialog dialog(parent);
    // Tested before the call, because calling an empty std::function throws. Without a provider
    // the user still has the suggestion passed in, ready in the replacement field.
    dialog.prepare(word, suggestion, replaceWordSuggestions() ? replaceWordSuggestions()(word) : QStringList());
    if (dialog.exec() != QDialog::Accepted || dialog.replacement().trimmed().isEmpty())
        return false;
    return AddSubstitution(model, word, dialog.replacement(), true, false);
}

} // namespace vx
