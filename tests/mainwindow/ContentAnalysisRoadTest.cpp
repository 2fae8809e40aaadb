// The content-analysis road as a new user walks it, through the real main window and its dialogs, with
// an empty home folder: a copy of the sample project, Choose Variables, RUN EXPERT MODE, Create
// Categorization with the English exclusion list shipped with the program, a category ECONOMY with TAX,
// TAXES and BUDGET*, "Active", the run, the Included grid, quitting with the model saved, and a new start
// on the project. The ECONOMY row is checked against a count made by Python over the sample's table
// (dbfread), and a screenshot of every step is kept in build/road-screens. The second day: "Leave
// Verbarix" with Yes to every question and a new start keep the model, the categories' counts, every
// option of the project and the program's settings; a dictionary edit cut short by the end of the
// process comes back from the change log.
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/Startup.h"
#include "common/files/FileUtils.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/StatusBar.h"
#include "common/ui/UprightCaption.h"
#include "common/userio/Messages.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/ui/DataServices.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelFile.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/preprocess/PreprocessingRoutine.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/ProgramSession.h"
#include "engine/ui/model/CategoryTreeWidget.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "mainwindow/EngineServices.h"
#include "mainwindow/MainState.h"
#include "mainwindow/choosevars/CreateCategorization.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/MainWindowLayout.h"
#include "mainwindow/ui/OptionControls.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WordGrid.h"
#include "mainwindow/ui/choosevars/ChooseVariablesDialog.h"
#include "mainwindow/ui/choosevars/EmptyCategorizationDialog.h"

#include "ListItems.h"
#include "ProgramFixture.h"
#include "ProgramProject.h"
#include "TestSupport.h"
#include "common/environment/ServiceSlot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace vx;

namespace
{

const QString kSample = vxtest::binaryPath(QStringLiteral("sample/sample.qpj"));
const QString kScreens = vxtest::binaryPath(QStringLiteral("road-screens/"));

// The independent count: the sample's table read by dbfread, its rich text turned into plain text by a
// converter of its own, words as runs of letters (the engine's default with no extra characters),
// upper-cased. Prints the category's frequency and number of cases, and the leftover count of ABOUT.
const char* kPythonCount = R"PY(
import re, sys, zipfile, tempfile, os, json
from dbfread import DBF

def rtf_text(raw):
    s = raw.decode('latin-1')
    out, i, depth, skip_group = [], 0, 0, []
    while i < len(s):
        c = s[i]
        if c == '{':
            depth += 1
            m = re.match(r'\{\\(\*|fonttbl|colortbl|stylesheet|info)', s[i:])
            skip_group.append(bool(m))
            i += 1
        elif c == '}':
            depth -= 1
            skip_group.pop()
            i += 1
        elif c == '\\':
            m = re.match(r"\\'([0-9a-fA-F]{2})", s[i:])
            if m:
                if not any(skip_group):
                    out.append(bytes([int(m.group(1), 16)]).decode('cp1252', 'replace'))
                i += 4
                continue
            m = re.match(r'\\u(-?\d+) ?', s[i:])
            if m:
                if not any(skip_group):
                    out.append(chr(int(m.group(1)) % 65536))
                i += len(m.group(0)) + 1  # \uc1: one replacement character follows
                continue
            m = re.match(r'\\([a-zA-Z]+)(-?\d+)? ?', s[i:])
            if m:
                if not any(skip_group):
                    word = m.group(1)
                    if word in ('par', 'line'):
                        out.append('\n')
                    elif word == 'tab':
                        out.append('\t')
                i += len(m.group(0))
                continue
            if not any(skip_group):
                out.append(s[i + 1:i + 2])
            i += 2
        elif c in '\r\n':
            i += 1
        else:
            if not any(skip_group):
                out.append(c)
            i += 1
    return ''.join(out)

items = sys.argv[2].split(',')
def matches(word):
    for item in items:
        if item.endswith('*') and word.startswith(item[:-1]):
            return True
        if word == item:
            return True
    return False

folder = tempfile.mkdtemp()
zipfile.ZipFile(sys.argv[1]).extractall(folder)
table = [os.path.join(folder, n) for n in os.listdir(folder) if n.lower().endswith('.dbf')][0]
frequency = cases = about = 0
for record in DBF(table):
    words = re.findall(r'[^\W\d_]+', rtf_text(bytes(record['SPEECH'] or b'')))
    words = [w.upper() for w in words]
    n = sum(1 for w in words if matches(w))
    frequency += n
    cases += 1 if n else 0
    about += words.count('ABOUT')
print(json.dumps({'frequency': frequency, 'cases': cases, 'about': about}))
)PY";

// A screenshot with drawn text holds many pixels much darker than the window's background.
int darkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    return dark;
}

struct RoadCase {
    const char* name;
    bool caseSensitive;
    int keepMaximum; // 0: the default left alone
};

