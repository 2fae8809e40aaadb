// The topic window driven through its widgets on the planted corpus: the minimum of 20 items, the topic
// maximum, a run that fills the grid with FREQ, CASES and % CASES equal to a numpy recomputation, Stop,
// the right panel and its settings, the charts following the row, sorting, copying, printing, "Hide
// menus", row heights, the options dialog's enabled controls, and the enrichment's names, keywords and
// suggestion tree on a corpus with planted phrases.
// batchRunning(), menusHidden(), similarityOrder(), topicGrid(), wordPassButton(), misspellingsButton(),
// commEstimate(), communalityLabel(), heywood() and typeOfAnalysis() stay for these tests alone: they read the state
// and controls a user sees.
#include "topics/ui/TopicWindow.h"
#include "common/text/DictionaryLists.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "topics/TopicComputation.h"
#include "topics/TopicEnrichment.h"
#include "topics/TopicRunState.h"
#include "topics/ui/EnrichmentWindow.h"
#include "topics/ui/TopicCommands.h"
#include "topics/ui/TopicOptionsDialog.h"
#include "topics/ui/TopicRightPanel.h"
#include "topics/ui/TopicRunWindow.h"
#include "topics/ui/TopicSuggestions.h"

#include "RecordingReporter.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/InputLineDialog.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/userio/ScriptedDialogs.h"
#include "common/userio/UserDialogs.h"
#include "crosstab/ui/ComparisonChart.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/ui/reports/ReportStores.h"
#include "data/window/SpellChecker.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelFile.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/ProgramSettings.h"

#include "TestSupport.h"
#include "engine/run/ProgramSession.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

#include <stdexcept>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

struct Corpus {
    QStringList items;
    std::vector<QStringList> documents; // words in order
    std::vector<QSet<QString>> paragraphs;
    QStringList texts; // each document's lines
};

Corpus readCorpus(const QString& name = QStringLiteral("topics/planted.txt"))
{
    Corpus c;
    QFile f(vxtest::fixture(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QSet<QString> words;
    QStringList document;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) {
            if (!document.isEmpty())
                c.documents.push_back(document);
            document.clear();
            continue;
        }
        const QStringList tokens = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (document.isEmpty())
            c.texts << QString();
        c.texts.last() += line + QLatin1Char('\n');
        document += tokens;
        c.paragraphs.push_back(QSet<QString>(tokens.begin(), tokens.end()));
        words.unite(c.paragraphs.back());
    }
    c.items = QStringList(words.begin(), words.end());
    c.items.sort();
    return c;
}

class ParagraphSource : public TopicRunSource
{
public:
    explicit ParagraphSource(const Corpus& c)
        : corpus(c)
    {
    }
    QStringList items() override { return corpus.items; }
    qint64 segmentTotal(const QString&) override { return qint64(corpus.paragraphs.size()); }
    bool cooccurrence(const QStringList& items, const QString&, CountMatrix& counts,
        const std::function<bool(int)>& progress) override
    {
        counts.resize(int(items.size()), 0);
        for (const QSet<QString>& p : corpus.paragraphs)
            for (int i = 0; i < items.size(); ++i)
                if (p.contains(items[i]))
                    for (int j = 0; j < items.size(); ++j)
                        if (p.contains(items[j]))
                            ++counts(i, j);
        if (progress)
            progress(50);
        return true;
    }
    const Corpus& corpus;
};

// The enrichment reads the same documents; every word is an item, so nothing is left over.
class CorpusEnrichmentSource : public EnrichmentSource
{
public:
    explicit CorpusEnrichmentSource(const Corpus& c)
        : corpus(c)
    {
    }
    bool forEachDocument(const std::function<bool(const QString&, double)>& visit) override
    {
        for (int i = 0; i < corpus.texts.size(); ++i)
            if (!visit(corpus.texts[i], 100.0 * i / corpus.texts.size()))
                return false;
        return true;
    }
    qint64 tokenCount() const override { return 5000; }
    std::vector<std::pair<QString, qint64>> leftoverWords() const override { return {}; }
    const Corpus& corpus;
};

class TopicWindowTest : public ::testing::Test
{
protected:
    // The program's objects, as main makes them; first, since the members below are made over them.
    vx::ProgramSession session;
    vx::MainState mainState;

    void SetUp() override
    {
        setUserDialogs(&dialogs);
        session.program().WorkFolder = work.path() + QLatin1Char('/');
        session.optionStore().setValue(QStringLiteral("ExtractionSettings.isRandomSeed"), false);
        session.optionStore().setValue(QStringLiteral("ExtractionSettings.SeedValue"), QStringLiteral("7"));
        session.optionStore().setValue(QStringLiteral("ExtractionSettings.SegmentBy"), 1);
        corpus = readCorpus();
        window.includedItems = [this] { return corpus.items; };
        window.sourceFactory = [this] { return std::make_unique<ParagraphSource>(corpus); };
        window.enrichmentSource = [this] { return std::make_unique<CorpusEnrichmentSource>(corpus); };
        window.enrichmentSpeller = [] { return EnrichmentSpeller {}; };
        window.enrichmentProgress = [] { return std::make_unique<EnrichmentProgress>(); };
        window.recordFrequencies = [this] {
            std::vector<std::vector<double>> records;
            for (const QStringList& d : corpus.documents) {
                std::vector<double> counts(std::size_t(corpus.items.size()), 0.0);
                for (const QString& w : d)
                    counts[std::size_t(corpus.items.indexOf(w))] += 1;
                records.push_back(counts);
            }
            return records;
        };
        window.controls().nbTopics->setValue(5);
    }
    void TearDown() override
    {
        setUserDialogs(nullptr);
        session.optionStore().reset();
        session.program() = ProgramState {};
    }
    ScriptedDialogs dialogs;
    QTemporaryDir work;
    Corpus corpus;
    ProgramSpellChecker spelling { session.program() };
    // The run without windows: the topics' sessions refresh no main window.
    vx::RunWindow runs;
    TopicWindow window { session, session.optionStore(), mainState, runs, spelling };
};

} // namespace

