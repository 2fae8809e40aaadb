// Choose Variables and Create Categorization: the lists of a project, the stored choice ticked again,
// the buttons, the two ways on, the default exclusion list guessed from the documents' language, and
// the model and exclusion list left by OK and by the close box.
#include "../SmallProjectEnv.h"

#include "common/environment/ServiceSlot.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/text/NeighbourServices.h"
#include "common/ui/ProgramWindows.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "mainwindow/choosevars/ChooseVariables.h"
#include "mainwindow/choosevars/CreateCategorization.h"
#include "mainwindow/ui/choosevars/ChooseVariablesDialog.h"
#include "mainwindow/ui/choosevars/EmptyCategorizationDialog.h"

#include "ProgramProject.h"
#include "RecordingReporter.h"
#include "TestSupport.h"
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace
{

// FormatDelimitedNames joins the names with commas and quotes the ones that hold a blank, a comma
// or a quote, doubling quotes inside; ParseDelimitedNames takes this apart again. So C,D survives
// as one name because it is written in quotes, and an empty text gives an empty list and not one
// empty name.
TEST(DelimitedNamesTest, RoundTripAndOlderForms)
{
    struct Case {
        QStringList names;
        const char* text;
    };
    const Case cases[] = {
        { {}, "" },
        { { "TEXT" }, "TEXT" },
        { { "TEXT1", "TEXT2" }, "TEXT1,TEXT2" },
        { { "A B", "C,D", "say \"hi\"" }, "\"A B\",\"C,D\",\"say \"\"hi\"\"\"" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vx::FormatDelimitedNames(c.names), QString::fromUtf8(c.text));
        EXPECT_EQ(vx::ParseDelimitedNames(QString::fromUtf8(c.text)), c.names) << c.text;
    }
    // Blanks outside quotes also separate, as older files were read.
    EXPECT_EQ(vx::ParseDelimitedNames(" A  B,C , \"D E\""), QStringList({ "A", "B", "C", "D E" }));
}

// Plays the main window and logs the calls in order, so a test can compare the whole sequence that
// a button sets off. Two members are not logged: modelChosen(), which answers from hasModel, and
// setTextVariableCount(), which keeps its number.
class RecordingHost : public vx::ChooseVariablesHost
{
public:
    QStringList calls;
    bool hasModel = false;
    // -1 marks that no count was passed on; 0 could be a real count.
    int textCount = -1;
    void setTextVariableCount(int n) override { textCount = n; }
    bool modelChosen() const override { return hasModel; }
    // Reports that no project model was loaded, so RunBtnClick has to go on to Create
    // Categorization.
    bool loadProjectModel() override
    {
        calls << "loadProjectModel";
        return false;
    }
    void resetDictionaryPage() override { calls << "resetDictionaryPage"; }
    void showCreateCategorization() override { calls << "createCategorization"; }
    void FillIndepList() override { calls << "FillIndepList"; }
    void resetCrosstabIndepLists() override { calls << "resetIndepLists"; }
    void RefreshTabs() override { calls << "RefreshTabs"; }
    void showTextProcessingPage() override { calls << "textProcessing"; }
    void SetExplorerMode(bool e) override { calls << QStringLiteral("explorer %1").arg(e); }
    void showConfigurationWizard() override { calls << "wizard"; }
};

// Opens a package of two texts for each test and gives it a fresh host. The variables of that
// project have fixed places which the tests use as indexes: SPEECH is text variable 0; YEAR,
// DECADE, PRESIDENT and PARTY are related variables 0 to 3.
class ChooseVariablesTest : public SmallProjectEnv
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows }; // no program windows here
protected:
    void SetUp() override
    {
        SmallProjectEnv::SetUp();
        package = makePackage(QStringLiteral("survey.qpj"), { "one", "two" });
        ASSERT_TRUE(vx::OpenTheFile(vxtest::programProject(session), package));
    }
    void TearDown() override { SmallProjectEnv::TearDown(); }
    static QStringList names(const QList<vx::VariableChoice>& items)
    {
        QStringList list;
        for (const auto& i : items)
            list << i.name;
        return list;
    }
    RecordingHost host;
    QString package;
};

