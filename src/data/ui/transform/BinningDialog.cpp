// "Binning".
#include "data/ui/transform/BinningDialog.h"

#include "common/environment/ProjectState.h"
#include "common/ui/ProgramProgress.h"
#include "common/userio/Messages.h"
#include "data/filter/CaseFilter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectTable.h"
#include "data/table/DbfLayout.h"
#include "data/ui/variables/DestinationBox.h"
#include "data/variables/VariableInfo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // Reads a typed or stored number with either decimal separator: the comma becomes a point and
    // the C locale parses the result, so "3,5" and "3.5" both give 3.5 whatever the system locale.
    // "1,234.5" turns into "1.234.5" and is refused, as is blank text. The target is written even
    // on failure, so callers must test the result first.
    bool binningDialogReadNumber(const QString& text, double* value)
    {
        QString t = text.trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        *value = QLocale::c().toDouble(t, &ok);
        return ok;
    }

    // Runs a pass over every case of the table in its natural order with the filter switched off, then
    // puts both back.
    template <typename F> void naturalPass(const ProjectContext& project, F&& perCase)
    {
        DataModule& dm = project.data;
        VfpTable& t = projectTable(dm);
        // The sort index is closed so that the records come in their stored order; load and
        // OKBtnClick both rely on this to meet the same case at the same position.
        CloseSortIndex(dm, project.project);
        const bool filtered = t.isFiltered();
        t.setFiltered(false);
        dm.controls().DisableDataControls();
        // Shared by the normal and the failing exit. The filter goes back to the state found on
        // entry, not simply to on, so a table that was unfiltered stays so.
        auto restore = [&] {
            t.setFiltered(filtered);
            ReopenSortIndex(dm, project.project);
            dm.controls().EnableDataControls();
            ShowProgress(QString(), false, 0);
        };
        try {
            for (t.first(); !t.eof(); t.next())
                perCase(t);
        } catch (...) {
            restore();
            throw;
        }
        restore();
    }
} // namespace

BinningDialog::BinningDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("BinningDlg"));
    setWindowTitle(tr("Binning"));
    setSizeGripEnabled(true);
    resize(560, 520);
    auto* l = new QVBoxLayout(this);
    auto* dest = new DestinationBox(project_, this);
    dest->setTitle(tr("Destination"));
    isOverwrite = dest->isOverwrite;
    isNew = dest->isNew;
    NewVarName = dest->NewVarName;
    isOverwrite->setChecked(true);
    l->addWidget(dest);

    auto* group = new QGroupBox(tr("Binning:"), this);
    auto* g = new QGridLayout(group);
    seBins = new QSpinBox(group);
    seBins->setMinimum(2);
    seBins->setMaximum(20);
    isEqualIntervals = new QRadioButton(tr("Equal intervals"), group);
    isEqualFrequencies = new QRadioButton(tr("Equal frequencies"), group);
    edtStart = new QLineEdit(group);
    edtInc = new QLineEdit(group);
    rbIncludeBoundary = new QRadioButton(tr("Include upper boundary (<=)"), group);
    rbExcludeBoundary = new QRadioButton(tr("Exclude upper boundary (<)"), group);
    btnGenerate = new QPushButton(tr("Generate"), group);
    // The four radio buttons have the same parent, so Qt would by itself treat them as one
    // exclusive set. The two button groups let one method and one boundary rule be checked at the
    // same time.
    auto* methods = new QButtonGroup(this);
    methods->addButton(isEqualIntervals);
    methods->addButton(isEqualFrequencies);
    auto* rules = new QButtonGroup(this);
    rules->addButton(rbIncludeBoundary);
    rules->addButton(rbExcludeBoundary);
    isEqualIntervals->setChecked(true);
    rbIncludeBoundary->setChecked(true);
    g->addWidget(new QLabel(tr("Number of bins:"), group), 0, 0);
    g->addWidget(seBins, 0, 1);
    g->addWidget(new QLabel(tr("Method:"), group), 1, 0);
    g->addWidget(isEqualIntervals, 1, 1);
    g->addWidget(isEqualFrequencies, 1, 2);
    g->addWidget(new QLabel(tr("Start:"), group), 2, 0);
    g->addWidget(edtStart, 2, 1);
    g->addWidget(new QLabel(tr("Increment:"), group), 2, 2);
    g->addWidget(edtInc, 2, 3);
    g->addWidget(new QLabel(tr("Boundaries:"), group), 3, 0);
    g->addWidget(rbIncludeBoundary, 3, 1);
    g->addWidget(rbExcludeBoundary, 3, 2);
    g->addWidget(btnGenerate, 3, 3);
    BinGrid = new QTableWidget(0, 3, group);
    BinGrid->setObjectName(QStringLiteral("BinGrid"));
    BinGrid->setHorizontalHeaderLabels({ tr("Label"), tr("Upper boundary"), tr("Frequency") });
    BinGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    BinGrid->verticalHeader()->hide();
    g->addWidget(BinGrid, 4, 0, 1, 4);
    l->addWidget(group, 1);
    lblWarning = new QLabel(this);
    lblWarning->setStyleSheet(QStringLiteral("color: #B00000"));
    lblWarning->hide();
    l->addWidget(lblWarning);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr(" Cancel"));
    l->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (OKBtnClick())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnGenerate, &QPushButton::clicked, this, [this] { btnGenerateClick(); });
    connect(seBins, &QSpinBox::valueChanged, this, [this] { RefreshButtons(true); });
    // The signal fires for the button switched off as well as for the one switched on; acting on
    // the second alone gives one refresh per choice.
    for (QRadioButton* b : { isEqualIntervals, isEqualFrequencies, rbIncludeBoundary, rbExcludeBoundary })
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RefreshButtons(true);
        });
    // These edits are read when Enter is pressed or the focus leaves, not at each keystroke, so
    // half-typed numbers do not reach the bins. A new start or increment does not count as a
    // structural change, hence the false.
    for (QLineEdit* e : { edtStart, edtInc })
        connect(e, &QLineEdit::editingFinished, this, [this] { RefreshButtons(false); });
    // The table emits cellChanged for changes made by code too. The updating_ flag keeps the
    // writes of fillControls and of the undo in editCell from coming back as user edits.
    connect(BinGrid, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!updating_)
            editCell(row, column, BinGrid->item(row, column)->text());
    });
}