TEST_F(TopicWindowTest, TooFewItemsAndTheTopicMaximum)
{
    corpus.items = corpus.items.mid(0, 19);
    window.controls().runBtn->click();
    EXPECT_EQ(dialogs.shownTexts(), QStringList({ "Not enough items for topic extraction (minimum 20)!" }));
    EXPECT_TRUE(window.controls().grid->cell(ColKeywords, 1).isEmpty());
    EXPECT_FALSE(QFile::exists(work.filePath("NMF.OUT")));

    const struct {
        int items, maximum;
    } cases[] = { { 600, 120 }, { 2000, 300 }, { 5000, 300 }, { 20, 4 } };
    for (const auto& c : cases) {
        window.controls().nbTopics->setMaximum(500);
        window.controls().nbTopics->setValue(500);
        window.setTopicMaximum(c.items);
        EXPECT_EQ(window.controls().nbTopics->maximum(), std::max(3, c.maximum)) << c.items;
        EXPECT_EQ(window.controls().nbTopics->value(), std::max(3, c.maximum)) << c.items; // a larger value is lowered
    }
}

// A number typed into the box whose first digit is below the least (the "2" of 20) is kept: the key that
// followed each digit rewrote the box from its old value, and Run used that one.
TEST_F(TopicWindowTest, ANumberTypedKeyByKeyIsKept)
{
    QSpinBox* box = window.controls().nbTopics;
    box->setMaximum(100);
    box->setValue(30);
    box->selectAll();
    for (const auto& [key, text] : { std::pair { Qt::Key_2, "2" }, std::pair { Qt::Key_0, "0" } }) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
    EXPECT_EQ(box->value(), 20);
    // Shift still steps by 5.
    QKeyEvent shiftUp(QEvent::KeyPress, Qt::Key_Up, Qt::ShiftModifier);
    QApplication::sendEvent(box, &shiftUp);
    EXPECT_EQ(box->value(), 25);
}

// Showing the page (or changing the number) on the Extraction page runs the analysis only when its
// results are stale and the last run found no items; elsewhere nothing runs.
TEST_F(TopicWindowTest, TheExtractionPageRunsAStaleAnalysisThatFoundNoItems)
{
    const QStringList found = corpus.items;
    const struct {
        const char* name;
        bool extractionPage, stale, itemsBefore;
        int runs;
        bool maximumSet;
    } cases[] = {
        { "stale, no items", true, true, false, 1, true },
        { "stale, items already", true, true, true, 0, true },
        { "results current, no items", true, false, false, 0, false },
        { "another page", false, true, false, 0, false },
    };
    const int maximum = std::max(3, std::min(300, int(found.size()) / 5));
    for (const auto& c : cases) {
        int runs = 0;
        bool analysed = c.itemsBefore;
        window.onExtractionPage = [&] { return c.extractionPage; };
        window.runAnalysis = [&] {
            ++runs;
            analysed = true;
        };
        window.includedItems = [&] { return analysed ? found : QStringList(); };
        session.project().SettingsChanged = c.stale;
        window.controls().nbTopics->setMaximum(500);
        window.NbTopicsChange();
        EXPECT_EQ(runs, c.runs) << c.name;
        EXPECT_EQ(window.controls().nbTopics->maximum(), c.maximumSet ? maximum : 500) << c.name;
    }
    session.project().SettingsChanged = false;
}

// Run takes the items of an analysis made with the current settings: changed settings run it first (the
// topics came from the items of the analysis before, and a run refused for too few items stayed refused).
TEST_F(TopicWindowTest, RunAnalysesAgainWhenTheSettingsChanged)
{
    for (const bool stale : { true, false }) {
        int runs = 0;
        window.runAnalysis = [&] {
            ++runs;
            session.project().SettingsChanged = false;
        };
        window.includedItems = [] { return QStringList(); }; // too few: the run stops after the analysis
        session.project().SettingsChanged = stale;
        dialogs.clear();
        window.FindTopicsClick();
        EXPECT_EQ(runs, stale ? 1 : 0) << stale;
    }
    session.project().SettingsChanged = false;
}

TEST_F(TopicWindowTest, RunFillsTheGridAndFrequenciesMatchNumpy)
{
    if (!vxtest::pythonHasModule(QStringLiteral("numpy")))
        GTEST_SKIP() << "python3-numpy is not installed";
    window.controls().runBtn->click();
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << dialogs.shownTexts().join('|').toStdString();
    StringGrid* g = window.controls().grid;
    ASSERT_EQ(g->rowCount(), 6);
    EXPECT_EQ(g->cell(ColKeywords, 0), QStringLiteral("KEYWORDS"));
    QJsonArray rows;
    double previous = 2;
    for (int r = 1; r < g->rowCount(); ++r) {
        EXPECT_FALSE(g->cell(ColKeywords, r).isEmpty());
        const double coherence = g->cell(ColCoherence, r).toDouble();
        EXPECT_LE(coherence, previous) << "rows by coherence, highest first";
        previous = coherence;
        const int cases = g->cell(ColCases, r).toInt();
        EXPECT_EQ(g->cell(ColPercentCases, r), QString::number(100.0 * cases / 60, 'f', 2) + "%");
        rows.append(QJsonArray { g->cell(ColNo, r).toInt(), g->cell(ColFreq, r).toInt(), cases });
    }
    EXPECT_TRUE(window.controls().saveBtn->isEnabled());
    EXPECT_TRUE(window.statusText().startsWith("Coherence:  R= ")) << window.statusText().toStdString();
    EXPECT_TRUE(window.statusText().endsWith("   Seed=7"));
    EXPECT_TRUE(window.modelTitle().startsWith("Extraction of 5 topics with NNMF by by Paragraph (Loading >= 0.30)"))
        << window.modelTitle().toStdString();
    const vxtest::ProcessResult py = vxtest::runPython(QString::fromUtf8(vxtest::readFile(vxtest::sourcePath(
                                                           QStringLiteral("tests/topics/topic_frequency_check.py")))),
        { vxtest::fixture(QStringLiteral("topics/planted.txt")), work.path(), "0.3",
            QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)) });
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    EXPECT_EQ(py.out.trimmed(), QStringLiteral("OK"));
}

