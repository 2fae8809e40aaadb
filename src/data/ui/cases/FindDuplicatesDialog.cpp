// "Find Duplicate Cases" and "List of duplicate cases".
#include "data/ui/cases/FindDuplicatesDialog.h"

#include "common/environment/ProjectState.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "data/cases/Duplicates.h"
#include "data/filter/CaseFilter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/table/DbfLayout.h"
#include "data/text/FieldText.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vx
{

namespace
{
    // Name boxes: upper case, a letter first, then letters, digits and "_".
    void makeNameBox(QLineEdit* edit)
    {
        // Ten characters is the length limit of a field name in a DBF table.
        edit->setMaxLength(10);
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z][A-Za-z0-9_]*")), edit));
        // textEdited fires for the user's typing only, not for setText(), so the correction inside
        // does not call this handler again.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
            if (t != t.toUpper()) {
                // setText() puts the cursor at the end, so its place is saved and restored. Typing
                // "x" after the D of "DUP" gives "DXUP" with the cursor still at 2; the validator
                // admits only ASCII letters, whose upper case has the same length.
                const int at = edit->cursorPosition();
                edit->setText(t.toUpper());
                edit->setCursorPosition(at);
            }
        });
    }
} // namespace

// ---------------------------------------------------------------- the review

DuplicateListDialog::DuplicateListDialog(
    const ProjectContext& project, DuplicateSearch& search, const QStringList& variables, QWidget* parent)
    : QDialog(parent)
    , project_(project)
    , data_(project.data)
    , search_(search)
    , variables_(variables)
{
    setObjectName(QStringLiteral("DuplicateListDlg"));
    setWindowTitle(tr("List of duplicate cases"));
    setSizeGripEnabled(true);
    resize(760, 480);
    auto* l = new QVBoxLayout(this);
    DupGrid = new StringGrid(this);
    DupGrid->setObjectName(QStringLiteral("DupGrid"));
    l->addWidget(DupGrid, 1);
    auto* row = new QHBoxLayout;
    KeepBtn = new QPushButton(tr("Keep"), this);
    KeepBtn->setToolTip(tr("Keep every case of this group"));
    SaveBtn = new QPushButton(tr("Save"), this);
    SaveBtn->setToolTip(tr("Save table to disk"));
    PrintBtn = new QPushButton(tr("Print"), this);
    OKBtn = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr(" Cancel "), this);
    row->addWidget(KeepBtn);
    row->addWidget(SaveBtn);
    row->addWidget(PrintBtn);
    row->addStretch(1);
    row->addWidget(OKBtn);
    row->addWidget(cancel);
    l->addLayout(row);
    // The row is looked up at the click, and keepRow() itself turns down the header and rows
    // without a case number.
    connect(KeepBtn, &QPushButton::clicked, this, [this] { keepRow(DupGrid->currentGridRow()); });
    // The list saved or printed as it stands, the hidden group column left out.
    connect(SaveBtn, &QPushButton::clicked, this, [this] {
        // saveChooser is read when the button is clicked, so one set after construction is still
        // used.
        Settings settings = project_.settings();
        SaveTableToDisk(
            settings, project_.project, project_.progress, true, tr("Duplicate cases"), false,
            [this] { return visibleCells(); }, saveChooser);
    });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintTheGrid(tr("Duplicate cases"), DupGrid); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Builds the whole grid from the present state of the search. It runs before the window is shown
