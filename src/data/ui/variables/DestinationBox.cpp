// The destination controls of the conversion dialogs.
#include "data/ui/variables/DestinationBox.h"

#include "data/variables/ConversionDestination.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx
{

// Lets the user choose between overwriting the source variable and naming a new one, and judges
// the choice. Typed text is cleaned at once, selects the new-variable button and raises changed(),
// on which an owner can ask complete() whether the input is sufficient. complete() compares texts
// only; check() goes further and tests the name against the project. When overwriting is chosen,
// both pass without looking at the name.
DestinationBox::DestinationBox(const ProjectContext& project, QWidget* parent)
    : QGroupBox(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("Destination"));
    auto* l = new QVBoxLayout(this);
    isOverwrite = new QRadioButton(tr("Overwrite existing variable"), this);
    isOverwrite->setObjectName(QStringLiteral("isOverwrite"));
    isNew = new QRadioButton(tr("Store into a new variable named:"), this);
    isNew->setObjectName(QStringLiteral("isNew"));
    NewVarName = new QLineEdit(this);
    NewVarName->setObjectName(QStringLiteral("NewVarName"));
    NewVarName->setMaxLength(10);
    l->addWidget(isOverwrite);
    l->addWidget(isNew);
    l->addWidget(NewVarName);
    isNew->setChecked(true);
    // The two radio buttons share a parent and exclude each other, so the toggling of one reports
    // a change in either direction.
    connect(isOverwrite, &QRadioButton::toggled, this, &DestinationBox::changed);
    connect(NewVarName, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString clean = CleanNewVariableName(text);
        if (clean != text) {
            // setText() would leave the cursor at the end, so it is put back by the number of
            // characters removed. Typing "1" in front of "AGE" gives "1AGE" with the cursor at 1;
            // cleaned to "AGE" the cursor becomes 1 - (4 - 3) = 0.
            const int cursor = NewVarName->cursorPosition() - int(text.size() - clean.size());
            // setText() does not emit textEdited, so this handler is not entered again.
            NewVarName->setText(clean);
            NewVarName->setCursorPosition(std::max(0, cursor));
        }
        isNew->setChecked(true);
        emit changed();
    });
}

bool DestinationBox::overwrite() const
{
    return isOverwrite->isChecked();
}

QString DestinationBox::newName() const
{
    return NewVarName->text().trimmed();
}

void DestinationBox::reset()
{
    NewVarName->clear();
    isNew->setChecked(true);
    emit changed();
}

bool DestinationBox::complete(const QString& source) const
{
    if (overwrite())
        return true;
    // Case is ignored in the comparison: for the source "Age" the new name "AGE" is not complete.
    return !newName().isEmpty() && newName().compare(source, Qt::CaseInsensitive) != 0;
}

DestinationCheck DestinationBox::check(bool* exists)
{
    if (exists)
        *exists = false;
    if (overwrite())
        return DestinationCheck::Accepted;
    const DestinationCheck c = CheckDestinationName(project_.data, project_.project, newName(), exists);
    if (c == DestinationCheck::Refused)
        NewVarName->setFocus();
    return c;
}

} // namespace vx
