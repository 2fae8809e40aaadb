// The Add Words / Categories dialog.
#include "engine/ui/model/AddWordsDialog.h"

#include "common/environment/TraceLog.h"
#include "common/userio/Messages.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/CategoryEditing.h"
#include "engine/model/DictionaryEditing.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/ui/dictionary/NewWordsDialog.h"
#include "engine/ui/model/CategoryChoiceTree.h"

#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace vx
{

// Collects words or category names in a memo and puts them into the categorization model at the
// place picked in a category tree. setMode() comes first, because configure() reads the mode to
// lay out the controls and then has FormActivate() refill the tree and reselect the remembered
// path. From then on ResetButtons() follows each edit and radio change. Words go straight to the
// model and the refused ones return to the memo, while category names go through the tree, which
// updates the model and itself together. The remembered path is a function-local static, so it is
// shared by all instances and outlives the dialog.
QString& AddWordsDialog::ChangeToCategory()
{
    static QString path = QStringLiteral("\\");
    return path;
}

AddWordsDialog::AddWordsDialog(CategorizationModel& model, QWidget* parent)
    : QDialog(parent)
    , model_(model)
{
    setObjectName(QStringLiteral("ChangeToDlg"));
    setWindowTitle(tr("Add Words / Categories"));
    setSizeGripEnabled(true);

    ToStr = new CategoryChoiceTree(this);
    ToStr->setObjectName(QStringLiteral("ToStr"));
    FromStr = new QPlainTextEdit(this);
    FromStr->setObjectName(QStringLiteral("FromStr"));
    FromStr->installEventFilter(this);
    // Mouse-driven events of a text edit arrive at its viewport, so both objects are watched and
    // eventFilter() accepts either for the context menu.
    FromStr->viewport()->installEventFilter(this);
    NewCat = new QLineEdit(this);
    NewCat->setObjectName(QStringLiteral("NewCat"));
    NewCat->installEventFilter(this);
    // Radio buttons exclude each other by parent: this pair belongs to the dialog and the Main/Sub
    // pair to CatPanel, so the two choices stay independent.
    OpExistingCat = new QRadioButton(tr("Existing category"), this);
    OpNewCat = new QRadioButton(tr("New category"), this);
    OpExistingCat->setChecked(true);
    LocationLbl = new QLabel(tr("Location:"), this);
    isUnder = new QLabel(tr("Under:"), this);

    WordPanel = new QWidget(this);
    auto* wordLayout = new QVBoxLayout(WordPanel);
    wordLayout->setContentsMargins(0, 0, 0, 0);
    auto* wordsLabel = new QLabel(tr("Words or phrases:"), WordPanel);
    wordLayout->addWidget(wordsLabel);
    CatPanel = new QWidget(this);
    auto* catLayout = new QHBoxLayout(CatPanel);
    catLayout->setContentsMargins(0, 0, 0, 0);
    AddLbl = new QLabel(tr("Add:"), CatPanel);
    MainCategory = new QRadioButton(tr("&Main category"), CatPanel);
    SubCategories = new QRadioButton(tr("&Sub-category"), CatPanel);
    MainCategory->setChecked(true);
    catLayout->addWidget(AddLbl);
    catLayout->addWidget(MainCategory);
    catLayout->addWidget(SubCategories);
    catLayout->addStretch(1);

    WeightPanel = new QWidget(this);
    auto* weightLayout = new QHBoxLayout(WeightPanel);
    weightLayout->setContentsMargins(0, 0, 0, 0);
    ToWeight = new QDoubleSpinBox(WeightPanel);
    ToWeight->setObjectName(QStringLiteral("ToWeight"));
    // The C locale keeps the decimal point a dot whatever the user's regional settings are.
    ToWeight->setLocale(QLocale::c());
    ToWeight->setRange(0, 1000);
    ToWeight->setDecimals(3);
    ToWeight->setValue(1);
    weightLayout->addWidget(new QLabel(tr("Weight:"), WeightPanel));
    weightLayout->addWidget(ToWeight);
    weightLayout->addStretch(1);

    AddBtn = new QPushButton(tr("&Add"), this);
    OKBtn = new QPushButton(tr("OK"), this);
    CloseBtn = new QPushButton(tr("&Close"), this);
    CancelBtn = new QPushButton(tr("Cancel"), this);

    auto* left = new QVBoxLayout;
    left->addWidget(WordPanel);
    left->addWidget(CatPanel);
    left->addWidget(FromStr, 1);
    left->addWidget(WeightPanel);
    auto* right = new QVBoxLayout;
    auto* choices = new QHBoxLayout;
    choices->addWidget(LocationLbl);
    choices->addWidget(OpExistingCat);
    choices->addWidget(OpNewCat);
    choices->addStretch(1);
    right->addLayout(choices);
    auto* under = new QHBoxLayout;
    under->addWidget(isUnder);
    under->addWidget(NewCat, 1);
    right->addLayout(under);
    right->addWidget(ToStr, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : { AddBtn, OKBtn, CloseBtn, CancelBtn })
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // Connected only now because ResetButtons() touches the buttons and panels; the setChecked()
    // calls above would otherwise have run it before those existed.
    for (QRadioButton* r : { OpExistingCat, OpNewCat, MainCategory, SubCategories })
        connect(r, &QRadioButton::toggled, this, &AddWordsDialog::ResetButtons);
    connect(NewCat, &QLineEdit::textChanged, this, &AddWordsDialog::ResetButtons);
    connect(FromStr, &QPlainTextEdit::textChanged, this, &AddWordsDialog::ResetButtons);
    connect(AddBtn, &QPushButton::clicked, this, &AddWordsDialog::AddWords);
    // OK and Close share CloseBtnClick() and differ only in the modal result. OK does not put the
    // memo's text into the model; it stays in FromStr for the caller that sees the accepted
    // result.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (CloseBtnClick())
            accept();
    });
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        if (CloseBtnClick())
            reject();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // finished comes after accept and reject alike, so the next opening starts with "Existing
    // category" and an empty name. The memo keeps its text.
    connect(this, &QDialog::finished, this, [this] {
        OpExistingCat->setChecked(true);
        NewCat->clear();
    });
}

