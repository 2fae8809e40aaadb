// The KWIC rows through the real text engine over small projects: the four context rules with their
// edge cases, the grid's columns, typed patterns and their pre-selection, the 300,000-hit cap, a second
// retrieval during a fill, and results that no longer match the documents.
#include "../engine/run/RunTestEnv.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"

#include "ProgramProject.h"
#include "RecordingReporter.h"
#include "kwic/KwicRetrieval.h"

using namespace vx;
using namespace vxtest;

namespace
{

// With paragraph marks on, the None rule puts this sign where a line break stood, so "p one\r\np
// two KWI" gives the left context "p one ¶ p two". Without marks the break becomes a single blank.
const QChar kPilcrow(0x00B6);

// Each test first opens a project and runs the analysis, then calls retrieve(), which searches
// that run's results and fills the shared table. Engine and table live as long as the test, so a
// later retrieve() in the same test replaces the rows of the one before.
class KwicRetrievalTest : public RunTestEnv
{
protected:
    // One case per document; every word becomes an included item.
    void openDocuments(const QStringList& documents)
    {
        // Cases are numbered from 1 in list order, and the tests rely on that number in column 0
        // and in DataGoTo. The second text stays empty, and every case gets the group "A".
        QList<FixtureCase> cases;
        for (const QString& d : documents)
            cases.append({ d, QString(), QStringLiteral("A"), 1, 1.0 });
        openProject(cases);
        // Only DOC is analysed, which keeps the grid at five columns; with a second text variable
        // it would gain a VARIABLE column. It has to be set before the run.
        session.project().TextVariables = { QStringLiteral("DOC") };
        runAnalysis();
        table.setVariables(session.project().TextVariables, session.project().IndependentVariables);
    }

    // Copies the session's present state into the request, so a test that changes a setting, such
    // as SettingsChanged, must do so before calling. The rows land in the table member; the
    // returned outcome holds only counts and flags.
    KwicRetrieval::Outcome retrieve(const QString& keyword, const ContextOptions& contexts,
        KwicSource source = KwicSource::Included)
    {
        KwicRequest r;
        r.source = source;
        r.keyword = keyword;
        r.contexts = contexts;
        r.resultsStale = session.project().SettingsChanged;
        r.includeMissingCases = session.caseText().IncludeMissingCases;
        r.reading = session.caseReading();
        r.requiredVariables = session.project().IndependentVariables;
        return engine.retrieve(
            session.data(), session.options(), r, table, session.progress(), *reporter, session.sampleRandom());
    }

