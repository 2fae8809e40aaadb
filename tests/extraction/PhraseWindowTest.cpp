// The phrase window headless over the generated corpus: Search asks without an exclusion list, fills
// the grid and gives the bar back; the minimum and the word-count bounds thin the grid; rows go to the
// exclusion list; the dictionary phrases go with "Remove phrases in categorization dictionary"; the
// overlap tree shows the headings; the filter; the phrase dictionary of session 1 and its saved model;
// keyword retrieval with the Options cleared for its run only; the map and the Tableau export on phrases.
// The window's PhrasesAvailable, filterActive, statusText, sessionCommands and the overlap menu's actions are called
// only here: they let the test drive and read the window.
#include "extraction/ui/PhraseWindow.h"
#include "common/text/DictionaryLists.h"
#include "engine/options/TextProcessingOptions.h"
#include "extraction/PhraseDictionary.h"
#include "extraction/ui/ExtractionSettingsDialog.h"
#include "extraction/ui/PhraseFilterDialog.h"
#include "extraction/ui/PhraseOptionsDialog.h"
#include "extraction/ui/PhrasePages.h"

#include "common/environment/ProgramState.h"
#include "common/ui/InputLineDialog.h"
#include "common/ui/StringGrid.h"
#include "engine/model/ModelFile.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/PhraseCriteria.h"

#include "ExtractionWindowEnv.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

using namespace vx;