// Changes the mode and the radio pair only; captions and panels follow at the next configure(). Qt
// ignores unchecking the checked button of an exclusive pair, so for SubCategory the first call
// does nothing and the second moves the check, and in words mode the pair keeps its last choice.
void AddWordsDialog::setMode(Mode mode)
{
    mode_ = mode;
    MainCategory->setChecked(mode == Mode::MainCategory);
    SubCategories->setChecked(mode == Mode::SubCategory);
}

void AddWordsDialog::configure(bool addMode, bool confirmMode)
{
    // Stored before FormActivate() runs, because ResetButtons() picks the visible buttons from
    // these two flags.
    addMode_ = addMode;
    confirmMode_ = confirmMode;
    const bool words = mode_ == Mode::Words;
    setWindowTitle(words ? tr("Add Words/Phrases") : tr("Add Categories"));
    WordPanel->setVisible(words);
    CatPanel->setVisible(!words);
    LocationLbl->setText(words ? tr("Location:") : tr("Under:"));
    AddLbl->setText(addMode ? tr("Add:") : tr("Word:"));
    OKBtn->setText(addMode && confirmMode ? tr("Add") : tr("OK"));
    FormActivate();
}

int AddWordsDialog::ShowForm(bool addMode, bool confirmMode)
{
    configure(addMode, confirmMode);
    return exec();
}

void AddWordsDialog::FormActivate()
{
    // Refilling deletes the old items, so no item pointer may be kept across this call; the
    // selection is carried over as a path instead.
    ToStr->fill(model_);
    ToStr->choosePath(ChangeToCategory());
    if (mode_ == Mode::MainCategory)
        ToStr->setCurrentItem(ToStr->root());
    FromStr->setFocus();
    ResetButtons();
    // With words already in the memo, the name of the new category is the missing part, so the
    // cursor goes there.
    if (OpNewCat->isChecked() && !FromStr->toPlainText().isEmpty())
        NewCat->setFocus();
}

void AddWordsDialog::ResetButtons()
{
    const bool words = mode_ == Mode::Words;
    const bool hasText = !FromStr->toPlainText().trimmed().isEmpty();
    // "&Main category" greys the tree: the new categories go to the top level.
    ToStr->setEnabled(!(!words && MainCategory->isChecked()));
    WeightPanel->setVisible(words);
    OpExistingCat->setVisible(words);
    OpNewCat->setVisible(words);
    NewCat->setVisible(words && OpNewCat->isChecked());
    // isVisibleTo() answers as if the dialog were open. configure() runs before exec(), when
    // isVisible() would still be false for all the controls.
    isUnder->setVisible(NewCat->isVisibleTo(this));
    bool add = hasText;
    // Words bound for a new category cannot be added until that category has a name.
    if (words && OpNewCat->isChecked() && NewCat->text().trimmed().isEmpty())
        add = false;
    AddBtn->setEnabled(add);
    // With an empty memo only Close is shown; the first non-blank character swaps it for OK,
    // captioned "Add", and Cancel.
    if (addMode_ && confirmMode_) {
        AddBtn->hide();
        OKBtn->setVisible(hasText);
        CancelBtn->setVisible(hasText);
        CloseBtn->setVisible(!hasText);
    } else if (addMode_) {
        AddBtn->show();
        CloseBtn->show();
        OKBtn->hide();
        CancelBtn->hide();
    } else {
        AddBtn->hide();
        CloseBtn->hide();
        OKBtn->show();
        CancelBtn->show();
    }
}

bool AddWordsDialog::addCategoryNames(const QString& names)
{
    return ToStr->addCategories(model_, names);
}

bool AddWordsDialog::AddCategories()
{
    // addCategories() takes the current item as parent, so a main category needs the root selected
    // first.
    if (MainCategory->isChecked())
        ToStr->setCurrentItem(ToStr->root());
    return addCategoryNames(FromStr->toPlainText());
}

