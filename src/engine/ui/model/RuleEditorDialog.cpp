// The rule editor.
#include "engine/ui/model/RuleEditorDialog.h"

#include "common/environment/TraceLog.h"
#include "common/text/DictionaryLists.h"
#include "common/userio/Messages.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/ui/model/CategoryChoiceTree.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // The first operand's distance and condition, kept between openings within one run of the program.
    int& rememberedDistance()
    {
        // -1 means that no editor has closed yet in this run; buildOperands then keeps its own
        // default.
        static int d = -1;
        return d;
    }
    int& rememberedCondition()
    {
        // -1 again stands for nothing remembered; 0 is a valid list index and is restored.
        static int c = -1;
        return c;
    }
} // namespace

// The steps depend on each other: the operand rows and choices must exist before they are laid out
// and connected. Connecting after filling keeps CheckButtons from running on a half-built form;
// the explicit call then sets the first visibility and enabled states.
RuleEditorDialog::RuleEditorDialog(CategorizationModel& model, bool editMode, int focusedEntry, QWidget* parent)
    : QDialog(parent)
    , RuleEditMode(editMode)
    , model_(model)
{
    setObjectName(QStringLiteral("RuleEditor"));
    setWindowTitle(tr("Rule Editor"));
    setSizeGripEnabled(true);
    // The names are a snapshot taken at opening. AddBtnClick adds its own new names to it, so
    // duplicates are also found among rules added in this session.
    RuleNames = RuleNamesOf(model.tree.toLines());
    QGridLayout* operands = buildOperands(categoryItemsOf(model));
    buildChoices(focusedEntry);
    layOut(operands);
    connectControls();
    CheckButtons();
    NameStr->setFocus();
}

// The categories a rule can name ("#NAME"), in the tree's order; rules and "@" entries left out.
QStringList RuleEditorDialog::categoryItemsOf(const CategorizationModel& model)
{
    QStringList categoryItems;
    for (int i = 0; i < model.tree.count(); ++i) {
        const QString t = model.text(i);
        if (IsRuleEntry(t) || t.startsWith(u'@'))
            continue;
        // A category FRUIT is listed as "#FRUIT", the form AddBtnClick looks for when it checks a
        // typed category.
        if (model.isCategory(i))
            categoryItems << u'#' + t;
    }
    return categoryItems;
}

