// The "Experiment" window: a table of learning settings, each run for a list of feature counts through
// the classification window's own learn-and-validate command, so that every run lands in its history;
// the table is saved and loaded as ".wxp". "Option permutation" fills it with every combination of the
// options ticked.
#pragma once

#include "classification/Experiments.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace vx
{

class ClassificationExperiments;
class StringGrid;

class ExperimentWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ExperimentWindow(ClassificationExperiments& owner, QWidget* parent = nullptr);

    // Appends a row from the controls (the only row is reused while empty); fit fits the columns.
    void AddBtnClick(bool fit = true);
    // The permutation dialog (through the owner's dialog seam).
    void POBtnClick();
    // With all set every row goes, otherwise the selected ones; one empty row stays.
    void DeleteBtnClick(bool all = false);
    // Runs every row not yet executed (ignored while an experiment runs).
    void RunBtnClick();
    void StopBtnClick();
    void CheckButtons();
    // Empties the "Executed" cell of the current row, so that it runs again.
    void ResetExecuted();
    // Adds the elapsed-seconds column.
    void ShowElapsedColumn();
    // The table file: the dialogs go through chooseFile; false with *error.
    bool SaveTable(const QString& file, QString* error);
    bool LoadTable(const QString& file, QString* error);
    void SaveBtnClick();
    void LoadBtnClick();
    // Empties the table (header row and one empty row).
    void ClearTable();
    // The experiment meter.
    void setMeter(double percent);

    bool running() const { return running_; }
    bool stopRequested() const { return stop_; }
    // The data rows' cell texts, for the owner and the tests.
    QStringList rowTexts(int row) const;
    int dataRowCount() const;

    // The save and open dialogs (save?, caption, filter, folder); unset, the file dialogs.
    std::function<QString(bool save, const QString& caption, const QString& filter, const QString& folder)> chooseFile;

    QComboBox* Method;
    QComboBox* LearnUsing;
    QComboBox* Weighting;
    QSpinBox* NbK;
    QComboBox* Statistic;
    QComboBox* BaseStat;
    QLineEdit* Samples;
    QCheckBox* Optimization;
    QComboBox* Validation;
    QLabel* FileLabel;
    QLabel* VariableLabel;
    QLabel* ProgressLabel;
    QProgressBar* Gauge;
    QPushButton* AddBtn;
    QPushButton* PermuteBtn;
    QPushButton* DeleteBtn;
    QPushButton* RunBtn;
    QPushButton* StopBtn;
    QPushButton* SaveBtn;
    QPushButton* LoadBtn;
    StringGrid* HGrid;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void runRow(int row, int rows);
    void RunFeatureCountList(const QString& text, const QString& progress);
    bool rowEmpty(int row) const;

    ClassificationExperiments& owner_;
    QWidget* buttons_ = nullptr;
    QWidget* kPanel_ = nullptr;
    bool running_ = false;
    bool stop_ = false;
    QStringList failures_; // the runs of the batch that failed, told at its end
    QString folder_;
};

// "Option permutation": five groups of options; OK adds one experiment row per combination.
class PermuteDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PermuteDialog(QWidget* parent = nullptr);
    PermutationChoice choice() const;
    // Ticks every item of every group (the dialog's double click).
    void CheckAll();
    // The caption names the permutations the ticks make; OK needs at least one.
    void showChoiceCount();

    QList<QCheckBox*> Statistics, Base, Optimization, LearnUsing, Weighting;
    QPushButton* OkBtn;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace vx
