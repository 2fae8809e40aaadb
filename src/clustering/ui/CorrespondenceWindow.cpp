// The correspondence-analysis window: computation, statistics text, 2-D map and its point commands.
#include "clustering/ui/CorrespondenceWindow.h"

#include "common/ui/Messages.h"
#include "common/ui/ScatterMap.h"
#include "common/ui/WindowPlacement.h"
#include "mainwindow/OutputCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace vx
{

namespace
{
    constexpr int kItemSeries = 0; // "Categories"
    constexpr int kGroupSeries = 1; // "Groups"

    QString stripAmpersands(QString text)
    {
        return text.remove(QLatin1Char('&'));
    }
} // namespace

CorrespondenceWindow::CorrespondenceWindow(CorrespondenceSource source, CorrespondenceHooks hooks, QWidget* parent)
    : QDialog(parent)
    , table_(std::move(source))
    , hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("PcoDLG"));
    setWindowTitle(QStringLiteral("Correspondence Analysis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    showError = [](const QString& text) { ShowErrorMessage(text); };
    buildControls();
    resize(1000, 700);
}

void CorrespondenceWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    layout->addWidget(Pages);

    // The 2-D map page: tool row, map, list of the items under the pointer.
    auto* mapPage = new QWidget(Pages);
    auto* mapLayout = new QVBoxLayout(mapPage);
    auto* tools = new QHBoxLayout;
    AxisLabel = new QLabel(QStringLiteral("Axes:"), mapPage);
    AxisChooser = new QComboBox(mapPage);
    AxisChooser->addItems(
        { QStringLiteral("Axis 1 vs Axis 2"), QStringLiteral("Axis 1 vs Axis 3"), QStringLiteral("Axis 2 vs Axis 3") });
    ShowKeywords = new QCheckBox(QStringLiteral("Keywords"), mapPage);
    ShowKeywords->setChecked(true);
    ShowGroups = new QCheckBox(QStringLiteral("Groups"), mapPage);
    ShowGroups->setChecked(true);
    GroupSlider = new QSlider(Qt::Horizontal, mapPage);
    GroupSlider->setRange(-100, 100);
    GroupSlider->setValue(0);
    GroupSlider->setToolTip(QStringLiteral("Shrink or enlarge the group points"));
    GroupSlider->setMaximumWidth(160);
    ZoomIn = new QToolButton(mapPage);
    ZoomIn->setText(QStringLiteral("Zoom In"));
    ZoomIn->setCheckable(true);
    auto* zoomReset = new QToolButton(mapPage);
    zoomReset->setText(QStringLiteral("Zoom Reset"));
    ListBtn = new QToolButton(mapPage);
    ListBtn->setText(QStringLiteral("List"));
    ListBtn->setToolTip(QStringLiteral("Show list of items under mouse cursor"));
    ListBtn->setCheckable(true);
    auto* print2d = new QToolButton(mapPage);
    print2d->setText(QStringLiteral("Print"));
    auto* copy2d = new QToolButton(mapPage);
    copy2d->setText(QStringLiteral("Copy"));
    copy2d->setToolTip(QStringLiteral("Copy to clipboard"));
    auto* save2d = new QToolButton(mapPage);
    save2d->setText(QStringLiteral("Save"));
    for (QWidget* w : std::initializer_list<QWidget*> { AxisLabel, AxisChooser, ShowKeywords, ShowGroups, GroupSlider,
             ZoomIn, zoomReset, ListBtn, print2d, copy2d, save2d })
        tools->addWidget(w);
    tools->addStretch();
    mapLayout->addLayout(tools);
    auto* body = new QHBoxLayout;
    Chart1 = new ScatterMap(mapPage);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->addSeries(QStringLiteral("Categories"), QColor(30, 90, 200), 7);
    Chart1->addSeries(QStringLiteral("Groups"), QColor(200, 40, 40), 11);
    QFont groupFont = Chart1->labelFont(kGroupSeries);
    groupFont.setBold(true);
    Chart1->setLabelFont(kGroupSeries, groupFont);
    Chart1->setMouseTracking(true);
    Chart1->viewport()->setMouseTracking(true);
    Chart1->viewport()->installEventFilter(this);
    body->addWidget(Chart1, 1);
    ItemList = new QPlainTextEdit(mapPage);
    ItemList->setReadOnly(true);
    ItemList->setMaximumWidth(220);
    ItemList->hide();
    body->addWidget(ItemList);
    mapLayout->addLayout(body, 1);
    Pages->addTab(mapPage, QStringLiteral("2D Map"));

    // The statistics page.
    auto* statPage = new QWidget(Pages);
    auto* statLayout = new QVBoxLayout(statPage);
    auto* statTools = new QHBoxLayout;
    auto* printStat = new QToolButton(statPage);
    printStat->setText(QStringLiteral("Print"));
    statTools->addWidget(printStat);
    statTools->addStretch();
    statLayout->addLayout(statTools);
    Memo = new QPlainTextEdit(statPage);
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    statLayout->addWidget(Memo, 1);
    Pages->addTab(statPage, QStringLiteral("Statistics"));

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    closeRow->addWidget(close);
    layout->addLayout(closeRow);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(AxisChooser, &QComboBox::currentIndexChanged, this, [this] { Redraw2D(); });
    connect(ShowKeywords, &QCheckBox::toggled, this, [this] { Redraw2D(); });
    connect(ShowGroups, &QCheckBox::toggled, this, [this](bool on) {
        GroupSlider->setVisible(on);
        Redraw2D();
    });
    connect(GroupSlider, &QSlider::valueChanged, this, [this] { Redraw2D(true); });
    connect(ZoomIn, &QToolButton::toggled, Chart1, &ScatterMap::setZoomEnabled);
    connect(zoomReset, &QToolButton::clicked, this, [this] { Redraw2D(); });
    connect(ListBtn, &QToolButton::toggled, ItemList, &QWidget::setVisible);
    connect(print2d, &QToolButton::clicked, this, [this] { PrintGraphic(currentPicture()); });
    connect(save2d, &QToolButton::clicked, this, [this] { SavePicture(currentPicture()); });
    connect(copy2d, &QToolButton::clicked, this, [this] { copyMap(); });
    connect(printStat, &QToolButton::clicked, this, [this] { printStatistics(); });
}

