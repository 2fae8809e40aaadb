// The link diagram window on a graphics scene: the diagram's nodes and links as scene items, the tool
// bars, the slider and the layouts driven on the user-interface thread.
#include "cooccurrence/ui/LinkDiagramWindow.h"

#include "common/ui/ProgramProgress.h"
#include "common/ui/WrappingBarLayout.h"
#include "common/userio/Messages.h"
#include "cooccurrence/ui/DiagramEditDialog.h"
#include "cooccurrence/ui/DiagramSelectionDialog.h"
#include "cooccurrence/ui/DiagramSizingDialog.h"
#include "cooccurrence/ui/DiagramTools.h"
#include "data/transform/Formula.h"
#include "engine/run/Session.h"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QClipboard>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRubberBand>
#include <QSlider>
#include <QStyleOptionGraphicsItem>
#include <QSvgGenerator>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace vx
{

namespace
{
    // The stored value keeps red in its lowest byte and blue in its third, the reverse of the
    // usual RGB notation: 0x0000FF is red and 0xFF0000 is blue.
    QColor storedColor(StoredColor c)
    {
        return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    }

    // The style is a set of bits: 1 bold, 2 italic, 4 underline, 8 strike-out, so 5 gives bold and
    // underlined. The size is kept at 1 or more because Qt refuses point sizes of zero or less.
    QFont nodeFont(const DiagramNode& node)
    {
        QFont f(node.fontName);
        f.setPointSize(std::max(1, node.fontSize));
        f.setBold(node.fontStyle & 1);
        f.setItalic(node.fontStyle & 2);
        f.setUnderline(node.fontStyle & 4);
        f.setStrikeOut(node.fontStyle & 8);
        return f;
    }

    // An index outside the five styles is pulled to the nearest end: -1 draws a solid line, 7 a
    // dash-dot-dot line.
    Qt::PenStyle penStyle(int index)
    {
        static constexpr Qt::PenStyle styles[]
            = { Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine };
        return styles[std::clamp(index, 0, 4)];
    }

    // The keys under which a scene item carries its place in diagram.nodes or diagram.links. Which
    // key holds a valid value also tells nodes from links. The indexes go stale as soon as either
    // vector gains, loses or reorders entries, so syncScene must follow such a change before the
    // items are used again.
    constexpr int kNodeIndexKey = 0;
    constexpr int kLinkIndexKey = 1;

    // A node: its shape with a gradient from white to its level colour, its label over it.
    class NodeItem : public QGraphicsItem
    {
    public:
        // The item keeps its own copy of the node. A new position can be passed on with setPos,
        // but a changed label, colour, shape or font shows only after syncScene has made new
        // items.
        NodeItem(const DiagramNode& node, int index)
            : node_(node)
        {
            setData(kNodeIndexKey, index);
            setFlags(ItemIsSelectable);
            setPos(node.left, node.top);
            // Links keep the default depth of 0, so the nodes cover the line ends that run to
            // their centres.
            setZValue(1);
        }
        // The label may be wider than the shape, so the rectangle grows evenly to both sides. A
        // node 40 wide with a label of 76 gives w = 80 and a rectangle from -22 to 62. The extra 2
        // units on each edge leave room for the pen. Painting outside this area would leave traces
        // behind when the node moves.
        QRectF boundingRect() const override
        {
            const QFontMetricsF fm(nodeFont(node_));
            const double textWidth = fm.horizontalAdvance(node_.label) + 4;
            const double w = std::max<double>(node_.width, textWidth);
            return QRectF((node_.width - w) / 2 - 2, -2, w + 4, std::max<double>(node_.height, fm.height()) + 4);
        }
        void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override
        {
            p->setRenderHint(QPainter::Antialiasing);
            const QRectF r(0, 0, node_.width, node_.height);
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, Qt::white);
            g.setColorAt(1, storedColor(node_.gradientColor));
            p->setBrush(g);
            p->setPen(QPen(isSelected() ? QColor(Qt::black) : storedColor(kNodePen), isSelected() ? 2 : 1,
                isSelected() ? Qt::DashLine : Qt::SolidLine));
            switch (node_.shape) {
            case 2:
                p->drawEllipse(r);
                break;
            case 4: {
                // The diamond's corners are the middles of the four sides, taken clockwise from
                // the top.
                const QPointF pts[] = { { r.center().x(), r.top() }, { r.right(), r.center().y() },
                    { r.center().x(), r.bottom() }, { r.left(), r.center().y() } };
                p->drawPolygon(pts, 4);
                break;
            }
            case 5:
                p->drawRoundedRect(r, r.width() / 5, r.height() / 5);
                break;
            default:
                p->drawRect(r);
            }
            p->setFont(nodeFont(node_));
            p->setPen(storedColor(node_.fontColor));
            // The text box is far wider than the node and centred on it, so that a long label runs
            // out evenly on both sides instead of being squeezed into the shape.
            const QRectF text(r.center().x() - 1000, r.top(), 2000, r.height());
            p->drawText(text, Qt::AlignCenter | Qt::TextDontClip, node_.label);
        }

    private:
        DiagramNode node_;
    };

    // A link between two node centres with its value written at the middle.
    class LinkItem : public QGraphicsItem
    {
    public:
        LinkItem(const DiagramLink& link, QPointF a, QPointF b, int index, bool showValue)
            : link_(link)
            , a_(a)
            , b_(b)
            , showValue_(showValue)
        {
            setData(kLinkIndexKey, index);
            setFlags(ItemIsSelectable);
            // A link hidden by the strength slider still gets an item. updateLinkVisibility can
            // then show it again without rebuilding the scene.
            setVisible(link.visible);
        }
        void setEnds(QPointF a, QPointF b)
        {
            // The bounding rectangle is worked out from the two ends, so the scene has to be told
            // before they change. Otherwise it would go on looking for the link in its old place
            // and leave the old line undrawn over.
            prepareGeometryChange();
            a_ = a;
            b_ = b;
        }
        void setShowValue(bool on)
        {
            showValue_ = on;
            update();
        }
        QRectF boundingRect() const override { return QRectF(a_, b_).normalized().adjusted(-20, -10, 20, 10); }
        // The area that takes clicks is a band along the line, at least 6 wide, so thin links can
        // still be hit: a pen of 1 gives 6, a pen of 5 gives 9. Without it the whole bounding
        // rectangle would react.
        QPainterPath shape() const override
        {
            QPainterPath path(a_);
            path.lineTo(b_);
            QPainterPathStroker s;
            s.setWidth(std::max(6, link_.penWidth + 4));
            return s.createStroke(path);
        }
        void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override
        {
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(QPen(isSelected() ? QColor(Qt::black) : storedColor(link_.penColor), link_.penWidth,
                penStyle(link_.penStyle)));
            p->drawLine(a_, b_);
            if (!showValue_)
                return;
            QFont f(QStringLiteral("Tahoma"));
            f.setPointSize(std::max(1, link_.fontSize));
            p->setFont(f);
            p->setPen(Qt::black);
            const QPointF m = (a_ + b_) / 2;
            p->drawText(QRectF(m.x() - 30, m.y() - 8, 60, 16), Qt::AlignCenter, link_.text);
        }

    private:
        DiagramLink link_;
        QPointF a_, b_;
        bool showValue_;
    };

} // namespace

