// The "Window definition" dialog.
#include "kwic/ui/KwicWindowDefinition.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vx
{

// Shows a word count and a same-sentence check box over a single OK button. It saves nothing
// itself: the caller fills it through setValues, runs it, and reads words() and withinSentence()
// back from the controls.
KwicWindowDefinition::KwicWindowDefinition(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KWICwindow"));
    setWindowTitle(tr("Window definition"));
    NbWords = new QSpinBox(this);
    NbWords->setObjectName(QStringLiteral("NbWords"));
    // The range is set first because setValue clamps to it: setValues(80, true) gives 50 words and
    // 0 gives 1, so words() stays within 1 to 50.
    NbWords->setRange(1, 50);
    NbWords->setValue(5);
    WithinSentence = new QCheckBox(tr("within same sentence"), this);
    WithinSentence->setObjectName(QStringLiteral("WithinSentence"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Keep up to"), this));
    row->addWidget(NbWords);
    row->addWidget(new QLabel(tr("words"), this));
    // Escape or closing the window still rejects, and edited values stay in the controls, so a
    // caller must check the dialog's result.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(WithinSentence);
    layout->addWidget(buttons);
}

void KwicWindowDefinition::setValues(int words, bool withinSentence)
{
    NbWords->setValue(words);
    WithinSentence->setChecked(withinSentence);
}

int KwicWindowDefinition::words() const
{
    return NbWords->value();
}

bool KwicWindowDefinition::withinSentence() const
{
    return WithinSentence->isChecked();
}

} // namespace vx