namespace
{

class PhraseWindowTest : public vxtest::ExtractionWindowEnv
{
protected:
    void SetUp() override
    {
        ExtractionWindowEnv::SetUp();
        QFile f(vxtest::fixture(QStringLiteral("extraction/phrase_corpus.json")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList texts;
        for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array())
            texts << v.toString();
        openTexts(texts);
        makeWindow(RunTestEnv::window);
    }
    // The window whose phrase sessions refresh the pages of runs.
    void makeWindow(RunWindow& runs)
    {
        window = std::make_unique<PhraseWindow>(session, session.optionStore(), runs);
        window->model = [this] { return &model; };
        window->neighbours.emplace(neighbours);
        window->resize(900, 500);
    }
    void TearDown() override
    {
        window.reset();
        ExtractionWindowEnv::TearDown();
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 1; r < window->grid()->rowCount(); ++r)
            if (!window->grid()->cell(0, r).isEmpty())
                out << window->grid()->cell(c, r);
        return out;
    }
    void search()
    {
        session.options().ExclusionActive = true;
        model.exclusion = { QStringLiteral("THE") };
        window->FindPhrasesBtnClick();
        ASSERT_TRUE(window->PhrasesAvailable());
    }
    std::unique_ptr<PhraseWindow> window;
};

// The main window's run hooks as far as the phrase session goes: the criteria of "Options", recorded.
class CriteriaWindow : public RunWindow
{
public:
    explicit CriteriaWindow(const OptionStore& store)
        : store(store)
    {
    }
    SelectionCriteria phraseSelectionCriteria() override
    {
        seen << PhraseSelectionCriteria(store);
        return seen.last();
    }
    const OptionStore& store;
    QList<SelectionCriteria> seen;
};

QString& typedName()
{
    static QString name;
    return name;
}

TEST_F(PhraseWindowTest, SearchFillsTheGridAndTheMinimumThinsIt)
{
    session.options().ExclusionActive = false;
    dialogs.answer(mrNo);
    window->FindPhrasesBtnClick();
    EXPECT_FALSE(window->PhrasesAvailable());
    EXPECT_TRUE(column(0).isEmpty());

    dialogs.answer(mrYes);
    window->FindPhrasesBtnClick();
    ASSERT_TRUE(window->PhrasesAvailable());
    const int rows = int(column(0).size());
    EXPECT_EQ(rows, window->foundPhrases().size());
    EXPECT_GT(rows, 20);
    EXPECT_TRUE(window->statusText().startsWith(QStringLiteral("%1 phrases in ").arg(rows)))
        << window->statusText().toStdString();
    EXPECT_TRUE(window->phraseBar()->isEnabled());
    // The case walk shows Stop.
    bool walkWithStop = false;
    for (const auto& call : dialogs.progressCalls())
        walkWithStop = walkWithStop || (call.text == QLatin1String("Extracting phrases") && call.withStop);
    EXPECT_TRUE(walkWithStop);
    EXPECT_TRUE(dialogs.shownTexts().contains(
        QStringLiteral("Without an active exclusion list, phrase extraction can be long. Do you want to proceed?")));

    // A higher minimum keeps the rows that reach it; lowering it brings none back.
    auto* minimum = window->findChild<QSpinBox*>(QStringLiteral("MinFreqPhrase"));
    minimum->setValue(10);
    const QStringList frequent = column(1);
    ASSERT_FALSE(frequent.isEmpty());
    for (const QString& f : frequent)
        EXPECT_GE(f.toInt(), 10);
    minimum->setValue(3);
    EXPECT_EQ(column(1), frequent);
    EXPECT_EQ(window->statusText(), QStringLiteral("%1 phrases").arg(frequent.size()));

    // "Minimum nb of cases" filters at once on NO. CASES.
    minimum->setValue(12);
    window->setMinimumCountsCases(true);
    for (const QString& c : column(2))
        EXPECT_GE(c.toInt(), 12);

    // The phrases belong to the project: closing it leaves the header row and nothing to act on.
    window->projectClosed();
    EXPECT_FALSE(window->PhrasesAvailable());
    EXPECT_TRUE(column(0).isEmpty());
    minimum->setValue(2);
    EXPECT_TRUE(column(0).isEmpty()) << "a changed minimum brings back no phrase of the project closed";
}

// Showing the window again recounts "% CASES" over the cases of the last analysis; Ctrl+Delete, only while
// the main window lists the included words, puts the selected rows on the clipboard and deletes the current one.
TEST_F(PhraseWindowTest, ShowingRecountsCasePercentsAndCtrlDeleteCutsTheCurrentRow)
{
    dialogs.answer(mrYes);
    window->FindPhrasesBtnClick();
    ASSERT_TRUE(window->PhrasesAvailable());
    StringGrid* grid = window->findChild<StringGrid*>();
    ASSERT_NE(grid, nullptr);
    const int cases = grid->cell(2, 1).toInt();
    ASSERT_GT(cases, 0);
    session.lastOutcome().results.ProcessedCaseCount = cases * 4;
    window->hide();
    window->show();
    EXPECT_TRUE(grid->cell(3, 1).startsWith(QStringLiteral("25"))) << grid->cell(3, 1).toStdString();

    const QString first = grid->cell(0, 1), second = grid->cell(0, 2);
    grid->selectGridRow(1);
    session.options().ShowLst = WordListChoice::All;
    window->PhraseGridKeyDown();
    EXPECT_EQ(grid->cell(0, 1), first) << "nothing while all words are listed";
    session.options().ShowLst = WordListChoice::Included;
    window->PhraseGridKeyDown();
    EXPECT_EQ(grid->cell(0, 1), second);
    EXPECT_TRUE(QApplication::clipboard()->text().contains(first));
}

// Phrases found while the window is hidden (the grid not yet at its size, as after the project wizard's
// run): once shown, the phrase column holds the longest phrase, up to half the grid.
TEST_F(PhraseWindowTest, ThePhraseColumnFitsItsPhrasesOnceTheGridIsShown)
{
    dialogs.answer(mrYes);
    window->FindPhrasesBtnClick();
    ASSERT_TRUE(window->PhrasesAvailable());
    StringGrid* grid = window->grid();
    window->show();
    int widest = 30;
    for (const QString& phrase : column(0))
        widest = std::max(widest, grid->textWidth(phrase));
    ASSERT_GT(grid->width(), 300);
    EXPECT_EQ(grid->colWidth(0), std::min(widest + 4, grid->width() / 2));
    EXPECT_GT(grid->colWidth(0), 100);
}

TEST_F(PhraseWindowTest, SettingsBoundsRowsToExclusionAndDictionaryPhrases)
{
    ExtractionSettingsDialog settings(session, session.optionStore());
    QObject::connect(&settings, &ExtractionSettingsDialog::minWordsChanged, window.get(),
        [this](int minWords) { window->removeRowsByLength(minWords, 1 << 20); });
    session.options().ExclusionActive = true;
    model.exclusion = { QStringLiteral("THE") };
    model.tree.nodes.append({ QStringLiteral("PLACES"), 0 });
    model.tree.nodes.append({ QStringLiteral("NEW_YORK (1)"), 1 });
    session.optionStore().setValue(QStringLiteral("ExtractionSettings.RemoveInCat2"), true);
    window->FindPhrasesBtnClick();
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << "no question with an active exclusion list";
    QStringList phrases = column(0);
    EXPECT_FALSE(phrases.contains(QStringLiteral("NEW YORK")));
    EXPECT_TRUE(phrases.contains(QStringLiteral("NEW YORK CITY")));

    // Kept in the list, a dictionary phrase stands out in bold italics, and only it.
    session.optionStore().setValue(QStringLiteral("ExtractionSettings.RemoveInCat2"), false);
    window->FindPhrasesBtnClick();
    phrases = column(0);
    const int dictionaryRow = int(phrases.indexOf(QStringLiteral("NEW YORK"))) + 1;
    ASSERT_GT(dictionaryRow, 0);
    for (int r = 1; r <= int(phrases.size()); ++r) {
        const CellLook look = window->grid()->gridModel()->cellLook(2, r);
        EXPECT_EQ(look.bold && look.italic, r == dictionaryRow) << phrases[r - 1].toStdString();
    }
    session.optionStore().setValue(QStringLiteral("ExtractionSettings.RemoveInCat2"), true);
    window->FindPhrasesBtnClick();
    phrases = column(0);

    // Raising "Min words:" to 3 removes the two-word rows at once; lowering it brings none back.
    ASSERT_TRUE(column(4).contains(QStringLiteral("2")));
    session.optionStore().setValue(QStringLiteral("ExtractionSettings.MinWords"), 3);
    EXPECT_FALSE(column(4).contains(QStringLiteral("2")));
    session.optionStore().setValue(QStringLiteral("ExtractionSettings.MinWords"), 2);
    EXPECT_FALSE(column(4).contains(QStringLiteral("2")));

    // Three selected rows go to the exclusion list, underscored; the others keep their order.
    phrases = column(0);
    ASSERT_GE(phrases.size(), 5);
    window->grid()->clearSelection();
    for (int r : { 1, 3, 4 })
        window->grid()->selectGridRow(r, false);
    window->addSelectedToExclusion();
    QStringList expectedRows = phrases;
    for (int i : { 3, 2, 0 })
        expectedRows.removeAt(i);
    EXPECT_EQ(column(0), expectedRows);
    for (int i : { 0, 2, 3 })
        EXPECT_TRUE(services.items.contains(QString(phrases[i]).replace(QLatin1Char(' '), QLatin1Char('_'))))
            << phrases[i].toStdString();
}

TEST_F(PhraseWindowTest, OverlapTreeShowsTheHeadings)
{
    session.options().ExclusionActive = true;
    model.exclusion = { QStringLiteral("THE") };
    window->FindPhrasesBtnClick();
    const int row = int(column(0).indexOf(QStringLiteral("NEW YORK CITY"))) + 1;
    ASSERT_GT(row, 0);
    window->pages().notebook()->setCurrentWidget(window->pages().overlapTree());
    // A click on the phrase's row (the view's rows start below the header).
    window->grid()->setCurrentIndex(window->grid()->model()->index(row - 1, 0));
    ASSERT_EQ(window->grid()->currentGridRow(), row);
    QTreeWidget* tree = window->pages().overlapTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("NEW YORK CITY"));
    QStringList headings;
    for (int i = 0; i < root->childCount(); ++i)
        headings << root->child(i)->text(0);
    EXPECT_TRUE(headings.contains(QStringLiteral("INCLUDES"))) << headings.join(u',').toStdString();
    EXPECT_TRUE(headings.contains(QStringLiteral("IS INCLUDED IN"))) << headings.join(u',').toStdString();
    const QTreeWidgetItem* includes = root->child(int(headings.indexOf(QStringLiteral("INCLUDES"))));
    EXPECT_TRUE(includes->child(0)->text(0).startsWith(QStringLiteral("NEW YORK  (")));
    EXPECT_EQ(includes->child(0)->checkState(0), Qt::Unchecked);

