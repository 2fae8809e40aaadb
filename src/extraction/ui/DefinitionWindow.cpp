// The "Definitions" window and the program's door to the lexical database (see DefinitionWindow.h).
#include "extraction/ui/DefinitionWindow.h"

#include "common/environment/ProgramState.h"
#include "common/environment/TraceLog.h"
#include "common/strings/StringUtils.h"
#include "engine/dictionary/DictionaryCompiler.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "extraction/lexicon/ThesaurusPackage.h"
#include "extraction/ui/LexiconCommands.h"
#include "mainwindow/WordSuggestions.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/WordGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

namespace vx
{

namespace
{

    // Indexed by a meaning's section number. The empty ninth entry, at index 8, is the upper limit
    // ShowDefinition bounds to, so a section of 8 or more gets no label. A new label must go
    // before it, and the bound in ShowDefinition must rise with it.
    const char* const kSectionLabels[] = { " (noun) ", " (verb) ", " (adjective) ", " (adverb) ", " (preposition) ",
        " (conjunction) ", " (pronoun) ", " (interjection) ", "" };

    // Folding comes before the removal of duplicates: words that differ only in case become equal
    // strings first and then count as one. An empty list stays empty.
    QStringList folded(const QStringList& words, WordCase wordCase)
    {
        QStringList out;
        for (const QString& w : words)
            out << CaseFold(w, wordCase);
        out.sort();
        out.removeDuplicates();
        return out;
    }

} // namespace

// Returns a reference, so the program installs the lookup by assigning to the result. The function
// is empty until then, and calling an empty std::function throws, which is why FindWordList tests
// it first.
std::function<QStringList(const QString&)>& DefinitionWindow::prefixWords()
{
    static std::function<QStringList(const QString&)> hook;
    return hook;
}

// Only the proofing folder is read from `program`, which is not kept. `wordCase` is held by
// reference, so a folding changed later applies to the next query without telling the window.
DefinitionWindow::DefinitionWindow(const ProgramState& program, const WordCase& wordCase, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , wordCase_(wordCase)
{
    setObjectName(QStringLiteral("DefWindow"));
    setWindowTitle(tr("Definitions"));
    resize(549, 114);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    WordCaption = new QLabel(this);
    WordCaption->setObjectName(QStringLiteral("Panel1"));
    WordCaption->setFixedHeight(25);
    WordCaption->hide();
    layout->addWidget(WordCaption);
    WordPanel = new QWidget(this);
    WordPanel->setObjectName(QStringLiteral("WordPanel"));
    auto* words = new QHBoxLayout(WordPanel);
    words->setContentsMargins(0, 0, 0, 0);
    WordSplitter = new QSplitter(Qt::Horizontal, WordPanel);
    WordList = new QListWidget(WordSplitter);
    WordList->setObjectName(QStringLiteral("WordList"));
    Definition = new QListWidget(WordSplitter);
    Definition->setObjectName(QStringLiteral("Definition"));
    WordSplitter->addWidget(WordList);
    WordSplitter->addWidget(Definition);
    // The two widths add up to the window's starting width: 121 + 428 = 549. With the stretch
    // factor below, a wider window gives its extra room to the definitions.
    WordSplitter->setSizes({ 121, 428 });
    WordSplitter->setStretchFactor(1, 1);
    words->addWidget(WordSplitter);
    layout->addWidget(WordPanel, 1);
    CatPanel = new QPlainTextEdit(this);
    CatPanel->setObjectName(QStringLiteral("CatPanel"));
    CatPanel->setReadOnly(true);
    CatPanel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CatPanel->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFFC1; }"));
    CatPanel->hide();
    // Both panels have stretch 1 in the same layout, and one of them is kept hidden, so the
    // visible one fills the window. showWordPanel and showCategoryPanel keep it that way.
    layout->addWidget(CatPanel, 1);
    // The signal comes from mouse clicks only. Selecting a row from code shows no definitions, so
    // FindWordList calls ShowDefinition itself.
    connect(WordList, &QListWidget::itemClicked, this, [this] { WordListClick(); });
    // The folder and the file name are joined as they are, so ProgramProofFolder must end with a
    // separator.
    db_.setFileName(program.ProgramProofFolder + QStringLiteral("Lexd.LX3"));
}

DefinitionWindow::~DefinitionWindow()
{
    WriteTraceLog(QStringLiteral("DW Start"));
}

void DefinitionWindow::showWordPanel()
{
    CatPanel->hide();
    WordPanel->show();
}

void DefinitionWindow::showCategoryPanel(const QString& text)
{
    WordPanel->hide();
    CatPanel->setPlainText(text);
    CatPanel->show();
}

// Both lists are emptied before anything can fail, so an exception never leaves the previous
// word's meanings on show.
void DefinitionWindow::FindWordList(const QString& text)
{
    WordList->clear();
    Definition->clear();
    QString t = text;
    // Cuts a label off the word: "FAST (adjective)" becomes "FAST". Text that begins with the
    // parenthesis leaves nothing, and both lists stay empty.
    if (const qsizetype open = t.indexOf(u'('); open >= 0)
        t = t.left(open).trimmed();
    if (t.contains(u'*')) {
        // Takes the pattern signs and blanks off the end: "run *" loses the star, then the space,
        // and the hook is asked for "RUN". The test for an empty string must come first, since
        // back() needs at least one character.
        while (!t.isEmpty() && QStringLiteral(" #*?").contains(t.back()))
            t.chop(1);
        if (prefixWords())
            WordList->addItems(prefixWords()(t.toUpper()));
    } else if (!t.isEmpty()) {
        WordList->addItem(t);
    }
    // The list is empty when no hook is installed or nothing begins with the text. item(0) would
    // then be null.
    if (WordList->count() > 0) {
        WordList->setCurrentRow(0);
        ShowDefinition(WordList->item(0)->text());
    }
}

void DefinitionWindow::WordListClick()
{
    // Without a current row there is no item to read, and the definitions shown stay as they are.
    if (QListWidgetItem* item = WordList->currentItem()) {
        try {
            ShowDefinition(item->text());
        } catch (const std::exception&) {
            // A database error from a click shows nothing (out of a slot it would end the program); the
            // window only reads the database, so nothing is lost.
            Definition->clear();
        }
    }
}

// The list is cleared before the lookup, so a lookup that throws leaves it empty. The exception
// goes on to the caller; WordListClick and showDefinitionsOf catch it.
void DefinitionWindow::ShowDefinition(const QString& word)
{
    Definition->clear();
    WordCaption->setText(word);
    db_.lookupWord(word);
    // The result of the lookup is read from db_ itself. A meaning of "fast" in section 2 gives
    // "FAST (adjective)  - " and the gloss; the two spaces come from the label's end and the
    // dash's beginning. A section below 0 is bounded to 0.
    for (const auto& s : db_.lookup().selected)
        Definition->addItem(s->keyWord.toUpper() + QLatin1String(kSectionLabels[qBound(0, s->section, 8)])
            + QStringLiteral(" - ") + s->gloss);
}

// The CRLF text is split again by definitionSynonyms, so the separator must be the same in both. A
// word without synonyms gives an empty string.
QString DefinitionWindow::FindSynonyms(const QString& word)
{
    db_.lookupWord(word);
    return folded(db_.synonyms(), wordCase_).join(QStringLiteral("\r\n"));
}

QStringList DefinitionWindow::relatedOfType(const QString& word, int type)
{
    Q_UNUSED(word);
    return db_.relatedWordsOfType(type);
}

// relatedWordsOfType takes no word: it answers for the one looked up last, so lookupWord has to
// come first.
QStringList DefinitionWindow::FindAntonyms(const QString& word)
{
    db_.lookupWord(word);
    db_.setMorphing(true);
    return folded(db_.relatedWordsOfType(kAntonymPointer), wordCase_);
}

// Gathers several relations of the word into one list; a word found through two of them is reduced
// to one by folded() at the end.
QStringList DefinitionWindow::FindRelatedWords(const QString& word, bool more)
{
    db_.lookupWord(word);
    db_.setMorphing(true);
    QStringList list = db_.relatedWordsOfType(7);
    // Kept apart from `list`, because the loop for `more` looks up each of these words in turn.
    QStringList derived = db_.relatedWordsOfType(6);
    list += derived;
    list += db_.relatedWords({ 5, 8, 11 });
    if (more) {
        derived.sort(Qt::CaseInsensitive);
        for (const QString& d : derived) {
            // Each lookup replaces the word db_ stands on. The relations of the asked word are
            // therefore read before this loop; a relation of that word added after it would need a
            // new lookup.
            db_.lookupWord(d);
            list += db_.relatedWordsOfType(6);
        }
        list += db_.relatedWordsOfType(1);
    }
    return folded(list, wordCase_);
}

// The signal goes out before the base class handles the event. By Qt's default a closed widget is
// hidden and not deleted, so the same window can be shown again.
void DefinitionWindow::closeEvent(QCloseEvent* event)
{
    emit closed();
    QWidget::closeEvent(event);
}

void DefinitionWindow::showEvent(QShowEvent* event)
{
    // Only the first show places the window, so a position and size the user chose later survive
    // hiding and showing.
    if (firstShow_) {
        firstShow_ = false;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect r = screen->availableGeometry();
            // Leaves 15% of the screen's width free on each side: on an area 1000 pixels wide from
            // 0, the window starts at 150 and is 700 wide. The height stays as it is.
            setGeometry(r.left() + int(r.width() * 0.15), r.top() + 20, int(r.width() * 0.7), height());
        }
    }
    QWidget::showEvent(event);
}

