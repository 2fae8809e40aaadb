// The drop panel on the unknown-words page: when the Frequencies page has taken the one panel back,
// showing the page again brings it back into the page's open host, as the crosstab does; a closed host
// stays closed.
#include "extraction/ui/UnknownWordsWindow.h"

#include "DropPanelFixture.h"

#include "data/window/SpellChecker.h"
#include "engine/ui/model/DropPanel.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/MainPages.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QSplitter>

using namespace vx;

namespace
{
class UnknownWordsDropTest : public vxtest::DropPanelFixture
{
};
} // namespace

TEST_F(UnknownWordsDropTest, UnknownWordsPageTakesThePanelBackWhenShownAgain)
{
    MainWindow& f = start();
    ProgramSpellChecker spelling(session.program());
    UnknownWordsWindow window(session, session.optionStore(), f.runObserver(), spelling, &f);
    window.resize(1000, 600);
    window.show();
    QApplication::processEvents();
    window.openDropPanel();
    QApplication::processEvents();
    ASSERT_EQ(panel()->host(), window.dropPanelHost());
    ASSERT_GT(window.dropPanelHost()->width(), 25);

    // The Frequencies page takes the panel home; this page's host stays open and gets it back when shown.
    window.hide();
    f.showPage(MainPage::PageDictionaries);
    f.showPage(MainPage::PageFrequency);
    QApplication::processEvents();
    ASSERT_EQ(panel()->host(), f.frequencyDrop()->host());
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(panel()->host(), window.dropPanelHost());
    EXPECT_EQ(panel()->topOffset(), 43);

    // Closed to its 25-pixel strip, the host does not pull the panel away from the Frequencies page.
    window.dropPanelResized(100);
    QApplication::processEvents();
    EXPECT_EQ(window.dropPanelHost()->width(), 25);
    window.hide();
    f.showPage(MainPage::PageDictionaries);
    f.showPage(MainPage::PageFrequency);
    QApplication::processEvents();
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(panel()->host(), f.frequencyDrop()->host());
}
