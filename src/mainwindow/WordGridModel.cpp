// Rows, texts and orders of the Frequencies grid.
#include "mainwindow/WordGridModel.h"

#include "engine/lists/FastStringList.h"
#include "mainwindow/Services.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vx
{

namespace
{
    // Rank of a text that is not a category: after every listed category.
    constexpr qint64 kNotACategory = 100000000;

    // Turns a text into its sort position: the number stored with the matching category. Without
    // an index every text gets the same rank, which leaves the order to the caller's second key.
    qint64 dictionaryRank(const QString& text, const FastStringList* categoryIndex)
    {
        if (!categoryIndex)
            return kNotACategory;
        int index = -1;
        // The index is sorted but may fold case; only an exact match names the category.
        if (categoryIndex->Find(text, index)) {
            // The walk goes forward through the neighbours that compare equal. If the index holds
            // "ANIMAL" and "Animal" and folds case, the text "Animal" passes the first and takes
            // the number of the second.
            for (int i = index;
                 i < categoryIndex->count() && categoryIndex->compareStrings(categoryIndex->at(i), text) == 0; ++i)
                if (categoryIndex->at(i) == text)
                    return categoryIndex->object(i);
        }
        return kNotACategory;
    }

    int sign(int v)
    {
        return v < 0 ? -1 : (v > 0 ? 1 : 0);
    }

} // namespace

// nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives
// 4. NaN and infinities become 0, since converting them to qint64 is undefined.
qint64 roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    return qint64(std::nearbyint(value));
}

// Gives an empty text where no percentage exists, which sortByColumn recognises as an empty cell.
// The number is padded to three characters: 1 of 20 with no decimals gives two spaces and "5%",
// and 1 of 8 with one decimal gives "12.5%".
QString formatPercent(double numerator, double denominator, int decimals)
{
    if (denominator == 0 || !std::isfinite(numerator) || !std::isfinite(denominator))
        return QString();
    const double v = numerator / denominator * 100;
    // Finite inputs can still overflow in the division or the multiplication by 100.
    if (!std::isfinite(v))
        return QString();
    return QString::asprintf("%3.*f%%", std::clamp(decimals, 0, 9), v);
}

// Makes a key that sorts words by their endings: "sing" becomes "gnis" and "running" becomes
// "gninnur", so both fall under "gni". Surrogate pairs are copied in their original order, because
// a reversed pair is not a valid character and would be lost in UTF-8.
QByteArray reversedUtf8(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = text.size() - 1; i >= 0; --i) {
        if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()) {
            out.append(text[i - 1]);
            out.append(text[i]);
            --i;
        } else {
            out.append(text[i]);
        }
    }
    return out.toUtf8();
}

// Three-way comparison of two words, returning -1, 0 or 1. sortByColumn builds the same orders
// from precomputed keys, so a change to a mode here has to be made there too.
int compareFirstColumn(const QString& a, const QString& b, FirstColumnSort mode, const FastStringList* categoryIndex)
{
    switch (mode) {
    case FirstColumnSort::DictionaryOrder: {
        const qint64 ra = dictionaryRank(a, categoryIndex), rb = dictionaryRank(b, categoryIndex);
        if (ra != rb)
            return ra < rb ? -1 : 1;
        // Texts of equal rank, such as all those outside the categories, are ordered by their
        // UTF-8 bytes.
        return sign(a.toUtf8().compare(b.toUtf8()));
    }
    case FirstColumnSort::WordEnding:
        return sign(reversedUtf8(a).compare(reversedUtf8(b)));
    case FirstColumnSort::None:
        break;
    }
    return sign(QString::compare(a, b, Qt::CaseInsensitive));
}

// Translated when asked, so that the headers follow the interface's language.
QStringList WordGridModel::headers()
{
    // The positions must match the case numbers in text(), which produces the cells under these
    // headers.
    return { QString(), tr("FREQUENCY"), tr("% SHOWN"), tr("% PROCESSED"), tr("% TOTAL"), tr("NO. CASES"),
        tr("% CASES"), tr("TF \u2022 IDF") };
}

