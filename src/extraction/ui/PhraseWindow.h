// The phrase finder (the main window's phrase page): the phrase grid of the last extraction, its
// minimum, the dictionary commands, contexts, the overlap tree and the settings.
#pragma once

#include "extraction/DictionaryPhrases.h"
#include "extraction/FoundPhrases.h"
#include "extraction/PhraseRun.h"
#include "extraction/PhraseWorkFiles.h"
#include "mainwindow/DockableWindow.h"

#include <functional>

class QMenu;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class QComboBox;

namespace vx
{

class StringGrid;
class CategorizationModel;

class PhraseWindow : public DockableWindow
{
    Q_OBJECT
public:
    explicit PhraseWindow(QWidget* mainWindow = nullptr);

    // Search: asks first when no exclusion list is active, then runs.
    void FindPhrasesBtnClick();
    // The extraction run. Every exit gives the bar and the pages back; a failure is reported once.
    void NewFindPhrasesBtnClick();
    void MinFreqPhraseChange();
    // The minimum's kind: false "Min frequency:", true "Min cases:" (which filters at once).
    void setMinimumCountsCases(bool cases);
    bool minimumCountsCases() const { return minCasesTag_ == 1; }
    void ToExclusion2Click();
    void ToCategorization2Click();
    void PhraseKwicClick();
    void SettingsBtnClick();
    void SavePhrasesBtnClick();
    void Find3Click();
    // The overlap tree of the current row's phrase.
    void fillOverlapTree();
    // Rows with fewer words than the minimum / more than the maximum leave the grid.
    void removeRowsByLength(int minWords, int maxWords);
    // "% CASES" again from the current case count (the phrase page shown after the cases changed).
    void recomputeCasePercents(qint64 cases);

    bool PhrasesAvailable() const { return phrasesAvailable_; }
    StringGrid* grid() const { return grid_; }
    QTreeWidget* overlapTree() const { return overlapTree_; }
    QTabWidget* rightNotebook() const { return rightNotebook_; }
    QWidget* phraseBar() const { return phraseBar_; }
    const FoundPhrases& foundPhrases() const { return found_; }
    const PhraseWorkFile& positions() const { return positions_; }
    const PhraseWorkFile& sections() const { return sections_; }
    // GetPhraseRecords: attaches to the phrase's entry the cases "Hits.pos" lists for it.
    void GetPhraseRecords(const QString& phrase);
    // GetPhraseOverlaps: the overlap list of the phrase.
    QStringList GetPhraseOverlaps(const QString& phrase) const;
    QString statusText() const { return statusText_; }
    // Shows a phrase list as a run would (the grid filled from it); the work files stay as they are.
    void showPhrases(const FoundPhrases& phrases, qint64 processedCases);
    QStringList selectedPhrases() const;

    // The dictionaries of the main window (none in tests of the window alone).
    std::function<CategorizationModel*()> model;
    // What the overlap search asks of the dictionaries (the engine's exclusions by default).
    PhraseWordTests wordTests;

private:
    void fillGrid(qint64 processedCases);
    void fitColumns(int phraseWidth);
    void gridMenu(const QPoint& at);
    void deleteRows(QList<int> rows);
    void setBusy(bool busy);

    QWidget *mainWindow_, *phraseBar_;
    QToolButton *minCases_, *addPhraseBtn_;
    QSpinBox* minFreq_;
    QPushButton *findBtn_, *settingsBtn_, *guidelines_, *retrieveBtn_, *saveBtn_;
    QComboBox* sortBy_;
    QWidget* panel14_;
    StringGrid* grid_;
    QTabWidget* rightNotebook_;
    QTreeWidget* overlapTree_;
    QMenu* popup_;
    int minCasesTag_ = 0;
    bool phrasesAvailable_ = false;
    bool running_ = false;
    qint64 processedCases_ = 0;
    QString statusText_;
    FoundPhrases found_;
    DictionaryPhrases dictionaryPhrases_;
    PhraseWorkFile positions_, sections_;
};

// Registers the phrase window ("TPhraseDlg") and the extraction settings with the program's windows.
void registerExtractionWindows();

} // namespace vx
