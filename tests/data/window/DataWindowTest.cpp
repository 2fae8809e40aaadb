// The data window over a small project: the conversion menu's offers per type, commands enabled only
// while their dialog is registered and run through it, the questions before deleting a case, links
// handed on only for web addresses, and the structure grid.
#include "../CaseTableEnv.h"
#include "ProgramProject.h"
#include "TestSupport.h"

#include "common/ui/StringGrid.h"
#include "data/filter/CaseFilter.h"
#include "data/project/ProjectTable.h"
#include "data/ui/window/DataWindow.h"
#include "data/window/DataCommands.h"
#include "data/window/DataGridModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

using namespace vx;

namespace
{

// The events go to the given widget itself and are handled before sendEvent returns, so a test can
// check the effect on the next line.
void pressKey(QWidget* w, int key, Qt::KeyboardModifiers mods)
{
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(w, &release);
}

// The point is in the widget's own coordinates; for a table that means the viewport, not the
// table. The press reports the left button as held and the release reports none, as a real click
// does.
void click(QWidget* w, const QPoint& at, Qt::KeyboardModifiers mods)
{
    const QPointF p(at);
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, mods);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, mods);
    QApplication::sendEvent(w, &release);
}

// A dialog of another part of the program, as the registry hands it out.
class RecordingDialog : public QObject
{
    Q_OBJECT
public:
    // One entry for each call, in order, so a test sees both what was passed and how often.
    QStringList calls;
public slots:
    // The window gets this object as a plain QObject, so it can reach execute only through the
    // meta-object. The slot's name and argument types are therefore part of the contract with the
    // registry.
    void execute(const QString& variable, int tag, const QString& caption)
    {
        calls << QStringLiteral("%1|%2|%3").arg(variable).arg(tag).arg(caption);
    }
};

// Plays the program around the window: it hands out the registered dialogs and records what the
// window passes back. It owns neither the dialogs nor the project it points to.
class Host : public DataWindowHost
{
public:
    // A command that was not inserted yields a null pointer from value(), which is how the window
    // learns that its dialog is missing.
    QHash<DataCommand, QObject*> registered;
    QStringList weights;
    QStringList settingsWritten; // the options file each save had written first
    const ProjectState* project = nullptr; // the project whose options file a save writes
    QObject* commandWindow(DataCommand command) override { return registered.value(command); }
    void setWeightVariables(const QStringList& names) override { weights = names; }
    // The path is copied at the moment of the call, so the list tells how often the settings were
    // written and for which options file. The project pointer must be set before that.
    void writeProjectSettings() override { settingsWritten << project->ProjectOptionsFile; }
};

class DataWindowFixture : public CaseTableEnv
{
protected:
    // The base class comes first, because the window is built on its session and table. The host
    // gets its project before the window exists, and projectOpened() then fills the window from
    // the open project.
    void SetUp() override
    {
        CaseTableEnv::SetUp();
        host.project = &session.project();
        window = std::make_unique<DataWindow>(vxtest::programProject(session), &host);
        window->resize(900, 600);
        window->projectOpened();
    }
    void TearDown() override
    {
        // The window goes before the session it works on is taken down.
        window.reset();
        // The link handler is static and may refer to variables of the test that set it, so it is
        // cleared before the next test starts.
        DataWindow::setLinkHandler({});
        CaseTableEnv::TearDown();
    }
    // Picks the variable by the name in the first column, starting at row 1 below the heading. An
    // unknown name selects nothing, and the comparison at the end then reports it.
    void selectVariable(const QString& name)
    {
        StringGrid* g = window->structureGrid();
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cell(0, r) == name)
                g->selectGridRow(r);
        ASSERT_EQ(window->selectedVariable(), name);
    }
    // Gives the object names of the visible entries in menu order. The menu has to be prepared
    // first, since that step fits the entries to the selected variable; it need not be open,
    // because visibility is a property of the action.
    QStringList visibleConversions()
    {
        QStringList shown;
        window->prepareTransformMenu();
        for (QAction* a : window->transformMenu()->actions())
            if (a->isVisible() && !a->isSeparator())
                shown << a->objectName();
        return shown;
    }

    // Declared before the window, which keeps a pointer to it: members are destroyed in reverse
    // order, so the host outlives the window.
    Host host;
    std::unique_ptr<DataWindow> window;
};

} // namespace

