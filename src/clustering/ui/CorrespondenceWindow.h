// "Correspondence Analysis": the crosstab's groups and words (or categories) as points of a 2-D map and a
// statistics text. The user picks the pair of axes, shrinks or enlarges the group points, removes points
// (the analysis is computed again without them) and sends a word to keyword-in-context, retrieval, a
// chart of its crosstab row or the exclusion list. Shown modally by the crosstab window.
#pragma once

#include "clustering/CorrespondenceTable.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSlider;
class QTabWidget;
class QToolButton;

namespace vx
{

class ScatterMap;

// What the window does with one word or category of the map.
struct CorrespondenceHooks {
    std::function<void(const QString& item)> keywordInContext;
    std::function<void(const QString& item)> keywordRetrieval;
    std::function<void(const QString& item)> plot;
    std::function<void(const QString& item)> toExclusionList;
    // True for the category names of the categorization dictionary (they cannot be excluded).
    std::function<bool(const QString& item)> isCategory;
};

class CorrespondenceWindow : public QDialog
{
    Q_OBJECT
public:
    CorrespondenceWindow(CorrespondenceSource source, CorrespondenceHooks hooks, QWidget* parent = nullptr);

    // Builds the table without the removed groups and items, analyses it, writes the statistics and,
    // with draw, redraws the map. Answers false (with the message shown) when the analysis failed.
    bool ComputePCO(bool draw);
    void Redraw2D(bool fromSlider = false);
    // The commands of the point menu on one entry.
    void removeEntry(const QString& label, bool isGroup);
    // The menu of the points under a view position of the map (nullptr when nothing is there).
    QMenu* pointMenu(const QPoint& mapPosition);
    // The "CLASSES" / "ITEMS" list of the points under a view position.
    QString itemsAtText(const QPoint& mapPosition) const;

    const CorrespondenceRun& lastRun() const { return run_; }
    const CorrespondenceTable& table() const { return table_; }

    QTabWidget* Pages = nullptr;
    ScatterMap* Chart1 = nullptr;
    QComboBox* AxisChooser = nullptr;
    QLabel* AxisLabel = nullptr;
    QCheckBox* ShowKeywords = nullptr;
    QCheckBox* ShowGroups = nullptr;
    QSlider* GroupSlider = nullptr;
    QToolButton* ZoomIn = nullptr;
    QToolButton* ListBtn = nullptr;
    QPlainTextEdit* ItemList = nullptr;
    QPlainTextEdit* Memo = nullptr;

    // Where messages go (tests read them).
    std::function<void(const QString&)> showError;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void printStatistics();
    void copyMap();
    QImage currentPicture();

    CorrespondenceTable table_;
    CorrespondenceHooks hooks_;
    CorrespondenceRun run_;
    ca::CaOptions options_;
    bool firstShow_ = true;
    QPoint lastMove_;
};

} // namespace vx
