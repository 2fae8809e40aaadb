// The first road a user walks, over the real pieces: the program started on the sample project, the
// Data page's Analyze command with Choose Variables (and Create Categorization closed with its close
// box), RUN EXPERT MODE, and the Frequencies page with the sample's words; a sibling's hand-over of a
// table with its variables, which runs without the dialog; and a "stata.cfg" hand-over, which opens
// the Stata file without variables until the user chooses them.
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/Startup.h"
#include "common/settings/Settings.h"
#include "common/ui/CheckListEdit.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/Messages.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectPackage.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/text/FieldText.h"
#include "data/ui/DataServices.h"
#include "data/ui/filter/FilterCasesDialog.h"
#include "data/ui/window/DocumentEditor.h"
#include "data/window/SpellChecker.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/preprocess/PreprocessingRoutine.h"
#include "engine/run/AnalysisRun.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/EngineServices.h"
#include "mainwindow/MainState.h"
#include "mainwindow/choosevars/ConfigurationWizard.h"
#include "mainwindow/open/ProjectOpening.h"
#include "mainwindow/ui/DataWindowPort.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/WordGrid.h"
#include "mainwindow/ui/choosevars/ChooseVariablesDialog.h"
#include "mainwindow/ui/choosevars/ConfigurationWizardDialog.h"
#include "mainwindow/ui/choosevars/EmptyCategorizationDialog.h"
#include "mainwindow/ui/program/MainCommands.h"

#include "ListItems.h"
#include "ProgramFixture.h"
#include "ProgramProject.h"
#include "TestSupport.h"
#include "common/environment/ServiceSlot.h"
#include "engine/run/ProgramSession.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vx;

