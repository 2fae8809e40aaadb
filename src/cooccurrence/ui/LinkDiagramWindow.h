// The link-analysis diagram window: the network of the co-occurrence window's items drawn on a graphics
// scene (nodes shaped and coloured by level, links with their similarity), the link-strength slider,
// "Add more links", "Update display", the three layouts (scaling, force with its Stop button, circle),
// zoom, panning and the fit. Docked on the co-occurrence window's "Link Analysis" page (both large tool
// bars) or in the panel under the dendrogram's charts (the small tool bar).
#pragma once

#include "clustering/Scaling.h"
#include "cooccurrence/DiagramStore.h"
#include "cooccurrence/LinkDiagram.h"
#include "cooccurrence/LinkLayouts.h"

#include <QGraphicsView>
#include <QWidget>

#include <functional>
#include <memory>

class QGraphicsScene;
class QRubberBand;
namespace vx
{

class DiagramSelectionDialog;
class Session;
}
class QMenu;
class QPushButton;
class QSlider;
class QToolBar;
class QToolButton;

namespace vx
{

// The drawing surface: wheel zoom by 10 %, rubber-band selection or panning.
class DiagramView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit DiagramView(QGraphicsScene* scene, QWidget* parent = nullptr);
    // Zoom in percent (100: one scene unit a pixel).
    int zoom() const { return zoom_; }
    void setZoom(int percent);
    // The next rubber band zooms to the region it outlines (then the selection tool is back).
    void startZoomRegion();
    bool zoomingRegion() const { return zoomRegion_; }
    // Zooms so that the scene rectangle fills the view, centred on it.
    void zoomToRegion(const QRectF& sceneRect);

signals:
    // The zoom to a region ended (the tool bar gives the selection tool back).
    void zoomRegionDone();
    // A double click on a node (its index), with Shift held or not.
    void nodeDoubleClicked(int node, bool shift);
    // A right click: on a node or link, or on the background.
    void contextMenuAt(const QPoint& globalPos, bool onItem);
    // A click with another button on a node or link while Alt is held, once the button is released.
    void altClickedItem();
    // The Delete key was released on the diagram.
    void deleteReleased();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    int zoom_ = 100;
    bool zoomRegion_ = false;
    QRubberBand* band_ = nullptr; // the zoom tool's band while it is drawn
    QPoint bandOrigin_;
};

class LinkDiagramWindow : public QWidget
{
    Q_OBJECT
public:
    // The force layout stops at the Stop of the session's progress.
    explicit LinkDiagramWindow(Session& session, QWidget* parent = nullptr);
    ~LinkDiagramWindow() override;

    LinkDiagram diagram;
    ForceLayoutDriver force;
    int FitMargin = 50;

    // ---- Controls
    QToolBar* linkBar = nullptr;
    QToolBar* diagramBar = nullptr;
    QToolBar* Toolbar4 = nullptr;
    QToolButton* ElGraphicButton2 = nullptr; // "Select Items"
    QToolButton* BtnAddLink = nullptr;
    QToolButton* BtnAddLink2 = nullptr; // on the small tool bar
    QSlider* strengthSlider = nullptr;
    QSlider* pageStrengthSlider = nullptr;
    QToolButton* SelectBtn = nullptr;
    QToolButton* SelectBtn2 = nullptr;
    QToolButton* ElGraphicButton1 = nullptr; // "Go to Link Analysis page"
    QToolButton* isMDS = nullptr;
    QToolButton* isForce = nullptr;
    QToolButton* isCircle = nullptr;
    QToolButton* isSelect = nullptr;
    QToolButton* isPanning = nullptr;
    QToolButton* FitBtn = nullptr;
    QToolButton* ZoomBtn = nullptr;
    QToolButton* ZoomOutBtn = nullptr;
    QToolButton* isLinkValue = nullptr;
    QToolButton* CutBtn = nullptr;
    QToolButton* ConfigBtn = nullptr; // "Edit selected items"
    QToolButton* KeywordRetrievalBtn = nullptr;
    QToolButton* SizingBtn = nullptr; // "Edit size of nodes, links, and texts"
    QToolButton* SaveBtn = nullptr; // "Save diagram to disk"
    QToolButton* PrintBtn = nullptr; // "Print Diagram"
    QToolButton* CopyBtn = nullptr; // "Copy to clipboard"
    QToolButton* ZoomRegionBtn = nullptr; // "Zoom to a selected region"
    QMenu* backgroundMenu = nullptr; // the background's menu: copies and "Hide menus"
    QAction* HideMenus = nullptr;
    QToolButton* ToReportBtn = nullptr; // "Save to Report Manager"
    QToolButton* UndoBtn = nullptr; // "Previous diagram"
    QToolButton* RedoBtn = nullptr; // "Next diagram"
    QPushButton* Stopbtn = nullptr;
    QMenu* selectionMenu = nullptr;
    DiagramUndoRing ring;
    DiagramSelectionDialog* selection = nullptr;
    DiagramView* atDiagram1 = nullptr;

