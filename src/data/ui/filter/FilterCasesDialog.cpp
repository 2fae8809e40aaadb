// The filter dialog: rows, their completeness, the expression and the stored rows.
#include "data/ui/filter/FilterCasesDialog.h"

#include "common/environment/ProjectState.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/ui/CheckListEdit.h"
#include "common/ui/ProgramProgress.h"
#include "common/userio/Messages.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/variables/VariableInfo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx
{

namespace
{

    // Builds a case filter from up to kRows rows of join word, variable, operator and value, and
    // keeps those rows in the project's options file. Changes in a row's controls go through its
    // handler, which ends in DisplayControls; that recounts the leading complete rows and enables
    // the rest accordingly. Apply turns the counted rows into the project's FilterExpression, and
    // done() then stores the rows. FormActivate fills the variable lists and reads the rows back
    // while FilterListsStale is set. The m_updating flag keeps the code's own changes to the
    // controls from running the handlers again.
    const QString kNone = QStringLiteral("None");
    const QString kFilterCasesDialogDateFormat = QStringLiteral("yyyy-MM-dd");

    // The result is both the widget's object name and its key in the options file, so "Var" and 3
    // give "Var3". Changing a base name makes rows stored under the old key unreadable.
    QString rowName(const char* base, int row)
    {
        return QLatin1String(base) + QString::number(row);
    }

    // A value-list item: the label of a stored label line ("1 = 'Male'" gives Male).
    QString labelItemText(const QString& line)
    {
        // Only the first quote and one closing quote are cut, so a quote inside the label
        // survives: "3 = 'Don't know'" gives Don't know. A line without quotes comes back
        // unchanged.
        const qsizetype quote = line.indexOf(QLatin1Char('\''));
        QString text = quote < 0 ? line : line.mid(quote + 1);
        if (text.endsWith(QLatin1Char('\'')))
            text.chop(1);
        return text;
    }

} // namespace

FilterCasesDialog::FilterCasesDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("SimpleQuery"));
    setWindowTitle(tr("Filter Cases"));
    setMinimumSize(606, 200);
    setMaximumWidth(1500);
    setSizeGripEnabled(true);

    auto* grid = new QGridLayout;
    for (int i = 0; i < kRows; ++i) {
        // The arrays count from 0, while the handlers and object names count rows from 1. The
        // lambdas capture the 1-based row.
        const int row = i + 1;
        // The first row has nothing to be joined to, so it gets no Bool control. Code that walks
        // the rows has to test Bool[i] before using it.
        if (i > 0) {
            Bool[i] = new QComboBox(this);
            Bool[i]->setObjectName(rowName("Bool", row));
            Bool[i]->addItems(
                { QStringLiteral("AND"), QStringLiteral("OR") }); // untranslated: filter expression keywords
            grid->addWidget(Bool[i], i, 0);
        }
        Var[i] = new QComboBox(this);
        Var[i]->setObjectName(rowName("Var", row));
        Var[i]->setMaxVisibleItems(30);
        Operator[i] = new QComboBox(this);
        Operator[i]->setObjectName(rowName("Operator", row));
        Criteria[i] = new QComboBox(this);
        Criteria[i]->setObjectName(rowName("Criteria", row));
        Criteria[i]->setEditable(true);
        // The value compared is what is typed ("19" must not become "1900" from the list of values).
        Criteria[i]->setCompleter(nullptr);
        ValueList[i] = new CheckListEdit(this);
        ValueList[i]->setObjectName(rowName("ValueList", row));
        ValueList[i]->setMinimumWidth(185);
        ValueList[i]->hide();
        Date[i] = new QDateEdit(this);
        Date[i]->setObjectName(rowName("Date", row));
        Date[i]->setDisplayFormat(kFilterCasesDialogDateFormat);
        Date[i]->setCalendarPopup(true);
        Date[i]->setDate(QDate::currentDate());
        Date[i]->hide();
        X[i] = new QToolButton(this);
        X[i]->setObjectName(rowName("X", row));
        X[i]->setText(QStringLiteral("X"));
        X[i]->hide();

        auto* criterion = new QHBoxLayout;
        criterion->addWidget(Criteria[i]);
        criterion->addWidget(ValueList[i]);
        criterion->addWidget(Date[i]);
        grid->addWidget(Var[i], i, 1);
        grid->addWidget(Operator[i], i, 2);
        grid->addLayout(criterion, i, 3);
        grid->addWidget(X[i], i, 4);
        grid->setColumnStretch(3, 1);

        connect(Var[i], &QComboBox::currentIndexChanged, this, [this, row] {
            if (!m_updating)
                variableChanged(row);
        });
        connect(Operator[i], &QComboBox::currentIndexChanged, this, [this, row] {
            if (!m_updating)
                operatorChanged(row);
        });
        // Typing changes whether the row is complete but not which controls it needs, so
        // DisplayControls is told to leave out ShowCriteria.
        connect(Criteria[i], &QComboBox::editTextChanged, this, [this] {
            if (!m_updating)
                DisplayControls(true);
        });
        connect(Date[i], &QDateEdit::dateChanged, this, [this, row] {
            if (!m_updating)
                dateChosen(row);
        });
        connect(ValueList[i], &CheckListEdit::checksChanged, this, [this, row] {
            if (!m_updating)
                valueListChanged(row);
        });
        connect(X[i], &QToolButton::clicked, this, [this, row] { clearRow(row); });
    }

    CodeGroup = new QGroupBox(tr("Codes:"), this);
    auto* codeLayout = new QHBoxLayout(CodeGroup);
    CodeList1 = new QComboBox(CodeGroup);
    CodeList1->setObjectName(QStringLiteral("CodeList1"));
    CodeBoolean = new QComboBox(CodeGroup);
    CodeBoolean->setObjectName(QStringLiteral("CodeBoolean"));
    CodeBoolean->addItems({ QStringLiteral("OR"), QStringLiteral("AND"),
        QStringLiteral("NOT") }); // untranslated: filter expression keywords
    CodeList2 = new QComboBox(CodeGroup);
    CodeList2->setObjectName(QStringLiteral("CodeList2"));
    CodeContains = new QRadioButton(tr("Contains"), CodeGroup);
    CodeNotContains = new QRadioButton(tr("Does not contain"), CodeGroup);
    for (QWidget* w :
        std::initializer_list<QWidget*> { CodeContains, CodeNotContains, CodeList1, CodeBoolean, CodeList2 })
        codeLayout->addWidget(w);
    CodeGroup->hide();

    OKBtn = new QPushButton(tr("&Apply"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    IgnoreBtn = new QPushButton(tr("&Ignore"), this);
    IgnoreBtn->setObjectName(QStringLiteral("BitBtn2"));
    CancelBtn = new QPushButton(tr("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(IgnoreBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(CodeGroup);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // A refusal returns before done(), so the dialog stays open with its rows untouched.
        const QString refusal = incompleteRowMessage();
        if (!refusal.isEmpty()) {
            ShowProgramMessage(refusal);
            return;
        }
        // The expression must be in the project before done() runs, because done() calls
        // SaveFilter, which writes that expression to the options file.
        OKBtnClick();
        done(ResultOk);
    });
    connect(IgnoreBtn, &QPushButton::clicked, this, [this] { done(ResultIgnore); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ResultCancel); });

    // This stands after the loop because adding the first item to an empty combo box selects it
    // and signals the change, and the handler's DisplayControls touches the controls of all rows.
    // "None" has to stay at index 0, since rowHasVariable takes only higher indexes for a
    // variable.
    for (int i = 0; i < kRows; ++i)
        Var[i]->addItem(kNone);
    DisplayControls();
}