namespace
{

const QString kSample = vxtest::binaryPath(QStringLiteral("sample/sample.qpj"));

class FirstRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(LoadEngineLibrary(true));
        vxtest::resetProgramStates(session, mainState);
        session.program().MakerDataFolder = dir.filePath("maker/");
        session.program().DictionariesFolder = dir.filePath("Dictionaries/");
        session.program().WorkFolder = dir.filePath("work/");
        session.program().ProgramFolder = dir.filePath("prog/");
        for (const QString& f : { session.program().MakerDataFolder, session.program().DictionariesFolder,
                 session.program().WorkFolder, session.program().ProgramFolder })
            QDir().mkpath(f);
        session.program().ProgramSettingsFile = session.program().MakerDataFolder + "verbarix.ini";
        session.program().MakerSettingsFile = session.program().MakerDataFolder + "quennick.ini";
        session.program().WorkFolderUsable = true;
        session.program().ArgumentList = QStringList { "verbarix" };
        registerDataServices(vxtest::programProject(session));
        startup.StartupMessageHook = [](const QString& text) { ShowProgramMessage(text); };
        services = std::make_unique<MainServices>(session, session.results(), programReporter);
    }
    void TearDown() override
    {
        form.reset();
        // Nothing left to save: the project closes without a question.
        session.project().ProjectModified = session.project().ReportChanged = session.project().ProjectFilesChanged
            = false;
        CloseThefile(vxtest::programProject(session));
        session.data().CloseTable();
        session.data().setDataMode(DataMode::Table);
        services.reset();
        vxtest::resetProgramStates(session, mainState);
    }

    // The main window made and shown on the command line, through its first activation.
    MainWindow& start(const QStringList& commandLine)
    {
        SetProgramCommandLine(mainState, commandLine);
        form = std::make_unique<MainWindow>(session, mainState, services->runner(), services->project(), startup);
        services->observeRunsWith(form->runObserver());
        form->show();
        form->lifecycle().FormActivate();
        QApplication::processEvents();
        return *form;
    }

    // The main window started on a copy of the sample project (the program locks the package it opens
    // and may save into it on closing); nullptr when the sample is not built.
    MainWindow* startOnSample()
    {
        if (!QFileInfo::exists(kSample))
            return nullptr;
        const QString sample = dir.filePath("sample.qpj");
        if (!QFile::copy(kSample, sample))
            ADD_FAILURE() << "no copy of the sample in " << sample.toStdString();
        return &start({ sample });
    }

    // The Data page's Analyze command; `drive` acts on the Choose Variables dialog while it is shown
    // modally. When RUN EXPERT MODE brings Create Categorization, that dialog is closed with its close
    // box. Returns whether Choose Variables was shown.
    bool analyze(const std::function<void(ChooseVariablesDialog&)>& drive)
    {
        bool shown = false;
        createCategorizationShown = false;
        QTimer::singleShot(0, form.get(), [&] {
            auto* dialog = form->findChild<ChooseVariablesDialog*>();
            if (!dialog || !dialog->isVisible())
                return;
            shown = true;
            // Bound to the dialog: when no Create Categorization came, the timer goes with it.
            QTimer::singleShot(0, dialog, [this] {
                if (auto* create = form->findChild<EmptyCategorizationDialog*>(); create && create->isVisible()) {
                    createCategorizationShown = true;
                    create->close();
                }
            });
            drive(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        form->ui().analyzeBtn->click();
        return shown;
    }

    // Ticks the document variable and the variables to relate it to, then RUN EXPERT MODE.
    static void chooseAndRun(ChooseVariablesDialog& dialog, const QString& text, const QStringList& related)
    {
        QListWidgetItem* t = itemNamed(dialog.DepVarListbox(), text);
        ASSERT_TRUE(t) << text.toStdString();
        t->setCheckState(Qt::Checked);
        for (const QString& name : related) {
            QListWidgetItem* r = itemNamed(dialog.IndepVarListbox(), name);
            ASSERT_TRUE(r) << name.toStdString();
            r->setCheckState(Qt::Checked);
        }
        ASSERT_TRUE(dialog.RunBtn()->isEnabled());
        dialog.RunBtn()->click();
    }

    // The main menu's Filter Cases command over the dialog the program block makes, on the chosen SPEECH
    // texts; the returned function runs it, `drive` acting on the dialog while it is shown modally.
    std::function<void(const std::function<void(FilterCasesDialog&)>&)> filterCommand(MainWindow& f)
    {
        session.project().TextVariables = QStringList { "SPEECH" };
        MainCommands* commands = f.ui().commands;
        auto* filter = new FilterCasesDialog(f.session().projectContext(), &f);
        setProgramWindow(WindowKey::CaseFilter, filter);
        commands->refreshCommands();
        return [commands, filter](const std::function<void(FilterCasesDialog&)>& drive) {
            QTimer::singleShot(0, filter, [&] { drive(*filter); });
            commands->action("FilterCases")->trigger();
        };
    }

    // The Frequencies page shown (the run starts from the page change); the grid sorted by frequency.
    QStringList mostFrequentWords(int count)
    {
        form->showPage(MainPage::PageFrequency);
        QApplication::processEvents();
        WordGrid* grid = form->wordGrid();
        grid->sortOnHeader(1, false);
        QStringList words;
        for (int r = 1; r < grid->gridRowCount() && words.size() < count; ++r)
            words << grid->cell(0, r);
        return words;
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped { dialogs };
    // The open project's owner, as main makes it.
    vx::ProgramSession session;
    vx::MainState mainState;
    ProgramReporter programReporter { session.progress() }; // as main hands it
    std::unique_ptr<MainServices> services;
    // The start-up hooks as main makes them: start-up messages go to the message box.
    StartupHooks startup;
    ProgramSpellChecker spelling { session.program() };
    std::unique_ptr<MainWindow> form;
    bool createCategorizationShown = false;
};

} // namespace

TEST_F(FirstRoadTest, SampleProjectChooseVariablesRunExpertModeAndFrequencies)
{
    MainWindow* started = startOnSample();
    if (!started)
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    MainWindow& f = *started;
    ASSERT_TRUE(services->project().isOpen());
    EXPECT_TRUE(mainState.StandaloneProject);
    EXPECT_TRUE(f.windowTitle().endsWith("sample.qpj")) << f.windowTitle().toStdString();
    EXPECT_TRUE(session.project().TextVariables.isEmpty());
    EXPECT_EQ(f.currentPage(), MainPage::PageData) << "no variables chosen yet: only the Data page";
    EXPECT_FALSE(f.pager().isTabVisible(MainPage::PageFrequency));

    QStringList text, related;
    ASSERT_TRUE(analyze([&](ChooseVariablesDialog& d) {
        text = QStringList();
        for (int i = 0; i < d.DepVarListbox()->count(); ++i)
            text << d.DepVarListbox()->item(i)->text();
        for (int i = 0; i < d.IndepVarListbox()->count(); ++i)
            related << d.IndepVarListbox()->item(i)->text();
        EXPECT_FALSE(d.RunBtn()->isEnabled()) << "nothing ticked";
        chooseAndRun(d, "SPEECH", { "PARTY", "YEAR" });
    }));
    EXPECT_EQ(text, QStringList { "SPEECH" });
    EXPECT_EQ(related, QStringList({ "YEAR", "DECADE", "PRESIDENT", "PARTY" }));
    EXPECT_TRUE(createCategorizationShown) << "the sample has no model of its own";
    EXPECT_TRUE(QFileInfo::exists(session.program().DictionariesFolder + "Default.wmodel"))
        << "the close box still leaves a model";

    // RUN EXPERT MODE: the choice stored, the Text Processing page in expert mode.
    EXPECT_EQ(session.project().TextVariables, QStringList { "SPEECH" });
    EXPECT_EQ(session.project().IndependentVariables, QStringList({ "YEAR", "PARTY" }));
    EXPECT_EQ(session.settings().readProjectOption("VARIABLES", "DEPENDENT"), "SPEECH");
    EXPECT_EQ(session.settings().readProjectOption("VARIABLES", "INDEPENDENT"), "YEAR,PARTY");
    EXPECT_EQ(f.currentPage(), MainPage::PageDictionaries);
    EXPECT_FALSE(mainState.ExplorerMode);
    ASSERT_TRUE(f.pager().isTabVisible(MainPage::PageFrequency));

    // Showing the frequencies runs the analysis: the count of the cases processed is its own.
    session.lastOutcome().results.ProcessedCaseCount = 0;
    const QStringList top = mostFrequentWords(80);
    EXPECT_EQ(session.lastOutcome().results.ProcessedCaseCount, 233) << "every address analysed";
    // The defaults keep the 300 items of highest TF-IDF, so the words of nearly every address (such
    // as GOVERNMENT) give way to those of some eras.
    EXPECT_EQ(f.wordGrid()->gridRowCount() - 1, 300);
    for (const char* word : { "CONSTITUTION", "TREASURY", "WORLD" })
        EXPECT_TRUE(top.contains(word)) << word << " in " << top.join(' ').toStdString();

    // The next showing ticks the stored choice again.
    session.project().TextVariables.clear();
    session.project().IndependentVariables.clear();
    QStringList ticked, tickedRelated;
    ASSERT_TRUE(analyze([&](ChooseVariablesDialog& d) {
        ticked = checkedNames(d.DepVarListbox());
        tickedRelated = checkedNames(d.IndepVarListbox());
    }));
    EXPECT_EQ(ticked, QStringList { "SPEECH" });
    EXPECT_EQ(tickedRelated, QStringList({ "YEAR", "PARTY" }));
}

// EXPLORE: the configuration wizard proposes the stop list of the texts' language, and its OK sets the
// options for exploring, switches to explorer mode and runs the analysis.
TEST_F(FirstRoadTest, ExploreStartsExplorerModeThroughTheConfigurationWizard)
{
    // The program's spelling folder of the build holds the shipped stop lists and language profiles.
    session.program().ProgramProofFolder = vxtest::binaryPath(QStringLiteral("src/app/Proof/"));
    ASSERT_TRUE(QFileInfo::exists(session.program().ProgramProofFolder + "English.stop"));
    MainWindow* started = startOnSample();
    if (!started)
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    MainWindow& f = *started;
    ASSERT_TRUE(analyze([](ChooseVariablesDialog& d) {
        itemNamed(d.DepVarListbox(), "SPEECH")->setCheckState(Qt::Checked);
        ASSERT_TRUE(d.ExploreBtn()->isEnabled());
        d.ExploreBtn()->click();
    }));
    EXPECT_FALSE(createCategorizationShown) << "EXPLORE needs no model";
    ConfigurationWizardDialog* wizard = f.configurationWizard();
    ASSERT_TRUE(wizard) << "EXPLORE shows the configuration wizard";
    ASSERT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->LanguageList()->currentText(), "English") << "guessed from the speeches";
    EXPECT_EQ(wizard->LanguageList()->itemText(0), "<none>");
    wizard->OkBtn()->click();
    QApplication::processEvents();
    EXPECT_TRUE(mainState.ExplorerMode);
    EXPECT_FALSE(wizard->isVisible());
    // After the run the phrase search ends on the explorer Phrases page.
    EXPECT_EQ(f.currentPage(), MainPage::PageExplorePhrases);
    EXPECT_TRUE(f.model().exclusion.contains("about"));
    EXPECT_TRUE(session.options().ExclusionActive);
    EXPECT_FALSE(session.options().CategorizationActive);
    EXPECT_EQ(session.options().NMaxItem, 500);
    EXPECT_EQ(session.lastOutcome().results.ProcessedCaseCount, 233) << "the analysis ran";
    EXPECT_FALSE(dialogs.shownTexts().contains("Amount of text is too small for reliable topic modeling."));
    EXPECT_EQ(session.settings().readProjectOption("VARIABLES", "DEPENDENT"), "SPEECH");
    // The addresses hold far more than 6,000,000 words: 100 topics proposed, then one for every 8 items kept.
    EXPECT_EQ(wizard->ExploreNTopics()->value(), 100);
    EXPECT_EQ(session.optionStore().intValue("TopicModelingDlg.NbTopics"), session.lastOutcome().included->count() / 8);
    EXPECT_LT(session.lastOutcome().included->count() / 8, 100);
}

// The main menu's Filter Cases and Edit Document on the sample: Apply keeps the cases an independent
// reading of the table (python3-dbfread) counts, Ignore gives all of them back; Edit Document without
// keyword-in-context rows opens the first case's document, wherever the table stood.
TEST_F(FirstRoadTest, FilterCasesAndEditDocumentFromTheMainMenu)
{
    MainWindow* started = startOnSample();
    if (!started)
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    MainWindow& f = *started;
    ASSERT_TRUE(services->project().isOpen());
    session.project().TextVariables = QStringList { "SPEECH" };
    MainCommands& commands = *f.ui().commands;
    commands.refreshCommands();
    EXPECT_FALSE(commands.action("FilterCases")->isEnabled()) << "no filter window yet";

    // The windows the program block makes for these commands.
    auto* filter = new FilterCasesDialog(f.session().projectContext(), &f);
    auto* editor = new DocumentEditorCommand(f.session(), spelling, f);
    // The dock's Filter button runs the main menu's Filter Cases, as the program block hands it.
    DataDockCommands dockCommands;
    dockCommands.filterCases = [&commands] { commands.FilterButtonClick(); };
    auto* dock = new DataDock(f.session(), dockCommands, &f);
    setProgramWindow(WindowKey::CaseFilter, filter);
    setProgramWindow(WindowKey::DocumentEditor, editor);
    setProgramWindow(WindowKey::Data, dock);
    dock->window()->FixAllColumnGrid(true);
    const QAbstractItemModel* rows = dock->window()->findChild<QTableView*>("Datagrid")->model();
    commands.refreshCommands();
    EXPECT_TRUE(commands.action("FilterCases")->isEnabled());
    EXPECT_TRUE(commands.action("Editdocument1")->isEnabled());

    const auto runFilter = [&](const std::function<void(FilterCasesDialog&)>& drive) {
        QTimer::singleShot(0, filter, [&] { drive(*filter); });
        commands.action("FilterCases")->trigger();
        return session.data().filter().FilteredRecordCount();
    };
    const auto twoRows = [](FilterCasesDialog& d) {
        d.ClearFilter();
        d.Var[0]->setCurrentText("YEAR");
        d.Operator[0]->setCurrentText("is greater than");
        d.Criteria[0]->setEditText("1900");
        d.Bool[1]->setCurrentText("AND");
        d.Var[1]->setCurrentText("YEAR");
        d.Operator[1]->setCurrentText("is lower or equal to");
        d.Criteria[1]->setEditText("1990");
        d.OKBtn->click();
    };
    const qint64 kept = runFilter(twoRows);
    EXPECT_EQ(session.project().FilterExpression, "(YEAR>1900) AND (YEAR<=1990)");
    EXPECT_TRUE(session.project().FilterOn);
    EXPECT_EQ(rows->rowCount(), kept) << "the data window lists the cases let through";
    const auto ignore = [](FilterCasesDialog& d) { d.IgnoreBtn->click(); };
    const qint64 all = runFilter(ignore);
    EXPECT_TRUE(session.project().FilterExpression.isEmpty());
    EXPECT_FALSE(session.project().FilterOn);
    EXPECT_EQ(all, 233);
    EXPECT_EQ(rows->rowCount(), all);

    // The data window's Filter button takes the same road.
    dock->window()->RefreshButtons();
    auto* button = dock->window()->findChild<QPushButton*>("FilterBtn");
    ASSERT_TRUE(button && button->isEnabled());
    QTimer::singleShot(0, filter, [&] { twoRows(*filter); });
    button->click();
    EXPECT_EQ(session.data().filter().FilteredRecordCount(), kept);
    EXPECT_TRUE(session.project().FilterOn);
    EXPECT_EQ(runFilter(ignore), all);
    if (vxtest::pythonHasModule(QStringLiteral("dbfread"))) {
        const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, dbfread
recs = list(dbfread.DBF(sys.argv[1], encoding='utf-8', load=True).records)
print(sum(1 for r in recs if r['YEAR'] > 1900 and r['YEAR'] <= 1990), len(recs))
)PY"),
            { session.project().DataFileName });
        EXPECT_EQ(r.out.trimmed(), QStringLiteral("%1 %2").arg(kept).arg(all)) << r.err.toStdString();
    } else {
        EXPECT_GT(kept, 0);
        EXPECT_LT(kept, all);
    }

    // Edit Document: the table stands on case 40, the editor shows case 1's SPEECH.
    session.data().DataGoTo(40);
    const QString first = [this] {
        session.data().DataFirst();
        const QString text = GetFieldPlainText(session.data(), QStringLiteral("SPEECH"), session.caseReading());
        session.data().DataGoTo(40);
        return text;
    }();
    qint64 shownCase = 0;
    QString shownVariable;
    bool shown = false;
    QTimer::singleShot(0, &f, [&] {
        auto* d = f.findChild<DocumentEditor*>();
        if (!d || !d->isVisible())
            return;
        shown = true;
        shownCase = session.data().DataRecNo();
        shownVariable = d->chosenVariable();
        d->reject();
    });
    commands.action("Editdocument1")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(shownCase, 1);
    EXPECT_EQ(shownVariable, "SPEECH");
    EXPECT_FALSE(first.isEmpty());
    setProgramWindow(WindowKey::CaseFilter, nullptr);
    setProgramWindow(WindowKey::DocumentEditor, nullptr);
    setProgramWindow(WindowKey::Data, nullptr);
}

