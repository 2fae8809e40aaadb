// The topic run window taking the main window along when minimised, and the row borders of the grid of
// phrases met in several topics.
#include "topics/ui/TopicRunWindow.h"
#include "common/ui/StringGrid.h"
#include "topics/TopicRun.h"
#include "topics/TopicRunState.h"
#include "topics/ui/RowBorderDelegate.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vx;

// Minimising the run window minimises the main window; restoring either brings both back, the main
// window in the state it had before (maximised stays maximised).
TEST(TopicRunWindowMinimise, TheMainWindowFollowsTheRunWindow)
{
    struct Case {
        const char* name;
        Qt::WindowStates mainBefore;
        bool restoreRunWindow; // else the user restores the main window
        Qt::WindowStates mainAfter;
    };
    const Case cases[] = {
        { "normal, run window restored", Qt::WindowNoState, true, Qt::WindowNoState },
        { "maximised, run window restored", Qt::WindowMaximized, true, Qt::WindowMaximized },
        { "maximised, main window restored", Qt::WindowMaximized, false, Qt::WindowMaximized },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget main;
        main.show();
        main.setWindowState(c.mainBefore);
        TopicRunState state;
        TopicRunWindow run(state, &main);
        EXPECT_TRUE(run.windowFlags() & Qt::WindowMinimizeButtonHint);
        run.show();
        run.setWindowState(run.windowState() | Qt::WindowMinimized);
        EXPECT_TRUE(main.isMinimized());
        if (c.restoreRunWindow)
            run.setWindowState(run.windowState() & ~Qt::WindowMinimized);
        else
            main.setWindowState(c.mainAfter);
        EXPECT_FALSE(main.isMinimized());
        EXPECT_FALSE(run.isMinimized());
        EXPECT_EQ(main.windowState(), c.mainAfter);
    }
}

// A main window the user had minimised before is left alone, and restoring the run window leaves it so.
TEST(TopicRunWindowMinimise, AMainWindowAlreadyMinimisedStaysSo)
{
    QWidget main;
    main.show();
    main.setWindowState(Qt::WindowMinimized);
    TopicRunState state;
    TopicRunWindow run(state, &main);
    run.show();
    run.setWindowState(Qt::WindowMinimized);
    run.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(main.isMinimized());
}

// The end of a run, also one ended by an error, gives a main window minimised with the run window its
// state back.
TEST(TopicRunWindowMinimise, TheEndOfTheRunRestoresTheMainWindow)
{
    class MinimisingSource : public TopicRunSource
    {
    public:
        explicit MinimisingSource(QWidget& run)
            : run_(run)
        {
        }
        QStringList items() override { return { QStringLiteral("alpha"), QStringLiteral("beta") }; }
        qint64 segmentTotal(const QString&) override { return 10; }
        bool cooccurrence(const QStringList&, const QString&, CountMatrix&, const std::function<bool(int)>&) override
        {
            run_.setWindowState(run_.windowState() | Qt::WindowMinimized);
            throw std::runtime_error("stopped here");
        }

    private:
        QWidget& run_;
    };
    QWidget main;
    main.show();
    main.setWindowState(Qt::WindowMaximized);
    TopicRunState state;
    TopicRunWindow run(state, &main);
    MinimisingSource source(run);
    QTemporaryDir dir;
    TopicRunSettings settings;
    settings.workFolder = dir.path();
    settings.topicCount = 2;
    const TopicRunOutcome outcome = run.execute(settings, source);
    EXPECT_EQ(outcome.status, TopicRunOutcome::Failed);
    EXPECT_EQ(main.windowState(), Qt::WindowMaximized);
    EXPECT_FALSE(run.isMinimized());
}

// Rows are grid rows: row 0 holds the headings. From row 3 on, a row whose phrase differs from the row
// above opens a block.
TEST(DuplicatePhraseBorders, FromTheThirdRowAChangeOfPhraseOpensABlock)
{
    StringGrid grid;
    grid.setColCount(6);
    const QStringList phrases = { QStringLiteral("PHRASE"), QStringLiteral("bank account"), QStringLiteral("bank loan"),
        QStringLiteral("bank loan"), QStringLiteral("credit card"), QStringLiteral("credit card"),
        QStringLiteral("interest rate") };
    grid.setRowCount(int(phrases.size()));
    for (int r = 0; r < phrases.size(); ++r) {
        grid.setCell(0, r, phrases[r]);
        grid.setCell(2, r, QStringLiteral("topic %1").arg(r)); // other columns never open a block
    }
    const QList<bool> expected = { false, false, false, false, false, true, false, true, false };
    QList<bool> got;
    for (int r = -1; r < 8; ++r)
        got.append(PhraseBorderAbove(grid, r));
    EXPECT_EQ(got, expected);
}
