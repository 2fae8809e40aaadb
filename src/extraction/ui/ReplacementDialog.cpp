// The automatic replacement list's dialog and the spelling dictionary chooser.
#include "extraction/ui/ReplacementDialog.h"

#include "common/environment/ProgramState.h"
#include "common/strings/StringUtils.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "data/window/SpellingDictionaries.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ListEditing.h"
#include "engine/ui/model/ListSheets.h"
#include "extraction/AutocorrectList.h"
#include "extraction/ui/GridRows.h"
#include "extraction/ui/UnknownWordsWindow.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vx
{

namespace
{
    // The file dialog's two filters, the tab-delimited one second.
    QStringList replacementFilters()
    {
        // Export recognises the second entry by its text and passes index 1 for it, so swapping
        // the entries would swap the meaning of that index.
        return { QCoreApplication::translate("ReplacementDialog", "Automatic Replacement file (*.wrpl)"),
            QCoreApplication::translate("ReplacementDialog", "Tab delimited file (*.tab *.tsv)") };
    }
}

// The grid itself holds the list: load() fills it, the editing methods change its cells and call
// setModified(), and save() turns its rows back into lines. program_ is kept by reference, so the
// ProgramState must outlive the dialog. `model` is not set here; until the caller sets it,
// toSubstitution() does nothing.
ReplacementDialog::ReplacementDialog(const ProgramState& program, QWidget* parent)
    : QDialog(parent)
    , program_(program)
{
    setObjectName(QStringLiteral("ReplacementDlg"));
    setWindowTitle(tr("Automatic Replacements"));
    setSizeGripEnabled(true);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    const auto addButton = [this, left](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        left->addWidget(b);
        return b;
    };
    addBtn_ = addButton("AddBtn", tr("Add"));
    deleteBtn_ = addButton("DeleteBtn", tr("Delete"));
    editBtn_ = addButton("EditBtn", tr("Edit"));
    importBtn_ = addButton("ImportBtn", tr("Import..."));
    exportBtn_ = addButton("ExportBtn", tr("Export..."));
    substitutionBtn_ = addButton("SubstitutionBtn", tr("To Substitution"));
    // The stretch pushes Save and Close to the bottom, apart from the editing commands.
    left->addStretch(1);
    saveBtn_ = addButton("SaveBtn", tr("Save"));
    closeBtn_ = addButton("CloseBtn", tr("Close"));
    layout->addLayout(left);
    grid_ = new StringGrid(this);
    grid_->setObjectName(QStringLiteral("RGrid"));
    grid_->setColCount(2);
    grid_->setRowCount(2);
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    grid_->setCell(0, 0, tr("MISSPELLED FORM"));
    grid_->setCell(1, 0, tr("REPLACED WITH"));
    grid_->setColAlignment(0, Qt::AlignCenter);
    grid_->setColAlignment(1, Qt::AlignCenter);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(grid_, 1);
    resize(560, 400);

    // Shared by Add and Edit. The row is read before the inner dialog opens, so an accepted edit
    // goes to the row whose text was shown.
    auto ask = [this](bool edit) {
        SubstitutionDialog d(false, true, this);
        const int row = grid_->currentGridRow();
        if (edit) {
            d.FromS->setText(grid_->cell(0, row));
            d.ToS->setText(grid_->cell(1, row));
        }
        if (d.exec() != QDialog::Accepted)
            return;
        if (edit)
            editEntry(row, d.FromS->text(), d.ToS->text());
        else
            addEntry(d.FromS->text(), d.ToS->text());
    };
    // `ask` is captured by copy because the local lambda is gone once the constructor returns.
    connect(addBtn_, &QPushButton::clicked, this, [ask] { ask(false); });
    connect(editBtn_, &QPushButton::clicked, this, [ask] { ask(true); });
    connect(deleteBtn_, &QPushButton::clicked, this, &ReplacementDialog::deleteSelected);
    connect(saveBtn_, &QPushButton::clicked, this, &ReplacementDialog::save);
    connect(closeBtn_, &QPushButton::clicked, this, &ReplacementDialog::closeDialog);
    connect(substitutionBtn_, &QPushButton::clicked, this, &ReplacementDialog::toSubstitution);
    connect(importBtn_, &QPushButton::clicked, this, [this] {
        const QString name = QFileDialog::getOpenFileName(
            this, tr("Import"), QString(), replacementFilters().join(QStringLiteral(";;")));
        if (!name.isEmpty())
            importFrom(name);
    });
    connect(exportBtn_, &QPushButton::clicked, this, [this] {
        QString filter;
        const QStringList filters = replacementFilters();
        const QString name
            = QFileDialog::getSaveFileName(this, tr("Export"), QString(), filters.join(QStringLiteral(";;")), &filter);
        // Whatever filter text is not the tab-delimited one, an empty text included, counts as
        // index 0.
        if (!name.isEmpty())
            exportTo(name, filter == filters.value(1) ? 1 : 0);
    });
    // This follows the selection model the grid has now; if the grid were given another one, the
    // buttons would stop following the selection.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ReplacementDialog::refreshButtons);
    // Loading comes last because it ends in refreshButtons(), which needs the grid and the buttons
    // to exist.
    load();
}

// A failed read leaves `file` empty and the method carries on, so the old rows are cleared as for
// an empty list.
void ReplacementDialog::load()
{
    QStringList file;
    try {
        file = loadAutocorrectLines(autocorrectPath(program_.MakerDataFolder));
    } catch (const FileError& e) {
        ShowErrorMessage(e.message());
    }
    QList<QStringList> rows;
    for (const QString& line : std::as_const(file)) {
        const Correction c = correctionOf(line);
        rows << QStringList { c.first, c.second };
    }
    // Sorts without regard to case by form, then replacement. The tab sorts before letters, so
    // "cat" comes before "cats" whatever their replacements are. Entries that compare equal keep
    // their order from the file.
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) {
        return QString::compare(a[0] + u'\t' + a[1], b[0] + u'\t' + b[1], Qt::CaseInsensitive) < 0;
    });
    // One row more than the entries for the header, and never fewer than 2: five entries give 6
    // rows, none gives 2.
    grid_->setRowCount(std::max<int>(2, int(rows.size()) + 1));
    // Row 1 is blanked first because with no entries the loop below writes nothing, and an earlier
    // load's text would stay.
    grid_->setCell(0, 1, QString());
    grid_->setCell(1, 1, QString());
    for (int r = 0; r < rows.size(); ++r) {
        grid_->setCell(0, r + 1, rows[r][0]);
        grid_->setCell(1, r + 1, rows[r][1]);
    }
    grid_->autoSizeColumns(2);
    setModified(false);
}