    // The menu: nothing checked, no dictionary or removal; a checked phrase leaves the grid and the tree.
    PhrasePages& pages = window->pages();
    EXPECT_EQ(pages.overlapMenu()->parent(), tree);
    pages.updateOverlapMenu();
    EXPECT_FALSE(pages.removeAction()->isEnabled());
    EXPECT_FALSE(pages.toCategorizationAction()->isEnabled());
    QTreeWidgetItem* newYork = includes->child(0);
    newYork->setCheckState(0, Qt::Checked);
    tree->setCurrentItem(newYork);
    pages.updateOverlapMenu();
    EXPECT_TRUE(pages.removeAction()->isEnabled());
    EXPECT_TRUE(pages.toCategorizationAction()->isEnabled());
    EXPECT_TRUE(pages.kwicAction()->isEnabled());
    ASSERT_TRUE(column(0).contains(QStringLiteral("NEW YORK")));
    const int children = includes->childCount();
    pages.removeChecked();
    EXPECT_FALSE(column(0).contains(QStringLiteral("NEW YORK")));
    EXPECT_EQ(includes->childCount(), children - 1);
}

TEST_F(PhraseWindowTest, FilterShowsWholeWordPhrasesLongestFirstAndCancelRemovesIt)
{
    search();
    window->runDialog = [](QDialog& d) {
        auto& filter = static_cast<PhraseFilterDialog&>(d);
        EXPECT_FALSE(filter.FilterClass->isEnabled());
        filter.StrInPhrase->setText(QStringLiteral("YORK"));
        filter.iswholeword->setChecked(true);
        return int(QDialog::Accepted);
    };
    window->FilterPhrasesBtnClick(true);
    EXPECT_TRUE(window->filterActive());
    StringGrid* grid = window->grid();
    QList<int> lengths;
    for (int r = 1; r < grid->rowCount(); ++r) {
        const QString phrase = grid->cell(0, r);
        EXPECT_EQ(grid->isRowHidden(r - 1), !PhraseContains(phrase, QStringLiteral("YORK"), true))
            << phrase.toStdString();
        if (!grid->isRowHidden(r - 1))
            lengths << grid->cell(4, r).toInt();
    }
    ASSERT_GE(lengths.size(), 2);
    EXPECT_TRUE(std::is_sorted(lengths.rbegin(), lengths.rend()));
    // A higher minimum rewrites the rows: the filter still holds.
    window->findChild<QSpinBox*>(QStringLiteral("MinFreqPhrase"))->setValue(4);
    for (int r = 1; r < grid->rowCount(); ++r)
        EXPECT_EQ(grid->isRowHidden(r - 1), !PhraseContains(grid->cell(0, r), QStringLiteral("YORK"), true));

    // A range selected across the hidden rows sends only the rows the user sees.
    QStringList shown;
    for (int r = 1; r < grid->rowCount(); ++r)
        if (!grid->isRowHidden(r - 1))
            shown << QString(grid->cell(0, r)).replace(u' ', u'_');
    grid->clearSelection();
    grid->selectBlock(QRect(0, 1, grid->colCount(), grid->rowCount() - 1));
    services.items.clear();
    window->addSelectedToExclusion();
    services.items.sort();
    shown.sort();
    EXPECT_EQ(services.items, shown);
    for (int r = 1; r < grid->rowCount(); ++r)
        EXPECT_TRUE(grid->cell(0, r).isEmpty() || grid->isRowHidden(r - 1)) << grid->cell(0, r).toStdString();

    window->runDialog = [](QDialog&) { return int(QDialog::Rejected); };
    window->FilterPhrasesBtnClick(true);
    EXPECT_FALSE(window->filterActive());
    EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("FilterPhrasesBtn"))->isChecked());
    for (int r = 1; r < grid->rowCount(); ++r)
        EXPECT_FALSE(grid->isRowHidden(r - 1));
}