// ---- DiagramView

DiagramView::DiagramView(QGraphicsScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent)
{
    setDragMode(RubberBandDrag);
    setRenderHint(QPainter::Antialiasing);
    setTransformationAnchor(AnchorUnderMouse);
    setBackgroundBrush(Qt::white);
}

// The percentage replaces the previous transform rather than multiplying it, so zoom_ and the
// picture cannot drift apart. Values below 1 become 1, which keeps the scale from becoming zero or
// negative.
void DiagramView::setZoom(int percent)
{
    zoom_ = std::max(1, percent);
    setTransform(QTransform::fromScale(zoom_ / 100.0, zoom_ / 100.0));
}

void DiagramView::wheelEvent(QWheelEvent* event)
{
    // Only the direction of the turn counts, not its size: from 100, one event up gives 110 and
    // one down gives 90. A purely horizontal turn has no y part and changes nothing.
    const int steps = event->angleDelta().y();
    if (steps == 0)
        return;
    setZoom(int(std::lround(zoom_ * (steps > 0 ? 1.1 : 0.9))));
    event->accept();
}

// Arms the tool for a single band. The next left press starts the band, and its release turns the
// tool off again.
void DiagramView::startZoomRegion()
{
    zoomRegion_ = true;
    viewport()->setCursor(Qt::CrossCursor);
}

void DiagramView::zoomToRegion(const QRectF& sceneRect)
{
    // An empty region is refused here, before its width and height are used as divisors.
    if (sceneRect.width() <= 0 || sceneRect.height() <= 0)
        return;
    // The smaller ratio wins, so the whole region stays in view. A region of 200 by 100 in a
    // viewport of 800 by 600 gives the ratios 4 and 6, hence a zoom of 400.
    const double scale = std::min(viewport()->width() / sceneRect.width(), viewport()->height() / sceneRect.height());
    setZoom(int(std::lround(scale * 100)));
    centerOn(sceneRect.center());
}

// With the zoom tool the band is drawn over nodes and links alike: nothing is selected or moved.
void DiagramView::mousePressEvent(QMouseEvent* event)
{
    if (!zoomRegion_ || event->button() != Qt::LeftButton) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    // The band is made on first use and kept for later ones. As a child of the viewport it uses
    // the same coordinates as the mouse positions, and it goes when the viewport does.
    if (!band_)
        band_ = new QRubberBand(QRubberBand::Rectangle, viewport());
    bandOrigin_ = event->position().toPoint();
    band_->setGeometry(QRect(bandOrigin_, QSize()));
    band_->show();
}

void DiagramView::mouseMoveEvent(QMouseEvent* event)
{
    if (zoomRegion_ && band_ && band_->isVisible()) {
        // Normalizing lets the band be drawn in any direction, also up or to the left of the
        // starting point.
        band_->setGeometry(QRect(bandOrigin_, event->position().toPoint()).normalized());
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void DiagramView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!zoomRegion_ || !band_ || !band_->isVisible()) {
        // The view handles the release first, so the selection is settled before altClickedItem
        // goes out; SelectNeighbours reads that selection.
        QGraphicsView::mouseReleaseEvent(event);
        if (event->button() != Qt::RightButton && (event->modifiers() & Qt::AltModifier)) {
            QGraphicsItem* item = itemAt(event->position().toPoint());
            // The search climbs to the outermost item, as the index keys are set on the node and
            // link items themselves.
            while (item && item->parentItem())
                item = item->parentItem();
            if (item && (item->data(kNodeIndexKey).isValid() || item->data(kLinkIndexKey).isValid()))
                emit altClickedItem();
        }
        return;
    }
    zoomRegion_ = false;
    viewport()->unsetCursor();
    band_->hide();
    const QRect region = QRect(bandOrigin_, event->position().toPoint()).normalized();
    // A band of 2 pixels or less in either direction counts as a mere click and does not zoom. The
    // signal below is sent even so, because the window waits for it to put the Select tool back.
    if (region.width() > 2 && region.height() > 2)
        zoomToRegion(mapToScene(region).boundingRect());
    emit zoomRegionDone();
}

void DiagramView::keyReleaseEvent(QKeyEvent* event)
{
    // A key held down sends repeated releases too. Leaving those out makes one press of Delete
    // give one deletion.
    if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) {
        emit deleteReleased();
        return;
    }
    QGraphicsView::keyReleaseEvent(event);
}

void DiagramView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QGraphicsItem* item = itemAt(event->position().toPoint());
    if (item && item->data(kNodeIndexKey).isValid()) {
        emit nodeDoubleClicked(item->data(kNodeIndexKey).toInt(), event->modifiers() & Qt::ShiftModifier);
        return;
    }
    QGraphicsView::mouseDoubleClickEvent(event);
}

void DiagramView::contextMenuEvent(QContextMenuEvent* event)
{
    QGraphicsItem* item = itemAt(event->pos());
    // A right click on an unselected item makes it the only one selected, while a click on a
    // selected item keeps the whole group for the menu's commands.
    if (item && !item->isSelected()) {
        scene()->clearSelection();
        item->setSelected(true);
    }
    emit contextMenuAt(event->globalPos(), item != nullptr);
}

// ---- LinkDiagramWindow

LinkDiagramWindow::LinkDiagramWindow(Session& session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("DiagramDlg"));
    buildControls();
    // Events are handled while the force layout runs, which is what lets a click on Stop get
    // through. It also lets other commands in, and the busy_ flag is there for those.
    force.processEvents = [] { QApplication::processEvents(); };
    force.stopRequested = [this] { return session_.progress().StopRequested; };
    force.showProgress = [](bool show) {
        if (show)
            ShowProgress(tr("Computing force based graph"), true, 0);
        else
            ShowProgress(QString(), false, 0);
    };
    force.repaint = [this] {
        syncPositions();
        // The first call can make scroll bars come or go and so change the viewport's size. The
        // second works out the zoom for the size that is left.
        fitView(20);
        fitView(20);
        // repaint() draws at once, so each stage is seen although the layout has not yet returned
        // to the event loop.
        atDiagram1->viewport()->repaint();
        Stopbtn->show();
        Stopbtn->raise();
    };
    force.fit = [this](int margin) {
        syncPositions();
        fitView(margin);
    };
    // The scene is rebuilt rather than moved, so the items match the nodes and links that the
    // layout ends with.
    force.finished = [this] {
        syncScene();
        RefreshButtons();
        FitToCenter();
    };
}

