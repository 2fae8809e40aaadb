// The co-occurrence window ("Cooccurrences"): the user clusters the included keywords and categories of
// the last analysis run, or the cases, and reads the result as a dendrogram cut into clusters; further
// result pages (topics, maps, link diagram, proximity plot, statistics) are filled by the windows that
// own them. Docked into the main window's "Cooccurrences" page, or a free window. It computes only when
// one of its result pages is opened while its results are stale; option changes only mark them stale.
#pragma once

#include "clustering/ClusterDrivers.h"
#include "clustering/DendrogramDrawing.h"
#include "common/ui/DockableWindow.h"
#include "cooccurrence/ClusterResults.h"
#include "cooccurrence/CooccurrenceCommands.h"
#include "cooccurrence/CooccurrenceRules.h"
#include "cooccurrence/ui/CooccurrenceSettings.h"
#include "mainwindow/ui/CooccurrencePort.h"

#include <QList>
#include <QPair>
#include <QPoint>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace vx
{

class RunWindow;
class Session;
class ImageZoom;
struct MainState;
class MainWindowPort;
class AnalysisRunner;

class CooccurrenceWindow : public DockableWindow, public CooccurrencePort
{
    Q_OBJECT
public:
    // The window clusters the session's last run and project; it reads the main window's state (its
    // first activation, the developer features) and runs the analysis with the runner, which both
    // outlive it. Made for the main window, it docks into its dendrogram page, takes it to full screen,
    // and saves clusters into its model. The analysis runs on the clusters refresh the pages of `runs`.
    CooccurrenceWindow(Session& session, MainState& mainState, AnalysisRunner& runner, RunWindow& runs,
        MainWindowPort* form = nullptr);
    // The pages that the analysis runs of the window's commands refresh.
    RunWindow& runs;
    Session& session() const { return session_; }
    MainState& mainWindowState() const { return mainState_; }
    // The main window the window was made for, or nullptr.
    MainWindowPort* mainWindowPort() const { return form_; }
    ~CooccurrenceWindow() override;

    // ---- Controls (names as the settings and the other windows know them)
    QTabWidget* DendroNotebook = nullptr;
    QWidget* AdvOfficePage1 = nullptr;
    QWidget* PageDendrogram = nullptr;
    QWidget* PageTopic = nullptr;
    QWidget* Page2D = nullptr;
    QWidget* LinkPage = nullptr;
    QWidget* ProximityPage = nullptr;
    QWidget* PageStat = nullptr;
    QWidget* InfoPanel = nullptr;
    QLabel* InfoText = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton* StopButton = nullptr;

    QGroupBox* ChooseIndex = nullptr;
    QRadioButton* ClusterWord = nullptr;
    QRadioButton* ClusterRecords = nullptr;
    QLabel* ClusterOrderL = nullptr;
    QComboBox* ClusterOrder = nullptr;
    QComboBox* OccIndicator = nullptr;
    QLabel* WindowWordL = nullptr;
    QSpinBox* WindowWord = nullptr;
    QComboBox* WindowLimit = nullptr;
    QComboBox* Coefficient = nullptr;
    QCheckBox* isProbabilistic = nullptr;
    QComboBox* OldJaccardVersion = nullptr;
    QCheckBox* Reduce = nullptr;
    QSpinBox* WidthDendrogram = nullptr;
    QPushButton* AnchorBtn = nullptr;
    QWidget* WordClusterPanel = nullptr;
    QWidget* RecordClusterPanel = nullptr;
    QGroupBox* scalingBox = nullptr;
    QCheckBox* Animation = nullptr;
    QSpinBox* ToleranceValue = nullptr;
    QLineEdit* ToleranceV = nullptr;
    QRadioButton* Classic = nullptr;
    QRadioButton* RandomLocation = nullptr;
    QLineEdit* RandomSeed = nullptr;
    QListWidget* SeedHistory = nullptr;
    QSpinBox* MaxIterations = nullptr;
    QCheckBox* BoostOption = nullptr;
    QCheckBox* OptRSQ = nullptr;
    QCheckBox* NewAlgorithm = nullptr;

    QWidget* dendrogramBar = nullptr;
    QLabel* displayLabel = nullptr;
    QComboBox* Leaves = nullptr;
    QSpinBox* FontSize = nullptr;
    QToolButton* DZoomIn = nullptr;
    QToolButton* DZoomOut = nullptr;
    QToolButton* SearchDendro = nullptr;
    QToolButton* DendroBar = nullptr;
    QToolButton* ElGraphicButton4 = nullptr;
    QToolButton* SilhouetteBtn = nullptr;
    QSpinBox* NbCluster3 = nullptr;
    QSlider* clusterSlider = nullptr;
    QToolButton* SaveClusterBtn = nullptr;
    QToolButton* PrintDendo = nullptr;
    QToolButton* SaveDendro = nullptr;
    QToolButton* Keep1 = nullptr;
    QToolButton* CrosstabBtn = nullptr;
    QToolButton* SaveCaseClusterBtn = nullptr;
    QSplitter* DendroSplitter = nullptr;
    ImageZoom* WTree = nullptr;
    QWidget* RightPanel = nullptr;
    QWidget* TopRightPanel = nullptr;
    QWidget* MiddleRightPanel = nullptr;
    QWidget* BottomRightPanel = nullptr;
    QMenu* PopupDendro = nullptr;
    QAction* Copyasbitmap3 = nullptr;
    QAction* SaveImage1 = nullptr;
    QAction* PrintImage1 = nullptr;
    QAction* KeywordRetrieval1 = nullptr;
    QAction* SaveClusterCategory1 = nullptr;
    QAction* HideMenus1 = nullptr;

    // ---- State shared with the other windows of the subsystem
    bool ClusterResultsValid = false;
    bool Map2DValid = false;
    bool Map3DValid = false;
    bool GridsFilled = false;
    bool ComputeBusy = false;
    bool EscapePressed = false;
    bool WindowBusy = false;
    int SharedClusterCount = 0;
    int SimilarityIndexCode = 6;
    int ProbabilisticMode = 1;
    // The selected cluster: its labels, each between characters 31; empty without a selection.
    QString ClusterSelection;
    QString CopheneticText;
    // The labels of the clustered cases with their case numbers (the case list reads them).
    QList<QPair<QString, int>> CaseDescriptionList;
    const ClusterResults& results() const { return results_; }
    const DendrogramPicture& dendrogram() const { return picture_; }
    const QStringList& DendrogramLines() const { return picture_.lines; }
    // The hooks into later windows; set them before the window is shown.
    CooccurrenceCommands commands;

    // ---- Published operations
    void Attach(QWidget* host) override;
    void Detach() override;
    void FormActivate();
    // Frees the results; refused (a beep) while a scaling computation runs.
    void CloseWindow();
    void StopButtonClick();
    // The run on a change of page: clusters when a result page is opened while results are stale.
    void DendroNotebookChange(int page);
    void ReadMatrix(bool suppress);
    void ReadReducedMatrix();
    void SetMDSColor();
    void BoostBetweenClusters();
    void PaintDendrogram(QObject* sender = nullptr);
    // The redraw of the dendrogram picture.
    void redrawDendrogram();
    // A click on the picture at a point in picture pixels; the point is kept (the charts' variable
    // chooser clicks it again after the clustering it starts).
    void WTreeMouseDown(const QPoint& picturePoint);
    QPoint lastClickPoint;
    // The buttons of the dendrogram page for keyword or case clustering; commands without their hook
    // stay disabled.
    void SetAllButtons(bool on);
    void ReduceClick();
    void ShowStatusText(const QString& text);
    void ShowFullScreen();
    void RestoreForm();
    bool fullScreen() const { return fullScreen_; }
    // The options as the drivers take them.
    KeywordClusteringOptions keywordOptions() const;
    // The panel settings read when the window docks.
    const PanelSettings& panelSettings() const { return panels_; }

    // ---- CooccurrencePort
    void closeResults() override;
    void pageOpened() override;
    void showDendrogramOfKeywords() override;
    bool windowActive() const override;
    QProgressBar* gauge() const override;
    void topicWindowDocked() override;
    int occurrenceIndex() const override;
    // The cluster palette dialog; a change redraws the dendrogram and the maps.
    void ClusterPaletteClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Session& session_;
    MainState& mainState_;
    AnalysisRunner& runner_;
    MainWindowPort* form_;
    void connectControls();
    void applyStoredOptions();
    void storeOptions();
    void ClusterWordClick();
    void OccIndicatorChange();
    void CoefficientChange();
    void markStale(bool clustering, bool maps);
    void ToleranceValueChange();
    void FontSizeChange();
    void clusterSliderMoved(int position);
    void UpdateMappingTab(int itemCount);
    void compute();
    void fillPage(int page);
    void updateClusterLimits();
    void updateTabs();
    void PopupDendroPopup();
    void appendDendrogramToReport();
    int itemCountForMapping() const;
    bool clusteringWords() const;
    bool hasClusterPanels() const;

    ClusterResults results_;
    DendrogramPicture picture_;
    QStringList scheduleLines_;
    PanelSettings panels_;
    DendrogramPalettes palettes_;
    double maxItemFrequency_ = 0;
    bool activated_ = false;
    bool paintBusy_ = false;
    bool loadingMatrix_ = false;
    bool reloadMatrix_ = false;
    bool fullScreen_ = false;
    bool applying_ = false;
    bool rulesMapping_ = false;
    bool rulesTopic_ = false;
    int lastPage_ = 0;
};

// Registers the window as the global window "TDendrogram", which the main window docks into its
// "Cooccurrences" page.
void registerCooccurrenceWindows();

} // namespace vx
