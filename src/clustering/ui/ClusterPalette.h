// The cluster palette: which of the palette list's items every cluster drawing (dendrogram, maps,
// silhouette chart) takes its colours from, kept in the settings section "CLUSTER", and the palette
// dialog in which the user picks it with a pie preview.
#pragma once

#include "common/ui/Colors.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QLabel;
class QListWidget;

namespace vx
{

class Chart;

// The program-wide cluster colour state.
struct ClusterPaletteState {
    int paletteNumber = 10; // "Opera"
    int previewColorCount = 12;
    WinColor singleColor = winColor(74, 74, 74);
};
ClusterPaletteState& clusterPalette();

// The items of the palette list: "Default" .. "Single color...".
QStringList ClusterPaletteItems();
inline constexpr int kSingleColorItem = 19;
// The chart palette an item shows: the item itself for 0 to 3 and 19, item + 1 for 4 to 7, item + 3 for
// 8 to 18.
int ClusterPaletteChartNumber(int item);
// The colours of an item as its preview shows them: "Default" the 20 series colours, "Single color..."
// the single colour, the others their chart palette.
QList<WinColor> ClusterPaletteColors(int item);
// GetSeriesColor(palette > 0, n) takes the palette's colours from here.
void installClusterPaletteColors();
// The label colour of the n-th cluster: its palette colour 15 % darker.
QColor ClusterLabelColor(int colourNumber);

class ClusterPaletteDialog : public QDialog
{
    Q_OBJECT
public:
    // Reads "Palette" and "Single color" of section "CLUSTER" and applies the choice.
    explicit ClusterPaletteDialog(QWidget* parent = nullptr);
    // Writes them back.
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

    QLabel* Label1 = nullptr;
    QListWidget* ColorPalette = nullptr;
    Chart* Chart1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// Registers the palette dialog as the global window "TClusterPaletteDlg" (made at start, so that the
// palette is read then and written back at the end of the run), and finds it.
void registerClusteringWindows();
ClusterPaletteDialog* clusterPaletteDialog();

} // namespace vx