// The rule's name and target, and the four operands' rows: operator, word, condition and distance.
QGridLayout* RuleEditorDialog::buildOperands(const QStringList& categoryItems)
{
    NameStr = new QLineEdit(this);
    NameStr->setObjectName(QStringLiteral("NameStr"));
    auto combo = [&](const QString& name) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setEditable(true);
        // The blank entry at index 0 stands for "nothing chosen": ClearForm returns to it and the
        // category check in AddBtnClick starts after it.
        c->addItem(QString());
        c->addItems(categoryItems);
        c->setCurrentIndex(0);
        // Typed text must not become a list entry, because AddBtnClick takes the list as the set
        // of existing categories; an inserted "#TYPO" would then pass.
        c->setInsertPolicy(QComboBox::NoInsert);
        applyTyping(c);
        return c;
    };
    Target = combo(QStringLiteral("Target"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Operator"), this), 0, 0);
    grid->addWidget(new QLabel(tr("Word, phrase, or category:"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Within:"), this), 0, 2);
    grid->addWidget(new QLabel(tr("Distance:"), this), 0, 3);
    // Row 0 of the grid holds the headings, so operand k sits in row k + 1.
    for (int k = 0; k < 4; ++k) {
        Operator[k] = new QComboBox(this);
        Operator[k]->setObjectName(QStringLiteral("Operator%1").arg(k + 1));
        Operator[k]->addItems(RuleOperators());
        Token[k] = combo(QStringLiteral("Token%1").arg(k + 1));
        ConditionStr[k] = new QComboBox(this);
        ConditionStr[k]->setObjectName(QStringLiteral("ConditionStr%1").arg(k + 1));
        // Only the shown text is translated. The rest of the dialog works with the index, so the
        // entries must keep the order of RuleConditions.
        for (const QString& condition : RuleConditions())
            ConditionStr[k]->addItem(QCoreApplication::translate("RuleText", condition.toUtf8().constData()));
        ConditionStr[k]->setCurrentIndex(3);
        NbWords[k] = new QSpinBox(this);
        NbWords[k]->setObjectName(QStringLiteral("NbWords%1").arg(k + 1));
        NbWords[k]->setRange(1, 99);
        NbWords[k]->setValue(5);
        grid->addWidget(Operator[k], k + 1, 0);
        grid->addWidget(Token[k], k + 1, 1);
        grid->addWidget(ConditionStr[k], k + 1, 2);
        grid->addWidget(NbWords[k], k + 1, 3);
        grid->setColumnStretch(1, 1);
    }
    // The remembered values replace the defaults in the first row only. After a first opening's -1
    // the distance stays 5; a remembered 12 replaces it.
    if (rememberedDistance() > 1)
        NbWords[0]->setValue(rememberedDistance());
    ConditionStr[0]->setCurrentIndex(rememberedCondition() >= 0 ? rememberedCondition() : 3);

    return grid;
}

// Match all or any, the weight and the category the rule is stored in.
void RuleEditorDialog::buildChoices(int focusedEntry)
{
    CategorizationModel& model = model_;
    isMatchAll = new QRadioButton(tr("Match All"), this);
    isMatchAny = new QRadioButton(tr("Match Any"), this);
    isMatchAll->setChecked(true);
    ToWeight = new QDoubleSpinBox(this);
    ToWeight->setObjectName(QStringLiteral("ToWeight"));
    ToWeight->setLocale(QLocale::c());
    ToWeight->setRange(0, 1000);
    ToWeight->setDecimals(3);
    ToWeight->setValue(1);
    ToStr = new CategoryChoiceTree(this);
    ToStr->setObjectName(QStringLiteral("ToStr"));
    ToStr->fill(model);
    // The default of -1 fails this range test and leaves the tree's choice as fill made it. A
    // focused category is chosen itself; for an item, a rule or an "@" entry the category around
    // it is chosen.
    if (focusedEntry >= 0 && focusedEntry < model.tree.count())
        ToStr->choosePath(model.isCategory(focusedEntry) && !model.text(focusedEntry).startsWith(u'@')
                ? model.path(focusedEntry)
                : model.containerPath(focusedEntry));

    AddBtn = new QPushButton(tr("Add"), this);
    CloseBtn = new QPushButton(tr("&Close"), this);
    OKBtn = new QPushButton(tr("OK"), this);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    // All four buttons exist in both modes and only their visibility differs, so CheckButtons can
    // set Add and OK without asking for the mode.
    AddBtn->setVisible(!RuleEditMode);
    CloseBtn->setVisible(!RuleEditMode);
    OKBtn->setVisible(RuleEditMode);
    CancelBtn->setVisible(RuleEditMode);
    OKBtn->setDefault(RuleEditMode);
}

// Only arranges widgets made earlier. The operand grid has no owner until it is added to the left
// column, and the top layout then hands everything to the dialog.
void RuleEditorDialog::layOut(QGridLayout* grid)
{
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(tr("Rule name:"), this), 0, 0);
    form->addWidget(NameStr, 0, 1);
    form->addWidget(new QLabel(tr("Target word, phrase or category:"), this), 1, 0);
    form->addWidget(Target, 1, 1);
    auto* match = new QHBoxLayout;
    match->addWidget(isMatchAll);
    match->addWidget(isMatchAny);
    match->addStretch(1);
    match->addWidget(new QLabel(tr("Weight:"), this));
    match->addWidget(ToWeight);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : { AddBtn, CloseBtn, OKBtn, CancelBtn })
        buttons->addWidget(b);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addLayout(grid);
    left->addLayout(match);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(tr("Store in:"), this));
    right->addWidget(ToStr, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

void RuleEditorDialog::connectControls()
{
    // Filters typing only: a name set by NewRuleToForm arrives through setText and is kept as
    // loaded. With CaseSensitive off, "my rule(1)" becomes "MYRULE1".
    connect(NameStr, &QLineEdit::textEdited, this, [this](const QString& t) {
        QString s = t;
        s.remove(u' ').remove(u'(').remove(u')').remove(u'@');
        if (!model_.options().CaseSensitive)
            s = s.toUpper();
        if (s != t) {
            // The cursor steps back by the number of characters removed. A blank typed after "AB"
            // gives cursor 3, lengths 3 and 2, so position 2.
            const int cursor = NameStr->cursorPosition() - int(t.size() - s.size());
            NameStr->setText(s);
            NameStr->setCursorPosition(std::max(0, cursor));
        }
        CheckButtons();
    });
    // currentTextChanged covers both picking an entry and typing, and also the changes made by
    // code, which is why CheckButtons guards itself.
    for (QComboBox* c : { Target, Token[0], Token[1], Token[2], Token[3] })
        connect(c, &QComboBox::currentTextChanged, this, &RuleEditorDialog::CheckButtons);
    for (int k = 0; k < 4; ++k) {
        connect(Operator[k], &QComboBox::currentIndexChanged, this, &RuleEditorDialog::CheckButtons);
        connect(ConditionStr[k], &QComboBox::currentIndexChanged, this, &RuleEditorDialog::CheckButtons);
    }
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (AddBtnClick())
            accept();
    });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Alt+X closes with OK.
    auto* altX = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_X), this);
    // In add mode the shortcut closes without storing what is in the form; in edit mode the rule
    // must first pass AddBtnClick.
    connect(altX, &QShortcut::activated, this, [this] {
        if (!RuleEditMode || AddBtnClick())
            accept();
    });
}