LinkDiagramWindow::~LinkDiagramWindow()
{
    // The scene goes after the tool bars: selected items it removes then must not refresh their buttons.
    if (scene_)
        scene_->disconnect(this);
}

void LinkDiagramWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The order matters: buildMenus connects to the Copy button made by buildDiagramBar, and
    // connectControls and the first RefreshButtons need the scene, the view, all bars and both
    // sliders.
    buildLinkBar();
    buildDiagramBar();
    buildMenus();
    buildPageBar();

    // The three bars go on in further rows where the window is too narrow for them side by side: a tool
    // bar outside a main window cannot show the buttons it has no room for in its "»" pop-up.
    auto* bars = new WrappingBarLayout;
    bars->setContentsMargins(0, 0, 0, 0);
    bars->addWidget(linkBar);
    bars->addWidget(diagramBar);
    bars->addWidget(Toolbar4);
    bars->addStretch(1);
    layout->addLayout(bars);

    scene_ = new QGraphicsScene(this);
    atDiagram1 = new DiagramView(scene_, this);
    atDiagram1->setObjectName(QStringLiteral("atDiagram1"));
    layout->addWidget(atDiagram1, 1);
    // The button lies over the view and belongs to no layout, so ApplyForceClick has to place it
    // itself.
    Stopbtn = new QPushButton(tr("Stop"), atDiagram1);
    Stopbtn->setObjectName(QStringLiteral("Stopbtn"));
    Stopbtn->hide();

    connectControls();
    RefreshButtons();
}

// The bar of the links: selection, more links, the strength slider, and the three layouts.
void LinkDiagramWindow::buildLinkBar()
{
    linkBar = new QToolBar(this);
    linkBar->setObjectName(QStringLiteral("ToolBar2"));
    ElGraphicButton2 = DiagramToolButton(linkBar, "ElGraphicButton2", tr("Select Items"));
    BtnAddLink = DiagramToolButton(linkBar, "BtnAddLink", tr("Add more links"));
    auto* strength = new QLabel(tr("Select association strengths"), linkBar);
    strengthSlider = new QSlider(Qt::Horizontal, linkBar);
    strengthSlider->setObjectName(QStringLiteral("AdvTrackBar1"));
    strengthSlider->setToolTip(tr("Select association strengths"));
    strengthSlider->setMinimumWidth(160);
    SelectBtn
        = DiagramToolButton(linkBar, "SelectBtn", tr("Update display (remove hidden links and unconnected nodes)"));
    // The helper uses one text for both caption and hint. Setting a shorter caption afterwards
    // leaves the long text as the hint.
    SelectBtn->setText(tr("Update display"));
    for (QWidget* w :
        std::initializer_list<QWidget*> { ElGraphicButton2, BtnAddLink, strength, strengthSlider, SelectBtn })
        linkBar->addWidget(w);
    linkBar->addSeparator();
    isMDS = DiagramToolButton(linkBar, "isMDS", tr("MDS"), true);
    isMDS->setToolTip(tr("Mutlidimensional Scaling Chart"));
    isForce = DiagramToolButton(linkBar, "isForce", tr("Force"), true);
    isForce->setToolTip(tr("Force based diagram"));
    isCircle = DiagramToolButton(linkBar, "isCircle", tr("Circle"), true);
    isCircle->setToolTip(tr("Circular graph"));
    // A button group is exclusive by default, so pressing one layout releases the others and
    // selectGraph finds one of them down.
    auto* layouts = new QButtonGroup(this);
    for (QToolButton* b : { isMDS, isForce, isCircle }) {
        layouts->addButton(b);
        linkBar->addWidget(b);
    }
    isMDS->setChecked(true);
}

// The bar of the diagram: the pointer tools, zoom, values, the edit commands, output and history.
void LinkDiagramWindow::buildDiagramBar()
{
    diagramBar = new QToolBar(this);
    diagramBar->setObjectName(QStringLiteral("ToolBar3"));
    isSelect = DiagramToolButton(diagramBar, "isSelect", tr("Select"), true);
    isSelect->setToolTip(tr("Selection tool"));
    isPanning = DiagramToolButton(diagramBar, "isPanning", tr("Pan"), true);
    isPanning->setToolTip(tr("Move image"));
    auto* tools = new QButtonGroup(this);
    tools->addButton(isSelect);
    tools->addButton(isPanning);
    isSelect->setChecked(true);
    FitBtn = DiagramToolButton(diagramBar, "FitBtn", tr("Fit"));
    FitBtn->setToolTip(tr("Fit in window"));
    ZoomBtn = DiagramToolButton(diagramBar, "ZoomBtn", tr("Zoom In"));
    ZoomOutBtn = DiagramToolButton(diagramBar, "ZoomOutBtn", tr("Zoom out"));
    isLinkValue = DiagramToolButton(diagramBar, "isLinkValue", tr("Values"), true);
    isLinkValue->setToolTip(tr("Show association strengths"));
    isLinkValue->setChecked(true);
    CutBtn = DiagramToolButton(diagramBar, "CutBtn", tr("Delete"));
    CutBtn->setToolTip(tr("Delete selected items"));
    ConfigBtn = DiagramToolButton(diagramBar, "ConfigBtn", tr("Edit"));
    ConfigBtn->setToolTip(tr("Edit selected items"));
    KeywordRetrievalBtn = DiagramToolButton(diagramBar, "KeywordRetrievalBtn", tr("Retrieve"));
    KeywordRetrievalBtn->setToolTip(tr("Keyword retrieval"));
    SizingBtn = DiagramToolButton(diagramBar, "SizingBtn", tr("Sizes"));
    SizingBtn->setToolTip(tr("Edit size of nodes, links, and texts"));
    SaveBtn = DiagramToolButton(diagramBar, "SaveBtn", tr("Save"));
    SaveBtn->setToolTip(tr("Save diagram to disk"));
    PrintBtn = DiagramToolButton(diagramBar, "PrintBtn", tr("Print"));
    PrintBtn->setToolTip(tr("Print Diagram"));
    CopyBtn = DiagramToolButton(diagramBar, "CopyBtn", tr("Copy"));
    CopyBtn->setToolTip(tr("Copy to clipboard"));
    ZoomRegionBtn = DiagramToolButton(diagramBar, "ZoomRegionBtn", tr("Zoom region"), true);
    ZoomRegionBtn->setToolTip(tr("Zoom to a selected region"));
    // The region tool shares the pointer tools' exclusive group: pressing it releases Select or
    // Pan, and the end of the band presses Select again.
    tools->addButton(ZoomRegionBtn);
    ToReportBtn = DiagramToolButton(diagramBar, "ToReportBtn", tr("Report"));
    ToReportBtn->setToolTip(tr("Save to Report Manager"));
    UndoBtn = DiagramToolButton(diagramBar, "UndoBtn", tr("Previous"));
    UndoBtn->setToolTip(tr("Previous diagram"));
    RedoBtn = DiagramToolButton(diagramBar, "RedoBtn", tr("Next"));
    RedoBtn->setToolTip(tr("Next diagram"));
    for (QToolButton* b : { isSelect, isPanning, ZoomRegionBtn, FitBtn, ZoomBtn, ZoomOutBtn, isLinkValue, CutBtn,
             ConfigBtn, KeywordRetrievalBtn, SizingBtn, SaveBtn, PrintBtn, CopyBtn, ToReportBtn, UndoBtn, RedoBtn })
        diagramBar->addWidget(b);
}

