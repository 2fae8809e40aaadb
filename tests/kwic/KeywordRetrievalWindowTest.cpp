// The keyword retrieval window headless: RetrieveCodes' ticks, lists and presets, a search coded through
// the coding strip with one question per command, View/Edit into the document editor whose edits keep
// the coded segments, the coded-segments report in both layouts, the
// report window's page in the report store as sqlite3 reads it, and the keywords-out-of-context report.
#include "RichProject.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"

#include "RecordingReporter.h"
#include "common/settings/Settings.h"
#include "common/ui/CheckListEdit.h"
#include "common/ui/StringGrid.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/window/DocumentEditor.h"
#include "data/window/SpellChecker.h"
#include "kwic/CodedSegments.h"
#include "kwic/KwicReport.h"
#include "kwic/KwicRetrieval.h"
#include "kwic/ReportOptions.h"
#include "kwic/ui/KeywordRetrievalWindow.h"
#include "kwic/ui/ReportWindow.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/ProgramBlock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QToolBar>

using namespace vx;
using namespace vxtest;

namespace
{

class KeywordRetrievalWindowTest : public RichProjectEnv
{
protected:
    void TearDown() override
    {
        window_.reset();
        RunTestEnv::TearDown();
    }

    void openRich(const QStringList& documents)
    {
        QStringList groups;
        for (int i = 0; i < documents.size(); ++i)
            groups << (i % 2 ? QStringLiteral("Long group name") : QStringLiteral("Other"));
        openRichProject(documents, groups);
        session.project().IndependentVariables = { QStringLiteral("GROUP") };
        writeFile(session.project().ProjectOptionsFile,
            "[MRW]\r\nUser=Ann\r\n[CODES]\r\nTopics\t0\r\n\\Pets\t\t\t\t255\tF\t\t\r\n");
    }

    KeywordRetrievalWindow& retrievalWindow()
    {
        if (!window_)
            window_ = std::make_unique<KeywordRetrievalWindow>(session, mainState, spelling);
        return *window_;
    }

    // Two documents with CAT in a paragraph each, analysed; the window shown with CAT ticked, paragraphs.
    KeywordRetrievalWindow& catParagraphs()
    {
        openRich({ QStringLiteral("Intro.\nThe cat sat here.\nEnd."), QStringLiteral("Another cat line.\nNothing.") });
        runAnalysis();
        KeywordRetrievalWindow& w = retrievalWindow();
        w.show();
        w.KeywordList->setItemChecked(int(w.KeywordList->items().indexOf(QStringLiteral("CAT"))), true);
        w.RetrieveWhat->setCurrentIndex(1);
        return w;
    }

    // Runs the action; the first modal window it opens is handed to inspect and closed.
    template <typename W> void whileModal(const std::function<void()>& action, const std::function<void(W&)>& inspect)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* modal = qobject_cast<W*>(w); modal && modal->isVisible()) {
                    seen = true;
                    inspect(*modal);
                    modal->reject();
                    return;
                }
        });
        action();
        EXPECT_TRUE(seen);
    }

    ProgramSpellChecker spelling { session.program() };
    MainState mainState;
    std::unique_ptr<KeywordRetrievalWindow> window_;
};

} // namespace

