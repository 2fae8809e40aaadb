// The topic window's right panel (see TopicRightPanel.h).
#include "topics/ui/TopicRightPanel.h"

#include "common/settings/Settings.h"
#include "common/ui/Chart.h"
#include "common/ui/DockableWindow.h"
#include "common/ui/ProgramWindows.h"
#include "crosstab/ui/ComparisonChart.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "topics/ui/TopicWindowControls.h"

#include <QComboBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{
    // The option-store names of the "Topic panels" keys.
    const QString kTopKey = QStringLiteral("TopicModelingDlg.TopRightPanel");
    const QString kMiddleKey = QStringLiteral("TopicModelingDlg.MiddleRightPanel");
    const QString kStat1Key = QStringLiteral("TopicModelingDlg.TheStat");
    const QString kStat2Key = QStringLiteral("TopicModelingDlg.TheStat2");
    const QString kWidthKey = QStringLiteral("TopicModelingDlg.RightPanel");
    const QString kType1Key = QStringLiteral("TopicModelingDlg.ChartType1");
    const QString kType2Key = QStringLiteral("TopicModelingDlg.ChartType2");
    const QString kPaletteSection = QStringLiteral("Topic Modeling");

    // The chart style buttons are 0 vertical bars, 1 horizontal bars, 2 line; the stored codes are 1
    // vertical bars, 2 horizontal bars, 3 line (anything else horizontal bars).
    int styleButtonOfCode(int code)
    {
        return code == 1 ? 0 : code == 3 ? 2 : 1;
    }

    int storedInteger(const OptionStore& settings, const QString& name, int defaultValue)
    {
        const QVariant v = settings.value(name);
        bool ok = false;
        const int value = v.toInt(&ok);
        return v.isValid() && ok ? value : defaultValue;
    }
} // namespace

TopicRightPanel::TopicRightPanel(
    QWidget& window, const TopicWindowControls& controls, OptionStore& settings, Session& session)
    : window_(window)
    , ui_(controls)
    , settings_(settings)
    , session_(session)
{
    for (int i = 0; i < 2; ++i) {
        palettes_[i] = session_.settings().readInteger(
            kPaletteSection, QStringLiteral("Palette %1").arg(i + 1), ui_.charts[i]->chart()->palette());
        ui_.charts[i]->chart()->setPalette(palettes_[i]);
    }
}

void TopicRightPanel::open()
{
    setRightPanelWidth(kTopicOpenWidth);
    ui_.rightStrip->hide();
    ui_.rightNotebook->show();
    rightWidth_ = rightPanelWidth();
    storePanelSettings();
}

void TopicRightPanel::chartsResized()
{
    const QList<int> sizes = ui_.chartSplit->sizes();
    panelTop_ = sizes.value(0);
    panelMiddle_ = sizes.value(1);
    panelThird_ = 0;
    storePanelSettings();
}

int TopicRightPanel::mainWindowWidth() const
{
    if (QWidget* owner = dialogOwnerWindow())
        return owner->width();
    return window_.window()->width();
}

void TopicRightPanel::LoadPanelSettings()
{
    // Everything is read before anything is shown: showing stores the values shown.
    panelSettingsRead_ = false;
    panelTop_ = storedInteger(settings_, kTopKey, 1);
    panelMiddle_ = storedInteger(settings_, kMiddleKey, 1);
    panelThird_ = 0;
    const int stats[2] = { storedInteger(settings_, kStat1Key, 3), storedInteger(settings_, kStat2Key, 3) };
    const int types[2] = { storedInteger(settings_, kType1Key, 2), storedInteger(settings_, kType2Key, 2) };
    const int mainWidth = mainWindowWidth();
    int width = storedInteger(settings_, kWidthKey, mainWidth / 3);
    for (int i = 0; i < 2; ++i) {
        ui_.charts[i]->statList()->setCurrentIndex(std::clamp(stats[i], 0, 3));
        QToolButton* style = ui_.charts[i]->styleButton(styleButtonOfCode(types[i]));
        if (!style->isChecked())
            style->click();
    }
    width = std::min(std::max(width, 100), std::max(100, mainWidth / 2));
    rightWidth_ = width;
    panelSettingsRead_ = true;
    ui_.rightNotebook->setVisible(true);
    ui_.rightStrip->setVisible(false);
    // The width is applied once the window is laid out at its size.
    widthPending_ = true;
    QTimer::singleShot(0, &window_, [this] { applyPendingWidth(); });
}

