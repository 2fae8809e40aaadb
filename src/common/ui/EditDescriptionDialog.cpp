// Title and description editor.
#include "common/ui/EditDescriptionDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vx
{

// Lets the user edit a title and a description in one modal box with a single OK button.
// EditDescription loads both texts through prepare, runs the dialog and copies the edited texts
// back through its reference arguments.
EditDescriptionDialog::EditDescriptionDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("EditDescDlg"));
    setMinimumSize(400, 240);
    auto* layout = new QFormLayout(this);
    Title = new QLineEdit(this);
    Description = new QPlainTextEdit(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    layout->addRow(tr("Title:"), Title);
    layout->addRow(tr("Description"), Description);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

void EditDescriptionDialog::prepare(const QString& title, const QString& description)
{
    Title->setText(title);
    Description->setPlainText(description);
}

QString EditDescriptionDialog::descriptionText() const
{
    return Description->toPlainText();
}

bool EditDescriptionDialog::EditDescription(QString& title, QString& description)
{
    prepare(title, description);
    // Escape or the window's close button rejects the dialog, so both references are left just as
    // the caller passed them.
    if (exec() != QDialog::Accepted)
        return false;
    title = Title->text();
    description = descriptionText();
    return true;
}

} // namespace vx
