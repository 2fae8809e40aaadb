// "Delete Cases".
#include "data/ui/cases/DeleteCasesDialog.h"

#include "common/environment/ProjectState.h"
#include "common/ui/ProgramProgress.h"
#include "common/userio/Messages.h"
#include "data/casedesc/CaseDescription.h"
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vx
{

// Shows the project's cases as a list with check boxes and deletes the ticked ones from the
// project table. execute() drives it: fill() reads the cases through the data module, the user
// ticks, and only an accepted dialog reaches deleteTicked(). Each row carries its record number
// under Qt::UserRole, and the deletion goes by that number, not by the row's text or place.
// countTicked() keeps the title and the OK button in step with the ticks, so code that changes
// ticks while signals are blocked has to call it afterwards.
DeleteCasesDialog::DeleteCasesDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("DelMultipleDlg"));
    setWindowTitle(tr("Delete Cases"));
    setSizeGripEnabled(true);
    resize(520, 460);
    auto* l = new QVBoxLayout(this);
    RecordList = new QTreeWidget(this);
    RecordList->setObjectName(QStringLiteral("RecordList"));
    RecordList->setHeaderHidden(true);
    RecordList->setRootIsDecorated(false);
    RecordList->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(RecordList, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkBtn = buttons->button(QDialogButtonBox::Ok);
    OkBtn->setText(tr("Ok"));
    l->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(RecordList, &QTreeWidget::itemChanged, this, [this] { countTicked(); });
    connect(RecordList, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* all = menu.addAction(tr("Select all"));
        QAction* none = menu.addAction(tr("Unselect all"));
        QAction* chosen = menu.exec(RecordList->viewport()->mapToGlobal(at));
        // Closing the menu without a choice gives a null action, which matches neither entry, so
        // the ticks stay as they are.
        if (chosen != all && chosen != none)
            return;
        // itemChanged runs countTicked(), which walks the whole list: 1000 changed rows would mean
        // 1000 walks. One call after unblocking gives the same result.
        RecordList->blockSignals(true);
        for (int i = 0; i < RecordList->topLevelItemCount(); ++i)
            RecordList->topLevelItem(i)->setCheckState(0, chosen == all ? Qt::Checked : Qt::Unchecked);
        RecordList->blockSignals(false);
        countTicked();
    });
}

// Moves the shared data module through its cases, so the record it stood at is kept in `here` and
// gone back to after the loop.
void DeleteCasesDialog::fill()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DataModule& dm = project_.data;
    const qint64 here = dm.DataRecNo();
    // At least 1, because the progress figure divides by it. With 120 cases, the 30th shows 25.
    const qint64 total = std::max<qint64>(1, dm.filter().FilteredRecordCount());
    RecordList->blockSignals(true);
    RecordList->clear();
    // Off while the loop moves the current record. The catch below does not return, so a read that
    // fails with a std::exception still reaches the matching enable call.
    dm.controls().DisableDataControls();
    QTreeWidgetItem* current = nullptr;
    QElapsedTimer shown;
    shown.start();
    int n = 0;
    try {
        for (dm.DataFirst(); !dm.DataEof(); dm.DataNext()) {
            ++n;
            const qint64 r = dm.DataRecNo();
            auto* item = new QTreeWidgetItem(RecordList, { GetDesc(dm, project_.project, int(r), false) });
            item->setData(0, Qt::UserRole, r);
            item->setCheckState(0, r == here ? Qt::Checked : Qt::Unchecked);
            if (r == here)
                current = item;
            // Progress goes by elapsed time, not by case count, so fast reads are not slowed by
            // redrawing.
            if (shown.elapsed() > 200) {
                ShowProgress(tr("Reading"), false, std::round(100.0 * n / double(total)));
                shown.restart();
            }
        }
    } catch (const std::exception& e) {
        // The list shows the cases read so far; the user is told it is not whole.
        ShowErrorMessage(tr("Only %1 cases could be listed: %2")
                             .arg(RecordList->topLevelItemCount())
                             .arg(QString::fromUtf8(e.what())));
    }
    ShowProgress(tr("Creating record lists"), false, 100);
    if (here > 0)
        dm.DataGoTo(here);
    dm.controls().EnableDataControls();
    ShowProgress(QString(), false, 0);
    RecordList->blockSignals(false);
    if (RecordList->topLevelItemCount() > 0)
        RecordList->scrollToItem(RecordList->topLevelItem(0));
    // Null if the loop never met the record `here`, for example when the read broke off before it.
    if (current)
        RecordList->setCurrentItem(current);
    countTicked();
    QApplication::restoreOverrideCursor();
}

int DeleteCasesDialog::tickedCount() const
{
    int count = 0;
    for (int i = 0; i < RecordList->topLevelItemCount(); ++i)
        if (RecordList->topLevelItem(i)->checkState(0) == Qt::Checked)
            ++count;
    return count;
}

void DeleteCasesDialog::countTicked()
{
    const int count = tickedCount();
    OkBtn->setEnabled(count > 0);
    setWindowTitle(count > 0 ? tr("Delete %1 case(s)").arg(count) : tr("Delete Cases"));
}

int DeleteCasesDialog::deleteTicked()
{
    // The numbers are collected before the table is touched, so the loop below no longer depends
    // on the list.
    QList<qint64> records;
    for (int i = 0; i < RecordList->topLevelItemCount(); ++i)
        if (RecordList->topLevelItem(i)->checkState(0) == Qt::Checked)
            records << RecordList->topLevelItem(i)->data(0, Qt::UserRole).toLongLong();
    if (records.isEmpty())
        return 0;
    DataModule& dm = project_.data;
    VfpTable& t = projectTable(dm);
    dm.controls().DisableDataControls();
    try {
        for (qint64 r : records) {
            t.goTo(r);
            t.deleteRecord();
        }
        // Packed once, after the loop: a pack renumbers the records, so packing between deletions
        // would leave the remaining numbers pointing at other cases.
        PackProjectTable(dm, project_.project);
    } catch (...) {
        dm.controls().EnableDataControls();
        throw;
    }
    dm.controls().EnableDataControls();
    // The pack may have moved or removed the former current record, so the module restarts at the
    // first case.
    dm.DataFirst();
    project_.project.ProjectModified = true;
    project_.project.SettingsChanged = true;
    return int(records.size());
}

void DeleteCasesDialog::execute(const QString&, int, const QString&)
{
    fill();
    if (exec() == QDialog::Accepted)
        deleteTicked();
}

} // namespace vx