TEST_F(ChooseVariablesTest, ChoiceIsStoredAndTickedAgainNextTime)
{
    vx::ChooseVariables choose(session.data(), session.project(), session.options());
    choose.fillFromProject();
    EXPECT_EQ(names(choose.textItems), QStringList { "SPEECH" });
    EXPECT_EQ(names(choose.relatedItems), QStringList({ "YEAR", "DECADE", "PRESIDENT", "PARTY" }));
    // Ticks the stored choice. Nothing is stored in the new package yet, so nothing gets ticked.
    choose.ResetVariableNames();
    EXPECT_FALSE(choose.buttonsEnabled()); // nothing ticked: neither way on

    choose.setRelatedChecked(3, true);
    EXPECT_FALSE(choose.buttonsEnabled());
    choose.setTextChecked(0, true);
    EXPECT_TRUE(choose.buttonsEnabled());
    EXPECT_EQ(choose.textVariableCount(), 1);
    // YEAR is ticked after PARTY but comes before it below: the choice follows the order of the
    // list, not that of the ticks.
    choose.setRelatedChecked(0, true);
    EXPECT_EQ(session.project().TextVariables, QStringList { "SPEECH" });
    EXPECT_EQ(session.project().IndependentVariables, QStringList({ "YEAR", "PARTY" }));

    vxtest::RecordingReporter reporter;
    choose.RunBtnClick(host, reporter);
    EXPECT_EQ(host.textCount, 1) << "the main window keeps the count once the user goes on";
    // With no model chosen and none loaded from the project, the dictionary page is reset and
    // Create Categorization shown before the lists and tabs are refreshed.
    EXPECT_EQ(host.calls,
        QStringList({ "loadProjectModel", "resetDictionaryPage", "createCategorization", "FillIndepList",
            "resetIndepLists", "RefreshTabs", "textProcessing", "explorer 0" }));
    EXPECT_EQ(session.settings().readProjectOption("VARIABLES", "DEPENDENT"), "SPEECH");
    EXPECT_EQ(session.settings().readProjectOption("VARIABLES", "INDEPENDENT"), "YEAR,PARTY");

    // Saved with the package, the choice comes back in a new showing after the project is reopened.
    ASSERT_TRUE(vx::SaveOpenProject(vxtest::programProject(session), package).saved());
    // Closed after the save, so that the reopened project gets its choice from the package.
    ASSERT_TRUE(vx::CloseThefile(vxtest::programProject(session)));
    ASSERT_TRUE(vx::OpenTheFile(vxtest::programProject(session), package));
    // Emptied so that the names found at the end must have come from the stored options through
    // ResetVariableNames().
    session.project().TextVariables.clear();
    session.project().IndependentVariables.clear();
    vx::ChooseVariables next(session.data(), session.project(), session.options());
    next.fillFromProject();
    next.ResetVariableNames();
    EXPECT_TRUE(next.buttonsEnabled());
    EXPECT_TRUE(next.textItems.at(0).checked);
    EXPECT_EQ(session.project().IndependentVariables, QStringList({ "YEAR", "PARTY" }));
}

// The choice that cannot be stored in the project's options file is reported with its cause.
TEST_F(ChooseVariablesTest, ChoiceThatCannotBeStoredIsReported)
{
    vx::ChooseVariables choose(session.data(), session.project(), session.options());
    choose.fillFromProject();
    choose.setTextChecked(0, true);
    const QString options = session.project().ProjectOptionsFile;
    session.project().ProjectOptionsFile = QFileInfo(options).absolutePath() + "/missing-folder/p.wpj";
    vxtest::RecordingReporter reporter;
    choose.SaveVariableNames(reporter);
    const QStringList shown = reporter.errors;
    // Put back before the checks, because a failed ASSERT leaves the test at once and the teardown
    // would then run with the broken path.
    session.project().ProjectOptionsFile = options;
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("The chosen variables could not be stored in the project: Unable to write to "))
        << shown[0].toStdString();
}

TEST_F(ChooseVariablesTest, ExpertModeWithAModelAndExplore)
{
    vx::ChooseVariables choose(session.data(), session.project(), session.options());
    choose.fillFromProject();
    choose.setTextChecked(0, true);
    // With a model chosen, Create Categorization isn't needed and RunBtnClick goes on without it.
    host.hasModel = true;
    vxtest::RecordingReporter reporter;
    choose.RunBtnClick(host, reporter);
    EXPECT_FALSE(host.calls.contains("createCategorization"));
    // Emptied so that the list holds Explore's calls alone. That way ends in the wizard and calls
    // neither loadProjectModel() nor RefreshTabs().
    host.calls.clear();
    choose.ExploreBtnClick(host, reporter);
    EXPECT_EQ(host.calls, QStringList({ "FillIndepList", "resetIndepLists", "wizard" }));
    EXPECT_EQ(session.settings().readProjectOption("VARIABLES", "DEPENDENT"), "SPEECH");
}

