// "Date tranformation".
#include "data/ui/periods/TransformDateDialog.h"

#include "common/environment/ProjectState.h"
#include "common/ui/ProgramProgress.h"
#include "common/userio/Messages.h"
#include "data/filter/CaseFilter.h"
#include "data/periods/DatePeriods.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectTable.h"
#include "data/table/DbfLayout.h"
#include "data/ui/variables/DestinationBox.h"
#include "data/variables/VariableInfo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace vx
{

namespace
{
    // Rewrites a date variable, or fills another one, with period codes or dates. The dialog
    // collects the kind and the target, and OKBtnClick asks its questions before it hands them to
    // TransformDateVariable. That pass reads the source values as text, adds or changes the target
    // column if needed, then writes the results, matching text to record by position. Both walks
    // therefore need the same order, with the filter and the sort index off. Labels, settings
    // files and project marks follow once the records are written.
    struct KindButton {
        const char* caption;
        int kind;
    };
    // The numbers go to TransformDateVariable unchanged and are compared there with PeriodKind
    // values, so they must agree with that enumeration.
    const KindButton kKinds[] = { { QT_TRANSLATE_NOOP("vx::TransformDateDialog", "Decades"), 6 },
        { QT_TRANSLATE_NOOP("vx::TransformDateDialog", "Years"), 5 },
        { QT_TRANSLATE_NOOP("vx::TransformDateDialog", "Quarters && Years"), 4 },
        { QT_TRANSLATE_NOOP("vx::TransformDateDialog", "Months && Years"), 3 },
        { QT_TRANSLATE_NOOP("vx::TransformDateDialog", "Months (12)"), 2 },
        { QT_TRANSLATE_NOOP("vx::TransformDateDialog", "Week days (7)"), 1 },
        { QT_TRANSLATE_NOOP("vx::TransformDateDialog", "Month days (31)"), 10 },
        { QT_TRANSLATE_NOOP("vx::TransformDateDialog", "Weeks (starting date)"), 7 },
        { QT_TRANSLATE_NOOP("vx::TransformDateDialog", "Hours (24)"), 8 } };
}

int TransformDateVariable(const ProjectContext& project, const QString& source, const QString& target, int kind)
{
    DataModule& dm = project.data;
    // These two kinds store a date in the target; the others store an integer code.
    const bool dateTarget = kind == int(PeriodKind::Weeks) || kind == int(PeriodKind::DateAndTime);
    const QString definition = dateTarget ? QStringLiteral(",Date,8,NULL") : QStringLiteral(",Integer,4,NULL");
    CloseSortIndex(dm, project.project);
    // Every source value as text first, so that a source rewritten in place is read before its change.
    QStringList texts;
    {
        VfpTable& t = projectTable(dm);
        const bool filtered = t.isFiltered();
        t.setFiltered(false);
        const int s = t.fieldIndex(source);
        // A null becomes an empty text instead of being skipped, so that texts[i] still belongs to
        // record i in the second walk.
        for (t.first(); !t.eof(); t.next())
            texts << (t.isNull(s) ? QString() : t.text(s));
        t.setFiltered(filtered);
    }
    const int existing = dm.fields().GetFieldIndex(target);
    const int wanted = dateTarget ? int(FieldKind::Date) : int(FieldKind::Integer);
    QString add, change;
    // A missing target is added, one of another type is converted, and one of the right type needs
    // no restructuring. For a target Q and an integer kind, the first case gives
    // "Q,Integer,4,NULL" and the second "Q,Q,Integer,4,NULL".
    if (existing < 0)
        add = target + definition;
    else if (dm.fields().GetFieldType(existing) != wanted)
        change = target + QLatin1Char(',') + target + definition;
    if (!add.isEmpty() || !change.isEmpty()) {
        dm.controls().disableControlsDirect();
        dm.CloseTable();
        try {
            dm.RestructureTable(add, QString(), change);
        } catch (...) {
            // The table was closed for the restructuring, so a failure must reopen it and bring
            // back controls and sort index before the error goes on.
            ReopenDatafile(dm, project.project);
            dm.controls().EnableDataControls();
            ReopenSortIndex(dm, project.project);
            throw;
        }
        ReopenDatafile(dm, project.project);
        dm.controls().EnableDataControls();
        // The write walk needs natural order again after the reopening, or texts would land in the
        // wrong records.
        CloseSortIndex(dm, project.project);
    }
    VfpTable& t = projectTable(dm);
    const bool filtered = t.isFiltered();
    t.setFiltered(false);
    dm.controls().DisableDataControls();
    // Looked up only now, because the restructuring may have added the target column.
    const int index = t.fieldIndex(target);
    // Holds one entry per distinct code, however many records share it, so the value labels come
    // out in ascending order.
    QMap<qint64, QString> labels; // key -> label, ordered by key
    int i = 0;
    QElapsedTimer shown;
    shown.start();
    try {
        for (t.first(); !t.eof() && i < texts.size(); t.next(), ++i) {
            t.edit();
            const QString& text = texts[i];
            if (text.trimmed().isEmpty()) {
                t.clearValue(index);
            } else {
                const QString key = DateToPeriodKey(text, kind, dm.dateSettings().TableDates);
                if (dateTarget) {
                    const std::optional<double> serial = ReadDateValue(key, dm.dateSettings().TableDates);
                    // The serial counts days from 30 December 1899, and floor drops the time of
                    // day: 2.75 becomes 2, which is 1 January 1900.
                    if (serial)
                        t.setValue(index, QDate(1899, 12, 30).addDays(qint64(std::floor(*serial))));
                    else
                        t.clearValue(index);
                } else {
                    bool ok = false;
                    const qint64 code = key.toLongLong(&ok);
                    // A key that is not a whole number gives a missing value and no label.
                    if (ok) {
                        t.setValue(index, code);
                        labels.insert(code, PeriodKeyToLabel(key, kind));
                    } else {
                        t.clearValue(index);
                    }
                }
            }
            t.post();
            // Progress is shown at most about four times a second, so that drawing it does not
            // slow the pass. The counter has not moved on yet, hence i + 1: record index 49 of 200
            // shows 25 percent.
            if (shown.elapsed() >= 250) {
                ShowProgress(QCoreApplication::translate("vx::TransformDateDialog", "Variable Transformation"), false,
                    100.0 * (i + 1) / texts.size());
                shown.restart();
            }
        }
    } catch (...) {
        // Puts back the filter, controls and sort index before passing the error on. Records
        // already posted keep their new values, and the labels and project marks below are not
        // reached.
        t.setFiltered(filtered);
        dm.controls().EnableDataControls();
        ReopenSortIndex(dm, project.project);
        ShowProgress(QString(), false, 0);
        throw;
    }
    t.setFiltered(filtered);
    dm.controls().EnableDataControls();
    ShowProgress(QString(), false, 0);
    if (VariableInfo* v = FindVariableInfo(project.data.variables(), target)) {
        // The old link and labels described the former values, so they go for every kind. Only
        // kinds 1 to 4 get new labels, one per code found in the data; code 3 with label L becomes
        // 3 = 'L'.
        v->linkTo = -1;
        v->valueLabels.clear();
        if (kind >= 1 && kind <= 4)
            for (auto it = labels.constBegin(); it != labels.constEnd(); ++it)
                v->valueLabels << QStringLiteral("%1 = '%2'").arg(it.key()).arg(it.value());
    }
    SaveValueLabelsFile(project.data.variables(), project.project);
    SaveVariableStructure(project.data.variables(), project.project);
    ReopenSortIndex(dm, project.project);
    project.project.ProjectModified = true;
    project.project.SettingsChanged = true;
    // Counts every record visited, including those whose target was cleared.
    return i;
}

TransformDateDialog::TransformDateDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("TransformDateDlg"));
    setWindowTitle(tr("Date tranformation"));
    auto* l = new QVBoxLayout(this);
    auto* dest = new DestinationBox(project_, this);
    dest->setTitle(tr("Destination:"));
    // These controls belong to the destination box; the dialog only keeps pointers to them.
    isOverwrite = dest->isOverwrite;
    isNew = dest->isNew;
    NewVarName = dest->NewVarName;
    isOverwrite->setChecked(true);
    l->addWidget(dest);
    auto* group = new QGroupBox(tr("Transform dates into:"), this);
    auto* gl = new QGridLayout(group);
    auto* kinds = new QButtonGroup(this);
    int n = 0;
    for (const KindButton& k : kKinds) {
        auto* b = new QRadioButton(tr(k.caption), group);
        b->setProperty("kind", k.kind);
        kinds->addButton(b);
        kinds_ << b;
        // Fills the grid column by column, five to a column: the sixth button, n = 5, goes to row
        // 0 of column 1.
        gl->addWidget(b, n % 5, n / 5);
        ++n;
        // refreshButtons uses OKBtn, which is set further down, so no kind may be checked before
        // that.
        connect(b, &QRadioButton::toggled, this, [this] { refreshButtons(); });
    }
    l->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    l->addWidget(buttons);
    // A refused question or a failed pass returns false and leaves the dialog open for another
    // try.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (OKBtnClick())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(dest, &DestinationBox::changed, this, [this] { refreshButtons(); });
}