class ContentAnalysisRoad : public ::testing::TestWithParam<RoadCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(LoadEngineLibrary(true));
        startFolder = QDir::currentPath();
        QLocale::setDefault(QLocale::c());
        QDir().mkpath(kScreens);
        // An empty home: every folder of the program below it; the program's own folder is the build's,
        // which holds the shipped resources (exclusion lists, language profiles).
        FolderRoots roots;
        roots.documents = home.filePath("Documents");
        roots.appData = home.filePath(".config");
        roots.localAppData = home.filePath(".cache");
        roots.sharedData = home.filePath(".local/share");
        roots.desktop = home.filePath("Desktop");
        roots.temp = home.filePath("tmp");
        roots.programFile = vxtest::binaryPath(QStringLiteral("src/app/verbarix"));
        for (const QString& f : { roots.appData, roots.localAppData, roots.sharedData, roots.temp })
            QDir().mkpath(f);
        setFolderRoots(roots);
        registerDataServices(vxtest::programProject(session));
        startup.StartupMessageHook = [](const QString& text) { ShowProgramMessage(text); };
        services = std::make_unique<MainServices>(session, session.results(), programReporter);
    }
    void TearDown() override
    {
        stop();
        services.reset();
        setFolderRoots(FolderRoots::fromSystem());
        QDir::setCurrent(startFolder);
    }

    // A start of the program on the project: the start-up routines, then the main window through its
    // first activation.
    MainWindow& start()
    {
        // What a new process starts with.
        vxtest::resetProgramStates(session, mainState);
        CreateCategorization::resetProcessState();
        SetProgramCommandLine(mainState, { project });
        InitializeSystemUtilities(session.program());
        InitializeSharedRoutines(session.program(), { project }, startup);
        form = std::make_unique<MainWindow>(session, mainState, services->runner(), services->project(), startup);
        services->observeRunsWith(form->runObserver());
        form->show();
        form->lifecycle().FormActivate();
        QApplication::processEvents();
        return *form;
    }

    // The end of the process: the window gone, the project closed, the work folder removed.
    void stop()
    {
        form.reset();
        // Nothing left to save: the project closes without a question.
        session.project().ProjectModified = session.project().ReportChanged = session.project().ProjectFilesChanged
            = false;
        CloseThefile(vxtest::programProject(session));
        session.data().CloseTable();
        session.data().setDataMode(DataMode::Table);
        if (!session.program().WorkFolder.isEmpty())
            RemoveWorkFolder(session.program());
        vxtest::resetProgramStates(session, mainState);
    }

    void screenshot(const QString& step, QWidget* widget = nullptr)
    {
        QApplication::processEvents();
        const QImage image = (widget ? widget : form.get())->grab().toImage();
        const QString file = kScreens + QString::fromLatin1(GetParam().name) + QLatin1Char('-') + step + ".png";
        EXPECT_TRUE(image.save(file)) << file.toStdString();
        EXPECT_GT(darkPixels(image), 30) << "no drawn text in " << file.toStdString();
    }

    // Analyze on the Data page; `drive` acts on Choose Variables while it is shown modally, and
    // `create` on Create Categorization when RUN EXPERT MODE brings it.
    void analyze(const std::function<void(ChooseVariablesDialog&)>& drive,
        const std::function<void(EmptyCategorizationDialog&)>& create)
    {
        chooseShown = createShown = false;
        // Create Categorization comes while Choose Variables is still shown: a poll finds it.
        auto* poll = new QTimer(form.get());
        QObject::connect(poll, &QTimer::timeout, form.get(), [&, poll] {
            auto* c = form->findChild<EmptyCategorizationDialog*>();
            if (!c || !c->isVisible() || createShown)
                return;
            createShown = true;
            create(*c);
            if (c->isVisible())
                c->close();
        });
        poll->start(20);
        QTimer::singleShot(0, form.get(), [&] {
            auto* dialog = form->findChild<ChooseVariablesDialog*>();
            if (!dialog || !dialog->isVisible())
                return;
            chooseShown = true;
            drive(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        form->ui().analyzeBtn->click();
        delete poll;
    }

    // The row of the Included grid whose first cell is the word; 0 when none.
    int gridRow(const QString& word) const
    {
        WordGrid* grid = form->wordGrid();
        for (int r = 1; r < grid->gridRowCount(); ++r)
            if (grid->cell(0, r) == word)
                return r;
        return 0;
    }

    // The row of the word with that frequency; 0 when none.
    int categoryRow(const QString& word, int frequency) const
    {
        WordGrid* grid = form->wordGrid();
        for (int r = 1; r < grid->gridRowCount(); ++r)
            if (grid->cell(0, r) == word && grid->cell(1, r).remove(',').toInt() == frequency)
                return r;
        return 0;
    }

    QTemporaryDir home;
    QString startFolder;
    QString project;
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped { dialogs };
    // The open project's owner, as main makes it.
    vx::ProgramSession session;
    vx::MainState mainState;
    // The start-up hooks as main makes them: start-up messages go to the message box.
    StartupHooks startup;
    ProgramReporter programReporter { session.progress() }; // as main hands it
    std::unique_ptr<MainServices> services;
    std::unique_ptr<MainWindow> form;
    bool chooseShown = false;
    bool createShown = false;
};

} // namespace

TEST_P(ContentAnalysisRoad, FromAFreshHomeToCategoryCountsAndBackAfterARestart)
{
    if (!QFileInfo::exists(kSample))
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    ASSERT_TRUE(vxtest::pythonHasModule("dbfread")) << "python3-dbfread is part of the setup";
    const RoadCase& road = GetParam();
    project = home.filePath("sample.qpj");
    ASSERT_TRUE(QFile::copy(kSample, project));
    QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);

    const auto count = vxtest::runPython(QString::fromLatin1(kPythonCount), { kSample, "TAX,TAXES,BUDGET*" });
    ASSERT_EQ(count.exitCode, 0) << count.err.toStdString();
    const QJsonObject expected = QJsonDocument::fromJson(count.out.toUtf8()).object();
    ASSERT_GT(expected["frequency"].toInt(), 0) << count.out.toStdString();
    ASSERT_GT(expected["about"].toInt(), 0) << "ABOUT is in the texts, so its absence shows the exclusion list";

    // First start: the user's folders and the shipped exclusion lists are there.
    MainWindow& f = start();
    ASSERT_TRUE(services->project().isOpen());
    EXPECT_EQ(f.windowTitle(), "Verbarix " + GetProgramVersion() + " - sample.qpj");
    EXPECT_TRUE(QFileInfo(session.program().DictionariesFolder).isDir());
    EXPECT_TRUE(QFileInfo::exists(session.program().DictionariesFolder + "English.exc"));
    screenshot("01-opened");

    // Choose Variables, RUN EXPERT MODE, Create Categorization with the English list.
    const QString modelFile = session.program().DictionariesFolder + "Road.wmodel";
    f.dictionaryTreePanel()->askModelToSave = [&](const QString& start) {
        // In the Dictionaries folder, under the data file's name.
        EXPECT_EQ(QFileInfo(start).absolutePath(), QDir(session.program().DictionariesFolder).absolutePath());
        EXPECT_EQ(QFileInfo(start).fileName(), QStringLiteral("sample.wmodel"));
        return modelFile;
    };
    analyze(
        [&](ChooseVariablesDialog& d) {
            for (const char* name : { "SPEECH" })
                itemNamed(d.DepVarListbox(), name)->setCheckState(Qt::Checked);
            for (const char* name : { "PRESIDENT", "PARTY" })
                itemNamed(d.IndepVarListbox(), name)->setCheckState(Qt::Checked);
            screenshot("02-choose-variables", &d);
            d.RunBtn()->click();
        },
        [&](EmptyCategorizationDialog& c) {
            EXPECT_TRUE(c.CancelBtn()) << "the dialog can be left";
            EXPECT_EQ(c.DefaultExclusion()->currentText(), "English.exc") << "guessed from the speeches";
            EXPECT_GE(c.DefaultExclusion()->count(), 10) << "the lists of the languages offered";
            EXPECT_TRUE(c.OkBtn()->isEnabled());
            screenshot("03-create-categorization", &c);
            c.OkBtn()->click();
        });
    ASSERT_TRUE(chooseShown);
    ASSERT_TRUE(createShown) << "the sample has no model of its own";
    EXPECT_EQ(mainState.CurrentModelFile, modelFile);
    EXPECT_TRUE(f.model().exclusion.contains("about")) << f.model().exclusion.size();
    EXPECT_EQ(f.currentPage(), MainPage::PageDictionaries);

    // A category and its words through the Add menu, then "Active".
    DictionaryTreePanel* panel = f.dictionaryTreePanel();
    panel->askCategories = [](QString& names, bool& sub) {
        names = "ECONOMY";
        sub = false;
        return true;
    };
    QMenu* add = panel->addButton()->menu();
    ASSERT_TRUE(add);
    ASSERT_EQ(add->actions().size(), 4);
    EXPECT_EQ(add->actions()[1]->text(), "Categories...");
    add->actions()[1]->trigger();
    ASSERT_EQ(f.model().tree.count(), 1);
    EXPECT_EQ(f.model().text(0), "ECONOMY");
    panel->tree()->setCurrentItem(panel->tree()->itemForEntry(0));
    panel->askWords = [](QString& words) {
        words = "TAX\nTAXES\nBUDGET*";
        return true;
    };
    add->actions()[0]->trigger();
    EXPECT_EQ(f.model().tree.toLines(), QStringList({ "ECONOMY", "\tBUDGET* (1)", "\tTAX (1)", "\tTAXES (1)" }));
    // Creating the model left "Active" as it was: ticked, as a new user finds it.
    EXPECT_TRUE(panel->categorizationActiveBox()->isChecked());
    EXPECT_TRUE(session.options().CategorizationActive);
    f.ui().dictNotebook->setCurrentIndex(3); // the Categorization sheet, as a click on its tab
    screenshot("04-categorization");

    // The run: the category counted as Python counts it, the excluded and categorized words gone.
    f.showPage(MainPage::PageFrequency);
    QApplication::processEvents();
    // The category's row (the plain word ECONOMY, frequent enough, may stand beside it as an added word).
    WordGrid* grid = f.wordGrid();
    const int economy = categoryRow("ECONOMY", expected["frequency"].toInt());
    ASSERT_GT(economy, 0) << "the category ECONOMY with its count in the Included grid";
    EXPECT_EQ(grid->cell(5, economy).remove(',').toInt(), expected["cases"].toInt());
    EXPECT_GE(session.results().DictionaryCategoryIndex.IndexOf(u"ECONOMY"), 0);
    for (const char* gone : { "ABOUT", "TAX", "TAXES", "BUDGET", "THE" })
        EXPECT_EQ(gridRow(gone), 0) << gone << " is excluded or categorized";
    grid->setCurrentGridRow(economy);
    screenshot("05-frequencies");

    // Options changed as the case asks, through their controls.
    OptionControls* controls = f.ui().optionControls;
    if (road.caseSensitive)
        qobject_cast<QCheckBox*>(controls->control("CaseSensitive"))->click();
    if (road.keepMaximum)
        qobject_cast<QSpinBox*>(controls->control("NMaxItem"))->setValue(road.keepMaximum);
    const bool caseSensitive = session.options().CaseSensitive;
    const int keepMaximum = session.options().NMaxItem;
    EXPECT_EQ(caseSensitive, road.caseSensitive);

    // Quitting: the model is offered for saving and saved on Yes; so is the project.
    dialogs.clear();
    for (int i = 0; i < 4; ++i)
        dialogs.answer(mrYes);
    f.close();
    QApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
    const QStringList asked = dialogs.shownTexts();
    EXPECT_TRUE(asked.contains("Do you want to save changes to the categorization model Road.wmodel?"))
        << asked.join(" | ").toStdString();
    const QString saved = QString::fromUtf8(vxtest::readFile(modelFile));
    EXPECT_TRUE(saved.contains("[CATEGORIZATION]\r\nECONOMY\r\n\tBUDGET* (1)\r\n\tTAX (1)\r\n\tTAXES (1)\r\n"))
        << saved.left(400).toStdString();
    EXPECT_TRUE(saved.contains("CATEGORIZATION=ON"));
    stop();

    // A new start on the project: model, options and variables as they were left.
    MainWindow& g = start();
    ASSERT_TRUE(services->project().isOpen());
    EXPECT_EQ(mainState.CurrentModelFile, modelFile) << "the project's model comes back without a question";
    EXPECT_EQ(g.model().tree.toLines(), QStringList({ "ECONOMY", "\tBUDGET* (1)", "\tTAX (1)", "\tTAXES (1)" }));
    EXPECT_TRUE(g.model().exclusion.contains("about"));
    EXPECT_TRUE(session.options().CategorizationActive);
    EXPECT_EQ(session.options().CaseSensitive, caseSensitive);
    EXPECT_EQ(session.options().NMaxItem, keepMaximum);
    EXPECT_EQ(qobject_cast<QSpinBox*>(g.ui().optionControls->control("NMaxItem"))->value(), keepMaximum);
    EXPECT_EQ(qobject_cast<QCheckBox*>(g.ui().optionControls->control("CaseSensitive"))->isChecked(), caseSensitive);
    EXPECT_TRUE(g.dictionaryTreePanel()->categorizationActiveBox()->isChecked());
    QStringList ticked, tickedRelated;
    analyze(
        [&](ChooseVariablesDialog& d) {
            ticked = checkedNames(d.DepVarListbox());
            tickedRelated = checkedNames(d.IndepVarListbox());
            d.RunBtn()->click();
        },
        [&](EmptyCategorizationDialog&) { ADD_FAILURE() << "the project has its model"; });
    EXPECT_EQ(ticked, QStringList { "SPEECH" });
    EXPECT_EQ(tickedRelated, QStringList({ "PRESIDENT", "PARTY" }));
    screenshot("06-restarted");
    if (!caseSensitive) {
        g.showPage(MainPage::PageFrequency);
        QApplication::processEvents();
        EXPECT_GT(categoryRow("ECONOMY", expected["frequency"].toInt()), 0) << "the same count after the restart";
    }
    for (const auto& m : dialogs.shown())
        if (m.kind == ScriptedDialogs::Kind::Error)
            ADD_FAILURE() << "error shown: " << m.text.toStdString();
}