TEST_F(KeywordRetrievalWindowTest, RetrieveCodesTicksTheWordsAndPresetsTheFilter)
{
    TextProcessingOptions& o = session.options();
    o.CategorizationActive = true;
    o.ForceInclude = CheckState::Unchecked;
    window.m_sources.tree.add(QStringLiteral("GOOD"), 0);
    window.m_sources.tree.add(QStringLiteral("good (1)"), 1);
    window.m_sources.tree.add(QStringLiteral("BAD"), 0);
    window.m_sources.tree.add(QStringLiteral("bad (1)"), 1);
    window.m_sources.tree.add(QStringLiteral("VERY BAD"), 0);
    window.m_sources.tree.add(QStringLiteral("very_bad (1)"), 1);
    openRich({ QStringLiteral("A good day."), QStringLiteral("A bad day."), QStringLiteral("A very bad day.") });
    runAnalysis();
    session.project().SettingsChanged = true;

    KeywordRetrievalWindow& w = retrievalWindow();
    w.chartLabels = { QStringLiteral("Long gr...\tLong group name") };
    whileModal<KeywordRetrievalWindow>(
        [&] {
            w.RetrieveCodes(QChar(31) + QStringLiteral("BAD") + QChar(31) + QStringLiteral("GOOD") + QChar(31), 2,
                QString(), 1, QStringLiteral("GROUP\tLong gr..."), 2);
        },
        [&](KeywordRetrievalWindow& shown) {
            EXPECT_EQ(shown.KeywordList->items(), QStringList({ "BAD", "GOOD", "VERY BAD" }));
            EXPECT_EQ(shown.KeywordList->checkedItems(), QStringList({ "BAD", "GOOD" }));
            EXPECT_EQ(shown.RetrieveWhat->currentIndex(), 2);
            EXPECT_EQ(shown.SpinNbCat->value(), 2);
            // Neither the record key nor the document variables are listed.
            EXPECT_EQ(shown.VarList->items(), QStringList({ "GROUP", "SCORE" }));
            EXPECT_EQ(shown.VarList->checkedItems(), QStringList({ "GROUP" }));
            EXPECT_EQ(shown.Row1.variable->currentText(), QStringLiteral("GROUP"));
            EXPECT_EQ(shown.Row1.criteria->text(), QStringLiteral("Long group name"));
            EXPECT_EQ(shown.GetKWFilterString(), QStringLiteral("  ('Long group name' $ TRIM(GROUP))"));
        });
    EXPECT_TRUE(session.project().SettingsChanged);
}

TEST_F(KeywordRetrievalWindowTest, SearchCodeAndReport)
{
    openRich({ QStringLiteral("Intro.\nThe cat sat here.\nEnd."), QStringLiteral("Another cat line.\nNothing.") });
    runAnalysis();
    KeywordRetrievalWindow& w = retrievalWindow();
    w.show();
    ASSERT_TRUE(w.codingPossible());
    EXPECT_EQ(w.codebook().count(), 2);
    w.KeywordList->setItemChecked(int(w.KeywordList->items().indexOf(QStringLiteral("CAT"))), true);
    w.RetrieveWhat->setCurrentIndex(1);
    w.RetrieveBtnClick();
    ASSERT_EQ(w.hits().rowCount(), 2);
    EXPECT_TRUE(w.StatusBar->text().contains(QStringLiteral("2 Paragraphs"))) << w.StatusBar->text().toStdString();

    // "Code all hits": the question about the sibling program comes once, then the confirmation.
    w.CodeList->setEditText(QStringLiteral("Topics\\Pets"));
    dialogs.clear();
    dialogs.answer(mrYes);
    dialogs.answer(mrYes);
    w.codeallbtnClick();
    EXPECT_EQ(dialogs.shownTexts().filter(QStringLiteral("Marrowby program not found")).size(), 1);
    EXPECT_EQ(dialogs.shownTexts().filter(QStringLiteral("code all 2 hits")).size(), 1);
    for (int c : { 1, 2 }) {
        session.data().DataGoTo(c);
        CodedDocument doc(session.data().GetValueByName(QStringLiteral("DOC")).toByteArray());
        ASSERT_EQ(doc.bookmarks().size(), 1) << c;
        EXPECT_TRUE(doc.bookmarks()[0].name.startsWith(QStringLiteral("Pets:")))
            << doc.bookmarks()[0].name.toStdString();
        EXPECT_TRUE(doc.bookmarks()[0].name.contains(QStringLiteral("&Ann%")));
    }

    // The coded-segments report: reference lines by the options, both layouts.
    struct Layout {
        ReportOptions options;
        QStringList lines;
    };
    ReportOptions matching;
    matching.matching = true;
    matching.position = true;
    matching.layout = 1;
    const Layout layouts[] = {
        { ReportOptions {},
            { "CASE: Case #1", "", "The cat sat here.", "", "CASE: Case #2", "", "Another cat line." } },
        { matching,
            { "The cat sat here.", "", "CASE: Case #1   MATCHING: CAT   PARAGRAPH: 2", "", "", "Another cat line.", "",
                "CASE: Case #2   MATCHING: CAT   PARAGRAPH: 1" } },
    };
    for (const Layout& l : layouts) {
        SaveReportOptions(session.settings(), l.options);
        whileModal<ReportWindow>([&] { w.ReportBtnClick(); },
            [&](ReportWindow& report) {
                QStringList lines = report.RtfMemo->toPlainText().split(u'\n');
                while (!lines.isEmpty() && lines.last().isEmpty())
                    lines.removeLast();
                EXPECT_EQ(lines, l.lines);
            });
    }
    w.reject();
}