// and again after each "Keep", so nothing here may rely on an earlier fill. Reading the values
// moves the data module's current record, which is put back at the end.
void DuplicateListDialog::fill()
{
    DataModule& dm = data_;
    const qint64 here = dm.DataRecNo();
    // Primaries first, then duplicates; sorted on the group so that each group's rows are adjacent.
    QList<qint64> rows = search_.primaryRecords();
    // A record that is already listed as a primary is not added a second time, so each case has
    // one row.
    for (qint64 r : search_.duplicateRecords())
        if (!rows.contains(r))
            rows << r;
    // Orders by group, then by record number: records 7 and 3 of group 2 and record 9 of group 1
    // come out as 9, 3, 7. The shading below compares neighbouring rows and needs each group in
    // one run.
    std::stable_sort(rows.begin(), rows.end(), [this](qint64 a, qint64 b) {
        return std::pair(search_.groupIndexOf(a), a) < std::pair(search_.groupIndexOf(b), b);
    });
    DupGrid->beginUpdate();
    // One column for the case number, one for each variable and a last one for the group index:
    // two variables give four columns, with the group in column 3.
    DupGrid->setColCount(int(variables_.size()) + 2);
    // The header plus one row a case, but never below two, so a grid with no cases left still has
    // a row under its fixed header. Five cases give six rows.
    DupGrid->setRowCount(std::max<int>(2, int(rows.size()) + 1));
    DupGrid->setFixedRows(1);
    DupGrid->setCell(0, 0, tr("CASE NO."));
    DupGrid->setColAlignment(0, Qt::AlignCenter);
    for (int c = 0; c < variables_.size(); ++c) {
        DupGrid->setCell(c + 1, 0, variables_[c]);
        const int type = dm.fields().GetFieldTypeByName(variables_[c]);
        const bool text
            = type == int(FieldKind::String) || type == int(FieldKind::Memo) || type == int(FieldKind::Blob);
        DupGrid->setColAlignment(c + 1, text ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    const int groupCol = int(variables_.size()) + 1;
    for (int i = 0; i < rows.size(); ++i) {
        const qint64 r = rows[i];
        if (i % 50 == 0)
            ShowProgress(tr("Retrieving Duplicates"), false, 100.0 * i / rows.size());
        // The field reads below take their values from the current record, so the move has to come
        // first.
        dm.DataGoTo(r);
        DupGrid->setCell(0, i + 1, QString::number(r));
        for (int c = 0; c < variables_.size(); ++c) {
            const QString& name = variables_[c];
            const int type = dm.fields().GetFieldTypeByName(name);
            QString shown;
            // Documents are shown as plain text and cut after 500 characters, so that one long
            // text cannot swell the grid; the dots mark the cut.
            if (type == int(FieldKind::Memo) || type == int(FieldKind::Blob)) {
                shown = GetFieldPlainText(dm, name, search_.reading());
                if (shown.size() > 500)
                    shown = shown.left(500) + QStringLiteral("...");
            } else if (type == int(FieldKind::Integer)) {
                // An integer may stand for a coded value, so it goes through the variable's value
                // labels instead of being shown as read.
                shown = GetValueLabel(dm.variables(), dm.GetStringByName(name), name, false);
            } else {
                shown = dm.GetStringByName(name);
            }
            DupGrid->setCell(c + 1, i + 1, shown);
        }
        // The group index is kept as cell text for the shading loop below; visibleCells() drops
        // this column again.
        DupGrid->setCell(groupCol, i + 1, QString::number(search_.groupIndexOf(r)));
    }
    // Groups alternate in shade, so that where one ends is seen at once.
    int shade = 0;
    for (int i = 1; i <= rows.size(); ++i) {
        // The shade flips at each change of group: groups 1, 1, 2, 3 get shades 0, 0, 1, 0. Row 1
        // has no case above it to compare with, only the header, so it is left out of the test.
        if (i > 1 && DupGrid->cell(groupCol, i) != DupGrid->cell(groupCol, i - 1))
            shade ^= 1;
        if (shade)
            for (int c = 0; c <= groupCol; ++c)
                DupGrid->setCellColors(c, i, QColor(0xEE, 0xF3, 0xFA));
    }
    DupGrid->endUpdate();
    ShowProgress(tr("Sorting & Resizing Grid"), false, 100);
    DupGrid->setColWidth(groupCol, 0);
    DupGrid->autoSizeColumns(12);
    ShowProgress(QString(), false, 0);
    // Set to 0 once more because sizing the columns may have given the group column a width again.
    DupGrid->setColWidth(groupCol, 0);
    if (here > 0)
        dm.DataGoTo(here);
}

// Works on a copy of the cells, so taking off the last column leaves the grid itself with its
// group index.
QList<QStringList> DuplicateListDialog::visibleCells() const
{
    QList<QStringList> rows = gridCells(*DupGrid);
    for (QStringList& row : rows)
        if (!row.isEmpty())
            row.removeLast();
    return rows;
}

void DuplicateListDialog::keepRow(int row)
{
    // Row 0 is the header, and the current row can lie outside the grid when nothing is selected.
    if (row < 1 || row >= DupGrid->rowCount())
        return;
    bool ok = false;
    // The record number is read back from the first column. An empty cell does not convert, so the
    // blank row of an empty grid is ignored.
    const qint64 record = DupGrid->cell(0, row).toLongLong(&ok);
    if (!ok)
        return;
    // The search holds the groups, so the change is made there and the grid rebuilt from it. The
    // caller's search object is the same one, which is how a kept group also escapes the deletion
    // after this window closes.
    search_.keepGroup(record);
    fill();
}

// ---------------------------------------------------------------- the search

FindDuplicatesDialog::FindDuplicatesDialog(const ProjectContext& project, CaseReading reading, QWidget* parent)
    : QDialog(parent)
    , project_(project)
    , reading_(std::move(reading))
{
    setObjectName(QStringLiteral("FindDuplicatesDlg"));
    setWindowTitle(tr("Find Duplicate Cases"));
    setMinimumSize(460, 403);
    setSizeGripEnabled(true);
    auto* l = new QHBoxLayout(this);
    auto* match = new QGroupBox(tr("Match cases on: "), this);
    auto* ml = new QVBoxLayout(match);
    VarList = new QListWidget(match);
    VarList->setObjectName(QStringLiteral("VarList"));
    VarList->setContextMenuPolicy(Qt::CustomContextMenu);
    ml->addWidget(VarList);
    l->addWidget(match, 1);
    connect(VarList, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* all = menu.addAction(tr("Select All"));
        QAction* none = menu.addAction(tr("Unselect All"));
        QAction* chosen = menu.exec(VarList->viewport()->mapToGlobal(at));
        // A dismissed menu gives null, which equals neither action. Signals stay on here, so each
        // changed tick runs refreshButtons().
        if (chosen == all || chosen == none)
            for (int i = 0; i < VarList->count(); ++i)
                VarList->item(i)->setCheckState(chosen == all ? Qt::Checked : Qt::Unchecked);
    });
    connect(VarList, &QListWidget::itemChanged, this, [this] { refreshButtons(); });

    auto* right = new QVBoxLayout;
    auto* action = new QGroupBox(tr("Action"), this);
    auto* al = new QGridLayout(action);
    isActionDelete = new QRadioButton(tr("Delete duplicates"), action);
    isActionVariable = new QRadioButton(tr("Create an indicator variable"), action);
    ReviewCbk = new QCheckBox(tr("Review cases before deletion"), action);
    ReviewCbk->setChecked(true);
    VarName = new QLineEdit(QStringLiteral("DUPLICATE"), action);
    isIndex = new QCheckBox(tr("Create an index variable"), action);
    RecVarName = new QLineEdit(QStringLiteral("SEQUENCE"), action);
    ApplyFilterCbk = new QCheckBox(tr("Filter data:"), action);
    PDCases = new QRadioButton(tr("Primary && Duplicate Cases"), action);
    DCases = new QRadioButton(tr("Duplicate Cases Only"), action);
    UPCases = new QRadioButton(tr("Unique and Primary Cases"), action);
    makeNameBox(VarName);
    makeNameBox(RecVarName);
    // `r` counts the grid rows. A widget that shares its row with the next one uses plain r, and
    // the last one in the row uses r++, as with the label and VarName, both on row 3.
    int r = 0;
    al->addWidget(isActionDelete, r++, 0, 1, 2);
    al->addWidget(ReviewCbk, r++, 1);
    al->addWidget(isActionVariable, r++, 0, 1, 2);
    al->addWidget(new QLabel(tr("Name:"), action), r, 0);
    al->addWidget(VarName, r++, 1);
    al->addWidget(isIndex, r, 0);
    al->addWidget(RecVarName, r++, 1);
    al->addWidget(ApplyFilterCbk, r++, 0, 1, 2);
    for (QRadioButton* b : { PDCases, DCases, UPCases })
        al->addWidget(b, r++, 1);
    // The filter's three choices are a group of their own, apart from the two actions.
    auto* filterGroup = new QButtonGroup(this);
    for (QRadioButton* b : { PDCases, DCases, UPCases })
        filterGroup->addButton(b);
    auto* actionGroup = new QButtonGroup(this);
    actionGroup->addButton(isActionDelete);
    actionGroup->addButton(isActionVariable);
    // Both defaults can be on together only because the two button groups are separate; radio
    // buttons under one parent otherwise exclude each other.
    isActionVariable->setChecked(true);
    PDCases->setChecked(true);
    right->addWidget(action);
    right->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    right->addWidget(buttons);
    l->addLayout(right);
    // OK goes through search() first, and the dialog closes only if that returns true.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (search())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected last, after OKBtn and all the boxes exist, because refreshButtons() uses every one
    // of them. The defaults set above therefore cause no calls.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*> {
             isActionDelete, isActionVariable, isIndex, ApplyFilterCbk, ReviewCbk })
        connect(b, &QAbstractButton::toggled, this, [this] { refreshButtons(); });
    for (QLineEdit* e : { VarName, RecVarName })
        connect(e, &QLineEdit::textChanged, this, [this] { refreshButtons(); });
}