// ---- Lists ----

QStringList FilterCasesDialog::variableNames() const
{
    // Gives the names a row may choose from. R3C_N0 is left out in any letter case, and memo and
    // blob fields are left out unless the data's record layer offers filtering of long texts.
    QStringList out;
    DataModule& dm = project_.data;
    QStringList names;
    dm.fields().GetFieldNames(names);
    for (const QString& name : names) {
        if (name.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) == 0)
            continue;
        if (!dm.Records().offers().filtersLongTexts) {
            const FieldKind kind = FieldKind(dm.fields().GetFieldTypeByName(name));
            if (kind == FieldKind::Memo || kind == FieldKind::Blob)
                continue;
        }
        out << name;
    }
    return out;
}

// When FilterListsStale is set, the lists are rebuilt and the rows read from the options file.
// Otherwise the rows on screen are kept and only names that came or went are adjusted.
void FilterCasesDialog::FormActivate()
{
    // This silences the dialog's own signals, not those of its child controls; for the children
    // m_updating is set below.
    const QSignalBlocker guard(this);
    try {
        const QStringList names = variableNames();
        if (project_.project.FilterListsStale) {
            m_updating = true;
            for (int i = 0; i < kRows; ++i) {
                Var[i]->clear();
                Var[i]->addItem(kNone);
                Var[i]->addItems(names);
                Var[i]->setCurrentIndex(-1);
                if (Bool[i])
                    Bool[i]->setCurrentIndex(0);
            }
            m_updating = false;
            // The handlers were held back while the lists were filled, so each row is reset here.
            // This must come before LoadFilter, because it would wipe restored operators and
            // values.
            for (int row = 1; row <= kRows; ++row)
                variableChanged(row);
            LoadFilter();
            DisplayControls();
            // Cleared only after loading has gone through. If an exception comes first, the flag
            // stays set, the next activation rebuilds again, and SaveFilter does not overwrite the
            // stored rows meanwhile.
            project_.project.FilterListsStale = false;
        } else {
            m_updating = true;
            QList<int> emptied;
            for (int i = 0; i < kRows; ++i) {
                // Counting down keeps the indexes still to be visited valid after a removal, and
                // stopping at 1 keeps "None".
                for (int k = Var[i]->count() - 1; k >= 1; --k)
                    if (!names.contains(Var[i]->itemText(k))) {
                        // A row on a variable that is gone (renamed, deleted) is emptied: the list would
                        // otherwise choose the neighbouring variable for it.
                        const bool chosen = Var[i]->currentIndex() == k;
                        Var[i]->removeItem(k);
                        if (chosen) {
                            Var[i]->setCurrentIndex(-1);
                            emptied << i + 1;
                        }
                    }
                for (const QString& name : names)
                    if (Var[i]->findText(name, Qt::MatchExactly) < 0)
                        Var[i]->addItem(name);
            }
            m_updating = false;
            // The emptied rows are handled after the loop because variableChanged sets m_updating
            // back to false, which would let the handlers run in the middle of the list changes.
            for (int row : emptied)
                variableChanged(row);
        }
    } catch (const std::exception&) {
        // Without this reset an exception would leave the flag set and the row handlers would
        // ignore the user from then on.
        m_updating = false;
        ShowProgramMessage(tr("Error in SimpleQuery.FormActivate"));
    }
}