// Asks offerConversions directly, without window or project, so the table below is the whole rule
// for the types it lists.
TEST(DataCommands, ConversionMenuOffersPerType)
{
    // Offered for each type in the table, even for type 5, which has no conversion of its own. For
    // some types recoding is shown but not enabled.
    const QStringList always { "Recode1", "Numericcomputation1" };
    // Type and labels decide together: type 3 with labels is treated as nominal and offers dates
    // and strings, while without labels it offers float and binning.
    struct Case {
        int type;
        bool labels;
        QStringList items;
        bool recode;
    } cases[] = {
        { 1, false, { "IntoNominal", "intoDocument", "StringNumeric1", "StringDate2", "StringDateTime2" }, true },
        { 3, true, { "intoString", "NominalDate1", "NominalDateTime1" }, true },
        { 3, false, { "intoFloat", "intoString3", "IntoNominal3", "IntegerDate1", "Binning1" }, true },
        { 6, false, { "intoInteger", "intoString2", "IntoNominal2", "FloatDate2", "FloatDate1", "Binning1" }, true },
        { 9, false, { "DateString1", "DateNominal1", "Transformdate1" }, false },
        { 11, false, { "DateString1", "Transformdate1" }, false },
        { 15, false, { "DocumentToString2", "Transform2" }, false },
        { 16, false, { "intoDocument", "Transform2" }, false },
        { 5, false, {}, false },
    };
    for (const Case& c : cases) {
        const ConversionOffer o = offerConversions(c.type, c.labels);
        QStringList got = o.shown;
        got.removeAll(QStringLiteral("N1"));
        QStringList want = c.items + always;
        // Both lists are sorted, so the test fixes which entries are offered but not their order.
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << c.type << " " << c.labels;
        EXPECT_EQ(o.recodeEnabled, c.recode) << c.type;
        EXPECT_FALSE(o.shown.contains(QStringLiteral("FilenameDocuments1")));
    }
}

TEST(DataCommands, OnlyWellFormedWebAddressesAreLinks)
{
    // Scheme letters may be large or small and blanks around the address are ignored, but "//" and
    // a host after it are required. That is why "http:javascript:alert(1)" fails although it
    // begins with an accepted scheme.
    struct Case {
        const char* text;
        bool link;
    } cases[] = {
        { "http://example.org/a?b=1", true },
        { "HTTPS://Example.org", true },
        { "  https://example.org/x  ", true },
        { "http://", false },
        { "http:/example.org", false },
        { "httpfoo", false },
        { "http//example.org", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "http:javascript:alert(1)", false },
        { "ftp://example.org", false },
    };
    // Only the verdict is wanted here, so no place for the parsed address is passed.
    for (const Case& c : cases)
        EXPECT_EQ(linkUrl(QLatin1String(c.text), nullptr), c.link) << c.text;
}

TEST_F(DataWindowFixture, ConversionMenuFollowsTheSelectedVariable)
{
    selectVariable(QStringLiteral("NAME"));
    // Five conversions of a string variable plus the two entries every type has.
    EXPECT_EQ(visibleConversions().size(), 7);
    selectVariable(QStringLiteral("DOC"));
    QStringList doc = visibleConversions();
    doc.sort();
    EXPECT_EQ(doc, QStringList({ "DocumentToString2", "Numericcomputation1", "Recode1", "Transform2" }));
    EXPECT_FALSE(window->action(QStringLiteral("Recode1"))->isEnabled());
    selectVariable(QStringLiteral("SEX"));
    // SEX is an integer with labels, so it gets the nominal offers and no binning.
    EXPECT_TRUE(visibleConversions().contains(QStringLiteral("intoString")));
    EXPECT_FALSE(visibleConversions().contains(QStringLiteral("Binning1")));
}

TEST_F(DataWindowFixture, CommandsAreDisabledUntilTheirDialogIsRegisteredAndRunThroughIt)
{
    // Nothing is registered yet, so menu action, tool button and direct call must all refuse;
    // runCommand says so with its return value.
    window->refreshCommands();
    EXPECT_FALSE(window->action(QStringLiteral("Recode1"))->isEnabled());
    EXPECT_FALSE(window->action(QStringLiteral("Properties1"))->isEnabled());
    EXPECT_FALSE(window->button(QStringLiteral("VarPropertiesBtn"))->isEnabled());
    EXPECT_FALSE(window->runCommand(DataCommand::Recode));

    RecordingDialog recode, transform;
    host.registered.insert(DataCommand::Recode, &recode);
    host.registered.insert(DataCommand::TransformVariable, &transform);
    selectVariable(QStringLiteral("AGE"));
    // The enabled state is worked out when the menu is prepared, so this has to follow both the
    // registration and the selection.
    window->prepareTransformMenu();
    EXPECT_TRUE(window->action(QStringLiteral("Recode1"))->isEnabled());
    EXPECT_FALSE(window->action(QStringLiteral("Binning1"))->isEnabled()) << "no binning dialog registered";
    window->action(QStringLiteral("Recode1"))->trigger();
    window->action(QStringLiteral("intoFloat"))->trigger();
    // The three parts are variable, tag and caption. Recode has a dialog to itself and passes -1;
    // the conversions share one dialog, and the tag tells it which is meant, here 2 for integer to
    // float.
    EXPECT_EQ(recode.calls, QStringList({ "AGE|-1|Recode..." }));
    EXPECT_EQ(transform.calls, QStringList({ "AGE|2|Integer -> Float" }));
}