TEST_F(TopicWindowTest, StopLeavesTheGridEmpty)
{
    // Stop as soon as the run window shows: the run ends at its next check.
    QTimer::singleShot(0, window.runWindow(), [this] { window.runWindow()->stopButton()->click(); });
    window.controls().runBtn->click();
    EXPECT_TRUE(window.controls().grid->cell(ColKeywords, 1).isEmpty());
    EXPECT_FALSE(window.controls().saveBtn->isEnabled());
    EXPECT_TRUE(window.runState().TopicRunStopped);
}

TEST_F(TopicWindowTest, PanelSettingsAreReadAndWrittenBack)
{
    window.resize(1200, 700);
    window.show();
    QApplication::processEvents();
    // Stored codes: chart type 1 vertical bars, 2 horizontal bars, 3 line, anything else horizontal bars;
    // the style buttons are 0 vertical, 1 horizontal, 2 line. The width is at least 100 and at most half
    // the main window (here the window itself), a third of it when nothing is stored.
    const struct {
        QVariant width, type1, type2, stat1, stat2;
        int shownWidth, button1, button2, shownStat1, shownStat2;
    } cases[] = {
        { {}, {}, {}, {}, {}, 400, 1, 1, 3, 3 },
        { 50, 1, 3, 0, 2, 100, 0, 2, 0, 2 },
        { 900, 7, 2, 1, 3, 600, 1, 1, 1, 3 },
        { 300, 3, 1, 2, 0, 300, 2, 0, 2, 0 },
    };
    const QString keys[] = { "TopicModelingDlg.RightPanel", "TopicModelingDlg.ChartType1",
        "TopicModelingDlg.ChartType2", "TopicModelingDlg.TheStat", "TopicModelingDlg.TheStat2" };
    for (const auto& c : cases) {
        const QVariant stored[] = { c.width, c.type1, c.type2, c.stat1, c.stat2 };
        for (int k = 0; k < 5; ++k)
            session.optionStore().setValue(keys[k], stored[k]);
        window.panels().LoadPanelSettings();
        QApplication::processEvents();
        const std::string at = c.width.toString().toStdString() + "/" + c.type1.toString().toStdString();
        EXPECT_NEAR(window.panels().rightPanelWidth(), c.shownWidth, 2) << at;
        EXPECT_TRUE(window.controls().rightNotebook->isVisible()) << at;
        EXPECT_TRUE(window.controls().charts[0]->styleButton(c.button1)->isChecked()) << at;
        EXPECT_TRUE(window.controls().charts[1]->styleButton(c.button2)->isChecked()) << at;
        EXPECT_EQ(window.controls().charts[0]->statList()->currentIndex(), c.shownStat1) << at;
        EXPECT_EQ(window.controls().charts[1]->statList()->currentIndex(), c.shownStat2) << at;
        // What the settings save writes back: the codes of the pressed buttons (2 horizontal, 3 line,
        // else 1), the statistics and the width shown.
        const int codes[] = { 1, 2, 3 };
        EXPECT_EQ(session.optionStore().value(keys[1]).toInt(), codes[c.button1]) << at;
        EXPECT_EQ(session.optionStore().value(keys[2]).toInt(), codes[c.button2]) << at;
        EXPECT_EQ(session.optionStore().value(keys[3]).toInt(), c.shownStat1) << at;
        EXPECT_NEAR(session.optionStore().value(keys[0]).toInt(), c.shownWidth, 2) << at;
    }

    // "»" closes the panel to 25 pixels without its pager, "«" opens it at 450; dragged below 100 it
    // closes, above it the pager shows.
    window.findChild<QToolButton*>("CloseRightPanelBtn")->click();
    QApplication::processEvents();
    EXPECT_EQ(window.panels().rightPanelWidth(), 25);
    EXPECT_FALSE(window.controls().rightNotebook->isVisible());
    EXPECT_EQ(session.optionStore().value(keys[0]).toInt(), 25);
    window.findChild<QToolButton*>("OpenRightPanelBtn")->click();
    QApplication::processEvents();
    EXPECT_EQ(window.panels().rightPanelWidth(), 450);
    EXPECT_TRUE(window.controls().rightNotebook->isVisible());
    auto* split = window.findChild<QSplitter*>("TopicSplitter");
    const int total = split->sizes()[0] + split->sizes()[1];
    split->setSizes({ total - 80, 80 });
    window.panels().RightPanelResize(window.panels().rightPanelWidth());
    EXPECT_EQ(window.panels().rightPanelWidth(), 25);
    EXPECT_FALSE(window.controls().rightNotebook->isVisible());
    split->setSizes({ total - 150, 150 });
    window.panels().RightPanelResize(window.panels().rightPanelWidth());
    EXPECT_EQ(window.panels().rightPanelWidth(), 150);
    EXPECT_TRUE(window.controls().rightNotebook->isVisible());

    // The two chart panels share the height by the stored weights; a chart on "<none>" keeps its bar.
    session.optionStore().setValue("TopicModelingDlg.TopRightPanel", 1);
    session.optionStore().setValue("TopicModelingDlg.MiddleRightPanel", 3);
    session.project().IndependentVariables = QStringList { "PARTY", "YEAR" };
    window.FormActivate(true);
    window.panels().LoadPanelSettings();
    QApplication::processEvents();
    auto* charts = window.findChild<QSplitter*>("ChartSplitter");
    const QList<int> sizes = charts->sizes();
    EXPECT_NEAR(double(sizes[1]) / (sizes[0] + sizes[1]), 0.75, 0.05);
    window.controls().charts[1]->indepList()->setCurrentIndex(0);
    window.panels().ComparisonPanelResize();
    EXPECT_EQ(charts->sizes()[1], 33);
    session.project().IndependentVariables.clear();
}

