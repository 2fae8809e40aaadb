// The option controls of the Text Processing page.
#include "mainwindow/ui/OptionControls.h"

#include "mainwindow/OptionHints.h"

#include "common/environment/ProjectState.h"
#include "common/files/FileUtils.h"
#include "engine/model/DictionaryInfo.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "engine/ui/preprocess/RoutineCommands.h"
#include "mainwindow/WordNorms.h"
#include "mainwindow/ui/CheckListMenu.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace vx
{

namespace
{
    QGroupBox* box(const QString& title, QWidget* parent)
    {
        // The layout is attached here because the callers add their widgets through layout(),
        // which would be null on a bare group box.
        auto* b = new QGroupBox(title, parent);
        new QVBoxLayout(b);
        return b;
    }

    // Puts the widgets side by side and takes them over as children, whatever parent they had. The
    // closing stretch keeps them packed to the left when the page is wider than they are.
    QWidget* row(QWidget* parent, std::initializer_list<QWidget*> widgets)
    {
        auto* w = new QWidget(parent);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        for (QWidget* x : widgets) {
            x->setParent(w);
            l->addWidget(x);
        }
        l->addStretch(1);
        return w;
    }

    QLabel* label(const QString& text)
    {
        // Made without a parent, so the caller must put it in a layout or in row(), which then
        // owns it.
        return new QLabel(text);
    }

    // A handler for controls with no click method of their own in the options; it has the
    // signature check(), spin(), edit() and combo() expect.
    void changeDict(TextProcessingOptions& o)
    {
        o.ChangeDict();
    }
    void simply(TextProcessingOptions& o)
    {
        // The options' own handler for the plain "results are stale" controls.
        if (o.notify.simplyReActivate && !o.modelLoading)
            o.notify.simplyReActivate();
    }
} // namespace

OptionControls::OptionControls(Session& session, const DictionaryLocks& locks, QObject* parent)
    : QObject(parent)
    , session_(session)
    , locks_(locks)
{
}

// Finds the controls made by check(), spin(), edit() and combo(). The lists built by hand
// (routines, lemmas, spelling dictionaries) are not in bound_ and give nullptr, as does a control
// whose page is not built yet.
QWidget* OptionControls::control(const QString& name) const
{
    for (const Bound& b : bound_)
        if (b.name == name)
            return b.widget;
    return nullptr;
}

// The common end of a user's change: the value is already stored, the handler lets the options
// react, and refresh() shows what that reaction did to other controls. An empty handler is allowed
// and still leads to the refresh.
void OptionControls::changed(const Handler& handler)
{
    if (refreshing_)
        return;
    if (handler)
        handler(session_.options());
    refresh();
}

// The name does three jobs: object name, key of the hint and key in the option store. A misspelt
// one would therefore detach the control from its option.
QWidget* OptionControls::check(QWidget* parent, const char* name, const QString& caption, Handler handler)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    c->setToolTip(optionHint(QLatin1String(name)));
    const QString n = QLatin1String(name);
    connect(c, &QCheckBox::toggled, this, [this, n, handler](bool on) {
        // refresh() sets the box from the store, which emits toggled() as well. Without this test
        // the value would be written straight back and the handler would run as if the user had
        // clicked.
        if (refreshing_)
            return;
        // Stored before the handler runs, because changed() ends in refresh(), which reads the
        // store back into the widget and would otherwise undo the click.
        session_.optionStore().setValue(n, on);
        changed(handler);
    });
    bound_.push_back({ n, c });
    return c;
}

QWidget* OptionControls::spin(QWidget* parent, const char* name, int min, int max, int step, Handler handler)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setToolTip(optionHint(QLatin1String(name)));
    // The range is set before the signal is connected. A new spin box stands at 0, so a range of
    // 10 to 10000 moves it to 10, and a connected slot would store that 10 over the user's
    // setting.
    s->setRange(min, max);
    s->setSingleStep(step);
    const QString n = QLatin1String(name);
    connect(s, &QSpinBox::valueChanged, this, [this, n, handler](int v) {
        if (refreshing_)
            return;
        session_.optionStore().setValue(n, v);
        changed(handler);
    });
    bound_.push_back({ n, s });
    return s;
}