TEST_F(DataWindowFixture, DeletingTheCurrentCaseAsksFirstAndCtrlDActsOnlyInTheGrid)
{
    QTableView* grid = window->dataGrid();
    // The window is shown before the grid takes the focus, since a hidden widget cannot hold the
    // keyboard focus.
    window->show();
    grid->setFocus();
    // Choosing a row also moves the data module, row 3 to record 4. The deletion works on that
    // current record, so the test stops here if the two do not agree.
    grid->setCurrentIndex(window->gridModel()->index(3, 0));
    ASSERT_EQ(session.data().DataRecNo(), 4);
    const int before = window->gridModel()->rowCount();

    // The answer is laid ready beforehand, because the question appears and is answered while the
    // key press is still being handled.
    dialogs.answer(mrNo);
    pressKey(grid, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(window->gridModel()->rowCount(), before);
    // After "No" the row must still stand for the same record, not merely leave the count
    // unchanged.
    EXPECT_EQ(window->gridModel()->recordOfRow(3), 4);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().kind, ScriptedDialogs::Kind::Question);

    // Ctrl+D elsewhere does nothing.
    const int asked = int(dialogs.shown().size());
    pressKey(window->structureGrid(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(dialogs.shown().size(), asked);

    // Remembers the text of the fifth row: once the fourth case is gone, it must have moved up to
    // row 3.
    const QString following = window->gridModel()->index(4, 0).data().toString();
    const qint64 cases = session.data().DataRecordCount();
    dialogs.answer(mrYes);
    // This time through the menu entry, which asks the same question as the key.
    window->action(QStringLiteral("Current1"))->trigger();
    EXPECT_EQ(window->gridModel()->rowCount(), before - 1);
    EXPECT_EQ(window->gridModel()->index(3, 0).data().toString(), following) << "the fourth case is gone";
    // The case is gone from the table, not only from the grid: the project counts one case less.
    EXPECT_EQ(session.data().DataRecordCount(), cases - 1);
    // The deletion marks the project as changed, so it counts as unsaved work.
    EXPECT_TRUE(session.project().ProjectModified);
}

TEST_F(DataWindowFixture, CtrlClickHandsOnlyWebAddressesToTheLinkHandler)
{
    QList<QUrl> opened;
    // The handler takes the place of opening a browser and collects the addresses in a local list.
    DataWindow::setLinkHandler([&](const QUrl& u) { opened << u; });
    VfpTable& t = projectTable(session.data());
    // One web address and three texts that only resemble one; they go into records 1 to 4, shown
    // in rows 0 to 3.
    const QString texts[] = { "https://example.org/x", "file:///etc/passwd", "javascript:alert(1)", "http:x" };
    for (int i = 0; i < 4; ++i) {
        t.goTo(i + 1);
        t.edit();
        t.setValue(QStringLiteral("NAME"), texts[i]);
        t.post();
    }
    // The table was changed behind the window, so the grid has to be refreshed before cells are
    // read or clicked. The argument false keeps the widths set by the user.
    window->FixAllColumnGrid(false);
    window->show();
    QTableView* grid = window->dataGrid();
    const int col = window->gridModel()->columnOf(QStringLiteral("NAME"));
    for (int i = 0; i < 4; ++i) {
        // visualRect gives viewport coordinates, so the click has to go to the viewport as well.
        const QRect r = grid->visualRect(window->gridModel()->index(i, col));
        click(grid->viewport(), r.center(), Qt::ControlModifier);
        // The same cell without Ctrl: a plain click must not open the address. Eight clicks in all
        // may therefore lead to a single opening.
        click(grid->viewport(), r.center(), Qt::NoModifier);
    }
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://example.org/x")));
    // The cell that works as a link is also painted as one, in blue.
    EXPECT_EQ(window->gridModel()->data(window->gridModel()->index(0, col), Qt::ForegroundRole).value<QColor>(),
        QColor(Qt::blue));
}

// A filter that hides the current case: the first case shown becomes current, with its document in the
// panel (the hidden case's text stayed there until a row was clicked).
TEST_F(DataWindowFixture, AFilterThatHidesTheCurrentCaseShowsTheDocumentOfTheFirstCaseKept)
{
    window->show();
    const int col = window->gridModel()->columnOf(QStringLiteral("DOC"));
    ASSERT_GE(col, 0);
    // Making row 0 current loads its document into the panel; without this step the later check
    // could not show that the text changes.
    window->dataGrid()->setCurrentIndex(window->gridModel()->index(0, col));
    ASSERT_TRUE(window->documentPanel()->toPlainText().contains(QStringLiteral("Case 0")))
        << window->documentPanel()->toPlainText().toStdString();
    // AGE2 holds the row number counted from 0, so "AGE2 > 2" drops cases 0 to 2, the current one
    // among them, and case 3 is the first kept.
    ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), QStringLiteral("AGE2 > 2")));
    // The filter was applied past the window; this refresh is what has to choose the new current
    // case and load its document.
    window->FixAllColumnGrid(false);
    EXPECT_TRUE(window->documentPanel()->toPlainText().contains(QStringLiteral("Case 3")))
        << window->documentPanel()->toPlainText().toStdString();
}

