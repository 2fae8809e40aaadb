// Keyword retrieval through the real text engine: documents, paragraphs and sentences with N = 1 and 2
// against a Python scan of the same plain texts, And / Or / Not, units without any category, the
// variable conditions (also with quotes and parentheses, against pandas over dbfread's rows), the cap,
// and the relevance and natural orders.
#include "../engine/run/RunTestEnv.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"

#include "RecordingReporter.h"
#include "data/filter/CaseFilter.h"
#include "kwic/KeywordRetrieval.h"

#include <QJsonArray>
#include <QSet>

using namespace vx;
using namespace vxtest;

namespace
{

// Holds one retriever over the session's data and project, and the steps the tests share. A test
// opens a corpus with openDocuments, which also analyses it, fills a request, passes it to
// retrieve and compares the resulting table as the plain strings of units. Expected values come
// from Python scripts run on the same input or are written out by hand from the small corpora
// below.
class KeywordRetrievalTest : public RunTestEnv
{
protected:
    void openDocuments(const QList<FixtureCase>& cases)
    {
        openProject(cases);
        // The analysis that follows needs to know which variable holds the text, so this is set
        // after the project is opened and before runAnalysis.
        session.project().TextVariables = { QStringLiteral("DOC") };
        runAnalysis();
    }

    // Takes the request by value, so a test can change one field and search again with the same
    // object. A bad filter fails the test but still returns the table; a test that needs the
    // outcome itself, such as its limited flag, calls run directly.
    HitTable retrieve(RetrievalRequest r)
    {
        HitTable t;
        const RetrievalOutcome out = retriever.run(r, t);
        EXPECT_FALSE(out.badFilter) << r.filter.toStdString();
        return t;
    }

    // "case|paragraph" or "case|sentence text" per row, sorted.
    static QStringList units(const HitTable& t)
    {
        // The form of a line follows the table's own unit, not the request. Duplicates stay: "A
        // cat. A cat." in case 1 gives two equal lines, so a sentence lost or listed twice shows
        // up in a comparison.
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r) {
            if (t.unit == HitUnit::Documents)
                out << t.cell(0, r);
            else if (t.unit == HitUnit::Paragraphs)
                out << t.cell(0, r) + u'|' + t.cell(t.colParagraph, r);
            else
                out << t.cell(0, r) + u'|' + t.cell(t.colText, r);
        }
        // Sorts as text, not as numbers: with ten cases "10" would come before "2". Lists written
        // out by hand have to follow the same order. It also means that units says nothing about
        // the order of the rows in the table.
        out.sort();
        return out;
    }

    // Told when a filter cannot be put back.
    RecordingReporter reporter;
    // Declared after reporter because members are constructed in order of declaration and this one
    // is given the reporter. Its maxHits lasts from one run to the next within a test.
    KeywordRetriever retriever { session.data(), session.project(), reporter };
};

// The cases are built to tell the units apart. With CAT and N = 2, document 1 counts three and is
// found, as is its paragraph 3, but no sentence has CAT twice. Case 3 has CAT and BIRD in one
// paragraph but in different sentences, and case 4 has none of the animals.
const QList<FixtureCase> kCorpus = {
    { "Cat and dog. Dog again here.\r\nNothing at all.\r\nA cat. A cat. Bird here.", "", "A", 1, 1.0 },
    { "Bird song only.\r\nDog dog dog.", "", "B", 2, 1.0 },
    { "The cat sat. The bird flew.", "", "A", 3, 1.0 },
    { "Plain words only.", "", "C", 4, 1.0 },
};

// The independent scan: paragraph = line, sentences cut at ".", "!" or "?" followed by blanks.
const char* kScan = R"PY(
import json, re, sys
docs, keywords, n, unit = json.loads(sys.argv[1])
out = []
for case, text in docs:
    lines = text.split("\r\n")
    if unit == "D":
        words = re.findall(r"[^\W\d_]+", text.upper())
        if sum(words.count(k) for k in keywords) >= n: out.append(str(case))
        continue
    for p, line in enumerate(lines, 1):
        pieces = [line] if unit == "P" else [s for s in re.split(r"(?<=[.!?])\s+", line) if s]
        for s in pieces:
            words = re.findall(r"[^\W\d_]+", s.upper())
            if sum(words.count(k) for k in keywords) >= n:
                out.append("%d|%s" % (case, p if unit == "P" else s.strip()))
print(json.dumps(sorted(out)))
)PY";

} // namespace