QWidget* OptionControls::edit(QWidget* parent, const char* name, Handler handler)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setToolTip(optionHint(QLatin1String(name)));
    QFont fixed(QStringLiteral("monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    e->setFont(fixed);
    const QString n = QLatin1String(name);
    const bool other = n == QLatin1String("ValidChar3");
    // textEdited comes from typing and pasting, not from setText(), so the text refresh() writes
    // back does not run through the filter again.
    connect(e, &QLineEdit::textEdited, this, [this, e, n, other, handler](const QString& typed) {
        if (refreshing_)
            return;
        // Each typed character passes the key filter of its field; dropped ones leave the text.
        const QString before = session_.optionStore().stringValue(n);
        // The whole text is rebuilt at each edit. Characters already stored or already accepted
        // pass unasked and the others go to the filter: with "#@" stored and "#@x" typed, just the
        // x is tested.
        QString accepted;
        for (const QChar c : typed) {
            if (before.contains(c) || accepted.contains(c)) {
                accepted += c;
                continue;
            }
            // A null character means refused. Otherwise the filter's answer is taken and not the
            // typed character, so the filter may also replace one. ValidChar3 has a filter of its
            // own.
            const QChar k = other ? session_.options().ValidChar3KeyPress(c) : session_.options().ValidChar2KeyPress(c);
            if (!k.isNull())
                accepted += k;
        }
        // The text is kept in capitals. When it differs from what was typed, the refresh in
        // changed() rewrites the field, and this is how refused characters vanish from it.
        session_.optionStore().setValue(n, accepted.toUpper());
        changed(handler);
        Q_UNUSED(e);
    });
    bound_.push_back({ n, e });
    return e;
}

// What is stored is the index, not the text, so the order of the items is part of the saved
// setting.
QWidget* OptionControls::combo(QWidget* parent, const char* name, const QStringList& items, Handler handler)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setToolTip(optionHint(QLatin1String(name)));
    // Filled before the signal is connected: the first item added becomes current, and a connected
    // slot would store index 0 as if it had been chosen.
    c->addItems(items);
    const QString n = QLatin1String(name);
    connect(c, &QComboBox::currentIndexChanged, this, [this, n, handler](int index) {
        if (refreshing_)
            return;
        session_.optionStore().setValue(n, index);
        changed(handler);
    });
    bound_.push_back({ n, c });
    return c;
}

