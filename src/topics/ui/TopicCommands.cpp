// The topic window's commands on its topics (see TopicCommands.h).
#include "topics/ui/TopicCommands.h"

#include "common/environment/ProgramState.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "crosstab/table/CrosstabChoices.h"
#include "crosstab/ui/ChartPanel.h"
#include "crosstab/ui/CrosstabPanes.h"
#include "crosstab/ui/CrosstabWindow.h"
#include "data/periods/DatePeriods.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "engine/dictionary/CategoryTree.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelCommands.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "extraction/ui/ExtractionSettingsDialog.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/CooccurrencePort.h"
#include "mainwindow/ui/CrosstabPort.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WordGrid.h"
#include "topics/TopicComputation.h"
#include "topics/TopicRunState.h"
#include "topics/ui/TopicModelViews.h"
#include "topics/ui/TopicWindowControls.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace vx
{

namespace
{
    // The topic's items as codes of retrieval (character 31 between them; a phrase's blanks as "_").
    QString retrievalCodes(const QString& keywords)
    {
        // The items "income tax" and "budget" give "income_tax", character 31, "budget". Without
        // the "_" a phrase would not keep to the form the codes need.
        QStringList codes;
        for (const QString& item : SplitKeywords(keywords))
            codes << QString(item).replace(QLatin1Char(' '), QLatin1Char('_'));
        return codes.join(QChar(31));
    }
} // namespace

TopicCommands::TopicCommands(
    const WindowState& window, Session& session, OptionStore& settings, const MainState& main, RunWindow& runs)
    : window_(window)
    , ui_(window.controls)
    , session_(session)
    , settings_(settings)
    , main_(main)
    , runs_(runs)
{
}

// Row 0 holds the headings, so entry i of the result is grid row i + 1. Rows without keywords are
// passed on too.
std::vector<TopicCells> TopicCommands::topicCells() const
{
    std::vector<TopicCells> rows;
    for (int r = 1; r < ui_.grid->rowCount(); ++r)
        rows.push_back({ ui_.grid->cell(ColNo, r), ui_.grid->cell(ColTopic, r), ui_.grid->cell(ColKeywords, r),
            ui_.grid->cell(ColExceptions, r), ui_.grid->cell(ColCorrections, r) });
    return rows;
}

// Runs the topics' session but does not bring the main analysis back; onTopicSession calls it and
// sees to that.
void TopicCommands::PrepareTempDict()
{
    QStringList substitutions;
    // This call also fills the substitutions, so it has to come before the session that uses them.
    const QStringList text = TopicsToDictionaryText(
        topicCells(), currentExtractionSettings(settings_).topicWeights, window_.run.TopicWordTable, &substitutions);
    // Engine session 2 with the topics as its dictionary and their corrections as its substitutions.
    ProgramReporter reporter(session_.progress());
    RunDictionarySession(session_, runs_, reporter, EngineInstance::Topics, TempDictionaryLinesOf(text), substitutions);
}

void TopicCommands::onTopicSession(const std::function<void()>& command)
{
    // The main window's word grid is not redrawn while the topics' session is in place.
    MainWindowPort* form = window_.mainWindow;
    // The command may keep a window open for long. Should the grid be deleted meanwhile, the
    // pointer turns null and the second test below skips it.
    QPointer<QWidget> words = form ? form->wordGrid() : nullptr;
    if (words)
        words->setUpdatesEnabled(false);
    ProgramReporter reporter(session_.progress());
    RunThenRestoreMainAnalysis(session_, runs_, reporter, [&] {
        // The session must be in place before the command, which works on the topics' results. The
        // main analysis is restored after the command returns.
        PrepareTempDict();
        command();
    });
    if (words)
        words->setUpdatesEnabled(true);
}

void TopicCommands::showFreeOnTopics(DockableWindow* window, const std::function<void()>& open)
{
    onTopicSession([&] {
        // Without a window the open function is not run, so the callers' functions can use their
        // port without testing it. The session is still run and the main analysis restored.
        if (window)
            ShowDetachedUntilHidden(*window, open, runUntilHidden);
    });
}

int TopicCommands::retrievalUnit(bool keywords) const
{
    // "Same case", "Same document": documents; "Same paragraph": paragraphs; "Same sentence", "Window
    // of n words": sentences (documents without keywords).
    const CooccurrencePort* cooccurrence = cooccurrencePort();
    // With no co-occurrence window the index is -1 and the unit falls to 0, documents. Index 3
    // gives 2 with keywords but 0 without, while index 2 gives 1 either way.
    switch (cooccurrence ? cooccurrence->occurrenceIndex() : -1) {
    case 2:
        return 1;
    case 3:
    case 4:
        return keywords ? 2 : 0;
    default:
        return 0;
    }
}

void TopicCommands::searchValueCases(const QString& variable, const QString& label)
{
    // A topic picked in the chart goes before the current row of the grid.
    const QString keywords
        = window_.chartTopic.isEmpty() ? ui_.grid->cell(ColKeywords, ui_.grid->currentGridRow()) : window_.chartTopic;
    // Empty keywords do not end the search, unlike in retrieveTopic: the cases of the value are
    // then looked for by documents or paragraphs. The filter is the variable and the label with a
    // tab between them.
    if (retrieveCodes)
        retrieveCodes(
            retrievalCodes(keywords), retrievalUnit(!keywords.isEmpty()), variable + QLatin1Char('\t') + label, 2);
}

void TopicCommands::retrieveTopic()
{
    const int row = ui_.grid->currentGridRow();
    const QString keywords = row >= 1 ? ui_.grid->cell(ColKeywords, row) : QString();
    // No current data row gives empty keywords, so this one test covers a missing row and a blank
    // topic alike.
    if (keywords.trimmed().isEmpty() || !retrieveCodes)
        return;
    retrieveCodes(retrievalCodes(keywords), retrievalUnit(true), QString(), 2);
}

void TopicCommands::showTopicInContext()
{
    const int row = ui_.grid->currentGridRow();
    if (row < 1 || !showContexts)
        return;
    QStringList items;
    // The phrases take the same "_" form as in retrievalCodes, but the items are joined by
    // semicolons: "income_tax;budget".
    for (const QString& item : SplitKeywords(ui_.grid->cell(ColKeywords, row)))
        items << QString(item).replace(QLatin1Char(' '), QLatin1Char('_'));
    if (!items.isEmpty())
        showContexts(items.join(QLatin1Char(';')));
}

void TopicCommands::CrossTabBtnClick()
{
    CrosstabPort* port = crosstabPort();
    // Null when the port is not a CrosstabWindow. The port is then still shown, without the
    // sorting and the charts.
    auto* crosstab = dynamic_cast<CrosstabWindow*>(port);
    // With the developer features the chart panel charts the topics in the crosstab's comparison pane;
    // afterwards it is taken off and goes back where it was (also after an error).
    ChartPanel* panel = crosstab && main_.DeveloperFeatures && chartPanel ? chartPanel() : nullptr;
    // The panel's host is noted before the window opens, and the destructor puts the panel back
    // when the command ends. The guarded pointers turn null if one of the widgets is deleted in
    // between.
    struct PanelBack {
        QPointer<ChartPanel> panel;
        QPointer<QWidget> home;
        QPointer<QWidget> pane;
        ~PanelBack()
        {
            // Acts only while the panel still sits in the comparison pane. If it never got there,
            // or has since moved elsewhere, it is left where it is.
            if (!panel || !pane || panel->host() != pane.data())
                return;
            if (home) {
                panel->Attach(home);
            } else {
                // A panel that had no host before has nowhere to return to, so it is taken off and
                // hidden.
                panel->Detach();
                panel->hide();
            }
        }
    } back { panel, panel ? panel->host() : nullptr, crosstab ? crosstab->ComparisonHost : nullptr };
    showFreeOnTopics(crosstab ? static_cast<DockableWindow*>(crosstab) : dynamic_cast<DockableWindow*>(port),
        [port, crosstab, panel] {
            // The topics stand by keyword frequency.
            if (crosstab) {
                // The same steps as for a choice by hand: the list drops down, an entry is picked,
                // the change is handled.
                crosstab->SortTableListDropDown();
                crosstab->SortTableList->setCurrentIndex(int(SortOrder::KeywordFrequency));
                crosstab->SortTableListChange();
            }
            // Reset before the page is shown, as a table computed for the main analysis does not
            // hold for the topics.
            port->resetCrosstabComputed();
            port->crosstabPageShown();
            // The pane takes the panel once the window shows.
            if (panel)
                QTimer::singleShot(0, crosstab, [crosstab] {
                    crosstab->RefreshCrossTabButtons();
                    crosstab->panes().DisplayCharts();
                });
        });
}

void TopicCommands::Dendro2BtnClick()
{
    CooccurrencePort* port = cooccurrencePort();
    showFreeOnTopics(dynamic_cast<DockableWindow*>(port), [port] { port->showDendrogramOfKeywords(); });
}

void TopicCommands::TableauBtnClick()
{
    // Tested before the session, so no analysis is run when there is nothing to export with.
    if (!exportToTableau)
        return;
    onTopicSession([this] { exportToTableau(); });
}

// Works on the main analysis, not on the topics' session: the topics become the tree of the open
// model, the analysis is run and mapped, and the model put aside is then restored and run again.
void TopicCommands::MappingBtnClick()
{
    ModelCommands* commands = modelCommands ? modelCommands() : nullptr;
    if (!mapItems || !commands || ui_.grid->cell(ColKeywords, 1).isEmpty())
        return;
    // The items are the topics' categories; the selected rows' are ticked.
    const QStringList text = TopicsToDictionaryText(topicCells(), true, window_.run.TopicWordTable, nullptr);
    QStringList items;
    // Category lines start at the margin and the lines below them with a tab, so what remains is
    // one item per category.
    for (const QString& line : text)
        if (!line.startsWith(QLatin1Char('\t')))
            items << line;
    QStringList ticked;
    const QModelIndexList selected = ui_.grid->selectionModel()->selectedRows();
    // Model rows leave out the fixed ones: with one fixed row, model row 2 is grid row 3 and takes
    // items[2]. A row beyond the list gives an empty name instead of failing.
    for (const QModelIndex& index : selected)
        ticked << items.value(index.row() + ui_.grid->fixedRows() - 1);
    // With no whole row selected, the current row is ticked instead.
    if (ticked.isEmpty())
        ticked << items.value(ui_.grid->currentGridRow() - 1);

    // The current model is put aside while the topics are the categorization dictionary.
    if (!commands->SaveCurrentDict()) {
        // Returns before the guard below exists, so nothing is restored that was not put aside.
        ShowErrorMessage(
            QCoreApplication::translate("TopicCommands", "The categorization model cannot be kept aside for the map."));
        return;
    }
    CategorizationModel& model = commands->model();
    ProgramReporter reporter(session_.progress());
    // Made only after the model was put aside, so it always has something to restore. It stands
    // after the reporter and is destroyed before it, which matters because its last analysis still
    // reports through it.
    struct Back {
        ModelCommands& commands;
        Session& session;
        RunWindow& runs;
        WorkReporter& reporter;
        ~Back()
        {
            // An exception must not leave a destructor, as that would end the program; it is shown
            // instead.
            try {
                commands.RestoreCurrentDict();
                commands.model().markChanged();
                RunSessionAnalysis(session, runs, reporter);
            } catch (const std::exception& e) {
                ShowErrorMessage(QString::fromUtf8(e.what()));
            }
        }
    } back { *commands, session_, runs_, reporter };
    try {
        model.tree = CategoryTree::fromLines(text);
        model.canSelect = false;
        TextProcessingOptions& o = model.options();
        o.CategorizationActive = true;
        o.IncludeLevel = 1;
        o.CatOnly = false;
        o.AsShown = 0;
        o.Overlap = true;
        o.MaxItems = false;
        o.ForceExclude = false;
        o.ForceInclude = CheckState::Unchecked;
        o.ForceExclude2 = false;
        // Marked after the tree and the options are set and before the run, so that the analysis
        // takes up the changed model.
        model.markChanged();
        session_.project().DatePeriods.PeriodKind = -1;
        RunSessionAnalysis(session_, runs_, reporter);
        // Has to finish before the function ends, because the guard then takes the topics' tree
        // away.
        mapItems(3, items, ticked);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void TopicCommands::InfoBtnClick()
{
    TopicModelView view(session_, window_.run, &window_.widget);
    // Set before exec, which returns only when the view is closed.
    view.fillPending = true;
    view.exec();
}

void TopicCommands::TopicInfoClick()
{
    const int row = ui_.grid->currentGridRow();
    if (row < 1)
        return;
    TopicStatDialog dialog(session_, window_.run, &window_.widget);
    dialog.Execute(ui_.grid->cell(ColKeywords, row));
}

void TopicCommands::SavePhrasesBtnClick()
{
    SaveTableToDisk(
        session_.settings(), session_.project(), session_.progress(), true, QStringLiteral("Topics"), true, *ui_.grid);
}

void TopicCommands::PrintPhrasesBtnClick(QPagedPaintDevice* device)
{
    const ExtractionSettings options = currentExtractionSettings(settings_);
    static const char* const units[] = { "by Document", "by Paragraph", "by Sentence" };
    // With 20 topics, a segment choice of 1 and a loading of 0.3 the title reads "Extraction of 20
    // topics by Paragraph (loading >= 0.30)". The clamp keeps a stored choice within the three
    // names: 5 reads as "by Sentence".
    const QString title = QStringLiteral("Extraction of %1 topics %2 (loading >= %3)")
                              .arg(ui_.nbTopics->value())
                              .arg(QString::fromLatin1(units[std::clamp(options.segmentBy, 0, 2)]))
                              .arg(QString::number(options.loading, 'f', 2));
    PrintTheGrid(title, ui_.grid, device);
}

void TopicCommands::appendGridToReport()
{
    try {
        session_.data().Reports().AddGridPage(window_.title, window_.description, false, *ui_.grid);
    } catch (const std::exception& e) {
        // A report that cannot take the page gives a message, and the grid is left as it is.
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void TopicCommands::CopyTableAsText()
{
    QRect block = ui_.grid->selectedBlock();
    // Without a valid selected block the whole grid is copied.
    QApplication::clipboard()->setText(block.isValid() ? ui_.grid->blockToText(block) : ui_.grid->toText());
}

void TopicCommands::CopyTableAsHtml()
{
    CopyGridToClipboard(ui_.grid);
}

void TopicCommands::CopyTableAsBitmap()
{
    // Drawn without a current row, which comes back afterwards.
    const int row = ui_.grid->currentGridRow();
    // The selection and the current cell are two separate things in Qt, and both would show in the
    // picture, so both are cleared.
    ui_.grid->clearSelection();
    ui_.grid->setCurrentIndex(QModelIndex());
    CopyGridAsPicture(ui_.grid);
    // A heading row or no current row is not selected again.
    if (row >= ui_.grid->fixedRows())
        ui_.grid->selectGridRow(row);
}

} // namespace vx
