// The phrase grid's text filter.
#include "extraction/ui/PhraseFilterDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vx
{

// Collects the criteria for filtering the phrase grid but filters nothing itself. The constructor
// builds the controls and ties Apply and Cancel to accept and reject, so the outcome is the
// dialog's result code plus the state left in the public controls. Typed text is turned into upper
// case as it is entered, and each showing puts the focus back on the text field.
PhraseFilterDialog::PhraseFilterDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FilterPhraseDlg"));
    setWindowTitle(tr("Filter phrases"));
    auto* layout = new QGridLayout(this);
    FilterSTR = new QCheckBox(tr("Phrases containing:"), this);
    FilterSTR->setObjectName(QStringLiteral("FilterSTR"));
    FilterSTR->setChecked(true);
    StrInPhrase = new QLineEdit(this);
    StrInPhrase->setObjectName(QStringLiteral("StrInPhrase"));
    // textEdited fires for the user's typing but not for setText, so the replacement below does
    // not call this handler again.
    connect(StrInPhrase, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText moves the cursor to the end. Typing "x" between the letters of "AB" leaves
            // the cursor at 2, and putting 2 back lets typing go on before the "B".
            const int at = StrInPhrase->cursorPosition();
            StrInPhrase->setText(upper);
            StrInPhrase->setCursorPosition(at);
        }
    });
    iswholeword = new QCheckBox(tr("Whole word only"), this);
    iswholeword->setObjectName(QStringLiteral("iswholeword"));
    FilterClass = new QCheckBox(tr("Scoring high for:"), this);
    FilterClass->setObjectName(QStringLiteral("FilterClass"));
    // Stays off together with ClassList, whose one entry is "<all classes>".
    FilterClass->setEnabled(false);
    ClassList = new QComboBox(this);
    ClassList->setObjectName(QStringLiteral("ClassList"));
    ClassList->addItem(tr("<all classes>"));
    ClassList->setEnabled(false);
    FilterSTR->setToolTip(tr("List only the phrases that contain this text"));
    iswholeword->setToolTip(tr("The text must match whole words of the phrase, not parts of words"));
    FilterClass->setToolTip(tr("List only the phrases typical of this class"));
    layout->addWidget(FilterSTR, 0, 0);
    layout->addWidget(StrInPhrase, 0, 1);
    layout->addWidget(iswholeword, 1, 1);
    layout->addWidget(FilterClass, 2, 0);
    layout->addWidget(ClassList, 2, 1);
    auto* buttons = new QDialogButtonBox(this);
    OKBtn = buttons->addButton(tr("&Apply"), QDialogButtonBox::AcceptRole);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons, 3, 0, 1, 2);
}

void PhraseFilterDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    StrInPhrase->setFocus();
}

} // namespace vx