bool FilterCasesDialog::rowHasVariable(int i) const
{
    // Both -1 (nothing chosen) and 0 ("None") count as no variable.
    return Var[i]->currentIndex() > 0;
}

FilterVariableKind FilterCasesDialog::kindOf(int i) const
{
    if (!rowHasVariable(i))
        return FilterVariableKind::None;
    return FilterKindOfVariable(project_.data, Var[i]->currentText());
}

bool FilterCasesDialog::operatorIsEmptyTest(int i) const
{
    // Such operators need no value: the row is complete without one, and ShowCriteria hides its
    // value controls.
    return Operator[i]->currentText().contains(QLatin1String("empty"));
}

// ---- Row handlers ----

void FilterCasesDialog::variableChanged(int row)
{
    // Resets the row to match its variable: the old operator and value are dropped, the operators
    // for the variable's kind are offered and the fitting value control is shown. It ends with
    // m_updating false whatever it was before, so a caller in the middle of a longer change has to
    // set the flag again.
    const int i = row - 1;
    m_updating = true;
    ValueList[i]->hide();
    ValueList[i]->setItems({});
    Criteria[i]->show();
    Criteria[i]->clear();
    Criteria[i]->setEditText(QString());
    Operator[i]->clear();
    const QString name = Var[i]->currentText();
    if (name == kNone || name.isEmpty() || Var[i]->currentIndex() < 0) {
        Operator[i]->setEnabled(false);
    } else {
        Operator[i]->setEnabled(true);
        const FilterVariableKind kind = FilterKindOfVariable(project_.data, name);
        Operator[i]->addItems(FilterOperatorsFor(kind));
        if (kind == FilterVariableKind::Logical || kind == FilterVariableKind::Document) {
            Criteria[i]->hide();
        } else if (kind == FilterVariableKind::Date) {
            Date[i]->show();
            Criteria[i]->hide();
        } else if (kind == FilterVariableKind::LabelledNumber && HasOwnValueLabels(project_.data.variables(), name)) {
            Criteria[i]->hide();
            ValueList[i]->show();
            QStringList labels;
            if (const VariableInfo* v = FindVariableInfo(project_.data.variables(), name))
                for (const QString& line : v->valueLabels) {
                    // Labels starting with an asterisk are not offered. Positions in this list can
                    // therefore differ from those in valueLabels, and GetFilterString looks the
                    // codes up by label text.
                    const QString text = labelItemText(line);
                    if (!text.startsWith(QLatin1Char('*')))
                        labels << text;
                }
            ValueList[i]->setItems(labels);
        }
    }
    // A value list is compared for equality unless the user chooses otherwise: a row whose values are
    // ticked is then complete without a further choice, and Apply filters by it.
    Operator[i]->setCurrentIndex(ValueList[i]->isHidden() ? -1 : Operator[i]->findText(FilterOp::Equals));
    m_updating = false;
    DisplayControls();
}