// The diagram's two menus: the copies and full screen on the background (also under the Copy button), the
// commands on selected items.
void LinkDiagramWindow::buildMenus()
{
    backgroundMenu = new QMenu(this);
    backgroundMenu->setObjectName(QStringLiteral("PopupMenu2"));
    backgroundMenu->addAction(tr("Copy as bitmap"), this, [this] { copyPicture(false); });
    backgroundMenu->addAction(tr("Copy as metafile"), this, [this] { copyPicture(true); });
    QAction* hideSeparator = backgroundMenu->addSeparator();
    HideMenus = backgroundMenu->addAction(tr("Hide menus"));
    HideMenus->setObjectName(QStringLiteral("Fullscreen1"));
    HideMenus->setCheckable(true);
    connect(HideMenus, &QAction::triggered, this, [this] {
        // The check mark follows the state reported back, not the click, so it stays right if the
        // window did not switch. setChecked does not emit triggered, so this causes no second
        // switch.
        if (toggleFullScreen)
            HideMenus->setChecked(toggleFullScreen());
    });
    // F11 on the diagram does the same.
    auto* f11 = new QAction(this);
    f11->setShortcut(Qt::Key_F11);
    f11->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(f11);
    connect(f11, &QAction::triggered, HideMenus, &QAction::trigger);
    connect(CopyBtn, &QToolButton::clicked, this, [this, hideSeparator] {
        // Under the button the menu offers the copies only.
        hideSeparator->setVisible(false);
        HideMenus->setVisible(false);
        // exec() returns only when the menu has closed, so the entries hidden for it can be shown
        // again right after. popup() would return at once and bring them back while the menu was
        // still open.
        backgroundMenu->exec(CopyBtn->mapToGlobal(QPoint(0, CopyBtn->height())));
        hideSeparator->setVisible(true);
        HideMenus->setVisible(true);
    });
    selectionMenu = new QMenu(this);
    selectionMenu->setObjectName(QStringLiteral("PopupMenu1"));
    selectionMenu->addAction(tr("Delete"), this, &LinkDiagramWindow::DeleteSelected);
    // Going through the button's click() keeps its enabled state in force: a disabled button
    // ignores the call, so the menu follows what RefreshButtons has set.
    selectionMenu->addAction(tr("Edit..."), this, [this] { ConfigBtn->click(); });
    selectionMenu->addAction(tr("Retrieve..."), this, [this] { KeywordRetrievalBtn->click(); });
    QMenu* replace = selectionMenu->addMenu(tr("Replace"));
    replace->setObjectName(QStringLiteral("Replace"));
    replace->addAction(tr("One level"), this, [this] { ReplaceClick(1); });
    replace->addAction(tr("Two Levels"), this, [this] { ReplaceClick(2); });
    QMenu* add = selectionMenu->addMenu(tr("Add"));
    add->setObjectName(QStringLiteral("Add"));
    add->addAction(tr("One level"), this, [this] { AddClick(1); });
    add->addAction(tr("Two levels"), this, [this] { AddClick(2); });
    selectionMenu->addAction(tr("Get Neighbors"), this, &LinkDiagramWindow::GetNeighbours);
}

// The small bar shown when the diagram sits in another page: more links, the slider, the way back.
void LinkDiagramWindow::buildPageBar()
{
    Toolbar4 = new QToolBar(this);
    Toolbar4->setObjectName(QStringLiteral("Toolbar4"));
    BtnAddLink2 = DiagramToolButton(Toolbar4, "BtnAddLink2", tr("Add more links"));
    pageStrengthSlider = new QSlider(Qt::Horizontal, Toolbar4);
    pageStrengthSlider->setObjectName(QStringLiteral("AdvTrackBar2"));
    pageStrengthSlider->setToolTip(tr("Select association strengths"));
    SelectBtn2 = DiagramToolButton(Toolbar4, "SelectBtn2", tr("Filter out links and blocks"));
    ElGraphicButton1 = DiagramToolButton(Toolbar4, "ElGraphicButton1", tr("Go to Link Analysis page"));
    for (QWidget* w : std::initializer_list<QWidget*> { BtnAddLink2, pageStrengthSlider, SelectBtn2, ElGraphicButton1 })
        Toolbar4->addWidget(w);
    Toolbar4->hide();
}