// The page must already have a layout, since the finished columns are added to it at the end.
// Connections are made along the way, but their slots hold back while refreshing_ is set.
void OptionControls::buildPreprocessingPage(QWidget* page)
{
    const TextProcessingOptions& o = session_.options();
    auto* columns = new QWidget(page);
    auto* grid = new QHBoxLayout(columns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    grid->addLayout(left);
    grid->addLayout(right);

    QGroupBox* processes = box(tr("Processes:"), columns);
    // Built by hand instead of with combo(), because the options keep the routine's name. The
    // files can change, and an index would then mean another routine.
    routineList_ = new QComboBox(processes);
    routineList_->setObjectName(QStringLiteral("PreprocessingList"));
    routineList_->setToolTip(optionHint(routineList_->objectName()));
    routineList_->setMinimumWidth(140);
    auto* newRoutine = new QPushButton(tr("New"), processes);
    newRoutine->setObjectName(QStringLiteral("NewPreprocessingBtn"));
    editRoutine_ = new QPushButton(tr("Edit"), processes);
    editRoutine_->setObjectName(QStringLiteral("EditPreprocessingBtn"));
    deleteRoutine_ = new QPushButton(tr("Delete"), processes);
    deleteRoutine_->setObjectName(QStringLiteral("DeletePreprocessingBtn"));
    processes->layout()->addWidget(row(processes,
        { check(processes, "PreprocessingActive", tr("Preprocessor:"), changeDict), routineList_, newRoutine,
            editRoutine_, deleteRoutine_ }));
    // Choosing or editing a routine affects the results just when preprocessing is on, so the
    // dictionary is marked as changed in that case alone. The lambda holds nothing but this, so
    // the slots can keep copies of it.
    auto markIfActive = [this] {
        if (session_.options().PreprocessingActive)
            session_.options().ChangeDict();
    };
    connect(routineList_, &QComboBox::currentTextChanged, this, [this, markIfActive](const QString& name) {
        // The buttons follow the selection before the guard below, so they are right also when the
        // program changes it. Without a routine there is nothing to edit or delete.
        editRoutine_->setEnabled(!name.isEmpty());
        deleteRoutine_->setEnabled(!name.isEmpty());
        if (refreshing_ || session_.options().PreprocessingList == name)
            return;
        session_.options().PreprocessingList = name;
        markIfActive();
    });
    // The menu is a local object: exec() waits for the choice, and the chosen action's slot runs
    // while the menu still exists.
    connect(newRoutine, &QPushButton::clicked, this, [this, newRoutine, markIfActive] {
        QMenu menu;
        const std::pair<const char*, NewRoutineKind> items[]
            = { { QT_TRANSLATE_NOOP("OptionControls", "Python function..."), NewRoutineKind::Python },
                  { QT_TRANSLATE_NOOP("OptionControls", "Program..."), NewRoutineKind::Program },
                  { QT_TRANSLATE_NOOP("OptionControls", "Library function..."), NewRoutineKind::Library } };
        // The captions are just marked for translation in the table and translated here, when the
        // menu opens. The context string must be the same in both places or the translation is not
        // found.
        for (const auto& [caption, kind] : items)
            menu.addAction(QCoreApplication::translate("OptionControls", caption), this,
                [this, newRoutine, kind = kind, markIfActive] {
                    QString name;
                    // A false result leaves list and options as they were. On success the new name
                    // is passed on, so the list is read again with that routine selected.
                    if (CreatePreprocessingRoutine(session_, newRoutine->window(), kind, &name)) {
                        LoadPreprocessinglist(name);
                        markIfActive();
                    }
                });
        menu.exec(newRoutine->mapToGlobal(QPoint(newRoutine->width(), 0)));
    });
    connect(editRoutine_, &QPushButton::clicked, this, [this, markIfActive] {
        // The list shows bare names; the routine's file is the name with ".exp" added. An empty
        // path means that no such file was found, and then there is nothing to edit.
        const QString file = FindProofFile(session_.program(), routineList_->currentText() + QStringLiteral(".exp"));
        if (!file.isEmpty() && EditPreprocessingRoutine(session_, routineList_->window(), file))
            markIfActive();
    });
    connect(deleteRoutine_, &QPushButton::clicked, this, [this] {
        // The empty name matches no entry, so LoadPreprocessinglist() selects the first routine
        // left, or switches preprocessing off when none is.
        if (DeletePreprocessingRoutine(session_.program(), routineList_->currentText()))
            LoadPreprocessinglist(QString());
    });
    // Has to follow the row above: the call enables or disables the "PreprocessingActive" box,
    // found through control(), and the Edit and Delete buttons.
    LoadPreprocessinglist(session_.options().PreprocessingList);
    processes->layout()->addWidget(row(processes,
        { check(processes, "StemmingActive", tr("Stemming:"), [](TextProcessingOptions& x) { x.CheckSettings(); }),
            combo(processes, "StemmingLanguage", o.StemmingLanguages, changeDict) }));
    // Kept by name like the routines, so it is not bound either; refresh() fills and selects it
    // separately.
    lemmaList_ = new QComboBox(processes);
    lemmaList_->setObjectName(QStringLiteral("LemmatizationList"));
    lemmaList_->setToolTip(optionHint(lemmaList_->objectName()));
    editLemmas_ = new QPushButton(tr("Edit"), processes);
    editLemmas_->setObjectName(QStringLiteral("EditLemmatizationBtn"));
    editLemmas_->setToolTip(tr("Lemmatization exceptions and the words the last run substituted"));
    processes->layout()->addWidget(row(processes,
        { check(processes, "LemmatizationActive", tr("Lemmatization:"),
              [](TextProcessingOptions& x) { x.LemmatizationActiveClick(); }),
            lemmaList_, editLemmas_ }));
    connect(lemmaList_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        // Clearing the list reports an empty name, which must not replace the stored one. Choosing
        // the name already in force does not mark the results as changed.
        if (refreshing_ || name.isEmpty() || session_.options().LemmatizationList == name)
            return;
        session_.options().LemmatizationList = name;
        session_.options().LemmatizationListChange();
    });
    connect(editLemmas_, &QPushButton::clicked, this, [this] {
        // The window that owns these controls supplies this function; until then the button does
        // nothing.
        if (editLemmatization)
            editLemmatization();
    });
    left->addWidget(processes);

    QGroupBox* characters = box(tr("Character recognition:"), columns);
    characters->layout()->addWidget(label(tr("Add characters appearing:")));
    characters->layout()->addWidget(
        row(characters, { label(tr("Anywhere:")), edit(characters, "ValidChar2", changeDict) }));
    characters->layout()->addWidget(
        row(characters, { label(tr("Embedded in words:")), edit(characters, "ValidChar3", changeDict) }));
    characters->layout()->addWidget(check(
        characters, "CaseSensitive", tr("Case sensitive"), [](TextProcessingOptions& x) { x.CaseSensitiveClick(); }));
    characters->layout()->addWidget(check(characters, "ProcessNumeric", tr("Accept &numeric characters"), changeDict));
    left->addWidget(characters);
    left->addStretch(1);

    QGroupBox* text = box(tr("Text to include:"), columns);
    text->layout()->addWidget(check(text, "InBraces", tr("Don't process text within &braces"), simply));
    // These two bracket options have click methods of their own instead of the plain handlers.
    // Whatever such a method changes in the other option is shown by the refresh that follows it.
    text->layout()->addWidget(check(text, "InBracket", tr("Process &only text within brackets"),
        [](TextProcessingOptions& x) { x.InBracketClick(); }));
    text->layout()->addWidget(check(text, "IgnoreBracket", tr("Don't process text within brackets"),
        [](TextProcessingOptions& x) { x.IgnoreBracketClick(); }));
    text->layout()->addWidget(row(text,
        { check(text, "RemoveDuplicates", tr("Ignore duplicate:"), changeDict),
            check(text, "isDuplicateDocuments", tr("Documents"), changeDict) }));
    // The word limit runs from 10 to 10000 in steps of 10. refresh() enables the paragraph option
    // below only while this box is ticked.
    text->layout()->addWidget(row(text,
        { check(text, "isStripping", tr("Analyze the first"), changeDict),
            spin(text, "StripNbWords", 10, 10000, 10, changeDict), label(tr("words.")) }));
    text->layout()->addWidget(check(text, "StripToParagraph", tr("Up to the end of the paragraph"), changeDict));
    text->layout()->addWidget(check(
        text, "isConvertEmojis", tr("Convert Emojis to text"), [](TextProcessingOptions& x) { x.InBracketClick(); }));
    right->addWidget(text);

    QGroupBox* cases = box(tr("Case processing:"), columns);
    cases->layout()->addWidget(check(cases, "NewIncludeMissing", tr("Include cases with missing values"),
        [](TextProcessingOptions& x) { x.OldIncludeMissingClick(); }));
    // The smallest step is 2, that is half the cases; 1 out of 1 would be no sample at all.
    cases->layout()->addWidget(row(cases,
        { check(cases, "SampleOnly", tr("Random &sample: 1 out of:"), simply),
            spin(cases, "SkipSize", 2, 5000, 1, simply) }));
    // Filled from the project's numeric variables by refresh(); item 0 ("None") weights nothing.
    cases->layout()->addWidget(row(cases,
        { label(tr("Weighting variable:")),
            combo(cases, "WeightVarList", {}, [](TextProcessingOptions& x) { x.WeightVarListChange(); }) }));
    right->addWidget(cases);
    right->addStretch(1);
    page->layout()->addWidget(columns);
}

