// The two modal views of a topic model: "Get detailled results" (the loadings of every item on every
// topic in blocks of dominant topic and, after a factor analysis, the eigenvalue summary and the scree
// plot) and "Topic info..." (a square table of one topic's items with a pair measure).
#pragma once

#include "topics/TopicViews.h"

#include <QDialog>

#include <functional>

class QListWidget;
class QMenu;
class QPagedPaintDevice;
class QPrintPreviewDialog;
class QPushButton;
class QTabWidget;

namespace vx
{

class Chart;
class Session;
class StringGrid;
struct TopicRunState;

class TopicModelView : public QDialog
{
    Q_OBJECT
public:
    // The view reads the work files of the session's program and the switches of the run that wrote them.
    TopicModelView(Session& session, const TopicRunState& run, QWidget* parent = nullptr);

    // Set by the opener: the next activation builds the view.
    bool fillPending = false;
    // Reads the last run's result file of the work folder ("NMF.OUT" after NNMF, else "FACTORS.OUT").
    // False (with a message) when it cannot be read.
    bool BuildView();
    // The buttons act on the page shown: the grid of the page or the scree plot.
    void KeepBtnClick();
    void SaveBtnClick();
    // A grid page prints its grid (on the device, or a printer chosen); the scree plot opens the
    // chart's print preview, from which it is printed (on the device, when one is given, at once).
    void PrintBtnClick(QPagedPaintDevice* device = nullptr);
    // Shows the print preview modally (tests work it instead).
    std::function<void(QPrintPreviewDialog&)> showPrintPreview;
    void CopyChartAsBitmap();
    void CopyChartAsSvg();

    QTabWidget* notebook() const { return notebook_; }
    StringGrid* loadingsGrid() const { return aGrid_; }
    StringGrid* summaryGrid() const { return bGrid_; }
    Chart* screePlot() const { return chart_; }
    QPushButton* copyChartButton() const { return copyChart_; }
    const LoadingsView& view() const { return view_; }
    // A data row (grid row 2 on) whose dominant topic follows a lower one opens a block: a black line
    // 2 pixels wide is drawn above it.
    bool BlockBorderAbove(int row) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void notebookChange(int page);
    Session& session_;
    const TopicRunState& run_;
    QTabWidget* notebook_;
    StringGrid* aGrid_;
    StringGrid* bGrid_;
    Chart* chart_;
    QPushButton *keepBtn_, *saveBtn_, *printBtn_, *copyChart_;
    QMenu* chartMenu_;
    LoadingsView view_;
    double minWeight_ = 0.25;
};

class TopicStatDialog : public QDialog
{
    Q_OBJECT
public:
    // The tables come from the work files of the session's program and the last run's matrix names.
    TopicStatDialog(Session& session, const TopicRunState& run, QWidget* parent = nullptr);

    // The keyword text of the topic; fills the table and shows the dialog modally unless show is false.
    void Execute(const QString& keywords, bool show = true);
    // The table for the chosen metric ("Correlation", "Jaccard", "Inclusion") from the work folder.
    void FillTable();
    // The mean of the selection's non-empty cells, 3 decimals, as the caption.
    void showSelectionAverage();

    StringGrid* grid() const { return cGrid_; }
    QListWidget* metricList() const { return lbMetric_; }

private:
    Session& session_;
    const TopicRunState& run_;
    StringGrid* cGrid_;
    QListWidget* lbMetric_;
    QString items_;
};

} // namespace vx