TEST_F(PhraseWindowTest, PhraseDictionaryFillsSessionOneAndSavesALoadableModel)
{
    CriteriaWindow criteria { session.optionStore() };
    criteria.m_sources = vxtest::RunTestEnv::window.m_sources;
    makeWindow(criteria);
    search();
    const QStringList phrases = column(0);
    const QStringList frequencies = column(1);

    window->runDialog = [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_FALSE(window->sessionCommands().PreparePhraseDictionary());
    EXPECT_EQ(session.runs().EngineInstanceNumber, EngineInstance::Main);

    // "Remove phrases with:" frequency 10: only phrases of frequency 10 or more enter the dictionary.
    window->runDialog = [](QDialog& d) {
        auto& o = static_cast<PhraseOptionsDialog&>(d);
        EXPECT_TRUE(o.ForceExclude->isChecked());
        o.MinStatF2->setChecked(true);
        o.MinStat2->setValue(10);
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(window->sessionCommands().PreparePhraseDictionary());
    EXPECT_EQ(session.runs().EngineInstanceNumber, EngineInstance::Phrases);
    QStringList expected;
    for (int i = 0; i < phrases.size(); ++i)
        if (frequencies[i].toInt() >= 10)
            expected << QString(phrases[i]).replace(u' ', u'_') + u'\t' + QString(phrases[i]).replace(u' ', u'_')
                    + QStringLiteral("\t1");
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(session.runs().SecondaryDictionaryLines, expected);
    ASSERT_FALSE(criteria.seen.isEmpty());
    EXPECT_TRUE(criteria.seen.last().removeItems);
    EXPECT_EQ(criteria.seen.last().removeMinimum, 10);
    ASSERT_GT(session.lastOutcome().included->count(), 0);
    for (int i = 0; i < session.lastOutcome().included->count(); ++i)
        EXPECT_TRUE(expected.join(u'\n').contains(session.lastOutcome().included->at(i), Qt::CaseInsensitive))
            << session.lastOutcome().included->at(i).toStdString();
    RestoreMainAnalysis(session, criteria, reporter);
    EXPECT_EQ(session.runs().EngineInstanceNumber, EngineInstance::Main);

    // Saving: "../x" is refused with a message; a plain name writes a model that loads.
    const QString models = QDir(session.program().WorkFolder).filePath(QStringLiteral("models/"));
    QDir().mkpath(models);
    session.program().ModelsFolder = models;
    setMyQueryAnswer([](InputLineDialog& box) {
        box.valueEdit->setText(typedName());
        return int(QDialog::Accepted);
    });
    window->runDialog = [](QDialog& d) {
        auto& o = static_cast<PhraseOptionsDialog&>(d);
        o.SaveDict->setChecked(true);
        o.SaveType1->setChecked(true);
        return int(QDialog::Accepted);
    };
    typedName() = QStringLiteral("../x");
    dialogs.clear();
    EXPECT_TRUE(window->sessionCommands().PreparePhraseDictionary());
    RestoreMainAnalysis(session, criteria, reporter);
    EXPECT_FALSE(QFile::exists(QDir(models).filePath(QStringLiteral("../x.wmodel"))));
    EXPECT_EQ(dialogs.shownTexts().filter(QStringLiteral("is not a plain file name")).size(), 1)
        << dialogs.shownTexts().join(u'|').toStdString();

    typedName() = QStringLiteral("phrases");
    EXPECT_TRUE(window->sessionCommands().PreparePhraseDictionary());
    RestoreMainAnalysis(session, criteria, reporter);
    const QString file = models + QStringLiteral("phrases.wmodel");
    CategorizationModel loaded { session.options(), session.dictionaryLists(), reporter };
    ASSERT_TRUE(LoadCategorizationModel(loaded, file, false));
    QStringList items;
    for (int i = 0; i < loaded.tree.count(); ++i)
        items << loaded.text(i);
    EXPECT_EQ(items, PhraseModelItems(phrases));
    EXPECT_TRUE(model.tree.isEmpty()) << "the current model is not touched";

    // The same name again: asked; No keeps the file, and the analysis still ran.
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    saved.close();
    window->runDialog = [](QDialog& d) {
        static_cast<PhraseOptionsDialog&>(d).SaveType2->setChecked(true);
        return int(QDialog::Accepted);
    };
    dialogs.clear();
    dialogs.answer(mrNo);
    EXPECT_TRUE(window->sessionCommands().PreparePhraseDictionary());
    EXPECT_EQ(session.runs().EngineInstanceNumber, EngineInstance::Phrases);
    RestoreMainAnalysis(session, criteria, reporter);
    EXPECT_TRUE(
        dialogs.shownTexts().contains(file.toUpper() + QStringLiteral(" already exists! Overwrite this file?")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);
    setMyQueryAnswer(nullptr);
    window.reset();
}

TEST_F(PhraseWindowTest, KeywordRetrievalClearsTheOptionsForItsRunOnly)
{
    CriteriaWindow criteria { session.optionStore() };
    criteria.m_sources = vxtest::RunTestEnv::window.m_sources;
    makeWindow(criteria);
    search();
    auto* retrieve = window->findChild<QPushButton*>(QStringLiteral("RetrievePhrasesBtn"));
    window->grid()->clearSelection();
    EXPECT_FALSE(retrieve->isEnabled());
    window->grid()->selectGridRow(1, false);
    EXPECT_TRUE(retrieve->isEnabled());
    criteria.seen.clear();
    criteria.m_pages.cooccurrenceTab = true;
    window->sessionCommands().retrieveKeywords();
    // The session's one phrase does not decide the pages: the main results do again.
    EXPECT_TRUE(criteria.m_pages.cooccurrenceTab);
    ASSERT_FALSE(criteria.seen.isEmpty());
    const SelectionCriteria during = criteria.seen.first();
    EXPECT_FALSE(during.removeItems || during.addWords || during.keepMaximum || during.percentLimit);
    EXPECT_TRUE(session.optionStore().boolValue(QStringLiteral("ClusterPhraseDlg.ForceExclude")));
    EXPECT_TRUE(session.optionStore().boolValue(QStringLiteral("ClusterPhraseDlg.MinStatF2")));
    EXPECT_EQ(session.runs().EngineInstanceNumber, EngineInstance::Main);
    window.reset();
}

// "Map selected items" maps the selected phrases analysed alone, every one ticked; "Send to Tableau"
// exports on the phrase dictionary; both give the main analysis back.
TEST_F(PhraseWindowTest, MapAndTableauRunOnThePhrasesAndGiveTheMainAnalysisBack)
{
    search();
    struct Call {
        int source;
        QStringList items, ticked;
        EngineInstance instance;
    };
    QList<Call> maps;
    window->sessionCommands().mapItems
        = [this, &maps](int source, const QStringList& items, const QStringList& ticked) {
              maps << Call { source, items, ticked, session.runs().EngineInstanceNumber };
          };
    QList<EngineInstance> exports;
    window->sessionCommands().exportToTableau = [this, &exports] { exports << session.runs().EngineInstanceNumber; };

    window->grid()->clearSelection();
    dialogs.clear();
    window->sessionCommands().mapPhrases();
    EXPECT_TRUE(maps.isEmpty());
    EXPECT_EQ(dialogs.shownTexts(), QStringList { QStringLiteral("Please select rows to chart") });

    // Two phrases sharing no word, so that neither hides the other's hits.
    window->grid()->selectGridRow(1);
    const QStringList firstWords = window->grid()->cell(0, 1).split(u' ');
    for (int r = 2; r < window->grid()->rowCount(); ++r) {
        const QStringList words = window->grid()->cell(0, r).split(u' ');
        if (std::none_of(words.begin(), words.end(), [&](const QString& w) { return firstWords.contains(w); })) {
            window->grid()->selectGridRow(r, false);
            break;
        }
    }
    const QStringList chosen = window->selectedPhrases();
    ASSERT_EQ(chosen.size(), 2);
    window->sessionCommands().mapPhrases();
    ASSERT_EQ(maps.size(), 1);
    EXPECT_EQ(maps[0].source, 4);
    EXPECT_EQ(maps[0].instance, EngineInstance::Phrases);
    EXPECT_EQ(maps[0].ticked, maps[0].items);
    QStringList expected;
    for (const QString& p : chosen)
        expected << QString(p).replace(u' ', u'_').toUpper();
    QStringList got;
    for (const QString& i : maps[0].items)
        got << i.toUpper();
    got.sort();
    expected.sort();
    EXPECT_EQ(got, expected);
    EXPECT_EQ(session.runs().EngineInstanceNumber, EngineInstance::Main);

    // Tableau: "Options" cancelled exports nothing; accepted, the export sees the phrase session.
    window->runDialog = [](QDialog&) { return int(QDialog::Rejected); };
    window->sessionCommands().TableauBtnClick();
    EXPECT_TRUE(exports.isEmpty());
    window->runDialog = [](QDialog&) { return int(QDialog::Accepted); };
    window->sessionCommands().TableauBtnClick();
    EXPECT_EQ(exports, QList<EngineInstance> { EngineInstance::Phrases });
    EXPECT_EQ(session.runs().EngineInstanceNumber, EngineInstance::Main);
}

} // namespace
