// The Frequencies grid view: colours, sorting, selection and the selected-word routines.
#include "mainwindow/ui/WordGrid.h"

#include "common/look/Colors.h"
#include "common/ui/StringGrid.h"
#include "engine/lists/FastStringList.h"
#include "mainwindow/MainState.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace vx
{

namespace
{
    // Stored colours are 0x00BBGGRR.
    QColor fromWinColor(quint32 bgr)
    {
        // The lowest byte is red and the third one blue, so the bytes are taken apart from the low
        // end: 0xF5E4D6 gives red 0xD6, green 0xE4, blue 0xF5, a pale blue.
        return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    }

    // Looks the text up in the category index. A grid without an index and an empty cell both
    // count as no category, so callers need not test for either; the position Find reports is not
    // used.
    bool isCategory(const FastStringList* index, const QString& text)
    {
        if (!index || text.isEmpty())
            return false;
        int at = -1;
        return index->Find(text, at);
    }

    // Draws every cell with the colours of the grid's rules instead of the style's selection colours.
    class WordCellDelegate : public QStyledItemDelegate
    {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        // The base class paint is not called, so the cell shows only what is drawn here: fill,
        // then text. Colours come from the model's background and foreground roles, with the
        // palette's base and black where a role is unset. A rule in wordCellLook therefore shows
        // even on a selected row.
        void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            QStyleOptionViewItem opt(option);
            initStyleOption(&opt, index);
            const QVariant bg = index.data(Qt::BackgroundRole);
            const QVariant fg = index.data(Qt::ForegroundRole);
            QColor back = bg.isValid() ? bg.value<QColor>() : opt.palette.color(QPalette::Base);
            QColor fore = fg.isValid() ? fg.value<QColor>() : QColor(Qt::black);
            painter->fillRect(opt.rect, back);
            painter->setPen(fore);
            painter->setFont(opt.font);
            // Four pixels stay free on each side, and the text is elided to this narrower width,
            // so it cannot run into the next cell.
            const QRect r = opt.rect.adjusted(4, 0, -4, 0);
            painter->drawText(
                r, int(opt.displayAlignment), opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, r.width()));
        }
    };
} // namespace

QColor bandedRowColor()
{
    return fromWinColor(0xF5E4D6);
}

QColor guidelineSelectionColor()
{
    return fromWinColor(0xD69772);
}

// The rules run from weak to strong, and later ones overwrite earlier ones. With guidelines on,
// row 1 is white and row 2 banded; a selected row takes the guideline selection colour instead,
// and the current cell takes the highlight colour over both. Moving the test for the current cell
// up would let the selection hide it.
WordGridModel::Look wordCellLook(const WordCellInput& in, const QPalette& palette)
{
    WordGridModel::Look look;
    // An untouched Look carries no colours of the grid's own, so neither selection nor banding
    // reaches the clipboard.
    if (in.copying)
        return look;
    if (in.gridRow == 0) {
        look.bold = true;
        return look;
    }
    if (in.guidelines) {
        look.background = (in.gridRow % 2 == 1) ? QColor(Qt::white) : bandedRowColor();
        if (in.selected) {
            look.background = guidelineSelectionColor();
            look.foreground = readableTextOn(look.background, palette.color(QPalette::HighlightedText));
        }
    } else if (in.col == 0 && in.selected) {
        look.background = palette.color(QPalette::Dark);
        look.foreground
            = readableTextOn(look.background, in.flat ? palette.color(QPalette::HighlightedText) : QColor(Qt::black));
    } else if (in.selected) {
        // The active row in the highlight colour.
        look.background = palette.color(QPalette::Highlight);
        look.foreground = readableTextOn(look.background, palette.color(QPalette::HighlightedText));
    }
    // Bold is set apart from the colours, so a category name stays bold when its row is selected
    // or current. In the leftover list no name is made bold.
    if (in.col == 0 && in.currentList != WordListChoice::Leftover && in.isCategory)
        look.bold = true;
    if (in.current) {
        look.background = palette.color(QPalette::Highlight);
        look.foreground = readableTextOn(look.background, Qt::black);
    }
    return look;
}

