// Colour-code editor.
#include "common/ui/ItemColorsDialog.h"

#include "common/ui/StringGrid.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace vx
{

// Edits the font and background colours of a list of items that the caller owns. The current row
// decides which item the two colour buttons act on: a choice is written into the item, its grid
// cell is recoloured and the buttons are refreshed. OK adds the two callbacks on top of that. The
// width kept here is shared by all instances and carries over from one hiding of the dialog to the
// next showing.
int ItemColorsDialog::keptWidth = 257;

// Keeps a reference to the list, not a copy, so the list must outlive the dialog and should not be
// resized while it is open: the grid rows are matched to items by index.
ItemColorsDialog::ItemColorsDialog(QVector<ColorCode>& items, QWidget* parent)
    : QDialog(parent)
    , items_(items)
{
    setObjectName(QStringLiteral("ColorDlg"));
    setWindowTitle(tr("Color codes"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    ColorGrid = new StringGrid(this);
    ColorGrid->setColCount(1);
    ColorGrid->setFixedRows(0);
    ColorGrid->setFixedCols(0);
    ColorGrid->horizontalHeader()->setStretchLastSection(true);
    ColorGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ColorGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(ColorGrid);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(tr("Font:"), this));
    FColor = makeColorButton(tr("Font"), [this](WinColor c) { setFontColor(c); });
    buttons->addWidget(FColor);
    buttons->addWidget(new QLabel(tr("Background:"), this));
    BColor = makeColorButton(tr("Background"), [this](WinColor c) { setBackgroundColor(c); });
    buttons->addWidget(BColor);
    layout->addLayout(buttons);
    auto* actions = new QHBoxLayout;
    auto* ok = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    auto* clear = new QPushButton(tr("Clear"), this);
    actions->addWidget(ok);
    actions->addWidget(cancel);
    actions->addWidget(clear);
    layout->addLayout(actions);
    connect(ok, &QPushButton::clicked, this, &ItemColorsDialog::okClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(clear, &QPushButton::clicked, this, &ItemColorsDialog::clearColors);
    fillGrid();
    // Until a row becomes current, current_ stays at -1 and the colour setters do nothing.
    connect(ColorGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& index) { selectRow(index.row()); });
}

QToolButton* ItemColorsDialog::makeColorButton(const QString& caption, const std::function<void(WinColor)>& chosen)
{
    // A 4 x 5 palette of the series colours, and "&Other" for any colour.
    auto* button = new QToolButton(this);
    button->setText(caption);
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    auto* paletteWidget = new QWidget(menu);
    auto* grid = new QGridLayout(paletteWidget);
    grid->setSpacing(2);
    for (int i = 0; i < 20; ++i) {
        // Colour numbers start at 1 while the swatches count from 0: swatch 7 takes colour 8 and
        // sits in row 1, column 2.
        const WinColor color = GetSeriesColor(0, i + 1);
        auto* swatch = new QToolButton(paletteWidget);
        swatch->setFixedSize(18, 18);
        swatch->setStyleSheet(QStringLiteral("background: %1;").arg(toQColor(color).name()));
        // The colour and the callback are captured by value, because the click comes long after
        // this function and its arguments are gone.
        connect(swatch, &QToolButton::clicked, menu, [menu, chosen, color] {
            chosen(color);
            // A click on a widget embedded in a menu does not close the menu by itself.
            menu->close();
        });
        grid->addWidget(swatch, i / 5, i % 5);
    }
    auto* paletteAction = new QWidgetAction(menu);
    paletteAction->setDefaultWidget(paletteWidget);
    menu->addAction(paletteAction);
    menu->addAction(tr("&Other"), this, [this, chosen] {
        const QColor c = QColorDialog::getColor(Qt::white, this);
        // Cancelling the colour dialog yields an invalid colour, and the item then keeps what it
        // had.
        if (c.isValid())
            chosen(fromQColor(c));
    });
    button->setMenu(menu);
    return button;
}

void ItemColorsDialog::fillGrid()
{
    ColorGrid->beginUpdate();
    // The row count follows the list, so row i is item i from here on; the setters rely on that
    // when they use current_ for both.
    ColorGrid->setRowCount(int(items_.size()));
    for (int i = 0; i < items_.size(); ++i) {
        ColorGrid->setCell(0, i, items_[i].text);
        ColorGrid->setCellColors(0, i, toQColor(items_[i].background), toQColor(items_[i].font));
    }
    ColorGrid->endUpdate();
}

void ItemColorsDialog::showButtonColors()
{
    // Covers the -1 of no current row as well as an empty list.
    if (current_ < 0 || current_ >= items_.size())
        return;
    FColor->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(items_[current_].font).name()));
    BColor->setStyleSheet(QStringLiteral("background: %1;").arg(toQColor(items_[current_].background).name()));
}

// Qt reports row -1 when nothing is current; the buttons then go on showing the colours of the
// last row.
void ItemColorsDialog::selectRow(int row)
{
    // Loading the row's colours into the buttons is not a change.
    current_ = row;
    showButtonColors();
}

void ItemColorsDialog::setFontColor(WinColor color)
{
    if (current_ < 0 || current_ >= items_.size())
        return;
    items_[current_].font = color;
    // The cell takes both colours in one call, so the unchanged background is passed along with
    // the new font colour.
    ColorGrid->setCellColors(0, current_, toQColor(items_[current_].background), toQColor(color));
    showButtonColors();
}

void ItemColorsDialog::setBackgroundColor(WinColor color)
{
    if (current_ < 0 || current_ >= items_.size())
        return;
    items_[current_].background = color;
    ColorGrid->setCellColors(0, current_, toQColor(color), toQColor(items_[current_].font));
    showButtonColors();
}

void ItemColorsDialog::clearColors()
{
    // Resets every item, not just the current one, to the same colours a new ColorCode starts
    // with.
    for (ColorCode& item : items_) {
        item.background = kColorWindow;
        item.font = 0;
    }
    fillGrid();
    showButtonColors();
}

void ItemColorsDialog::okClick()
{
    // Both callbacks are optional, and calling an empty std::function would throw. Saving comes
    // first, so that the highlighting is redone after the codes have been written.
    if (saveColorCodes)
        saveColorCodes();
    if (refreshHighlighting)
        refreshHighlighting();
    accept();
}

void ItemColorsDialog::showEvent(QShowEvent* event)
{
    resize(std::max(257, keptWidth), height());
    QDialog::showEvent(event);
}

void ItemColorsDialog::hideEvent(QHideEvent* event)
{
    // Taken on hiding, so the width is kept however the dialog is closed. Hidden at 400 it opens
    // at 400 next time; hidden at 200 it opens at 257.
    keptWidth = std::max(257, width());
    QDialog::hideEvent(event);
}

} // namespace vx