FindDuplicatesDialog::~FindDuplicatesDialog() = default;

// Has to run before the window is shown, as the constructor leaves the variable list empty. It
// starts the list afresh with nothing ticked, so OK is off until the user chooses a variable.
void FindDuplicatesDialog::prepare()
{
    // Setting a check state emits itemChanged, so signals are blocked while the list grows and the
    // buttons are refreshed once at the end.
    VarList->blockSignals(true);
    VarList->clear();
    DataModule& dm = project_.data;
    // Field 0 and R3C_N0 are not offered for matching.
    for (int i = 1; i < dm.fields().DataFieldCount(); ++i) {
        const QString name = dm.fields().GetFieldName(i);
        if (name.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) == 0)
            continue;
        auto* item = new QListWidgetItem(name, VarList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    VarList->blockSignals(false);
    refreshButtons();
}

// Replaces the ticks as a whole: a variable not in `names` is unticked, and a name the list does
// not hold is ignored. Names are compared with regard to case.
void FindDuplicatesDialog::setChecked(const QStringList& names)
{
    for (int i = 0; i < VarList->count(); ++i)
        VarList->item(i)->setCheckState(names.contains(VarList->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

void FindDuplicatesDialog::refreshButtons()
{
    bool any = false;
    for (int i = 0; i < VarList->count(); ++i)
        any = any || VarList->item(i)->checkState() == Qt::Checked;
    const bool indicator = isActionVariable->isChecked();
    // OK needs a ticked variable. Creating an indicator also needs its name, and an index name if
    // that box is ticked: with "DUPLICATE" and an empty index name, OK is on only while isIndex is
    // off. For a deletion the names do not count.
    OKBtn->setEnabled(any
        && (!indicator
            || (!VarName->text().trimmed().isEmpty()
                && (!isIndex->isChecked() || !RecVarName->text().trimmed().isEmpty()))));
    ReviewCbk->setEnabled(!indicator);
    for (QWidget* w : std::initializer_list<QWidget*> { VarName, isIndex, ApplyFilterCbk, PDCases, DCases, UPCases })
        w->setEnabled(indicator);
    RecVarName->setEnabled(indicator && isIndex->isChecked());
}

// Runs the search over the ticked variables, then either writes the indicator or deletes the
// duplicates. The result tells only whether to close: it is false when nothing is ticked or the
// user declines to overwrite, and true after success, a stop, an error or a cancelled review. Once
// the search has been started, each way out calls finish().
bool FindDuplicatesDialog::search()
{
    QStringList variables;
    for (int i = 0; i < VarList->count(); ++i)
        if (VarList->item(i)->checkState() == Qt::Checked)
            variables << VarList->item(i)->text();
    if (variables.isEmpty())
        return false;
    const bool indicator = isActionVariable->isChecked();
    DataModule& dm = project_.data;
    const qint64 here = dm.DataRecNo();
    // Afterwards, on every path: the filter on when "Filter data:" is ticked (indicator only), else off.
    auto finish = [&] {
        ShowProgress(QString(), false, 0);
        const bool filter = indicator && ApplyFilterCbk->isChecked();
        if (!filter && CaseFilterIsActive(project_.project)) {
            project_.project.FilterOn = false;
            bool off = false;
            dm.filter().SetFiltered(off);
        }
        if (here > 0)
            dm.DataGoTo(here);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DuplicateSearch s(dm, variables, reading_);
    // Cleared before the run, so that a stop requested during earlier work does not end this one.
    project_.progress.StopRequested = false;
    ProgramReporter reporter(project_.progress);
    bool completed = false;
    try {
        completed = s.run(reporter);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        finish();
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return true;
    }
    QApplication::restoreOverrideCursor();
    // The run ended before its end without an error, so its groups are incomplete and nothing is
    // written or deleted.
    if (!completed) {
        finish();
        return true;
    }
    if (!s.hasDuplicates()) {
        ShowProgramMessage(tr("No duplicates!"));
        finish();
        return true;
    }
    try {
        if (indicator) {
            const QString name = VarName->text().trimmed();
            const QString index = isIndex->isChecked() ? RecVarName->text().trimmed() : QString();
            // Only names that are already fields need consent. The index name is empty when no
            // index is wanted and is skipped; if both exist, the question reads "DUPLICATE &
            // SEQUENCE".
            QStringList existing;
            for (const QString& n : { name, index })
                if (!n.isEmpty() && dm.fields().GetFieldIndex(n) >= 0)
                    existing << n;
            if (!existing.isEmpty()
                && !AskYesNo(tr("Do you want to overwrite %1?").arg(existing.join(QStringLiteral(" & "))))) {
                finish();
                return false;
            }
            s.writeIndicator(project_.project, name, index, reporter);
            if (ApplyFilterCbk->isChecked()) {
                // 0 stands for primary and duplicate cases, 1 for duplicates only, 2 for unique
                // and primary cases. The filter tests the indicator variable, so it can be applied
                // only after writeIndicator().
                const int choice = DCases->isChecked() ? 1 : UPCases->isChecked() ? 2 : 0;
                project_.project.FilterCondition.clear();
                ApplyCaseFilter(dm, project_.project, DuplicateFilterText(name, choice));
            }
        } else {
            const int found = int(s.duplicateRecords().size());
            if (ReviewCbk->isChecked()) {
                // The list works on `s` by reference, so groups kept there are gone from
                // duplicateRecords() when it is read again below.
                DuplicateListDialog list(project_, s, variables, this);
                list.fill();
                const bool ok = review ? review(list) : list.exec() == QDialog::Accepted;
                if (!ok) {
                    finish();
                    return true;
                }
            }
            // Counted again after the review. If every group was kept, this is 0 and no question
            // is asked.
            const int left = int(s.duplicateRecords().size());
            if (left > 0) {
                const QString question = found == 1
                    ? tr("One duplicate case has been found! Do you want to delete it?")
                    : tr("%1 duplicate cases have been found! Do you want to delete them?").arg(left);
                if (AskYesNo(question))
                    s.deleteDuplicates(project_.project, reporter);
            }
        }
    } catch (const std::exception& e) {
        finish();
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return true;
    }
    finish();
    return true;
}

// The variable list is rebuilt at each opening, so it follows the fields the project has now and
// drops the ticks of the last search.
void FindDuplicatesDialog::execute(const QString&, int, const QString&)
{
    prepare();
    exec();
}

} // namespace vx