// The comparison is exact and case-sensitive, so "Teh" and "teh" are different forms. The search
// starts below the header and returns the first match, or -1.
int ReplacementDialog::rowOf(const QString& form) const
{
    for (int r = 1; r < grid_->rowCount(); ++r)
        if (grid_->cell(0, r) == form)
            return r;
    return -1;
}

// A new form gets a row; a known form with another replacement is changed only after a yes; an
// identical pair only brings a message. With "teh" -> "the" in the table, adding "teh" -> "ten"
// asks first.
void ReplacementDialog::addEntry(const QString& form, const QString& replacement)
{
    const int r = rowOf(form);
    if (r < 0) {
        // The single empty row of an empty table takes the entry.
        int row = grid_->rowCount();
        // In a grid of 4 rows, `row` is 4 and the grid grows to 5, so the entry becomes the last
        // row. It is not sorted in until the next load().
        if (grid_->rowCount() == 2 && grid_->cell(0, 1).isEmpty() && grid_->cell(1, 1).isEmpty())
            row = 1;
        else
            grid_->setRowCount(row + 1);
        grid_->setCell(0, row, form);
        grid_->setCell(1, row, replacement);
        setModified(true);
    } else if (grid_->cell(1, r) != replacement) {
        if (AskYesNo(tr("Do you want to replace the following substitution: %1 -> %2").arg(form, grid_->cell(1, r)))) {
            grid_->setCell(1, r, replacement);
            setModified(true);
        }
    } else {
        ShowProgramMessage(tr("Substitution already exists!"));
    }
}

// The row is overwritten when the form is new or already its own. If another row has the form, the
// question and the change concern that row, and the edited one keeps its text. `row` must be a
// data row, 1 or higher, since row 0 is the header.
void ReplacementDialog::editEntry(int row, const QString& form, const QString& replacement)
{
    const int c = rowOf(form);
    if (c < 0 || c == row) {
        grid_->setCell(0, row, form);
        grid_->setCell(1, row, replacement);
        setModified(true);
    } else if (grid_->cell(1, c) != replacement) {
        if (AskYesNo(tr("Do you want to replace the following substitution: %1 -> %2").arg(form, grid_->cell(1, c)))) {
            grid_->setCell(1, c, replacement);
            setModified(true);
        }
    } else {
        ShowProgramMessage(tr("A substitution already exists!"));
    }
}