void FilterCasesDialog::operatorChanged(int row)
{
    const int i = row - 1;
    const QString op = Operator[i]->currentText();
    // A logical variable has no visible value control, so the operator's own text becomes the
    // criterion. Otherwise the empty criterion would keep the row incomplete.
    if (op == FilterOp::IsTrue || op == FilterOp::IsFalse) {
        m_updating = true;
        Criteria[i]->setEditText(op);
        m_updating = false;
    }
    DisplayControls();
}

void FilterCasesDialog::dateChosen(int row)
{
    const int i = row - 1;
    const QDate d = Date[i]->date();
    m_updating = true;
    // The literal is written in the filter language of the current data. The flag keeps
    // editTextChanged from starting a second DisplayControls.
    Criteria[i]->setEditText(DateLiteral(d, project_.data.Records().offers().filterLanguage));
    m_updating = false;
    DisplayControls();
}

void FilterCasesDialog::valueListChanged(int row)
{
    const int i = row - 1;
    const QString text = ValueList[i]->checkListText();
    m_updating = true;
    // Drops the first and last character of the list's text, which enclose the ticked labels, so
    // the criterion holds only what lies between them. An empty result makes the row incomplete
    // unless its operator tests for empty.
    Criteria[i]->setEditText(text.mid(1, text.size() - 2));
    m_updating = false;
    DisplayControls();
}

void FilterCasesDialog::valueListOpened(int row)
{
    // Sizes the drop-down to its items up to 500 pixels. With a font height of 15 an item takes
    // 16, so 10 items ask for 160 pixels, while 40 would need 640 and get 500.
    CheckListEdit* list = ValueList[row - 1];
    const int itemHeight = QFontMetrics(list->font()).height() + 1;
    list->view()->setMinimumHeight(qMin(500, list->itemCount() * itemHeight));
    list->view()->setMinimumWidth(list->width() - 2);
}

void FilterCasesDialog::DisplayControls(bool fromCriteria)
{
    // Only rows complete without a gap from the top count, so the loop stops at the first
    // incomplete one. If rows 1 and 3 are filled and row 2 is not, the count is 1.
    int complete = 0;
    for (int i = 0; i < kRows; ++i) {
        const bool hasVar = i == 0 ? Var[i]->currentIndex() >= 0 : rowHasVariable(i);
        // A date row needs no criterion text, since its date control always holds a date.
        // isHidden() tells whether the control itself was hidden, so the test also works while the
        // dialog is not on screen.
        const bool ok = hasVar && Operator[i]->currentIndex() >= 0
            && (!Date[i]->isHidden() || !Criteria[i]->currentText().isEmpty() || operatorIsEmptyTest(i));
        if (!ok)
            break;
        ++complete;
    }
    m_completeRows = complete;
    for (int i = 1; i < kRows; ++i) {
        // One row beyond the complete ones stays open for the next condition: with 2 complete
        // rows, rows 1 to 3 are enabled and the others are not.
        const bool enabled = i + 1 <= m_completeRows + 1;
        for (QWidget* w :
            std::initializer_list<QWidget*> { Var[i], Operator[i], Criteria[i], ValueList[i], Date[i], Bool[i], X[i] })
            w->setEnabled(enabled);
        // An operator list without a variable stays disabled.
        if (enabled && !rowHasVariable(i))
            Operator[i]->setEnabled(false);
    }
    if (!fromCriteria)
        ShowCriteria();
    for (int i = 0; i < kRows; ++i)
        X[i]->setVisible(Var[i]->currentIndex() >= 0);
}

