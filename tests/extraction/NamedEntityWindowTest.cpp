// The named-entity window headless on a small project: Search fills ENTITY, TOTAL and UNIQUE; the
// minimum and the dictionary filter remove rows; the row commands are enabled by the selection; an
// entity goes to the exclusion list underscored and to contexts as a pattern.
#include "extraction/ui/NamedEntityWindow.h"

#include "common/ui/StringGrid.h"
#include "data/window/SpellChecker.h"
#include "engine/run/Session.h"
#include "extraction/ui/UnknownWordsWindow.h"
#include "mainwindow/ui/WindowRegistry.h"

#include "ExtractionWindowEnv.h"

#include <QMenu>

using namespace vx;

namespace
{

// Runs the named-entity window over ten short generated texts whose entity counts are known in
// advance. SetUp opens the texts and connects the window to the fixture's own model and
// neighbours, so a test can change that model before it searches. Each test then calls
// FindNRBtnClick first, because the grid, the entity words and the row commands all work on what
// that search left behind. Results are read back through rows() or straight from the grid where
// the order of rows matters.
class NamedEntityWindowTest : public vxtest::ExtractionWindowEnv
{
protected:
    void SetUp() override
    {
        ExtractionWindowEnv::SetUp();
        QStringList texts;
        for (int i = 0; i < 6; ++i)
            texts << QStringLiteral("Yesterday John Smith, met the Bank of America, in Łódź, then.");
        for (int i = 0; i < 4; ++i)
            texts << QStringLiteral("And Smith, left the U.S. today, for Ørsted, then.");
        openTexts(texts);
        window = std::make_unique<NamedEntityWindow>(session, session.optionStore(), spelling);
        // The window gets a pointer to the fixture's model, not a copy, so nodes that a test
        // appends after SetUp are seen by its search.
        window->model = [this] { return &model; };
        window->neighbours.emplace(neighbours);
    }
    void TearDown() override
    {
        // The window holds on to the session, so it goes before the base class takes its
        // environment down.
        window.reset();
        ExtractionWindowEnv::TearDown();
    }
    // Maps each entity to its TOTAL and UNIQUE. Row 0 is the header, and the empty row that an
    // emptied grid keeps is skipped. The map sorts by entity, so it says nothing about the order
    // in the grid.
    QMap<QString, QPair<int, int>> rows() const
    {
        QMap<QString, QPair<int, int>> out;
        StringGrid* g = window->grid();
        for (int r = 1; r < g->rowCount(); ++r)
            if (!g->cell(0, r).isEmpty())
                out.insert(g->cell(0, r), { g->cell(1, r).toInt(), g->cell(2, r).toInt() });
        return out;
    }
    ProgramSpellChecker spelling { session.program() };
    std::unique_ptr<NamedEntityWindow> window;
};

TEST_F(NamedEntityWindowTest, SearchListsEntitiesAndCommandsActOnRows)
{
    window->FindNRBtnClick();
    const auto found = rows();
    EXPECT_EQ(found.value(QStringLiteral("John Smith")), qMakePair(6, 6));
    // TOTAL counts "Smith" inside longer entities too: 6 from "John Smith" and 4 alone make 10,
    // while UNIQUE has just the 4.
    EXPECT_EQ(found.value(QStringLiteral("Smith")), qMakePair(10, 4));
    EXPECT_EQ(found.value(QStringLiteral("Bank of America")), qMakePair(6, 6));
    EXPECT_EQ(found.value(QStringLiteral("Łódź")), qMakePair(6, 6));
    EXPECT_EQ(found.value(QStringLiteral("Ørsted")), qMakePair(4, 4));
    EXPECT_EQ(found.value(QStringLiteral("U.S.")), qMakePair(4, 4));
    // The word set is in lower case, unlike the grid's cells.
    EXPECT_TRUE(window->entityWords().contains(QStringLiteral("łódź")));
    EXPECT_EQ(window->grid()->cell(0, 1), QStringLiteral("Smith")); // largest TOTAL first

    // Without a selection the row commands are off; Find stays on.
    window->grid()->clearSelection();
    window->preparePopup();
    for (QAction* a : window->popup()->actions())
        if (a->objectName() == QLatin1String("Remove1") || a->objectName() == QLatin1String("AddtoexclusionList1"))
            EXPECT_FALSE(a->isEnabled());
        else if (a->objectName() == QLatin1String("Find1"))
            EXPECT_TRUE(a->isEnabled());

    // The minimum removes rows at once.
    window->removeBelow(5);
    EXPECT_FALSE(rows().contains(QStringLiteral("Ørsted")));
    // The minimum is held against TOTAL: "Smith" stays with 10 although its UNIQUE is 4, below the
    // 5 asked for.
    EXPECT_TRUE(rows().contains(QStringLiteral("Smith")));

    // To the exclusion list, underscored and in capitals.
    window->grid()->clearSelection();
    // The row is looked up by its text, since the removal above may have moved it.
    for (int r = 1; r < window->grid()->rowCount(); ++r)
        if (window->grid()->cell(0, r) == QLatin1String("John Smith"))
            window->grid()->selectGridRow(r, false);
    window->addSelectedToExclusion();
    EXPECT_TRUE(services.items.contains(QStringLiteral("JOHN_SMITH")));
    EXPECT_FALSE(rows().contains(QStringLiteral("John Smith")));
    // Spaces and inner full stops become underscores, a full stop at the end is dropped, and
    // several entities are joined by semicolons.
    EXPECT_EQ(NamedEntityWindow::kwicPattern({ QStringLiteral("U.S.") }), QStringLiteral("U_S"));
    EXPECT_EQ(NamedEntityWindow::kwicPattern({ QStringLiteral("New York"), QStringLiteral("J.") }),
        QStringLiteral("NEW_YORK;J"));
}

TEST_F(NamedEntityWindowTest, UnknownWordsSearchLeavesTheProgramWindowsEntityWordsAlone)
{
    window->FindNRBtnClick();
    ASSERT_TRUE(window->entityWords().contains(QStringLiteral("smith")));
    UnknownWordsWindow unknown(session, session.optionStore(), RunTestEnv::window, spelling);
    EXPECT_TRUE(unknown.namedEntityWords().isEmpty()) << "no named-entity window in the program yet";
    // The registry gets a plain pointer while the fixture keeps ownership, so the entry is taken
    // back at the end of the test, before TearDown destroys the window.
    setProgramWindow(WindowKey::NamedEntity, window.get());
    EXPECT_EQ(unknown.namedEntityWords(), window->entityWords());
    setProgramWindow(WindowKey::NamedEntity, nullptr);
}

TEST_F(NamedEntityWindowTest, DictionaryItemsLeaveWithTheSetting)
{
    model.tree.nodes.append({ QStringLiteral("PEOPLE"), 0 });
    model.tree.nodes.append({ QStringLiteral("JOHN_SMITH (1)"), 1 });
    // The wildcard item covers "Bank of America". "Smith" alone matches neither item and stays,
    // although it is part of JOHN_SMITH.
    model.tree.nodes.append({ QStringLiteral("BANK_OF_* (1)"), 1 });
    session.optionStore().setValue(QStringLiteral("ExtractionSettings.RemoveInCat"), true);
    window->FindNRBtnClick();
    EXPECT_FALSE(rows().contains(QStringLiteral("John Smith")));
    EXPECT_FALSE(rows().contains(QStringLiteral("Bank of America")));
    EXPECT_TRUE(rows().contains(QStringLiteral("Smith")));
    // Above every entity's frequency one empty row stays.
    window->removeBelow(100);
    // Two rows are the header and the empty row.
    EXPECT_EQ(window->grid()->rowCount(), 2);
    EXPECT_TRUE(window->grid()->cell(0, 1).isEmpty());
}

} // namespace