TEST_F(TopicWindowTest, TheChartsFollowTheRowAndTheSuggestionPageTheSetting)
{
    QStringList charted;
    window.chartSource = [&](const QStringList& words) {
        charted = words;
        return ComparisonSource {};
    };
    session.project().IndependentVariables = QStringList { "PARTY" };
    window.resize(1200, 700);
    window.show();
    QApplication::processEvents();
    window.OpenRightPanelClick();
    for (const bool enrichment : { true, false }) {
        session.optionStore().setValue(QStringLiteral("ExtractionSettings.isTopicEnrichment"), enrichment);
        window.controls().rightNotebook->setCurrentWidget(
            enrichment ? window.controls().comparisonsPage : window.controls().suggestionsPage);
        window.controls().runBtn->click();
        QTabWidget* pager = window.controls().rightNotebook;
        EXPECT_EQ(pager->isTabVisible(pager->indexOf(window.controls().suggestionsPage)), enrichment);
        EXPECT_EQ(pager->currentWidget(), window.controls().comparisonsPage) << enrichment;
        // Row 1 became the grid's row: its words (not its phrases) are charted, sorted.
        QStringList expected;
        for (const QString& item : SplitKeywords(window.controls().grid->cell(ColKeywords, 1)))
            if (!item.contains(QLatin1Char(' ')))
                expected << item;
        expected.sort();
        EXPECT_EQ(charted, expected) << enrichment;
    }
    // Another row: its words; phrases are not charted.
    StringGrid* g = window.controls().grid;
    g->setCell(ColKeywords, 3, QStringLiteral("ALPHA; BETA; \n\nGOLD STANDARD; ZETA; "));
    g->selectGridRow(3);
    EXPECT_EQ(charted, QStringList({ "ALPHA", "BETA", "ZETA" }));
    EXPECT_EQ(window.chartTopicText(), g->cell(ColKeywords, 3));
    // With the right panel closed the charts are left alone.
    window.panels().CloseRightPanelClick();
    charted.clear();
    g->selectGridRow(2);
    EXPECT_TRUE(charted.isEmpty());
    session.project().IndependentVariables.clear();
}

TEST_F(TopicWindowTest, SortingByHeaderAndBySimilarity)
{
    session.optionStore().setValue(QStringLiteral("ExtractionSettings.isClusterTopics"), false);
    window.controls().runBtn->click();
    StringGrid* g = window.controls().grid;
    ASSERT_GT(g->rowCount(), 3);
    // Without clustering: by COHERENCE, not in similarity order; "Sort by similarity" puts the rows back
    // in the run's order.
    EXPECT_FALSE(window.similarityOrder());
    window.sortRowsBySimilarity();
    for (int r = 1; r < g->rowCount(); ++r)
        EXPECT_EQ(g->cell(ColOrder, r), QString::number(r));
    EXPECT_TRUE(window.similarityOrder());

    // A header click after KEYWORDS sorts numerically, "%" removed ("9.50%" before "10.00%").
    g->setCell(ColPercentCases, 1, QStringLiteral("10.00%"));
    g->setCell(ColPercentCases, 2, QStringLiteral("9.50%"));
    g->setCell(ColPercentCases, 3, QStringLiteral("100.00%"));
    for (int r = 4; r < g->rowCount(); ++r)
        g->setCell(ColPercentCases, r, QStringLiteral("50.25%"));
    emit g->horizontalHeader()->sectionClicked(ColPercentCases);
    EXPECT_FALSE(window.similarityOrder());
    EXPECT_EQ(g->cell(ColPercentCases, 1), QStringLiteral("9.50%"));
    EXPECT_EQ(g->cell(ColPercentCases, 2), QStringLiteral("10.00%"));
    EXPECT_EQ(g->cell(ColPercentCases, g->rowCount() - 1), QStringLiteral("100.00%"));
}