// A search whose variable condition the project cannot use shows no hits: the rows of the search before
// stayed listed, to be appended to the report.
TEST_F(KeywordRetrievalWindowTest, ARefusedConditionLeavesNoHitsOfTheSearchBefore)
{
    KeywordRetrievalWindow& w = catParagraphs();
    w.RetrieveBtnClick();
    ASSERT_EQ(w.hits().rowCount(), 2);
    ASSERT_EQ(w.HitGrid->rowCount(), 3);

    w.Row1.variable->setCurrentText(QStringLiteral("SCORE"));
    emit w.Row1.variable->activated(w.Row1.variable->currentIndex()); // as the user's choice
    w.Row1.op->setCurrentIndex(3); // is lower than
    w.Row1.criteria->setText(QStringLiteral("18oo"));
    dialogs.clear();
    w.RetrieveBtnClick();
    EXPECT_EQ(dialogs.shownTexts().filter(QStringLiteral("cannot use")).size(), 1)
        << dialogs.shownTexts().join(" / ").toStdString();
    EXPECT_EQ(w.hits().rowCount(), 0);
    EXPECT_EQ(w.HitGrid->rowCount(), 1);
    EXPECT_FALSE(w.CRNotebook->isTabEnabled(1));
    w.reject();
}

// The Results page fits its columns once after a fresh retrieval: the text column takes the width the others
// leave (at least 300 for paragraphs), column 2 at most 100; a width the user set afterwards stays.
TEST_F(KeywordRetrievalWindowTest, ResultsColumnsAreFittedOnceAfterARetrieval)
{
    openRich({ QStringLiteral("Intro.\nThe cat sat here.\nEnd."), QStringLiteral("Another cat line.\nNothing.") });
    runAnalysis();
    KeywordRetrievalWindow& w = retrievalWindow();
    w.resize(1200, 700);
    w.show();
    w.KeywordList->setItemChecked(int(w.KeywordList->items().indexOf(QStringLiteral("CAT"))), true);
    w.RetrieveWhat->setCurrentIndex(1);
    w.RetrieveBtnClick();
    ASSERT_EQ(w.CRNotebook->currentIndex(), 1);
    StringGrid& grid = *w.HitGrid;
    int others = 0;
    for (int c = 0; c < grid.colCount(); ++c)
        if (c != 1 && !grid.isColumnHidden(c))
            others += grid.colWidth(c);
    EXPECT_LE(grid.colWidth(2), 100);
    EXPECT_EQ(grid.colWidth(1), qMax(300, grid.viewport()->width() - others - 20));

    grid.setColWidth(1, 111);
    w.CRNotebook->setCurrentIndex(0);
    w.CRNotebook->setCurrentIndex(1);
    EXPECT_EQ(grid.colWidth(1), 111) << "fitted once per retrieval";

    // A search from the Results page fits them again; "No hit!" only comes when nothing was found
    // (it came after every search started from the criteria page, the Results page shown behind it).
    w.RetrieveBtnClick();
    EXPECT_NE(grid.colWidth(1), 111);
    EXPECT_TRUE(dialogs.shownTexts().filter(QStringLiteral("No hit")).isEmpty())
        << dialogs.shownTexts().join('|').toStdString();
    // Nothing found (CAT and NOTHING in one paragraph): the message, once.
    w.IsSecond->setChecked(true);
    w.TheBoolean->setCurrentIndex(0);
    w.KeywordList2->setItemChecked(int(w.KeywordList2->items().indexOf(QStringLiteral("NOTHING"))), true);
    w.RetrieveBtnClick();
    EXPECT_EQ(w.hits().rowCount(), 0);
    EXPECT_EQ(dialogs.shownTexts().filter(QStringLiteral("No hit")).size(), 1);
}