// The page's layout must be a QVBoxLayout: the closing static_cast does not check it, unlike the
// one on the languages page.
void OptionControls::buildPostprocessingPage(QWidget* page)
{
    QGroupBox* post = box(tr("Post processing options:"), page);
    post->layout()->addWidget(row(post,
        { check(post, "MaxItems", tr("Keep a maximum of"), simply), spin(post, "NMaxItem", 2, 10000, 1, simply),
            label(tr("items based on")),
            combo(post, "MaxItemCriteria", TextProcessingOptions::baseMaxItemCriteria(),
                [this](TextProcessingOptions& x) {
                    // A handler receives the options alone, so the project's independent variables
                    // are fetched through the session. They are read at each change, so the
                    // current project counts.
                    x.MaxItemCriteriaChange(session_.project().IndependentVariables);
                }) }));
    // By their captions the two thresholds meet without overlapping: with both at 5, an item found
    // 5 times is added here (5 or more) and not removed by the next row (less than 5).
    post->layout()->addWidget(row(post,
        { check(post, "ForceInclude", tr("Add words with:"), [](TextProcessingOptions& x) { x.ForceIncludeClick(); }),
            check(post, "MinStatR", tr("case occurrence (else frequency) higher or equal to:"), simply),
            spin(post, "MinStat", 1, 10000, 1, simply) }));
    post->layout()->addWidget(row(post,
        { check(post, "ForceExclude", tr("Remove any items with:"), simply),
            check(post, "MinStatR2", tr("case occurrence (else frequency) less than:"), simply),
            spin(post, "MinStat2", 1, 10000, 1, simply) }));
    // The limit ends at 99 because no item can occur in more than 100 percent of the cases, so 100
    // would remove nothing.
    post->layout()->addWidget(row(post,
        { check(post, "ForceExclude2", tr("Remove any items occurring in more than "), simply),
            spin(post, "MaxPct", 1, 99, 1, simply), label(tr("percent of cases")) }));
    // refresh() disables this box while "Remove any items with" is ticked.
    post->layout()->addWidget(check(post, "LeaveZero", tr("Leave categories equal to zero"), simply));
    page->layout()->addWidget(post);
    static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
}

