// Where the co-occurrence window keeps its choices.
#include "cooccurrence/ui/CooccurrenceSettings.h"

#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "cooccurrence/ui/CooccurrenceWindow.h"
#include "engine/options/OptionStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>

#include <algorithm>

namespace vx
{

// Moves the window's choices between its controls and their stores, in pairs whose keys have to
// match. Option controls pass through the option store, and the caller sets applying_ around this
// function once the controls are connected, since each setter here can fire a change handler that
// would store a half-applied set. Panel sizes are loaded when the window is docked and saved by
// the settings writer; chart palettes are read in the window's constructor and written in its
// destructor.
void ApplyCooccurrenceOptions(const OptionStore& o, CooccurrenceWindow& w)
{
    // Accepts -1, which means no selection, up to the last entry. In a box of five entries a
    // stored 4 is taken, while a stored 5 leaves the current choice.
    const auto index = [&](const char* name, QComboBox* box) {
        if (!o.contains(QLatin1String(name)))
            return;
        const int i = o.intValue(QLatin1String(name));
        box->setCurrentIndex(i >= -1 && i < box->count() ? i : box->currentIndex());
    };
    // QSpinBox limits a value to its own range, so a stored number beyond the range ends at the
    // nearest limit.
    const auto value = [&](const char* name, QSpinBox* spin) {
        if (o.contains(QLatin1String(name)))
            spin->setValue(o.intValue(QLatin1String(name)));
    };
    const auto checked = [&](const char* name, QAbstractButton* button) {
        if (o.contains(QLatin1String(name)))
            button->setChecked(o.boolValue(QLatin1String(name)));
    };
    checked("ClusterWord", w.ClusterWord);
    // ClusterRecords is not read under its own key: it takes the opposite of what ClusterWord
    // holds now, so the two cannot contradict each other. RandomLocation follows Classic in the
    // same way.
    w.ClusterRecords->setChecked(!w.ClusterWord->isChecked());
    index("ClusterOrder", w.ClusterOrder);
    index("OccIndicator", w.OccIndicator);
    value("WindowWord", w.WindowWord);
    index("Coefficient", w.Coefficient);
    checked("Reduce", w.Reduce);
    value("WidthDendrogram", w.WidthDendrogram);
    value("FontSize", w.FontSize);
    index("Leaves", w.Leaves);
    checked("DendroBar", w.DendroBar);
    value("ToleranceValue", w.ToleranceValue);
    value("MaxIterations", w.MaxIterations);
    checked("Classic", w.Classic);
    w.RandomLocation->setChecked(!w.Classic->isChecked());
    checked("Animation", w.Animation);
    checked("isProbabilistic", w.isProbabilistic);
    checked("BoostOption", w.BoostOption);
}

// Writes the whole set at once, whichever control changed. A key renamed here must be renamed in
// ApplyCooccurrenceOptions too, or the control silently keeps its default.
void StoreCooccurrenceOptions(OptionStore& o, const CooccurrenceWindow& w)
{
    o.setValue(QStringLiteral("ClusterWord"), w.ClusterWord->isChecked());
    o.setValue(QStringLiteral("ClusterRecords"), w.ClusterRecords->isChecked());
    o.setValue(QStringLiteral("ClusterOrder"), w.ClusterOrder->currentIndex());
    o.setValue(QStringLiteral("OccIndicator"), w.OccIndicator->currentIndex());
    o.setValue(QStringLiteral("WindowWord"), w.WindowWord->value());
    o.setValue(QStringLiteral("Coefficient"), w.Coefficient->currentIndex());
    o.setValue(QStringLiteral("Reduce"), w.Reduce->isChecked());
    o.setValue(QStringLiteral("WidthDendrogram"), w.WidthDendrogram->value());
    o.setValue(QStringLiteral("FontSize"), w.FontSize->value());
    o.setValue(QStringLiteral("Leaves"), w.Leaves->currentIndex());
    o.setValue(QStringLiteral("DendroBar"), w.DendroBar->isChecked());
    o.setValue(QStringLiteral("ToleranceValue"), w.ToleranceValue->value());
    o.setValue(QStringLiteral("MaxIterations"), w.MaxIterations->value());
    o.setValue(QStringLiteral("Classic"), w.Classic->isChecked());
    o.setValue(QStringLiteral("RandomLocation"), w.RandomLocation->isChecked());
    o.setValue(QStringLiteral("Animation"), w.Animation->isChecked());
    o.setValue(QStringLiteral("isProbabilistic"), w.isProbabilistic->isChecked());
    o.setValue(QStringLiteral("BoostOption"), w.BoostOption->isChecked());
}

PanelSettings LoadDendrogramPanels(const Settings& settings, int mainWidth, QSplitter& splitter)
{
    // The rules ask for each value through this callback and so need no Settings object. Text that
    // is not a whole number, an empty one included, gives the default the rules pass in.
    const PanelSettings panels = ReadPanelSettings(
        [&settings](const char* section, const char* key, int defaultValue) {
            bool ok = false;
            const int v = settings.readProjectOption(QLatin1String(section), QLatin1String(key)).toInt(&ok);
            return ok ? v : defaultValue;
        },
        mainWidth);
    // Before the first layout the splitter may report sizes of 0, so the main window's width is
    // the least total. Sizes 0 and 0 with a main width of 1200 and a right width of 300 give 900
    // and 300. A right width above the total leaves the left side 0, not a negative size.
    QList<int> sizes = splitter.sizes();
    if (sizes.size() == 2) {
        const int total = std::max(sizes[0] + sizes[1], mainWidth);
        splitter.setSizes({ std::max(0, total - panels.rightWidth), panels.rightWidth });
    }
    return panels;
}

void SaveDendrogramPanels(Settings& settings, const ProjectState& project, const CooccurrenceWindow& window)
{
    if (project.ProjectOptionsFile.isEmpty())
        return;
    const auto write = [&settings](const char* key, int value) {
        settings.writeProjectWindowOption(QStringLiteral("Dendrogram panels"), QLatin1String(key), QString::number(value));
    };
    // Heights and width are measured on the widgets at this moment; the statistics and chart types
    // come from the window's kept panel settings.
    const PanelSettings& panels = window.panelSettings();
    write("Top", window.TopRightPanel->height());
    write("Middle", window.MiddleRightPanel->height());
    write("Bottom", window.BottomRightPanel->height());
    write("Stat1", panels.stat1);
    write("Stat2", panels.stat2);
    write("Width", window.RightPanel->width());
    write("Chart type 1", ChartTypeSetting(panels.chart1));
    write("Chart type 2", ChartTypeSetting(panels.chart2));
}

// The defaults equal those of the struct: palette 0 and colouring each item.
DendrogramPalettes ReadDendrogramPalettes(const Settings& settings)
{
    DendrogramPalettes p;
    p.palette1 = settings.readInteger(QStringLiteral("Dendrogram"), QStringLiteral("Palette 1"), 0);
    p.palette2 = settings.readInteger(QStringLiteral("Dendrogram"), QStringLiteral("Palette 2"), 0);
    p.colorEach1 = settings.readBool(QStringLiteral("Dendrogram"), QStringLiteral("Color Each 1"), true);
    p.colorEach2 = settings.readBool(QStringLiteral("Dendrogram"), QStringLiteral("Color Each 2"), true);
    return p;
}

// An exception from here must be caught by the window's destructor, because one that left a
// destructor would end the program.
void WriteDendrogramPalettes(Settings& settings, const DendrogramPalettes& p)
{
    settings.writeInteger(QStringLiteral("Dendrogram"), QStringLiteral("Palette 1"), p.palette1);
    settings.writeInteger(QStringLiteral("Dendrogram"), QStringLiteral("Palette 2"), p.palette2);
    settings.writeBool(QStringLiteral("Dendrogram"), QStringLiteral("Color Each 1"), p.colorEach1);
    settings.writeBool(QStringLiteral("Dendrogram"), QStringLiteral("Color Each 2"), p.colorEach2);
}

} // namespace vx
