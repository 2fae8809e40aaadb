// The main window's thesaurus commands (see LexiconCommands.h).
#include "extraction/ui/LexiconCommands.h"

#include "common/environment/ProgramState.h"
#include "common/environment/Startup.h"
#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "common/text/Wildcard.h"
#include "common/ui/ProgramProgress.h"
#include "common/userio/Messages.h"
#include "data/window/SpellingDictionaries.h"
#include "engine/lists/FastStringList.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/EngineSession.h"
#include "engine/run/Session.h"
#include "engine/ui/model/CategoryTreeWidget.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "extraction/SpellingResources.h"
#include "extraction/ThesaurusFile.h"
#include "extraction/lexicon/AffixExpander.h"
#include "extraction/lexicon/ThesaurusPackage.h"
#include "extraction/ui/DefinitionWindow.h"
#include "extraction/ui/SuggestedWordsDialog.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/SuggestionPage.h"
#include "mainwindow/ui/WordGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>

#include <memory>

namespace vx
{

namespace
{

    // Ties the active thesaurus, the definitions display and the word suggestion dialog to the
    // main window's dictionary tree and word grid. At most one thesaurus package is held, in a
    // function-local static that the load and free functions replace, and callers get a plain
    // pointer to it. The suggestion dialog knows none of the program's objects: it receives a host
    // structure of functions that look up words, synonyms and controls when called. Installation
    // fills the thesaurus list and connects the controls once; after that, ticking the definition
    // box, moving in the tree or selecting in the grid drives the definitions window.
    std::unique_ptr<ThesaurusPackage>& currentPackage()
    {
        static std::unique_ptr<ThesaurusPackage> package;
        return package;
    }

    // The guarded pointer turns null when the dialog is destroyed with its parent, so
    // openSuggestedWords builds a new one instead of touching a dead object.
    QPointer<SuggestedWordsDialog>& dialogPointer()
    {
        static QPointer<SuggestedWordsDialog> dialog;
        return dialog;
    }

    // Accepts plain ASCII letters only: "house" passes, while "café", "well-known" and an empty
    // word fail.
    bool onlyLettersAToZ(const QString& word)
    {
        if (word.isEmpty())
            return false;
        for (QChar c : word)
            if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
                return false;
        return true;
    }