void OptionControls::buildLanguagesPage(QWidget* page, std::function<void()> addRemoveLanguages)
{
    QGroupBox* resources = box(tr("Language Resources:"), page);
    // A button made to look like a label, flat and with its text to the left, so that it can be
    // clicked.
    auto* available = new QPushButton(tr("Available:"), resources);
    available->setObjectName(QStringLiteral("AvailableLabel"));
    available->setFlat(true);
    available->setStyleSheet(QStringLiteral("text-align: left"));
    resources->layout()->addWidget(available);
    langList_ = new QPlainTextEdit(resources);
    langList_->setObjectName(QStringLiteral("LangList"));
    langList_->setReadOnly(true);
    langList_->setMaximumHeight(60);
    resources->layout()->addWidget(langList_);
    // A click on the label lists the resources again.
    connect(available, &QPushButton::clicked, this, [this] { showLanguageLists(); });

    resources->layout()->addWidget(label(tr("Active spelling dictionary:")));
    dictionaryList_ = new QListWidget(resources);
    dictionaryList_->setObjectName(QStringLiteral("DictionaryList"));
    dictionaryList_->setToolTip(optionHint(dictionaryList_->objectName()));
    dictionaryList_->setMaximumHeight(120);
    AttachCheckListMenu(dictionaryList_);
    resources->layout()->addWidget(dictionaryList_);
    connect(dictionaryList_, &QListWidget::itemChanged, this, [this] {
        if (refreshing_)
            return;
        // The stored value is the complete list of ticked names in row order, rebuilt at each
        // change. Names are stored, so the setting survives a change in the order of the available
        // dictionaries.
        QStringList checked;
        for (int i = 0; i < dictionaryList_->count(); ++i)
            if (dictionaryList_->item(i)->checkState() == Qt::Checked)
                checked << dictionaryList_->item(i)->text();
        session_.optionStore().setValue(QStringLiteral("DictionaryList"), checked);
        changed([](TextProcessingOptions& o) { o.modelOnlyChange(); });
    });

    resources->layout()->addWidget(label(tr("Active thesaurus:")));
    // combo() returns a plain QWidget pointer but makes a QComboBox, so the cast holds. The
    // pointer is kept for refilling the list when the installed resources change.
    thesaurusList_ = static_cast<QComboBox*>(combo(resources, "ThesaurusList", session_.options().ThesaurusItems,
        [](TextProcessingOptions& o) { o.modelOnlyChange(); }));
    // combo() has stored just the index, under "ThesaurusList"; the name goes under a key of its
    // own.
    connect(thesaurusList_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (!refreshing_)
            session_.optionStore().setValue(QStringLiteral("ThesaurusName"), name);
    });
    connect(thesaurusList_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int item) {
        // The function must be ready for item -1 with an empty text, which is what clearing a
        // filled list reports.
        if (thesaurusChosen)
            thesaurusChosen(item, thesaurusList_->itemText(item));
    });
    resources->layout()->addWidget(row(resources, { thesaurusList_ }));
    const auto modelOnly = [](TextProcessingOptions& o) { o.modelOnlyChange(); };
    resources->layout()->addWidget(check(resources, "IgnoreNumbers", tr("Ignore words containing numbers"), modelOnly));
    resources->layout()->addWidget(check(resources, "IgnoreUppercase", tr("Ignore words in uppercase"), modelOnly));

    auto* addRemove = new QPushButton(tr("Add or Remove Language Resources"), resources);
    addRemove->setObjectName(QStringLiteral("BitBtn1"));
    connect(addRemove, &QPushButton::clicked, this, [this, addRemoveLanguages] {
        if (addRemoveLanguages)
            addRemoveLanguages();
        // The resources may have been added or removed by now, so the lists are read again.
        refresh();
    });
    resources->layout()->addWidget(row(resources, { addRemove }));

    auto* l = page->layout();
    l->addWidget(resources);
    // Here another kind of layout is accepted; it merely goes without the stretch.
    if (auto* v = qobject_cast<QVBoxLayout*>(l))
        v->addStretch(1);
}