TEST_F(DataWindowFixture, RecentProjectsUnderTheOpenArrowAreExistingDistinctFiles)
{
    const QString a = dir.filePath(QStringLiteral("a.qpj"));
    const QString b = dir.filePath(QStringLiteral("b.qpj"));
    // The files stay empty, because the menu asks only whether they exist.
    for (const QString& p : { a, b }) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The first project is listed twice and the last does not exist. The menu must drop both the
    // repeat and the missing file and keep the order of first mention.
    session.program().RecentProjects = { a, b, a, dir.filePath(QStringLiteral("gone.qpj")) };
    window->FillMRU();
    QStringList shown;
    for (QAction* act : window->recentMenu()->actions())
        shown << act->text();
    EXPECT_EQ(shown, QStringList({ a, b }));
    session.program().RecentProjects.clear();
    window->FillMRU();
    // With no project left to offer, the arrow's menu is disabled rather than opened empty.
    EXPECT_FALSE(window->recentMenu()->isEnabled());
}

TEST_F(DataWindowFixture, AUserWidthSurvivesARelayoutButNotAReset)
{
    QTableView* grid = window->dataGrid();
    const int col = window->gridModel()->columnOf(QStringLiteral("AGE"));
    // These two columns sit at the floor and at the cap of the width rule, so the figures hold
    // although the window measures with a real font.
    EXPECT_EQ(grid->columnWidth(col), 60);
    EXPECT_EQ(grid->columnWidth(window->gridModel()->columnOf(QStringLiteral("LONGTEXT"))), 500);
    // Resizing the section sends the same signal as dragging it with the mouse, so the window
    // takes 133 as a width chosen by the user.
    grid->horizontalHeader()->resizeSection(col, 133);
    window->FixAllColumnGrid(false);
    EXPECT_EQ(grid->columnWidth(col), 133);
    // The argument true drops the user's widths, and the column returns to its computed 60.
    window->FixAllColumnGrid(true);
    EXPECT_EQ(grid->columnWidth(col), 60);
}