// Rows keep one line however many keywords and phrases a topic has, also after KEYWORDS is narrowed (the
// next mouse release in the grid refits the rows); a TOPIC label of two lines takes two. The whole text
// of a cell is its tooltip.
TEST_F(TopicWindowTest, RowsKeepOneLineWithTheWholeTextInTheTooltip)
{
    window.show();
    window.controls().runBtn->click();
    StringGrid* g = window.controls().grid;
    ASSERT_GT(g->rowCount(), 2);
    g->setColWidth(ColKeywords, 120);
    g->setCell(ColTopic, 2, QStringLiteral("FIRST LINE\r\nSECOND LINE"));
    g->setCell(ColTopic, 1, QStringLiteral("ONE LINE"));
    QMouseEvent release(
        QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &release);
    QFont bold = g->font();
    bold.setBold(true);
    const int twoLines = 2 * QFontMetrics(bold).lineSpacing() + 4;
    for (int r = 1; r < g->rowCount(); ++r) {
        const QString keywords = g->cell(ColKeywords, r);
        ASSERT_GT(g->fontMetrics().horizontalAdvance(keywords), 3 * 120) << "ten keywords need several lines";
        if (g->cell(ColTopic, r).trimmed().contains(QLatin1Char('\n')))
            EXPECT_EQ(g->rowHeight(r), std::max(twoLines, g->defaultRowHeight())) << r;
        else
            EXPECT_EQ(g->rowHeight(r), g->defaultRowHeight()) << r;
    }
    // The tooltip of a KEYWORDS cell holds every keyword, the last one too.
    g->scrollToTop();
    const QRect cell = g->visualRect(g->model()->index(0, ColKeywords));
    ASSERT_TRUE(cell.isValid());
    QHelpEvent help(QEvent::ToolTip, cell.center(), g->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(g->viewport(), &help);
    const QStringList items = g->cell(ColKeywords, 1).split(QStringLiteral("; "), Qt::SkipEmptyParts);
    ASSERT_FALSE(items.isEmpty());
    EXPECT_TRUE(QToolTip::text().contains(items.first().trimmed())) << QToolTip::text().toStdString();
    EXPECT_TRUE(QToolTip::text().contains(items.last().trimmed())) << QToolTip::text().toStdString();
    // A numeric column has no tooltip.
    int numeric = -1;
    for (int c = ColKeywords + 1; c < g->colCount() && numeric < 0; ++c)
        if (c != ColExceptions && c != ColCorrections && g->colWidth(c) > 0)
            numeric = c;
    ASSERT_GE(numeric, 0);
    const QRect number = g->visualRect(g->model()->index(0, numeric));
    // The keywords' tip fades out before the next one is asked for.
    QToolTip::hideText();
    QElapsedTimer fading;
    fading.start();
    while (QToolTip::isVisible() && fading.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QHelpEvent none(QEvent::ToolTip, number.center(), g->viewport()->mapToGlobal(number.center()));
    QApplication::sendEvent(g->viewport(), &none);
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
}

TEST_F(TopicWindowTest, TableCommandsCopyAndPrint)
{
    EXPECT_FALSE(window.controls().keep3->isEnabled());
    EXPECT_FALSE(window.controls().printPhrasesBtn->isEnabled());
    window.controls().runBtn->click();
    EXPECT_TRUE(window.controls().keep3->isEnabled());
    EXPECT_TRUE(window.controls().savePhrasesBtn->isEnabled());
    StringGrid* g = window.controls().grid;
    g->selectGridRow(2);
    window.commands().CopyTableAsText();
    // A cell holding a line break (the enrichment's names and keywords) is quoted, inner quotes doubled.
    QStringList cells;
    for (int c = 0; c < kTopicColumns; ++c) {
        QString cell = g->cell(c, 2);
        if (cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\t')) || cell.contains(QLatin1Char('"')))
            cell = QLatin1Char('"') + cell.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
        cells << cell;
    }
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), cells.join('\t').trimmed());
    // "Table as HTML" is the shared whole-grid copy: every row, the header included.
    window.commands().CopyTableAsHtml();
    const QString whole = QApplication::clipboard()->text();
    EXPECT_TRUE(whole.contains("KEYWORDS"));
    for (int r = 1; r < g->rowCount(); ++r)
        EXPECT_TRUE(whole.contains(g->cell(ColKeywords, r))) << r;
    EXPECT_EQ(g->currentGridRow(), 2);
    window.commands().CopyTableAsBitmap();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    EXPECT_EQ(g->currentGridRow(), 2) << "the row comes back after the picture";

    QTemporaryDir dir;
    const QString pdf = dir.filePath("topics.pdf");
    setMyQueryAnswer([](InputLineDialog&) { return int(QDialog::Accepted); });
    {
        QPdfWriter writer(pdf);
        window.commands().PrintPhrasesBtnClick(&writer);
    }
    setMyQueryAnswer(nullptr);
    QProcess p;
    p.start("pdftotext", { "-layout", pdf, "-" });
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Extraction of 5 topics by Paragraph (loading >= 0.30)")) << text.toStdString();
    EXPECT_TRUE(text.contains("COHERENCE")) << text.toStdString();
    // The first row's words are printed (its TOPIC, named after them, may stand beside them).
    bool printed = false;
    for (const QString& item : SplitKeywords(g->cell(ColKeywords, 1)))
        printed = printed || text.contains(item);
    EXPECT_TRUE(printed) << text.toStdString();
}

// Docked into a page as in the main window, after a run: the grid's keyword and coherence columns and
// the right panel are drawn.
TEST_F(TopicWindowTest, ScreenshotUnderX11)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "runs only on X11 (started under Xvfb by TopicWindowXvfb)";
    QTabWidget pages;
    auto* page = new QWidget;
    pages.addTab(page, "Topics");
    pages.resize(1300, 700);
    window.Attach(page);
    pages.show();
    ASSERT_TRUE(
        vxtest::waitUntil([&] { return window.isVisible() && window.controls().rightNotebook->isVisible(); }, 5000));
    window.controls().runBtn->click();
    QApplication::processEvents();
    EXPECT_FALSE(window.runWindow()->isVisible());
    const QImage shot = page->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(vxtest::binaryPath(QStringLiteral("topic-window-xvfb.png")));
    StringGrid* g = window.controls().grid;
    EXPECT_GT(vxtest::darkPixelsInColumn(shot, *page, *g, ColKeywords, 3 * g->rowHeight(1)), 40) << "keywords drawn";
    EXPECT_GT(vxtest::darkPixelsInColumn(shot, *page, *g, ColCoherence, 3 * g->rowHeight(1)), 10) << "coherence drawn";
    const QRect right(window.controls().rightPanel->mapTo(page, QPoint(0, 0)), window.controls().rightPanel->size());
    int dark = 0;
    for (int y = right.top(); y < right.top() + 40 && y < shot.height(); ++y)
        for (int x = right.left(); x < right.right() && x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 30) << "the right panel's page tabs and chart bar drawn";
    window.Detach();
}

namespace
{
// The row whose TOPIC begins with the text; 0 when none.
int rowNamed(StringGrid* g, const QString& name)
{
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(ColTopic, r).startsWith(name))
            return r;
    return 0;
}

QStringList treeLines(QTreeWidget* tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        out << root->text(0);
        for (int c = 0; c < root->childCount(); ++c)
            out << QStringLiteral("  ") + root->child(c)->text(0)
                    + (root->child(c)->checkState(0) == Qt::Checked ? QString() : QStringLiteral(" [ ]"));
    }
    return out;
}
} // namespace

