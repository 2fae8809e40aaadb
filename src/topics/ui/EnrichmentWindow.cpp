// The enrichment's working window (see EnrichmentWindow.h).
#include "topics/ui/EnrichmentWindow.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/ProgramReporter.h"
#include "engine/options/TextProcessingOptions.h"

#include "common/environment/ProgramState.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "common/userio/WorkReporter.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelCommands.h"
#include "engine/run/Session.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "topics/TopicEditing.h"
#include "topics/TopicEnrichment.h"
#include "topics/ui/EngineEnrichmentSource.h"
#include "topics/ui/RowBorderDelegate.h"
#include "topics/ui/TopicWindowControls.h"

#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // Shows a topic enrichment in three grids and runs its further passes from buttons. The
    // enrichment, held by reference, keeps the data: a pass lowers the session's stop flag, works
    // on that object, and fillGrids then copies the results into the grids again. The word pass
    // first takes the thresholds from the boxes, and the button of the spelling pass stays hidden
    // until the word pass has run. Saving turns the enrichment into dictionary text and writes it
    // through the main window's model, or through a temporary model when there is no main window.
    QDoubleSpinBox* thresholdBox(QWidget* parent, const EnrichmentRange& range, double value, const char* name)
    {
        auto* box = new QDoubleSpinBox(parent);
        box->setObjectName(QLatin1String(name));
        // Decimals and range come before the value, because the box rounds and limits a value by
        // the settings in force when it is set. An option of 0.456 shows as 0.46, and
        // readThresholds would then write 0.46 back.
        box->setDecimals(2);
        box->setRange(range.minimum, range.maximum);
        box->setSingleStep(range.step);
        box->setValue(value);
        return box;
    }

    StringGrid* grid(QWidget* parent, const char* name, const QStringList& headings)
    {
        auto* g = new StringGrid(parent);
        g->setObjectName(QLatin1String(name));
        g->setColCount(int(headings.size()));
        // The heading row and one empty row, the same minimum that fillGrids keeps when there is
        // nothing to list.
        g->setRowCount(2);
        g->setFixedRows(1);
        g->setWordWrap(true);
        for (int c = 0; c < headings.size(); ++c)
            g->setCell(c, 0, headings[c]);
        return g;
    }
} // namespace