DefinitionWindow* definitionWindow()
{
    return programWindowAs<DefinitionWindow>(WindowKey::Definitions);
}

QStringList definitionSynonyms(const QString& word)
{
    DefinitionWindow* w = definitionWindow();
    if (!w)
        return {};
    try {
        // Undoes the join of FindSynonyms. Without SkipEmptyParts, an empty answer would become a
        // list holding one empty string.
        return w->FindSynonyms(word).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    } catch (const std::exception&) {
        // The definitions give no synonyms for a word they cannot look up.
        return {};
    }
}

// The title, the word panel and the window itself come before the lookup, so a failing database
// still leaves the window open and named after the word. The word panel is asked for each time
// because the window may have been showing a category.
void showDefinitionsOf(DefinitionWindow& w, const QString& word)
{
    w.setWindowTitle(QCoreApplication::translate("DefinitionWindow", " WordNet definition(s) of %1").arg(word));
    w.showWordPanel();
    if (!w.isVisible())
        w.show();
    w.raise();
    try {
        w.FindWordList(word);
    } catch (const std::exception&) {
        // A missing or damaged database shows an empty list.
    }
}

namespace
{

    // "View definition" in the word grid's menu stands for the dictionary page's box of that name, which the
    // grid's selection follows (installLexiconCommands).
    void addViewDefinition(MainWindowPort& main)
    {
        WordGrid* grid = main.wordGrid();
        QMenu* menu = grid ? grid->contextMenu : nullptr;
        DictionaryTreePanel* panel = main.dictionaryTreePanel();
        QCheckBox* box = panel ? panel->viewDefinitionBox() : nullptr;
        if (!menu || !box)
            return;
        QAction* viewDef = menu->addAction(QCoreApplication::translate("DefinitionWindow", "View definition"));
        viewDef->setObjectName(QStringLiteral("ViewDef"));
        viewDef->setCheckable(true);
        // The two connections keep the menu entry and the box alike without a loop: setChecked
        // emits toggled only on a change. A tick in the menu ticks the box, whose signal then
        // finds the entry ticked already.
        QObject::connect(viewDef, &QAction::toggled, box, &QCheckBox::setChecked);
        QObject::connect(box, &QCheckBox::toggled, viewDef, &QAction::setChecked);
    }