TEST_F(TopicWindowTest, EnrichmentNamesTheTopicsAndFillsTheSuggestionTree)
{
    corpus = readCorpus(QStringLiteral("topics/enrichment.txt"));
    session.optionStore().setValue(QStringLiteral("ExtractionSettings.isTopicEnrichment"), true);
    session.optionStore().setValue(QStringLiteral("ExtractionSettings.isClusterTopics"), true);
    window.resize(1300, 700);
    window.show();
    QApplication::processEvents();
    window.OpenRightPanelClick();
    window.controls().rightNotebook->setCurrentWidget(window.controls().suggestionsPage);
    window.controls().runBtn->click();
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << dialogs.shownTexts().join('|').toStdString();
    StringGrid* g = window.controls().grid;
    ASSERT_EQ(g->rowCount(), 6);
    // Named after the planted phrases; the phrases follow the words in KEYWORDS after an empty line.
    QStringList names;
    for (int r = 1; r < g->rowCount(); ++r) {
        names << g->cell(ColTopic, r).section(QStringLiteral("\r\n"), 0, 0);
        const QString keywords = g->cell(ColKeywords, r);
        EXPECT_TRUE(keywords.contains(QStringLiteral("; \n\n") + names.last() + QStringLiteral("; ")))
            << keywords.toStdString();
        // Clustered: the rows stand in similarity order.
        EXPECT_EQ(g->cell(ColOrder, r), QString::number(r));
    }
    names.sort();
    EXPECT_EQ(
        names, QStringList({ "criminal case", "fruit salad", "merchant navy", "solar system", "string quartet" }));
    QTabWidget* pager = window.controls().rightNotebook;
    EXPECT_TRUE(pager->isTabVisible(pager->indexOf(window.controls().suggestionsPage)));
    EXPECT_EQ(pager->currentWidget(), window.controls().suggestionsPage);
    EXPECT_FALSE(treeLines(window.controls().suggestTree).isEmpty()) << "row 1's tree";

    // The astronomy topic: "movie star" holds its word "star" where the topic is absent.
    const int solar = rowNamed(g, QStringLiteral("solar system"));
    ASSERT_GT(solar, 0);
    g->selectGridRow(solar);
    QStringList lines = treeLines(window.controls().suggestTree);
    ASSERT_TRUE(lines.contains(QStringLiteral("EXCEPTIONS ???"))) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("  movie star"))) << lines.join('|').toStdString();
    // Unchecking records the suggestion for the topic; the tree keeps the mark when filled again.
    QTreeWidgetItem* exceptions
        = window.controls().suggestTree->findItems(QStringLiteral("EXCEPTIONS ???"), Qt::MatchExactly)[0];
    QTreeWidgetItem* movie = nullptr;
    for (int c = 0; c < exceptions->childCount(); ++c)
        if (exceptions->child(c)->text(0) == QLatin1String("movie star"))
            movie = exceptions->child(c);
    ASSERT_TRUE(movie);
    movie->setCheckState(0, Qt::Unchecked);
    const int enrichmentRow = window.enrichment().topicRowOfNumber(g->cell(ColNo, solar));
    EXPECT_TRUE(window.enrichment().row(enrichmentRow)[TopicEnrichment::ColUnchecked].contains("movie star"));
    // The slider: its level word, and the tree at round(position x 1.2 + 80) per mille.
    const struct {
        int position;
        const char* level;
    } levels[] = { { 20, "Lower" }, { 21, "Moderate" }, { 60, "High" }, { 80, "Higher" }, { 81, "Highest" } };
    for (const auto& c : levels) {
        window.controls().confidence->setValue(c.position);
        EXPECT_EQ(window.controls().levelStr->text(), QString::fromLatin1(c.level)) << c.position;
    }
    lines = treeLines(window.controls().suggestTree);
    EXPECT_TRUE(lines.contains(QStringLiteral("  movie star [ ]"))) << lines.join('|').toStdString();
    // An exception taken into the topic is no longer offered.
    g->setCell(ColExceptions, solar, QStringLiteral("movie star; "));
    window.suggestions().FillSuggestionTree(solar, 20);
    EXPECT_FALSE(treeLines(window.controls().suggestTree).contains(QStringLiteral("  movie star [ ]")));
}

TEST_F(TopicWindowTest, DeleteMergeAndSaveAsAModel)
{
    // No program windows behind the model file's seams.
    ScopedService<ProgramWindows> windows { setProgramWindows };
    corpus = readCorpus(QStringLiteral("topics/enrichment.txt"));
    session.optionStore().setValue(QStringLiteral("ExtractionSettings.isTopicEnrichment"), true);
    window.controls().runBtn->click();
    StringGrid* g = window.controls().grid;
    ASSERT_EQ(g->rowCount(), 6);
    EXPECT_TRUE(window.controls().mergeBtn->isEnabled());

    // "Save": one category per topic named after it, the keywords with their loadings, the phrases at 1,
    // the exceptions at 0; a correction goes to the substitution list.
    g->setCell(ColExceptions, 2, QStringLiteral("movie star; "));
    g->setCell(ColCorrections, 2, QStringLiteral("telscope  =  telescope; "));
    window.chooseModelFile = [this] { return work.filePath(QStringLiteral("topics.wmodel")); };
    const QString written = window.SaveDictBtnClick();
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(session.program().ModelDialogFolder, QFileInfo(written).absolutePath() + u'/');
    vxtest::RecordingReporter reporter;
    CategorizationModel model { session.options(), session.dictionaryLists(), reporter };
    ASSERT_TRUE(LoadCategorizationModel(model, written, true));
    QStringList categories;
    QStringList second;
    for (int i = 0; i < model.tree.nodes.size(); ++i) {
        const CategoryTreeNode& node = model.tree.nodes[i];
        if (node.level == 0)
            categories << node.text;
        else if (categories.size() == 2)
            second << node.text;
    }
    ASSERT_EQ(categories.size(), 5) << categories.join('|').toStdString();
    for (int r = 1; r < g->rowCount(); ++r)
        EXPECT_EQ(categories[r - 1], g->cell(ColTopic, r).replace(QStringLiteral("\r\n"), QStringLiteral(" & ")));
    EXPECT_TRUE(second.contains(QStringLiteral("movie_star (0)"))) << second.join('|').toStdString();
    const QString phrase = categories[1].section(QStringLiteral(" & "), 0, 0).replace(' ', '_');
    EXPECT_TRUE(second.contains(phrase + QStringLiteral(" (1)"))) << second.join('|').toStdString();
    bool weighted = false;
    for (const QString& item : second)
        weighted = weighted || QRegularExpression(QStringLiteral("^[a-z]+ \\(0\\.[0-9]+\\)$")).match(item).hasMatch();
    EXPECT_TRUE(weighted) << second.join('|').toStdString();
    bool substituted = false;
    for (const auto& row : model.substitution)
        substituted = substituted
            || (row.first.compare("telscope", Qt::CaseInsensitive) == 0
                && row.second.compare("telescope", Qt::CaseInsensitive) == 0);
    EXPECT_TRUE(substituted);

    // Merging the topic of row 5 into row 3: NO "n3 n5", the enriched keyword texts joined by a blank.
    const QString no3 = g->cell(ColNo, 3), no5 = g->cell(ColNo, 5);
    const QString keywords3 = g->cell(ColKeywords, 3), keywords5 = g->cell(ColKeywords, 5);
    QStringList offered;
    window.chooseMergeTarget = [&](const QStringList& entries, int preselected) {
        offered = entries;
        EXPECT_EQ(preselected, 3) << "the row above the current one";
        return entries[2];
    };
    g->selectGridRow(5);
    window.MergeFactorBtnClick();
    ASSERT_EQ(offered.size(), 4);
    ASSERT_EQ(g->rowCount(), 5);
    EXPECT_EQ(g->cell(ColNo, 3), no3 + " " + no5);
    EXPECT_EQ(g->cell(ColKeywords, 3), keywords3.trimmed() + " " + keywords5);
    EXPECT_EQ(g->currentGridRow(), 3);

    // Deleting every topic: the last one leaves one empty row.
    for (int i = 0; i < 6; ++i) {
        g->selectGridRow(1);
        window.DeleteFactorBtnClick();
    }
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(g->cell(ColKeywords, 1).isEmpty());
    EXPECT_FALSE(window.controls().deleteBtn->isEnabled());
}