void FilterCasesDialog::ShowCriteria()
{
    // Rows without a variable are skipped and keep the controls they have. Logical and document
    // variables fall to the default case, which shows no value control.
    for (int i = 0; i < kRows; ++i) {
        if (!rowHasVariable(i))
            continue;
        // Each control is shown or hidden only when that changes: hiding the value list, even for a
        // moment, would close its drop-down while the user ticks values in it.
        bool criteria = false, values = false, date = false;
        if (!operatorIsEmptyTest(i)) {
            switch (kindOf(i)) {
            case FilterVariableKind::Text:
            case FilterVariableKind::Number:
                criteria = true;
                break;
            case FilterVariableKind::Date:
                date = true;
                break;
            case FilterVariableKind::LabelledNumber:
                if (HasOwnValueLabels(project_.data.variables(), Var[i]->currentText()))
                    values = true;
                else
                    criteria = true;
                break;
            default:
                break;
            }
        }
        Criteria[i]->setVisible(criteria);
        ValueList[i]->setVisible(values);
        Date[i]->setVisible(date);
    }
}

QString FilterCasesDialog::incompleteRowMessage()
{
    // Refreshes m_completeRows, where the search below starts. With no variable chosen in any row
    // the answer is empty, so Apply goes ahead with no rows.
    DisplayControls();
    // The expression takes the leading complete rows only: a chosen variable past them would be left
    // out without a word.
    for (int i = m_completeRows; i < kRows; ++i) {
        if (!(i == 0 ? Var[i]->currentIndex() > 0 : rowHasVariable(i)))
            continue;
        const QString what = Operator[i]->currentIndex() < 0 ? tr("choose an operator") : tr("give a value");
        // The name and the advice are filled in by one arg call, so a percent sign followed by a
        // digit in a variable name is not taken for a placeholder.
        return tr("Row %1 (%2) is not complete: %3, or remove the row with its X button.")
            .arg(i + 1)
            .arg(Var[i]->currentText(), what);
    }
    return QString();
}

void FilterCasesDialog::clearRow(int row)
{
    // Empties the row and moves the rows below it up, since a gap would cut them off from the
    // expression. With A, B and C in rows 1 to 3, clearing row 2 puts C there and leaves row 3
    // empty.
    const int n = row - 1;
    m_updating = true;
    Var[n]->setCurrentIndex(-1);
    m_updating = false;
    if (n == kRows - 1 || !rowHasVariable(n + 1)) {
        variableChanged(row);
        return;
    }
    for (int k = n; k < kRows - 1; ++k) {
        if (rowHasVariable(k) || !rowHasVariable(k + 1))
            continue;
        // Row k takes row k+1: variable, operator, criterion, date and value list with its marks.
        m_updating = true;
        // Copying the index works because FormActivate gives the variable lists of all rows the
        // same names in the same order.
        Var[k]->setCurrentIndex(Var[k + 1]->currentIndex());
        m_updating = false;
        // Row numbers count from 1, so this is row index k. It has to run before the copying
        // below: it builds the operator list that the copied index refers to, and it clears the
        // criterion and value list.
        variableChanged(k + 1);
        m_updating = true;
        Operator[k]->setCurrentIndex(Operator[k + 1]->currentIndex());
        Criteria[k]->clear();
        for (int c = 0; c < Criteria[k + 1]->count(); ++c)
            Criteria[k]->addItem(Criteria[k + 1]->itemText(c));
        Criteria[k]->setEditText(Criteria[k + 1]->currentText());
        Date[k]->setDate(Date[k + 1]->date());
        ValueList[k]->setItems(ValueList[k + 1]->items());
        for (int c = 0; c < ValueList[k + 1]->itemCount(); ++c)
            ValueList[k]->setItemChecked(c, ValueList[k + 1]->isItemChecked(c));
        // The join word moves with its row. When row 2 moves up into row 1 its word is dropped, as
        // row 1 has no Bool.
        if (Bool[k] && Bool[k + 1])
            Bool[k]->setCurrentIndex(Bool[k + 1]->currentIndex());
        Var[k + 1]->setCurrentIndex(-1);
        Criteria[k + 1]->setCurrentIndex(-1);
        m_updating = false;
        // This is the row just vacated, index k + 1. The next pass of the loop finds it empty and
        // fills it from the row below.
        variableChanged(k + 2);
        operatorChanged(k + 2);
    }
    DisplayControls();
}