// A Stop pressed for earlier work (the flag is shared) does not end the next search: it starts with the
// flag down and finds everything (it listed what a quarter of a second had found, as if complete).
TEST_F(KeywordRetrievalWindowTest, AnEarlierStopDoesNotCutTheNextSearch)
{
    KeywordRetrievalWindow& w = catParagraphs();
    session.progress().StopRequested = true;
    w.RetrieveBtnClick();
    EXPECT_FALSE(session.progress().StopRequested);
    EXPECT_EQ(w.hits().rowCount(), 2);
    EXPECT_FALSE(w.StatusBar->text().contains(QStringLiteral("stopped"))) << w.StatusBar->text().toStdString();
}

// "Multilines grid": each row as high as its text needs, at most 400 pixels; a paragraph far longer than
// that takes 400 at once (a list of whole addresses kept the program busy for most of a minute).
TEST_F(KeywordRetrievalWindowTest, RowsAreAsHighAsTheirTextUpToACap)
{
    QString longParagraph;
    while (longParagraph.size() < 400000)
        longParagraph += QStringLiteral("The cat spoke of the union and of the states at great length. ");
    openRich({ QStringLiteral("Intro.\nThe cat sat here.\nEnd."), longParagraph });
    runAnalysis();
    KeywordRetrievalWindow& w = retrievalWindow();
    w.resize(1200, 700);
    w.show();
    w.isMultiLines->setChecked(true);
    w.KeywordList->setItemChecked(int(w.KeywordList->items().indexOf(QStringLiteral("CAT"))), true);
    w.RetrieveWhat->setCurrentIndex(1);
    QElapsedTimer clock;
    clock.start();
    w.RetrieveBtnClick();
    ASSERT_EQ(w.hits().rowCount(), 2);
    EXPECT_LT(clock.elapsed(), 5000);
    const int line = QFontMetrics(w.HitGrid->font()).lineSpacing();
    EXPECT_GE(w.HitGrid->rowHeight(1), 19);
    EXPECT_LT(w.HitGrid->rowHeight(1), 2 * line + 19) << "one short line";
    EXPECT_EQ(w.HitGrid->rowHeight(2), 400);
}

TEST_F(KeywordRetrievalWindowTest, ViewEditOpensTheEditorAtTheHitAndItsEditsKeepTheCodedSegment)
{
    openRich({ QStringLiteral("Intro.\nThe cat sat here.\nEnd.") });
    runAnalysis();
    KeywordRetrievalWindow& w = retrievalWindow();
    w.show();
    w.KeywordList->setItemChecked(int(w.KeywordList->items().indexOf(QStringLiteral("CAT"))), true);
    w.RetrieveWhat->setCurrentIndex(1);
    w.RetrieveBtnClick();
    ASSERT_EQ(w.hits().rowCount(), 1);
    w.CodeList->setEditText(QStringLiteral("Topics\\Pets"));
    dialogs.answer(mrYes);
    dialogs.answer(mrYes);
    w.codeallbtnClick();
    ASSERT_EQ(CodedDocument(stored(1)).bookmarks().size(), 1);

    // The editor opens on the row's case at its keyword; text typed before and inside the coded
    // paragraph is saved with the paragraph still coded.
    session.data().DataGoTo(1);
    w.HitGrid->setCurrentIndex(w.HitGrid->model()->index(0, 1));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<DocumentEditor*>(top); editor && editor->isVisible()) {
                seen = true;
                EXPECT_EQ(editor->chosenVariable(), QStringLiteral("DOC"));
                EXPECT_EQ(editor->documentView()->textCursor().selectedText(), QStringLiteral("cat"));
                EXPECT_EQ(editor->documentView()->textCursor().block().text(), QStringLiteral("The cat sat here."));
                QTextCursor c(editor->richEditor()->document());
                c.insertText(QStringLiteral("Title.\n"));
                editor->richEditor()->moveCursor(QTextCursor::Start);
                if (editor->richEditor()->find(QStringLiteral("sat")))
                    editor->richEditor()->textCursor().insertText(QStringLiteral("sat quietly"));
                editor->close();
            }
    });
    w.ViewEditClick();
    EXPECT_TRUE(seen);
    const QByteArray after = stored(1);
    QTextDocument doc;
    const QList<RtfBookmark> marks = readRtf(after, &doc);
    ASSERT_EQ(marks.size(), 1);
    EXPECT_TRUE(marks[0].name.startsWith(QStringLiteral("Pets:"))) << marks[0].name.toStdString();
    EXPECT_EQ(doc.toPlainText().mid(marks[0].start, marks[0].length), QStringLiteral("The cat sat quietly here."));
    EXPECT_EQ(unrtfText(after, dir.path()),
        unrtfText(rtfOf(QStringLiteral("Title.\nIntro.\nThe cat sat quietly here.\nEnd.")), dir.path()));
    w.reject();
}