TEST_F(TopicWindowTest, BatchRunsEveryCountAndKeepsItsPagesAndStatistics)
{
    session.project().ProjectOptionsFile = work.filePath(QStringLiteral("batch.wpj"));
    // NNMF with a fixed seed: one replication per count whatever is asked.
    const QStringList lines = window.RunTopicBatch({ 5, 10, 2, 3 });
    session.data().Reports().CloseSessionStore();
    session.project().ProjectOptionsFile.clear();
    ASSERT_EQ(lines.size(), 5) << lines.join('|').toStdString();
    EXPECT_FALSE(window.batchRunning());
    EXPECT_EQ(window.runState().CoherenceUnitCode, QStringLiteral("S")) << "the batch measures on sentences";
    window.runState().CoherenceUnitCode = QStringLiteral("P");
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is not installed";
    const vxtest::ProcessResult py = vxtest::runPython(QStringLiteral(R"PY(
import sys, sqlite3, subprocess, pandas
t = pandas.read_csv(sys.argv[1] + "/statistics.tab", sep="\t")
assert list(t.columns) == ["NbTopics", "Run", "Seed", "Coh R", "Coh Q", "Coh NPMI", "Diffwords", "RTotalR", "RTotalQ",
                           "RTotalNPMI", "RTopicR", "RTopicQ", "RtopicNPMI"], list(t.columns)
assert list(t["NbTopics"]) == [5, 7, 9, 10], list(t["NbTopics"])
assert list(t["Run"]) == [1, 1, 1, 1] and list(t["Seed"]) == [7, 7, 7, 7]
pages = subprocess.run(["sqlite3", sys.argv[1] + "/batch.session", "SELECT PageType, PageInfo FROM OUTPUT ORDER BY PageId"],
                       capture_output=True, text=True, check=True).stdout.strip().split("\n")
assert len(pages) == 6, pages
assert all("Extraction of" in p for p in pages[1:5]), pages
assert "Statistics" in pages[5], pages
print("OK")
)PY"),
        { work.path() });
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    EXPECT_EQ(py.out.trimmed(), QStringLiteral("OK"));
}

// Once a batch has ended, finished or stopped, "Multiple" is offered again without a plain run in between
// (each model of the batch sets the buttons while the batch still runs, Multiple off).
TEST_F(TopicWindowTest, MultipleIsOfferedAgainAfterABatch)
{
    session.project().ProjectOptionsFile = work.filePath(QStringLiteral("again.wpj"));
    const struct {
        const char* what;
        bool stop;
    } cases[] = { { "finished", false }, { "stopped", true }, { "finished after a stop", false } };
    for (const auto& c : cases) {
        if (c.stop)
            QTimer::singleShot(0, window.runWindow(), [this] { window.runWindow()->stopButton()->click(); });
        const QStringList lines = window.RunTopicBatch({ 5, 7, 2, 1 });
        EXPECT_EQ(lines.size(), c.stop ? 1 : 3) << c.what << ": " << lines.join('|').toStdString();
        EXPECT_FALSE(window.batchRunning()) << c.what;
        EXPECT_TRUE(window.controls().multipleBtn->isEnabled()) << c.what;
    }
    session.data().Reports().CloseSessionStore();
    session.project().ProjectOptionsFile.clear();
}

TEST_F(TopicWindowTest, EnrichmentWindowShowsTheGridsRunsTheWordPassAndSavesTheDictionary)
{
    // No program windows behind the model file's seams.
    ScopedService<ProgramWindows> windows { setProgramWindows };
    corpus = readCorpus(QStringLiteral("topics/enrichment.txt"));
    session.optionStore().setValue(QStringLiteral("ExtractionSettings.isTopicEnrichment"), true);
    window.controls().runBtn->click();
    EnrichmentWindow w(session, session.optionStore(), spelling, window.enrichment());
    // The score's box holds its default 1.00 (the form's 0.5 to 0.7 would have lowered it).
    EXPECT_DOUBLE_EQ(w.minimumScore()->value(), 1.0);
    StringGrid* g = w.topicGrid();
    ASSERT_EQ(g->rowCount(), 6);
    EXPECT_EQ(g->cell(TopicEnrichment::ColAssociated, 0), QStringLiteral("ASSOCIATED  F >= 1.00   R >= 0.10"));
    for (int r = 1; r < g->rowCount(); ++r)
        EXPECT_FALSE(g->cell(TopicEnrichment::ColAssociated, r).isEmpty()) << r;
    EXPECT_TRUE(w.wordPassButton()->isVisibleTo(&w));
    EXPECT_FALSE(w.misspellingsButton()->isVisibleTo(&w));
    w.Pass2btnClick();
    EXPECT_TRUE(w.misspellingsButton()->isVisibleTo(&w));
    // After the word pass every keyword carries its loading.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\S+ \\(\\d\\.\\d{4}\\)$"))
                    .match(g->cell(TopicEnrichment::ColKeywords, 1).section('\n', 0, 0))
                    .hasMatch())
        << g->cell(TopicEnrichment::ColKeywords, 1).toStdString();
    w.chooseModelFile = [this] { return work.filePath(QStringLiteral("enriched.wmodel")); };
    const QString written = w.SaveDictBtnClick();
    ASSERT_FALSE(written.isEmpty());
    vxtest::RecordingReporter reporter;
    CategorizationModel model { session.options(), session.dictionaryLists(), reporter };
    ASSERT_TRUE(LoadCategorizationModel(model, written, true));
    int categories = 0;
    for (const CategoryTreeNode& node : model.tree.nodes)
        categories += node.level == 0 ? 1 : 0;
    EXPECT_EQ(categories, 5);
}