    // The co-occurrence window's ways in.
    std::function<void()> goToLinkPage;
    std::function<void(const QStringList& labels)> retrieve;
    std::function<void(const QImage& picture)> savePicture;
    // The program settings file (sizes and styles).
    QString settingsFile;
    std::function<void(const QString& title, const QByteArray& diagram)> addReportPage;
    // Prints the diagram's picture (the program's picture printing); "Hide menus" / F11: the co-occurrence
    // window's full-screen layout on or off, answering whether it is on now.
    std::function<void(const QImage& picture)> printPicture;
    std::function<bool()> toggleFullScreen;
    // "Copy as bitmap" / "Copy as metafile" (SVG beside the bitmap).
    void copyPicture(bool scalable);

    // Builds the diagram of the targets over the similarity matrix (borrowed) and lays it out.
    void CreateDiagram(const Matrix2d* matrix, const QStringList& labels, int mode, const QStringList& targets);
    // Lays out with the pressed layout button (scaling from 5 nodes, circle from 3, else force).
    void selectGraph();
    void ApplyForceClick();
    void CircleLinkClick();
    void isMDSClick();
    void FitToCenter();
    void RefreshButtons();
    void BtnAddLinkClick();
    void strengthSliderMoved(int position);
    void SelectBtnClick();
    void StopbtnClick();
    void DeleteSelected();
    // "Select Items": the selection dialog, filled from the diagram, shown modally.
    void BtnSelectClick();
    // The selection dialog's "Apply": a new diagram of the items with the level, direct links and thresholds.
    void SelectNewWords(const QStringList& items, int level, int direct, double nodeThreshold, double linkThreshold);
    // The commands on selected nodes: re-centre (Replace), grow (Add), neighbours; each saved first.
    void ReplaceClick(int level);
    void AddClick(int level);
    void GetNeighbours();
    // The links and linked nodes of the first selected node selected with it.
    void SelectNeighbours();
    void NodeDoubleClick(int node, bool shift);
    // The undo ring.
    void SaveToBuffer();
    void UndoBtnClick();
    void RedoBtnClick();
    void CheckUndoButtons();
    void ClearBuffer();
    // The diagram loaded from bytes (a report page, the ring) and shown.
    bool LoadFrom(const QByteArray& bytes);
    // Docking: the link page (large tool bars, margin 50) or the dendrogram's bottom panel (margin 10).
    void dockInLinkPage(QWidget* page);
    void dockInPanel(QWidget* panel);
    // The layout button pressed by the "Link chart" setting.
    void pressLayout(int kind);
    // The scene's items rebuilt from the diagram, or only moved to its positions.
    void syncScene();
    void syncPositions();
    // The diagram drawn into a picture (the picture export and the report page).
    QImage renderPicture() const;
    bool busy() const { return busy_; }

private:
    Session& session_;
    void buildControls();
    void buildLinkBar();
    void buildDiagramBar();
    void buildMenus();
    void buildPageBar();
    void connectControls();
    void fitView(int margin);
    void updateLinkVisibility();
    void selectionToDiagram();
    // The selected nodes' labels (the scene's selection taken first); a rebuild of the network from them,
    // saved to the ring first and laid out again (nothing without a selected node).
    QStringList selectedNodeLabels();
    void rebuildFromSelectedNodes(const std::function<void(const QStringList& labels)>& rebuild);

    QGraphicsScene* scene_ = nullptr;
    std::unique_ptr<ScalingEngine> mds_;
    bool busy_ = false;
    bool syncing_ = false;
};

} // namespace vx
