// The rows of the Frequencies grid: the included or leftover words of the last run with frequency,
// percentages, number of cases and TF-IDF. Rows hold numbers only; texts are formatted when drawn,
// so lists of 100,000 words fill, sort and scroll at once.
#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QVector>

#include <functional>

namespace vx
{

class FastStringList;
struct AnalysisResults;

// Order of the first column once the "Special sort" menu was used.
enum class FirstColumnSort { None = 0, DictionaryOrder = 1, WordEnding = 2 };

// The run's totals the percentages divide by.
struct WordGridTotals {
    double sumFrequencies = 0; // of the list shown
    double wordsProcessed = 0; // tokens less exclusion hits
    double totalWords = 0;
    double casesProcessed = 0;
};

// Rounds to the nearest integer, a half to the even neighbour.
qint64 roundHalfEven(double value);
// "%3.<decimals>f%%" of numerator / denominator x 100; empty when it cannot be computed.
QString formatPercent(double numerator, double denominator, int decimals);
// The text reversed character by character (a surrogate pair kept whole), as UTF-8.
QByteArray reversedUtf8(const QString& text);
// WordGridCustomCompare: -1, 0 or 1 for ascending order in the given mode. categoryIndex gives each
// category its position in the dictionary tree (may be null).
int compareFirstColumn(const QString& a, const QString& b, FirstColumnSort mode, const FastStringList* categoryIndex);

class WordGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kColumns = 8;
    // With a comparison to a norm or frequency list: four more columns.
    static constexpr int kComparisonColumns = 12;
    static QStringList headers();
    static QStringList comparisonHeaders();

    explicit WordGridModel(QObject* parent = nullptr);

    // One row per list entry in list order (ShowWordCountSummary).
    void fill(const FastStringList& list, const AnalysisResults& results, int pctDecimals);
    void clear();
    void setPctDecimals(int decimals);
    int pctDecimals() const { return decimals_; }

    int dataRowCount() const { return int(rows_.size()); }
    // Grid coordinates: row 0 is the header row, data rows from 1.
    QString cell(int col, int row) const;
    QString word(int dataRow) const { return rows_.value(dataRow).word; }
    const WordGridTotals& totals() const { return totals_; }

    // Sorts the data rows (stable). Column 0 alphabetically without regard to case in mode None,
    // else by compareFirstColumn; columns 1 to 7 by their shown number.
    void sortByColumn(int col, bool ascending, FirstColumnSort mode, const FastStringList* categoryIndex);
    // Removes a data row (Ctrl+Delete).
    void removeDataRow(int dataRow);
    // The comparison columns: per data row its four cells (expected, deviation, z, p). Removing them
    // brings the grid back to its eight columns.
    void setComparison(const QList<QStringList>& cells);
    void removeComparison();
    bool hasComparison() const { return columns_ > kColumns; }

    // Colours, fonts by cell (data row, column), set by the view.
    struct Look {
        QColor background;
        QColor foreground;
        bool bold = false;
    };
    using LookHandler = std::function<Look(int dataRow, int col)>;
    void setLookHandler(LookHandler handler) { look_ = std::move(handler); }
    void setBaseFont(const QFont& font) { font_ = font; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row {
        QString word;
        double frequency = 0;
        double cases = 0;
        double tfidf = 0;
        QStringList comparison;
    };
    QString text(const Row& r, int col) const;

    QVector<Row> rows_;
    WordGridTotals totals_;
    int decimals_ = 1;
    int columns_ = kColumns;
    LookHandler look_;
    QFont font_;
};

} // namespace vx