// The suggestion page after a run on the corpus with planted phrases: the named topics and the tree.
TEST_F(TopicWindowTest, SuggestionsUnderX11)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "runs only on X11 (started under Xvfb by TopicWindowXvfb)";
    corpus = readCorpus(QStringLiteral("topics/enrichment.txt"));
    session.optionStore().setValue(QStringLiteral("ExtractionSettings.isTopicEnrichment"), true);
    QTabWidget pages;
    auto* page = new QWidget;
    pages.addTab(page, "Topics");
    pages.resize(1300, 700);
    window.Attach(page);
    pages.show();
    ASSERT_TRUE(
        vxtest::waitUntil([&] { return window.isVisible() && window.controls().rightNotebook->isVisible(); }, 5000));
    window.controls().rightNotebook->setCurrentWidget(window.controls().suggestionsPage);
    window.controls().runBtn->click();
    StringGrid* g = window.controls().grid;
    const int solar = rowNamed(g, QStringLiteral("solar system"));
    ASSERT_GT(solar, 0);
    g->selectGridRow(solar);
    QApplication::processEvents();
    const QImage shot = page->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(vxtest::binaryPath(QStringLiteral("topic-suggestions-xvfb.png")));
    EXPECT_GT(vxtest::darkPixelsInColumn(shot, *page, *g, ColTopic, 3 * g->rowHeight(1)), 40) << "topic names drawn";
    QTreeWidget* tree = window.controls().suggestTree;
    const QRect area(tree->viewport()->mapTo(page, QPoint(0, 0)), tree->viewport()->size());
    int dark = 0;
    for (int y = area.top(); y < area.top() + 120 && y < shot.height(); ++y)
        for (int x = area.left(); x < area.right() && x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 60) << "the suggestion tree drawn";
    window.Detach();
}

TEST(TopicWindowXvfb, SuggestionPageAfterARun)
{
    const vxtest::ProcessResult r = vxtest::rerunUnderXvfb("TopicWindowTest.SuggestionsUnderX11", 180000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}

TEST(TopicWindowXvfb, DockedWindowAfterARun)
{
    const vxtest::ProcessResult r = vxtest::rerunUnderXvfb("TopicWindowTest.ScreenshotUnderX11", 180000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}

TEST(TopicWindowMenus, HideMenusHidesTheBarsAndTabsAndBringsThemBack)
{
    vx::ProgramSession session;
    vx::MainState mainState;
    ProgramSpellChecker spelling(session.program());
    // The window docked in an inner page control inside an outer one, as in the main window.
    QTabWidget outer;
    auto* innerHost = new QWidget;
    outer.addTab(innerHost, "Extraction ");
    outer.addTab(new QWidget, "Crosstab");
    auto* inner = new QTabWidget(innerHost);
    auto* page = new QWidget;
    inner->addTab(page, "Topics");
    inner->addTab(new QWidget, "Phrases");
    vx::RunWindow runs;
    auto* w = new TopicWindow(session, session.optionStore(), mainState, runs, spelling);
    w->Attach(page);
    outer.resize(1000, 600);
    outer.show();
    QApplication::processEvents();
    ASSERT_TRUE(inner->tabBar()->isVisible());
    for (int round = 0; round < 2; ++round) {
        // Through the menu item the first time, F11 the second.
        if (round == 0) {
            w->controls().hideMenus->trigger();
        } else {
            for (QAction* a : w->actions())
                if (a->shortcut() == QKeySequence(Qt::Key_F11))
                    a->trigger();
        }
        EXPECT_TRUE(w->menusHidden());
        EXPECT_TRUE(w->controls().hideMenus->isChecked());
        EXPECT_FALSE(w->controls().phraseBar->isVisible());
        EXPECT_FALSE(inner->tabBar()->isVisible());
        EXPECT_FALSE(outer.tabBar()->isVisible());
        w->toggleMenus();
        EXPECT_FALSE(w->menusHidden());
        EXPECT_FALSE(w->controls().hideMenus->isChecked());
        EXPECT_TRUE(w->controls().phraseBar->isVisible());
        EXPECT_TRUE(inner->tabBar()->isVisible());
        EXPECT_TRUE(outer.tabBar()->isVisible());
    }
}

TEST(TopicOptionsDialog, PrincipalAxisEnablesTheCommunalityChoices)
{
    TopicOptionsDialog d;
    EXPECT_EQ(d.typeOfAnalysis()->currentText(), QStringLiteral("Principal Component"));
    EXPECT_FALSE(d.typeOfAnalysis()->isEnabled());
    for (int i = 0; i < 3; ++i) {
        d.typeOfAnalysis()->setCurrentIndex(i);
        EXPECT_EQ(d.commEstimate()->isEnabled(), i == 2);
        EXPECT_EQ(d.heywood()->isEnabled(), i == 2);
        EXPECT_EQ(d.communalityLabel()->isEnabled(), i == 2);
    }
}

// An error out of a stage of the run (here the counting of co-occurrences) closes the run window as any
// run does and comes back as a failed run naming the stage and the error, instead of leaving the event
// loop through the window's timer.
TEST(TopicRunWindowErrors, AnErrorInAStageEndsTheRunWithItsStage)
{
    class FailingSource : public TopicRunSource
    {
    public:
        QStringList items() override { return { QStringLiteral("alpha"), QStringLiteral("beta") }; }
        qint64 segmentTotal(const QString&) override { return 10; }
        bool cooccurrence(const QStringList&, const QString&, CountMatrix&, const std::function<bool(int)>&) override
        {
            throw std::runtime_error("no memory for the counts");
        }
    };
    TopicRunState state;
    TopicRunWindow window(state);
    FailingSource source;
    QTemporaryDir dir;
    TopicRunSettings settings;
    settings.workFolder = dir.path();
    settings.topicCount = 2;
    const TopicRunOutcome outcome = window.execute(settings, source);
    EXPECT_EQ(outcome.status, TopicRunOutcome::Failed);
    EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("Debug error: \n"))) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("Computing Cooccurrences"))) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.endsWith(QStringLiteral("\nno memory for the counts")))
        << outcome.message.toStdString();
    EXPECT_FALSE(window.isVisible());
}