QStringList WordGridModel::comparisonHeaders()
{
    return { tr("Expected"), tr("Deviation"), tr("Z"), tr("P (2-tails)") };
}

// Cells are matched to rows by their present position, so they must be given in the current row
// order. Rows beyond the end of the list get empty cells. Once stored they belong to the row and
// move with it in a sort.
void WordGridModel::setComparison(const QList<QStringList>& cells)
{
    beginResetModel();
    columns_ = kComparisonColumns;
    for (int i = 0; i < rows_.size(); ++i)
        rows_[i].comparison = cells.value(i);
    endResetModel();
}

void WordGridModel::removeComparison()
{
    // Without comparison columns nothing changes, and the views are spared a reset that would drop
    // their selection.
    if (columns_ == kColumns)
        return;
    beginResetModel();
    columns_ = kColumns;
    for (Row& r : rows_)
        r.comparison.clear();
    endResetModel();
}

WordGridModel::WordGridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// Replaces all rows and takes copies of the totals, so later changes in results show only after
// another fill. columns_ is left alone: if comparison columns are on, they stay and are blank
// until setComparison is called again.
void WordGridModel::fill(const FastStringList& list, const AnalysisResults& results, int pctDecimals)
{
    beginResetModel();
    decimals_ = pctDecimals;
    rows_.clear();
    rows_.reserve(list.count());
    double sum = 0;
    for (int i = 0; i < list.count(); ++i) {
        Row r;
        r.word = list.at(i);
        r.frequency = list.GetStat(i, 1);
        r.cases = list.GetStat(i, 2);
        r.tfidf = list.GetStat(i, 5);
        // Only the listed rows are summed, which makes this the denominator of "% SHOWN"; the
        // other percentages use totals of the run.
        sum += r.frequency;
        rows_.push_back(std::move(r));
    }
    totals_.sumFrequencies = sum;
    totals_.wordsProcessed = double(results.wordsProcessed());
    totals_.totalWords = double(results.TotalWords);
    totals_.casesProcessed = double(results.CasesProcessed);
    endResetModel();
}

void WordGridModel::clear()
{
    beginResetModel();
    rows_.clear();
    totals_ = WordGridTotals();
    endResetModel();
}

void WordGridModel::setPctDecimals(int decimals)
{
    // Percentages are formatted when asked for, so no row changes, but the reset makes the views
    // fetch the texts again. Rows are not sorted again.
    beginResetModel();
    decimals_ = decimals;
    endResetModel();
}

// The one place where a cell's text is made; cell(), data() and the numeric sort all read it, so
// they agree on what is shown.
QString WordGridModel::text(const Row& r, int col) const
{
    switch (col) {
    case 0:
        return r.word;
    case 1:
        return QString::number(roundHalfEven(r.frequency));
    case 2:
        return formatPercent(r.frequency, totals_.sumFrequencies, decimals_);
    case 3:
        return formatPercent(r.frequency, totals_.wordsProcessed, decimals_);
    case 4:
        return formatPercent(r.frequency, totals_.totalWords, decimals_);
    case 5:
        return QString::number(roundHalfEven(r.cases));
    case 6:
        return formatPercent(r.cases, totals_.casesProcessed, decimals_);
    case 7:
        return std::isfinite(r.tfidf) ? QString::number(r.tfidf, 'f', 1) : QString();
    }
    // The first column after the fixed ones reads comparison entry 0. value() gives an empty text
    // when a row has too few entries.
    if (col >= kColumns && col < columns_)
        return r.comparison.value(col - kColumns);
    return QString();
}

// Addresses the grid with the header as row 0, so data row 0 is row 1 here, unlike data() and
// removeDataRow, which count from the first data row.
QString WordGridModel::cell(int col, int row) const
{
    if (col < 0 || col >= columns_)
        return QString();
    if (row == 0)
        return col < kColumns ? headers()[col] : comparisonHeaders()[col - kColumns];
    if (row < 1 || row > rows_.size())
        return QString();
    return text(rows_[row - 1], col);
}

