// "Correspondence Analysis": the crosstab's groups and words (or categories) as points of a 2-D map, a
// 3-D map (with three axes) and a statistics text. The user picks the pair of axes, shrinks or enlarges
// the group points, removes points (the analysis is computed again without them), sends a word to
// keyword-in-context, retrieval, a chart of its crosstab row or the exclusion list, turns the 3-D map by
// hand or lets it swing (and records that as a video), spreads overlapping labels, and keeps the maps'
// look in the settings ("COR2", "COR3"). Shown modally by the crosstab window.
#pragma once

#include "clustering/CorrespondenceMaps.h"
#include "clustering/CorrespondenceTable.h"
#include "common/settings/Settings.h"
#include "common/look/ChartFonts.h"
#include "data/project/ProjectContext.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSlider;
class QTabWidget;
class QTimer;
class QToolButton;

namespace vx
{

class MapVideoRecorder;
class ScatterMap;
class ScatterView3D;

// The look of one map as the settings keep it (section "COR2" for the 2-D map, "COR3" for the 3-D map).
struct CorrespondenceMapLook {
    WinColor color = 0xFFFFFF; // background
    TeeFont titleFont;
    TeeFont markFont; // item labels
    WinColor marksColor = 0xFFFFFF;
    TeeFont mark2Font; // group labels
    WinColor marks2Color = 0xFFFFFF;
    bool wallVisible = true;
    bool wallTransparent = true;
    int wallSize = 0;
    bool dark3D = false;
    int pointSize = 4; // 3-D item points ("COR3" only)
    bool markTransparent = true; // item labels without a box
    bool markFrame = false;
    bool mark2Transparent = true;
    bool mark2Frame = false;
    bool titleVisible = false;
    QString title;

    // A key that is absent keeps the value it has.
    void read(const Settings& settings, const QString& section);
    void write(Settings& settings, const QString& section) const;
};

// What the window does with one word or category of the map.
struct CorrespondenceHooks {
    std::function<void(const QString& item)> keywordInContext;
    std::function<void(const QString& item)> keywordRetrieval;
    std::function<void(const QString& item)> plot;
    std::function<void(const QString& item)> toExclusionList;
    // True for the category names of the categorization dictionary (they cannot be excluded).
    std::function<bool(const QString& item)> isCategory;
};

class CorrespondenceWindow : public QDialog
{
    Q_OBJECT
public:
    // The report pages go to the project's data module, the video to the program's work folder, the maps'
    // looks to the project's settings.
    CorrespondenceWindow(
        ProjectContext project, CorrespondenceSource source, CorrespondenceHooks hooks, QWidget* parent = nullptr);

    // Builds the table without the removed groups and items, analyses it, writes the statistics and,
    // with draw, redraws the map. Answers false (with the message shown) when the analysis failed.
    bool ComputePCO(bool draw);
    void Redraw2D(bool fromSlider = false);
    // Refills the 3-D map (only with 3 axes).
    void Redraw3D(bool fromSlider = false);
    // Moves the labels of a series (0 items, 1 groups) of the 2-D or 3-D map apart vertically.
    void SpreadOverlappingItems(int series, bool threeD);
    // The depth colouring of each map, on or off.
    void ApplyDepthGradient2D(bool on);
    void ApplyDepthGradient3D(bool on);
    void AnimateClick(bool on);
    // Starts the recording, or stops it and asks where to keep the video (ask false: discards it).
    void VideoBtnClick(bool on, bool ask = true);
    // "Edit chart": the saved chart settings of both maps applied, then the options of one map.
    void EditChart(bool threeD);
    // The 3-D map as Redraw3D computed it (100 x the scores).
    const CaMap3D& map3D() const { return map3d_; }
    // Where a value of the map (on axis 0 to 2) lies in the view's cube.
    double toCube(int axis, double value) const { return (value - cubeCentre_[axis]) * cubeFactor_[axis]; }
    // The commands of the point menu on one entry.
    void removeEntry(const QString& label, bool isGroup);
    // The menu of the points under a view position of the map (nullptr when nothing is there).
    QMenu* pointMenu(const QPoint& mapPosition);
    // The "CLASSES" / "ITEMS" list of the points under a view position.
    QString itemsAtText(const QPoint& mapPosition) const;

    const CorrespondenceRun& lastRun() const { return run_; }
    const CorrespondenceTable& table() const { return table_; }

    QTabWidget* Pages = nullptr;
    ScatterMap* mapView2D = nullptr;
    QComboBox* AxisChooser = nullptr;
    QLabel* AxisLabel = nullptr;
    QCheckBox* ShowKeywords = nullptr;
    QCheckBox* ShowGroups = nullptr;
    QSlider* GroupSlider = nullptr;
    QToolButton* ZoomIn = nullptr;
    QToolButton* ListBtn = nullptr;
    QPlainTextEdit* ItemList = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QToolButton* Spread2D = nullptr; // "Slightly move horizontally overlapping items"
    QToolButton* Gradient2D = nullptr; // "Use gradient for 3rd dimension"
    QToolButton* Keep2D = nullptr; // append to report
    QToolButton* KeepStat = nullptr;

    // The 3-D page.
    QWidget* Page3D = nullptr;
    ScatterView3D* mapView3D = nullptr;
    QCheckBox* ShowKeywords3 = nullptr;
    QCheckBox* ShowGroups3 = nullptr;
    QSlider* GroupSlider3 = nullptr;
    QToolButton* RotateBtn = nullptr;
    QToolButton* ZoomIn3 = nullptr;
    QToolButton* WallsBtn = nullptr;
    QToolButton* BaseLineBtn = nullptr;
    QToolButton* AnimateBtn = nullptr;
    QToolButton* VideoBtn = nullptr;
    QToolButton* Spread3D = nullptr;
    QToolButton* Gradient3D = nullptr;
    QToolButton* Keep3D = nullptr;

    CorrespondenceMapLook look2D, look3D;

    // Where messages go (tests read them).
    std::function<void(const QString&)> showError;
    // Whether the project's report store is open, and how a map goes into it (title, picture).
    std::function<bool()> reportStoreOpen;
    std::function<void(const QString& title, const QImage& picture)> appendToReport;
    // The work folder's "temp.avi".
    QString videoTempPath;
    // Every modal dialog of the window is shown through this (tests answer it without a modal loop).
    std::function<int(QDialog&)> execDialog;

    ~CorrespondenceWindow() override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void build3DPage();
    void applyLooks();
    void printStatistics();
    // "Copy as bitmap" or "Copy as Metafile" (a scalable picture) of the current page's map.
    void copyMap(bool scalable);
    QMenu* copyMenu();
    QImage currentPicture();
    void stopRecording(bool ask);
    void spreadCurrentMap();

    CorrespondenceTable table_;
    CorrespondenceHooks hooks_;
    // The maps' looks are read from and written back to the project's settings.
    Settings settings_;
    CorrespondenceRun run_;
    ca::CaOptions options_;
    bool firstShow_ = true;
    QPoint lastMove_;
    CaMap3D map3d_;
    double cubeFactor_[3] = { 1, 1, 1 };
    double cubeCentre_[3] = { 0, 0, 0 };
    double axisLineWidth_ = 1;
    QTimer* spreadTimer_ = nullptr;
    QTimer* blinkTimer_ = nullptr;
    std::unique_ptr<MapVideoRecorder> recorder_;
    QString savedCaption_;
};

} // namespace vx