// Keeps one text per case in valueTexts_, blank for a missing one, and builds the bins from the
// non-blank texts. OKBtnClick later looks the texts up by position, so the list must keep a place
// for the missing cases.
bool BinningDialog::load(const QString& variable)
{
    variable_ = variable;
    valueTexts_.clear();
    NewVarName->clear();
    isOverwrite->setChecked(true);
    setWindowTitle(tr("Binning %1").arg(variable));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int index = project_.data.fields().GetFieldIndex(variable);
    const qint64 total = std::max<qint64>(1, project_.data.DataRecordCount());
    try {
        naturalPass(project_, [&](VfpTable& t) {
            const QString text = t.text(index).trimmed();
            valueTexts_ << (IsMissingCode(project_.data.variables(), variable, text) ? QString() : text);
            if (valueTexts_.size() % 500 == 0)
                ShowProgress(tr("Variable Transformation"), false, 100.0 * valueTexts_.size() / double(total));
        });
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
    QStringList present;
    for (const QString& t : valueTexts_)
        if (!t.isEmpty())
            present << t;
    binning_ = std::make_unique<Binning>(present.join(QLatin1Char('\t')), variable);
    updating_ = true;
    // The limit follows the distinct values but stays between 2 and 20: 1 distinct value gives 2,
    // 7 give 7 and 50 give 20. Lowering it can change the spin box's value and fire its signal;
    // updating_ stops RefreshButtons from then copying the previous variable's start and increment
    // into the new bins.
    seBins->setMaximum(std::max(2, std::min(binning_->distinctCount(), 20)));
    updating_ = false;
    binning_->SetBinCount(5);
    binning_->Compute(true);
    fillControls();
    updateWarning();
    QApplication::restoreOverrideCursor();
    return binning_->valid();
}

// Copies the controls into binning_ without recomputing; the grid stays as it is until Generate is
// pressed. It does nothing before a variable is loaded or while the code itself sets the controls.
void BinningDialog::RefreshButtons(bool structural)
{
    if (updating_ || !binning_)
        return;
    const bool intervals = isEqualIntervals->isChecked();
    edtStart->setEnabled(intervals);
    edtInc->setEnabled(intervals);
    binning_->SetBinCount(seBins->value());
    double x = 0;
    if (binningDialogReadNumber(edtInc->text(), &x))
        binning_->SetIncrement(x);
    if (binningDialogReadNumber(edtStart->text(), &x))
        binning_->SetStart(x);
    binning_->setEqualIntervals(intervals);
    binning_->setIncludeUpperBoundary(rbIncludeBoundary->isChecked());
    // The mark is set here and cleared in btnGenerateClick. A change of the bin count followed by
    // a new increment therefore still counts as structural at the next Generate.
    if (structural)
        structureChanged_ = true;
}

void BinningDialog::btnGenerateClick()
{
    if (!binning_)
        return;
    binning_->Compute(structureChanged_);
    fillControls();
    updateWarning();
    structureChanged_ = false;
}

// Shows the state of binning_ in the grid and the controls. The flag must be set throughout, since
// setItem, setValue and setChecked emit signals that would otherwise call editCell or
// RefreshButtons with the controls half filled.
void BinningDialog::fillControls()
{
    updating_ = true;
    const std::vector<BinningClass>& bins = binning_->bins();
    BinGrid->setRowCount(int(bins.size()));
    for (int k = 0; k < int(bins.size()); ++k) {
        auto* label = new QTableWidgetItem(bins[size_t(k)].label);
        auto* upper = new QTableWidgetItem(Binning::numberText(bins[size_t(k)].upper));
        upper->setTextAlignment(Qt::AlignCenter);
        auto* frequency = new QTableWidgetItem(QString::number(bins[size_t(k)].frequency));
        frequency->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        frequency->setFlags(frequency->flags() & ~Qt::ItemIsEditable);
        BinGrid->setItem(k, 0, label);
        BinGrid->setItem(k, 1, upper);
        BinGrid->setItem(k, 2, frequency);
    }
    seBins->setValue(binning_->binCount());
    (binning_->equalIntervals() ? isEqualIntervals : isEqualFrequencies)->setChecked(true);
    edtStart->setText(Binning::numberText(binning_->start()));
    edtInc->setText(Binning::numberText(binning_->increment()));
    // Set here as well, because RefreshButtons, which does the same, returns at once while
    // updating_ is set.
    edtStart->setEnabled(binning_->equalIntervals());
    edtInc->setEnabled(binning_->equalIntervals());
    updating_ = false;
}

void BinningDialog::updateWarning()
{
    const int outside = binning_ ? binning_->OutsideCount() : 0;
    lblWarning->setText(tr("WARNING: %1 item(s) outside ranges will be stored as missing").arg(outside));
    lblWarning->setVisible(outside > 0);
}

// Expects the cell to hold the new text already. A refused edit is undone from the stored bin,
// while an accepted boundary is read back from the cell further down and not from the argument, so
// a direct caller must fill the cell first.
bool BinningDialog::editCell(int row, int column, const QString& text)
{
    if (!binning_ || row < 0 || row >= int(binning_->bins().size()))
        return false;
    const BinningClass& bin = binning_->bins()[size_t(row)];
    auto restore = [&](const QString& previous) {
        updating_ = true;
        BinGrid->item(row, column)->setText(previous);
        updating_ = false;
    };
    if (column == 0) {
        if (text.trimmed().isEmpty()) {
            ShowProgramMessage(tr("Label cannot be blank"));
            restore(bin.label);
            return false;
        }
        binning_->setLabel(row, text);
        return true;
    }
    if (column != 1)
        return false;
    double x = 0;
    // The boundaries must keep rising strictly. With 10, 20 and 30 the middle one may become 25,
    // but not 10 or 30; the first row has no limit below and the last none above.
    const std::vector<BinningClass>& bins = binning_->bins();
    const bool ok = binningDialogReadNumber(text, &x) && (row == 0 || x > bins[size_t(row - 1)].upper)
        && (row + 1 >= int(bins.size()) || x < bins[size_t(row + 1)].upper);
    if (!ok) {
        ShowProgramMessage(tr("The new upper boundary creates bin overlaps"));
        restore(Binning::numberText(bin.upper));
        return false;
    }
    // The boundaries of the whole grid go back as shown, the edited one included. The grid is then
    // refilled from binning_, so that it shows the bins' own state.
    for (int k = 0; k < BinGrid->rowCount(); ++k) {
        double u = 0;
        if (binningDialogReadNumber(BinGrid->item(k, 1)->text(), &u))
            binning_->setUpper(k, u);
    }
    binning_->UpdateBins(false);
    fillControls();
    updateWarning();
    return true;
}

// The order matters: the name checks and the question come first, so a refusal leaves the table as
// it was. Then the field gets its type, the codes are written, and the labels are saved at the
// end.
bool BinningDialog::OKBtnClick()
{
    if (!binning_ || !binning_->valid())
        return false;
    DataModule& dm = project_.data;
    const bool overwrite = isOverwrite->isChecked();
    const QString target = overwrite ? variable_ : NewVarName->text().trimmed();
    if (target.isEmpty() || CheckFilterVariable(project_.project, target, project_.data.reporter()))
        return false;
    if (!overwrite && target == variable_) {
        ShowProgramMessage(tr("Conflict in variable names"));
        return false;
    }
    const int existing = dm.fields().GetFieldIndex(target);
    // A new name that already exists in the table is asked about too, just like overwriting the
    // binned variable itself.
    if ((overwrite || existing >= 0) && !AskYesNo(tr("Do you want to overwrite %1?").arg(target)))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The destination becomes (or is made) an integer variable.
        const bool isInteger = existing >= 0 && dm.fields().GetFieldType(existing) == int(FieldKind::Integer);
        // Changing the binned field in place does not lose the values still to be coded, since
        // valueTexts_ has held their texts since load.
        if (!isInteger) {
            dm.controls().disableControlsDirect();
            // The table is closed while its structure changes and reopened on both exits. For an
            // existing SCORE the request reads "SCORE,SCORE,Integer,4,NULL"; a new one goes into
            // the first argument as "SCORE,Integer,4,NULL".
            dm.CloseTable();
            try {
                if (existing >= 0)
                    dm.RestructureTable(
                        QString(), QString(), target + QLatin1Char(',') + target + QStringLiteral(",Integer,4,NULL"));
                else
                    dm.RestructureTable(target + QStringLiteral(",Integer,4,NULL"), QString(), QString());
            } catch (...) {
                ReopenDatafile(dm, project_.project);
                dm.controls().EnableDataControls();
                throw;
            }
            ReopenDatafile(dm, project_.project);
            dm.controls().EnableDataControls();
        }
        // Looked up again after the restructuring, because the earlier index is negative for a
        // variable that has just been made.
        const int index = projectTable(dm).fieldIndex(target);
        int i = 0;
        QElapsedTimer shown;
        shown.start();
        setEnabled(false);
        naturalPass(project_, [&](VfpTable& t) {
            // The counter follows the cases in the order load met them, so text i belongs to
            // record i. A case past the end of the list is written as missing.
            const QString text = i < valueTexts_.size() ? valueTexts_[i] : QString();
            ++i;
            double x = 0;
            // Missing and unreadable values get -1, and a negative answer from BinOf is treated
            // alike: the field is cleared for that case.
            const int code = text.isEmpty() || !binningDialogReadNumber(text, &x) ? -1 : binning_->BinOf(x);
            t.edit();
            if (code < 0)
                t.clearValue(index);
            else
                t.setValue(index, code);
            t.post();
            if (shown.elapsed() >= 250) {
                ShowProgress(tr("Variable Transformation"), false, 100.0 * i / std::max<double>(1, valueTexts_.size()));
                shown.restart();
            }
        });
        setEnabled(true);
        if (VariableInfo* v = FindVariableInfo(project_.data.variables(), target)) {
            v->linkTo = -1;
            v->valueLabels.clear();
            for (const BinningClass& b : binning_->bins())
                // Stored as typed: the label reader takes the text between the outer quotes as it
                // stands, so a doubled quote would show doubled wherever the label is shown.
                v->valueLabels << QStringLiteral("%1 = '%2'").arg(b.code).arg(b.label);
        }
        SaveValueLabelsFile(project_.data.variables(), project_.project);
        SaveVariableStructure(project_.data.variables(), project_.project);
    } catch (const std::exception& e) {
        // The exception can come from inside the pass, after the dialog was disabled, so it is
        // enabled again here too.
        setEnabled(true);
        QApplication::restoreOverrideCursor();
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
    QApplication::restoreOverrideCursor();
    project_.project.ProjectModified = true;
    project_.project.SettingsChanged = true;
    return true;
}

void BinningDialog::execute(const QString& variable, int, const QString&)
{
    if (variable.isEmpty())
        return;
    if (!load(variable)) {
        ShowProgramMessage(tr("The values of %1 are no numbers: nothing to bin.").arg(variable));
        return;
    }
    exec();
}

} // namespace vx