// Sorts a list of row numbers first and moves the rows only at the end, so keys stay matched to
// rows_ while comparing.
void WordGridModel::sortByColumn(int col, bool ascending, FirstColumnSort mode, const FastStringList* categoryIndex)
{
    if (col < 0 || col >= columns_ || rows_.size() < 2)
        return;
    const int n = int(rows_.size());
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    if (col == 0) {
        // Keys computed once per row: comparisons then read bytes only.
        std::vector<QByteArray> keys(n);
        // Ranks stay 0 outside dictionary order, so the comparison then falls through to the keys.
        std::vector<qint64> ranks(n, 0);
        for (int i = 0; i < n; ++i) {
            const QString& w = rows_[i].word;
            switch (mode) {
            case FirstColumnSort::None:
                keys[i] = w.toCaseFolded().toUtf8();
                break;
            case FirstColumnSort::DictionaryOrder:
                ranks[i] = dictionaryRank(w, categoryIndex);
                keys[i] = w.toUtf8();
                break;
            case FirstColumnSort::WordEnding:
                keys[i] = reversedUtf8(w);
                break;
            }
        }
        auto less = [&](int a, int b) {
            if (ranks[a] != ranks[b])
                return ranks[a] < ranks[b];
            return keys[a] < keys[b];
        };
        // Descending swaps the arguments instead of reversing the result, so equal rows keep their
        // previous order in both directions.
        if (ascending)
            std::stable_sort(order.begin(), order.end(), less);
        else
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(b, a); });
    } else {
        // Columns sort by the number they show (so equal shown values keep their order); a cell that
        // shows nothing goes after every number.
        std::vector<double> keys(n);
        std::vector<char> empty(n, 0);
        for (int i = 0; i < n; ++i) {
            // The percent sign and the padding must go before the conversion. With one decimal
            // 12.31 and 12.34 both read "12.3%", become 12.3 and tie.
            QString t = text(rows_[i], col);
            if (t.endsWith('%'))
                t.chop(1);
            bool ok = false;
            keys[i] = t.trimmed().toDouble(&ok);
            empty[i] = !ok;
        }
        auto less = [&](int a, int b) {
            if (empty[a] != empty[b])
                return !empty[a];
            return keys[a] < keys[b];
        };
        if (ascending)
            std::stable_sort(order.begin(), order.end(), less);
        else
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(b, a); });
    }
    beginResetModel();
    QVector<Row> sorted;
    sorted.reserve(n);
    // order holds each row number once, so no row is moved from twice.
    for (int i : order)
        sorted.push_back(std::move(rows_[i]));
    rows_ = std::move(sorted);
    endResetModel();
}

void WordGridModel::removeDataRow(int dataRow)
{
    if (dataRow < 0 || dataRow >= rows_.size())
        return;
    // Must come before the removal, so that views can adjust their indexes. totals_ is not
    // touched, so the percentages of the remaining rows stay as they were.
    beginRemoveRows(QModelIndex(), dataRow, dataRow);
    rows_.remove(dataRow);
    endRemoveRows();
}

int WordGridModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows; a valid parent must give 0.
    return parent.isValid() ? 0 : int(rows_.size());
}

int WordGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant WordGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return QVariant();
    const int col = index.column(), row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return text(rows_[row], col);
    case Qt::TextAlignmentRole:
        return int((col == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // look_ is optional and is asked with zero-based data row and column. An invalid colour
        // yields an empty QVariant, which leaves the choice to the view.
        if (look_) {
            const Look l = look_(row, col);
            if (l.background.isValid())
                return l.background;
        }
        return QVariant();
    case Qt::ForegroundRole:
        if (look_) {
            const Look l = look_(row, col);
            if (l.foreground.isValid())
                return l.foreground;
        }
        return QVariant();
    case Qt::FontRole:
        if (look_ && look_(row, col).bold) {
            // Bold is set on a copy, so font_ stays usable for the other cells.
            QFont f = font_;
            f.setBold(true);
            return f;
        }
        return QVariant();
    }
    return QVariant();
}

QVariant WordGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Splits fixed and comparison headers as cell() does. Vertical headers get no text.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_)
        return section < kColumns ? headers()[section] : comparisonHeaders()[section - kColumns];
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

} // namespace vx