// Returns the selected data rows in ascending order, without the header or repeats.
// refreshButtons() relies on this when it takes the list's length as the number of selected rows.
QList<int> ReplacementDialog::selectedRows() const
{
    QList<int> rows;
    for (int r : grid_->selectedRows())
        if (r >= 1)
            rows << r;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void ReplacementDialog::deleteSelected()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    const QSet<int> gone(rows.begin(), rows.end());
    // The remaining rows are collected first and written back together, so no index shifts during
    // the loop. Deleting rows 2 and 3 of four leaves old rows 1 and 4 as rows 1 and 2.
    QList<QStringList> kept;
    for (int r = 1; r < grid_->rowCount(); ++r)
        if (!gone.contains(r))
            kept << QStringList { grid_->cell(0, r), grid_->cell(1, r) };
    setGridRows(*grid_, kept);
    setModified(true);
}

// Both save() and exportTo() write these lines, in the order the grid shows them and without the
// header.
QStringList ReplacementDialog::lines() const
{
    QStringList out;
    for (int r = 1; r < grid_->rowCount(); ++r)
        out << correctionLine({ grid_->cell(0, r), grid_->cell(1, r) });
    return out;
}

bool ReplacementDialog::save()
{
    try {
        saveAutocorrectLines(autocorrectPath(program_.MakerDataFolder), lines());
    } catch (const FileError& e) {
        ShowErrorMessage(e.message());
        return false;
    }
    // Reached only after a successful write, so a failed save leaves the changes marked and the
    // Save button enabled.
    setModified(false);
    return true;
}

// Leaves the modified flag alone: exporting a copy does not count as saving the program's own
// list.
bool ReplacementDialog::exportTo(const QString& chosenName, int filterIndex)
{
    try {
        saveAutocorrectLines(exchangeFileName(chosenName, filterIndex), lines());
    } catch (const FileError& e) {
        ShowErrorMessage(e.message());
        return false;
    }
    return true;
}

// Merges a file into the table, reports the counts and then offers the conflicts one by one. The
// file is read before anything else, so a read error leaves the table untouched.
void ReplacementDialog::importFrom(const QString& fileName)
{
    QStringList imported;
    try {
        LoadUnicodeStrings(imported, fileName);
    } catch (const FileError& e) {
        ShowErrorMessage(e.message());
        return;
    }
    QList<Correction> rows;
    // Blank rows are left out, so the placeholder row of an empty table does not become an entry.
    for (int r = 1; r < grid_->rowCount(); ++r)
        if (!(grid_->cell(0, r).isEmpty() && grid_->cell(1, r).isEmpty()))
            rows.append({ grid_->cell(0, r), grid_->cell(1, r) });
    const ImportResult result = importCorrections(rows, imported);
    QList<QStringList> table;
    for (const Correction& c : std::as_const(rows))
        table << QStringList { c.first, c.second };
    // The grid is rewritten before the conflicts are handled because their positions refer to
    // `rows`; from here on entry i stands in grid row i + 1.
    setGridRows(*grid_, table);
    if (result.newItems > 0)
        setModified(true);
    ShowProgramMessage(tr("Importation resulted in %1 new item(s), %2 duplicate(s), and %3 conflicting replacement(s)")
                           .arg(result.newItems)
                           .arg(result.duplicates)
                           .arg(result.conflicts.size()));
    if (result.withoutReplacement > 0)
        ShowProgramMessage(tr("%1 line(s) of %2 had no replacement and were not imported.")
                               .arg(result.withoutReplacement)
                               .arg(QFileInfo(fileName).fileName()));
    if (result.conflicts.isEmpty() || !AskYesNo(tr("Do you want to review conflicting replacements?")))
        return;
    // The question reads the replacement from the grid each time, so a second conflict for the
    // same form shows what was accepted a moment before.
    for (const auto& [row, c] : result.conflicts) {
        // Skips the header: a conflict at position 0 concerns grid row 1.
        const int r = row + 1;
        if (AskYesNo(tr("\"%1\" is currently being replaced by \"%2\". Do you want to replace it with \"%3\" instead?")
                         .arg(grid_->cell(0, r), grid_->cell(1, r), c.second))) {
            grid_->setCell(1, r, c.second);
            setModified(true);
        }
    }
}