    // The Suggestions page's synonyms, antonyms and related words from the definitions window; the other
    // sources are those of `previous` (the spelling sources).
    class DefinitionSources : public SuggestionSources
    {
    public:
        // The thesaurus chosen in these options is the package asked (its work files in the program's data
        // folder).
        DefinitionSources(const TextProcessingOptions& options, const ProgramState& program)
            : options_(options)
            , program_(program)
        {
        }
        // Not owned. While it is null, lemmatizeWord falls back to the base class and the two
        // thesaurus queries give empty lists.
        SuggestionSources* previous = nullptr;

        QString lemmatizeWord(TextEngineServices& engine, const QString& word) override
        {
            return previous ? previous->lemmatizeWord(engine, word) : SuggestionSources::lemmatizeWord(engine, word);
        }
        QStringList thsSynonyms(const QString& w) override
        {
            return previous ? previous->thsSynonyms(w) : QStringList();
        }
        QStringList thesaurusFileSynonyms(const QString& w) override
        {
            return previous ? previous->thesaurusFileSynonyms(w) : QStringList();
        }
        // The package chosen in the main window's thesaurus list (`CurrentThesaurus`).
        bool packageLoaded() override { return package() != nullptr; }
        QString packageLemma(const QString& w) override
        {
            ThesaurusPackage* p = package();
            // Only the first line of the answer is the lemma used here. Without a package the
            // result is empty.
            return p ? p->GetLemma(w).split(QStringLiteral("\r\n")).value(0) : QString();
        }
        QStringList synonymsAndForms(const QString& w) override
        {
            ThesaurusPackage* p = package();
            return p ? p->GetSynonymsAndForms(w).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts) : QStringList();
        }
        // Needs no ask(): definitionSynonyms already deals with a missing window and with database
        // errors.
        QStringList findSynonyms(const QString& w) override { return definitionSynonyms(w); }
        void thesaurusChosen(TextProcessingOptions& options, int item, const QString& name) override
        {
            ThesaurusListChange(program_, options, item, name);
        }
        QStringList findAntonyms(const QString& w) override
        {
            return ask([&](DefinitionWindow& d) { return d.FindAntonyms(w); });
        }
        QStringList findRelatedWords(const QString& w, bool more) override
        {
            return ask([&](DefinitionWindow& d) { return d.FindRelatedWords(w, more); });
        }