    QStringList crlfLines(const QString& text)
    {
        return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // The .dic file of the spell checker's first main dictionary.
    QString firstSpellingDictionary(const ProgramState& program, const OptionStore& settings)
    {
        const QStringList ticked = settings.value(QStringLiteral("DictionaryList")).toStringList();
        for (const QString& name : ticked) {
            const SpellingDictionaryFiles f = findSpellingDictionary(program, name);
            if (f.found())
                return f.dic;
        }
        // Reached when no ticked dictionary has its files, or none is ticked. The result is then
        // whatever the lookup of this fixed name yields.
        return findSpellingDictionary(program, QStringLiteral("American.adm")).dic;
    }

    // The dictionary tree's rows for the search: a word entry is a row without children below the top level.
    QList<DictionaryTreeRow> dictionaryRows(const CategorizationModel& model)
    {
        QList<DictionaryTreeRow> rows;
        for (int i = 0; i < model.tree.count(); ++i) {
            DictionaryTreeRow r;
            r.text = model.text(i);
            const int parent = model.parent(i);
            r.categoryPath = parent >= 0 ? model.path(parent) : QString();
            // A childless entry at the top level has no parent, so it does not count as a word;
            // its category path stays empty as well.
            r.wordEntry = parent >= 0 && !model.hasChildren(i);
            rows << r;
        }
        return rows;
    }

    // Every word of the dictionary, exactly or through a wildcard entry, whether its entries are ticked or not;
    // words are folded as the session's last compilation folded them.
    std::function<bool(const QString&)> dictionaryTest(const CategorizationModel& model, const Session& session)
    {
        // Shared pointers let the returned function own both collections after this call ends, and
        // copies of the function share them instead of duplicating them.
        auto exact = std::make_shared<QSet<QString>>();
        auto wildcards = std::make_shared<QStringList>();
        for (int i = 0; i < model.tree.count(); ++i) {
            // Only word items take part; categories and rules would otherwise be matched as if
            // they were words.
            if (!model.isItem(i) || model.isRule(i))
                continue;
            const QString word = CaseFold(CategorizationModel::itemWord(model.text(i)), session.wordCase());
            if (HasWildcard(word))
                *wildcards << word;
            else
                exact->insert(word);
        }
        // The session is held by pointer and must outlive the returned function. Entries are
        // folded once, here, but each candidate is folded at the time of the test, so the test has
        // to be built again after the session's word case changes.
        const Session* s = &session;
        return [exact, wildcards, s](const QString& candidate) {
            QString w = CaseFold(candidate, s->wordCase());
            // Entries write phrases with underscores, so a candidate "New York" is looked up as
            // "New_York", in the session's case.
            w.replace(u' ', u'_');
            if (exact->contains(w))
                return true;
            // Patterns are tried one after another only when the hash lookup fails, which keeps
            // the common exact match quick.
            for (const QString& p : *wildcards)
                if (WildcardMatch(p, w))
                    return true;
            return false;
        };
    }

    // Builds the functions through which the suggestion dialog reaches the program. They capture
    // pointers to the session, the settings and the model, not copies, so those objects must live
    // as long as the dialog can call them. Current option values are read at each call, so a
    // changed thesaurus choice counts without rebuilding the host.
    SuggestedWordsHost mainHost(MainWindowPort& main, Session& session, OptionStore& settings)
    {
        Session* s = &session;
        const OptionStore* store = &settings;
        SuggestedWordsHost h;
        CategorizationModel* model = &main.model();
        h.dictionaryRows = [model] { return dictionaryRows(*model); };
        h.compileDictionary = [model, s] { return dictionaryTest(*model, *s); };
        h.prefixWords = [s, store](const QString& stem) {
            return GetPrefixWords(firstSpellingDictionary(s->program(), *store), stem);
        };
        h.thesaurusItem = [s] { return s->options().ThesaurusList; };
        h.englishThsExists = [s] {
            return QFileInfo(QDir(s->program().ProgramFolder).filePath(QStringLiteral("English.Ths"))).isFile();
        };
        h.openThesaurus = [s](std::function<QStringList(const QString&)>& synonyms) {
            const int item = s->options().ThesaurusList;
            // Item 1 is the English thesaurus file in the program folder; the packages stand above
            // it in the list.
            if (item == 1) {
                // The synonym function stored below shares ownership of the reader, which
                // therefore stays open until the caller drops that function.
                auto reader = std::make_shared<ThsReader>();
                if (!reader->open(QDir(s->program().ProgramFolder).filePath(QStringLiteral("English.Ths"))))
                    return false;
                // The letter test comes before both sources, so a word with a digit, space or
                // accent gets an empty list. Otherwise the file's synonyms come first and those of
                // the second source follow; duplicates are not filtered here.
                synonyms = [reader, s](const QString& word) {
                    if (!onlyLettersAToZ(word))
                        return QStringList();
                    QStringList list = reader->getSynonyms(word.toLower());
                    list += crlfLines(GetThesaurusFileSynonyms(word, s->wordCase()));
                    return list;
                };
                return true;
            }
            // A package that is already loaded is reused. Loading happens only when none is held,
            // under the name that stands at the chosen position of the list.
            if (!CurrentThesaurus())
                LoadThesaurusPackage(s->program(), s->options().ThesaurusItems.value(item));
            // The package is asked for again at every call instead of being captured, because a
            // change of thesaurus frees it. With none loaded the word simply has no synonyms.
            synonyms = [](const QString& word) {
                ThesaurusPackage* p = CurrentThesaurus();
                return p ? crlfLines(p->GetSynonymsAndForms(word)) : QStringList();
            };
            return true;
        };
        // Copies the words and their first statistic into a hash, so the dialog's result does not
        // depend on the list still existing after the next run.
        h.leftover = [s] {
            QHash<QString, double> out;
            const FastStringList& list = *s->lastOutcome().leftover;
            for (int i = 0; i < list.count(); ++i)
                out.insert(list.at(i), list.GetStat(i, 1));
            return out;
        };
        h.caseFold = [s](const QString& w) { return CaseFold(w, s->wordCase()); };
        // The word is folded as the session folds words before it enters the model, so later tests
        // against the dictionary find it in the same form.
        h.addWord = [model, s](const QString& word, const QString& path) {
            return model->AddInclusionWord(CaseFold(word, s->wordCase()), path, QString(), true);
        };
        // The main window goes before the program's other windows: the hooks check that it is still there.
        QPointer<QWidget> alive(main.widget());
        MainWindowPort* m = &main;
        // The pointer to the main window may be used only after the guard has been checked. The
        // level limit is brought up to date before the tree is redrawn.
        h.afterAdding = [alive, m] {
            if (!alive)
                return;
            UpdateIncludeLevelLimit(m->neighbourServices().window);
            if (m->dictionaryTreePanel())
                m->dictionaryTreePanel()->refresh();
        };
        // The status hint goes through the session and is set in either case; only the recount
        // display needs the main window to be alive.
        h.searching = [alive, m, s](bool running) {
            SetStatusHint(s->progress(), running ? QStringLiteral(" ") : QString());
            if (alive)
                m->setRecountShown(!running);
        };
        // Finds the check box anew at each call and gives null when the window, the panel or the
        // box is gone, so the two hooks below need a single test.
        auto box = [alive, m]() -> QCheckBox* {
            return alive && m->dictionaryTreePanel() ? m->dictionaryTreePanel()->viewDefinitionBox() : nullptr;
        };
        h.viewDefinition = [box] { return box() && box()->isChecked(); };
        h.setViewDefinition = [box](bool on) {
            if (box())
                box()->setChecked(on);
        };
        h.showDefinition = [](const QString& word) {
            if (DefinitionWindow* w = definitionWindow())
                showDefinitionsOf(*w, word);
        };
        // The title carries just the last part of the path, while the comment is looked up by the
        // full path. The window is shown only if hidden, and nothing happens when there is no
        // definitions window.
        h.showCategory = [model](const QString& path) {
            if (DefinitionWindow* w = definitionWindow()) {
                w->setWindowTitle(QCoreApplication::translate("LexiconCommands", " Definition of category %1")
                                      .arg(CategorizationModel::LastPathPart(path)));
                w->showCategoryPanel(model->info.GetCategoryComment(path));
                if (!w->isVisible())
                    w->show();
            }
        };
        h.noThesaurus = [s] { return s->options().NoThesaurus; };
        // "User defined" contexts of the word, in a window of their own.
        h.showContexts = [](const QString& word) {
            // The copy is needed because replace works in place and the parameter is constant;
            // phrases are searched in their underscore form.
            if (KwicPort* k = kwicPort())
                k->showContexts(2, QString(word).replace(u' ', u'_'), true);
        };
        return h;
    }

    // The comment of the category a grid word names (the included list shows categories by name).
    bool showCategoryOfGridWord(MainWindowPort& main, DefinitionWindow& w, const Session& session, const QString& word)
    {
        // Other lists hold plain words, so the false result sends the caller on to the word's
        // definitions.
        if (session.options().ShowLst != WordListChoice::Included)
            return false;
        // The word must first occur in the compiled dictionary, which tells a category name from
        // an ordinary word before the tree is searched.
        const FastStringList& compiled = session.dictionaries().CompiledDictionary;
        bool category = false;
        for (int i = 0; i < compiled.count() && !category; ++i)
            category = compiled.GetRecordString(i) == word;
        if (!category)
            return false;
        const CategorizationModel& model = main.model();
        QString comment;
        // A category matches by its own name or by its path without the leading character. The
        // first match in tree order wins, so of two categories with one name the earlier supplies
        // the comment. Without a match the panel still opens, with an empty comment.
        for (int i = 0; i < model.tree.count(); ++i)
            if (model.isCategory(i) && (model.text(i) == word || model.path(i).mid(1) == word)) {
                comment = model.info.GetCategoryComment(model.path(i));
                break;
            }
        w.setWindowTitle(QCoreApplication::translate("LexiconCommands", " Definition of category %1").arg(word));
        w.showCategoryPanel(comment);
        if (!w.isVisible())
            w.show();
        w.raise();
        return true;
    }

} // namespace

// The caller does not own the result, and must not keep it across a call that loads or frees a
// package.
ThesaurusPackage* CurrentThesaurus()
{
    return currentPackage().get();
}

void FreeCurrentThesaurus()
{
    currentPackage().reset();
}

ThesaurusPackage* LoadThesaurusPackage(const ProgramState& program, const QString& name)
{
    // The old package goes first, so a name that cannot be loaded leaves no package at all, not
    // the previous one.
    FreeCurrentThesaurus();
    const QString file = FindProofFile(program, name + QStringLiteral(".wth"));
    if (name.isEmpty() || file.isEmpty())
        return nullptr;
    // Override cursors are stacked, so each one set needs one restore. A failed load is caught
    // below and still reaches that restore before its message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    try {
        currentPackage() = std::make_unique<ThesaurusPackage>(file, program.DataFolder);
    } catch (const std::exception& e) {
        currentPackage().reset();
        failure = QString::fromLocal8Bit(e.what());
    }
    QApplication::restoreOverrideCursor();
    // What loading met (a form before any lemma, a line without its number) is told once, after the
    // hourglass, and loading has gone on: the package still answers for everything else.
    if (!failure.isEmpty())
        ShowErrorMessage(failure);
    else if (ThesaurusPackage* p = CurrentThesaurus())
        for (const QString& r : p->reports())
            ShowProgramMessage(r);
    return CurrentThesaurus();
}

// Items 0 and 1 need no package, so choosing one of them just leaves none loaded. For a higher
// item the kind is set even when its package cannot be loaded.
void ThesaurusListChange(const ProgramState& program, TextProcessingOptions& options, int item, const QString& name)
{
    FreeCurrentThesaurus();
    options.thesaurusKind = item;
    if (item > 1)
        LoadThesaurusPackage(program, name);
}

void FillThesaurusList(const ProgramState& program, TextProcessingOptions& o)
{
    // The choice is remembered by name because rebuilding the list can shift positions: a package
    // at 3 moves to 2 when the one before it disappears. Position 0 or a missing name leaves the
    // choice as the rebuilt list set it.
    const QString shown = o.ThesaurusItems.value(o.ThesaurusList);
    o.FillThesaurusList(
        ListProofFiles(program, QStringLiteral("*.wth"), true).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    const qsizetype kept = o.ThesaurusItems.indexOf(shown);
    if (kept > 0)
        o.ThesaurusList = int(kept);
}

// Runs both when the box is toggled and when the tree's current entry changes. With the box off it
// only hides the window; with it on the window appears even if no entry has the focus, and its
// content then stays as it was.
void ListBoxClick(MainWindowPort& main, DefinitionWindow& w)
{
    DictionaryTreePanel* panel = main.dictionaryTreePanel();
    if (!panel || !panel->viewDefinitionBox())
        return;
    if (!panel->viewDefinitionBox()->isChecked()) {
        if (w.isVisible())
            w.hide();
        return;
    }
    if (!w.isVisible())
        w.show();
    const CategorizationModel& model = main.model();
    const int i = panel->tree() ? panel->tree()->focusedEntry() : -1;
    if (i < 0 || i >= model.tree.count())
        return;
    try {
        const QString path = model.path(i);
        // A bracket in the path marks a word entry. The word is the text up to the first space, so
        // "BANK (1)" gives "BANK"; text without a space is taken whole. Other entries are treated
        // as categories.
        if (path.contains(u'(')) {
            const QString text = model.text(i);
            const QString word = text.left(text.indexOf(u' ') < 0 ? text.size() : text.indexOf(u' '));
            showDefinitionsOf(w, word);
        } else {
            w.setWindowTitle(
                QCoreApplication::translate("LexiconCommands", " Definition of category %1").arg(model.text(i)));
            w.showCategoryPanel(model.info.GetCategoryComment(path));
        }
    } catch (const std::exception&) {
        // Nothing is shown for an entry the database cannot answer.
    }
}

SuggestedWordsDialog* suggestedWordsDialog()
{
    return dialogPointer().data();
}

// The dialog is built once, with the main window as its parent, and then reused. If it is already
// visible it just comes to the front with its present suggestions; a hidden or new one searches
// again.
void openSuggestedWords(MainWindowPort& main, Session& session, OptionStore& settings)
{
    if (!dialogPointer()) {
        auto* dialog = new SuggestedWordsDialog(main.widget());
        dialog->setWindowFlag(Qt::Window);
        // The host must be in place before the first search, which gets its data through these
        // functions.
        dialog->host = mainHost(main, session, settings);
        dialogPointer() = dialog;
    }
    SuggestedWordsDialog* dialog = dialogPointer();
    if (dialog->isVisible()) {
        dialog->raise();
        dialog->activateWindow();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    UpdateIncludeLevelLimit(main.neighbourServices().window);
    // "Inflected forms" without a thesaurus, "Synonyms" otherwise.
    dialog->notebook()->setCurrentIndex(session.options().ThesaurusList > 0 ? 0 : 1);
    dialog->FindSuggestions();
    QApplication::restoreOverrideCursor();
}

// Meant to run once per main window: a second call would connect the signals twice and wrap the
// grid's handler in itself. The connections hold references to the main window, the session and
// the settings, and end when the definitions window, their context object, is destroyed.
void installLexiconCommands(MainWindowPort& main, DefinitionWindow& w, Session& session, OptionStore& settings)
{
    Session* s = &session;
    OptionStore* store = &settings;
    // The list and the prefix lookup are set up before the panel is tested, so they work even in a
    // main window without a dictionary panel.
    FillThesaurusList(session.program(), session.options());
    // A word typed with "*" in the Definitions window lists the spell checker's words that begin with it.
    DefinitionWindow::prefixWords() = [s, store](const QString& stem) {
        return GetPrefixWords(firstSpellingDictionary(s->program(), *store), stem);
    };
    DictionaryTreePanel* panel = main.dictionaryTreePanel();
    if (!panel)
        return;
    if (QAction* basic = panel->basicSuggestions()) {
        basic->setEnabled(true);
        QObject::connect(basic, &QAction::triggered, &w, [&main, s, store] { openSuggestedWords(main, *s, *store); });
    }
    QCheckBox* box = panel->viewDefinitionBox();
    if (box) {
        QObject::connect(box, &QCheckBox::toggled, &w, [&main, &w] { ListBoxClick(main, w); });
        // Closing the window clears the box, so the two never disagree. The toggle leads back into
        // ListBoxClick, which finds the window hidden and does nothing more.
        QObject::connect(&w, &DefinitionWindow::closed, box, [box] { box->setChecked(false); });
    }
    if (panel->tree())
        QObject::connect(panel->tree(), &QTreeWidget::currentItemChanged, &w, [&main, &w] {
            if (main.dictionaryTreePanel()->viewDefinitionBox()->isChecked())
                ListBoxClick(main, w);
        });
    // The word grid follows the same box: a word's meanings, or an included category's description.
    if (WordGrid* grid = main.wordGrid()) {
        // The handler already installed is captured before it is replaced and is called first, so
        // the grid's earlier reaction to a selection is kept whatever the box says.
        grid->selectionHandler = [&main, &w, box, s, before = grid->selectionHandler](const QStringList& words) {
            if (before)
                before(words);
            if (!box || !box->isChecked() || words.isEmpty())
                return;
            try {
                // A category name is tried first; only a word that is not an included category
                // goes to the definitions.
                if (!showCategoryOfGridWord(main, w, *s, words.first()))
                    showDefinitionsOf(w, words.first());
            } catch (const std::exception&) {
                // A word neither the dictionary nor the definitions can answer for shows nothing; the selection goes
                // on.
            }
        };
    }
}

} // namespace vx
