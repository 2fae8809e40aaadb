// "Chart Options" of the correspondence maps: the labels of items and groups, walls and background, and
// the title of one map ("Chart1" the 2-D map, "Chart2" the 3-D map). Every change shows at once on the
// map; "Save chart setting" keeps the map's settings in the section "PCO" + the chart's name.
#pragma once

#include "clustering/ui/CorrespondenceWindow.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vx
{

class CorrespondenceChartOptions : public QDialog
{
    Q_OBJECT
public:
    // apply: shows the look on the map after each change; "Save chart setting" writes to settings.
    CorrespondenceChartOptions(Settings& settings, CorrespondenceMapLook& look, QString chartName,
        std::function<void()> apply, QWidget* parent = nullptr);

    // The look into the controls, and the controls into the look (then the map and the enabling rules).
    void LoadChartSetting();
    void SaveChartSetting();
    // "Save chart setting": the settings the dialog keeps for the map.
    void writeSavedSetting() const;
    // Reads what "Save chart setting" kept for a map into its look; absent keys keep the look's values.
    static void ReadSavedSetting(const Settings& settings, CorrespondenceMapLook& look, const QString& chartName);

    QTabWidget* Pages = nullptr;
    QCheckBox* MarkTransparent = nullptr;
    QCheckBox* MarkBorder = nullptr;
    QPushButton* MarkColor = nullptr;
    QPushButton* MarkFont = nullptr;
    QCheckBox* Mark2Transparent = nullptr;
    QCheckBox* Mark2Border = nullptr;
    QPushButton* Mark2Color = nullptr;
    QPushButton* Mark2Font = nullptr;
    QCheckBox* WallsVisible = nullptr;
    QCheckBox* WallTransparent = nullptr;
    QCheckBox* Dark3D = nullptr;
    QPushButton* BackColor = nullptr;
    QCheckBox* ShowTitle = nullptr;
    QPushButton* TitleFont = nullptr;
    QLineEdit* TitleText = nullptr;
    QPushButton* SaveSetting = nullptr;

    // How fonts and colours are asked (tests answer them); false leaves the value unchanged.
    std::function<bool(QFont& font)> askFont;
    std::function<bool(QColor& color)> askColor;

private:
    void enableControls();

    Settings& settings_;
    CorrespondenceMapLook& look_;
    QString chartName_;
    std::function<void()> apply_;
    bool loading_ = false;
    // The controls' colours and fonts between changes.
    WinColor marksColor_ = 0, marks2Color_ = 0, backColor_ = 0;
    TeeFont markFont_, mark2Font_, titleFont_;
};

} // namespace vx