void ReplacementDialog::toSubstitution()
{
    // Covers both a `model` function that was never set and one that returns null.
    CategorizationModel* m = model ? model() : nullptr;
    const QList<int> rows = selectedRows();
    if (!m || rows.isEmpty())
        return;
    QSet<int> done;
    for (int r : rows) {
        const QString form = grid_->cell(0, r), replacement = grid_->cell(1, r);
        // A row without a form is not passed on and stays in the table.
        if (form.isEmpty())
            continue;
        const bool added = AddSubstitution(*m, form, replacement, true, false);
        // A row leaves when the list now holds its substitution: added, or there already.
        const bool held = std::any_of(m->substitution.cbegin(), m->substitution.cend(), [&](const auto& row) {
            return row.first.compare(form.trimmed(), Qt::CaseInsensitive) == 0
                && row.second.compare(replacement.trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (added || held)
            done.insert(r);
    }
    // If no row was taken over, the table and its modified state stay as they were.
    if (done.isEmpty())
        return;
    // Rows are removed only after the loop above, which reads the grid by the original row
    // numbers.
    QList<QStringList> kept;
    for (int r = 1; r < grid_->rowCount(); ++r)
        if (!done.contains(r))
            kept << QStringList { grid_->cell(0, r), grid_->cell(1, r) };
    setGridRows(*grid_, kept);
    setModified(true);
}

// Both answers end in reject(), so exec() returns Rejected even when the list was saved.
void ReplacementDialog::closeDialog()
{
    if (modified_ && AskYesNo(tr("Do you want to save changes?")))
        save();
    reject();
}

// The flag is changed through here so that the Save button is updated along with it.
void ReplacementDialog::setModified(bool on)
{
    modified_ = on;
    refreshButtons();
}

// Runs after each change of the selection or the modified flag. Edit needs exactly one selected
// row, Delete and To Substitution at least one, and Save depends on the flag alone.
void ReplacementDialog::refreshButtons()
{
    const int selected = int(selectedRows().size());
    saveBtn_->setEnabled(modified_);
    deleteBtn_->setEnabled(selected >= 1);
    editBtn_->setEnabled(selected == 1);
    substitutionBtn_->setEnabled(selected >= 1);
}

void ChooseSpellingDictionaries(QWidget* parent, ProgramSpellChecker& spelling, const ProgramState& program,
    const TextProcessingOptions& options, OptionStore& settings, const std::function<void()>& changed)
{
    QDialog d(parent);
    d.setObjectName(QStringLiteral("ChooseDictionaryDlg"));
    d.setWindowTitle(QCoreApplication::translate("ReplacementDialog", "Choose spelling dictionary"));
    auto* layout = new QVBoxLayout(&d);
    auto* group
        = new QGroupBox(QCoreApplication::translate("ReplacementDialog", "Active spell checking dictionaries:"), &d);
    auto* inner = new QVBoxLayout(group);
    auto* list = new QListWidget(group);
    list->setObjectName(QStringLiteral("DictionaryList"));
    inner->addWidget(list);
    inner->addWidget(new QLabel(QCoreApplication::translate("ReplacementDialog",
                                    "More dictionaries come with the system's hunspell packages "
                                    "(hunspell-fr, hunspell-de-de...)."),
        group));
    layout->addWidget(group);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, &d);
    layout->addWidget(ok);
    QObject::connect(ok, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    const QStringList ticked = settings.value(QStringLiteral("DictionaryList")).toStringList();
    for (const QString& name : installedSpellingDictionaries(program)) {
        // Passing the list to the constructor inserts the item and makes the list its owner.
        auto* item = new QListWidgetItem(name, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    // Leaving the dialog without OK changes neither the settings nor the spell checker.
    if (d.exec() != QDialog::Accepted)
        return;
    // Built from the items shown, so a stored name that is no longer installed drops out when OK
    // is pressed.
    QStringList now;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            now << list->item(i)->text();
    // The ticks are stored first because the checker is then set up with the same settings object.
    settings.setValue(QStringLiteral("DictionaryList"), now);
    ConfiguredSpellChecker(spelling, options, settings);
    // The callback is optional, and calling an empty std::function would throw. It runs last,
    // after the checker has been set up.
    if (changed)
        changed();
}

} // namespace vx