// Dialogs that prepare values before the user decides, left without OK: the options, the case filter
// and the project's options file stay as they were (the wizard's proposed minimum frequency is set only
// by its OK; a cancelled filter keeps the stored rows and expression, and shows them at the next showing).
TEST_F(FirstRoadTest, DialogsLeftWithoutOkChangeNothing)
{
    session.program().ProgramProofFolder = vxtest::binaryPath(QStringLiteral("src/app/Proof/"));
    MainWindow* started = startOnSample();
    if (!started)
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    MainWindow& f = *started;
    const auto runFilter = filterCommand(f);
    runFilter([](FilterCasesDialog& d) {
        d.ClearFilter();
        d.Var[0]->setCurrentText("YEAR");
        d.Operator[0]->setCurrentText("is greater than");
        d.Criteria[0]->setEditText("1900");
        d.OKBtn->click();
    });
    ASSERT_EQ(session.project().FilterExpression, "(YEAR>1900)");
    const qint64 kept = session.data().filter().FilteredRecordCount();
    const auto explore = [&] {
        return analyze([](ChooseVariablesDialog& d) {
            itemNamed(d.DepVarListbox(), "SPEECH")->setCheckState(Qt::Checked);
            d.ExploreBtn()->click();
        });
    };
    // The choice of variables is stored once; what follows is compared with that.
    ASSERT_TRUE(explore());
    f.configurationWizard()->CancelBtn()->click();
    session.options().setMinStat(40);
    session.optionStore().setValue("MinStat", 40);
    const auto optionsFile = [this] {
        QFile file(session.project().ProjectOptionsFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray stored = optionsFile();
    ASSERT_FALSE(stored.isEmpty());

    struct Case {
        const char* dialog;
        std::function<void()> openAndLeave;
    };
    const Case cases[] = {
        { "configuration wizard, Cancel",
            [&] {
                ConfigurationWizard::prepared() = false;
                ASSERT_TRUE(explore());
                ASSERT_TRUE(f.configurationWizard()->isVisible());
                EXPECT_EQ(f.configurationWizard()->ExploreNTopics()->value(), 100) << "the sample was read";
                f.configurationWizard()->CancelBtn()->click();
            } },
        { "configuration wizard, Escape",
            [&] {
                ConfigurationWizard::prepared() = false;
                ASSERT_TRUE(explore());
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(f.configurationWizard(), &escape);
                EXPECT_FALSE(f.configurationWizard()->isVisible());
            } },
        { "filter, Cancel after new rows",
            [&] {
                runFilter([](FilterCasesDialog& d) {
                    d.ClearFilter();
                    d.Var[0]->setCurrentText("YEAR");
                    d.Operator[0]->setCurrentText("is lower than");
                    d.Criteria[0]->setEditText("1850");
                    d.CancelBtn->click();
                });
                // The next showing shows the rows stored, not those left.
                runFilter([](FilterCasesDialog& d) {
                    EXPECT_EQ(d.Operator[0]->currentText(), "is greater than");
                    EXPECT_EQ(d.Criteria[0]->currentText(), "1900");
                    d.CancelBtn->click();
                });
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        c.openAndLeave();
        QApplication::processEvents();
        EXPECT_EQ(session.options().MinStat, 40);
        EXPECT_EQ(session.optionStore().intValue("MinStat"), 40);
        EXPECT_FALSE(mainState.ExplorerMode);
        EXPECT_EQ(session.project().FilterExpression, "(YEAR>1900)");
        EXPECT_EQ(session.data().filter().FilteredRecordCount(), kept);
        EXPECT_EQ(optionsFile(), stored) << "the project's options file is as it was";
    }
}

// The text-processing options of a project are kept with it: set, the project closed with its save
// question answered Yes (the options are its only change), each comes back as it was set from the
// options file the package then holds.
TEST_F(FirstRoadTest, ProjectOptionsAreKeptAcrossACloseAndReopen)
{
    MainWindow* started = startOnSample();
    if (!started)
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    ASSERT_TRUE(analyze([&](ChooseVariablesDialog& d) { chooseAndRun(d, "SPEECH", { "PARTY" }); }));
    const QString package = session.project().ProjectFileName;
    struct Option {
        const char* name;
        QVariant value;
    };
    const Option options[] = {
        { "LeaveZero", true },
        { "isStripping", true },
        { "StripNbWords", 700 },
        { "StripToParagraph", false },
        { "isDuplicateDocuments", true },
        { "MaxItems", false },
        { "NMaxItem", 250 },
    };
    for (const Option& o : options)
        session.optionStore().setValue(QLatin1String(o.name), o.value);
    session.project().ProjectModified = session.project().ReportChanged = session.project().ProjectFilesChanged = false;
    dialogs.clear();
    dialogs.answer(mrYes);
    ASSERT_TRUE(CloseThefile(vxtest::programProject(session)));
    EXPECT_EQ(dialogs.shownTexts(), QStringList { "Do you want to save changes to your project file sample.qpj?" });

    // The package's options file read into a store set otherwise.
    const QString unpacked = dir.filePath("unpacked");
    QDir().mkpath(unpacked);
    ASSERT_EQ(UnpackPackageMember(package, "MRWProj.WPJ", unpacked), UnpackResult::Done);
    for (const Option& o : options)
        session.optionStore().setValue(QLatin1String(o.name), QVariant());
    LoadProgramSettings(vx::settingsTarget(form->session(), form->state()), unpacked + "/MRWProj.WPJ", false);
    for (const Option& o : options)
        EXPECT_EQ(session.optionStore().value(QLatin1String(o.name)).toString(), o.value.toString()) << o.name;
}

// A filter row on a variable with value labels compares for equality unless another operator is
// chosen, so ticking values is enough for Apply; a row whose variable is chosen but that is not complete
// is refused with a message that names it, and the dialog stays open.
TEST_F(FirstRoadTest, FilterByValueListFiltersAndAnIncompleteRowIsRefused)
{
    MainWindow* started = startOnSample();
    if (!started)
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    MainWindow& f = *started;
    const auto runFilter = filterCommand(f);
    bool stayedOpen = false;
    runFilter([&](FilterCasesDialog& d) {
        d.ClearFilter();
        d.Var[0]->setCurrentText("YEAR");
        d.OKBtn->click();
        stayedOpen = d.isVisible();
        d.Var[0]->setCurrentText("PARTY");
        EXPECT_EQ(d.Operator[0]->currentText(), "equals");
        d.OKBtn->click();
        stayedOpen = stayedOpen && d.isVisible();
        const int republican = int(d.ValueList[0]->items().indexOf("Republican"));
        ASSERT_GE(republican, 0);
        d.ValueList[0]->setItemChecked(republican, true);
        d.OKBtn->click();
        if (d.isVisible())
            d.CancelBtn->click();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialogs.shownTexts(),
        QStringList({ "Row 1 (YEAR) is not complete: choose an operator, or remove the row with its X button.",
            "Row 1 (PARTY) is not complete: give a value, or remove the row with its X button." }));
    EXPECT_TRUE(session.project().FilterOn);
    const qint64 kept = session.data().filter().FilteredRecordCount();
    // The Republican addresses, counted from the sample's own table by an independent reader.
    if (vxtest::pythonHasModule(QStringLiteral("dbfread"))) {
        const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, re, dbfread, os
code = None
folder = os.path.dirname(sys.argv[1])
for name in os.listdir(folder):
    if name.lower().endswith('.vlb'):
        raw = open(os.path.join(folder, name), 'rb').read()
        text = raw.decode('utf-16' if raw[:2] in (b'\xff\xfe', b'\xfe\xff') else 'utf-8-sig', errors='replace')
        part = text[text.find('PARTY'):]
        m = re.search(r"(\d+) = 'Republican'", part)
        code = int(m.group(1))
recs = list(dbfread.DBF(sys.argv[1], encoding='utf-8', load=True).records)
print(sum(1 for r in recs if r['PARTY'] == code))
)PY"),
            { session.project().DataFileName });
        EXPECT_EQ(r.out.trimmed(), QString::number(kept)) << r.err.toStdString();
    } else {
        EXPECT_GT(kept, 0);
        EXPECT_LT(kept, 233);
    }
}

TEST_F(FirstRoadTest, HandedOverTableWithItsVariablesRunsWithoutTheDialog)
{
    const QString table = dir.filePath("data.dbf");
    VfpTableFiles::create(table, "R3C_N0,C,12;TEXT,MEMO,4,NULL;PARTY,CHAR,12;YEAR,INTEGER,4,NULL;NOTE,CHAR,20");
    {
        VfpTable t;
        t.open(table);
        for (int i = 0; i < 40; ++i) {
            t.append();
            t.setValue("TEXT",
                i % 2 ? "The government of the people shall serve the people."
                      : "Our government and our nation stand together.");
            t.setValue("PARTY", i % 2 ? "Republican" : "Democratic");
            t.setValue("YEAR", 1980 + i);
            t.post();
        }
    }
    session.program().ArgumentList = QStringList { "verbarix", table, "TEXT", "/", "PARTY", "YEAR" };
    MainWindow& f = start(session.program().ArgumentList.mid(1));
    EXPECT_EQ(session.project().DataFileName, table);
    EXPECT_EQ(session.project().TextVariables, QStringList { "TEXT" });
    EXPECT_EQ(session.project().IndependentVariables, QStringList({ "PARTY", "YEAR" }));
    EXPECT_EQ(mainState.TextVariableCount, 1);
    EXPECT_FALSE(mainState.StandaloneProject);
    EXPECT_TRUE(f.windowTitle().endsWith("data.dbf")) << f.windowTitle().toStdString();
    EXPECT_EQ(f.currentPage(), MainPage::PageDictionaries) << "straight to Text Processing";
    EXPECT_FALSE(f.pager().isTabVisible(MainPage::PageData)) << "the hand-over hides the Data tab";

    const QStringList top = mostFrequentWords(5);
    EXPECT_TRUE(top.contains("GOVERNMENT")) << top.join(' ').toStdString();
    EXPECT_TRUE(top.contains("PEOPLE")) << top.join(' ').toStdString();
    EXPECT_EQ(session.lastOutcome().results.ProcessedCaseCount, 40);
    EXPECT_EQ(f.findChild<ChooseVariablesDialog*>(), nullptr) << "no Choose Variables";

    // A filter set from the main menu while the Frequencies page shows runs its analysis again at once
    // (the page kept the counts of every case until it was left and shown again).
    MainCommands* commands = f.ui().commands;
    auto* filter = new FilterCasesDialog(f.session().projectContext(), &f);
    setProgramWindow(WindowKey::CaseFilter, filter);
    commands->refreshCommands();
    QTimer::singleShot(0, filter, [filter] {
        filter->ClearFilter();
        filter->Var[0]->setCurrentText("YEAR");
        filter->Operator[0]->setCurrentText("is greater than");
        filter->Criteria[0]->setEditText("2009");
        filter->OKBtn->click();
    });
    commands->action("FilterCases")->trigger();
    EXPECT_EQ(f.currentPage(), MainPage::PageFrequency);
    EXPECT_EQ(session.project().FilterExpression, "(YEAR>2009)");
    EXPECT_EQ(session.lastOutcome().results.ProcessedCaseCount, 10);
    setProgramWindow(WindowKey::CaseFilter, nullptr);
}

TEST_F(FirstRoadTest, StataConfigOpensTheFileAndTheUserChoosesTheVariables)
{
    const QString dta = dir.filePath("handed.dta");
    ASSERT_TRUE(QFile::copy(vxtest::fixture("data/stata/pandas_118.dta"), dta));
    {
        QFile cfg(session.program().ProgramFolder + "stata.cfg");
        ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
        cfg.write((dta + " doc name\r\n").toUtf8());
    }
    ReadStataHandover(session.program());
    ASSERT_EQ(session.program().ArgumentList.value(1), dta);
    EXPECT_FALSE(QFileInfo::exists(session.program().ProgramFolder + "stata.cfg")) << "read once";

    MainWindow& f = start({});
    for (const auto& m : dialogs.shown())
        ADD_FAILURE() << "message: " << m.text.toStdString();
    EXPECT_EQ(session.data().Records().offers().filterLanguage, FilterLanguage::Stata)
        << "the Stata file is the record source";
    EXPECT_EQ(session.project().DataFileName, session.program().WorkFolder + "tempfile.dta")
        << "the Stata file is held as a copy";
    EXPECT_EQ(session.project().ProjectOptionsFile, dir.filePath("handed.opt"));
    EXPECT_TRUE(session.project().TextVariables.isEmpty()) << "a \"stata.cfg\" hand-over chooses no variable";
    EXPECT_EQ(f.currentPage(), MainPage::PageData);

    ASSERT_TRUE(analyze([](ChooseVariablesDialog& d) {
        EXPECT_EQ(checkedNames(d.DepVarListbox()), QStringList());
        chooseAndRun(d, "doc", { "answer" });
    }));
    EXPECT_EQ(session.project().TextVariables, QStringList { "doc" });
    EXPECT_EQ(session.settings().readProjectOption("VARIABLES", "DEPENDENT"), "doc");
    EXPECT_EQ(f.currentPage(), MainPage::PageDictionaries);
    const QStringList top = mostFrequentWords(3);
    EXPECT_TRUE(top.contains("LONG")) << top.join(' ').toStdString();
    EXPECT_TRUE(top.contains("TEXT")) << top.join(' ').toStdString();
}