TEST_F(ChooseVariablesTest, FormTicksTheStoredChoiceAndRuns)
{
    // Written before the dialog is made: the test doesn't call ResetVariableNames() itself, so the
    // ticks show that the dialog looks up the stored choice.
    session.settings().writeProjectOption("VARIABLES", "DEPENDENT", "SPEECH");
    session.settings().writeProjectOption("VARIABLES", "INDEPENDENT", "PRESIDENT");
    vx::ChooseVariables choose(session.data(), session.project(), session.options());
    choose.fillFromProject();
    vxtest::RecordingReporter reporter;
    vx::ChooseVariablesDialog dlg(choose, host, reporter);
    EXPECT_EQ(dlg.windowTitle(), "Choose Variables");
    dlg.show();
    EXPECT_EQ(dlg.DepVarListbox()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(dlg.IndepVarListbox()->item(2)->checkState(), Qt::Checked);
    EXPECT_TRUE(dlg.RunBtn()->isEnabled());
    // Unticking the item runs through to ChooseVariables, which shuts both ways on without a text
    // variable.
    dlg.DepVarListbox()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(dlg.RunBtn()->isEnabled());
    EXPECT_FALSE(dlg.ExploreBtn()->isEnabled());
    dlg.DepVarListbox()->item(0)->setCheckState(Qt::Checked);
    dlg.IndepVarListbox()->item(3)->setCheckState(Qt::Checked);
    host.hasModel = true;
    dlg.RunBtn()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(session.settings().readProjectOption("VARIABLES", "INDEPENDENT"), "PRESIDENT,PARTY");
}

// The lists' menu: "Select all" ticks every variable of the list it was opened on, "Clear all" unticks them
// and clears the selection; the choice follows the ticks as it does for clicks.
TEST_F(ChooseVariablesTest, ListMenuTicksAndClearsEveryVariableOfItsList)
{
    session.settings().writeProjectOption("VARIABLES", "DEPENDENT", "SPEECH");
    session.settings().writeProjectOption("VARIABLES", "INDEPENDENT", "PRESIDENT");
    vx::ChooseVariables choose(session.data(), session.project(), session.options());
    choose.fillFromProject();
    vxtest::RecordingReporter reporter;
    vx::ChooseVariablesDialog dlg(choose, host, reporter);
    dlg.show();
    ASSERT_EQ(dlg.DepVarListbox()->item(0)->checkState(), Qt::Checked);
    // Finds an entry of a list's menu by its object name, which doesn't change with the caption's
    // wording. It gives null when the menu or the entry is missing.
    const auto menuItem = [](QListWidget* list, const char* name) {
        auto* menu = list->findChild<QMenu*>(QStringLiteral("SelectListPopup"));
        if (menu)
            for (QAction* a : menu->actions())
                if (a->objectName() == QLatin1String(name))
                    return a;
        // The cast gives both return statements the type QAction*; a bare nullptr would have
        // another type, and the lambda would not compile.
        return static_cast<QAction*>(nullptr);
    };
    QListWidget* related = dlg.IndepVarListbox();
    ASSERT_GT(related->count(), 2);
    ASSERT_NE(menuItem(related, "SelectallList"), nullptr);
    menuItem(related, "SelectallList")->trigger();
    for (int i = 0; i < related->count(); ++i) {
        EXPECT_EQ(related->item(i)->checkState(), Qt::Checked) << i;
        EXPECT_TRUE(choose.relatedItems[i].checked) << i;
    }
    EXPECT_EQ(dlg.DepVarListbox()->item(0)->checkState(), Qt::Checked) << "the other list is left alone";

    // A selected row is not a ticked one; this gives Clear all a selection to remove.
    related->item(1)->setSelected(true);
    menuItem(related, "Clearall1")->trigger();
    EXPECT_TRUE(related->selectedItems().isEmpty());
    for (int i = 0; i < related->count(); ++i) {
        EXPECT_EQ(related->item(i)->checkState(), Qt::Unchecked) << i;
        EXPECT_FALSE(choose.relatedItems[i].checked) << i;
    }
    menuItem(dlg.DepVarListbox(), "Clearall1")->trigger();
    EXPECT_FALSE(dlg.RunBtn()->isEnabled()) << "no text variable left";
}

// Cancel, Escape and the close box leave Choose Variables as it was: the variables of the project, the
// stored choice, the results' state, and no way on taken.
TEST_F(ChooseVariablesTest, CancelEscapeAndTheCloseBoxLeaveTheChoiceAsItWas)
{
    enum class Way { CancelButton, EscapeKey, CloseBox };
    const std::pair<const char*, Way> ways[] = {
        { "Cancel", Way::CancelButton },
        { "Escape", Way::EscapeKey },
        { "close box", Way::CloseBox },
    };
    // All three ways run on the same session and host, so each pass writes the settings, the
    // project's variables and the flag afresh.
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        session.settings().writeProjectOption("VARIABLES", "DEPENDENT", "SPEECH");
        session.settings().writeProjectOption("VARIABLES", "INDEPENDENT", "PRESIDENT");
        session.project().TextVariables = QStringList { "SPEECH" };
        session.project().IndependentVariables = QStringList { "PRESIDENT" };
        session.project().SettingsChanged = false;
        vx::ChooseVariables choose(session.data(), session.project(), session.options());
        choose.fillFromProject();
        vxtest::RecordingReporter reporter;
        vx::ChooseVariablesDialog dlg(choose, host, reporter);
        dlg.show();
        ASSERT_TRUE(dlg.CancelBtn());
        EXPECT_EQ(dlg.CancelBtn()->text(), "Cancel");
        host.calls.clear();
        // Changes the choice in both lists. The project's variables follow at once, as the ASSERT
        // shows, so leaving the dialog has to undo them and not merely skip a save.
        dlg.DepVarListbox()->item(0)->setCheckState(Qt::Unchecked);
        dlg.IndepVarListbox()->item(3)->setCheckState(Qt::Checked);
        ASSERT_EQ(session.project().TextVariables, QStringList());

        if (way == Way::CancelButton) {
            dlg.CancelBtn()->click();
        } else if (way == Way::EscapeKey) {
            // sendEvent delivers the key before it returns, so the event may live on the stack.
            // QDialog answers Escape with reject().
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&dlg, &escape);
        } else {
            dlg.close();
        }
        // Rejected is also the result of a dialog that was never finished, so the check that it is
        // hidden is needed beside the next one.
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(session.project().TextVariables, QStringList { "SPEECH" });
        EXPECT_EQ(session.project().IndependentVariables, QStringList { "PRESIDENT" });
        EXPECT_FALSE(session.project().SettingsChanged) << "the last run's results are still current";
        EXPECT_EQ(choose.textVariableCount(), 1);
        EXPECT_EQ(host.textCount, -1) << "the main window's count changes only when the user goes on";
        EXPECT_TRUE(choose.textItems.at(0).checked);
        EXPECT_FALSE(choose.relatedItems.at(3).checked);
        EXPECT_EQ(session.settings().readProjectOption("VARIABLES", "DEPENDENT"), "SPEECH");
        EXPECT_EQ(session.settings().readProjectOption("VARIABLES", "INDEPENDENT"), "PRESIDENT");
        // These calls would mean that one of the ways on was taken. way here is a call's name and
        // hides the outer loop's enum value.
        for (const char* way : { "textProcessing", "wizard", "createCategorization" })
            EXPECT_FALSE(host.calls.contains(way)) << way;
    }
}

