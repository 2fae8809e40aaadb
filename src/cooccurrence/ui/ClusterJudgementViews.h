// The silhouette window ("Silhouette Analysis") of the co-occurrence window's clustering, the cophenetic
// correlation shown after each clustering, and the registration of the co-occurrence window's maps,
// statistics and judgement pages.
#pragma once

#include "clustering/ClusterJudgement.h"

#include <QDialog>

class QLabel;
class QSpinBox;
class QTableWidget;

namespace vx
{

class Chart;
class CooccurrenceWindow;

// The proximity of items i < j (from 1) as the judgement reads it: the similarity of "CROSSDAT.2", moved
// into 0..1 ((1 + sqrt s) / 2, or (1 - sqrt |s|) / 2 when negative) for the adjusted phi coefficient.
std::function<double(int, int)> JudgementProximity(const QString& workFolder, bool adjustedPhi, int& itemCount);

// ComputeCopheneticCorrelation: 0 unless the window's clustering is current.
double ComputeCopheneticCorrelation(CooccurrenceWindow* window);

class SilhouetteWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SilhouetteWindow(CooccurrenceWindow* window, QWidget* parent = nullptr);
    QSpinBox* NbCluster = nullptr;
    QTableWidget* SilGrid = nullptr;
    Chart* Chart1 = nullptr;
    QLabel* Title = nullptr;
    const SilhouetteResult& result() const { return result_; }
    // The report lines of the computations since the window opened.
    const QStringList& reportLines() const { return report_; }
    void ComputeSilhouette();

private:
    CooccurrenceWindow* window_;
    SilhouetteResult result_;
    QStringList report_;
    bool busy_ = false;
};

// Sets the co-occurrence window's hooks for the "Mapping" and "Statistics " pages, the agglomeration
// grid, the silhouette window and the cophenetic correlation.
void installConceptMaps(CooccurrenceWindow* window);

} // namespace vx