// The child widgets are still alive here, since Qt deletes them only after this body, so their
// values can be read. They are remembered however the dialog was closed.
RuleEditorDialog::~RuleEditorDialog()
{
    WriteTraceLog(QStringLiteral("RE Start"));
    rememberedDistance() = NbWords[0]->value();
    rememberedCondition() = ConditionStr[0]->currentIndex();
}

void RuleEditorDialog::applyTyping(QComboBox* box)
{
    // A blank becomes "_" and letters are folded, except in a regular expression ("~") and, for the
    // folding, in a "^" pattern.
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, box](const QString& t) {
        if (t.startsWith(u'~'))
            return;
        QString s = t;
        // "New York" becomes "NEW_YORK", "^New York" becomes "^New_York", and "~a b" has already
        // left above unchanged.
        s.replace(u' ', u'_');
        if (!t.startsWith(u'^') && !model_.options().CaseSensitive)
            s = s.toUpper();
        if (s != t) {
            // One character replaces one blank, so the old position still fits after setText has
            // moved the cursor to the end.
            const int cursor = box->lineEdit()->cursorPosition();
            box->lineEdit()->setText(s);
            box->lineEdit()->setCursorPosition(cursor);
        }
    });
}

// Collects the form as it stands, without checks. Operators and conditions go as list indexes, so
// the display language does not matter, and the weight goes as text with a decimal point.
RuleFields RuleEditorDialog::fields() const
{
    RuleFields f;
    f.name = NameStr->text();
    f.target = Target->currentText();
    for (int k = 0; k < 4; ++k) {
        f.operators[k] = Operator[k]->currentIndex();
        f.tokens[k] = Token[k]->currentText();
        f.conditions[k] = ConditionStr[k]->currentIndex();
        f.distances[k] = NbWords[k]->value();
    }
    f.matchAll = isMatchAll->isChecked();
    f.weight = QString::number(ToWeight->value());
    return f;
}

void RuleEditorDialog::CheckButtons()
{
    // Changing a condition below fires the signal that leads back here; the flag stops that nested
    // call. NewRuleToForm sets the same flag while it fills the form.
    if (checking_)
        return;
    checking_ = true;
    const RuleFields f = fields();
    // The next row's operator is shown one step ahead, so another condition can be started. With n
    // = 2, rows 1 and 2 are complete, the third operator is visible alone and the fourth row is
    // hidden.
    const int n = f.conditionCount();
    Operator[1]->setVisible(n > 0);
    for (int k = 1; k < 4; ++k) {
        const bool shown = n > k;
        Token[k]->setVisible(shown);
        ConditionStr[k]->setVisible(shown);
        NbWords[k]->setVisible(shown);
        if (k < 3)
            Operator[k + 1]->setVisible(shown);
    }
    isMatchAll->setEnabled(n > 1);
    isMatchAny->setEnabled(n > 1);
    // A distance has a meaning only for proximity operators, so the others leave the box disabled.
    for (int k = 0; k < 4; ++k)
        NbWords[k]->setEnabled(IsProximityOperator(f.operators[k]));
    // The first row must be complete, with operator index 0 counting as none chosen. Further rows
    // need a word only when they are in use.
    bool add = !f.name.isEmpty() && !f.target.isEmpty() && !f.tokens[0].isEmpty() && f.conditions[0] >= 0
        && f.operators[0] > 0;
    for (int k = 1; k < 4; ++k)
        if (n > k && f.tokens[k].isEmpty())
            add = false;
    AddBtn->setEnabled(add);
    OKBtn->setEnabled(add);
    RuleFields checked = f;
    // Works on a copy and reports whether a condition had to be changed; the new indexes are
    // written back while the flag is still set.
    const bool switched = checked.switchSameCaseForProximity();
    for (int k = 0; k < 4 && switched; ++k)
        ConditionStr[k]->setCurrentIndex(checked.conditions[k]);
    checking_ = false;
    // Shown after the flag is released, when the form is already consistent.
    if (switched)
        ShowProgramMessage(tr("Proximity operators not available for 'Same case'"));
}

