// The topic window's right panel: its width (closed to a strip, or open), the heights of its two comparison
// charts, and their values in section "Topic panels" of the settings store (with the charts' palettes in
// section "Topic Modeling" of the program's settings).
#pragma once

class QWidget;

namespace vx
{

class OptionStore;
class Session;
struct TopicWindowControls;

class TopicRightPanel
{
public:
    // The panel of the window's controls; reads the charts' palettes. The window says whether the panel
    // is shown and how wide its top-level window is.
    TopicRightPanel(QWidget& window, const TopicWindowControls& controls, OptionStore& settings, Session& session);
    // The charts' palettes go back to the program's settings when the user changed them.
    ~TopicRightPanel();

    // The right panel's sizes, statistics and chart styles from section "Topic panels".
    void LoadPanelSettings();
    // The seven "Topic panels" values into the option store, which the settings save writes.
    void storePanelSettings();
    // The right panel: narrower than 100 pixels it closes to 25 and hides its pager.
    void RightPanelResize(int width);
    // Opened to its open width; closed to the strip.
    void open();
    void CloseRightPanelClick();
    int rightPanelWidth() const;
    // The heights of the two chart panels from the stored weights (a chart on "<none>" keeps its bar).
    void ComparisonPanelResize();
    // The splitter between the charts released: their heights become the weights.
    void chartsResized();
    // The width read last waits until the window is laid out at its size.
    bool widthPending() const { return widthPending_; }
    void applyPendingWidth();

private:
    void setRightPanelWidth(int width);
    int mainWindowWidth() const;

    QWidget& window_;
    const TopicWindowControls& ui_;
    OptionStore& settings_;
    Session& session_;
    // The chart panels' height weights ("Top", "Middle") and the third weight.
    int panelTop_ = 1, panelMiddle_ = 1, panelThird_ = 0;
    int rightWidth_ = 0;
    bool panelSettingsRead_ = false;
    bool widthPending_ = false;
    int palettes_[2] = {};
};

} // namespace vx