// Time counts from finished(), not from the last accept(). If rows 3 to 5 were handled until 1000,
// the same rows are dropped at 1099 and accepted at 1100, while rows 3 to 6 pass at once. A
// dropped change leaves the remembered rows and time alone. The starting rows of -2 match no real
// change, since selectionChanged passes 0 or more.
bool SelectionChangeFilter::accept(int top, int bottom, qint64 nowMs)
{
    if (top == top_ && bottom == bottom_ && nowMs - lastTime_ < kWindowMs)
        return false;
    top_ = top;
    bottom_ = bottom;
    return true;
}

WordGrid::WordGrid(MainState& state, QWidget* parent)
    : QTableView(parent)
    , state_(state)
    , model_(new WordGridModel(this))
{
    setObjectName(QStringLiteral("WordGrid"));
    // Supplies the milliseconds that filter_ compares, so it has to run before the first selection
    // change arrives.
    clock_.start();
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(12);
    setFont(f);
    model_->setBaseFont(f);
    setModel(model_);
    // The view does not take ownership of a delegate; the parent given here is what deletes it.
    setItemDelegate(new WordCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setShowGrid(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(19);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(85);
    horizontalHeader()->setSectionsClickable(true);
    QFont hf = f;
    hf.setBold(true);
    horizontalHeader()->setFont(hf);
    horizontalHeader()->setHighlightSections(false);
    setColumnWidth(0, 125);
    // Wide enough for the captions in the bold header font.
    const QFontMetrics hm(hf);
    // Column 0 keeps its fixed 125 pixels. The others get the caption's width plus 16, but at
    // least 85: a caption of 60 pixels gives 85, one of 80 gives 96.
    for (int c = 1; c < WordGridModel::kColumns; ++c)
        setColumnWidth(c, std::max(85, hm.horizontalAdvance(WordGridModel::headers()[c]) + 16));
    // A second click on the same header turns the order round; another column starts ascending.
    // sortCol_ is -1 at first, so the first click sorts ascending too.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        const bool ascending = (col == sortCol_) ? !sortAscending_ : true;
        sortOnHeader(col, ascending);
    });
    // The model knows nothing of selection, current cell or buttons, so it asks here. All of it is
    // read at the moment of the call, which is why a change of such state needs only a repaint.
    // Model rows count from 0 and grid rows from 1, hence the shift.
    model_->setLookHandler([this](int dataRow, int col) {
        WordCellInput in;
        in.gridRow = dataRow + 1;
        in.col = col;
        in.selected = selectionModel() && selectionModel()->isRowSelected(dataRow, QModelIndex());
        const QModelIndex cur = currentIndex();
        in.current = cur.isValid() && cur.row() == dataRow && cur.column() == col;
        in.guidelines = guidelines_;
        in.flat = flat_;
        in.copying = copying_;
        in.currentList = currentList_;
        // The test for column 0 comes first and spares the other columns the lookup.
        in.isCategory = col == 0 && isCategory(categoryIndex_, model_->word(dataRow));
        return wordCellLook(in, palette());
    });
}

int WordGrid::currentGridRow() const
{
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? cur.row() + 1 : 0;
}

// Moves the current cell but leaves the selection as it is, and keeps the current column, or takes
// column 0 when there is none. Rows outside 1 to gridRowCount() - 1 are ignored; in an empty grid
// the count is 1, so even row 1 is refused.
void WordGrid::setCurrentGridRow(int row)
{
    if (row < 1 || row >= gridRowCount())
        return;
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    selectionModel()->setCurrentIndex(model_->index(row - 1, col), QItemSelectionModel::NoUpdate);
}