    KwicTable table;
    KwicRetrieval engine;
    // What the retrievals tell the user.
    RecordingReporter recorded;
    // Reached through a pointer so that a test can put its own reporter in place before calling
    // retrieve(). That reporter must outlive every retrieve() that follows.
    RecordingReporter* reporter = &recorded;
};

ContextOptions rule(ContextRule r, bool caseFolds = true, bool marks = false, bool withinSentence = false)
{
    ContextOptions o;
    o.rule = r;
    o.caseFolds = caseFolds;
    o.paragraphMarks = marks;
    o.withinSentence = withinSentence;
    // Up to five words on each side, used by the Window cases: in "a b, c d e f g KWG x y z." the
    // left side stops at "c", while the right side simply has only three words to give.
    o.windowWords = 5;
    return o;
}

TEST_F(KwicRetrievalTest, ContextRulesCutAroundEachHit)
{
    // The blank replaces one character, so the length stays 5000 and a single word of 4899 letters
    // touches the cut. The last 2000 characters are therefore all "b", which shows that the limit
    // counts characters and may split a word.
    const QString longBefore = QString(5000, u'b').replace(100, 1, u' ');
    const QString longAfter = QString(4000, u'c');
    openDocuments({
        QStringLiteral("He met Mr. Smith KWA today."),
        QStringLiteral("He met J. Smith KWB today."),
        QStringLiteral("Books etc. and KWC more."),
        QStringLiteral("KWD went home. Then he slept."),
        QStringLiteral("Yes! He KWE left."),
        QStringLiteral("first line\r\nsecond KWF third\r\nlast line"),
        QStringLiteral("a b, c d e f g KWG x y z."),
        QStringLiteral("x (c d e f g KWH"),
        QStringLiteral("p one\r\np two KWI"),
        QStringLiteral("KWJ at the start"),
        longBefore + QStringLiteral(" KWK ") + longAfter,
        QStringLiteral("Line one\nline two KWL line three\nline four"),
    });
    // Each keyword occurs in one document only, so a case is tied to its text by the keyword
    // alone. "Mr." ends a sentence but the initial in "J." does not. After "etc." the lower-case
    // "and" continues the sentence only when caseFolds is true. A window keeps the bracket
    // attached to its outermost word, as in "(c d e f g".
    struct Case {
        const char* keyword;
        ContextOptions options;
        QString left, right;
    } cases[] = {
        { "KWA", rule(ContextRule::Sentences), "Smith", "today." },
        { "KWB", rule(ContextRule::Sentences), "He met J. Smith", "today." },
        { "KWC", rule(ContextRule::Sentences, true), "Books etc. and", "more." },
        { "KWC", rule(ContextRule::Sentences, false), "and", "more." },
        { "KWD", rule(ContextRule::Sentences), "", "went home." },
        { "KWE", rule(ContextRule::Sentences), "He", "left." },
        { "KWF", rule(ContextRule::Paragraph), "second", "third" },
        { "KWF", rule(ContextRule::Paragraph, true, true), "second", "third" },
        { "KWG", rule(ContextRule::Window), "c d e f g", "x y z" },
        { "KWH", rule(ContextRule::Window), "(c d e f g", "" },
        { "KWI", rule(ContextRule::None, true, true), QStringLiteral("p one ") + kPilcrow + " p two", "" },
        { "KWI", rule(ContextRule::None, true, false), "p one p two", "" },
        { "KWJ", rule(ContextRule::None), "", "at the start" },
        { "KWK", rule(ContextRule::None), longBefore.right(2000), longAfter.left(2000) },
        { "KWK", rule(ContextRule::Paragraph), longBefore.right(2000), longAfter.left(2000) },
        // Lines broken by a line feed alone are paragraphs as well.
        { "KWL", rule(ContextRule::Paragraph), "line two", "line three" },
        { "KWG", rule(ContextRule::Window, true, false, true), "c d e f g", "x y z" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        const KwicRetrieval::Outcome out = retrieve(QString::fromLatin1(c.keyword), c.options);
        ASSERT_EQ(out.hits, 1);
        ASSERT_EQ(table.rowCount(), 1);
        // Cells are addressed as column, then row, and hits start at row 1. Column 1 is the left
        // context, 2 the keyword, 3 the right context, and the independent variables follow from
        // 4.
        EXPECT_EQ(table.cell(2, 1), QString::fromLatin1(c.keyword));
        EXPECT_EQ(table.cell(1, 1), c.left);
        EXPECT_EQ(table.cell(3, 1), c.right);
    }
    EXPECT_EQ(table.columnCount(), 5) << "one document variable: no VARIABLE column";
    EXPECT_EQ(table.header(4), QStringLiteral("GROUP"));
    EXPECT_EQ(table.cell(4, 1), QStringLiteral("A"));
    // Checked after all the cases, so no rule may have raised a message or a dialog along the way.
    EXPECT_TRUE(recorded.messages.isEmpty()) << recorded.messages.join(u'|').toStdString();
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << dialogs.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(recorded.statusTexts.last(), QStringLiteral("Number of items: 1"));
}

TEST_F(KwicRetrievalTest, TwoDocumentVariablesNameTheHitsVariable)
{
    // The word is in the second text of case 1 and in the first text of case 2, so only the last
    // column tells which text a hit came from.
    openProject({ { "The cat sat.", "A note on a dog.", "A", 1, 1.0 }, { "A dog.", "", "B", 2, 1.0 } });
    runAnalysis();
    table.setVariables(session.project().TextVariables, session.project().IndependentVariables);
    ASSERT_EQ(table.columnCount(), 6);
    EXPECT_EQ(table.header(5), QStringLiteral("VARIABLE"));
    retrieve(QStringLiteral("DOG"), rule(ContextRule::None));
    ASSERT_EQ(table.rowCount(), 2);
    QStringList seen;
    for (int r = 1; r <= 2; ++r)
        seen << table.cell(0, r) + u' ' + table.cell(5, r) + u' ' + table.cell(2, r);
    // Sorted because the order of the rows is not under test here.
    seen.sort();
    EXPECT_EQ(seen, QStringList({ "1 NOTE dog", "2 DOC dog" }));
    // The keyword is kept as it was asked for, in capitals, while the cells show the text's own
    // "dog".
    EXPECT_EQ(engine.lastKeyword(), QStringLiteral("DOG"));
}

TEST_F(KwicRetrievalTest, TypedPatternsAndTheirPreselection)
{
    // Only letters count as word characters here, yet the blank inside a phrase turns into an
    // underscore and the wildcards * and ? survive the cleaning.
    CharacterClass letters;
    letters.letters = true;
    EXPECT_EQ(CleanHitPatterns(QStringLiteral("united states;economy"), letters, true),
        QStringList({ "UNITED_STATES", "ECONOMY" }));
    // Outer blanks are dropped, a run of blanks becomes one underscore, and parts that are empty
    // or only underscores vanish. With the last argument false the case of the letters is left
    // alone.
    EXPECT_EQ(CleanHitPatterns(QStringLiteral("  new  york;;__;"), letters, false), QStringList({ "new_york" }));
    EXPECT_EQ(CleanHitPatterns(QStringLiteral("econ*;t?x"), letters, true), QStringList({ "ECON*", "T?X" }));
    // "ß" stays one letter as the engine folds it, and combining marks stay inside their word.
    EXPECT_EQ(CleanHitPatterns(QStringLiteral("Straße;Re\u0301sume\u0301;كَتَبَ;नमस्ते"), letters, true),
        QStringList({ QStringLiteral("STRAßE"), QStringLiteral("RE\u0301SUME\u0301"), QStringLiteral("كَتَبَ"),
            QStringLiteral("नमस्ते") }));

    openDocuments({ QStringLiteral("The United States and the economy."), QStringLiteral("Nothing here."),
        QStringLiteral("More on the economy."), QStringLiteral("States united.") });
    KwicRetrieval::Outcome out = retrieve(QStringLiteral("united states;economy"), rule(ContextRule::None),
        KwicSource::UserDefined);
    // Case 1 gives the phrase and the word, case 3 the word. Case 4 holds both words of the phrase
    // in the wrong order, so it is read but yields no hit.
    ASSERT_EQ(out.hits, 3);
    QStringList keywords;
    for (int r = 1; r <= table.rowCount(); ++r)
        keywords << table.cell(0, r) + u':' + table.cell(2, r);
    keywords.sort();
    EXPECT_EQ(keywords, QStringList({ "1:United States", "1:economy", "3:economy" }));
    // The pre-selection reads the cases with a sentence holding every word of a pattern, in any order:
    // not case 2.
    EXPECT_EQ(out.casesRead, 3);

    // Words the last run does not know as items: every case is read.
    out = retrieve(QStringLiteral("zebra*"), rule(ContextRule::None), KwicSource::UserDefined);
    EXPECT_EQ(out.hits, 0);
    EXPECT_EQ(out.casesRead, 4);
    EXPECT_EQ(recorded.messages.last(), QStringLiteral("No hit"));
    EXPECT_EQ(recorded.statusTexts.last(), QStringLiteral("Number of items: 0")) << "not the count of the search before";
    // A pattern of blanks and underscores only reaches no dictionary and ends with "No hit".
    out = retrieve(QStringLiteral("__"), rule(ContextRule::None), KwicSource::UserDefined);
    EXPECT_EQ(out.hits, 0);
    // The whole list is compared: the two empty searches add one "No hit" each, and the successful
    // search before them added nothing.
    EXPECT_EQ(recorded.messages, QStringList({ "No hit", "No hit" }));
}

TEST_F(KwicRetrievalTest, CategoriesLeftoversAndLeftoverPatterns)
{
    // A dictionary with one category: its words are the category's hits, the other words leftovers.
    session.options().CategorizationActive = true;
    session.options().ForceInclude = CheckState::Unchecked;
    window.m_sources.tree.add(QStringLiteral("GREEK"), 0);
    window.m_sources.tree.add(QStringLiteral("ALPHA* (1)"), 1);
    openDocuments({ QStringLiteral("alpha beta"), QStringLiteral("beta gamma"), QStringLiteral("gamma delta alphas") });
    // The run's items hold the category, not its words, so the search is for GREEK and the keyword
    // cells show the words found in the text.
    ASSERT_EQ(session.lastOutcome().included->strings(), QStringList({ "GREEK" }));
    ASSERT_GE(session.lastOutcome().leftover->IndexOf(u"GAMMA"), 0);
    KwicRetrieval::Outcome out = retrieve(QStringLiteral("GREEK"), rule(ContextRule::None));
    // ALPHA* matches "alpha" in case 1 and "alphas" in case 3, which makes "alphas" the second
    // row.
    EXPECT_EQ(out.hits, 2);
    EXPECT_EQ(table.cell(2, 2), QStringLiteral("alphas"));
    out = retrieve(QStringLiteral("GAMMA"), rule(ContextRule::None), KwicSource::Leftover);
    EXPECT_EQ(out.hits, 2);
    // A pattern of leftovers: the last run knows none of its words as items, so every case is read.
    out = retrieve(QStringLiteral("gamma"), rule(ContextRule::None), KwicSource::UserDefined);
    EXPECT_EQ(out.casesRead, 3);
    EXPECT_EQ(out.hits, 2);
}

TEST_F(KwicRetrievalTest, HitLimitKeepsTheFirst300000)
{
    // One hit above the limit, then exactly at it: 300,001 hits must be cut and reported, 300,000
    // must not. In both passes the outcome gives the full number of hits, while the table stops at
    // the limit.
    for (const int n : { KwicRetrieval::kHitLimit + 1, KwicRetrieval::kHitLimit }) {
        SCOPED_TRACE(n);
        QString text;
        text.reserve(n * 2);
        for (int i = 0; i < n; ++i)
            text += QStringLiteral("x ");
        openDocuments({ text });
        // Emptied for each pass, or the message of the first pass would still be found in the
        // second, where none may appear.
        recorded.messages.clear();
        const KwicRetrieval::Outcome out = retrieve(QStringLiteral("X"), rule(ContextRule::Window));
        EXPECT_EQ(out.hits, n);
        EXPECT_EQ(table.rowCount(), KwicRetrieval::kHitLimit);
        EXPECT_EQ(out.limited, n > KwicRetrieval::kHitLimit);
        EXPECT_EQ(recorded.messages.contains(QStringLiteral("Results limited to the first 300,000 hits!")),
            n > KwicRetrieval::kHitLimit);
        // Closed here because the next pass opens a project of its own in the same session.
        CloseThefile(vxtest::programProject(session));
    }
}

// A retrieval that another window starts while the grid fills ends that fill: the rows are the second
// retrieval's alone.
class ReenteringReporter : public RecordingReporter
{
public:
    std::function<void()> onRetrieving;
    void progress(const QString& text, bool withStop, double percent) override
    {
        RecordingReporter::progress(text, withStop, percent);
        if (text == QStringLiteral("Retrieving") && onRetrieving) {
            // The callback is moved out and the member cleared before the call, because the inner
            // retrieval reports "Retrieving" through this same object and would otherwise start
            // itself again. The explicit nullptr is needed since a moved-from std::function is
            // left in an unspecified state.
            auto once = std::move(onRetrieving);
            onRetrieving = nullptr;
            once();
        }
    }
};

TEST_F(KwicRetrievalTest, SecondRetrievalDuringAFillReplacesIt)
{
    QString many;
    for (int i = 0; i < 5000; ++i)
        many += QStringLiteral("dog cat ");
    openDocuments({ many, QStringLiteral("a lone bird") });
    ReenteringReporter reentering;
    reporter = &reentering;
    // No waiting time between progress reports, so the fill of 5000 rows reports while it is still
    // under way and the callback gets its chance to run.
    engine.progressIntervalMs = 0;
    KwicRetrieval::Outcome inner;
    // Runs to its end inside the outer call. The outer fill then finds itself replaced, returns
    // with superseded set and must leave the single "bird" row untouched.
    reentering.onRetrieving = [&] { inner = retrieve(QStringLiteral("BIRD"), rule(ContextRule::None)); };
    const KwicRetrieval::Outcome outer = retrieve(QStringLiteral("DOG"), rule(ContextRule::None));
    EXPECT_TRUE(outer.superseded);
    EXPECT_FALSE(inner.superseded);
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.cell(2, 1), QStringLiteral("bird"));
    // The inner retrieval ends first, so the busy state must be cleared correctly after both calls
    // have returned.
    EXPECT_FALSE(engine.retrieving());
}

TEST_F(KwicRetrievalTest, StaleResultsAndEditedDocumentsAreReported)
{
    openDocuments({ QStringLiteral("one two three four five six"), QStringLiteral("six again") });
    // The first document loses its end after the run: its hit of SIX lies outside the text now.
    session.data().DataGoTo(1);
    session.data().DataEdit();
    session.data().SetStringByName(QStringLiteral("DOC"), QStringLiteral("one"));
    session.data().DataPost();
    // Set by hand, since retrieve() passes this flag on as resultsStale and the outcome's stale
    // flag is expected from it.
    session.project().SettingsChanged = true;
    const KwicRetrieval::Outcome out = retrieve(QStringLiteral("SIX"), rule(ContextRule::None));
    EXPECT_TRUE(out.stale);
    // "six" stood at characters 25 to 27 of the first case, whose text is now only three
    // characters long. The hit in the second case still fits its text.
    EXPECT_EQ(out.outsideText, 1);
    // The hit outside the text is counted but keeps its row, so the table still agrees with the
    // run's two hits.
    EXPECT_EQ(table.rowCount(), 2);
    const QStringList shown = recorded.messages;
    // One message for each condition, the outdated results first and the misplaced hits second.
    ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The results of the last analysis are out of date")));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("1 of the hits lie outside the text")));
    session.project().SettingsChanged = false;
}

} // namespace