bool CorrespondenceWindow::ComputePCO(bool draw)
{
    Memo->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    run_ = table_.compute(options_);
    QApplication::restoreOverrideCursor();
    const bool three = run_.axes == 3;
    AxisChooser->setVisible(three);
    AxisLabel->setVisible(three);
    AxisChooser->blockSignals(true);
    AxisChooser->setCurrentIndex(0);
    AxisChooser->blockSignals(false);
    if (!run_.ok()) {
        if (showError)
            showError(run_.error);
        return false;
    }
    Memo->setPlainText(run_.statistics.join(QLatin1Char('\n')));
    Memo->moveCursor(QTextCursor::Start);
    if (draw)
        Redraw2D();
    return true;
}

void CorrespondenceWindow::Redraw2D(bool fromSlider)
{
    (void)fromSlider;
    if (!run_.ok() || run_.axes < 1) {
        Chart1->setPoints(kItemSeries, {}, {});
        Chart1->setPoints(kGroupSeries, {}, {});
        return;
    }
    Chart1->setLabelAngle(run_.axes == 1 ? 45 : 0);
    const int choice = AxisChooser->currentIndex();
    const int h = choice == 2 ? 2 : 1;
    const int v = run_.axes == 1 ? 0 : (choice == 0 ? 2 : 3);
    const ca::CaResults& r = run_.results;
    QList<QPointF> items, groups;
    for (int i = 1; i <= run_.itemsInUse.size(); ++i)
        items << QPointF(r.caseScores(h, i), v ? r.caseScores(v, i) : 0.0);
    const double f = (100.0 - GroupSlider->value()) / 100.0 * run_.groupScale2d;
    for (int g = 1; g <= run_.groupsInUse.size(); ++g)
        groups << QPointF(r.variableScores(g, h) * f, v ? r.variableScores(g, v) * f : 0.0);
    Chart1->setPoints(kItemSeries, items, run_.itemsInUse);
    Chart1->setPoints(kGroupSeries, groups, run_.groupsInUse);
    Chart1->chart()->zoomReset();
    Chart1->fitAxes(17, 25);
    Chart1->setSeriesVisible(kItemSeries, ShowKeywords->isChecked());
    Chart1->setSeriesVisible(kGroupSeries, ShowGroups->isChecked());
    GroupSlider->setVisible(ShowGroups->isChecked());
}

void CorrespondenceWindow::removeEntry(const QString& label, bool isGroup)
{
    if (isGroup)
        table_.removeGroup(label);
    else
        table_.removeItem(label);
    ComputePCO(true);
}