QList<int> WordGrid::selectedGridRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows << i.row() + 1;
    // The selection model promises no order. selectionChanged takes the first and last entries as
    // top and bottom, and the selection handler gets its words in this order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool WordGrid::isGridRowSelected(int row) const
{
    return row >= 1 && selectionModel()->isRowSelected(row - 1, QModelIndex());
}

void WordGrid::clearRowSelection()
{
    selectionModel()->clearSelection();
}

// Adds the whole row to the selection; callers that want it alone call clearRowSelection first.
void WordGrid::selectGridRow(int row)
{
    if (row < 1 || row >= gridRowCount())
        return;
    selectionModel()->select(model_->index(row - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void WordGrid::setGuidelines(bool on)
{
    guidelines_ = on;
    viewport()->update();
}

// sorting_ stays set until the rows are in place and row 1 is current, so that selectionChangedNow
// ignores selection changes raised on the way. The special order in mode_ applies to column 0
// only; other columns are sorted without it.
void WordGrid::sortOnHeader(int col, bool ascending)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sorting_ = true;
    if (captionHandler)
        captionHandler(tr("Sorting grid"));
    model_->sortByColumn(col, ascending, col == 0 ? mode_ : FirstColumnSort::None, categoryIndex_);
    sortCol_ = col;
    sortAscending_ = ascending;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(col, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    setCurrentGridRow(1);
    QApplication::restoreOverrideCursor();
    sorting_ = false;
    if (captionHandler)
        captionHandler(tr("Finished sorting"));
}

void WordGrid::sortColumn0(FirstColumnSort mode)
{
    // The mode is kept, so later clicks on the header of column 0 sort by the same special order,
    // the next one descending.
    mode_ = mode;
    sortOnHeader(0, true);
}

void WordGrid::sortDictionaryOrder()
{
    sortColumn0(FirstColumnSort::DictionaryOrder);
}

void WordGrid::sortWordEnding()
{
    sortColumn0(FirstColumnSort::WordEnding);
}

// With rows 2 and 3 selected and 3 current, a plain click on 5 leaves only 5, Ctrl+click on 5
// gives 2, 3 and 5, and a click on 3 keeps both. Ctrl+click never deselects a row.
void WordGrid::clickCell(int row, int col, bool ctrlDown)
{
    try {
        if (col != 0 || row < 1 || row >= gridRowCount())
            return;
        if (row != currentGridRow() || (ctrlDown && !isGridRowSelected(row))) {
            if (!ctrlDown)
                clearRowSelection();
            setCurrentGridRow(row);
            selectGridRow(row);
        }
        lastClicked_ = row;
        // Needed when the clicked row is current but not selected, as after a sort, which sets the
        // current row without selecting it; the block above is skipped then.
        selectGridRow(row);
    } catch (const std::exception&) {
        // Only the grid's selection is set here.
    }
}

void WordGrid::selectionChangedNow(int top, int bottom)
{
    // Tested before the filter, so that an ignored change is not remembered as handled.
    if (pagePreparation || state_.ListChangeLocked || sorting_)
        return;
    if (!filter_.accept(top, bottom, clock_.elapsed()))
        return;
    // Keeps selection changes that the handler itself causes from running it again. The lock is
    // shared through MainState, so it must be released on failure too, which the catch below
    // ensures.
    state_.ListChangeLocked = true;
    try {
        ++handled_;
        if (selectionHandler) {
            QStringList words;
            for (int r : selectedGridRows())
                words << cell(0, r).trimmed();
            selectionHandler(words);
        }
    } catch (const std::exception&) {
        // What the selection shows elsewhere is a courtesy; the list is unlocked below all the same.
    }
    state_.ListChangeLocked = false;
    // Taken after the work, so a slow handler does not use up the filter's time window.
    filter_.finished(clock_.elapsed());
}

// Left clicks in column 0 go to clickCell alone and bypass Qt's own selection, so Shift there acts
// as a plain click. Other columns and buttons keep the standard behaviour.
void WordGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index.column() == 0 && event->button() == Qt::LeftButton) {
        clickCell(index.row() + 1, 0, event->modifiers() & Qt::ControlModifier);
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void WordGrid::keyPressEvent(QKeyEvent* event)
{
    // The modifiers must be exactly Ctrl. The key is consumed even when the conditions below
    // forbid the deletion.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        const int row = currentGridRow();
        if (row >= 1 && currentList_ == WordListChoice::Included && !state_.FirstActivation && deleteHandler)
            deleteHandler(row);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void WordGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // The base class goes first; then the whole selection is read anew, since the arguments hold
    // only the difference. An empty selection is reported as rows 0 and 0.
    QTableView::selectionChanged(selected, deselected);
    const QList<int> rows = selectedGridRows();
    viewport()->update();
    selectionChangedNow(rows.isEmpty() ? 0 : rows.first(), rows.isEmpty() ? 0 : rows.last());
}

QString GetSelectedWords(QTableView* grid, QTreeWidget* tree, const QString& separator, int row)
{
    QStringList parts;
    if (grid && grid->model() && grid->selectionModel()) {
        QList<int> rows;
        for (const QModelIndex& i : grid->selectionModel()->selectedRows())
            rows << i.row() + 1;
        // With rows 2 and 4 selected, a `row` of 3 gives 2, 3, 4; a row already selected is not
        // taken twice, and -1 adds nothing.
        if (row >= 1 && !rows.contains(row) && row <= grid->model()->rowCount())
            rows << row;
        std::sort(rows.begin(), rows.end());
        for (int r : rows)
            parts << grid->model()->index(r - 1, 0).data().toString().trimmed();
    }
    if (tree && tree->isVisible()) {
        QTreeWidgetItemIterator it(tree);
        bool first = true;
        for (; *it; ++it) {
            if (first) {
                first = false;
                continue;
            }
            const QString text = (*it)->text(0);
            // A checked "risk factor (12)" yields "risk factor".
            if ((*it)->checkState(0) == Qt::Checked && text.contains('('))
                parts << text.left(text.indexOf('(')).trimmed();
        }
    }
    QString result = parts.join(separator);
    // Works on the joined text, so blanks in the separator and in the tree's texts are replaced as
    // well.
    if (grid && grid->objectName() == QLatin1String("PhraseGrid"))
        result.replace(' ', '_');
    return result;
}

QString GetSelectedGridWords(QTableView* grid, const QString& separator)
{
    if (!grid || !grid->model() || !grid->selectionModel())
        return QString();
    QList<int> rows;
    for (const QModelIndex& i : grid->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    // The current row stands in only for an empty selection; with neither, the result is an empty
    // string.
    if (rows.isEmpty() && grid->currentIndex().isValid())
        rows << grid->currentIndex().row();
    QStringList parts;
    for (int r : rows)
        parts << grid->model()->index(r, 0).data().toString().trimmed();
    QString result = parts.join(separator);
    if (grid->objectName() == QLatin1String("PhraseGrid"))
        result.replace(' ', '_');
    return result;
}

void SetVerticalHeaders(bool vertical, StringGrid* grid)
{
    if (!grid)
        return;
    if (vertical) {
        QFont bold = grid->font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        int widest = 0;
        // Upright captions need as much height as they are wide, so the widest one in bold, with a
        // "W" as margin, sets the row height. Column 0 does not count.
        for (int c = 1; c < grid->colCount(); ++c)
            widest = std::max(widest, fm.horizontalAdvance(grid->cell(c, 0) + QLatin1Char('W')));
        grid->setRowHeight(0, widest);
    } else {
        grid->setRowHeight(0, grid->rowHeight(1));
    }
}

QString StripLeadingTabs(const QString& text)
{
    QString s = text;
    // Two TABs before "ab" are both removed, but a text of two TABs keeps one, so a text that is
    // not empty never becomes empty.
    while (s.size() >= 2 && s.startsWith('\t'))
        s.remove(0, 1);
    return s;
}

} // namespace vx
