// Find box.
#include "common/ui/FindDialog.h"

#include "common/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace vx
{

// Collects a search text with its options and announces a search through findRequested, without
// searching itself. Find leaves the box open, so the search can be repeated; Cancel rejects it.
// While mainCaseSensitive is off, typed text is turned to upper case at once and the case box is
// hidden. The caller sets that flag after construction, so it is showEvent that applies it.
FindDialog::FindDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(tr("Find"));
    auto* layout = new QFormLayout(this);
    FindText = new QLineEdit(this);
    isStartOfString = new QCheckBox(tr("Match &beginning of item"), this);
    isWholeWord = new QCheckBox(tr("Match &whole word only"), this);
    isCaseSensitive = new QCheckBox(tr("Case Sensitive"), this);
    findButton = new QPushButton(tr("&Find"), this);
    cancelButton = new QPushButton(tr("Cancel"), this);
    layout->addRow(tr("Find &what:"), FindText);
    layout->addRow(isStartOfString);
    layout->addRow(isWholeWord);
    layout->addRow(isCaseSensitive);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(findButton);
    buttons->addWidget(cancelButton);
    layout->addRow(buttons);
    // Return in the text presses the default button: one search, not a second one from the text box.
    findButton->setDefault(true);
    connect(findButton, &QPushButton::clicked, this, &FindDialog::findRequested);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // setText does not emit textEdited, so this handler does not call itself. It does move the
    // cursor to the end, hence the position saved before and put back after.
    connect(FindText, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!mainCaseSensitive && t != t.toUpper()) {
            const int pos = FindText->cursorPosition();
            FindText->setText(t.toUpper());
            FindText->setCursorPosition(pos);
        }
    });
}

QString FindDialog::searchText() const
{
    // The case box keeps its check mark while hidden, so its state counts only together with the
    // main option.
    return mainCaseSensitive && isCaseSensitive->isChecked() ? FindText->text() : FindText->text().toUpper();
}

void FindDialog::showEvent(QShowEvent* event)
{
    if (!mainCaseSensitive)
        FindText->setText(FindText->text().toUpper());
    isCaseSensitive->setVisible(mainCaseSensitive);
    FindText->setFocus();
    QDialog::showEvent(event);
}

void FindDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Alt)
        InvalidateChildControls(this);
    QDialog::keyPressEvent(event);
}

} // namespace vx
