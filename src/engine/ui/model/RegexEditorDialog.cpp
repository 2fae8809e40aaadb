// The regular-expression editor.
#include "engine/ui/model/RegexEditorDialog.h"

#include "common/userio/Messages.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/CategoryEditing.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/ui/model/CategoryChoiceTree.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace vx
{

// Hands out a reference to one function-local string, so the handlers assign through the call and
// the FormActivate of a later editor reads the same value.
QString& RegexEditorDialog::RegexCategoryPath()
{
    static QString path = QStringLiteral("\\");
    return path;
}

// Widgets are made and given their start values first, then laid out, then connected, so filling
// them triggers no handler. FormActivate comes last because it needs the category tree and both
// radio buttons.
RegexEditorDialog::RegexEditorDialog(CategorizationModel& model, QWidget* parent)
    : QDialog(parent)
    , model_(model)
{
    setObjectName(QStringLiteral("RegExDlg"));
    setWindowTitle(tr("Regular Expression Editor"));
    setSizeGripEnabled(true);
    // A missing engine library is reported when the editor is made.
    LoadEngineLibrary(true);

    FromStr = new QLineEdit(QStringLiteral("([a-z0-9_\\.-]+)@([\\da-z\\.-]+)\\.([a-z\\.]{2,6})"), this);
    FromStr->setObjectName(QStringLiteral("FromStr"));
    memText = new QPlainTextEdit(
        QStringLiteral("Please send your questions to info.desk@example.org\nbefore the end of the month."), this);
    memText->setObjectName(QStringLiteral("memText"));
    memResults = new QPlainTextEdit(this);
    memResults->setObjectName(QStringLiteral("memResults"));
    memResults->setReadOnly(true);
    TestBtn = new QPushButton(tr("Test"), this);
    ToWeight = new QDoubleSpinBox(this);
    // The C locale keeps a point as the decimal sign, the same sign QString::number writes into
    // the item in AddBtnClick.
    ToWeight->setLocale(QLocale::c());
    ToWeight->setRange(0, 1000);
    ToWeight->setDecimals(3);
    ToWeight->setValue(1);
    AddBtn = new QPushButton(tr("&Add"), this);
    ToStr = new CategoryChoiceTree(this);
    ToStr->setObjectName(QStringLiteral("ToStr"));
    OpExistingCat = new QRadioButton(tr("Existing category"), this);
    OpNewCat = new QRadioButton(tr("New category"), this);
    OpExistingCat->setChecked(true);
    NewCat = new QLineEdit(this);
    NewCat->setObjectName(QStringLiteral("NewCat"));
    OKBtn = new QPushButton(tr("OK"), this);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    CloseBtn = new QPushButton(tr("&Close"), this);
    auto* help = new QPushButton(tr("Help"), this);
    help->setEnabled(false);

    auto* left = new QVBoxLayout;
    auto* exprLabel = new QLabel(tr("Regular Expression:"), this);
    exprLabel->setBuddy(FromStr);
    left->addWidget(exprLabel);
    left->addWidget(FromStr);
    left->addWidget(new QLabel(tr("Sample text:"), this));
    left->addWidget(memText, 1);
    auto* testRow = new QHBoxLayout;
    testRow->addWidget(TestBtn);
    testRow->addStretch(1);
    left->addLayout(testRow);
    left->addWidget(new QLabel(tr("Results"), this));
    left->addWidget(memResults, 1);
    auto* weightRow = new QHBoxLayout;
    auto* weightLabel = new QLabel(tr("&Weight:"), this);
    weightLabel->setBuddy(ToWeight);
    weightRow->addWidget(weightLabel);
    weightRow->addWidget(ToWeight);
    weightRow->addStretch(1);
    weightRow->addWidget(AddBtn);
    left->addLayout(weightRow);
    auto* right = new QVBoxLayout;
    auto* locLabel = new QLabel(tr("&Location:"), this);
    locLabel->setBuddy(ToStr);
    right->addWidget(locLabel);
    right->addWidget(OpExistingCat);
    right->addWidget(OpNewCat);
    auto* under = new QHBoxLayout;
    under->addWidget(new QLabel(tr("Under:"), this));
    under->addWidget(NewCat, 1);
    right->addLayout(under);
    right->addWidget(ToStr, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch(1);
    for (QPushButton* b : { OKBtn, CancelBtn, CloseBtn })
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(TestBtn, &QPushButton::clicked, this, &RegexEditorDialog::TestBtnClick);
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (OKBtnClick())
            accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The shortcut clicks the button instead of calling OKBtnClick, so closing on success stays in
    // one place.
    auto* altX = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_X), this);
    connect(altX, &QShortcut::activated, OKBtn, &QPushButton::click);
    // Switching fires toggled on both buttons, so ResetButtons runs twice; it only derives enabled
    // states, so the last run settles them.
    for (QRadioButton* r : { OpExistingCat, OpNewCat })
        connect(r, &QRadioButton::toggled, this, &RegexEditorDialog::ResetButtons);
    connect(FromStr, &QLineEdit::textChanged, this, &RegexEditorDialog::ResetButtons);
    // textEdited comes from typing only, not from setText, so rewriting the text here does not
    // call the handler again. With CaseSensitive off, "Mail (x)" becomes "MAIL X".
    connect(NewCat, &QLineEdit::textEdited, this, [this](const QString& t) {
        QString s = t;
        s.remove(u'(').remove(u')');
        if (!model_.options().CaseSensitive)
            s = s.toUpper();
        if (s != t) {
            // setText moves the cursor to the end, so the old place is put back, limited to the
            // new length. Typing "(" after "AB" gives cursor 3 and a text of 2 characters, so the
            // cursor lands at 2.
            const int cursor = NewCat->cursorPosition();
            NewCat->setText(s);
            NewCat->setCursorPosition(std::min(cursor, int(s.size())));
        }
        ResetButtons();
    });
    FormActivate();
}