TEST_F(KeywordRetrievalTest, UnitsEqualAPythonScan)
{
    openDocuments(kCorpus);
    QJsonArray docs;
    // Case numbers are positions counted from 1, as the grid's first column shows them.
    for (int i = 0; i < kCorpus.size(); ++i)
        docs.append(QJsonArray { i + 1, kCorpus[i].doc });
    for (HitUnit unit : { HitUnit::Documents, HitUnit::Paragraphs, HitUnit::Sentences })
        for (int n : { 1, 2 })
            for (const QStringList& keywords : { QStringList { "CAT" }, QStringList { "CAT", "DOG" } }) {
                SCOPED_TRACE(QStringLiteral("%1 N=%2 %3")
                                 .arg(RetrievalUnitCode(unit))
                                 .arg(n)
                                 .arg(keywords.join(u','))
                                 .toStdString());
                RetrievalRequest r;
                r.unit = unit;
                r.keywords = keywords;
                r.n = n;
                // Everything goes over as one JSON array, which the script unpacks by position:
                // documents, keywords, N, unit code. The script tests for "D" and "P" and takes
                // whatever else it gets as sentences.
                const ProcessResult py = runPython(QString::fromUtf8(kScan),
                    { QString::fromUtf8(QJsonDocument(
                        QJsonArray { docs, QJsonArray::fromStringList(keywords), n, RetrievalUnitCode(unit) })
                                            .toJson()) });
                // Stops the test here, as a script that failed prints no list and the comparison
                // would then blame the retriever.
                ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
                QStringList expected;
                for (const QJsonValue& v : QJsonDocument::fromJson(py.out.toUtf8()).array())
                    expected << v.toString();
                // The script has already sorted its list, so only the retriever's side goes
                // through units.
                EXPECT_EQ(units(retrieve(r)), expected);
            }
}

TEST_F(KeywordRetrievalTest, GridColumnsAndTheSecondSet)
{
    openDocuments(kCorpus);
    RetrievalRequest r;
    r.unit = HitUnit::Paragraphs;
    r.keywords = { "DOG" };
    r.n = 2;
    r.extraVariables = { "GROUP" };
    HitTable t = retrieve(r);
    // The extra variable gets its column between Case and Variable. Code that needs a later column
    // should go by the table's col fields, since such columns shift with the request.
    EXPECT_EQ(t.headers,
        QStringList({ "Case #", "Text", "Matching", "Case", "GROUP", "Variable", "Paragraph", "Word Count" }));
    // DOG twice in one paragraph holds for 1|1 and 2|2 only. In the row below, the Case text is
    // taken from the table itself, so its wording is not checked. Note that cell takes the column
    // first, while rows is indexed by row first.
    ASSERT_EQ(t.rowCount(), 2);
    // One keyword found twice in a paragraph counts twice and is named twice.
    EXPECT_EQ(t.rows[0],
        QStringList({ "1", "Cat and dog. Dog again here.", "DOG; DOG", t.cell(3, 0), "A", "DOC", "1", "6" }));
    EXPECT_EQ(t.rows[1][2], QStringLiteral("DOG; DOG; DOG"));

    r.n = 1;
    r.second = true;
    r.keywords2 = { "BIRD" };
    r.boolean = QStringLiteral("And ");
    // No paragraph has both animals: DOG is in 1|1 and 2|2, BIRD in 1|3, 2|1 and 3|1.
    EXPECT_EQ(units(retrieve(r)), QStringList({}));
    r.keywords = { "CAT" };
    EXPECT_EQ(units(retrieve(r)), QStringList({ "1|3", "3|1" }));
    r.boolean = QStringLiteral("Not");
    // CAT is in 1|1, 1|3 and 3|1; the last two also have BIRD and drop out.
    EXPECT_EQ(units(retrieve(r)), QStringList({ "1|1" }));
    r.boolean = QStringLiteral("Or");
    t = retrieve(r);
    EXPECT_EQ(units(t), QStringList({ "1|1", "1|3", "2|1", "3|1" }));
    // A unit only the second set finds has no keyword names.
    for (int row = 0; row < t.rowCount(); ++row)
        if (t.cell(0, row) == QLatin1String("2"))
            EXPECT_EQ(t.cell(t.colMatching, row), QString());
    // Identical sets with Not: nothing.
    r.keywords2 = r.keywords;
    r.boolean = QStringLiteral("Not");
    EXPECT_EQ(retrieve(r).rowCount(), 0);

    // Sentences without position numbers still keep the paragraph for coding, hidden.
    RetrievalRequest s;
    s.unit = HitUnit::Sentences;
    s.keywords = { "BIRD" };
    s.positionNumbers = false;
    t = retrieve(s);
    EXPECT_FALSE(t.positionsShown);
    // Has to hold before the loop below, which reads cells through this column index.
    ASSERT_GE(t.colParagraph, 0);
    EXPECT_EQ(units(t), QStringList({ "1|Bird here.", "2|Bird song only.", "3|The bird flew." }));
    for (int row = 0; row < t.rowCount(); ++row)
        if (t.cell(0, row) == QLatin1String("1"))
            EXPECT_EQ(t.cell(t.colParagraph, row), QStringLiteral("3"));
}

