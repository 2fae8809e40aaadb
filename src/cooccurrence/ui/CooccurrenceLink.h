// The clustering drivers' link to the rest of the program: the last analysis run and the text engine as
// their source, and the shared progress window, stop flag, recount buttons and messages as their
// feedback. It sits here because the engine and data libraries still carry the widget stack.
#pragma once

#include "clustering/ClusterDrivers.h"

#include <QStringList>

#include <functional>

namespace vx
{

class FastStringList;
class Session;
struct ProgressState;

class EngineClusteringSource : public ClusteringSource
{
public:
    // The session's last run and project. For keywords the run's included list is sorted by text, for
    // cases by descending frequency.
    EngineClusteringSource(Session& session, bool forCases);
    std::vector<ClusterItem> includedItems() override;
    RunCounts runCounts() override;
    bool engineMatrix(const QString& items, EngineMatrixKind kind, const QString& unit, int window,
        const std::function<void(int row, const quint32* cells, int count)>& rowSink) override;
    std::vector<int> processedCases() override;
    std::vector<double> caseFrequencies(const QString& items, int caseNumber) override;
    QString caseDescription(int caseNumber) override;
    void beginCaseWalk() override;
    void endCaseWalk() override;

private:
    Session& session_;
    bool forCases_;
};

class WindowClusteringFeedback : public ClusteringFeedback
{
public:
    // status: the window's information panel; progress: the stop flag the user's Stop sets.
    WindowClusteringFeedback(ProgressState& progress, std::function<void(const QString&)> status);
    void setStatus(const QString& text) override;
    void showProgress(const QString& text, double percent) override;
    void setCooccurrenceProgress(double percent) override;
    void processEvents() override;
    void clearStop() override;
    bool stopRequested() override;
    void setRecountButtonsVisible(bool visible) override;
    void setBusyCursor(bool busy) override;
    void showMessage(const QString& text) override;
    void developerMessage(const QString& text) override;

private:
    ProgressState& progress_;
    std::function<void(const QString&)> status_;
    bool busy_ = false;
};

// Takes the items the user removed for the time being out of the run's included list; true when items
// are left.
bool RemoveTemporarilyRemovedItems(FastStringList& included, const QStringList& removed);

} // namespace vx
