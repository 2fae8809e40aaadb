// The one-value editor of the document editor.
#include "data/ui/casedesc/DataEditDialog.h"

#include "data/project/DataModule.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace vx
{

// Edits one value in one of three editors sharing the dialog: a line edit, a drop-down list or a
// text box with toolbars. setMode shows the one asked for and hides the others. OK merely accepts
// and stores nothing itself, while reject() also cancels the data module's pending edit. The size
// is remembered separately for the text box and for the two small editors, applied on show and on
// a mode change, and updated when the visible dialog is resized.
QSize DataEditDialog::richTextSize(500, 400);
// Static like the size above, so a size the user chooses carries over to dialogs made later in the
// same run.
QSize DataEditDialog::singleLineSize(330, 200);

DataEditDialog::DataEditDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("DataEdit"));
    setWindowTitle(tr("Data Editing"));
    setSizeGripEnabled(true);

    NameLabel = new QLabel(this);
    ValueEdit = new QLineEdit(this);
    ValueEdit->setObjectName(QStringLiteral("Edit1"));
    EditList = new QComboBox(this);
    EditList->setObjectName(QStringLiteral("EditList"));
    EditList->setMaxVisibleItems(30);

    // One panel holds both toolbars and the text box, so setMode can show or hide them together.
    dbMemoPanel = new QWidget(this);
    dbMemoPanel->setObjectName(QStringLiteral("dbMemoPanel"));
    auto* memoLayout = new QVBoxLayout(dbMemoPanel);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    dbToolbar = new QToolBar(dbMemoPanel);
    dbToolBar2 = new QToolBar(dbMemoPanel);
    dbMemo = new QTextEdit(dbMemoPanel);
    dbMemo->setObjectName(QStringLiteral("dbMemo"));
    dbToolbar->addAction(tr("Zoom in"), dbMemo, [this] { dbMemo->zoomIn(); });
    dbToolbar->addAction(tr("Zoom out"), dbMemo, [this] { dbMemo->zoomOut(); });
    dbToolBar2->addAction(tr("Undo"), dbMemo, &QTextEdit::undo);
    dbToolBar2->addAction(tr("Copy"), dbMemo, &QTextEdit::copy);
    dbToolBar2->addAction(tr("Cut"), dbMemo, &QTextEdit::cut);
    dbToolBar2->addAction(tr("Paste"), dbMemo, &QTextEdit::paste);
    auto* bars = new QHBoxLayout;
    bars->addWidget(dbToolbar);
    bars->addWidget(dbToolBar2);
    memoLayout->addLayout(bars);
    memoLayout->addWidget(dbMemo, 1);

    OkBtn = new QPushButton(tr("Ok"), this);
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NameLabel);
    layout->addWidget(ValueEdit);
    layout->addWidget(EditList);
    layout->addWidget(dbMemoPanel, 1);
    // Takes up the spare height when the text panel is hidden, keeping the small editors at the
    // top and the buttons at the bottom.
    layout->addStretch();
    layout->addLayout(buttons);

    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &DataEditDialog::reject);
    // Comes last because setMode touches all three editors. The dialog is not visible yet, so the
    // size is left to showEvent.
    setMode(Mode::SingleLine);
}

void DataEditDialog::setMode(Mode mode)
{
    // Set before the resize below, which picks the size through richMode().
    m_mode = mode;
    ValueEdit->setVisible(mode == Mode::SingleLine);
    EditList->setVisible(mode == Mode::LabelList);
    dbMemoPanel->setVisible(mode == Mode::RichText);
    if (isVisible())
        applyRememberedSize();
}

bool DataEditDialog::richMode() const
{
    return m_mode == Mode::RichText;
}

void DataEditDialog::applyRememberedSize()
{
    // Keeps resizeEvent from recording this resize as the user's choice, for instance when the
    // layout's minimum makes the dialog larger than the remembered size.
    m_applyingSize = true;
    resize(richMode() ? richTextSize : singleLineSize);
    m_applyingSize = false;
}

void DataEditDialog::showEvent(QShowEvent* event)
{
    applyRememberedSize();
    QDialog::showEvent(event);
}

void DataEditDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Only resizes of the visible dialog that did not come from applyRememberedSize are
    // remembered. Dragging it to 400 x 220 in LabelList mode changes singleLineSize, which
    // SingleLine mode then uses too.
    if (m_applyingSize || !isVisible())
        return;
    (richMode() ? richTextSize : singleLineSize) = size();
    EditList->setFixedWidth(ValueEdit->width());
}

// QDialog sends Escape and the window's close button here as well, so they drop the edit just as
// Cancel does.
void DataEditDialog::reject()
{
    // The pending edit of the current case is dropped with the form.
    try {
        project_.data.DataCancel();
    } catch (const std::exception&) {
        // No edit was pending or the table has gone: there is nothing left to drop.
    }
    QDialog::reject();
}

} // namespace vx