TEST_F(KeywordRetrievalTest, UnitsWithoutAnyCategory)
{
    TextProcessingOptions& o = session.options();
    o.CategorizationActive = true;
    o.ForceInclude = CheckState::Unchecked;
    // The categories go into the tree before openDocuments, because that call runs the analysis
    // that assigns words to them. The second argument is the level, so both patterns lie under
    // ANIMALS.
    window.m_sources.tree.add(QStringLiteral("ANIMALS"), 0);
    window.m_sources.tree.add(QStringLiteral("CAT* (1)"), 1);
    window.m_sources.tree.add(QStringLiteral("DOG* (1)"), 1);
    openDocuments(kCorpus);
    RetrievalRequest r;
    r.noKeyword = true;
    r.unit = HitUnit::Paragraphs;
    HitTable t = retrieve(r);
    // Without keywords there is no Matching column, and -1 marks that. Code that reads the column
    // has to test for it first.
    EXPECT_EQ(t.colMatching, -1);
    EXPECT_EQ(units(t), QStringList({ "1|2", "2|1", "4|1" }));
    r.unit = HitUnit::Documents;
    // Each unit is judged on its own words. Case 2 has paragraph 1 without a category, yet the
    // document as a whole has DOG and is left out.
    EXPECT_EQ(units(retrieve(r)), QStringList({ "4" }));
    r.unit = HitUnit::Sentences;
    t = retrieve(r);
    QStringList texts;
    for (int row = 0; row < t.rowCount(); ++row)
        texts << t.cell(0, row) + u'|' + t.cell(t.colText, row);
    texts.sort();
    // "Bird here." is listed although its paragraph was not, since the cats stand in the sentences
    // before it.
    EXPECT_EQ(texts,
        QStringList(
            { "1|Bird here.", "1|Nothing at all.", "2|Bird song only.", "3|The bird flew.", "4|Plain words only." }));
}

TEST_F(KeywordRetrievalTest, ConditionsBecomeSafeFilterExpressions)
{
    // Leaves the join, the value list and the checked codes at their defaults; a test sets them
    // afterwards where they matter.
    auto row = [](const char* variable, const QString& op, const char* criterion) {
        RetrievalCondition c;
        c.variable = QString::fromUtf8(variable);
        c.op = op;
        c.criterion = QString::fromUtf8(criterion);
        return c;
    };
    // With the value list shown, the checked codes make the expression and the typed criterion "x"
    // does not appear in it.
    RetrievalCondition labels = row("V", FilterOp::Equals, "x");
    labels.valueListShown = true;
    labels.checkedCodes = { "1", "2" };
    EXPECT_EQ(
        BuildVariableFilterExpression(labels, true, FilterLanguage::Xbase), QStringLiteral("  ((V = 1) OR (V = 2))"));
    // NOT stands before the whole group, so a case is left out if it has one or the other of the
    // codes.
    labels.op = FilterOp::NotEquals;
    EXPECT_EQ(BuildVariableFilterExpression(labels, true, FilterLanguage::Xbase),
        QStringLiteral("  NOT ((V = 1) OR (V = 2))"));
    // A code that is not a number never enters the expression.
    labels.checkedCodes = { "1) OR (.T." };
    EXPECT_EQ(BuildVariableFilterExpression(labels, true, FilterLanguage::Xbase), QString());

    // The filter already there is put in parentheses before AND, so that an OR inside it cannot
    // pull the new condition apart. The empty second condition adds nothing.
    EXPECT_EQ(CombinedRetrievalFilter(QStringLiteral("X > 1"), row("Y", FilterOp::Equals, "2"), RetrievalCondition {},
                  FilterLanguage::Xbase),
        QStringLiteral("(X > 1) AND (  (Y = 2))"));
    // Row 2 counts only after a complete row 1.
    RetrievalCondition second = row("Z", FilterOp::Equals, "3");
    second.join = QStringLiteral("OR");
    EXPECT_EQ(
        CombinedRetrievalFilter(QString(), row("Y", FilterOp::Equals, ""), second, FilterLanguage::Xbase), QString());
    // IsEmpty needs no criterion, so row 1 is complete here even with an empty text, and row 2 is
    // joined to it.
    EXPECT_EQ(CombinedRetrievalFilter(QString(), row("Y", FilterOp::IsEmpty, ""), second, FilterLanguage::Xbase),
        QStringLiteral("  (EMPTY(Y) OR ISNULL(Y)) OR (Z = 3)"));
    // Typed texts are literals; numbers stay numbers.
    EXPECT_EQ(BuildVariableFilterExpression(row("G", FilterOp::Contains, "it's"), true, FilterLanguage::Xbase),
        QStringLiteral("  (\"it's\" $ TRIM(G))"));
    // The criterion is not a number as a whole, so it is quoted and its parentheses and OR stay
    // text. A plain 2, as above, goes in unquoted.
    EXPECT_EQ(BuildVariableFilterExpression(row("G", FilterOp::Equals, "1) OR (1=1"), true, FilterLanguage::Xbase),
        QStringLiteral("  (G = '1) OR (1=1')"));
    // In this language a single quote inside the text is doubled, and a tab separates the
    // arguments of _POS.
    EXPECT_EQ(BuildVariableFilterExpression(row("G", FilterOp::Contains, "a'b"), true, FilterLanguage::Stata),
        QStringLiteral("  (_POS('a''b'\tG))"));
    EXPECT_EQ(BuildVariableFilterExpression(row("S", FilterOp::Greater, "2.5"), true, FilterLanguage::Xbase),
        QStringLiteral("  (S > 2.5)"));
}