QString CorrespondenceWindow::itemsAtText(const QPoint& mapPosition) const
{
    const QList<QStringList> found = Chart1->labelsAt(mapPosition);
    QStringList groups = found.value(kGroupSeries);
    groups.sort();
    QStringList lines { QStringLiteral("CLASSES") };
    const bool nearMiddle = std::abs(mapPosition.y() - Chart1->height() / 2) <= 30;
    if (run_.axes > 1 || nearMiddle)
        for (const QString& g : groups)
            lines << QStringLiteral("   ") + g;
    lines << QString() << QStringLiteral("ITEMS");
    for (const QString& i : found.value(kItemSeries))
        lines << QStringLiteral("   ") + i;
    return lines.join(QLatin1Char('\n'));
}

QMenu* CorrespondenceWindow::pointMenu(const QPoint& mapPosition)
{
    const QList<QStringList> found = Chart1->labelsAt(mapPosition);
    const QStringList groups = found.value(kGroupSeries), items = found.value(kItemSeries);
    if (groups.isEmpty() && items.isEmpty())
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QMenu* remove = menu->addMenu(QStringLiteral("Remove"));
    for (const QString& g : groups)
        remove->addAction(g, this, [this, g] { removeEntry(g, true); });
    if (!groups.isEmpty() && !items.isEmpty())
        remove->addSeparator();
    for (const QString& i : items)
        remove->addAction(i, this, [this, i] { removeEntry(i, false); });
    const auto addSub = [&](const QString& title, const std::function<void(const QString&)>& hook, bool onlyWords) {
        QMenu* sub = menu->addMenu(title);
        for (const QString& i : items) {
            if (onlyWords && hooks_.isCategory && hooks_.isCategory(i))
                continue;
            QAction* a = sub->addAction(i);
            connect(a, &QAction::triggered, this, [this, hook, a, onlyWords] {
                const QString word = stripAmpersands(a->text());
                if (hook)
                    hook(word);
                if (onlyWords)
                    removeEntry(word, false);
            });
        }
        sub->setEnabled(!sub->isEmpty() && bool(hook));
        return sub;
    };
    addSub(QStringLiteral("Keyword-in-context"), hooks_.keywordInContext, false);
    addSub(QStringLiteral("Keyword Retrieval"), hooks_.keywordRetrieval, false);
    addSub(QStringLiteral("Plot"), hooks_.plot, false);
    QMenu* exclusion = addSub(QStringLiteral("To Exclusion List"), hooks_.toExclusionList, true);
    exclusion->menuAction()->setVisible(!exclusion->isEmpty());
    return menu;
}

void CorrespondenceWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!firstShow_)
        return;
    firstShow_ = false;
    // A group or item with no count (the crosstab can hold them) would stop the analysis: leave them
    // out first; the statistics list them.
    table_.dropEmpty();
    Pages->setCurrentIndex(0);
    ComputePCO(false);
    GroupSlider->setValue(0);
    ComputePCO(true);
    FitFormToMonitor(this, true);
}

bool CorrespondenceWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Chart1->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            const bool sideways = ItemList->isVisible() && std::abs(p.x() - lastMove_.x()) > 3;
            if (sideways || std::abs(p.y() - lastMove_.y()) >= 4) {
                lastMove_ = p;
                ItemList->setPlainText(itemsAtText(p));
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::RightButton || (me->button() == Qt::LeftButton && !ZoomIn->isChecked())) {
                if (QMenu* menu = pointMenu(me->position().toPoint())) {
                    menu->popup(me->globalPosition().toPoint());
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CorrespondenceWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        setWindowState(windowState() ^ Qt::WindowFullScreen);
        return;
    }
    QDialog::keyPressEvent(event);
}

QImage CorrespondenceWindow::currentPicture()
{
    return Chart1->picture();
}

void CorrespondenceWindow::copyMap()
{
    QApplication::clipboard()->setImage(currentPicture());
}

void CorrespondenceWindow::printStatistics()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QStringList lines;
    for (const QString& line : Memo->toPlainText().split(QLatin1Char('\n')))
        lines << QStringLiteral("     ") + line;
    QTextDocument doc;
    doc.setDefaultFont(Memo->font());
    doc.setPlainText(lines.join(QLatin1Char('\n')));
    doc.print(&printer);
}

} // namespace vx