void OptionControls::showLanguageLists()
{
    // Each list is tested before use, so the method also works while the languages page is not
    // built.
    if (langList_) {
        // The languages the program has resources for: its stop lists and exclusion lists.
        QStringList names;
        // The names come as one string with a line break between them. An empty piece, such as one
        // after a final break, is skipped, and a name found twice is listed once. With none found
        // the field reads "English".
        for (const QString& file :
            ListProofFiles(session_.program(), QStringLiteral("*.stop"), true).split(QStringLiteral("\r\n")))
            if (!file.isEmpty() && !names.contains(file))
                names << file;
        langList_->setPlainText(names.isEmpty() ? QStringLiteral("English") : names.join(QStringLiteral(", ")));
    }
    if (dictionaryList_) {
        const OptionStore& store = session_.optionStore();
        // Two stored lists work together: the available names give the rows, the chosen ones the
        // ticks. A chosen name that is no longer available gets no row.
        const QStringList items = store.value(QStringLiteral("DictionaryListItems")).toStringList();
        const QStringList checked = store.value(QStringLiteral("DictionaryList")).toStringList();
        dictionaryList_->clear();
        for (const QString& name : items) {
            auto* item = new QListWidgetItem(name, dictionaryList_);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(checked.contains(name) ? Qt::Checked : Qt::Unchecked);
        }
    }
    if (thesaurusList_) {
        const QStringList items = session_.options().ThesaurusItems;
        QStringList shown;
        for (int i = 0; i < thesaurusList_->count(); ++i)
            shown << thesaurusList_->itemText(i);
        // Refilled just when the items differ, because clearing the list would lose the selection
        // and send change signals at each refresh.
        if (shown != items) {
            thesaurusList_->clear();
            thesaurusList_->addItems(items);
        }
    }
}

// Reads the routine names again and selects the one given. The name may be a reference to the very
// option that is overwritten below, so it must not be used after that assignment.
void OptionControls::LoadPreprocessinglist(const QString& name)
{
    if (!routineList_)
        return;
    TextProcessingOptions& o = session_.options();
    o.PreprocessingItems = PreprocessingRoutineNames(session_.program());
    {
        // Clearing and filling would report an empty name and then the first one, and the slot
        // would store each as the user's choice. The blocker ends with this block, before the
        // options are updated.
        const QSignalBlocker block(routineList_);
        routineList_->clear();
        routineList_->addItems(o.PreprocessingItems);
        const int i = routineList_->findText(name);
        // With routines A and B, "B" gives index 1, while an unknown "X" is not found (-1) and
        // falls back to 0, that is A. An empty list stays at -1.
        routineList_->setCurrentIndex(i >= 0 ? i : (o.PreprocessingItems.isEmpty() ? -1 : 0));
    }
    // Takes over what is really selected, so a routine whose file has gone does not stay in the
    // options.
    o.PreprocessingList = routineList_->currentText();
    const bool any = !o.PreprocessingItems.isEmpty();
    // The old state is put back at the end instead of false, so a call made during a refresh does
    // not end that refresh's protection early.
    const bool wasRefreshing = refreshing_;
    refreshing_ = true;
    // Preprocessing cannot stay on without a routine, so both the stored value and the box are
    // cleared. refreshing_ is set meanwhile, so unticking the box does not run its handler.
    if (!any && o.PreprocessingActive)
        session_.optionStore().setValue(QStringLiteral("PreprocessingActive"), false);
    if (QWidget* w = control(QStringLiteral("PreprocessingActive"))) {
        w->setEnabled(any);
        if (!any)
            if (auto* c = qobject_cast<QCheckBox*>(w))
                c->setChecked(false);
    }
    refreshing_ = wasRefreshing;
    // The blocked signals have kept the list's own slot from doing this.
    editRoutine_->setEnabled(any);
    deleteRoutine_->setEnabled(any);
}