// The main window's model commands and exclusion list as Create Categorization uses them.
class RecordingCategorizationHost : public vx::CategorizationHost, public vx::MainWindowServices
{
public:
    QStringList models;
    QStringList saved;
    QStringList exclusion;
    QStringList savedExclusion; // the exclusion list as the last save wrote it
    bool failSave = false;
    QStringList modelList() const override { return models; }
    bool saveCategorizationModel(const QString& file) override
    {
        saved << file;
        // Copied at the moment of the save: if the model were written before the list was loaded,
        // this would lack its words while exclusion had them. The attempt is recorded even when
        // failSave makes it fail.
        savedExclusion = exclusion;
        return !failSave;
    }
    void clearExclusionList() override { exclusion.clear(); }
    QString publicDataFile(const ProjectState&) const override { return "/projects/speeches.qpj"; }
    QStringList exclusionListItems() const override { return exclusion; }
    void addExclusionListItem(const QString& word) override { exclusion << word; }
};

// Prepares a dictionary folder with three short exclusion lists. Their words differ, so the words
// found in the host tell which file was loaded.
class CreateCategorizationTest : public SmallProjectEnv
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows }; // no program windows here
protected:
    void SetUp() override
    {
        SmallProjectEnv::SetUp();
        // CreateCategorization keeps a picked folder for the life of the process, as the test of
        // the close box shows; without this reset one test could hand it on to the next.
        vx::CreateCategorization::resetProcessState();
        session.program().ProgramProofFolder = vxtest::sourcePath(QStringLiteral("src/textengine/Proof/"));
        vx::SaveUnicodeStrings({ "le", "la", "les" }, session.program().DictionariesFolder + "French.exc", QString());
        vx::SaveUnicodeStrings({ "the", "of" }, session.program().DictionariesFolder + "English.exc", QString());
        vx::SaveUnicodeStrings({ "der", "die" }, session.program().DictionariesFolder + "German.exc", QString());
    }
    void TearDown() override { SmallProjectEnv::TearDown(); }
    // Called from the test bodies, which pick the texts. A failed ASSERT ends this helper and not
    // the test.
    void openProject(const QStringList& texts)
    {
        ASSERT_TRUE(
            vx::OpenTheFile(vxtest::programProject(session), makePackage(QStringLiteral("speeches.qpj"), texts)));
    }
    // Must be declared before neighbours, as must engine: neighbours is built from both, and
    // members are initialised in the order of declaration.
    RecordingCategorizationHost host;
    // No engine behind the shared routines; the window's side is the recording host.
    vx::TextEngineServices engine;
    vx::NeighbourServices neighbours { engine, host };
};