void TopicRightPanel::applyPendingWidth()
{
    if (!widthPending_ || !window_.isVisible() || ui_.split->width() <= 0)
        return;
    widthPending_ = false;
    setRightPanelWidth(rightWidth_);
    RightPanelResize(rightWidth_);
    ComparisonPanelResize();
}

void TopicRightPanel::storePanelSettings()
{
    if (!panelSettingsRead_)
        return;
    OptionStore& o = settings_;
    o.setValue(kTopKey, panelTop_);
    o.setValue(kMiddleKey, panelMiddle_);
    o.setValue(kStat1Key, ui_.charts[0]->statList()->currentIndex());
    o.setValue(kStat2Key, ui_.charts[1]->statList()->currentIndex());
    o.setValue(kWidthKey, rightWidth_);
    const auto typeCode = [](const ComparisonChart* chart) {
        return chart->styleButton(1)->isChecked() ? 2 : chart->styleButton(2)->isChecked() ? 3 : 1;
    };
    o.setValue(kType1Key, typeCode(ui_.charts[0]));
    o.setValue(kType2Key, typeCode(ui_.charts[1]));
}

int TopicRightPanel::rightPanelWidth() const
{
    return ui_.split->sizes().value(1);
}

void TopicRightPanel::setRightPanelWidth(int width)
{
    const int total = ui_.split->width() - ui_.split->handleWidth();
    if (total <= 0) {
        ui_.split->setSizes({ std::max(1, 1000 - width), width });
        return;
    }
    width = std::min(width, std::max(kTopicClosedWidth, total - 50));
    ui_.split->setSizes({ total - width, width });
}

void TopicRightPanel::RightPanelResize(int width)
{
    if (width < 100) {
        if (width != kTopicClosedWidth)
            setRightPanelWidth(kTopicClosedWidth);
        ui_.rightNotebook->hide();
        ui_.rightStrip->show();
        rightWidth_ = kTopicClosedWidth;
    } else {
        ui_.rightStrip->hide();
        ui_.rightNotebook->show();
        rightWidth_ = width;
    }
    storePanelSettings();
}

void TopicRightPanel::CloseRightPanelClick()
{
    ui_.rightNotebook->hide();
    ui_.rightStrip->show();
    setRightPanelWidth(kTopicClosedWidth);
    rightWidth_ = kTopicClosedWidth;
    storePanelSettings();
}

void TopicRightPanel::ComparisonPanelResize()
{
    if (!window_.isVisible() || !ui_.chartSplit)
        return;
    const int height = ui_.chartSplit->height();
    const int weights = panelTop_ + panelMiddle_ + panelThird_;
    if (weights <= 0 || height <= 0)
        return;
    // The first entry of the list is "<none>".
    const auto none = [](const ComparisonChart* chart) { return chart->indepList()->currentIndex() == 0; };
    int middle = int(std::lround(double(panelMiddle_) * (ui_.comparisonsPage->height() - 6) / weights));
    middle = std::clamp(middle, kTopicChartBarHeight, std::max(kTopicChartBarHeight, height - kTopicChartBarHeight));
    if (none(ui_.charts[1]))
        middle = kTopicChartBarHeight;
    else if (none(ui_.charts[0]))
        middle = height - kTopicChartBarHeight;
    ui_.chartSplit->setSizes({ std::max(kTopicChartBarHeight, height - middle), middle });
}

TopicRightPanel::~TopicRightPanel()
{
    // The charts' palettes go back to section "Topic Modeling" when the user changed them.
    for (int i = 0; i < 2; ++i)
        if (ui_.charts[i] && ui_.charts[i]->chart()->palette() != palettes_[i])
            session_.settings().writeInteger(
                kPaletteSection, QStringLiteral("Palette %1").arg(i + 1), ui_.charts[i]->chart()->palette());
}

} // namespace vx