// A run stopped early says so: after Stop the status line names the cases and words it had counted and
// that no results stand until a full run; the next full run puts its own figures there.
using StoppedRoad = ContentAnalysisRoad;

TEST_P(StoppedRoad, ARunStoppedEarlySaysSo)
{
    if (!QFileInfo::exists(kSample))
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    project = home.filePath("sample.qpj");
    ASSERT_TRUE(QFile::copy(kSample, project));
    QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
    MainWindow& f = start();
    ASSERT_TRUE(services->project().isOpen());
    const qint64 cases = session.data().DataRecordCount();
    ASSERT_GT(cases, 100);
    f.dictionaryTreePanel()->askModelToSave
        = [&](const QString&) { return session.program().DictionariesFolder + "Stopped.wmodel"; };
    analyze(
        [&](ChooseVariablesDialog& d) {
            itemNamed(d.DepVarListbox(), "SPEECH")->setCheckState(Qt::Checked);
            itemNamed(d.IndepVarListbox(), "PARTY")->setCheckState(Qt::Checked);
            d.RunBtn()->click();
        },
        [&](EmptyCategorizationDialog& c) { c.OkBtn()->click(); });
    ASSERT_TRUE(chooseShown);

    // Stop is pressed on the first progress display that offers it, after the first case.
    struct StoppingDialogs : ScriptedDialogs {
        explicit StoppingDialogs(ProgressState& state)
            : state(state)
        {
        }
        ProgressState& state;
        bool stopped = false;
        void progress(const QString& text, bool withStop, double percent) override
        {
            ScriptedDialogs::progress(text, withStop, percent);
            if (withStop && !stopped) {
                stopped = true;
                PressProgressStop(state);
            }
        }
    } stopping(session.progress());
    {
        ScopedUserDialogs scopedStopping(stopping);
        session.runs().RunProgressIntervalMs = 0;
        f.showPage(MainPage::PageFrequency);
        session.runs().RunProgressIntervalMs = 500;
    }
    ASSERT_TRUE(stopping.stopped);
    const StoppedRun& stopped = session.runs().Stopped;
    ASSERT_TRUE(stopped.stopped);
    EXPECT_GE(stopped.casesRead, 1);
    EXPECT_LT(stopped.casesRead, cases) << "the run stopped before its end";
    EXPECT_EQ(stopped.caseTotal, cases);
    EXPECT_GT(stopped.words, 0);
    const QString status = f.status().mainStatusBar()->panelText(2);
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    EXPECT_EQ(status,
        QStringLiteral("Stopped after %1 of %2 cases, %3 words counted. No results until a full run.")
            .arg(locale.toString(stopped.casesRead), locale.toString(cases),
                locale.toString(qint64(std::llround(stopped.words)))));
    EXPECT_LT(f.wordGrid()->gridRowCount(), 3) << "no list of a run that did not complete";
    screenshot("stopped");

    // A full run: its own figures, no note.
    f.RecountClick();
    EXPECT_FALSE(session.runs().Stopped.stopped);
    const QString full = f.status().mainStatusBar()->panelText(2);
    EXPECT_TRUE(full.startsWith("Shown: ")) << full.toStdString();
    EXPECT_GT(f.wordGrid()->gridRowCount(), 10);
    screenshot("full-run");
}

