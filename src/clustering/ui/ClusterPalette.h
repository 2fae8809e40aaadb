// The cluster palette: which of the palette list's items every cluster drawing (dendrogram, maps,
// silhouette chart) takes its colours from, kept in the settings section "CLUSTER", and the palette
// dialog in which the user picks it with a pie preview.
#pragma once

#include "common/look/Colors.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QLabel;
class QListWidget;

namespace vx
{

class Chart;
class Settings;

// The items of the palette list: "Default" .. "Single color...".
QStringList ClusterPaletteItems();
inline constexpr int kSingleColorItem = 19;
// The chart palette an item shows: the item itself for 0 to 3 and 19, item + 1 for 4 to 7, item + 3 for
// 8 to 18.
int ClusterPaletteChartNumber(int item);
// The colours of an item as its preview shows them: "Default" the 20 series colours, "Single color..."
// the single colour, the others their chart palette.
QList<WinColor> ClusterPaletteColors(int item, WinColor singleColor);
// The colour of the n-th cluster in the palette of state (GetSeriesColor over the palette's colours).
WinColor ClusterSeriesColor(const ClusterPaletteState& state, double n);
// The label colour of the n-th cluster: its colour in the palette of state, 15 % darker.
QColor ClusterLabelColor(const ClusterPaletteState& state, int colourNumber);

class ClusterPaletteDialog : public QDialog
{
    Q_OBJECT
public:
    // Reads "Palette" and "Single color" of section "CLUSTER" of settings into state and applies the
    // choice; the dialog's page takes the theme's colour.
    ClusterPaletteDialog(
        ClusterPaletteState& state, const UiTheme& theme, Settings& settings, QWidget* parent = nullptr);
    // The colours the dialog keeps.
    ClusterPaletteState& state() const { return state_; }
    // Writes them back to the settings.
    ~ClusterPaletteDialog() override;

    // Selects the item, applies it, shows the dialog modally and gives the item selected when it closes.
    int SetPalette(int paletteNumber);
    // Applies the selected item; with a sender, "Single color..." asks for the colour.
    void ColorPaletteChange(bool fromUser);

    // How the dialog is shown modally and how a colour is asked for (tests answer them).
    std::function<int(QDialog&)> execDialog;
    std::function<bool(WinColor& color)> pickColor;
    // Called after a new palette is applied (the windows redraw their clusters).
    std::function<void()> paletteChanged;

    QLabel* colorsLabel = nullptr;
    QListWidget* ColorPalette = nullptr;
    Chart* previewChart = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ClusterPaletteState& state_;
    const UiTheme& theme_;
    Settings& settings_;
};

// Registers the palette dialog as the global window "TClusterPaletteDlg" (made at start over the
// session's cluster colours, so that the palette is read then and written back at the end of the run),
// and finds it.
void registerClusteringWindows();
ClusterPaletteDialog* clusterPaletteDialog();

} // namespace vx