TEST_F(KeywordRetrievalTest, CriteriaWithQuotesSelectWhatPandasSelects)
{
    if (!pythonHasModule(QStringLiteral("dbfread")) || !pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-dbfread and python3-pandas are needed";
    // Every document contains CAT, so the filter alone decides which cases are found. The scores
    // equal the case numbers, so SCORE > 1 removes just case 1. Its "it's" would match the needle
    // "'" and so reveals a search that dropped the earlier filter; only case 4 may be found.
    openDocuments({
        { "cat one", "", "it's", 1, 1.0 },
        { "cat two", "", "say \"hi\"", 2, 1.0 },
        { "cat three", "", "(x) [y]", 3, 1.0 },
        { "cat four", "", "a'b\"c]d", 4, 1.0 },
        { "cat five", "", "plain", 5, 1.0 },
    });
    // The table is filtered already (SCORE > 1): each search starts from it.
    ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), QStringLiteral("SCORE > 1")));
    // CASE is numbered before the rows are filtered, so the numbers stay those of the whole table.
    // regex=False keeps needles such as "(x)" literal. Each needle gets a pair of lists: cases
    // that contain it, then cases that do not.
    const char* script = R"PY(
import json, sys
import pandas as pd
from dbfread import DBF
df = pd.DataFrame(iter(DBF(sys.argv[1], encoding="utf-8", char_decode_errors="replace")))
df["CASE"] = range(1, len(df) + 1)
df = df[df.SCORE > 1]
out = {}
for needle in json.loads(sys.argv[2]):
    out[needle] = [sorted(df[df.GROUP.str.strip().str.contains(needle, regex=False)].CASE.tolist()),
                   sorted(df[~df.GROUP.str.strip().str.contains(needle, regex=False)].CASE.tolist())]
print(json.dumps(out))
)PY";
    const QStringList needles = { "'", "\"", "(x)", "]", "\"c]", "i" };
    const ProcessResult py = runPython(QString::fromUtf8(script),
        { dir.filePath(QStringLiteral("proj.dbf")),
            QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(needles)).toJson()) });
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    const QJsonObject expected = QJsonDocument::fromJson(py.out.toUtf8()).object();
    const QString noted = session.project().FilterExpression;
    for (const QString& needle : needles)
        for (int negate : { 0, 1 }) {
            SCOPED_TRACE(needle.toStdString());
            RetrievalCondition c;
            c.variable = QStringLiteral("GROUP");
            // negate picks the operator here and, further down, the matching list of the script's
            // pair.
            c.op = negate ? FilterOp::NotContains : FilterOp::Contains;
            c.criterion = needle;
            RetrievalRequest r;
            r.unit = HitUnit::Documents;
            r.keywords = { "CAT" };
            r.filter = CombinedRetrievalFilter(noted, c, RetrievalCondition {}, FilterLanguage::Xbase);
            QStringList got = units(retrieve(r));
            QStringList want;
            for (const QJsonValue& v : expected.value(needle).toArray()[negate].toArray())
                want << QString::number(v.toInt());
            // Sorted as text, like the output of units, whereas the script sorted numbers.
            want.sort();
            EXPECT_EQ(got, want) << r.filter.toStdString();
            // The user's filter is as it was after the search.
            EXPECT_EQ(session.project().FilterExpression, noted);
            // The expression kept in the project and the filter active on the table are separate
            // states, so both are checked after the search.
            EXPECT_TRUE(session.data().filter().IsFiltered());
        }
}