void LinkDiagramWindow::connectControls()
{
    connect(ElGraphicButton1, &QToolButton::clicked, this, [this] {
        if (goToLinkPage)
            goToLinkPage();
    });
    connect(ElGraphicButton2, &QToolButton::clicked, this, &LinkDiagramWindow::BtnSelectClick);
    connect(BtnAddLink, &QToolButton::clicked, this, &LinkDiagramWindow::BtnAddLinkClick);
    connect(BtnAddLink2, &QToolButton::clicked, this, &LinkDiagramWindow::BtnAddLinkClick);
    connect(strengthSlider, &QSlider::valueChanged, this, &LinkDiagramWindow::strengthSliderMoved);
    // The small slider only passes its value on. strengthSliderMoved does the work and writes the
    // value back with the small slider's signals blocked, so the two do not call each other in a
    // circle.
    connect(pageStrengthSlider, &QSlider::valueChanged, this, [this](int v) { strengthSlider->setValue(v); });
    connect(SelectBtn, &QToolButton::clicked, this, &LinkDiagramWindow::SelectBtnClick);
    connect(SelectBtn2, &QToolButton::clicked, this, &LinkDiagramWindow::SelectBtnClick);
    connect(isMDS, &QToolButton::clicked, this, &LinkDiagramWindow::isMDSClick);
    connect(isForce, &QToolButton::clicked, this, [this] {
        // The Force button is a command of its own: a Stop left from an earlier layout would make it do
        // nothing. The layouts the window runs itself keep to a Stop pressed before them.
        session_.progress().StopRequested = false;
        ApplyForceClick();
    });
    connect(isCircle, &QToolButton::clicked, this, &LinkDiagramWindow::CircleLinkClick);
    connect(Stopbtn, &QPushButton::clicked, this, &LinkDiagramWindow::StopbtnClick);
    connect(FitBtn, &QToolButton::clicked, this, &LinkDiagramWindow::FitToCenter);
    connect(ZoomBtn, &QToolButton::clicked, this,
        [this] { atDiagram1->setZoom(int(std::lround(atDiagram1->zoom() * 1.1))); });
    connect(ZoomOutBtn, &QToolButton::clicked, this,
        [this] { atDiagram1->setZoom(int(std::lround(atDiagram1->zoom() * 0.9))); });
    connect(isSelect, &QToolButton::clicked, this, [this] {
        atDiagram1->setDragMode(QGraphicsView::RubberBandDrag);
        RefreshButtons();
    });
    connect(isPanning, &QToolButton::clicked, this, [this] {
        // Panning starts with nothing selected, so Delete, Edit and Retrieve are disabled by the
        // refresh below.
        scene_->clearSelection();
        atDiagram1->setDragMode(QGraphicsView::ScrollHandDrag);
        RefreshButtons();
    });
    connect(isLinkValue, &QToolButton::toggled, this, [this] { updateLinkVisibility(); });
    connect(CutBtn, &QToolButton::clicked, this, &LinkDiagramWindow::DeleteSelected);
    connect(atDiagram1, &DiagramView::deleteReleased, this, &LinkDiagramWindow::DeleteSelected);
    connect(KeywordRetrievalBtn, &QToolButton::clicked, this, [this] {
        QStringList labels = selectedNodeLabels();
        // The link flags read here are up to date because selectedNodeLabels has just copied the
        // scene's selection into the diagram. A selected link adds the labels of both its ends,
        // and a node reached twice is named once.
        for (const DiagramLink& l : diagram.links)
            if (l.selected)
                labels << diagram.nodes[size_t(l.source)].label << diagram.nodes[size_t(l.target)].label;
        labels.removeDuplicates();
        labels.sort(Qt::CaseInsensitive);
        if (!labels.isEmpty() && retrieve)
            retrieve(labels);
    });
    connect(SaveBtn, &QToolButton::clicked, this, [this] {
        // The picture is drawn straight from the scene; the clipboard is left alone.
        if (savePicture && !diagram.nodes.empty())
            savePicture(renderPicture());
    });
    connect(PrintBtn, &QToolButton::clicked, this, [this] {
        if (printPicture && !diagram.nodes.empty())
            printPicture(renderPicture());
    });
    connect(ZoomRegionBtn, &QToolButton::clicked, this, [this] {
        scene_->clearSelection();
        atDiagram1->startZoomRegion();
    });
    connect(atDiagram1, &DiagramView::zoomRegionDone, this, [this] {
        isSelect->setChecked(true);
        RefreshButtons();
    });
    connect(ToReportBtn, &QToolButton::clicked, this, [this] {
        if (addReportPage)
            addReportPage(tr("Link Analysis"), SaveDiagram(diagram));
    });
    connect(ConfigBtn, &QToolButton::clicked, this, [this] {
        // The selection is copied into the diagram before the dialog loads, since it is the
        // diagram's flags, not the scene's items, that the rest of the program sees.
        selectionToDiagram();
        DiagramEditDialog dialog(this, this);
        dialog.load();
        dialog.exec();
    });
    connect(SizingBtn, &QToolButton::clicked, this, [this] {
        DiagramSizingDialog dialog(this, settingsFile, this);
        dialog.move(SizingBtn->mapToGlobal(QPoint(0, SizingBtn->height())));
        dialog.FormActivate();
        dialog.exec();
    });
    connect(UndoBtn, &QToolButton::clicked, this, &LinkDiagramWindow::UndoBtnClick);
    connect(RedoBtn, &QToolButton::clicked, this, &LinkDiagramWindow::RedoBtnClick);
    connect(atDiagram1, &DiagramView::nodeDoubleClicked, this, &LinkDiagramWindow::NodeDoubleClick);
    connect(atDiagram1, &DiagramView::altClickedItem, this, &LinkDiagramWindow::SelectNeighbours);
    connect(atDiagram1, &DiagramView::contextMenuAt, this, [this](const QPoint& at, bool onItem) {
        selectionToDiagram();
        RefreshButtons();
        if (!onItem) {
            backgroundMenu->popup(at);
            return;
        }
        bool node = false;
        for (const DiagramNode& n : diagram.nodes)
            node = node || n.selected;
        // The submenus, Replace and Add, start from node labels. With only links selected they are
        // disabled, while the plain commands of the menu stay available.
        for (QMenu* m : selectionMenu->findChildren<QMenu*>())
            m->menuAction()->setEnabled(node);
        selectionMenu->popup(at);
    });
    connect(scene_, &QGraphicsScene::selectionChanged, this, [this] {
        // While syncScene clears and refills the scene, the signal fires with only part of the
        // items there. Reading the selection then would wipe the flags that are still to be copied
        // to the new items.
        if (!syncing_) {
            selectionToDiagram();
            RefreshButtons();
        }
    });
}

// Moves the window to the link page and may be called again and again: it is reparented and added
// to the layout only if it is not already there. Qt hides a widget whose parent changes, hence the
// show() at the end.
void LinkDiagramWindow::dockInLinkPage(QWidget* page)
{
    if (parentWidget() != page)
        setParent(page);
    if (!page->layout())
        new QVBoxLayout(page);
    if (page->layout()->indexOf(this) < 0) {
        page->layout()->setContentsMargins(0, 0, 0, 0);
        page->layout()->addWidget(this);
    }
    linkBar->show();
    diagramBar->show();
    Toolbar4->hide();
    isSelect->setChecked(true);
    FitMargin = 50;
    show();
}

// The counterpart of dockInLinkPage for the small panel: the two large bars give way to Toolbar4,
// and the margin falls from 50 to 10 as there is less room.
void LinkDiagramWindow::dockInPanel(QWidget* panel)
{
    if (parentWidget() != panel)
        setParent(panel);
    if (!panel->layout())
        new QVBoxLayout(panel);
    if (panel->layout()->indexOf(this) < 0) {
        panel->layout()->setContentsMargins(0, 0, 0, 0);
        panel->layout()->addWidget(this);
    }
    linkBar->hide();
    diagramBar->hide();
    Toolbar4->show();
    FitMargin = 10;
    show();
}

// Kind 1 presses MDS, 3 presses Circle, and any other value, such as 2, presses Force. setChecked
// emits no click, so the layout does not run here.
void LinkDiagramWindow::pressLayout(int kind)
{
    (kind == 1 ? isMDS : kind == 3 ? isCircle : isForce)->setChecked(true);
}

// ---- Scene

