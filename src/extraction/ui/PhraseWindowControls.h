// The phrase window's controls: the bar of commands, the drop panel's host, the phrase grid and the right
// pages (comparison, overlaps), made and laid out in the window; the window connects them.
#pragma once

class QComboBox;
class QMenu;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace vx
{

class StringGrid;

struct PhraseWindowControls {
    // Makes the controls in window (which takes a vertical layout of them).
    explicit PhraseWindowControls(QWidget* window);

    QWidget* phraseBar;
    QToolButton* addPhraseBtn;
    QPushButton* settingsBtn;
    QToolButton* minCases;
    QMenu* minimumKinds; // the minimum's kinds under minCases
    QSpinBox* minFreq;
    QPushButton* findBtn;
    QPushButton* guidelines;
    QPushButton* retrieveBtn;
    QPushButton* filterBtn;
    QPushButton* verticalBtn;
    QPushButton* chartBtn;
    QPushButton* mapBtn;
    QPushButton* dendroBtn;
    QPushButton* crossBtn;
    QPushButton* tableauBtn;
    QComboBox* sortBy;
    QWidget* panel14; // the table commands: Keep, Save, Print
    QPushButton* keep;
    QPushButton* saveBtn;
    QPushButton* print;

    QSplitter* split;
    QWidget* dropHost;
    QToolButton* openDrop;
    StringGrid* grid;
    QTabWidget* rightNotebook;
    QWidget* comparisonPage;
    QTreeWidget* overlapTree;

private:
    void makeBar(QWidget* window);
    void makeSplit(QWidget* window);
};

} // namespace vx
