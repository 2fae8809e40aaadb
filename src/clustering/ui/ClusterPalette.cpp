// The cluster palette and its dialog.
#include "clustering/ui/ClusterPalette.h"

#include "common/environment/TraceLog.h"
#include "common/look/ChartPalettes.h"
#include "common/look/Colors.h"
#include "common/settings/Settings.h"
#include "common/ui/Chart.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/WindowRegistry.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>

namespace vx
{

// Supplies the colours of clusters from a palette chosen by its number in a list, and keeps that
// choice between runs. The shared ClusterPaletteState holds the item number and the single colour:
// the dialog loads it from the settings when made, ColorPaletteChange updates it together with the
// pie preview, and the destructor saves it. The colour functions take the state as an argument and
// need no dialog. The list order is part of the stored format, as the row number is what goes into
// the settings.
QStringList ClusterPaletteItems()
{
    return { QCoreApplication::translate("ClusterPaletteDialog", "Default"),
        QCoreApplication::translate("ClusterPaletteDialog", "Excel"),
        QCoreApplication::translate("ClusterPaletteDialog", "Victorian"),
        QCoreApplication::translate("ClusterPaletteDialog", "Pastel"),
        QCoreApplication::translate("ClusterPaletteDialog", "Classic"),
        QCoreApplication::translate("ClusterPaletteDialog", "Web"),
        QCoreApplication::translate("ClusterPaletteDialog", "Modern"),
        QCoreApplication::translate("ClusterPaletteDialog", "Rainbow"),
        QCoreApplication::translate("ClusterPaletteDialog", "Vista"),
        QCoreApplication::translate("ClusterPaletteDialog", "Gray Scale"),
        QCoreApplication::translate("ClusterPaletteDialog", "Opera"),
        QCoreApplication::translate("ClusterPaletteDialog", "Warm"),
        QCoreApplication::translate("ClusterPaletteDialog", "Cool"),
        QCoreApplication::translate("ClusterPaletteDialog", "BlackOnBlack"),
        QCoreApplication::translate("ClusterPaletteDialog", "Metro"),
        QCoreApplication::translate("ClusterPaletteDialog", "iOS"),
        QCoreApplication::translate("ClusterPaletteDialog", "Android"),
        QCoreApplication::translate("ClusterPaletteDialog", "Lookout"),
        QCoreApplication::translate("ClusterPaletteDialog", "Seewash"),
        QCoreApplication::translate("ClusterPaletteDialog", "Single color...") };
}

// The chart palettes have numbers this list leaves out, so later items are shifted: item 4 gives
// 5, item 7 gives 8, item 8 gives 11 and item 18 gives 21.
int ClusterPaletteChartNumber(int item)
{
    if (item >= 4 && item <= 7)
        return item + 1;
    if (item >= 8 && item <= 18)
        return item + 3;
    return item;
}

QList<WinColor> ClusterPaletteColors(int item, WinColor singleColor)
{
    QList<WinColor> colors;
    // Items 0 and 19 are handled before the chart palettes. Item 19 has to be: its number passes
    // unchanged through ClusterPaletteChartNumber, and item 16 also gives 16 + 3 = 19.
    if (item == 0) {
        // Series numbers start at 1, so the list index is one less than the series number.
        for (int n = 1; n <= 20; ++n)
            colors.append(GetSeriesColor(0, n));
    } else if (item == kSingleColorItem) {
        colors.append(singleColor);
    } else {
        colors = ChartPaletteColors(ClusterPaletteChartNumber(item));
    }
    return colors;
}

// The colour list is built anew on each call, so a change in state shows at the next call without
// any cache to clear.
WinColor ClusterSeriesColor(const ClusterPaletteState& state, double n)
{
    return GetSeriesColor(state.paletteNumber, n, ClusterPaletteColors(state.paletteNumber, state.singleColor));
}

QColor ClusterLabelColor(const ClusterPaletteState& state, int colourNumber)
{
    WinColor c = ClusterSeriesColor(state, colourNumber);
    // Scales the local copy, so labels differ from the drawn cluster while both follow the same
    // palette.
    ScaleColor(c, 0.85);
    return toQColor(c);
}

// The state, the theme and the settings are kept as references and must outlive the dialog; the
// destructor still uses the state and the settings.
ClusterPaletteDialog::ClusterPaletteDialog(
    ClusterPaletteState& state, const UiTheme& theme, Settings& settings, QWidget* parent)
    : QDialog(parent)
    , state_(state)
    , theme_(theme)
    , settings_(settings)
{
    setObjectName(QStringLiteral("ClusterPaletteDlg"));
    setWindowTitle(tr("Cluster palette"));
    auto* layout = new QVBoxLayout(this);
    colorsLabel = new QLabel(tr("Chart colors:"), this);
    layout->addWidget(colorsLabel);
    ColorPalette = new QListWidget(this);
    ColorPalette->setObjectName(QStringLiteral("ColorPalette"));
    ColorPalette->addItems(ClusterPaletteItems());
    layout->addWidget(ColorPalette);
    previewChart = new Chart(this);
    previewChart->setObjectName(QStringLiteral("Chart1"));
    previewChart->setLegendVisible(false);
    previewChart->setFixedSize(129, 113);
    layout->addWidget(previewChart);
    // Both functions get their real dialogs here and can be replaced once the object exists.
    execDialog = [](QDialog& d) { return d.exec(); };
    pickColor = [this](WinColor& color) {
        const QColor chosen = QColorDialog::getColor(toQColor(color), this);
        // An invalid colour means the user cancelled; color then stays as it was and the caller
        // learns it from false.
        if (!chosen.isValid())
            return false;
        color = fromQColor(chosen);
        return true;
    };

    // The colour already in state serves as the default when the settings hold none.
    state.singleColor = WinColor(
        settings_.readInteger(QStringLiteral("CLUSTER"), QStringLiteral("Single color"), int(state.singleColor)));
    state.paletteNumber = settings_.readInteger(QStringLiteral("CLUSTER"), QStringLiteral("Palette"), 10);
    // A stored number must be a row of the list, 0 to 19. Anything else, such as 25, falls back to
    // 10, the same item as when nothing is stored.
    if (state.paletteNumber < 0 || state.paletteNumber >= ColorPalette->count())
        state.paletteNumber = 10;
    ColorPalette->setCurrentRow(state.paletteNumber);
    // Applied by hand, with false, so that a stored item 19 does not open the colour dialog at
    // start. The signal is connected only afterwards, which keeps setCurrentRow above from
    // applying the item as a user's choice.
    ColorPaletteChange(false);
    connect(ColorPalette, &QListWidget::currentRowChanged, this, [this](int) { ColorPaletteChange(true); });
}

ClusterPaletteDialog::~ClusterPaletteDialog()
{
    WriteTraceLog(QStringLiteral("CP Start"));
    const ClusterPaletteState& state = state_;
    // An exception leaving a destructor would end the program, so a failed write must be caught
    // here.
    try {
        settings_.writeInteger(QStringLiteral("CLUSTER"), QStringLiteral("Palette"), state.paletteNumber);
        settings_.writeInteger(QStringLiteral("CLUSTER"), QStringLiteral("Single color"), int(state.singleColor));
    } catch (const std::exception&) {
        // The program is ending; the choice is kept for the next start only when the file can be written.
    }
}

int ClusterPaletteDialog::SetPalette(int paletteNumber)
{
    const QSignalBlocker block(ColorPalette);
    // Numbers outside the list go to its nearest end: -3 selects row 0, 25 selects row 19.
    ColorPalette->setCurrentRow(std::clamp(paletteNumber, 0, int(ColorPalette->count()) - 1));
    // Brings the preview and the state in line with the row before the dialog appears, without
    // asking for a colour.
    ColorPaletteChange(false);
    execDialog(*this);
    return ColorPalette->currentRow();
}

void ClusterPaletteDialog::ColorPaletteChange(bool fromUser)
{
    // The list gives -1 when no row is current; that counts as "Default".
    const int item = std::max(0, ColorPalette->currentRow());
    ClusterPaletteState& state = state_;
    if (item == kSingleColorItem && fromUser) {
        // The picker works on a copy, so the state takes the colour only after a confirmed choice.
        // After a cancel, item 19 is still applied, with the colour it had.
        WinColor chosen = state.singleColor;
        if (pickColor && pickColor(chosen))
            state.singleColor = chosen;
    }
    const QList<WinColor> colors = ClusterPaletteColors(item, state.singleColor);
    QStringList labels;
    QList<double> values;
    for (int i = 0; i < colors.size(); ++i) {
        labels.append(QString());
        // Equal values make equal slices: with the 20 colours of "Default" each takes 18 degrees.
        values.append(100);
    }
    // The old pie has to go first, because the colouring below takes the first series of the
    // chart.
    previewChart->clearSeries();
    previewChart->addPieSeries(QString(), labels, values);
    // The cast gives null if the first series is missing or is no pie, and the colouring is
    // skipped. The loop stops at the shorter of slices and colours.
    if (auto* pie = qobject_cast<QPieSeries*>(previewChart->chart()->series().value(0)))
        for (int i = 0; i < pie->count() && i < colors.size(); ++i)
            pie->slices().at(i)->setColor(toQColor(colors[i]));
    state.previewColorCount = int(colors.size());
    state.paletteNumber = item;
    // Called last, so that a listener already finds the new item and colour in state. It is still
    // empty during the constructor, so loading the settings notifies nobody.
    if (paletteChanged)
        paletteChanged();
}

void ClusterPaletteDialog::keyPressEvent(QKeyEvent* event)
{
    // Alt asks for a repaint and is then handled like any other key.
    if (event->key() == Qt::Key_Alt)
        update();
    QDialog::keyPressEvent(event);
}

void ClusterPaletteDialog::showEvent(QShowEvent* event)
{
    // Done at each showing rather than once in the constructor: theme_ is a reference, so a page
    // colour changed in the meantime is picked up. It comes before the base call so that the
    // window opens in the right colour.
    QPalette p = palette();
    setReadableBackground(p, QPalette::Window, theme_.pageColor);
    setPalette(p);
    QDialog::showEvent(event);
}

void registerClusteringWindows()
{
    // Hands over a function that makes the dialog. The state, theme and settings come from the
    // session, which therefore has to live longer than the window; the main window's widget
    // becomes the parent.
    registerWindow(WindowKey::ClusterPalette, [](MainWindowPort& main, Session& session) -> QObject* {
        auto* dialog
            = new ClusterPaletteDialog(session.clusterPalette(), session.theme(), session.settings(), main.widget());
        // The dialog is made for its state as much as for its window, so it stays hidden until it
        // is asked for.
        dialog->hide();
        return dialog;
    });
}

ClusterPaletteDialog* clusterPaletteDialog()
{
    // The key and the type must match the registration above.
    return programWindowAs<ClusterPaletteDialog>(WindowKey::ClusterPalette);
}

} // namespace vx
