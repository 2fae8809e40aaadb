// The one-line input box.
#include "common/ui/InputLineDialog.h"

#include "common/ui/ProgramWindows.h"
#include "common/ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // Asks for one line of text in a small dialog. ShowMyQuery builds a new box for each question,
    // fills it, and gets the result either from the modal loop or from the function held here,
    // which stays in force for later questions until it is replaced.
    MyQueryAnswer gAnswer = nullptr;
} // namespace

InputLineDialog::InputLineDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("MyQuery"));
    auto* layout = new QVBoxLayout(this);
    promptLabel = new QLabel(this);
    valueEdit = new QLineEdit(this);
    OkButton = new QPushButton(tr("OK "), this);
    CancelButton = new QPushButton(tr("Cancel "), this);
    // Makes Enter in the edit line press OK.
    OkButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addWidget(promptLabel);
    layout->addWidget(valueEdit);
    layout->addLayout(buttons);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void InputLineDialog::prepare(const QString& caption, const QString& prompt, const QString& value)
{
    setWindowTitle(caption);
    promptLabel->setText(prompt);
    valueEdit->setText(value);
}

void InputLineDialog::showEvent(QShowEvent* event)
{
    FitFormToMonitor(this, true);
    QDialog::showEvent(event);
}

void setMyQueryAnswer(MyQueryAnswer answer)
{
    gAnswer = answer;
}

bool ShowMyQuery(const QString& caption, const QString& prompt, QString& value)
{
    InputLineDialog box(dialogOwnerWindow());
    box.prepare(caption, prompt, value);
    // The installed function receives the live box, so it can type into valueEdit; the answer is
    // read from there afterwards, just as after a real OK.
    const int result = gAnswer ? gAnswer(box) : box.exec();
    if (result != QDialog::Accepted)
        return false;
    value = box.valueEdit->text();
    return true;
}

} // namespace vx