// Checks come first, then composing, storing and clearing, so a refused rule leaves the model and
// the fields as they were.
bool RuleEditorDialog::AddBtnClick()
{
    RuleCategoryPath = ToStr->chosenPath();
    const QString name = NameStr->text();
    // In edit mode a rule may keep its own name: loaded as R1 it can be saved as R1, but not
    // renamed to an existing R2.
    if (RuleNames.contains(name) && (!RuleEditMode || name != LoadedRuleName)) {
        ShowProgramMessage(tr("Rule name already exists!"));
        NameStr->setFocus();
        return false;
    }
    for (QComboBox* c : { Target, Token[0], Token[1], Token[2], Token[3] }) {
        const QString t = c->currentText();
        // Plain words and patterns need no lookup; only text beginning with "#" names a category.
        if (!t.startsWith(u'#'))
            continue;
        bool found = false;
        // Starts behind the blank entry and ignores case, so "#fruit" finds "#FRUIT".
        for (int i = 1; i < c->count() && !found; ++i)
            found = c->itemText(i).compare(t, Qt::CaseInsensitive) == 0;
        if (!found) {
            ShowProgramMessage(tr("Category %1 does not exist!").arg(t));
            c->setFocus();
            return false;
        }
    }
    // Must run before ClearForm, which empties the fields it reads.
    RuleText = ComposeRule(fields());
    if (!RuleEditMode) {
        // In edit mode the model's entries are not changed here.
        model_.AddAllInclusionWOrds(RuleText, RuleCategoryPath, QString());
        RuleNames << name;
        RuleNames.sort();
    }
    model_.markChanged();
    // After success the opener must read RuleText and RuleCategoryPath, not the controls, which
    // are now empty.
    ClearForm();
    return true;
}

// Conditions, distances, weight, match choice and destination stay, so they carry over to the next
// rule.
void RuleEditorDialog::ClearForm()
{
    NameStr->clear();
    LoadedRuleName.clear();
    for (int k = 0; k < 4; ++k) {
        Operator[k]->setCurrentIndex(0);
        // A typed word need not match a list entry, so the index and the edit text are both reset.
        Token[k]->setCurrentIndex(0);
        Token[k]->setEditText(QString());
    }
    Target->setCurrentIndex(0);
    Target->setEditText(QString());
    // Clearing the name sends no textEdited, so the buttons are brought up to date by an explicit
    // call.
    CheckButtons();
}

void RuleEditorDialog::NewRuleToForm(const QString& text)
{
    QString error;
    // The fields are put into the form even when an error is reported; the message follows once
    // they are filled.
    const RuleFields f = LoadRule(text, &error);
    // Held during filling, so CheckButtons does not judge or alter a half-loaded rule.
    checking_ = true;
    NameStr->setText(f.name);
    LoadedRuleName = f.name;
    Target->setEditText(f.target);
    for (int k = 0; k < 4; ++k) {
        // A negative operator index falls back to the first entry. Conditions are passed on as
        // they are, and a negative first one keeps Add and OK disabled.
        Operator[k]->setCurrentIndex(std::max(0, f.operators[k]));
        Token[k]->setEditText(f.tokens[k]);
        ConditionStr[k]->setCurrentIndex(f.conditions[k]);
        NbWords[k]->setValue(f.distances[k]);
    }
    (f.matchAll ? isMatchAll : isMatchAny)->setChecked(true);
    ToWeight->setValue(f.weight.toDouble());
    // Must be released before the closing CheckButtons, which would otherwise return at once.
    checking_ = false;
    if (!error.isEmpty())
        ShowProgramMessage(error);
    CheckButtons();
}

} // namespace vx