TEST_F(DataWindowFixture, StructureGridListsTypesLabelsAndMissingValues)
{
    // The variable's description is changed in place through the returned pointer. The grid does
    // not notice this by itself, so it is filled again.
    FindVariableInfo(session.data().variables(), QStringLiteral("AGE"))->missing2 = QStringLiteral("99");
    window->FillStructureGrid();
    StringGrid* g = window->structureGrid();
    QHash<QString, QStringList> rows;
    // cell() takes the column first. Row 0 holds the headings; columns 1, 3 and 4 hold type,
    // missing values and labels.
    for (int r = 1; r < g->rowCount(); ++r)
        rows.insert(g->cell(0, r), { g->cell(1, r), g->cell(3, r), g->cell(4, r) });
    EXPECT_FALSE(rows.contains(QStringLiteral("R3C_N0")));
    EXPECT_EQ(rows.size(), session.data().fields().DataFieldCount() - 1);
    EXPECT_EQ(rows[QStringLiteral("SEX")], QStringList({ "Nominal", "", "Male; Female; Other; *Hidden" }));
    // The first missing value is empty and the second is 99. The separator stays, so "; 99" still
    // shows which of the two is set.
    EXPECT_EQ(rows[QStringLiteral("AGE")], QStringList({ "Integer", "; 99", "" }));
    EXPECT_EQ(rows[QStringLiteral("SCORE")].value(0), QStringLiteral("Float"));
    EXPECT_EQ(rows[QStringLiteral("MARRIED")].value(0), QStringLiteral("Boolean"));
    EXPECT_EQ(rows[QStringLiteral("BORN")].value(0), QStringLiteral("Date"));
    EXPECT_EQ(rows[QStringLiteral("DOC")].value(0), QStringLiteral("Document"));
    EXPECT_EQ(rows[QStringLiteral("NOTE")].value(0), QStringLiteral("Document"));
    EXPECT_EQ(rows[QStringLiteral("NAME")].value(0), QStringLiteral("String"));
    // The weight-variable list: "None" and the integer and float variables, in table order.
    EXPECT_EQ(host.weights, QStringList({ "None", "SEX", "REGIONCODE", "AGE", "AGE2", "SCORE" }));
}

// Save and Save as of the tool bar: the settings go into the options file first, the package is written
// with the edit, the table stays open under the grid, and a failure is shown with its cause.
TEST_F(DataWindowFixture, SaveAndSaveAsWriteThePackageAndShowTheOutcome)
{
    // The edit goes through the data module, so the project has a change that the save must write
    // and then clear.
    DataModule& dm = session.data();
    dm.DataGoTo(2);
    dm.DataEdit();
    dm.SetStringByName(QStringLiteral("NAME"), QStringLiteral("Saved"));
    dm.DataPost();
    const int rows = window->gridModel()->rowCount();

    window->button(QStringLiteral("SaveFileBtn"))->click();
    // The project has no package name yet, so the save makes one from the name of the working
    // files.
    const QString package = dir.filePath(QStringLiteral("MRWProj.qpj"));
    EXPECT_EQ(host.settingsWritten, QStringList { session.project().ProjectOptionsFile });
    EXPECT_TRUE(QFileInfo::exists(package));
    EXPECT_EQ(session.project().ProjectFileName, package);
    EXPECT_FALSE(session.project().ProjectModified);
    // A successful save is silent, so the single message counted at the end must come from the
    // save that fails.
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << dialogs.shownTexts().join(' ').toStdString();
    ASSERT_NE(openProjectTable(dm), nullptr) << "the table stays open through the save";
    EXPECT_EQ(window->gridModel()->rowCount(), rows);

    // Save as: the file dialog's name becomes the project's package.
    const QString copy = dir.filePath(QStringLiteral("copy.qpj"));
    // The click below does not return while the file dialog is open, so the answer is queued
    // beforehand and runs in the dialog's own event loop.
    QTimer::singleShot(0, [copy] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            d->selectFile(copy);
            // accept() is protected in QFileDialog and can be called from here only by name.
            QMetaObject::invokeMethod(d, "accept");
        }
    });
    window->button(QStringLiteral("SaveAsBtn"))->click();
    EXPECT_TRUE(QFileInfo::exists(copy)) << "Save as writes the new package";
    EXPECT_EQ(session.project().ProjectFileName, copy);
    // One entry from Save and one from Save as: both write the settings.
    EXPECT_EQ(host.settingsWritten.size(), 2);

    // A save that cannot write says why, and the project keeps its name and its change.
    dm.DataGoTo(3);
    dm.DataEdit();
    dm.SetStringByName(QStringLiteral("NAME"), QStringLiteral("Waiting"));
    dm.DataPost();
    // A folder already bears the name the backup would get, so the save has to stop before it
    // replaces the package.
    ASSERT_TRUE(QDir().mkpath(copy + QStringLiteral(".bak"))); // no backup can be made there
    window->button(QStringLiteral("SaveFileBtn"))->click();
    ASSERT_EQ(dialogs.shownTexts().size(), 1);
    EXPECT_TRUE(dialogs.shownTexts().first().startsWith(QStringLiteral("File saving failed for copy.qpj")))
        << dialogs.shownTexts().first().toStdString();
    // The change still counts as unsaved, so it can be saved once the cause is removed.
    EXPECT_TRUE(session.project().ProjectModified);
    EXPECT_EQ(session.project().ProjectFileName, copy);
    // The window must be usable again after the failure, too.
    EXPECT_TRUE(window->isEnabled());
}

#include "DataWindowTest.moc"
