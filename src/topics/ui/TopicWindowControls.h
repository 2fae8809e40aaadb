// The topic window's controls: the command bar, the drop panel's host, the topic grid, the right panel
// (its two comparison charts and the suggestion page), the status line and the menus of the grid and the
// suggestion tree; made and laid out in the window, which connects them.
#pragma once

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;
class QBoxLayout;
class QTreeWidget;
class QWidget;

namespace vx
{

class ComparisonChart;
class Session;
class StringGrid;

struct TopicWindowControls {
    // Makes the controls in window (which takes a vertical layout of them); the charts count on session.
    TopicWindowControls(QWidget* window, Session& session);

    // The command bar.
    QWidget* phraseBar;
    QSpinBox* nbTopics;
    QPushButton* runBtn;
    QPushButton* multipleBtn;
    QPushButton* editBtn;
    QPushButton* deleteBtn;
    QPushButton* mergeBtn;
    QPushButton* retrievalBtn;
    QPushButton* infoBtn;
    QPushButton* mappingBtn;
    QPushButton* saveBtn;
    QPushButton* settingsBtn;
    QPushButton* optionsBtn;
    QComboBox* correlType;
    QSpinBox* noise; // shown only in developer mode
    QPushButton* savePhrasesBtn;
    QPushButton* printPhrasesBtn;
    QPushButton* keep3;
    QPushButton* crossTabBtn;
    QPushButton* dendro2Btn;
    QPushButton* tableauBtn;

    // The drop panel's host on the left, then the grid and the right panel.
    QSplitter* dropSplit;
    QWidget* dropHost;
    QToolButton* openDropBtn;
    QSplitter* split;
    StringGrid* grid;
    QWidget* rightPanel;
    // Closed: the "«" button over the upright caption; open: the notebook with its "»" corner button.
    QWidget* rightStrip;
    QToolButton* openRightBtn;
    QTabWidget* rightNotebook;
    QToolButton* closeRightBtn;
    QWidget* comparisonsPage;
    QSplitter* chartSplit;
    ComparisonChart* charts[2];
    QWidget* suggestionsPage;
    QLabel* levelStr;
    QSlider* confidence;
    QTreeWidget* suggestTree;
    StringGrid* hitGrid;
    QLabel* statusLabel;

    // The grid's menu ("PopupMenu1").
    QMenu* popup;
    QAction* copyText;
    QAction* copyHtml;
    QAction* copyBitmap;
    QAction* editTopic;
    QAction* deleteTopic;
    QAction* mergeTopic;
    QAction* splitTopic;
    QAction* kwicOfTopic;
    QAction* retrievalOfTopic;
    QAction* saveTopic;
    QAction* sortBySimilarity;
    QAction* hideMenus;
    QAction* topicInfo;

    // The suggestion tree's menu ("SuggestPopup").
    QMenu* suggestMenu;
    QMenu* addCurrentMenu;
    QAction* addAsException;
    QAction* addAsPhrase;
    QAction* addCurrent;
    QAction* addChecked;
    QAction* suggestKwic;
    QAction* saveSuggestedTopic;
    QAction* checkAll;
    QAction* uncheckAll;

private:
    void makeBar(QWidget* window);
    void makeDropHost();
    void makeGrid();
    void makeRightPanel(Session& session);
    void makeSuggestionsPage();
    void makeGridMenu(QWidget* window);
    void makeSuggestMenu(QWidget* window);
};

// The grid's columns.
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

// The right panel's and the drop panel's width when closed, and the right panel's when opened.
constexpr int kTopicClosedWidth = 25;
constexpr int kTopicOpenWidth = 450;
// The height of a comparison chart's bar: a chart on "<none>" keeps it.
constexpr int kTopicChartBarHeight = 33;

// A command button of a topic window's bar: named for the window's commands, with its hint, added to the bar.
QPushButton* addBarButton(QWidget* parent, QLayout* bar, const char* name, const QString& text, const QString& hint);

} // namespace vx