void LinkDiagramWindow::syncScene()
{
    // Rebuilds the scene from the diagram, which holds the truth for everything shown. Clearing
    // deletes the old items, so no pointer to one may be kept across this call. Each link's source
    // and target must be valid places in diagram.nodes, as they are used unchecked.
    syncing_ = true;
    scene_->clear();
    for (size_t i = 0; i < diagram.links.size(); ++i) {
        const DiagramLink& l = diagram.links[i];
        const DiagramNode& a = diagram.nodes[size_t(l.source)];
        const DiagramNode& b = diagram.nodes[size_t(l.target)];
        auto* item = new LinkItem(
            l, { a.centreX(), a.centreY() }, { b.centreX(), b.centreY() }, int(i), isLinkValue->isChecked());
        scene_->addItem(item);
        // The item takes the flag after it has joined the scene, because a scene lists as selected
        // only items that belong to it.
        item->setSelected(l.selected);
    }
    for (size_t i = 0; i < diagram.nodes.size(); ++i) {
        auto* item = new NodeItem(diagram.nodes[i], int(i));
        scene_->addItem(item);
        item->setSelected(diagram.nodes[i].selected);
    }
    syncing_ = false;
}

// The cheap update for layouts: existing items are moved and keep their selection. Only the number
// of links is compared, so code that replaces nodes or styles has to call syncScene itself.
void LinkDiagramWindow::syncPositions()
{
    // Links added or removed during a layout (the bridges) rebuild the scene.
    int linkItems = 0;
    for (QGraphicsItem* item : scene_->items())
        if (item->data(kLinkIndexKey).isValid())
            ++linkItems;
    if (linkItems != int(diagram.links.size())) {
        syncScene();
        return;
    }
    for (QGraphicsItem* item : scene_->items()) {
        if (item->data(kNodeIndexKey).isValid()) {
            const DiagramNode& n = diagram.nodes[size_t(item->data(kNodeIndexKey).toInt())];
            item->setPos(n.left, n.top);
        } else if (item->data(kLinkIndexKey).isValid()) {
            const DiagramLink& l = diagram.links[size_t(item->data(kLinkIndexKey).toInt())];
            const DiagramNode& a = diagram.nodes[size_t(l.source)];
            const DiagramNode& b = diagram.nodes[size_t(l.target)];
            static_cast<LinkItem*>(item)->setEnds({ a.centreX(), a.centreY() }, { b.centreX(), b.centreY() });
        }
    }
}

// Shows or hides existing items by the diagram's flags. The scene must already match
// diagram.links, since each item's index is used to look up its link.
void LinkDiagramWindow::updateLinkVisibility()
{
    for (QGraphicsItem* item : scene_->items()) {
        if (!item->data(kLinkIndexKey).isValid())
            continue;
        const DiagramLink& l = diagram.links[size_t(item->data(kLinkIndexKey).toInt())];
        item->setVisible(l.visible);
        static_cast<LinkItem*>(item)->setShowValue(isLinkValue->isChecked());
    }
}

// Copies the selection the other way, from scene to diagram. All flags are cleared first, so items
// deselected since the last call lose theirs. Commands that work on the flags call this
// beforehand.
void LinkDiagramWindow::selectionToDiagram()
{
    for (DiagramNode& n : diagram.nodes)
        n.selected = false;
    for (DiagramLink& l : diagram.links)
        l.selected = false;
    for (QGraphicsItem* item : scene_->selectedItems()) {
        if (item->data(kNodeIndexKey).isValid())
            diagram.nodes[size_t(item->data(kNodeIndexKey).toInt())].selected = true;
        else if (item->data(kLinkIndexKey).isValid())
            diagram.links[size_t(item->data(kLinkIndexKey).toInt())].selected = true;
    }
}

void LinkDiagramWindow::fitView(int margin)
{
    if (diagram.nodes.empty())
        return;
    const QRectF bounds = scene_->itemsBoundingRect().adjusted(-margin, -margin, margin, margin);
    // The scene is made 2000 units larger on each side than the picture, so that centerOn and
    // panning are not held back at the picture's edges.
    scene_->setSceneRect(bounds.adjusted(-2000, -2000, 2000, 2000));
    const QSize view = atDiagram1->viewport()->size();
    // The smaller ratio is taken so that both directions fit: bounds of 1000 by 500 in a view of
    // 800 by 600 give 0.8, a zoom of 80. The divisors are kept at 1 or more, and rounding down
    // keeps the edges in view.
    const double zoom
        = std::min(view.width() / std::max(1.0, bounds.width()), view.height() / std::max(1.0, bounds.height()));
    atDiagram1->setZoom(std::max(1, int(std::floor(zoom * 100))));
    atDiagram1->centerOn(bounds.center());
}

// Draws one pixel for each scene unit plus a margin of 10, whatever the zoom on the screen.
// Saving, printing and copying all use it.
QImage LinkDiagramWindow::renderPicture() const
{
    const QRectF bounds = scene_->itemsBoundingRect().adjusted(-10, -10, 10, 10);
    QImage image(bounds.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    scene_->render(&p, QRectF(QPointF(0, 0), bounds.size()), bounds);
    return image;
}

// ---- Building and layouts

void LinkDiagramWindow::CreateDiagram(
    const Matrix2d* matrix, const QStringList& labels, int mode, const QStringList& targets)
{
    // A Stop left from earlier would end the new diagram's work at its start, so it is cleared
    // here. It is cleared again after the build so that it does not hold back later layouts.
    session_.progress().StopRequested = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    diagram.CreateDiagram(
        matrix, labels, mode, targets,
        [this] {
            // The scene comes before the slider: a change of the slider's value runs
            // strengthSliderMoved, which looks links up by the items' indexes. The signals are
            // left unblocked here, and that is how the small slider gets its new range and value.
            syncScene();
            strengthSlider->setRange(1, std::max(1, diagram.sliderMaximum));
            strengthSlider->setValue(strengthSlider->maximum());
            selectGraph();
            RefreshButtons();
        },
        [this] { return session_.progress().StopRequested; }, [](const QString& text) { ShowProgramMessage(text); });
    syncScene();
    session_.progress().StopRequested = false;
    QApplication::restoreOverrideCursor();
    RefreshButtons();
}

void LinkDiagramWindow::selectGraph()
{
    const int n = int(diagram.nodes.size());
    // The pressed layout is used only if there are enough nodes: more than 4 for MDS, more than 2
    // for the circle. With 4 nodes and MDS pressed, Force is pressed and run instead, and it stays
    // pressed for the diagrams that follow.
    if (isMDS->isChecked() && n > 4) {
        isMDSClick();
    } else if (isCircle->isChecked() && n > 2) {
        CircleLinkClick();
    } else {
        isForce->setChecked(true);
        ApplyForceClick();
    }
}

void LinkDiagramWindow::ApplyForceClick()
{
    // The layout handles events as it runs, so a second click can arrive before the first has
    // finished. It is dropped here rather than starting a layout within a layout.
    if (busy_)
        return;
    busy_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QSize size = atDiagram1->viewport()->size();
    // The layout works in the pixels of the visible area, so the size is handed over anew before
    // each run.
    force.diagramWidth = size.width();
    force.diagramHeight = size.height();
    Stopbtn->move((atDiagram1->width() - Stopbtn->width()) / 2, atDiagram1->height() / 2);
    force.ApplyForce(diagram);
    syncScene();
    Stopbtn->hide();
    QApplication::restoreOverrideCursor();
    busy_ = false;
    RefreshButtons();
}

// Only asks the running layout to end. ApplyForceClick does the tidying up once ApplyForce has
// returned.
void LinkDiagramWindow::StopbtnClick()
{
    Stopbtn->hide();
    force.Stop();
}

void LinkDiagramWindow::CircleLinkClick()
{
    if (busy_)
        return;
    busy_ = true;
    const QSize size = atDiagram1->viewport()->size();
    // The nodes are first spread evenly and shown, and events are handled so that this picture
    // appears. ImproveCircle then rearranges them, with the scene updated at each call of the
    // function passed to it.
    PlaceEvenCircle(diagram, size.width(), size.height());
    syncPositions();
    FitToCenter();
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ImproveCircle(diagram, 3, [this] {
        syncPositions();
        QApplication::processEvents();
    });
    syncPositions();
    // 3 is the kind that pressLayout takes for the circle, so the diagram records the layout it
    // was given.
    diagram.LayoutKind = 3;
    busy_ = false;
    RefreshButtons();
    FitToCenter();
    QApplication::processEvents();
    QApplication::restoreOverrideCursor();
}

void LinkDiagramWindow::isMDSClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Each run gets a new engine fed by the session's random source; the engine of the run before
    // is released.
    mds_ = std::make_unique<ScalingEngine>(session_.formulaRandom());
    QString message;
    if (!ScalingLayout(diagram, *mds_, &message)) {
        // The wait cursor goes before the message, so that the user does not answer it under an
        // hourglass. The scene is left as it was, and a failure without a text passes silently.
        QApplication::restoreOverrideCursor();
        if (!message.isEmpty())
            ShowProgramMessage(message);
        return;
    }
    syncPositions();
    FitToCenter();
    RefreshButtons();
    FitToCenter();
    QApplication::restoreOverrideCursor();
}

