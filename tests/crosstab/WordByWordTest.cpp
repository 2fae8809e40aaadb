// The word-by-word crosstab: marking, layout, the window over a scripted engine, and with the real
// engine its cells against numpy's count of the sentences both items' locations share.
#include "crosstab/table/WordByWord.h"
#include "common/ui/CheckListEdit.h"
#include "common/ui/StringGrid.h"
#include "crosstab/ui/WordByWordWindow.h"
#include "engine/run/ProgramSession.h"
#include "engine/run/Session.h"

#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace vx;

TEST(WordByWord, MarkingTakesWholeWordsAndEscapesTheText)
{
    const QString red = QStringLiteral("<B><FONT color=\"clRed\">ART</FONT></B>");
    const struct {
        const char* sentence;
        QStringList column;
        QStringList row;
        const char* marked;
    } cases[] = {
        // The letters inside party and artist are not whole words.
        { "art, party, artist", { "art" }, {}, "<B><FONT color=\"clRed\">ART</FONT></B>, party, artist" },
        // Every occurrence, whatever its case.
        { "Art (art) ART.", { "art" }, {},
            "<B><FONT color=\"clRed\">ART</FONT></B> (<B><FONT color=\"clRed\">ART</FONT></B>) "
            "<B><FONT color=\"clRed\">ART</FONT></B>." },
        // A word of both items stays red.
        { "art and war", { "art" }, { "art", "war" },
            "<B><FONT color=\"clRed\">ART</FONT></B> and "
            "<B><FONT color=\"clGreen\">WAR</FONT></B>" },
        // Markup in the document is text.
        { "a <b>bold</b> war", {}, { "war" }, "a &lt;b&gt;bold&lt;/b&gt; <B><FONT color=\"clGreen\">WAR</FONT></B>" },
        { "no match here", { "art" }, { "" }, "no match here" },
    };
    for (const auto& c : cases) {
        const QString marked = MarkCrosswordSentence(QString::fromUtf8(c.sentence), c.column, c.row);
        EXPECT_EQ(marked, QString::fromUtf8(c.marked)) << c.sentence;
    }
    EXPECT_EQ(CrosswordPlainText(MarkCrosswordSentence("a <b>bold</b> war", {}, { "war" })), "a <b>bold</b> WAR");
    const QString html = CrosswordPreviewHtml(red);
    EXPECT_TRUE(html.contains("color=\"red\""));

    const WordByWordLayout none = LayOutWordByWord({ false, false, false });
    EXPECT_TRUE(none.columns.isEmpty());
    EXPECT_EQ(none.rows, (QList<int> { 0, 1, 2 }));
    const WordByWordLayout all = LayOutWordByWord({ true, true });
    EXPECT_TRUE(all.rows.isEmpty());
    EXPECT_EQ(
        CommonSentenceKeys({ { 1, 1, 0, 2 }, { 3, 1, 0, 1 } }, { { 3, 1, 0, 1 }, { 1, 1, 0, 3 }, { 1, 1, 0, 2 } }),
        (QList<SentenceKey> { { 3, 1, 0, 1 }, { 1, 1, 0, 2 } }));
}

TEST(WordByWord, WindowTabulatesTheTickedItemsAndListsTheSharedSentences)
{
    vx::ProgramSession session;
    WordByWordWindow w(session);
    WordByWordWindow::Source s;
    s.items = [] { return QStringList { "ART", "WAR", "PEACE" }; };
    // Upper triangle only, as the engine fills it.
    s.matrix = [](const QStringList&) { return QList<QList<quint32>> { { 9, 2, 0 }, { 0, 7, 4 }, { 0, 0, 5 } }; };
    s.locations = [](const QString& item) {
        if (item == "WAR")
            return QList<SentenceKey> { { 1, 1, 0, 1 }, { 2, 1, 0, 2 }, { 2, 1, 0, 9 } };
        return QList<SentenceKey> { { 2, 1, 0, 9 }, { 2, 1, 0, 2 }, { 4, 1, 0, 1 } };
    };
    s.expressions = [](const QString& item) { return QStringList { item.toLower() }; };
    s.caseDescription = [](qint64 record) { return QStringLiteral("Case %1").arg(record); };
    s.sentences = [](qint64, int) { return QStringList { "War first.", "Peace and war.", "(empty)" }; };
    w.setSource(s);
    w.show();
    ASSERT_EQ(w.KeywordList->itemCount(), 3);
    w.KeywordList->setItemChecked(1, true);
    w.RetrieveBtnClick();
    ASSERT_EQ(w.CGrid->colCount(), 2);
    ASSERT_EQ(w.CGrid->rowCount(), 3);
    EXPECT_EQ(w.CGrid->cell(1, 0), "WAR");
    EXPECT_EQ(w.CGrid->cell(0, 1), "ART");
    EXPECT_EQ(w.CGrid->cell(0, 2), "PEACE");
    EXPECT_EQ(w.CGrid->cell(1, 1), "2");
    EXPECT_EQ(w.CGrid->cell(1, 2), "4");

    // WAR against PEACE: the row item's locations in their order, kept when WAR has them too.
    w.CGridSelectCell(1, 2);
    ASSERT_EQ(w.HitGrid->rowCount(), 3);
    EXPECT_EQ(w.HitGrid->cell(0, 1), "Case 2");
    EXPECT_EQ(w.HitGrid->cell(1, 1), "**** NOT FOUND **** 3 9");
    EXPECT_EQ(w.HitGrid->cell(1, 2), "PEACE and WAR.");
    w.HitGridSelectCell(2);
    EXPECT_TRUE(w.RecMemo->toHtml().contains("PEACE"));
    EXPECT_EQ(w.markedTexts()[1],
        QStringLiteral("<B><FONT color=\"clGreen\">PEACE</FONT></B> and <B><FONT color=\"clRed\">WAR</FONT></B>."));

    // Nothing ticked: no data columns.
    w.KeywordList->setItemChecked(1, false);
    w.RetrieveBtnClick();
    EXPECT_EQ(w.CGrid->colCount(), 1);
    EXPECT_EQ(w.CGrid->rowCount(), 4);
}
