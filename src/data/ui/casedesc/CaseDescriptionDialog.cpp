// The case-description dialog.
#include "data/ui/casedesc/CaseDescriptionDialog.h"

#include "common/environment/ProjectState.h"
#include "common/environment/TraceLog.h"
#include "common/settings/Settings.h"
#include "common/userio/Messages.h"
#include "data/casedesc/CaseDescription.h"
#include "data/project/DataModule.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

// Edits the open project's case template in place: typed or inserted text goes straight into the
// project state, and OK also activates it and writes it to the project's options. The constructor
// ends by loading the stored text, filling the field list and activating the template. Each show
// starts again from the project state and keeps a copy of text, template and variable list;
// reject() puts that copy back, so it relies on a show having come first.
CaseDescriptionDialog::CaseDescriptionDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , project_(project)
{
    setObjectName(QStringLiteral("CaseDescDlg"));
    setWindowTitle(tr("Case description"));
    setMinimumWidth(436);

    auto* group = new QGroupBox(tr("        Case description"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(new QLabel(tr("Description String:"), group));
    // This text lasts only until ReadDesc, called further down, puts the stored description in its
    // place.
    DescString = new QLineEdit(QStringLiteral("Case #{CASENUM}"), group);
    DescString->setObjectName(QStringLiteral("DescString"));
    groupLayout->addWidget(DescString);
    groupLayout->addWidget(new QLabel(tr("Variables:"), group));
    VarList = new QListWidget(group);
    VarList->setObjectName(QStringLiteral("VarList"));
    groupLayout->addWidget(VarList);

    OkBtn = new QPushButton(tr("OK"), this);
    OkBtn->setObjectName(QStringLiteral("BitBtn1"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("BitBtn2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(OkBtn, &QPushButton::clicked, this, [this] {
        acceptDescription();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &CaseDescriptionDialog::reject);
    connect(VarList, &QListWidget::itemClicked, this, [this] { VarListClick(); });
    // From the keyboard a field is chosen with the arrows and inserted with Enter, which must not reach
    // the OK button.
    VarList->installEventFilter(this);
    connect(DescString, &QLineEdit::textEdited, this, &CaseDescriptionDialog::DescStringChange);

    // The order matters: ActivateDesc takes its text from the edit box, so ReadDesc comes first,
    // and ReadCaseDescriptor empties CaseDescVariables, so it must not run after the activation.
    ReadDesc();
    ReadCaseDescriptor();
    ActivateDesc();
}

CaseDescriptionDialog::~CaseDescriptionDialog()
{
    WriteTraceLog(QStringLiteral("CD Start"));
}

void CaseDescriptionDialog::ActivateDesc()
{
    // The vx:: is needed: inside the class the plain name finds this member, which hides the
    // namespace function.
    vx::ActivateDesc(project_.data, project_.project, DescString->text());
}

void CaseDescriptionDialog::ReadCaseDescriptor()
{
    VarList->clear();
    // Emptied before the fields are read, so after a failure both the list and CaseDescVariables
    // are empty rather than left from an earlier table.
    project_.project.CaseDescVariables.clear();
    try {
        VarList->addItems(CaseDescriptionFields(project_.data));
    } catch (const std::exception&) {
        ShowProgramMessage(tr("Error in CaseDescDlg.ReadCaseDescriptor"));
    }
}

void CaseDescriptionDialog::ReadDesc()
{
    const QString text = ReadStoredCaseDescription(project_.project);
    DescString->setText(text);
    // setText() does not emit textEdited, so DescStringChange does not run and the template has to
    // be set here.
    project_.project.CaseDescriptionTemplate = text;
}

QString CaseDescriptionDialog::GetDesc(int caseNumber, bool moveFirst)
{
    return vx::GetDesc(project_.data, project_.project, caseNumber, moveFirst);
}

QString CaseDescriptionDialog::GetDescNo()
{
    return vx::GetDescNo(project_.data, project_.project);
}

void CaseDescriptionDialog::VarListClick()
{
    QListWidgetItem* item = VarList->currentItem();
    if (!item)
        return;
    const QString field = QLatin1Char('{') + item->text() + QLatin1Char('}');
    // Taken before insert(), which replaces a selection and moves the cursor. With the cursor at 6
    // in "Case #{CASENUM}" and the item AGE, the text becomes "Case #{AGE}{CASENUM}" and the 5
    // characters from 6 are selected, so another click at once replaces {AGE} instead of adding a
    // second field.
    const int start = DescString->hasSelectedText() ? DescString->selectionStart() : DescString->cursorPosition();
    DescString->insert(field);
    DescString->setFocus();
    DescString->setSelection(start, int(field.size()));
    VarList->setCurrentItem(nullptr);
    VarList->clearSelection();
    DescStringChange(DescString->text());
}

bool CaseDescriptionDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == VarList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            VarListClick();
            // The key is consumed even when no item is current and nothing was inserted, so Enter
            // in the list does not press the default button then either.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CaseDescriptionDialog::DescStringChange(const QString& text)
{
    project_.project.CaseDescriptionTemplate = text;
}

// Activates the text for the running program, then stores it under OPTIONS/Description. A failed
// write is reported but not passed on: the OK handler still closes the dialog, and the new
// template stays in the project state.
void CaseDescriptionDialog::acceptDescription()
{
    ActivateDesc();
    QString error;
    if (!WriteProjectOption(
            project_.project, QStringLiteral("OPTIONS"), QStringLiteral("Description"), DescString->text(), &error))
        ShowErrorMessage(tr("The case description could not be stored in the project: %1").arg(error));
}

void CaseDescriptionDialog::showEvent(QShowEvent* event)
{
    // The dialog lives for the whole run: it shows the open project's template and fields, not those of
    // the project (or the start) it was last shown for.
    DescString->setText(project_.project.CaseDescriptionTemplate);
    // Filled here and not through ReadCaseDescriptor, which would empty CaseDescVariables before
    // they are saved below and show a message when no table is open.
    VarList->clear();
    try {
        VarList->addItems(CaseDescriptionFields(project_.data));
    } catch (const std::exception&) {
        // Without an open table there are no variables to offer; the template can still be edited.
    }
    m_textAtShow = DescString->text();
    m_templateAtShow = project_.project.CaseDescriptionTemplate;
    m_variablesAtShow = project_.project.CaseDescVariables;
    QDialog::showEvent(event);
}

void CaseDescriptionDialog::reject()
{
    // Cancel leaves the template as it was when the dialog opened: edits are copied to the template
    // as they are typed, so they are undone here.
    DescString->setText(m_textAtShow);
    // Restored separately, since the setText() above does not reach DescStringChange.
    project_.project.CaseDescriptionTemplate = m_templateAtShow;
    project_.project.CaseDescVariables = m_variablesAtShow;
    QDialog::reject();
}

} // namespace vx
