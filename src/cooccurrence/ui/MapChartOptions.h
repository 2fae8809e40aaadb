// The look of the two concept maps as the settings keep it (sections "MDS2" for the 2-D map and "MDS3" for
// the 3-D map, held in the main options as "Dendrogram.Chart1.<property>" and "Dendrogram.Chart2.<...>"),
// and the "Chart Options" dialog that edits it.
#pragma once

#include "common/look/FontText.h"

#include <QColor>
#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace vx
{

class OptionStore;

struct MapChartLook {
    QColor background = Qt::white;
    // Empty: the map's own font.
    QString markFont;
    QString titleFont;
    int pointSize = 4;
    bool pointerVisible = true;
    // The labels ("marks"): on a box of their colour, framed, unless transparent.
    bool marksTransparent = false;
    QColor marksColor = Qt::white;
    bool marksFrameVisible = true;
    bool wallVisible = true;
    // The 3-D map's walls: frames alone, and deeper shades.
    bool wallTransparent = false;
    bool dark3D = true;
    // The points' shape (1 circle, 2 triangle, 3 downward triangle, other a square).
    int pointerStyle = 0;
    bool operator==(const MapChartLook&) const = default;
};

// chart 1: the 2-D map, 2: the 3-D map.
MapChartLook ReadMapChartLook(const OptionStore& store, int chart);
// Writes the look back; the pointer's vertical size and the walls' companions follow as the settings
// reader sets them.
void WriteMapChartLook(OptionStore& store, int chart, const MapChartLook& look);
// A font text of the settings as a font (the base font when the text is empty).
QFont MapChartFont(const QString& text, const QFont& base);

class MapChartOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    MapChartOptionsDialog(const MapChartLook& look, bool threeD, QWidget* parent = nullptr);
    // The look as the dialog shows it.
    MapChartLook look() const;

    QPushButton* ColorBtn = nullptr;
    QPushButton* MarkFontBtn = nullptr;
    QPushButton* TitleFontBtn = nullptr;
    QSpinBox* PointSize = nullptr;
    QCheckBox* PointerVisible = nullptr;
    QCheckBox* MarksTransparent = nullptr;
    QPushButton* MarksColorBtn = nullptr;
    QCheckBox* MarksFrameVisible = nullptr;
    QCheckBox* WallVisible = nullptr;
    QCheckBox* WallTransparent = nullptr;
    QCheckBox* Dark3D = nullptr;
    QComboBox* PointerStyle = nullptr;

    // Tests answer the colour and font pickers (nullopt: cancelled).
    std::function<std::optional<QColor>(const QColor&)> pickColor;
    std::function<std::optional<QFont>(const QFont&)> pickFont;

private:
    void showColors();
    MapChartLook look_;
};

} // namespace vx