    private:
        // Loaded on first use when the choice was restored from the settings.
        ThesaurusPackage* package() const
        {
            const TextProcessingOptions& o = options_;
            // Only list positions above 1 stand for a package to load here. If loading leaves no
            // current thesaurus, the result is null, which the callers test, and the next call
            // tries again.
            if (!CurrentThesaurus() && o.ThesaurusList > 1)
                LoadThesaurusPackage(program_, o.ThesaurusItems.value(o.ThesaurusList));
            return CurrentThesaurus();
        }
        // Runs a query on the definitions window, creating the window if need be. A missing window
        // and a database error both end as an empty list, so the Suggestions page needs no error
        // handling of its own.
        template <typename F> QStringList ask(F f)
        {
            DefinitionWindow* d = definitionWindow();
            if (!d)
                return {};
            try {
                return f(*d);
            } catch (const std::exception&) {
                // The definitions give nothing for a word they cannot look up.
                return {};
            }
        }
        // Both are references held by a static object, so the options and the program state must
        // live as long as the program asks for suggestions.
        const TextProcessingOptions& options_;
        const ProgramState& program_;
    };

} // namespace

void registerDefinitionWindow(const Session& session, SuggestionSources& spelling)
{
    // Made once, at registration: the program's options and folders, which every session shares.
    static DefinitionSources sources(session.options(), session.program());
    // Set at every call, unlike the arguments of the static object above, which count only at the
    // first. `spelling` must outlive the use of the sources.
    sources.previous = &spelling;
    // The function runs when the window is made, not now, and its `session` parameter is the one
    // passed then. `sources` is static, so it needs no capture. The Suggestions page receives
    // these sources only at that moment.
    registerWindow(WindowKey::Definitions, [](MainWindowPort& main, Session& session) -> QObject* {
        auto* w = new DefinitionWindow(session.program(), session.dictionaries().wordCase, main.widget());
        w->hide();
        installLexiconCommands(main, *w, session, session.optionStore());
        addViewDefinition(main);
        main.useSuggestionSources(sources);
        return w;
    });
}

} // namespace vx
