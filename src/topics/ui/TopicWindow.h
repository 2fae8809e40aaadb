// The topic window "Topic Modeling": the number of topics, Run, and the topic grid (one row per topic:
// its keywords, coherence, eigenvalue and frequencies). Docked into the main window's "Topics" page.
#pragma once

#include "mainwindow/DockableWindow.h"
#include "topics/TopicRun.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vx
{

class StringGrid;
class TopicOptionsDialog;
class TopicRunWindow;

enum TopicColumn {
    ColNo = 0,
    ColTopic,
    ColKeywords,
    ColOrder,
    ColCoherence,
    ColEigenvalue,
    ColFreq,
    ColCases,
    ColPercentCases,
    ColExceptions,
    ColCorrections,
    kTopicColumns
};

class TopicWindow : public DockableWindow
{
    Q_OBJECT
public:
    explicit TopicWindow(QWidget* mainWindow = nullptr);
    ~TopicWindow() override;

    // The Run command.
    void FindTopicsClick();
    // The NbTopics maximum: the included items / 5, at most 300; a larger value is lowered.
    void setTopicMaximum(int includedCount);
    void CheckButtons();
    // EXCEPTIONS and SPELLING CORRECTIONS are 300 pixels wide when a row has text in them, else hidden.
    void UpdateColumnVisibility();
    // FREQ, CASES and % CASES of one row from the engine's record frequencies.
    void UpdateFrequencies(int row);
    void SettingsBtnClick();
    void TopicOptionsBtnClick();

    StringGrid* grid() const { return grid_; }
    QSpinBox* nbTopics() const { return nbTopics_; }
    QPushButton* runButton() const { return runBtn_; }
    QPushButton* saveButton() const { return saveBtn_; }
    TopicRunWindow* runWindow() const { return runWindow_; }
    const QString& statusText() const { return status_; }
    const QString& modelTitle() const { return title_; }
    const QString& modelDescription() const { return description_; }

    // Where the run gets its items and counts (the engine; tests put a corpus in its place).
    std::function<std::unique_ptr<TopicRunSource>()> sourceFactory;
    // The record frequencies of the processed cases, one array per case (the engine's by default).
    std::function<std::vector<std::vector<double>>()> recordFrequencies;
    // The included items, sorted (IncludedList by default).
    std::function<QStringList()> includedItems;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void clearRows();
    void fillRows(const TopicRunOutcome& outcome);
    void GetTopicModelDescription(const TopicRunSettings& settings);

    QSpinBox* nbTopics_;
    QComboBox* correlType_;
    QPushButton* runBtn_;
    QPushButton* saveBtn_;
    QPushButton* settingsBtn_;
    QPushButton* optionsBtn_;
    StringGrid* grid_;
    QLabel* statusLabel_;
    TopicRunWindow* runWindow_;
    TopicOptionsDialog* options_ = nullptr;
    QString status_, title_, description_;
    std::vector<std::vector<double>> records_;
    bool recordsReady_ = false;
};

void registerTopicWindows();

} // namespace vx