void LinkDiagramWindow::FitToCenter()
{
    if (diagram.nodes.empty())
        return;
    const QSize size = atDiagram1->viewport()->size();
    // The qualifier is needed: without it the name would mean this method, which takes no
    // arguments. The free function works on the diagram for the given size and margin;
    // syncPositions then moves the items, and fitView sets the zoom.
    vx::FitToCenter(diagram, size.width(), size.height(), FitMargin);
    syncPositions();
    fitView(FitMargin);
}

void LinkDiagramWindow::RefreshButtons()
{
    // Called after changes to the selection, the slider or the diagram. It reads the selection
    // from the scene and the rest from the diagram and the hooks, so both must be in step by then.
    // A command whose hook is not set, such as saving, stays disabled.
    const bool selection = !scene_->selectedItems().isEmpty();
    CutBtn->setEnabled(selection);
    ConfigBtn->setEnabled(selection);
    KeywordRetrievalBtn->setEnabled(selection && bool(retrieve));
    // The same limits as in selectGraph, so a layout that would be passed over there cannot be
    // pressed.
    isMDS->setEnabled(diagram.NodeDistanceMatrix.rows() > 4);
    isCircle->setEnabled(diagram.NodeDistanceMatrix.rows() > 2);
    // The slider's place decides between two commands: at its maximum more links can be added, and
    // below it the display can be updated to drop what the slider has hidden.
    const bool atMaximum = strengthSlider->value() >= strengthSlider->maximum();
    BtnAddLink->setEnabled(atMaximum);
    BtnAddLink2->setEnabled(atMaximum);
    SelectBtn->setEnabled(!atMaximum);
    SelectBtn2->setEnabled(!atMaximum);
    ElGraphicButton2->setEnabled(diagram.SimilarityMatrix != nullptr);
    SaveBtn->setEnabled(bool(savePicture) && !diagram.nodes.empty());
    ToReportBtn->setEnabled(bool(addReportPage) && !diagram.nodes.empty());
    CheckUndoButtons();
}

void LinkDiagramWindow::BtnSelectClick()
{
    // The dialog is made on first use and kept, but it is filled at each opening because the
    // diagram may have changed in between.
    if (!selection)
        selection = new DiagramSelectionDialog(this, this);
    selection->fill();
    selection->exec();
}

void LinkDiagramWindow::SelectNewWords(
    const QStringList& items, int level, int direct, double nodeThreshold, double linkThreshold)
{
    diagram.LayoutKind = 1;
    diagram.NeighbourThreshold = nodeThreshold;
    diagram.LinkThreshold = linkThreshold;
    // The former targets are dropped, so the given items become the only ones. The links are then
    // made from them before GenerateDiagram builds the diagram.
    diagram.TargetItems.clear();
    for (const QString& item : items)
        diagram.TargetItems.add(item);
    diagram.SelectionMode = level;
    diagram.CreateLinks(items, level, false, true);
    diagram.GenerateDiagram(direct);
    {
        // The scene still holds the items of the former diagram. Without the blocker,
        // strengthSliderMoved would use their indexes on the new links and could read past the
        // end.
        const QSignalBlocker block(strengthSlider);
        strengthSlider->setRange(1, std::max(1, diagram.sliderMaximum));
        strengthSlider->setValue(strengthSlider->maximum());
    }
    syncScene();
    selectGraph();
    RefreshButtons();
}

// ---- Commands on selected nodes and the undo ring

QStringList LinkDiagramWindow::selectedNodeLabels()
{
    selectionToDiagram();
    QStringList labels;
    for (const DiagramNode& n : diagram.nodes)
        if (n.selected)
            labels << n.label;
    return labels;
}

// The frame shared by Replace and Add. The labels are read before the rebuild, since the nodes
// they come from may not survive it. With no node selected it leaves at once, so nothing is put
// into the undo ring.
void LinkDiagramWindow::rebuildFromSelectedNodes(const std::function<void(const QStringList& labels)>& rebuild)
{
    const QStringList labels = selectedNodeLabels();
    if (labels.isEmpty())
        return;
    SaveToBuffer();
    rebuild(labels);
    syncScene();
    selectGraph();
    RefreshButtons();
}

void LinkDiagramWindow::ReplaceClick(int level)
{
    rebuildFromSelectedNodes([this, level](const QStringList& labels) { diagram.ReplaceTargets(labels, level); });
}

void LinkDiagramWindow::AddClick(int level)
{
    rebuildFromSelectedNodes([this, level](const QStringList& labels) { diagram.AddFromNodes(labels, level); });
}

