// The dictionary editors' rules without their windows: rule items composed and loaded, the
// exclusion and substitution lists with their change lines and files, cleaning pasted words, the
// list of overlaps and the comments' labels.
#include "ModelTestSupport.h"
#include "engine/options/TextProcessingOptions.h"

#include "../../support/TestSupport.h"
#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "common/userio/Progress.h"
#include "data/spreadsheet/XlsReader.h"
#include "engine/dictionary/DictionaryCompiler.h"
#include "engine/model/DictionaryEditing.h"
#include "engine/model/ListEditing.h"
#include "engine/model/ListTables.h"
#include "engine/model/RuleText.h"

#include <QFile>

using namespace vx;
using vxtest::ModelTest;

namespace
{

// Exercises the rule text, list editing, overlap and label functions by calling them directly and
// comparing the returned text, rows and counts. Tests on ModelTest share its model, options,
// session and reporter: a test seeds the lists, calls an edit function, then reads the list and
// the change lines that the edit appended to the session's ChangeList. PerformUndo takes an index
// into that same list, so the order of the edits fixes the numbers used later. Where an edit or an
// undo asks the user, reporter.answers is filled before the call. The rule tests need no model
// until a composed rule is compiled, and they write the separator, the no-break space held here,
// as a visible middle dot.
const QChar nb(0xA0);

// The text comes in by value, so the replacement works on a private copy. Every middle dot is
// turned into the separator, so a test string cannot contain a real one.
QString nbsp(QString text)
{
    return text.replace(u'·', nb);
}

// Operators with their tokens, and conditions with their distances, are paired by position:
// condition 0 belongs to operator 0. There is no bounds check, so give at most the four operators
// a rule has room for.
RuleFields fieldsOf(const QString& name, const QString& target, std::initializer_list<std::pair<int, QString>> ops,
    std::initializer_list<std::pair<int, int>> conditions, bool all, const QString& weight)
{
    RuleFields f;
    f.name = name;
    f.target = target;
    // Zero marks a slot without an operator; with one operator given, the composed rule ends after
    // one token.
    f.operators = { 0, 0, 0, 0 };
    int k = 0;
    for (const auto& op : ops) {
        f.operators[k] = op.first;
        // The index moves on only here, after both halves of the pair have gone into the same
        // slot.
        f.tokens[k++] = op.second;
    }
    // Conditions count from slot 0 again, because they run parallel to the operators and do not
    // follow them.
    k = 0;
    for (const auto& c : conditions) {
        f.conditions[k] = c.first;
        f.distances[k++] = c.second;
    }
    f.matchAll = all;
    f.weight = weight;
    return f;
}

TEST(RuleText, ComposesTheStoredForm)
{
    // The cases show the codes: operators 1, 2 and 3 are written AND, NOT and NEAR; conditions 1
    // and 3 are written /D and /S. Only NEAR brings its distance into the text here: { 3, 5 }
    // after NEAR gives "/S5", while { 3, 3 } after NOT gives a bare "/S".
    struct Case {
        const char* what;
        RuleFields fields;
        QString expected;
    } cases[] = {
        { "the TAX example", fieldsOf("TAX", "TAX", { { 3, "#ECONOMY" } }, { { 3, 5 } }, true, "2"),
            nbsp("@TAX [TAX·NEAR·#ECONOMY·/A·/S5] (2)") },
        // AND measures no distance; "/A" is written although the match switches are disabled.
        { "AND in one document", fieldsOf("R", "A", { { 1, "B" } }, { { 1, 7 } }, true, "1"),
            nbsp("@R [A·AND·B·/A·/D] (1)") },
        { "two operators, match any",
            fieldsOf("R", "A", { { 1, "B" }, { 2, "C" } }, { { 1, 5 }, { 3, 3 } }, false, "1.5"),
            nbsp("@R [A·AND·B·NOT·C·/Y·/D/S] (1.5)") },
        { "a distance for the second operator only",
            fieldsOf("R", "TAX", { { 1, "RAISE" }, { 3, "CUT" } }, { { 1, 5 }, { 3, 1 } }, true, "1"),
            nbsp("@R [TAX·AND·RAISE·NEAR·CUT·/A·/D/S1] (1)") },
    };
    for (const Case& c : cases) {
        const QString composed = ComposeRule(c.fields);
        EXPECT_EQ(composed, c.expected) << c.what;
        // In the 8-bit code page the separator is the single byte A0.
        EXPECT_EQ(composed.toLatin1().count('\xA0'), c.expected.count(nb)) << c.what;
    }
}

TEST(RuleText, LoadsStoredRulesAndComposesThemBack)
{
    QString error;
    // This text can be loaded but would not compose back unchanged, since composing leaves out the
    // distance after NOT. That is why it is checked field by field and is not in the round-trip
    // list below.
    const RuleFields r = LoadRule(nbsp("@R [A·AND·B·NOT·C·/Y·/D/S3] (1.5)"), &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(r.name, "R");
    EXPECT_EQ(r.target, "A");
    EXPECT_EQ(r.conditionCount(), 2);
    EXPECT_EQ(r.operators[0], 1);
    EXPECT_EQ(r.operators[1], 2);
    EXPECT_EQ(r.tokens[1], "C");
    EXPECT_FALSE(r.matchAll);
    EXPECT_EQ(r.conditions[0], 1);
    // "/D" carries no number, so the distance falls back to 5.
    EXPECT_EQ(r.distances[0], 5);
    EXPECT_EQ(r.conditions[1], 3);
    // The 3 of "/S3" is kept on loading although the operator is NOT.
    EXPECT_EQ(r.distances[1], 3);
    EXPECT_EQ(r.weight, "1.5");

    // Every rule the engine's matching tests use comes back as written.
    const QStringList stored = { "@T [TAX·NEAR·RAISE·/A·/S2] (2)", "@T [TAX·NOT NEAR·RAISE·/A·/S1] (2)",
        "@T [TAX·AFTER·RAISE·/A·/S5] (2)", "@T [TAX·AND·RAISE·/A·/P] (2)", "@T [TAX·AND·RAISE·/A·/C] (2)",
        "@T [TAX·AND·RAISE·AND·CUT·/Y·/D/D] (2)", "@T [TAX·AND·RAISE·NEAR·CUT·/A·/D/S1] (2)",
        "@T [#ECON·AND·TAX·/A·/S] (2)", "@T [A·NOT AFTER·B·BEFORE·C·AND·D·NEAR·E·/A·/S9/P3/D/S99] (0.25)" };
    // Loading and composing must be exact inverses for these texts. The last one fills all four
    // operator slots and mixes conditions with and without a distance. No error pointer is passed,
    // so a failed load would show up only as a different text.
    for (const QString& s : stored)
        EXPECT_EQ(ComposeRule(LoadRule(nbsp(s))), nbsp(s));

    // A distance that is not a number is an error, and the message names the condition that could
    // not be read.
    LoadRule(nbsp("@R [A·NEAR·B·/A·/Sx] (1)"), &error);
    EXPECT_EQ(error, "Error reading rule /Sx");
}

TEST(RuleText, ProximityInTheSameCaseBecomesTheSameDocument)
{
    // Both operators start with condition 0, but only the second is a proximity operator, so only
    // its condition may change.
    RuleFields f = fieldsOf("R", "A", { { 1, "B" }, { 3, "C" } }, { { 0, 5 }, { 0, 5 } }, true, "1");
    EXPECT_TRUE(f.switchSameCaseForProximity());
    EXPECT_EQ(f.conditions[0], 0) << "AND keeps the same case";
    EXPECT_EQ(f.conditions[1], 1);
    // The result tells whether something was changed; a second call finds nothing left to switch.
    EXPECT_FALSE(f.switchSameCaseForProximity());
}

using RuleCompileTest = ModelTest;

TEST_F(RuleCompileTest, AComposedRuleCompilesAsARule)
{
    const QString text = ComposeRule(fieldsOf("TAXRULE", "TAX", { { 3, "#ECONOMY" } }, { { 3, 5 } }, true, "2"));
    // The tree needs an ECONOMY category because the rule refers to it as #ECONOMY.
    setTree({ "ECONOMY", "\tJOBS (1)", "RULES", "\t" + text });
    options.CategorizationActive = true;
    options.IncludeLevel = 1;
    CompiledDictionaries out;
    ProgressState progress;
    PrepareAnalysisDictionaries(options, model.dictionarySources(), out, progress, reporter, {});
    ASSERT_EQ(out.RuleList.size(), 1);
    // The compiled line is the category, the rule and the weight, parted by tabs. The text is cut
    // at its last " (", so "(2)" leaves the rule and comes back as the bare "2" at the end.
    EXPECT_EQ(out.RuleList[0], "RULES\t" + text.left(text.lastIndexOf(" (")) + "\t2");
    EXPECT_EQ(RuleNamesOf(treeLines()), QStringList { "TAXRULE" });
}

// ---- Exclusion list

using ExclusionTest = ModelTest;

TEST_F(ExclusionTest, AddRemoveAndEditRecordTheirChangeAndUndoRestoresTheList)
{
    // Setting the list directly records no change, which is why exactly three change lines are
    // expected further down.
    model.exclusion = { "AND", "THE" };
    const QStringList start = model.exclusion;
    // Two words on a line are one entry; two lines two entries.
    EXPECT_EQ(AddExclusionMemo(model, "OF COURSE\nBUT"), 2);
    EXPECT_EQ(model.exclusion, (QStringList { "AND", "BUT", "OF_COURSE", "THE" }));
    const QStringList afterAdd = model.exclusion;
    // Removing marks the results stale as adding does.
    int stale = 0;
    // Hooked up after the add, so the count of 1 belongs to the removal alone.
    model.onChanged = [&] { ++stale; };
    EXPECT_EQ(RemoveExclusionEntries(model, { "AND", "THE" }), 2);
    EXPECT_EQ(stale, 1);
    const QStringList afterRemove = model.exclusion;
    // One entry may be replaced by several: BUT goes, YET and STILL come, and the list is in order
    // again.
    EXPECT_TRUE(EditExclusionEntries(model, { "BUT" }, "YET\nSTILL"));
    EXPECT_EQ(model.exclusion, (QStringList { "OF_COURSE", "STILL", "YET" }));
    EXPECT_TRUE(model.modified());

    StringItemList& changes = session.dictionaryLists().ChangeList;
    // Each call records one change, however many words it touched; the code before the first tab
    // tells the kind.
    ASSERT_EQ(changes.size(), 3);
    EXPECT_TRUE(changes[0].text.startsWith("AE\t"));
    EXPECT_TRUE(changes[1].text.startsWith("DE\t"));
    EXPECT_TRUE(changes[2].text.startsWith("EE\t"));
    // The comparisons sort a copy, so they check which words came back and not where undo put
    // them.
    auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    // Undo runs from the newest change to the oldest, because each saved list is the state just
    // before that change. Going down from index 2 also keeps the lower indices pointing at the
    // same changes, whatever an undo does to the end of the list.
    ASSERT_TRUE(model.changes().PerformUndo(model, 2, true));
    EXPECT_EQ(sorted(model.exclusion), afterRemove);
    ASSERT_TRUE(model.changes().PerformUndo(model, 1, true));
    EXPECT_EQ(sorted(model.exclusion), afterAdd);
    ASSERT_TRUE(model.changes().PerformUndo(model, 0, true));
    EXPECT_EQ(sorted(model.exclusion), start);
}

TEST_F(ExclusionTest, FilesReadBackAndOlderEightBitListsReadRight)
{
    model.exclusion = { "ÄRGER", "CAFÉ", "ZOO" };
    const QString stop = file("list.stop");
    WriteExclusionFile(model.exclusion, stop, true);
    EXPECT_TRUE(vxtest::readFile(stop).startsWith("\xEF\xBB\xBF"));
    // The byte order mark must be dropped on reading, or it would stick to the first word, ÄRGER.
    EXPECT_EQ(ReadExclusionFile(stop), model.exclusion);
    // An ".exc" of the older program: Windows-1252, CR LF.
    vxtest::writeFile(file("old.exc"), QByteArray("CAF\xC9\r\nNA\xCFVE\r\nPLAIN\r\n"));
    EXPECT_EQ(ReadExclusionFile(file("old.exc")), (QStringList { "CAFÉ", "NAÏVE", "PLAIN" }));
    // A model file's "[EXCLUSION]" section.
    vxtest::writeFile(file("m.wmodel"), "[EXCLUSION]\r\nONE\r\nTWO\r\n[SUBSTITUTION]\r\nA=B\r\n");
    // Reading stops at the next section header, so "A=B" does not become an excluded word.
    EXPECT_EQ(ReadExclusionFile(file("m.wmodel")), (QStringList { "ONE", "TWO" }));
    // A missing file throws, so a caller cannot mistake it for an empty list.
    EXPECT_THROW(ReadExclusionFile(file("missing.exc")), FileError);
    // Only NEW counts: ZOO is already in the list and the empty word is skipped.
    EXPECT_EQ(MergeExclusionWords(model, { "ZOO", "", "NEW" }), 1);
    EXPECT_EQ(ForceExtension("/x/list.txt", "exc"), "/x/list.exc");
    EXPECT_EQ(ForceExtension("/x/list", "stop"), "/x/list.stop");
}

// ---- Substitution list

using SubstitutionTest = ModelTest;

TEST_F(SubstitutionTest, AddRefusesPresentPairsAndAsksBeforeReplacing)
{
    EXPECT_TRUE(AddSubstitution(model, "colour", "color", true, false));
    EXPECT_EQ(model.substitution.first(), SubstitutionRow("COLOUR", "COLOR")) << "the empty row takes the first pair";
    // The first pair was stored in upper case, so this is the same pair. It is refused with a
    // message and no question.
    EXPECT_FALSE(AddSubstitution(model, "COLOUR", "COLOR", true, false));
    EXPECT_EQ(reporter.messages.last(), "Substitution already exists!");
    reporter.answers = { false };
    EXPECT_FALSE(AddSubstitution(model, "COLOUR", "HUE", true, false));
    EXPECT_EQ(reporter.questions.last(), "Do you want to replace the following substitution: COLOUR -> COLOR");
    reporter.answers = { true };
    EXPECT_TRUE(AddSubstitution(model, "COLOUR", "HUE", true, false));
    EXPECT_EQ(model.substitution.size(), 1);
    // Undo of the replacement brings the previous replacement back, once the user agrees to replace
    // the present one.
    const int last = int(session.dictionaryLists().ChangeList.size()) - 1;
    // Undo puts the old pair back through the same question as an add, so it needs a reply of its
    // own.
    reporter.answers = { true };
    ASSERT_TRUE(model.changes().PerformUndo(model, last, true));
    EXPECT_EQ(reporter.questions.last(), "Do you want to replace the following substitution: COLOUR -> HUE");
    EXPECT_EQ(model.substitution.first().second, "COLOR");
}

TEST_F(SubstitutionTest, EditRecordsAnUndoableChangeAndKeepsWordsUnique)
{
    model.substitution = { { "A", "B" }, { "C", "D" }, { "E", "F" } };
    int stale = 0;
    model.onChanged = [&] { ++stale; };
    // Another replacement: recorded, the results stale, undone exactly.
    ASSERT_TRUE(EditSubstitutionRow(model, 0, "A", "X", reporter));
    EXPECT_TRUE(model.modified());
    EXPECT_EQ(stale, 1);
    reporter.answers = { true };
    ASSERT_TRUE(model.changes().PerformUndo(model, int(session.dictionaryLists().ChangeList.size()) - 1, true));
    EXPECT_EQ(model.substitution[0], SubstitutionRow("A", "B"));
    // The same pair as another row: refused.
    EXPECT_FALSE(EditSubstitutionRow(model, 0, "C", "D", reporter));
    EXPECT_EQ(reporter.messages.last(), "A substitution already exists!");
    // Another row holds the word with another replacement: on Yes that row takes the pair and the
    // edited row goes, so the word stands in one row only.
    reporter.answers = { true };
    ASSERT_TRUE(EditSubstitutionRow(model, 0, "C", "Z", reporter));
    EXPECT_EQ(model.substitution, (QVector<SubstitutionRow> { { "C", "Z" }, { "E", "F" } }));
}

TEST_F(SubstitutionTest, RemovingTheLastRowLeavesOneEmptyRow)
{
    model.substitution = { { "A", "B" }, { "C", "D" } };
    // Each row removed is a change of its own, which is why two undos, at 1 and then 0, are needed
    // below.
    EXPECT_EQ(RemoveSubstitutionRows(model, { 1, 0 }), 2);
    EXPECT_EQ(model.substitution, (QVector<SubstitutionRow> { SubstitutionRow() }));
    EXPECT_EQ(SubstitutionTable(model), (QList<QStringList> { { "SUBSTITUTE", "WITH" }, { "", "" } }));
    ASSERT_TRUE(model.changes().PerformUndo(model, 1, true));
    ASSERT_TRUE(model.changes().PerformUndo(model, 0, true));
    // The empty row that stood in for the cleared list is not counted among the restored pairs.
    EXPECT_EQ(model.substitutionCount(), 2);
}

TEST_F(SubstitutionTest, ExportedTablesImportBackToTheSamePairs)
{
    // The third pair holds a comma and a quote, which break a comma-separated file unless the
    // field is quoted and the quote doubled.
    model.substitution = { { "COLOUR", "COLOR" }, { "ANALYSE", "ANALYZE" }, { "A,B", "QUOTE\"D" } };
    const auto pairs = model.substitution;
    // The extension alone selects the format, for writing and for reading.
    for (const char* name : { "subs.csv", "subs.tab", "subs.xls" }) {
        QString error;
        ASSERT_TRUE(WriteListTable(file(name), SubstitutionTable(model), &error)) << error.toStdString();
        const QStringList lines = ReadSubstitutionFile(file(name));
        ASSERT_EQ(lines.size(), 4) << name << " (with its header line)";
        // A second model receives the import, so the pairs compared cannot be left over from the
        // one that was exported.
        CategorizationModel back(options, session.dictionaryLists(), reporter);
        // Four lines give three pairs, because the header line is not imported.
        EXPECT_EQ(ImportSubstitutionLines(back, lines), 3) << name;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(back.substitution[i], pairs[i]) << name;
    }
    // The workbook as an independent reader sees it: the header row, then the pairs.
    ASSERT_TRUE(vxtest::pythonHasModule("xlrd")) << "python3-xlrd, installed by the setup script";
    const vxtest::ProcessResult xlrd = vxtest::runPython("import sys, xlrd\n"
                                                         "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                                         "for r in range(s.nrows):\n"
                                                         "    print('|'.join(str(v) for v in s.row_values(r)))\n",
        { file("subs.xls") });
    ASSERT_EQ(xlrd.exitCode, 0) << xlrd.err.toStdString();
    // The output is trimmed first, since the newline after the last row would otherwise add an
    // empty element.
    EXPECT_EQ(xlrd.out.trimmed().split('\n'),
        (QStringList { "SUBSTITUTE|WITH", "COLOUR|COLOR", "ANALYSE|ANALYZE", "A,B|QUOTE\"D" }));
    // A file without extension reads as comma-separated; others give nothing.
    vxtest::writeFile(file("plain"), "one,two\r\n");
    EXPECT_EQ(ReadSubstitutionFile(file("plain")), QStringList { "one\ttwo" });
    vxtest::writeFile(file("x.txt"), "one,two\r\n");
    EXPECT_TRUE(ReadSubstitutionFile(file("x.txt")).isEmpty());
    vxtest::writeFile(file("empty.csv"), "");
    EXPECT_TRUE(ReadSubstitutionFile(file("empty.csv")).isEmpty());
}

TEST(XlsReader, RefusesWhatIsNotAWorkbook)
{
    QTemporaryDir dir;
    QList<QStringList> rows;
    QString error;
    // Plain text under an .xls name: the reader must judge the content, not the extension.
    vxtest::writeFile(dir.filePath("bad.xls"), "SUBSTITUTE,WITH\r\n");
    EXPECT_FALSE(ReadXlsRows(dir.filePath("bad.xls"), rows, &error));
    EXPECT_TRUE(error.contains("bad.xls")) << error.toStdString();
    // A missing workbook is reported by the return value, not by an exception as for exclusion
    // files.
    EXPECT_FALSE(ReadXlsRows(dir.filePath("none.xls"), rows, &error));
}

// ---- Add words, overlaps, comments

using AddWordsRules = ModelTest;

TEST_F(AddWordsRules, PastedTextBecomesDictionaryWords)
{
    // Commas, semicolons, tabs and line ends close an entry, and empty entries vanish. A run of
    // spaces inside an entry becomes one underscore, while brackets and quotes around a word are
    // dropped.
    struct Case {
        QString pasted;
        bool caseSensitive;
        QString expected;
    } cases[] = {
        { "Social security, health care; pension", false, "SOCIAL_SECURITY\nHEALTH_CARE\nPENSION" },
        { "  (tax)  ;;\n\nbudget*\t\"quoted\"", false, "TAX\nBUDGET*\nQUOTED" },
        { "new   york - city", false, "NEW_YORK_-_CITY" },
        { "Case kept", true, "Case_kept" },
        { "#tag, ?x, !", false, "#TAG\n?X\n!" },
        // Upper case as the engine folds it ("ß" stays), marks at a word's end kept.
        { "Straße, Cafe\u0301; नमस्ते", false, "STRAßE\nCAFE\u0301\nनमस्ते" },
    };
    for (const Case& c : cases) {
        // Set anew for every case, because the options are shared and "Case kept" would otherwise
        // affect the cases after it.
        options.CaseSensitive = c.caseSensitive;
        EXPECT_EQ(CleanPastedWords(c.pasted, options), c.expected) << c.pasted.toStdString();
    }
}

using OverlapTest = ModelTest;

TEST_F(OverlapTest, BandsDuplicatesAndEntriesWhateverTheirWeight)
{
    const QList<OverlapRow> rows = { { "TAX", "ECONOMY" }, { "TAX", "POLITICS" }, { "JOB", "ECONOMY" },
        { "JOB", "ECONOMY" }, { "WAR", "A" }, { "WAR", "B" } };
    // The band flips whenever the word differs from the row above: TAX 0, JOB 1, WAR 0 again. It
    // separates neighbours and does not identify a word.
    EXPECT_EQ(OverlapBands(rows), (QList<int> { 0, 0, 1, 1, 0, 0 }));
    // Row 3 repeats row 2 in both word and category; only the later one is listed.
    EXPECT_EQ(DuplicateOverlapRows(rows), QList<int> { 3 });
    EXPECT_TRUE(DuplicateOverlapRows({ { "TAX", "A" }, { "TAX", "B" } }).isEmpty());

    setTree({ "POLITICS", "\tECONOMY", "\t\tTax (1234567.891011)", "\tTAX (1)", "OTHER", "\tTAX (2)" });
    // A weight longer than ten characters no longer hides the entry.
    EXPECT_EQ(FindOverlapEntry(model, { "TAX", "ECONOMY" }), 2);
    EXPECT_EQ(FindOverlapEntry(model, { "TAX", "POLITICS" }), 2) << "the first entry below the category";
    EXPECT_EQ(FindOverlapEntry(model, { "TAX", "OTHER" }), 5);
    EXPECT_EQ(FindOverlapEntry(model, { "TAX", "POLITICS/ECONOMY" }), 2) << "a full path as category name";
    EXPECT_EQ(FindOverlapEntry(model, { "TAXES", "OTHER" }), -1) << "renamed meanwhile";
}

TEST(CommentLabels, ShadesNamesAndStoredForm)
{
    // Each channel is multiplied by 0.85 and rounded: 255 gives 216.75 and so 217, 198 gives 168.3
    // and so 168.
    EXPECT_EQ(CommentShade(QColor(255, 255, 198)), QColor(217, 217, 168));
    // 10 × 0.85 = 8.5 and 30 × 0.85 = 25.5: halves go to the even number.
    EXPECT_EQ(CommentShade(QColor(10, 30, 50)), QColor(8, 26, 42));
    QTemporaryDir dir;
    const QString program = dir.filePath("verbarix.ini");
    const QString project = dir.filePath("project.ini");
    vxtest::writeFile(program, "[MEMOS]\r\nL1=Mine\r\nL2=Program\r\nL6=\r\n");
    vxtest::writeFile(project, "[MEMOS]\r\nL2=Project\r\n");
    // Each label is looked up by itself: L1 comes from the program file, L2 from the project file,
    // which wins over the program's, and L3 to L5 from the built-in names. L6 is present but empty
    // and stays empty.
    EXPECT_EQ(LoadMemoLabelNames(program, project),
        (QStringList { "Mine", "Project", "To further discuss", "Need review", "Warning", "" }));
    // Saving writes all six names to both files, so either one loaded alone gives the full set.
    SaveMemoLabelNames({ "a", "b", "c", "d", "e", "f" }, program, project);
    EXPECT_EQ(LoadMemoLabelNames(program, QString()), (QStringList { "a", "b", "c", "d", "e", "f" }));
    EXPECT_EQ(LoadMemoLabelNames(QString(), project), (QStringList { "a", "b", "c", "d", "e", "f" }));
    EXPECT_EQ(JoinComment("note", 3), QString("note") + QChar(8) + "3");
    // A comment of blanks only is stored as nothing, without a label number.
    EXPECT_TRUE(JoinComment("   ", 3).isEmpty());
}

} // namespace
