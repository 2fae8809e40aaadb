// The topic window's commands on its topics: retrieval and keyword-in-context of the current row's
// keywords; the crosstab, the co-occurrence window and the Tableau export on the topics as a temporary
// dictionary (engine session 2); the map with the topics in place of the categorization model; the
// detailed results; and the table's save, print, report and copy commands. Each command on the topics
// gives the main analysis back afterwards, also after an error.
#pragma once

#include "topics/TopicEditing.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QWidget;

namespace vx
{

class ChartPanel;
class DockableWindow;
struct MainState;
class MainWindowPort;
class ModelCommands;
class OptionStore;
class RunWindow;
class Session;
struct TopicRunState;
struct TopicWindowControls;

class TopicCommands
{
public:
    // What the commands read of their window: the window itself (the parent of their dialogs), its
    // controls, its last run, the keywords of the topic its charts show, the title and description of its
    // model (for the report), and the main window it was made for (none for a window alone).
    struct WindowState {
        QWidget& widget;
        const TopicWindowControls& controls;
        const TopicRunState& run;
        const QString& chartTopic;
        const QString& title;
        const QString& description;
        MainWindowPort* mainWindow;
    };

    // The commands act on the window's grid and its last run, on the session's project and engine; the
    // main window's state says whether the developer features are on.
    TopicCommands(
        const WindowState& window, Session& session, OptionStore& settings, const MainState& main, RunWindow& runs);

    // The grid's rows as the cells of topics.
    std::vector<TopicCells> topicCells() const;
    // The topics as the temporary dictionary of an analysis run on engine session 2 (their corrections
    // as its substitutions); the caller restores the main analysis afterwards.
    void PrepareTempDict();
    // Retrieval and keyword-in-context take the current row's keywords; the crosstab, the co-occurrence
    // window and the Tableau export run on the topics as a temporary dictionary; the map puts the topics
    // in place of the categorization model while its dialog is open.
    void retrieveTopic();
    void showTopicInContext();
    void CrossTabBtnClick();
    void Dendro2BtnClick();
    void TableauBtnClick();
    void MappingBtnClick();
    // "Get detailled results": the loadings, summary and scree plot of the last run; "Topic info...": the
    // pair table of the current row's items. Both modal.
    void InfoBtnClick();
    void TopicInfoClick();
    // "Search" of a chart's menu: retrieval of the topic's keywords in the cases of the clicked value.
    void searchValueCases(const QString& variable, const QString& label);
    // The unit of retrieval: the co-occurrence window's choice (0 documents, 1 paragraphs, 2 sentences).
    int retrievalUnit(bool keywords) const;
    // "Save table", "Print table" and "Append table to report".
    void SavePhrasesBtnClick();
    void PrintPhrasesBtnClick(QPagedPaintDevice* device = nullptr);
    void appendGridToReport();
    // The copy commands of the grid's menu.
    void CopyTableAsText();
    void CopyTableAsHtml();
    void CopyTableAsBitmap();

    // Where the commands go (the program's windows by default): keyword retrieval (codes separated by
    // character 31, unit, filter "variable TAB value", the least number of codes to match),
    // keyword-in-context on a pattern, the map dialog (source, items, items ticked), the Tableau export,
    // and the windows shown free-standing until hidden (crosstab, co-occurrence).
    std::function<void(const QString& codes, int unit, const QString& filter, int atLeast)> retrieveCodes;
    std::function<void(const QString& pattern)> showContexts;
    std::function<void(int source, const QStringList& items, const QStringList& ticked)> mapItems;
    std::function<void()> exportToTableau;
    std::function<void(QWidget&)> runUntilHidden;
    // The program's chart panel, which the crosstab on the topics shows in its comparison pane when the
    // developer features are on.
    std::function<ChartPanel*()> chartPanel;
    // The model commands whose model the map puts aside (the main window's by default).
    std::function<ModelCommands*()> modelCommands;

private:
    // PrepareTempDict, then the command on the topics' session; the main analysis back afterwards.
    void onTopicSession(const std::function<void()>& command);
    // The window free-standing on the topics' session until the user closes it.
    void showFreeOnTopics(DockableWindow* window, const std::function<void()>& open);

    WindowState window_;
    const TopicWindowControls& ui_;
    Session& session_;
    OptionStore& settings_;
    const MainState& main_;
    // The main window's pages, which the analysis runs on the topics refresh.
    RunWindow& runs_;
};

} // namespace vx