// The tree must be filled before a path can be chosen in it, and ResetButtons follows once the
// controls have their state.
void RegexEditorDialog::FormActivate()
{
    ToStr->fill(model_);
    ToStr->choosePath(RegexCategoryPath());
    FromStr->setFocus();
    ResetButtons();
}

// Add needs an expression that is not just blanks and, with "New category" on, a name as well. The
// name field is open only for that choice.
void RegexEditorDialog::ResetButtons()
{
    bool add = !FromStr->text().trimmed().isEmpty();
    if (OpNewCat->isChecked() && NewCat->text().trimmed().isEmpty())
        add = false;
    AddBtn->setEnabled(add);
    NewCat->setEnabled(OpNewCat->isChecked());
}

void RegexEditorDialog::TestBtnClick()
{
    QString result;
    RegEx_Test(FromStr->text(), memText->toPlainText(), QStringLiteral("\r\n"), result);
    memResults->setPlainText(result);
}

bool RegexEditorDialog::AddCategories(const QString& names)
{
    return ToStr->addCategories(model_, names);
}

// Checks the expression itself as well, since it can be called without the button and its enabled
// state.
bool RegexEditorDialog::AddBtnClick()
{
    const QString expression = FromStr->text();
    if (expression.trimmed().isEmpty()) {
        ShowProgramMessage(tr("No items to add"));
        return false;
    }
    // New categories are made before the destination is read from the tree below. Unlike in
    // OKBtnClick, a false result does not stop the work: the expression is still stored under the
    // chosen path.
    if (OpNewCat->isChecked() && !NewCat->text().trimmed().isEmpty()) {
        AddCategories(NewCat->text());
        NewCat->clear();
    }
    RegexCategoryPath() = ToStr->chosenPath();
    // Expression "a+b" with weight 2.5 gives "~a+b (2.5)". QString::number keeps six significant
    // digits, which is enough for three decimals below 1000: 999.125 stays whole.
    const QString item = u'~' + expression + QStringLiteral(" (") + QString::number(ToWeight->value()) + u')';
    const bool stored = model_.AddAllInclusionWOrds(item, RegexCategoryPath(), QString()) > 0;
    // Runs whatever the value of stored, which also covers categories added just above.
    model_.markChanged();
    // Clearing fires textChanged, so ResetButtons disables Add until another expression is typed.
    FromStr->clear();
    return stored;
}

// Does not store the expression in FromStr; that is left to AddBtnClick. It only settles the
// categories and the destination path.
bool RegexEditorDialog::OKBtnClick()
{
    if (OpNewCat->isChecked() && !NewCat->text().trimmed().isEmpty()) {
        // On failure the name stays in the field for correction, and the remembered path below is
        // not touched.
        if (!AddCategories(NewCat->text())) {
            NewCat->setFocus();
            return false;
        }
        // The category now exists: storing the expression afterwards must not try to make it again.
        NewCat->clear();
        OpExistingCat->setChecked(true);
    }
    RegexCategoryPath() = ToStr->chosenPath();
    return true;
}

} // namespace vx