void OptionControls::buildLevelControls(QBoxLayout* bar, std::function<bool()> treeEmpty)
{
    QWidget* parent = bar->parentWidget();
    asShownLabel_ = new QLabel(tr("Level:"), parent);
    asShownLabel_->setObjectName(QStringLiteral("AsShownL"));
    // The bar must already end in its stretch. With three buttons and the stretch, count() is 4
    // and the seven controls go to positions 3 to 9, which leaves the stretch last at 10.
    const int at = bar->count() - 1; // before the closing stretch
    // The tree is asked at the moment of the change, not now. Without a function it counts as not
    // empty.
    const QList<QWidget*> controls { asShownLabel_,
        combo(parent, "AsShown", { tr("Up to level"), tr("As shown") },
            [treeEmpty](TextProcessingOptions& o) { AsShownChange(o, treeEmpty && treeEmpty()); }),
        spin(parent, "IncludeLevel", 1, 4, 1, [](TextProcessingOptions& o) { o.IncludeLevelChange(); }),
        check(parent, "Collapse", tr("Use full path as category name"), simply),
        check(parent, "CatOnly", tr("Categories only"), simply), check(parent, "Overlap", tr("Allow overlaps"), simply),
        check(parent, "isShowWarnings", tr("Show warnings"), simply) };
    for (int i = 0; i < controls.size(); ++i)
        bar->insertWidget(at + i, controls[i]);
    refreshLevelControls();
}

void OptionControls::refreshLevelControls()
{
    // The label stands for the whole group: once it exists, the other level controls do too, so
    // the casts below need no null tests.
    if (!asShownLabel_)
        return;
    const bool wasRefreshing = refreshing_;
    refreshing_ = true;
    const TextProcessingOptions& o = session_.options();
    // Item 0 of the list is "Up to level"; the level number means nothing for "As shown", so the
    // spin box is hidden then.
    const bool upToLevel = o.CategorizationActive && o.AsShown == 0;
    auto* asShown = static_cast<QComboBox*>(control(QStringLiteral("AsShown")));
    auto* level = static_cast<QSpinBox*>(control(QStringLiteral("IncludeLevel")));
    asShown->setCurrentIndex(o.AsShown);
    asShown->setVisible(o.CategorizationActive);
    asShownLabel_->setVisible(o.CategorizationActive);
    // The maximum goes first, because a spin box cuts a value down to its range: level 5 of 6
    // would become 4 under the range of 1 to 4 it was built with. max() keeps the range valid when
    // the options report 0 levels.
    level->setMaximum(std::max(1, o.IncludeLevelMax));
    level->setValue(o.IncludeLevel);
    level->setVisible(upToLevel);
    // The full path and "Categories only" matter from the second level down.
    const bool deeper = upToLevel && o.IncludeLevel > 1;
    for (const char* name : { "Collapse", "CatOnly" }) {
        auto* box = static_cast<QCheckBox*>(control(QLatin1String(name)));
        box->setChecked(session_.optionStore().value(QLatin1String(name)).toBool());
        box->setVisible(deeper);
    }
    // These two boxes are updated but never hidden here, as they do not depend on the level.
    for (const char* name : { "Overlap", "isShowWarnings" })
        static_cast<QCheckBox*>(control(QLatin1String(name)))
            ->setChecked(session_.optionStore().value(QLatin1String(name)).toBool());
    // Follows the changes above and alters just the enabled state; a locked control still shows
    // its value.
    applyLocks();
    refreshing_ = wasRefreshing;
}

void OptionControls::applyLocks()
{
    const TextProcessingOptions& o = session_.options();
    // A control whose page is not built is passed over, so the locks can be applied at any stage
    // of building.
    auto enable = [this](const char* name, bool on) {
        if (QWidget* w = control(QLatin1String(name)))
            w->setEnabled(on);
    };
    // A model's locks keep its user from changing the options its dictionary was made for.
    enable("LemmatizationActive", o.LemmatizationEnabled && !locks_.LockStemming);
    if (lemmaList_) {
        lemmaList_->setEnabled(!locks_.LockStemming);
        editLemmas_->setEnabled(!o.LemmatizationItems.isEmpty() && !locks_.LockStemming);
    }
    enable("IncludeLevel", !locks_.LockIncludeLevel);
    enable("CatOnly", !locks_.LockCatOnly);
    enable("Overlap", !locks_.LockOverlap);
    enable("ProcessNumeric", !locks_.LockProcessNumeric);
    enable("ValidChar2", !locks_.LockValidChar);
    enable("ValidChar3", !locks_.LockValidChar);
    enable("CaseSensitive", !locks_.LockCaseSensitive);
}