EnrichmentWindow::EnrichmentWindow(Session& session, const OptionStore& settings, ProgramSpellChecker& spelling,
    TopicEnrichment& enrichment, MainWindowPort* main, QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , enrichment_(enrichment)
    , main_(main)
{
    setWindowTitle(QStringLiteral("#"));
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QHBoxLayout;
    const auto tableButton = [&](const char* name, const QString& text, const QString& hint) {
        return addBarButton(this, panel, name, text, hint);
    };
    printPhrases_ = tableButton("PrintPhrasesBtn", tr("Print"), tr("Print table"));
    savePhrases_ = tableButton("SavePhrasesBtn", tr("Save"), tr("Save table"));
    appendButton_
        = tableButton("Keep3", tr("Keep"), tr("Append table to report\nPress SHIFT key to edit/enter description"));
    // The boxes start from the enrichment's options, but an edit reaches those options only when
    // Run is pressed.
    const EnrichmentOptions& o = enrichment.options;
    panel->addWidget(new QLabel(tr("Min R:"), this));
    minimumR_ = thresholdBox(this, minimumRRange(), o.minimumR, "MinimumR");
    panel->addWidget(minimumR_);
    panel->addWidget(new QLabel(tr("Score > "), this));
    minimumScore_ = thresholdBox(this, minimumScoreRange(), o.minimumScore, "MinimumScore");
    panel->addWidget(minimumScore_);
    panel->addWidget(new QLabel(tr("Ratio:"), this));
    minRatio_ = thresholdBox(this, minRatioRange(), o.minRatio, "MinRatio");
    panel->addWidget(minRatio_);
    panel->addWidget(new QLabel(tr("Context:"), this));
    contextL_ = new QSpinBox(this);
    contextL_->setObjectName(QStringLiteral("ContextL"));
    // A stored value outside the range is limited when it is set: 0 becomes 1 and 7 becomes 4.
    contextL_->setRange(1, 4);
    contextL_->setValue(o.contextL);
    panel->addWidget(contextL_);
    panel->addStretch();
    wordPassButton_ = new QPushButton(tr("Run"), this);
    wordPassButton_->setObjectName(QStringLiteral("Pass2btn"));
    misspellingsButton_ = new QPushButton(tr("Misspellings"), this);
    misspellingsButton_->setObjectName(QStringLiteral("Pass3Btn"));
    misspellingsButton_->hide();
    saveDict_ = new QPushButton(tr("Save Dict"), this);
    saveDict_->setObjectName(QStringLiteral("SaveDictBtn"));
    for (QPushButton* b : { wordPassButton_, misspellingsButton_, saveDict_ })
        panel->addWidget(b);
    // Tested once, when the window is built: without suggestions there is neither a word pass to
    // run nor a dictionary to save from here.
    wordPassButton_->setVisible(enrichment.suggestionsReady());
    saveDict_->setVisible(enrichment.suggestionsReady());
    layout->addLayout(panel);
    notebook_ = new QTabWidget(this);
    // Column for column the order of the enrichment's rows, since fillGrids copies by index. A
    // column added or moved there has to be changed here too.
    topicGrid_ = grid(notebook_, "STopicGrid",
        { "NO", "NAME", "KEYWORDS", "ASSOCIATED", "NOT ASSOCIATED", "WORDS", "NOT ASSOCIATED", "MISSPELLINGS", "" });
    dupGrid_ = grid(notebook_, "DupGrid", { "PHRASE", "SCORE", "CATEGORY", "JACCARD", "INCLUSION", "" });
    nonAssociationGrid_ = grid(notebook_, "DupGrid2", { "NOT ASSOCIATED PHRASE", "FROM TOPIC", "ASSOCIATED WITH" });
    // The delegate is a child of the grid, which deletes it, as setItemDelegate does not take
    // ownership. The grid pointer held by the test therefore lasts as long as the delegate.
    dupGrid_->setItemDelegate(
        new RowBorderDelegate([g = dupGrid_](int row) { return PhraseBorderAbove(*g, row); }, 1, dupGrid_));
    notebook_->addTab(topicGrid_, tr("Current"));
    notebook_->addTab(dupGrid_, tr("Duplicates"));
    notebook_->addTab(nonAssociationGrid_, tr("Non assocation"));
    layout->addWidget(notebook_, 1);
    connect(wordPassButton_, &QPushButton::clicked, this, &EnrichmentWindow::Pass2btnClick);
    connect(misspellingsButton_, &QPushButton::clicked, this, &EnrichmentWindow::Pass3BtnClick);
    connect(saveDict_, &QPushButton::clicked, this, [this] { SaveDictBtnClick(); });
    connect(printPhrases_, &QPushButton::clicked, this, &EnrichmentWindow::PrintPhrasesBtnClick);
    connect(savePhrases_, &QPushButton::clicked, this, &EnrichmentWindow::SavePhrasesBtnClick);
    connect(appendButton_, &QPushButton::clicked, this, &EnrichmentWindow::appendToReport);
    // Called only when the spelling pass starts, so opening the window does not load dictionaries.
    // It holds pointers to the checker, the session and the settings, which must outlive the
    // window. A caller may put another function in its place.
    speller = [c = &spelling, s = &session, o = &settings] { return programEnrichmentSpeller(*c, *s, *o); };
    resize(1200, 700);
    // Needs the three grids, so it comes after they are made.
    fillGrids();
}

void EnrichmentWindow::fillGrids()
{
    const TopicEnrichment& e = enrichment_;
    // The enrichment's row count already includes its heading row, so nothing is added here,
    // unlike for the two lists below.
    topicGrid_->setRowCount(std::max(2, e.rowCount()));
    // Row 0 of the enrichment goes over the headings set in the constructor. The items of a cell
    // are joined by line breaks, on which the fitting of widths and heights below relies.
    for (int r = 0; r < e.rowCount(); ++r)
        for (int c = 0; c < TopicEnrichment::kColumns; ++c)
            topicGrid_->setCell(c, r, e.row(r)[std::size_t(c)].join(QLatin1Char('\n')));
    // Set after the copy, which would otherwise write over it.
    if (!e.associatedHeading().isEmpty())
        topicGrid_->setCell(TopicEnrichment::ColAssociated, 0, e.associatedHeading());
    // One more for the heading: five duplicates make six rows. An empty list keeps two rows, the
    // heading and a blank one.
    dupGrid_->setRowCount(std::max(2, int(e.duplicates().size()) + 1));
    // The lists hold data only, so entry r goes to grid row r + 1 and the headings stay.
    for (std::size_t r = 0; r < e.duplicates().size(); ++r)
        for (int c = 0; c < 6; ++c)
            dupGrid_->setCell(c, int(r) + 1, e.duplicates()[r][std::size_t(c)]);
    nonAssociationGrid_->setRowCount(std::max(2, int(e.nonAssociations().size()) + 1));
    for (std::size_t r = 0; r < e.nonAssociations().size(); ++r)
        for (int c = 0; c < 3; ++c)
            nonAssociationGrid_->setCell(c, int(r) + 1, e.nonAssociations()[r][std::size_t(c)]);
    // Columns and rows as wide and high as their text.
    for (StringGrid* g : { topicGrid_, dupGrid_, nonAssociationGrid_ }) {
        const QFontMetrics m(g->font());
        for (int c = 0; c < g->colCount(); ++c) {
            // The widest single line plus 4 pixels, kept between 30 and 400: a longest line of 120
            // pixels gives 124, one of 600 gives 400. Each line of a cell is measured by itself,
            // as the whole text would come out far too wide.
            int width = 30;
            for (int r = 0; r < g->rowCount(); ++r)
                for (const QString& line : g->cell(c, r).split(QLatin1Char('\n')))
                    width = std::max(width, m.horizontalAdvance(line) + 4);
            g->setColWidth(c, std::min(width, 400));
        }
        // The cell with the most lines sets the row's height. Three items hold two breaks and
        // count as three lines; with a font 15 pixels high that makes 49 pixels, unless the
        // default height is greater.
        for (int r = g->fixedRows(); r < g->rowCount(); ++r) {
            int lines = 1;
            for (int c = 0; c < g->colCount(); ++c)
                lines = std::max(lines, int(g->cell(c, r).count(QLatin1Char('\n'))) + 1);
            g->setRowHeight(r, std::max(g->defaultRowHeight(), lines * m.height() + 4));
        }
    }
}

void EnrichmentWindow::appendToReport()
{
    if (notebook_->currentWidget() != topicGrid_)
        return;
    try {
        session_.data().Reports().AddGridPage(tr("Topics"), QString(), false, *topicGrid_);
    } catch (const std::exception& e) {
        // Shown here because Qt does not support exceptions that leave a slot.
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void EnrichmentWindow::SavePhrasesBtnClick()
{
    // The cast holds because all three pages of the notebook are string grids; a page of another
    // type would need a test first.
    auto* grid = static_cast<StringGrid*>(notebook_->currentWidget());
    SaveTableToDisk(
        session_.settings(), session_.project(), session_.progress(), true, QStringLiteral("Topics"), false, *grid);
}

void EnrichmentWindow::PrintPhrasesBtnClick()
{
    if (notebook_->currentWidget() == topicGrid_)
        PrintTheGrid(tr("Topics"), topicGrid_);
}

// Run alone calls this. Values changed afterwards stay in the boxes, and neither the spelling pass
// nor saving takes them up before the next Run.
void EnrichmentWindow::readThresholds()
{
    enrichment_.options.minimumR = minimumR_->value();
    enrichment_.options.minimumScore = minimumScore_->value();
    enrichment_.options.minRatio = minRatio_->value();
    enrichment_.options.contextL = contextL_->value();
}

void EnrichmentWindow::Pass2btnClick()
{
    // An enrichment without a source or progress can be shown but not worked on, so the click does
    // nothing.
    if (!enrichment_.source || !enrichment_.progress)
        return;
    readThresholds();
    // A stop asked for during an earlier pass would otherwise still stand when this one begins.
    session_.progress().StopRequested = false;
    enrichment_.processSegmentsForWords();
    enrichment_.progress->show(QString(), 0, false);
    fillGrids();
    misspellingsButton_->show();
}

void EnrichmentWindow::Pass3BtnClick()
{
    if (!enrichment_.source || !enrichment_.progress)
        return;
    session_.progress().StopRequested = false;
    // With no speller function set, the pass gets an EnrichmentSpeller whose functions are unset.
    enrichment_.findMisspellings(speller ? speller() : EnrichmentSpeller {});
    enrichment_.progress->show(QString(), 0, false);
    fillGrids();
}

// An empty result stands both for a cancelled choice and for a model that was not written. The
// main window and its dictionary panel may each be absent; the steps that need them are then left
// out.
QString EnrichmentWindow::SaveDictBtnClick()
{
    MainWindowPort* form = main_;
    DictionaryTreePanel* panel = form ? form->dictionaryTreePanel() : nullptr;
    QString file;
    // When set, this function replaces the dialog, and an empty answer from it counts as a cancel.
    if (chooseModelFile) {
        file = chooseModelFile();
    } else {
        QFileDialog save(this, tr("Save topic as dictionary"), session_.program().ModelsFolder,
            tr("Categorization model files (*.wmodel)"));
        save.setAcceptMode(QFileDialog::AcceptSave);
        // Added by the dialog when the name has no suffix: "topics" becomes "topics.wmodel".
        save.setDefaultSuffix(QStringLiteral("wmodel"));
        if (save.exec() == QDialog::Accepted && !save.selectedFiles().isEmpty())
            file = save.selectedFiles().first();
    }
    if (file.isEmpty())
        return QString();
    // The save-topics dialog's defaults: weights, suggested items, exceptions and misspellings.
    QStringList corrections;
    // One call gives both the dictionary text and the corrections, so the two belong to the same
    // state of the enrichment.
    const QStringList text = enrichment_.dictionaryText({}, &corrections);
    // Declared before the temporary model that is built with it, so it is also destroyed after
    // that model.
    ProgramReporter scratchReporter(session_.progress());
    CategorizationModel scratch { session_.options(), session_.dictionaryLists(), scratchReporter };
    CategorizationModel& model = form ? form->model() : scratch;
    // The open model is saved with its own substitutions before the list takes the corrections.
    const QString written = SaveEnrichedTopicsModel(model, text, corrections, file, [panel] {
        // With no current model in the panel there is nothing to save first, and the step is
        // passed over.
        if (panel && !panel->commands().currentModel().isEmpty())
            panel->commands().SaveCategorizationDlgClick();
    });
    // The panel moves to the new model only once a file has been written; after a failure it keeps
    // the one it had. The list is filled before the change is announced, which goes by the bare
    // file name, such as "topics.wmodel" without its folder.
    if (!written.isEmpty() && panel) {
        panel->commands().setCurrentModel(written);
        panel->commands().FillCategorizationList(written);
        panel->commands().CategorizationListChange(QFileInfo(written).fileName());
        panel->refresh();
    }
    return written;
}

} // namespace vx