TEST_F(KeywordRetrievalWindowTest, TheReportIsKeptAsAPageOfTheStore)
{
    openRich({ QStringLiteral("One.") });
    session.data().Reports().OpenSupplementStore();
    ASSERT_TRUE(session.data().Reports().isSupplementOpen());
    session.data().Reports().shiftDown = [] { return false; };
    ReportWindow report(session.data(), session.settings());
    report.ClearText();
    report.AddText(QStringLiteral("First paragraph"), 0);
    report.AppendText(QStringLiteral(" reference"), 1);
    report.AddRightText(QStringLiteral("right"));
    report.KeepClick();
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"),
        { QStringLiteral("-readonly"), session.data().Reports().state().SupplementFile,
            QStringLiteral("SELECT PageInfo, PageType, length(PageContent) > 0 FROM OUTPUT ORDER BY PageId") });
    ASSERT_TRUE(sqlite.waitForFinished(30000));
    const QString pages = QString::fromUtf8(sqlite.readAllStandardOutput());
    EXPECT_TRUE(pages.contains(QStringLiteral("Keyword retrieval|0|1")))
        << pages.toStdString() << sqlite.readAllStandardError().toStdString();
    session.data().Reports().CloseSupplementStore();
}

// The format bar acts on the selection or on the paragraphs under the cursor: character formats, alignment,
// lists (a second click takes the paragraphs out of the list again) and indent levels.
TEST_F(KeywordRetrievalWindowTest, TheReportsFormatBarChangesTheSelectionAndParagraphs)
{
    openRich({ QStringLiteral("One.") });
    ReportWindow report(session.data(), session.settings());
    report.ClearText();
    report.AddText(QStringLiteral("First paragraph"), 0);
    report.AddText(QStringLiteral("Second paragraph"), 0);
    const auto action = [&](const char* text) {
        for (QAction* a : report.FormatBar->actions())
            if (a->text() == QLatin1String(text))
                return a;
        ADD_FAILURE() << text;
        return new QAction(&report);
    };
    const auto block = [&](int n) { return report.RtfMemo->document()->findBlockByNumber(n); };
    const int first = block(0).text().isEmpty() ? 1 : 0;
    ASSERT_EQ(block(first).text(), QStringLiteral("First paragraph"));

    QTextCursor c(block(first));
    c.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    report.RtfMemo->setTextCursor(c);
    action("Bold")->trigger();
    action("Italic")->trigger();
    const auto formatAt = [&](int position) {
        QTextCursor at(report.RtfMemo->document());
        at.setPosition(position);
        return at.charFormat();
    };
    EXPECT_GE(formatAt(block(first).position() + 2).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(block(first).position() + 2).fontItalic());
    // The word after the selection keeps its plain face.
    EXPECT_LT(formatAt(block(first).position() + 8).fontWeight(), QFont::Bold);
    action("Normal")->trigger();
    EXPECT_LT(formatAt(block(first).position() + 2).fontWeight(), QFont::Bold);
    EXPECT_FALSE(formatAt(block(first).position() + 2).fontItalic());

    action("Center")->trigger();
    EXPECT_EQ(block(first).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_NE(block(first + 1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    QTextCursor both(block(first));
    both.setPosition(block(first + 1).position() + 3, QTextCursor::KeepAnchor);
    report.RtfMemo->setTextCursor(both);
    action("Numbering")->trigger();
    ASSERT_NE(block(first).textList(), nullptr);
    EXPECT_EQ(block(first).textList(), block(first + 1).textList());
    EXPECT_EQ(block(first).textList()->format().style(), QTextListFormat::ListDecimal);
    action("Numbering")->trigger();
    EXPECT_EQ(block(first).textList(), nullptr);
    EXPECT_EQ(block(first + 1).textList(), nullptr);

    action("Increase indent")->trigger();
    EXPECT_EQ(report.RtfMemo->textCursor().blockFormat().indent(), 1);
    action("Decrease indent")->trigger();
    action("Decrease indent")->trigger();
    EXPECT_EQ(report.RtfMemo->textCursor().blockFormat().indent(), 0);
}

// A report file beyond "Largest edited document" is refused by name, unread, and the report shown stays;
// one within it opens.
// Save as writes the type chosen for a name typed without one of the formats' extensions (it wrote plain
// text); an extension typed decides; Cancel stays empty.
TEST(ReportFileName, TheTypedExtensionDecidesElseTheChosenType)
{
    const struct {
        QString typed;
        int chosen;
        QString written;
    } cases[] = {
        { "/r/kwic1", 1, "/r/kwic1.html" },
        { "/r/kwic1", 0, "/r/kwic1.rtf" },
        { "/r/kwic1", 2, "/r/kwic1.txt" },
        { "/r/kwic1.TXT", 1, "/r/kwic1.TXT" },
        { "/r/report.v2", 1, "/r/report.v2.html" },
        { "", 1, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportFileName(c.typed, c.chosen), c.written) << c.typed.toStdString();
}

TEST_F(KeywordRetrievalWindowTest, AReportFileLargerThanTheEditorTakesIsRefused)
{
    openRich({ QStringLiteral("One.") });
    ASSERT_TRUE(session.settings().writeProjectOption(
        QStringLiteral("OPTIONS"), QStringLiteral("Largest edited document"), QStringLiteral("1")));
    QByteArray large = "{\\rtf1\\ansi\\pard ";
    while (large.size() < (qsizetype(3) << 19))
        large += "words of a long report\\par ";
    large += "}";
    const QString file = dir.filePath(QStringLiteral("large.rtf"));
    const QString small = dir.filePath(QStringLiteral("small.rtf"));
    ASSERT_TRUE(vxtest::writeFile(file, large));
    ASSERT_TRUE(vxtest::writeFile(small, "{\\rtf1\\ansi\\pard a small report\\par}"));
    ReportWindow report(session.data(), session.settings());
    report.ClearText();
    report.AddText(QStringLiteral("Shown before"), 0);
    QString error;
    EXPECT_FALSE(report.openFrom(file, &error));
    EXPECT_EQ(error,
        file
            + QStringLiteral(
                " is not read: it has 2 MB, more than the 1 MB of the setting \"Largest edited document\"."));
    EXPECT_TRUE(report.RtfMemo->toPlainText().contains(QStringLiteral("Shown before")));
    ASSERT_TRUE(report.openFrom(small, &error)) << error.toStdString();
    EXPECT_EQ(report.RtfMemo->toPlainText().trimmed(), QStringLiteral("a small report"));
}

TEST_F(KeywordRetrievalWindowTest, KwicReportOfALongNoneContextShowsItsParagraph)
{
    const QString before = QString(5000, u'x').replace(200, 1, u' ');
    openProject({ { before + QStringLiteral("\r\nfirst part of the KWZ paragraph end\r\n") + QString(5000, u'y'), "",
        "A", 1, 1.0 } });
    session.project().TextVariables = { QStringLiteral("DOC") };
    runAnalysis();
    KwicTable table;
    table.setVariables(session.project().TextVariables, session.project().IndependentVariables);
    KwicRetrieval engine;
    RecordingReporter reporter;
    KwicRequest r;
    r.keyword = QStringLiteral("KWZ");
    r.reading = session.caseReading();
    r.contexts.rule = ContextRule::None;
    engine.retrieve(session.data(), session.options(), r, table, session.progress(), reporter, session.sampleRandom());
    ASSERT_EQ(table.rowCount(), 1);
    const QList<KwicReportEntry> entries = BuildKwicReport(table, { 0 });
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].caption, QStringLiteral("[Case #1  GROUP = A]"));
    EXPECT_EQ(entries[0].before, QStringLiteral("first part of the "));
    EXPECT_EQ(entries[0].keyword, QStringLiteral("KWZ"));
    EXPECT_EQ(entries[0].after, QStringLiteral(" paragraph end"));
}