void AddWordsDialog::AddWords()
{
    if (mode_ != Mode::Words) {
        AddCategories();
        FromStr->clear();
        emit added();
        return;
    }
    if (FromStr->toPlainText().trimmed().isEmpty()) {
        ShowProgramMessage(tr("No items to add"));
        return;
    }
    // Must come before the path is read: a category that gets added becomes the tree's current
    // item, so the words land in it. With the root chosen and "fruit" typed, a case-insensitive
    // model gets "FRUIT" and the path becomes "\FRUIT".
    if (OpNewCat->isChecked() && !NewCat->text().trimmed().isEmpty()) {
        addCategoryNames(NewCat->text());
        NewCat->clear();
    }
    ChangeToCategory() = ToStr->chosenPath();
    // The weight reaches the adding call through this model member, not as an argument. It is set
    // back to 1 afterwards so that later additions from elsewhere do not inherit it.
    model_.newWordWeight = ToWeight->value();
    model_.AddAllInclusionWOrds(FromStr->toPlainText(), ChangeToCategory(), QString());
    model_.newWordWeight = 1.0;
    model_.markChanged();
    // Setting the text fires textChanged, so ResetButtons() runs again and an empty result
    // disables Add.
    FromStr->setPlainText(model_.NotAddedWords.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    emit added();
}

bool AddWordsDialog::CloseBtnClick()
{
    if (mode_ == Mode::Words && OpNewCat->isChecked() && !NewCat->text().trimmed().isEmpty()) {
        // A refused name leaves the remembered path untouched and keeps the dialog open with the
        // name ready to correct. An accepted one becomes the current item, so the path stored
        // below is that of the new category.
        if (!addCategoryNames(NewCat->text())) {
            NewCat->setFocus();
            return false;
        }
        NewCat->clear();
    }
    ChangeToCategory() = ToStr->chosenPath();
    return true;
}

void AddWordsDialog::cleanMemo()
{
    if (mode_ != Mode::Words)
        return;
    const QString cleaned = CleanPastedWords(FromStr->toPlainText(), model_.options());
    // Replacing the text resets the cursor and the undo history, so it is done only when cleaning
    // changed something.
    if (cleaned != FromStr->toPlainText())
        FromStr->setPlainText(cleaned);
}

bool AddWordsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu && (watched == FromStr || watched == FromStr->viewport())) {
        // A right click cleans the words like Ctrl+V does; running the memo's menu here lets
        // the cleaning also cover what its "Paste" put in.
        std::unique_ptr<QMenu> menu(FromStr->createStandardContextMenu());
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        cleanMemo();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool caseSensitive = model_.options().CaseSensitive;
    // Ctrl+C with a selection is left to the memo as an ordinary copy; only without one does it
    // switch to adding sub-categories.
    if (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_C && watched == FromStr
        && !FromStr->textCursor().hasSelection()) {
        setMode(Mode::SubCategory);
        configure(addMode_, confirmMode_);
        return true;
    }
    if (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_W) {
        setMode(Mode::Words);
        configure(addMode_, confirmMode_);
        return true;
    }
    if (watched == FromStr && key->matches(QKeySequence::Paste)) {
        // The zero timer fires after this key press has been handled. Returning false lets the
        // memo paste first, so cleanMemo() finds the new text in place.
        QTimer::singleShot(0, this, &AddWordsDialog::cleanMemo);
        return false;
    }
    if (watched == NewCat && key->modifiers() == Qt::AltModifier && key->key() == Qt::Key_V) {
        // Takes the memo's first line: "red apple" above "green pear" gives "red apple". The case
        // is left alone here, since addCategories() adjusts it when the name is added.
        NewCat->setText(FromStr->toPlainText().section(u'\n', 0, 0));
        return true;
    }
    const QString text = key->text();
    // Arrow and function keys carry no text and go on to the default handling, as do Ctrl and Alt
    // combinations. Shift is not excluded, so capitals reach the code below.
    if (text.size() != 1 || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QDialog::eventFilter(watched, event);
    const QChar c = text[0];
    // Swallowed in the memo and the name field alike. addCategories() also strips parentheses,
    // which covers pasted category names.
    if (c == u'(' || c == u')')
        return true;
    // Backspace and Enter also carry one character, but not a printable one, so they fall through
    // to the memo's own handling.
    if (watched == FromStr && c.isPrint()) {
        const QString line = FromStr->textCursor().block().text();
        FromStr->insertPlainText(NewWordTyping::typedChar(c, line, caseSensitive));
        return true;
    }
    // Only lower-case letters need replacing; other characters take the normal route.
    if (watched == NewCat && !caseSensitive && c.isLower()) {
        NewCat->insert(c.toUpper());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

AddWordsDialog::~AddWordsDialog()
{
    WriteTraceLog(QStringLiteral("CT Start"));
}

} // namespace vx