INSTANTIATE_TEST_SUITE_P(Road, StoppedRoad, ::testing::Values(RoadCase { "stopped", false, 0 }),
    [](const ::testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Road, ContentAnalysisRoad,
    ::testing::Values(RoadCase { "defaults", false, 0 }, RoadCase { "changed", true, 50 }),
    [](const ::testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

namespace
{

// The second day on the road: the program quit as a user quits it ("Leave Verbarix", Yes to every
// question) and started again on the same home folder and project.
class SecondStartRoad : public ContentAnalysisRoad
{
protected:
    // "Leave Verbarix" from the main menu, with Yes to every question; returns the questions asked.
    QStringList leaveWithYes()
    {
        dialogs.clear();
        for (int i = 0; i < 8; ++i)
            dialogs.answer(mrYes);
        auto* leave = form->findChild<QAction*>(QStringLiteral("Quit1"));
        EXPECT_TRUE(leave) << "the main menu's Leave Verbarix";
        if (leave)
            leave->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(form->isVisible());
        const QStringList asked = dialogs.shownTexts();
        stop();
        dialogs.clear();
        return asked;
    }

    // A start on a copy of the sample, the Road model made through Create Categorization (with another
    // model already in the Dictionaries folder, which the dialog offers) and the category ECONOMY.
    void startWithTheRoadModel()
    {
        project = home.filePath("sample.qpj");
        ASSERT_TRUE(QFile::copy(kSample, project));
        QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
        MainWindow& f = start();
        ASSERT_TRUE(services->project().isOpen());
        modelFile = session.program().DictionariesFolder + "Road.wmodel";
        {
            vxtest::RecordingReporter quiet;
            CategorizationModel other { session.options(), session.dictionaryLists(), quiet };
            ASSERT_FALSE(
                SaveCategorizationModel(other, session.program().DictionariesFolder + "Other.wmodel", false).isEmpty());
        }
        f.dictionaryTreePanel()->askModelToSave = [this](const QString&) { return modelFile; };
        const bool activeBefore = f.dictionaryTreePanel()->categorizationActiveBox()->isChecked();
        QStringList offered;
        analyze(
            [&](ChooseVariablesDialog& d) {
                itemNamed(d.DepVarListbox(), "SPEECH")->setCheckState(Qt::Checked);
                itemNamed(d.IndepVarListbox(), "PARTY")->setCheckState(Qt::Checked);
                d.RunBtn()->click();
            },
            [&](EmptyCategorizationDialog& c) {
                for (int i = 0; i < c.ProcessList()->count(); ++i)
                    offered << c.ProcessList()->itemText(i);
                c.OkBtn()->click();
            });
        ASSERT_TRUE(createShown);
        EXPECT_TRUE(offered.contains("Other.wmodel")) << "Open an existing: " << offered.join(", ").toStdString();
        EXPECT_EQ(mainState.CurrentModelFile, modelFile);
        EXPECT_EQ(f.dictionaryTreePanel()->categorizationActiveBox()->isChecked(), activeBefore)
            << "creating a model leaves Active as it was";
        EXPECT_TRUE(dialogs.shownTexts().filter("categorization model").isEmpty())
            << "a model nobody has edited is not offered for saving: "
            << dialogs.shownTexts().join(" | ").toStdString();
        DictionaryTreePanel* panel = f.dictionaryTreePanel();
        panel->askCategories = [](QString& names, bool& sub) {
            names = "ECONOMY";
            sub = false;
            return true;
        };
        QMenu* add = panel->addButton()->menu();
        ASSERT_TRUE(add);
        add->actions()[1]->trigger();
        panel->tree()->setCurrentItem(panel->tree()->itemForEntry(0));
        panel->askWords = [](QString& words) {
            words = "TAX\nTAXES\nBUDGET*";
            return true;
        };
        add->actions()[0]->trigger();
        if (!panel->categorizationActiveBox()->isChecked())
            panel->categorizationActiveBox()->click();
        ASSERT_TRUE(session.options().CategorizationActive);
    }

    // The ECONOMY row of the Included grid after a run: frequency and number of cases; 0, 0 when absent.
    std::pair<int, int> economyCounts()
    {
        form->showPage(MainPage::PageFrequency);
        QApplication::processEvents();
        WordGrid* grid = form->wordGrid();
        // The category counts more than the plain word ECONOMY, which may stand beside it.
        std::pair<int, int> counts { 0, 0 };
        for (int r = 1; r < grid->gridRowCount(); ++r)
            if (grid->cell(0, r) == "ECONOMY" && grid->cell(1, r).remove(',').toInt() > counts.first)
                counts = { grid->cell(1, r).remove(',').toInt(), grid->cell(5, r).remove(',').toInt() };
        return counts;
    }

    QString modelFile;
};

// The options of the project's options file that have a control on the Text Processing page.
const char* const kProjectOptionControls[]
    = { "InBraces", "InBracket", "isConvertEmojis", "RemoveDuplicates", "IgnoreBracket", "SkipSize", "SampleOnly",
          "NewIncludeMissing", "MinStat", "MinStatR", "ForceInclude", "MinStat2", "MinStatR2", "ForceExclude",
          "MaxItems", "NMaxItem", "MaxItemCriteria", "MaxPct", "ForceExclude2", "ThesaurusList" };

// What a control shows, as the option store holds it.
QVariant shown(QWidget* control)
{
    if (auto* c = qobject_cast<QCheckBox*>(control))
        return c->isTristate() && c->checkState() == Qt::PartiallyChecked ? QVariant(QStringLiteral("grey"))
                                                                          : QVariant(c->isChecked());
    if (auto* s = qobject_cast<QSpinBox*>(control))
        return s->value();
    if (auto* b = qobject_cast<QComboBox*>(control))
        return b->currentIndex();
    return QVariant();
}

} // namespace

TEST_P(SecondStartRoad, ModelCountsOptionsAndProgramSettingsComeBackAfterLeavingVerbarix)
{
    if (!QFileInfo::exists(kSample))
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    startWithTheRoadModel();
    if (HasFatalFailure())
        return;
    const auto counts = economyCounts();
    ASSERT_GT(counts.first, 0) << "the category ECONOMY counted";
    EXPECT_TRUE(session.progress().WordCountSummary.contains("Categorization: Road.wmodel"))
        << "the run says which model it applied: " << session.progress().WordCountSummary.toStdString();
    // Options of the project and a setting of the program, as a user changes them.
    qobject_cast<QSpinBox*>(form->ui().optionControls->control("NMaxItem"))->setValue(500);
    qobject_cast<QComboBox*>(form->ui().optionControls->control("MaxItemCriteria"))->setCurrentIndex(0);
    session.optionStore().setValue("PctDecimals", 3);
    const QStringList asked = leaveWithYes();
    EXPECT_TRUE(asked.contains("Do you want to save changes to the categorization model Road.wmodel?"))
        << asked.join(" | ").toStdString();

    MainWindow& g = start();
    ASSERT_TRUE(services->project().isOpen());
    EXPECT_EQ(
        IniFile(session.project().ProjectOptionsFile).readString("Verbarix", "Process name", QString()), modelFile)
        << "the saved project names its model";
    EXPECT_EQ(mainState.CurrentModelFile, modelFile);
    EXPECT_EQ(g.model().tree.toLines(), QStringList({ "ECONOMY", "\tBUDGET* (1)", "\tTAX (1)", "\tTAXES (1)" }));
    EXPECT_TRUE(g.dictionaryTreePanel()->categorizationActiveBox()->isChecked());
    EXPECT_EQ(qobject_cast<QSpinBox*>(g.ui().optionControls->control("NMaxItem"))->value(), 500);
    EXPECT_EQ(qobject_cast<QComboBox*>(g.ui().optionControls->control("MaxItemCriteria"))->currentIndex(), 0);
    EXPECT_EQ(session.optionStore().intValue("PctDecimals"), 3);
    EXPECT_TRUE(dialogs.shownTexts().filter("categorization process").isEmpty())
        << "no Create Categorization: " << dialogs.shownTexts().join(" | ").toStdString();
    analyze([&](ChooseVariablesDialog& d) { d.RunBtn()->click(); },
        [&](EmptyCategorizationDialog&) { ADD_FAILURE() << "the project has its model"; });
    EXPECT_EQ(economyCounts(), counts) << "the same categories' counts on the second day";

    // Between two days the user set 4 decimals while working on another project: this project's options
    // file, which holds 3, does not bring its value back.
    const QString ini = session.program().ProgramSettingsFile;
    leaveWithYes();
    {
        IniFile program(ini);
        program.writeInteger("Verbarix", "PCT Decimals", 4);
        program.save();
    }
    start();
    EXPECT_EQ(session.optionStore().intValue("PctDecimals"), 4) << "the program's setting, not the project's 3";
    leaveWithYes();
    EXPECT_EQ(IniFile(ini).readInteger("Verbarix", "PCT Decimals", 0), 4);
}

TEST_P(SecondStartRoad, EveryOptionOfTheProjectShowsInItsControlAfterLeavingVerbarix)
{
    if (!QFileInfo::exists(kSample))
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    project = home.filePath("sample.qpj");
    ASSERT_TRUE(QFile::copy(kSample, project));
    QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
    MainWindow& f = start();
    ASSERT_TRUE(services->project().isOpen());
    // The project has a model: its options go into its options file.
    modelFile = session.program().DictionariesFolder + "Options.wmodel";
    ASSERT_FALSE(SaveCategorizationModel(f.model(), modelFile, false).isEmpty());
    f.loadModel(modelFile);
    ASSERT_EQ(mainState.CurrentModelFile, modelFile);
    session.project().ProjectModified = true;

    // Each control set to a value that is not its default (nor what it shows).
    OptionControls* controls = f.ui().optionControls;
    for (const char* name : kProjectOptionControls) {
        QWidget* w = controls->control(QLatin1String(name));
        ASSERT_TRUE(w) << name;
        if (auto* c = qobject_cast<QCheckBox*>(w))
            c->click();
        else if (auto* s = qobject_cast<QSpinBox*>(w))
            s->setValue(s->value() + 7 <= s->maximum() ? s->value() + 7 : s->value() - 7);
        else if (auto* b = qobject_cast<QComboBox*>(w))
            b->setCurrentIndex(b->currentIndex() == 0 && b->count() > 1 ? 1 : 0);
    }
    session.optionStore().setValue("ExcludeCName", !session.optionStore().boolValue("ExcludeCName"));
    session.optionStore().setValue("Overlap", !session.optionStore().boolValue("Overlap"));
    QApplication::processEvents();
    QHash<QString, QVariant> expected;
    for (const char* name : kProjectOptionControls)
        expected.insert(QLatin1String(name), shown(controls->control(QLatin1String(name))));
    const bool excludeNames = session.optionStore().boolValue("ExcludeCName");
    const bool overlap = session.options().Overlap;
    const TextProcessingOptions before = session.options();
    leaveWithYes();

    MainWindow& g = start();
    ASSERT_TRUE(services->project().isOpen());
    EXPECT_EQ(mainState.CurrentModelFile, modelFile);
    for (const char* name : kProjectOptionControls) {
        SCOPED_TRACE(name);
        EXPECT_EQ(shown(g.ui().optionControls->control(QLatin1String(name))), expected.value(QLatin1String(name)));
    }
    EXPECT_EQ(session.optionStore().boolValue("ExcludeCName"), excludeNames);
    // The run reads the options the controls show.
    const TextProcessingOptions& after = session.options();
    EXPECT_EQ(after.MinStat, before.MinStat);
    EXPECT_EQ(after.MinStat2, before.MinStat2);
    EXPECT_EQ(after.MinStatF, before.MinStatF);
    EXPECT_EQ(after.MinStatF2, before.MinStatF2);
    EXPECT_EQ(after.NMaxItem, before.NMaxItem);
    EXPECT_EQ(after.MaxItemCriteria, before.MaxItemCriteria);
    EXPECT_EQ(after.MaxItems, before.MaxItems);
    EXPECT_EQ(after.MaxPct, before.MaxPct);
    EXPECT_EQ(after.ForceInclude, before.ForceInclude);
    EXPECT_EQ(after.ForceExclude, before.ForceExclude);
    EXPECT_EQ(after.ForceExclude2, before.ForceExclude2);
    EXPECT_EQ(after.SkipSize, before.SkipSize);
    EXPECT_EQ(after.SampleOnly, before.SampleOnly);
    EXPECT_EQ(after.InBraces, before.InBraces);
    EXPECT_EQ(after.InBracket, before.InBracket);
    EXPECT_EQ(after.IgnoreBracket, before.IgnoreBracket);
    EXPECT_EQ(after.RemoveDuplicates, before.RemoveDuplicates);
    EXPECT_EQ(after.isConvertEmojis, before.isConvertEmojis);
    EXPECT_EQ(after.NewIncludeMissing, before.NewIncludeMissing);
    EXPECT_EQ(after.ThesaurusList, before.ThesaurusList);
    EXPECT_EQ(after.Overlap, overlap);
}

TEST_P(SecondStartRoad, ADictionaryEditCutShortByAKillIsOfferedBackAtTheNextStart)
{
    if (!QFileInfo::exists(kSample))
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    startWithTheRoadModel();
    if (HasFatalFailure())
        return;
    leaveWithYes();
    MainWindow& g = start();
    ASSERT_EQ(mainState.CurrentModelFile, modelFile);
    // A word added, then the process ends without a question (as under kill -9): the window goes,
    // nothing is saved.
    DictionaryTreePanel* panel = g.dictionaryTreePanel();
    panel->tree()->setCurrentItem(panel->tree()->itemForEntry(0));
    panel->askWords = [](QString& words) {
        words = "DEFICIT";
        return true;
    };
    QThread::msleep(5); // later than the model's last save, also on a coarse clock
    panel->addButton()->menu()->actions()[0]->trigger();
    const QStringList edited = g.model().tree.toLines();
    ASSERT_TRUE(edited.contains("\tDEFICIT (1)"));
    form.reset();
    session.project().ProjectModified = session.project().ReportChanged = session.project().ProjectFilesChanged = false;
    CloseThefile(vxtest::programProject(session));
    session.data().CloseTable();
    vxtest::resetProgramStates(session, mainState);
    session.dictionaryLists() = DictionaryLists {}; // the list of changes lived in the process
    EXPECT_TRUE(QFileInfo(modelFile).exists());
    EXPECT_FALSE(QString::fromUtf8(vxtest::readFile(modelFile)).contains("DEFICIT")) << "the model was not saved";

    // The next start offers the change back; Yes restores it. (The start reads the model named in the
    // program's settings, then the project's: the second reading asks to save what was restored.)
    dialogs.clear();
    for (int i = 0; i < 4; ++i)
        dialogs.answer(mrYes);
    MainWindow& h = start();
    const QStringList offered = dialogs.shownTexts().filter("Do you want to restore them?");
    ASSERT_EQ(offered.size(), 1) << dialogs.shownTexts().join(" | ").toStdString();
    EXPECT_TRUE(offered.first().contains("Road.wmodel"));
    EXPECT_TRUE(offered.first().contains("DEFICIT"));
    EXPECT_EQ(h.model().tree.toLines(), edited);
    leaveWithYes();
    EXPECT_TRUE(QString::fromUtf8(vxtest::readFile(modelFile)).contains("DEFICIT"));

    // Saved now: the start after that offers nothing, and opening another model asks nothing about
    // this one, which was not edited since.
    dialogs.clear();
    MainWindow& k = start();
    EXPECT_TRUE(dialogs.shownTexts().filter("restore").isEmpty()) << dialogs.shownTexts().join(" | ").toStdString();
    ASSERT_TRUE(k.dictionaryTreePanel()->commands().openModel(session.program().DictionariesFolder + "Other.wmodel"));
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << dialogs.shownTexts().join(" | ").toStdString();
}

// The first day ends with the process killed before anything was saved: the project does not name its
// model yet, so the next start brings Create Categorization, where the user opens the model again. The
// edits offered back there are the model's changes from then on: "Leave Verbarix" asks to save them,
// and Yes writes them into the model file (they were dropped without a question).
TEST_P(SecondStartRoad, EditsTakenBackThroughOpenAnExistingModelAreSavedOnLeaving)
{
    if (!QFileInfo::exists(kSample))
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    startWithTheRoadModel();
    if (HasFatalFailure())
        return;
    const QStringList edited = form->model().tree.toLines();
    ASSERT_TRUE(edited.contains("\tTAXES (1)"));
    // The process ends as under kill -9: nothing saved, neither the project nor the model.
    form.reset();
    session.project().ProjectModified = session.project().ReportChanged = session.project().ProjectFilesChanged = false;
    CloseThefile(vxtest::programProject(session));
    session.data().CloseTable();
    vxtest::resetProgramStates(session, mainState);
    session.dictionaryLists() = DictionaryLists {};
    ASSERT_FALSE(QString::fromUtf8(vxtest::readFile(modelFile)).contains("TAXES")) << "the model was not saved";

    dialogs.clear();
    for (int i = 0; i < 4; ++i)
        dialogs.answer(mrYes);
    MainWindow& g = start();
    ASSERT_TRUE(services->project().isOpen());
    analyze(
        [&](ChooseVariablesDialog& d) {
            itemNamed(d.DepVarListbox(), "SPEECH")->setCheckState(Qt::Checked);
            d.RunBtn()->click();
        },
        [&](EmptyCategorizationDialog& c) {
            c.isExisting()->click();
            c.ProcessList()->setCurrentIndex(c.ProcessList()->findText("Road.wmodel"));
            c.OkBtn()->click();
        });
    ASSERT_TRUE(createShown) << "the project named no model: Create Categorization comes";
    EXPECT_EQ(dialogs.shownTexts().filter("Do you want to restore them?").size(), 1)
        << dialogs.shownTexts().join(" | ").toStdString();
    EXPECT_EQ(mainState.CurrentModelFile, modelFile);
    EXPECT_EQ(g.model().tree.toLines(), edited);

    const QStringList asked = leaveWithYes();
    EXPECT_TRUE(asked.contains("Do you want to save changes to the categorization model Road.wmodel?"))
        << asked.join(" | ").toStdString();
    EXPECT_TRUE(QString::fromUtf8(vxtest::readFile(modelFile)).contains("TAXES"));

    // The day after: the model comes back as saved, with nothing left to offer.
    dialogs.clear();
    MainWindow& h = start();
    EXPECT_TRUE(dialogs.shownTexts().filter("restore").isEmpty()) << dialogs.shownTexts().join(" | ").toStdString();
    EXPECT_EQ(mainState.CurrentModelFile, modelFile);
    EXPECT_EQ(h.model().tree.toLines(), edited);
}

// The model was saved once, then edited; the program settings were written (Program Settings left with
// OK) and the process killed before the project was saved. The next start offers the edit back from the
// model the program settings name; the project names none, so RUN EXPERT MODE empties the dictionary page
// and brings Create Categorization, where the user opens that model again. The model's changes are offered
// for saving before the page is emptied, and the emptied page is never written over the model file (it
// was, after a save question at the opening: the user's categories were gone).
TEST_P(SecondStartRoad, ARestoredModelOpenedAgainThroughCreateCategorizationKeepsItsFile)
{
    if (!QFileInfo::exists(kSample))
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    startWithTheRoadModel();
    if (HasFatalFailure())
        return;
    // The option lines of the model as Create Categorization wrote it, from [OPTIONS] on.
    const auto optionLines = [](const QByteArray& bytes) {
        const QString text = QString::fromUtf8(bytes);
        QStringList lines = text.mid(text.indexOf("[OPTIONS]")).split("\r\n", Qt::SkipEmptyParts);
        lines.removeAll("CATEGORIZATION=ON"); // Active, ticked since
        return lines;
    };
    const QStringList created = optionLines(vxtest::readFile(modelFile));
    ASSERT_FALSE(created.isEmpty());
    DictionaryTreePanel* panel = form->dictionaryTreePanel();
    ASSERT_TRUE(panel->commands().SaveCategorizationDlgClick());
    const QByteArray saved = vxtest::readFile(modelFile);
    ASSERT_TRUE(QString::fromUtf8(saved).contains("TAXES"));
    EXPECT_EQ(optionLines(saved), created) << "the first save from the Categorization page keeps every option line";
    panel->tree()->setCurrentItem(panel->tree()->itemForEntry(0));
    panel->askWords = [](QString& words) {
        words = "DEFICIT";
        return true;
    };
    QThread::msleep(5); // later than the model's save, also on a coarse clock
    panel->addButton()->menu()->actions()[0]->trigger();
    const QStringList edited = form->model().tree.toLines();
    ASSERT_TRUE(edited.contains("\tDEFICIT (1)"));
    SaveProgramSettings(settingsTarget(session, mainState), session.program().ProgramSettingsFile);
    ASSERT_EQ(IniFile(session.program().ProgramSettingsFile).readString("Verbarix", "Process name", ""), modelFile);
    // The process ends as under kill -9.
    form.reset();
    session.project().ProjectModified = session.project().ReportChanged = session.project().ProjectFilesChanged = false;
    CloseThefile(vxtest::programProject(session));
    session.data().CloseTable();
    vxtest::resetProgramStates(session, mainState);
    session.dictionaryLists() = DictionaryLists {};
    ASSERT_EQ(vxtest::readFile(modelFile), saved);

    dialogs.clear();
    for (int i = 0; i < 6; ++i)
        dialogs.answer(mrYes);
    MainWindow& g = start();
    ASSERT_TRUE(services->project().isOpen());
    ASSERT_EQ(dialogs.shownTexts().filter("Do you want to restore them?").size(), 1)
        << dialogs.shownTexts().join(" | ").toStdString();
    EXPECT_EQ(g.model().tree.toLines(), edited);
    analyze(
        [&](ChooseVariablesDialog& d) {
            itemNamed(d.DepVarListbox(), "SPEECH")->setCheckState(Qt::Checked);
            d.RunBtn()->click();
        },
        [&](EmptyCategorizationDialog& c) {
            c.isExisting()->click();
            c.ProcessList()->setCurrentIndex(c.ProcessList()->findText("Road.wmodel"));
            c.OkBtn()->click();
        });
    ASSERT_TRUE(createShown) << "the project named no model: Create Categorization comes";
    const QStringList shown = dialogs.shownTexts();
    EXPECT_EQ(shown.filter("Do you want to restore them?").size(), 1) << shown.join(" | ").toStdString();
    EXPECT_EQ(shown.count("Do you want to save changes to the categorization model Road.wmodel?"), 1)
        << shown.join(" | ").toStdString();
    EXPECT_EQ(mainState.CurrentModelFile, modelFile);
    EXPECT_EQ(g.model().tree.toLines(), edited);
    const QString written = QString::fromUtf8(vxtest::readFile(modelFile));
    EXPECT_TRUE(written.contains("TAXES")) << "the emptied page was written over the model";
    EXPECT_TRUE(written.contains("DEFICIT"));

    // Saved: leaving asks nothing about the model, and the file stays whole.
    const QStringList asked = leaveWithYes();
    EXPECT_TRUE(asked.filter("categorization model").isEmpty()) << asked.join(" | ").toStdString();
    EXPECT_EQ(QString::fromUtf8(vxtest::readFile(modelFile)), written);
}

// The files a user's work is saved in hold the same bytes whichever interface language wrote them: the
// program's settings, the project's options and the model (only the language chosen differs).
TEST_P(SecondStartRoad, TheFilesSavedAreTheSameInEveryInterfaceLanguage)
{
    if (!QFileInfo::exists(kSample))
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    for (const char* lang : { "fr", "es" })
        if (!QFileInfo::exists(vxtest::binaryPath(QStringLiteral("src/app/translations/verbarix_%1.qm").arg(lang))))
            GTEST_SKIP() << "the translations are not built";
    startWithTheRoadModel();
    if (HasFatalFailure())
        return;
    QAction* leave = form->findChild<QAction*>(QStringLiteral("Quit1"));
    ASSERT_TRUE(leave);
    const QString leaveCaption = leave->text();
    auto saved = [&](const QString& lang) {
        const QString options = home.filePath("options-" + lang + ".ini");
        const QString model = home.filePath("model-" + lang + ".wmodel");
        SaveProgramSettings(vx::settingsTarget(form->session(), form->state()), options);
        SaveProgramSettingsToDefault(vx::settingsTarget(form->session(), form->state()));
        EXPECT_FALSE(SaveCategorizationModel(form->model(), model, true).isEmpty());
        QStringList files;
        for (const QString& file : { options, session.program().ProgramSettingsFile, model }) {
            // The interface language itself is the one value that differs.
            QStringList lines = QString::fromUtf8(vxtest::readFile(file)).split('\n');
            lines.removeIf([](const QString& l) { return l.startsWith("Language="); });
            files << lines.join('\n');
        }
        return files;
    };
    const QStringList english = saved("en");
    // The word count's status line, built of several translated texts, is built again in each language
    // where the status bar shows it.
    form->showPage(MainPage::PageFrequency);
    QApplication::processEvents();
    const QString summary = form->session().progress().WordCountSummary;
    EXPECT_TRUE(summary.startsWith("Shown: ")) << summary.toStdString();
    form->ui().statusBar->setPanelText(2, summary);
    for (const QString& name :
        { QStringLiteral("Fran\u00e7ais"), QStringLiteral("Espa\u00f1ol"), QStringLiteral("English") }) {
        QAction* choice = nullptr;
        for (QAction* a : form->ui().languageMenu->actions())
            if (a->text() == name)
                choice = a;
        ASSERT_TRUE(choice) << name.toStdString() << " in the language menu";
        choice->trigger();
        QApplication::processEvents();
        EXPECT_EQ(leave->text() == leaveCaption, name == "English") << "the menu in " << name.toStdString();
        // The upright captions beside the lists follow too.
        for (UprightCaption* c : form->findChildren<UprightCaption*>())
            EXPECT_EQ(c->text() == "Dictionaries" || c->text() == "Comparisons / Suggestions", name == "English")
                << c->text().toStdString() << " in " << name.toStdString();
        EXPECT_EQ(form->ui().statusBar->panelText(2).startsWith("Shown: "), name == "English")
            << form->ui().statusBar->panelText(2).toStdString() << " in " << name.toStdString();
        EXPECT_EQ(form->ui().statusBar->panelText(2), form->session().progress().WordCountSummary);
        // So is the case count the pages show again as they come up.
        EXPECT_EQ(form->session().progress().CaseCountText.contains("cases"), name == "English")
            << form->session().progress().CaseCountText.toStdString();
        // The line kept for a page not shown comes back in the language chosen.
        form->showPage(MainPage::PageData);
        form->showPage(MainPage::PageFrequency);
        EXPECT_EQ(form->ui().statusBar->panelText(2), form->session().progress().WordCountSummary)
            << name.toStdString();
        if (name == "English")
            EXPECT_EQ(form->ui().statusBar->panelText(2), summary);
        const QStringList files = saved(name);
        for (int i = 0; i < files.size(); ++i)
            EXPECT_EQ(files[i], english[i]) << "file " << i << " written in " << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Road, SecondStartRoad, ::testing::Values(RoadCase { "second-start", false, 0 }),
    [](const ::testing::TestParamInfo<RoadCase>& info) { return std::string("second_start"); });
