// The drop panel on the named-entity page: the page has its own place for the panel, which its open
// button and the Extraction page's switch to the sub-page dock the panel into.
// The window's dropPanelHost are called only here: they let the test drive and read the window.
#include "extraction/ui/NamedEntityWindow.h"

#include "DropPanelFixture.h"

#include "data/window/SpellChecker.h"
#include "engine/run/Session.h"
#include "engine/ui/model/DropPanel.h"
#include "mainwindow/MainPages.h"
#include "mainwindow/ui/FrequencyDrop.h"

#include <QToolButton>

using namespace vx;

namespace
{
class NamedEntityDropTest : public vxtest::DropPanelFixture
{
};
} // namespace

TEST_F(NamedEntityDropTest, OpenButtonDocksThePanelBesideTheGridAndFrequenciesTakeItBack)
{
    MainWindow& f = start();
    ProgramSpellChecker spelling(session.program());
    NamedEntityWindow window(session, session.optionStore(), spelling, &f);
    window.resize(1000, 600);
    window.show();
    QApplication::processEvents();
    QWidget* host = window.findChild<QWidget*>(QStringLiteral("DropPanel5"));
    ASSERT_EQ(host, window.dropPanelHost());
    EXPECT_EQ(host->width(), 25) << "closed to its open button at first";
    EXPECT_NE(panel()->host(), host);

    auto* open = host->findChild<QToolButton*>();
    ASSERT_NE(open, nullptr);
    open->click();
    QApplication::processEvents();
    EXPECT_EQ(panel()->host(), host);
    EXPECT_GT(host->width(), 25);

    window.hide();
    f.showPage(MainPage::PageDictionaries);
    f.showPage(MainPage::PageFrequency);
    QApplication::processEvents();
    EXPECT_EQ(panel()->host(), f.frequencyDrop()->host());
}