void LinkDiagramWindow::NodeDoubleClick(int node, bool shift)
{
    if (node < 0 || node >= int(diagram.nodes.size()))
        return;
    SaveToBuffer();
    try {
        // The label is copied into a list before the call, so it stays valid while the nodes are
        // replaced. If the call throws, the message counts nodes from 1, and the code below still
        // brings the scene in line with whatever the diagram then holds.
        diagram.ReplaceTargets({ diagram.nodes[size_t(node)].label }, shift ? 2 : 1);
    } catch (const std::exception&) {
        ShowProgramMessage(tr("Error on %1").arg(node + 1));
    }
    syncScene();
    selectGraph();
    RefreshButtons();
    FitToCenter();
}

// The menu command keeps the present state for undo first. An Alt click goes straight to
// SelectNeighbours and saves nothing.
void LinkDiagramWindow::GetNeighbours()
{
    SaveToBuffer();
    SelectNeighbours();
}

void LinkDiagramWindow::SelectNeighbours()
{
    selectionToDiagram();
    // Where several nodes are selected, the one with the lowest index is used, not the one clicked
    // last. With only links selected nothing happens.
    int first = -1;
    for (size_t i = 0; i < diagram.nodes.size() && first < 0; ++i)
        if (diagram.nodes[i].selected)
            first = int(i);
    if (first < 0)
        return;
    diagram.SelectNeighbours(first);
    syncScene();
    RefreshButtons();
}

void LinkDiagramWindow::SaveToBuffer()
{
    ring.SaveToBuffer(SaveDiagram(diagram));
    CheckUndoButtons();
}

void LinkDiagramWindow::UndoBtnClick()
{
    // The present diagram is handed to the ring with the request, so the step can be reversed from
    // the other button. The view is fitted only if the bytes returned could be loaded.
    if (LoadFrom(ring.Previous(SaveDiagram(diagram))))
        FitToCenter();
    CheckUndoButtons();
}

void LinkDiagramWindow::RedoBtnClick()
{
    if (LoadFrom(ring.Next(SaveDiagram(diagram))))
        FitToCenter();
    CheckUndoButtons();
}

void LinkDiagramWindow::CheckUndoButtons()
{
    UndoBtn->setEnabled(ring.previousEnabled());
    RedoBtn->setEnabled(ring.nextEnabled());
}

void LinkDiagramWindow::copyPicture(bool scalable)
{
    const QImage picture = renderPicture();
    // The clipboard takes ownership of this object when it is set at the end, so it must not be
    // deleted here.
    auto* mime = new QMimeData;
    mime->setImageData(picture);
    if (scalable) {
        // The scene drawn as vectors, the bitmap beside it for programs that take no SVG.
        QByteArray svg;
        QBuffer buffer(&svg);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        const QRectF area = scene_->itemsBoundingRect().adjusted(-10, -10, 10, 10);
        generator.setSize(area.size().toSize());
        // The view box starts at 0, 0, so the scene's area is drawn moved to that corner, just as
        // in renderPicture.
        generator.setViewBox(QRectF(QPointF(0, 0), area.size()));
        QPainter painter(&generator);
        scene_->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
        // The generator writes the end of the SVG when the painter closes. The bytes must be taken
        // after that, or they would be incomplete.
        painter.end();
        mime->setData(QStringLiteral("image/svg+xml"), svg);
    }
    QApplication::clipboard()->setMimeData(mime);
}

void LinkDiagramWindow::ClearBuffer()
{
    ring.ClearBuffer();
    CheckUndoButtons();
}

bool LinkDiagramWindow::LoadFrom(const QByteArray& bytes)
{
    if (!LoadDiagram(bytes, diagram))
        return false;
    // The signals are held back until syncScene has run, because the slider's handler would
    // otherwise look up old items in the loaded links. The range is set before the value, as a
    // slider cuts a value down to its present range.
    const QSignalBlocker block(strengthSlider);
    strengthSlider->setRange(1, std::max(1, diagram.sliderMaximum));
    strengthSlider->setValue(diagram.sliderPosition);
    syncScene();
    RefreshButtons();
    return true;
}

void LinkDiagramWindow::BtnAddLinkClick()
{
    diagram.AddMoreLinks();
    // The new links have no items yet, so the scene is rebuilt rather than merely refreshed.
    syncScene();
    RefreshButtons();
}

void LinkDiagramWindow::strengthSliderMoved(int position)
{
    {
        // The small slider takes over range and value without emitting, since its own signal would
        // set the main slider again.
        const QSignalBlocker block(pageStrengthSlider);
        pageStrengthSlider->setRange(strengthSlider->minimum(), strengthSlider->maximum());
        pageStrengthSlider->setValue(position);
    }
    diagram.sliderMaximum = strengthSlider->maximum();
    // The diagram works out which links stay visible at this position, and only then are the items
    // shown or hidden. No nodes or links are removed here; that is left to SelectBtnClick.
    diagram.SetSliderPosition(position);
    updateLinkVisibility();
    RefreshButtons();
}

void LinkDiagramWindow::SelectBtnClick()
{
    // Links and nodes may go here, so both sliders are set with signals blocked: until syncScene
    // below, the scene's items still carry the old indexes.
    diagram.UpdateDisplay();
    {
        const QSignalBlocker block(strengthSlider);
        strengthSlider->setRange(1, std::max(1, diagram.sliderMaximum));
        strengthSlider->setValue(strengthSlider->maximum());
    }
    {
        const QSignalBlocker block(pageStrengthSlider);
        pageStrengthSlider->setRange(1, std::max(1, diagram.sliderMaximum));
        pageStrengthSlider->setValue(pageStrengthSlider->maximum());
    }
    syncScene();
    selectGraph();
    RefreshButtons();
}

void LinkDiagramWindow::DeleteSelected()
{
    selectionToDiagram();
    // The diagram before the deletion is kept, so "Previous diagram" brings the deleted items back.
    SaveToBuffer();
    // Both loops run from the end, because a removal moves the later entries down by one: going
    // upwards, deleting entry 2 would make the loop skip the former entry 3.
    for (int i = int(diagram.nodes.size()) - 1; i >= 0; --i)
        if (diagram.nodes[size_t(i)].selected)
            diagram.DeleteNode(i);
    for (int l = int(diagram.links.size()) - 1; l >= 0; --l) {
        if (!diagram.links[size_t(l)].selected)
            continue;
        // The link and its stored value are matched by number, not by place, since the two lists
        // need not run in step. Both entries are removed together.
        const int number = diagram.links[size_t(l)].number;
        const auto entry = std::find_if(diagram.LinkValues.begin(), diagram.LinkValues.end(),
            [number](const LinkValue& v) { return v.number == number; });
        if (entry == diagram.LinkValues.end())
            continue; // a link without an entry stays
        diagram.LinkValues.erase(entry);
        diagram.links.erase(diagram.links.begin() + l);
    }
    // The matrix is made anew once all removals are done. The scene follows, since the remaining
    // items would otherwise carry indexes from before the deletion.
    diagram.CreateBMatrix();
    syncScene();
    RefreshButtons();
}

} // namespace vx