TEST_F(KeywordRetrievalTest, TheCapAndTheOrders)
{
    openDocuments(kCorpus);
    RetrievalRequest r;
    r.unit = HitUnit::Paragraphs;
    r.keywords = { "CAT", "DOG", "BIRD" };
    // Five paragraphs have one of the three keywords, so a cap of 3 really cuts the list and has
    // to be reported through limited.
    retriever.maxHits = 3;
    HitTable t;
    RetrievalOutcome out = retriever.run(r, t);
    EXPECT_TRUE(out.limited);
    EXPECT_EQ(t.rowCount(), 3);
    retriever.maxHits = KeywordRetriever::kMaxHits;
    // The same table is passed again. Five rows, not eight, show that run replaces what the table
    // held.
    out = retriever.run(r, t);
    EXPECT_FALSE(out.limited);
    ASSERT_EQ(t.rowCount(), 5);

    // Relevance: 2a / w + a, descending; natural: case, paragraph.
    SortHits(t, true);
    QList<double> keys;
    for (int row = 0; row < t.rowCount(); ++row)
        keys << RelevanceKey(t, row);
    // Reading the keys backwards must give ascending order, which allows ties. "Dog dog dog." has
    // 2*3/3 + 3 = 5; paragraphs 1 and 3 of case 1 both have three hits in six words, so 2*3/6 + 3
    // = 4.
    EXPECT_TRUE(std::is_sorted(keys.rbegin(), keys.rend()));
    EXPECT_EQ(t.cell(t.colMatching, 0), QStringLiteral("DOG; DOG; DOG")) << "a = 3, w = 3";
    SortHits(t, false);
    EXPECT_EQ(units(t), QStringList({ "1|1", "1|3", "2|1", "2|2", "3|1" }));
    // units sorts its lines, so the check above only shows that no row was lost. This one looks at
    // the order itself: case 1 and paragraph 1 in the first row, case 3 in the fifth.
    EXPECT_EQ(t.cell(0, 0) + t.cell(t.colParagraph, 0) + t.cell(0, 4), QStringLiteral("113"));
}

// The retrieval memo marks the words the checked items stand for: whole words, any letter case, the
// dictionary's wildcards, phrases word after word; not the text of an item inside other words.
TEST(KeywordRetrievalHighlights, WholeWordsWildcardsAndPhrases)
{
    struct Case {
        const char* text;
        QStringList expressions;
        QStringList marked;
    };
    // "WAR*" passes over "toward", as a match has to begin where a word begins. "?" stands for
    // exactly one character, so "treat" alone is not marked, and "#" for one digit, which leaves
    // 19901 out. The underscore also spans two blanks. Where UNITED and UNITED_STATES start at the
    // same word, the longer one gives a single span.
    const Case cases[] = {
        { "War and wars toward the warden; WAR.", { "WAR*" }, { "War", "wars", "warden", "WAR" } },
        { "A treaty, treats and a treat.", { "TREAT?" }, { "treaty", "treats" } },
        { "The United States and the united  states.", { "UNITED_STATES" }, { "United States", "united  states" } },
        { "The United Nations, the United States", { "UNITED", "UNITED_STATES" }, { "United", "United States" } },
        { "In 1990 and 19901.", { "19##" }, { "1990" } },
        { "Rules and categories mark nothing here.", { "~RULE", "@CATEGORIES", "  " }, {} },
        { "l'été et l'ÉTÉ", { "ÉTÉ" }, { "été", "ÉTÉ" } },
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QStringList marked;
        for (const KeywordRetriever::Span& s : KeywordRetriever::highlightSpans(text, c.expressions, QString()))
            marked << text.mid(s.start, s.length);
        // Compares the marked pieces in the order the spans come in, with the letter case and
        // blanks of the text, not of the expression.
        EXPECT_EQ(marked, c.marked) << c.text;
    }
    // A word character of the project's options joins what it stands between.
    EXPECT_TRUE(KeywordRetriever::highlightSpans(QStringLiteral("self-defense"), { QStringLiteral("DEFENSE") },
        QStringLiteral("-")).isEmpty());
}