const QStringList kFrench = {
    "Mesdames et messieurs les députés, je vous remercie de votre présence dans cette assemblée.",
    "Nous devons construire ensemble un pays plus juste, où chacun trouve sa place et son travail.",
    "La République est notre bien commun, et la liberté de chacun dépend de la solidarité de tous.",
};

TEST_F(CreateCategorizationTest, FrenchDocumentsPreselectTheFrenchList)
{
    vx::LoadEngineLibrary(false);
    openProject(kFrench);
    vx::CreateCategorization c { session, host, neighbours };
    // Fills the lists and guesses the language: the result is the place of French.exc in the list
    // of the folder's .exc files.
    c.FormActivate();
    EXPECT_EQ(c.exclusionItems, QStringList({ "English.exc", "French.exc", "German.exc" }));
    ASSERT_GE(c.exclusionIndex, 0);
    EXPECT_EQ(c.exclusionItems.at(c.exclusionIndex), "French.exc");
    EXPECT_FALSE(c.isExisting);
    // For a new model the exclusion list can be browsed and the model list cannot; for an existing
    // one, as in the next test, model browsing is on.
    const auto b = c.RefreshButtons();
    EXPECT_TRUE(b.exclusionBrowse);
    EXPECT_FALSE(b.modelBrowse);
    EXPECT_TRUE(b.ok);
}

TEST_F(CreateCategorizationTest, ModelOfTheProjectIsProposed)
{
    openProject({ "one" });
    // speeches.wmodel bears the project's name, so it is proposed although Other.wmodel comes
    // first, and its place gives processIndex 1.
    host.models = { "Other.wmodel", "speeches.wmodel" };
    vx::CreateCategorization c { session, host, neighbours };
    c.FormActivate();
    EXPECT_TRUE(c.isExisting);
    EXPECT_EQ(c.processIndex, 1);
    EXPECT_TRUE(c.RefreshButtons().modelBrowse);
    // An existing model is asked for but none is picked, so OK has nothing to work with.
    c.processIndex = -1;
    EXPECT_FALSE(c.RefreshButtons().ok);
}

TEST_F(CreateCategorizationTest, OkCreatesTheModelAndLoadsTheExclusionList)
{
    openProject({ "the words of the text" });
    // "Active" stays as the user left it, ticked or not.
    for (const bool active : { true, false }) {
        SCOPED_TRACE(active ? "active" : "not active");
        host.saved.clear();
        vx::CreateCategorization c { session, host, neighbours };
        c.FormActivate();
        // Picks German.exc over whatever the guess from the English text gave, so the words loaded
        // are those of the choice made here.
        c.exclusionIndex = int(c.exclusionItems.indexOf("German.exc"));
        // Off beforehand, so that the check below shows OK switching it on.
        session.options().ExclusionActive = false;
        session.options().CategorizationActive = active;
        vxtest::RecordingReporter reporter;
        // 0 means success; the failures in the next test return the number shown in their warning.
        EXPECT_EQ(c.OkBtnClick(reporter), 0);
        EXPECT_TRUE(reporter.messages.isEmpty());
        EXPECT_EQ(host.saved.value(0), session.program().DictionariesFolder + "Default.wmodel");
        // In the second pass the host still holds der and die from the first. Finding them once
        // shows that the list is cleared before the new words are added.
        EXPECT_EQ(host.exclusion, QStringList({ "der", "die" }));
        // The model file holds the list it was created with: the new model has no unsaved change.
        EXPECT_EQ(host.savedExclusion, QStringList({ "der", "die" }));
        EXPECT_TRUE(session.options().ExclusionActive);
        EXPECT_EQ(session.options().CategorizationActive, active);
        EXPECT_TRUE(session.project().ProjectModified);
    }
}