void FilterCasesDialog::ClearFilter()
{
    // Sets the rows to "None" from last to first and clears the status hint. The project's
    // FilterExpression is not touched here.
    for (int row = kRows; row >= 1; --row) {
        m_updating = true;
        Var[row - 1]->setCurrentIndex(0);
        m_updating = false;
        variableChanged(row);
    }
    SetStatusHint(project_.progress, QString());
}

// ---- Expression ----

QString FilterCasesDialog::GetFilterString()
{
    QList<FilterRow> rows;
    // Relies on m_completeRows being current, which is why OKBtnClick calls DisplayControls first.
    // Rows past the count are left out.
    for (int i = 0; i < m_completeRows; ++i) {
        FilterRow r;
        r.variable = Var[i]->currentText();
        r.op = Operator[i]->currentText();
        r.criterion = Criteria[i]->currentText();
        r.join = Bool[i] ? Bool[i]->currentText() : QString();
        r.hasDate = !Date[i]->isHidden();
        r.date = Date[i]->date();
        r.valueListVisible = !ValueList[i]->isHidden();
        if (r.valueListVisible) {
            for (const QString& label : ValueList[i]->checkedItems()) {
                try {
                    // Ticked labels are turned back into their codes for the expression. An answer
                    // equal to the label itself is not taken as a code.
                    const QString code = GetValueForLabel(project_.data.variables(), label, r.variable);
                    if (code != label)
                        r.checkedCodes << code;
                } catch (const std::exception&) {
                    // A variable no longer in the list has no codes: the label is not a value of the criterion.
                }
            }
        }
        rows << r;
    }
    // A filter built from the rows has no stored condition of its own.
    project_.project.FilterCondition.clear();
    return BuildFilterString(rows, project_.data.Records().offers().filterLanguage);
}

void FilterCasesDialog::OKBtnClick()
{
    DisplayControls();
    project_.project.FilterExpression = GetFilterString();
}

// ---- Stored rows ----

QList<QWidget*> FilterCasesDialog::storedControls() const
{
    // The order matters to LoadFilter: a row's variable comes before its operator and values,
    // because restoring the variable clears them. The criterion follows the value list, so its
    // stored text is set last.
    QList<QWidget*> out;
    for (int i = 0; i < kRows; ++i) {
        if (Bool[i])
            out << Bool[i];
        out << Var[i] << Operator[i] << ValueList[i] << Criteria[i] << Date[i];
    }
    return out;
}

void FilterCasesDialog::SaveFilter()
{
    // While the lists are stale, the controls do not yet show the stored rows, and saving would
    // replace those rows with blanks.
    if (project_.project.ProjectOptionsFile.isEmpty() || project_.project.FilterListsStale)
        return;
    try {
        IniFile ini(project_.project.ProjectOptionsFile);
        const QString section = QStringLiteral("FILTER");
        // The sort variable shares the section; it must survive the rewrite of the rows.
        const bool hadSorting = ini.valueExists(section, QStringLiteral("Sorting"));
        const QString sorting = ini.readString(section, QStringLiteral("Sorting"), QString());
        // Erasing the whole section removes the keys of rows that have since been emptied; writing
        // alone would leave them to come back at the next load.
        ini.eraseSection(section);
        // Depends on done() having set the result already. After Ignore the rows are still stored,
        // but with an empty expression and condition.
        const bool applied = result() == ResultOk;
        ini.writeString(section, QStringLiteral("Expression"), applied ? project_.project.FilterExpression : QString());
        ini.writeString(section, QStringLiteral("Condition"), applied ? project_.project.FilterCondition : QString());
        if (hadSorting)
            ini.writeString(section, QStringLiteral("Sorting"), sorting);
        for (QWidget* w : storedControls()) {
            // Hidden or disabled controls do not take part in the filter, and criteria hidden
            // behind a date or value list are worked out again on loading.
            if (w->isHidden() || !w->isEnabled())
                continue;
            QString text;
            if (auto* list = qobject_cast<CheckListEdit*>(w))
                text = list->checkListText();
            else if (auto* combo = qobject_cast<QComboBox*>(w))
                text = combo->currentText();
            else if (auto* date = qobject_cast<QDateEdit*>(w))
                text = date->date().toString(kFilterCasesDialogDateFormat);
            ini.writeString(section, w->objectName(), text);
        }
        ini.save();
    } catch (const std::exception& e) {
        ShowErrorMessage(tr("The filter could not be stored in %1: %2")
                             .arg(project_.project.ProjectOptionsFile, QString::fromUtf8(e.what())));
    }
}