// Brings the controls into line with the store and the options. The flag is up while widgets are
// set, so their signals store nothing and call no handlers; without it changed() would call
// refresh() again without end.
void OptionControls::refresh()
{
    refreshing_ = true;
    showLanguageLists();
    if (lemmaList_) {
        lemmaList_->clear();
        lemmaList_->addItems(session_.options().LemmatizationItems);
        // In a list that cannot be typed in, a name that is not among the items changes nothing,
        // so the first item stays selected.
        lemmaList_->setCurrentText(session_.options().LemmatizationList);
        editLemmas_->setEnabled(!session_.options().LemmatizationItems.isEmpty());
    }
    const OptionStore& store = session_.optionStore();
    const TextProcessingOptions& o = session_.options();
    // Must come before the loop over the bound controls: the loop selects by index, which has no
    // effect while the items are missing.
    if (auto* weights = qobject_cast<QComboBox*>(control(QStringLiteral("WeightVarList")))) {
        // Item 0 (no weighting) is kept as "None" in the options and shown in the interface's language.
        QStringList items = o.WeightVarItems;
        if (!items.isEmpty())
            items[0] = tr("None");
        QStringList shown;
        for (int i = 0; i < weights->count(); ++i)
            shown << weights->itemText(i);
        // Compared after item 0 has been translated; with the raw items the lists would differ in
        // another language and be refilled every time.
        if (shown != items) {
            weights->clear();
            weights->addItems(items);
        }
    }
    // One loop serves all bound controls, with the widget's type deciding how the stored value is
    // read. A new option needs no code here unless, like ForceInclude, it has more than the usual
    // states.
    for (const Bound& b : bound_) {
        const QVariant v = store.value(b.name);
        if (auto* c = qobject_cast<QCheckBox*>(b.widget)) {
            if (b.name == QLatin1String("ForceInclude")) {
                // Read from the options and not from the store value, because a plain true or
                // false cannot carry the grey state.
                c->setTristate(true);
                c->setCheckState(o.ForceInclude == CheckState::Greyed ? Qt::PartiallyChecked
                        : o.ForceInclude == CheckState::Checked       ? Qt::Checked
                                                                      : Qt::Unchecked);
                // A click only checks or unchecks; the grey state is the options' own.
                c->setTristate(false);
            } else {
                c->setChecked(v.toBool());
            }
        } else if (auto* s = qobject_cast<QSpinBox*>(b.widget)) {
            s->setValue(v.toInt());
        } else if (auto* e = qobject_cast<QLineEdit*>(b.widget)) {
            // Setting the text moves the cursor to the end, and each typed character leads here.
            // Leaving an equal text alone lets the user go on typing in the middle.
            if (e->text() != v.toString())
                e->setText(v.toString());
        } else if (auto* c = qobject_cast<QComboBox*>(b.widget)) {
            // No weighting variable chosen yet reads as "None", which means the same.
            const bool weights = b.name == QLatin1String("WeightVarList") && c->count() > 0;
            // A stored -1 becomes 0 for the weights, so "None" is selected; in other lists -1 is
            // passed on and selects nothing.
            c->setCurrentIndex(weights ? std::max(0, v.toInt()) : v.toInt());
        }
    }
    // These dependencies are worked out again at each refresh, so a handler need not care which
    // controls its option governs.
    if (QWidget* w = control(QStringLiteral("StripToParagraph")))
        w->setEnabled(o.isStripping);
    if (QWidget* w = control(QStringLiteral("LeaveZero")))
        w->setEnabled(!o.ForceExclude);
    if (QWidget* w = control(QStringLiteral("LemmatizationActive")))
        w->setEnabled(o.LemmatizationEnabled);
    // Follows the enabling above because it ends in applyLocks(), which must have the last word
    // once the level controls exist: lemmatization that is available but locked ends up disabled.
    refreshLevelControls();
    // Lowered before the routine list is read again, which is possible because
    // LoadPreprocessinglist() blocks the list's signals and raises the flag itself where it needs
    // it.
    refreshing_ = false;
    // Routine files come and go outside the program (the text transformation makes them too).
    LoadPreprocessinglist(o.PreprocessingList);
}

} // namespace vx