TEST_F(CreateCategorizationTest, FailedStepsShowTheirWarningNumber)
{
    openProject({ "one" });
    vxtest::RecordingReporter reporter;
    {
        vx::CreateCategorization c { session, host, neighbours };
        c.FormActivate();
        c.exclusionIndex = 0;
        host.failSave = true;
        EXPECT_EQ(c.OkBtnClick(reporter), 4);
    }
    host.failSave = false;
    vx::CreateCategorization c { session, host, neighbours };
    c.FormActivate();
    c.exclusionIndex = 0;
    // Removed only after FormActivate() has listed it: the list still offers the file at index 0,
    // and loading it then fails with 8.
    QFile::remove(session.program().DictionariesFolder + "English.exc");
    EXPECT_EQ(c.OkBtnClick(reporter), 8);
    EXPECT_EQ(reporter.messages, QStringList({ "Warning #4", "Warning #8" }));
}

TEST_F(CreateCategorizationTest, CloseBoxStillLeavesAModelAndAnActiveExclusionList)
{
    openProject({ "one" });
    const QString elsewhere = dir.filePath("lists");
    QDir().mkpath(elsewhere);
    vx::SaveUnicodeStrings({ "und", "oder" }, elsewhere + "/Mine.exc", QString());
    vx::EmptyCategorizationDialog dlg(session, host, neighbours);
    // Answers in place of the file dialog, which would wait for a user.
    dlg.chooseExclusionFile = [&](const QString&) { return elsewhere + "/Mine.exc"; };
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Create Categorization ");
    EXPECT_TRUE(dlg.isNew()->isChecked());
    EXPECT_FALSE(dlg.ProcessList()->isEnabled());
    dlg.OpenExclusionBtn()->click();
    EXPECT_EQ(dlg.DefaultExclusion()->currentText(), "Mine.exc");
    session.options().ExclusionActive = false;
    dlg.close();
    EXPECT_EQ(host.saved.value(0), session.program().DictionariesFolder + "Default.wmodel");
    EXPECT_EQ(host.exclusion, QStringList({ "und", "oder" }));
    EXPECT_EQ(host.savedExclusion, QStringList({ "und", "oder" })) << "Default.wmodel holds its list";
    EXPECT_TRUE(session.options().ExclusionActive);

    // A later dialog of the process lists the folder picked before, with the picked list chosen.
    vx::EmptyCategorizationDialog again(session, host, neighbours);
    again.show();
    // One entry: the three lists of the dictionary folder are no longer shown.
    EXPECT_EQ(again.DefaultExclusion()->count(), 1);
    EXPECT_EQ(again.DefaultExclusion()->currentText(), "Mine.exc");
    EXPECT_TRUE(again.OkBtn()->isEnabled());
    again.OkBtn()->click();
}

// A Default.wmodel made before is the user's model: the empty one made when the dialog is closed (Cancel,
// Escape, the close box) takes the next free name, the old file stays as it was.
TEST_F(CreateCategorizationTest, ClosingNeverWritesOverAnEarlierDefaultModel)
{
    openProject({ "one" });
    const QString earlier = session.program().DictionariesFolder + "Default.wmodel";
    vxtest::writeFile(earlier, "[CATEGORIZATION]\nECONOMY\n");
    // Default and Default 2 are both taken, so the first free name is Default 3.
    vxtest::writeFile(session.program().DictionariesFolder + "Default 2.wmodel", "[CATEGORIZATION]\n");
    vx::EmptyCategorizationDialog dlg(session, host, neighbours);
    dlg.show();
    // QDialog leads Escape and the close box to reject() too, so this call stands for them.
    dlg.reject();
    EXPECT_EQ(host.saved.value(0), session.program().DictionariesFolder + "Default 3.wmodel");
    // The recording host writes no file, so this shows that the dialog itself left the earlier
    // model alone.
    EXPECT_EQ(vxtest::readFile(earlier), QByteArray("[CATEGORIZATION]\nECONOMY\n"));
}

} // namespace