void FilterCasesDialog::LoadFilter()
{
    if (project_.project.ProjectOptionsFile.isEmpty())
        return;
    const IniFile ini(project_.project.ProjectOptionsFile);
    const QString section = QStringLiteral("FILTER");
    // Walks the controls in the order they were saved. The try block is inside the loop, so a
    // control that fails does not keep the later ones from being restored.
    for (QWidget* w : storedControls()) {
        try {
            const QString value = ini.readString(section, w->objectName(), QString());
            if (value.isEmpty())
                continue;
            // Restored values run their change handlers, so hidden criteria follow (a value list or a
            // date gives the criterion text, "is true" writes itself into it).
            if (auto* list = qobject_cast<CheckListEdit*>(w)) {
                // Separators around both the list and the item make only whole labels match: "Very
                // Low;High" becomes ";Very Low;High;", in which ";Low;" is not found.
                const QString marks = QLatin1Char(';') + value.mid(1, value.size() - 2) + QLatin1Char(';');
                const QStringList items = list->items();
                for (int k = 0; k < items.size(); ++k)
                    list->setItemChecked(k, marks.contains(QLatin1Char(';') + items.at(k) + QLatin1Char(';')));
            } else if (auto* date = qobject_cast<QDateEdit*>(w)) {
                QDate d = QDate::fromString(value, kFilterCasesDialogDateFormat);
                // Text not in the dialog's own date format is tried in the short format of the
                // user's locale; if that fails too, the date stays as it is.
                if (!d.isValid())
                    d = QLocale().toDate(value, QLocale::ShortFormat);
                if (d.isValid()) {
                    date->setDate(d);
                    // Called directly because setDate signals nothing when the stored date equals
                    // the one shown, such as today's, and the criterion would stay empty.
                    dateChosen(rowOf(date));
                }
            } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
                if (combo->isEditable()) {
                    // The criterion is free text and need not be in the drop-down, so it is set
                    // without a search.
                    combo->setEditText(value);
                    continue;
                }
                const int k = combo->findText(value, Qt::MatchFixedString);
                if (k < 0)
                    continue;
                const int row = rowOf(combo);
                if (row > 0 && combo == Var[row - 1]) {
                    // With the signal held back, variableChanged runs exactly once, through the
                    // call below, even if the index did not change. The other combo boxes rely on
                    // their signal to run the handler.
                    m_updating = true;
                    combo->setCurrentIndex(k);
                    m_updating = false;
                    variableChanged(row);
                } else {
                    combo->setCurrentIndex(k);
                }
            }
        } catch (const std::exception&) {
            // A stored value the dialog cannot take back (a variable gone since) leaves that control as it is.
        }
    }
    m_updating = false;
}

int FilterCasesDialog::rowOf(const QWidget* w) const
{
    // Gives the 1-based row that the handlers expect, or 0 for a control that belongs to no row.
    for (int i = 0; i < kRows; ++i)
        if (w == Var[i] || w == Operator[i] || w == Criteria[i] || w == ValueList[i] || w == Date[i] || w == Bool[i])
            return i + 1;
    return 0;
}

// ---- Showing and closing ----

void FilterCasesDialog::showEvent(QShowEvent* event)
{
    CodeGroup->hide();
    QDialog::showEvent(event);
}

void FilterCasesDialog::reject()
{
    // Escape closes the dialog as Ignore, the form's cancel button.
    done(ResultIgnore);
}

void FilterCasesDialog::done(int r)
{
    // Set before SaveFilter, which reads result() to decide whether the expression is stored;
    // QDialog::done would set it only afterwards.
    setResult(r);
    if (r == ResultCancel) {
        // Cancel changes nothing: the stored rows and filter stay as they are, and the next showing
        // reads them back instead of the rows left here.
        project_.project.FilterListsStale = true;
    } else {
        SaveFilter();
    }
    QDialog::done(r);
}

} // namespace vx