QRadioButton* TransformDateDialog::button(int kind) const
{
    for (QRadioButton* b : kinds_)
        if (b->property("kind").toInt() == kind)
            return b;
    return nullptr;
}

// Returns -1 while no kind is checked, which is the state after construction and keeps OK
// disabled.
int TransformDateDialog::chosenKind() const
{
    for (QRadioButton* b : kinds_)
        if (b->isChecked())
            return b->property("kind").toInt();
    return -1;
}

void TransformDateDialog::prepare(const QString& variable)
{
    source_ = variable;
    setWindowTitle(tr("Date tranformation - %1").arg(variable));
    const bool dateTime = project_.data.fields().GetFieldTypeByName(variable) == int(FieldKind::DateTime);
    if (QRadioButton* hours = button(int(PeriodKind::Hours)))
        hours->setEnabled(dateTime);
    refreshButtons();
}

void TransformDateDialog::refreshButtons()
{
    OKBtn->setEnabled(chosenKind() >= 0 && (isOverwrite->isChecked() || !NewVarName->text().trimmed().isEmpty()));
}

bool TransformDateDialog::OKBtnClick()
{
    const int kind = chosenKind();
    if (kind < 0 || source_.isEmpty())
        return false;
    QString target = source_;
    if (isOverwrite->isChecked()) {
        if (!AskYesNo(tr("Are you sure you want to replace %1?").arg(source_)))
            return false;
    } else {
        target = NewVarName->text().trimmed();
        if (target == source_) {
            ShowProgramMessage(tr("Conflict in variable names"));
            return false;
        }
        if (project_.data.fields().GetFieldIndex(target) >= 0
            && !AskYesNo(tr("Do you want to overwrite %1?").arg(target)))
            return false;
    }
    // The last check before the table is touched; a true result ends the attempt.
    if (CheckFilterVariable(project_.project, target, project_.data.reporter()))
        return false;
    // The project's own period kind is put back on both the success and the error path, so this
    // transformation does not alter it.
    const int savedKind = project_.project.DatePeriods.PeriodKind;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    try {
        TransformDateVariable(project_, source_, target, kind);
    } catch (const std::exception& e) {
        // The dialog and the cursor are restored before the message, so that the user does not
        // meet it under a wait cursor.
        setEnabled(true);
        project_.project.DatePeriods.PeriodKind = savedKind;
        QApplication::restoreOverrideCursor();
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
    setEnabled(true);
    project_.project.DatePeriods.PeriodKind = savedKind;
    QApplication::restoreOverrideCursor();
    return true;
}

void TransformDateDialog::execute(const QString& variable, int, const QString&)
{
    if (variable.isEmpty())
        return;
    prepare(variable);
    exec();
}

} // namespace vx
