// The conversions on the small project table against values Python computes from the table as dbfread
// reads it before the conversion (round half to even, days from 1899-12-30 cut in place and rounded into a
// new variable, numeric order in place and alphabetical order into a new variable): a table of code,
// destination and source. Then the text conversions (separators, the 90 %
// question, dates through labels, documents), the destination rules and "Select variables".
#include "VariableCommandsEnv.h"

#include "common/environment/ProjectState.h"
#include "common/userio/UserDialogs.h"
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/variables/ConversionDestination.h"
#include "data/ui/variables/SelectVariablesDialog.h"
#include "data/variables/TextConversion.h"
#include "data/variables/TypeConversion.h"
#include "data/variables/VariableEditing.h"

#include <QListWidget>
#include <QLocale>
#include <QPushButton>

#include <cmath>

namespace
{

// Gives each test a fresh project table under a fixed US English locale, with a SCORE column that
// holds awkward values on known rows. A test changes the table through the session, then calls
// rows(), which closes the table so that Python can read the file and opens it again for the next
// step. Questions and messages pass through the dialogs object: answers are queued before a call
// and the shown texts read after it. Some tests also call TearDown and SetUp by hand to get a new
// table for each round, so the two must stay paired and repeatable.
class Conversion : public VariableCommands
{
protected:
    void SetUp() override
    {
        VariableCommands::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // SCORE: missing as null and as the system-missing value, a half-day date, a number no date holds.
        VfpTable& t = projectTable(session.data());
        // The row number decides the value. Row 0 gets 40000.7: day 40000 is 2009-07-06, so
        // cutting gives that date, rounding gives 2009-07-07, and a date with time gives 16:48 on
        // the 6th. Row 1 gets 1e9, which still fits a 32-bit integer but lies beyond the dates, so
        // only the date conversions refuse it. Rows 3, 10, 17 and so on become null, row 5 the
        // system-missing value, and the others keep the fixture's numbers.
        int i = 0;
        for (t.first(); !t.eof(); t.next(), ++i) {
            t.edit();
            if (i % 7 == 3)
                t.setValue(QStringLiteral("SCORE"), QVariant());
            else if (i == 5)
                t.setValue(QStringLiteral("SCORE"), SystemMissing);
            else if (i == 0)
                t.setValue(QStringLiteral("SCORE"), 40000.7);
            else if (i == 1)
                t.setValue(QStringLiteral("SCORE"), 1e9);
            t.post();
        }
        // Code 6 writes the number as text with the variable's decimals; the two set here match
        // the '%.2f' in the Python script, so both have to change together.
        FindVariableInfo(session.data().variables(), QStringLiteral("SCORE"))->decimals = 2;
        // The variable info is loaded anew whenever a helper reopens the table, so the changed
        // decimals have to be in the project's files and not just in memory.
        SaveVariableStructure(session.data().variables(), session.project());
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process. Left at US English, it would change how
        // tests that run later read numbers and dates.
        QLocale::setDefault(QLocale::c());
        VariableCommands::TearDown();
    }
    QJsonArray rows()
    {
        // The table is closed first so that Python reads the finished file. Opening it again does
        // not bring back the variable info by itself, hence the load that follows; without it,
        // later steps would work without the types and labels of the variables.
        session.data().CloseTable();
        const QJsonArray r = dbfreadRows(tablePath);
        session.data().OpenDataFile(tablePath);
        LoadMainTableVariableInfo(session.data(), session.project());
        return r;
    }
    void setTexts(const QString& name, const QStringList& texts)
    {
        VfpTable& t = projectTable(session.data());
        int i = 0;
        for (t.first(); !t.eof(); t.next(), ++i) {
            t.edit();
            // Empty texts and rows past the end of the list become null, not empty strings. The
            // tests rely on this: null rows are left out of the "out of n strings" counts, and an
            // empty list clears the whole column.
            t.setValue(name, i < texts.size() && !texts[i].isEmpty() ? QVariant(texts[i]) : QVariant());
            t.post();
        }
    }
};

// What Python expects of a conversion, from the source column read before it.
const char* const kExpected = R"PY(
import datetime, json, sys
rows = json.loads(sys.argv[1]); source = sys.argv[2]; code = int(sys.argv[3]); flags = sys.argv[4]
labels = {1: 'Male', 2: 'Female', 3: 'Other'}
base = datetime.datetime(1899, 12, 30)
def missing(v):
    return v is None or (isinstance(v, (int, float)) and (v < -1e300 or v == -214748364))
vals = [r[source] for r in rows]
def num_text(v):
    return str(int(v)) if float(v).is_integer() else repr(float(v))
out = []
if code == 3:
    texts = [None if missing(v) or v == '' else (num_text(v) if isinstance(v, (int, float)) else v.strip()) for v in vals]
    first = {}
    for t in texts:
        if t is not None and t.lower() not in first:
            first[t.lower()] = t
    if 'inplace' in flags and isinstance(next(v for v in vals if v is not None), (int, float)):
        order = sorted(first.values(), key=float)
    else:
        order = sorted(first.values(), key=str.lower)
    pos = {t.lower(): i + 1 for i, t in enumerate(order)}
    out = [None if t is None else pos[t.lower()] for t in texts]
    print(json.dumps({'values': out, 'labels': ["%d = '%s'" % (i + 1, t) for i, t in enumerate(order)]}))
    sys.exit()
for v in vals:
    if missing(v):
        out.append(None)
        continue
    if code == 1:
        r = int(v) if 'truncate' in flags else round(v)
        out.append(r if abs(r) < 2**31 else None)
    elif code == 2:
        out.append(float(v))
    elif code == 4:
        out.append(labels.get(v, str(v)))
    elif code == 6:
        out.append('%.2f' % v)
    elif code == 7:
        out.append(str(v))
    elif code in (10, 11):
        try:
            days = int(v) if 'inplace' in flags else round(v)
            out.append((base + datetime.timedelta(days=days)).date().isoformat())
        except OverflowError:
            out.append(None)
    elif code == 12:
        try:
            out.append((base + datetime.timedelta(days=v)).isoformat())
        except OverflowError:
            out.append(None)
print(json.dumps({'values': out}))
)PY";

} // namespace

// Works in three passes. The first converts and keeps a copy of the table before and after each
// case, the second lets Python read the copies and compute the expected values from the "before"
// rows, and the third compares them with the "after" rows. The results stay matched by index
// alone, so cases, converted and expectations must keep the same order and length.
TEST_F(Conversion, EveryCodeInPlaceAndIntoANewVariableGivesPythonsValues)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    const struct {
        int code;
        const char* source;
        bool inPlace;
        bool truncate;
        qint64 refused; // values the new column cannot hold
    } cases[] = {
        { 1, "SCORE", true, false, 0 }, { 1, "SCORE", false, true, 0 }, { 2, "AGE", true, false, 0 },
        { 2, "AGE", false, false, 0 }, { 3, "SCORE", true, false, 0 }, { 3, "SCORE", false, false, 0 },
        { 3, "NAME", true, false, 0 }, { 3, "AGE", false, false, 0 }, { 4, "SEX", true, false, 0 },
        { 4, "SEX", false, false, 0 }, { 6, "SCORE", false, false, 0 }, { 7, "AGE", false, false, 0 },
        { 10, "SCORE", true, false, 1 }, { 10, "SCORE", false, false, 1 }, { 11, "AGE", false, false, 0 },
        { 12, "SCORE", false, false, 1 },
    };
    // Each conversion runs on a fresh table; the table before and after it is kept, and Python reads all
    // of them and computes every expectation at the end, in two interpreters instead of three a case.
    QTemporaryDir kept;
    ASSERT_TRUE(kept.isValid());
    // Copies the table with its companion files, that is those with the same base name and another
    // extension, since memo texts do not live in the table file itself. The session must let go of
    // the files before the copy and gets the table back after it, so a conversion can follow
    // directly. Returns the path of the copied table for Python.
    const auto keepTable = [&](const QString& name) {
        session.data().CloseTable();
        const QString folder = kept.filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        const QFileInfo table(tablePath);
        for (const QString& file : QDir(table.path()).entryList({ table.completeBaseName() + QStringLiteral(".*") }))
            EXPECT_TRUE(QFile::copy(QDir(table.path()).filePath(file), QDir(folder).filePath(file)))
                << file.toStdString();
        session.data().OpenDataFile(tablePath);
        LoadMainTableVariableInfo(session.data(), session.project());
        return QDir(folder).filePath(table.fileName());
    };
    struct Converted {
        std::string trace;
        QString source, target, before, after;
        QStringList labels;
    };
    std::vector<Converted> converted;
    for (const auto& c : cases) {
        Converted done;
        done.trace = QStringLiteral("code %1 %2 %3")
                         .arg(c.code)
                         .arg(QLatin1String(c.source))
                         .arg(c.inPlace ? "in place" : "new")
                         .toStdString();
        SCOPED_TRACE(done.trace);
        // The test framework has already run SetUp for the first case, so each round starts by
        // taking that table down. The SetUp of the last round is matched by the framework's own
        // TearDown.
        TearDown();
        SetUp();
        const QString name = QStringLiteral("case%1").arg(converted.size());
        // Has to come before ConvertVariable: an in-place conversion overwrites the source column,
        // and Python needs the old values to compute what is expected.
        done.before = keepTable(name + QStringLiteral("/before"));
        ConversionRequest r;
        r.source = QLatin1String(c.source);
        r.code = c.code;
        r.inPlace = c.inPlace;
        r.truncate = c.truncate;
        r.destination = QStringLiteral("RESULT");
        // Drops the messages of earlier cases, so that the count below belongs to this conversion
        // alone.
        dialogs.clear();
        const ConversionOutcome outcome = ConvertVariable(session.data(), session.project(), r);
        EXPECT_EQ(outcome.refused, c.refused);
        // One message for all refused values, none otherwise.
        EXPECT_EQ(dialogs.shownTexts().size(), c.refused ? 1 : 0)
            << dialogs.shownTexts().join(QLatin1Char('|')).toStdString();
        done.source = r.source;
        // An in-place conversion is checked in the source's own column, although RESULT is filled
        // in as the destination for both kinds.
        done.target = c.inPlace ? r.source : r.destination;
        done.after = keepTable(name + QStringLiteral("/after"));
        // Read after keepTable has loaded the variable info again, so these are labels that
        // outlived closing the table, not ones left in memory by the conversion.
        done.labels = labelsOf(done.target);
        // Once the codes have been replaced by their label texts in the same column, the old code
        // labels no longer fit the values and must be gone.
        if (c.code == 4 && c.inPlace)
            EXPECT_TRUE(done.labels.isEmpty());
        converted.push_back(done);
    }
    // Two tables per case, before and after, in one flat list: case k is found at 2k and 2k + 1,
    // so case 3 uses entries 6 and 7. The later loops index the output by this rule.
    QList<QStringList> reads;
    for (const Converted& done : converted)
        reads << QStringList { done.before } << QStringList { done.after };
    const QStringList tables = runPythonForEach(QLatin1String(kDbfreadRowsScript), reads, kept.path());
    ASSERT_EQ(tables.size(), reads.size());
    QList<QStringList> expectations;
    for (size_t k = 0; k < converted.size(); ++k) {
        const QJsonArray before = QJsonDocument::fromJson(tables[2 * k].toUtf8()).array();
        const auto& c = cases[k];
        // The four arguments in the order the script reads them: rows, source, code, flags. The
        // script looks for the flag words inside the text, so an in-place case without truncation
        // passes "-,inplace".
        expectations << QStringList { QString::fromUtf8(QJsonDocument(before).toJson(QJsonDocument::Compact)),
            converted[k].source, QString::number(c.code),
            QStringLiteral("%1,%2").arg(c.truncate ? "truncate" : "-", c.inPlace ? "inplace" : "-") };
    }
    const QStringList expectedOuts = runPythonForEach(QLatin1String(kExpected), expectations, kept.path());
    ASSERT_EQ(expectedOuts.size(), expectations.size());
    for (size_t k = 0; k < converted.size(); ++k) {
        const Converted& done = converted[k];
        SCOPED_TRACE(done.trace);
        const QJsonArray before = QJsonDocument::fromJson(tables[2 * k].toUtf8()).array();
        const QJsonObject expected = QJsonDocument::fromJson(expectedOuts[k].toUtf8()).object();
        const QJsonArray after = QJsonDocument::fromJson(tables[2 * k + 1].toUtf8()).array();
        ASSERT_EQ(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            const QJsonValue got = after[i].toObject().value(done.target);
            const QJsonValue want = expected.value(QStringLiteral("values")).toArray().at(i);
            // Numbers are compared with a tolerance of a few last digits, because they have passed
            // through JSON text on both sides. Anything else is compared as text, which also
            // catches a number where a string was expected.
            if (want.isDouble() && got.isDouble())
                EXPECT_DOUBLE_EQ(got.toDouble(), want.toDouble()) << "case " << i;
            else
                EXPECT_EQ(got.toVariant().toString(), want.toVariant().toString()) << "case " << i;
            // Null and an empty string both turn into empty text in the comparison above, so only
            // this line tells a missing value from an empty one.
            EXPECT_EQ(got.isNull(), want.isNull()) << "case " << i;
        }
        // Code 3 numbers the distinct values, so its labels show the order chosen. With 20 and
        // 100, in place gives 1 = '20' and 2 = '100', while a new variable gives 1 = '100' and 2 =
        // '20', because "1" sorts before "2" as text.
        if (cases[k].code == 3) {
            QStringList want;
            for (const auto& l : expected.value(QStringLiteral("labels")).toArray())
                want << l.toString();
            EXPECT_EQ(done.labels, want);
        }
    }
}

TEST_F(Conversion, ALabelledIntegerBecomesAStringAsWideAsItsLongestLabel)
{
    // A label of 300 letters is longer than a character column can be, so the width must stop at
    // 254. The label is taken away again before the next check, which needs the fixture's own
    // longest label to decide the width.
    labels(QStringLiteral("SEX")) << QStringLiteral("4 = '%1'").arg(QString(300, QLatin1Char('x')));
    EXPECT_EQ(ConversionTargetDefinition(session.data(), QStringLiteral("SEX"), 7), QStringLiteral("CHAR,254,NULL"));
    labels(QStringLiteral("SEX")).removeLast();
    // "9 = '*Hidden'" is 13 characters: 9 wide (a hidden label keeps its code, and its width counts).
    EXPECT_EQ(ConversionTargetDefinition(session.data(), QStringLiteral("SEX"), 4), QStringLiteral("CHAR,9,NULL"));
    EXPECT_EQ(ConversionTargetDefinition(session.data(), QStringLiteral("SCORE"), 6), QStringLiteral("CHAR,22,NULL"));
    // Agrees with the case table above, where code 6 appears only with a new variable and code 4
    // appears both ways.
    EXPECT_FALSE(ConversionInPlaceAllowed(6));
    EXPECT_TRUE(ConversionInPlaceAllowed(4));
}

// The marks decide where a number ends. "12 345" gives 12 when the comma groups thousands, because
// the space stops the reading, and 12345 when the space groups them. With both marks left open,
// the single comma in "1,5" counts as the decimal mark. With a decimal comma fixed, the point in
// "1.234,5" can only be grouping, which gives 1234.5.
TEST(TextNumbers, SeparatorsAsChosen)
{
    const NumberMarks pointComma { ThousandsMark::Comma, DecimalMark::Point };
    const NumberMarks spaceComma { ThousandsMark::Space, DecimalMark::Comma };
    const NumberMarks any { ThousandsMark::Any, DecimalMark::Any };
    const struct {
        const char* text;
        NumberMarks marks;
        bool found;
        double value;
    } cases[] = {
        { "$1,500", pointComma, true, 1500 },
        { "about 15%", pointComma, true, 15 },
        { "n/a", pointComma, false, 0 },
        { "12 345", pointComma, true, 12 },
        { "12 345", spaceComma, true, 12345 },
        { "1 234,5 €", spaceComma, true, 1234.5 },
        { "2.5", pointComma, true, 2.5 },
        { "£-3.25", pointComma, true, -3.25 },
        { "1,5", any, true, 1.5 },
        { "1.234,5", { ThousandsMark::Any, DecimalMark::Comma }, true, 1234.5 },
        { "total: 7 items", pointComma, true, 7 },
        { "", pointComma, false, 0 },
    };
    for (const auto& c : cases) {
        double x = -1;
        EXPECT_EQ(NumberOfText(QString::fromUtf8(c.text), c.marks, &x), c.found) << c.text;
        // The value is compared only when a number was found; the result for a text without one is
        // not part of the check.
        if (c.found)
            EXPECT_DOUBLE_EQ(x, c.value) << c.text;
    }
    // LocaleNumberMarks follows the default locale at the time of the call. French groups digits
    // with a no-break space, which must be reported as the same Space mark as an ordinary one.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(int(LocaleNumberMarks().decimal), int(DecimalMark::Comma));
    EXPECT_EQ(int(LocaleNumberMarks().thousands), int(ThousandsMark::Space));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(int(LocaleNumberMarks().decimal), int(DecimalMark::Point));
    EXPECT_EQ(int(LocaleNumberMarks().thousands), int(ThousandsMark::Comma));
    // This test has no fixture to restore the locale, so it does so itself.
    QLocale::setDefault(QLocale::c());
}

TEST_F(Conversion, StringToNumericAsksAtNinetyPercentAndNotAbove)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    const NumberMarks marks = LocaleNumberMarks();
    // Of 20 strings, 19 numbers are 95 % and convert without a question, while 18 are exactly 90 %
    // and still ask. The rows past the twentieth are null and must not enter the count, or the
    // share would fall far below the limit.
    for (const int found : { 19, 18 }) {
        QStringList texts;
        for (int i = 0; i < 20; ++i)
            texts << (i < found ? QStringLiteral("%1.5 kg").arg(i) : QStringLiteral("none"));
        setTexts(QStringLiteral("NAME"), texts);
        dialogs.clear();
        if (found == 18)
            dialogs.answer(mrYes);
        ASSERT_TRUE(
            StringToNumeric(session.data(), session.project(), QStringLiteral("NAME"), true, marks, { true, {} }));
        if (found == 19) {
            EXPECT_TRUE(dialogs.shownTexts().isEmpty());
        } else {
            ASSERT_EQ(dialogs.shownTexts().size(), 1);
            EXPECT_TRUE(dialogs.shownTexts()[0].startsWith(QStringLiteral("18 number(s) found out of 20 string(s).")));
        }
        const QJsonArray after = rows();
        for (int i = 0; i < after.size(); ++i) {
            const QJsonValue v = after[i].toObject().value(QStringLiteral("NAME"));
            // nearbyint rounds halves to even by default: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2
            // again.
            if (i < found) // i.5 to the even neighbour
                EXPECT_EQ(v.toInt(), int(std::nearbyint(i + 0.5))) << i;
            else
                EXPECT_TRUE(v.isNull()) << i;
        }
        // NAME is a numeric column by now, so the next round, and the checks after the loop, need
        // a table where it is a string again.
        TearDown();
        SetUp();
    }
    // All empty: the question shows 0 and 0; No changes nothing.
    setTexts(QStringLiteral("NAME"), {});
    dialogs.answer(mrNo);
    EXPECT_FALSE(
        StringToNumeric(session.data(), session.project(), QStringLiteral("NAME"), false, marks, { true, {} }));
    EXPECT_TRUE(dialogs.shownTexts().last().startsWith(QStringLiteral("0 number(s) found out of 0 string(s).")));
    EXPECT_EQ(session.data().fields().GetFieldTypeByName(QStringLiteral("NAME")), 1);
    // Into a new variable at the place of the one it replaces, floating point.
    setTexts(QStringLiteral("NAME"), { QStringLiteral("$1,500"), QStringLiteral("about 15%") });
    ASSERT_TRUE(StringToNumeric(
        session.data(), session.project(), QStringLiteral("NAME"), false, marks, { false, QStringLiteral("AGE") }));
    QStringList fields;
    session.data().fields().GetFieldNames(fields);
    // AGE existed before the call. Its replacement must take over field position 4 and not be
    // added at the end, so that the order of the variables stays the same.
    EXPECT_EQ(fields.indexOf(QStringLiteral("AGE")), 4);
    const QJsonArray after = rows();
    EXPECT_DOUBLE_EQ(after[0].toObject().value(QStringLiteral("AGE")).toDouble(), 1500);
    EXPECT_DOUBLE_EQ(after[1].toObject().value(QStringLiteral("AGE")).toDouble(), 15);
    EXPECT_TRUE(after[2].toObject().value(QStringLiteral("AGE")).isNull());
}

TEST_F(Conversion, StringToDateAsksWithItsCountsAndReadsLabels)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    setTexts(QStringLiteral("NAME"), { QStringLiteral("March 5, 2008"), QStringLiteral("5/3/08 10:30 PM"), QString(),
                                          QStringLiteral("soon"), QStringLiteral("1/1/31") });
    dialogs.answer(mrYes);
    // The null third row is no string, so the question counts 4 strings, and "soon" is the one
    // without a date. Since the time is not asked for, "5/3/08 10:30 PM" keeps only its day, the
    // 3rd of May in month-day order. The two-digit year 31 is read as 1931.
    ASSERT_TRUE(
        StringToDate(session.data(), session.project(), QStringLiteral("NAME"), DateOrder::MDY, false, { true, {} }));
    EXPECT_EQ(dialogs.shownTexts().last(),
        QStringLiteral("3 date(s) found out of 4 strings.\r\nAre you sur you want to transform this string into a date?"));
    QJsonArray after = rows();
    EXPECT_EQ(after[0].toObject().value(QStringLiteral("NAME")).toString(), QStringLiteral("2008-03-05"));
    EXPECT_EQ(after[1].toObject().value(QStringLiteral("NAME")).toString(), QStringLiteral("2008-05-03"));
    EXPECT_TRUE(after[3].toObject().value(QStringLiteral("NAME")).isNull());
    EXPECT_EQ(after[4].toObject().value(QStringLiteral("NAME")).toString(), QStringLiteral("1931-01-01"));

    // Nominal to Date & Time through the labels, into a new variable: no question.
    labels(QStringLiteral("SEX")) = { QStringLiteral("1 = '2001-02-03 08:15'"), QStringLiteral("2 = '2002-12-31'"),
        QStringLiteral("3 = 'unknown'") };
    dialogs.clear();
    ASSERT_TRUE(StringToDate(session.data(), session.project(), QStringLiteral("SEX"), DateOrder::YMD, true,
        { false, QStringLiteral("WHEN") }));
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
    after = rows();
    // SEX runs through the codes 1, 2, 3 row by row, so i % 3 picks the label's date. A label
    // without a time gives midnight, and 'unknown' gives null, which reads as empty text here.
    for (int i = 0; i < after.size(); ++i) {
        const QJsonValue v = after[i].toObject().value(QStringLiteral("WHEN"));
        const QString want[] = { QStringLiteral("2001-02-03T08:15:00"), QStringLiteral("2002-12-31T00:00:00"), QString() };
        EXPECT_EQ(v.toString(), want[i % 3]) << i;
    }
}

TEST_F(Conversion, DocumentsBecomeTextsCutToTheColumnAndSaySo)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    // Measured first, because the last conversion turns DOC itself into a string and the document
    // texts are then no longer there to measure.
    const int longest = LongestDocumentText(session.data(), QStringLiteral("DOC"));
    ASSERT_TRUE(DocumentToString(
        session.data(), session.project(), QStringLiteral("DOC"), 0, { false, QStringLiteral("TEXT") }));
    QJsonArray after = rows();
    // In a new variable the document becomes a single line, unlike the in-place conversion below,
    // which has to keep the line breaks.
    EXPECT_EQ(after[3].toObject().value(QStringLiteral("TEXT")).toString(), QStringLiteral("Case 3 café done"));
    dialogs.clear();
    // TEXT exists from the call before, yet no dialog may appear: the overwrite question belongs
    // to CheckDestinationName, not to the conversion.
    ASSERT_TRUE(DocumentToString(
        session.data(), session.project(), QStringLiteral("DOC"), 1000, { false, QStringLiteral("TEXT") }));
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << "1000 is taken as the column's 254";
    ASSERT_TRUE(DocumentToString(
        session.data(), session.project(), QStringLiteral("DOC"), 8, { false, QStringLiteral("SHORT") }));
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("40 text(s) were cut to 8 characters."));
    // In place the line breaks stay, and the column is as wide as the longest text.
    ASSERT_TRUE(DocumentToString(session.data(), session.project(), QStringLiteral("DOC"), 0, { true, {} }));
    after = rows();
    EXPECT_EQ(after[3].toObject().value(QStringLiteral("SHORT")).toString(), QStringLiteral("Case 3 c"));
    int widest = 0;
    for (const auto& row : after) {
        const QString text = row.toObject().value(QStringLiteral("DOC")).toString();
        EXPECT_TRUE(text.contains(QLatin1Char('\n'))) << text.toStdString();
        // The width is counted in UTF-8 bytes, not characters: "Case 3 café done" has 16
        // characters but takes 17 bytes.
        widest = std::max(widest, int(text.toUtf8().size()));
    }
    EXPECT_EQ(widest, longest);
    EXPECT_EQ(VariableTypeText(session.data(), QStringLiteral("DOC")), QStringLiteral("String (%1)").arg(longest));
}

TEST_F(Conversion, DestinationRulesRefuseDeclineOrAccept)
{
    // Makes AGE the variable the filter depends on. The refusals of AGE below come from this and
    // would not occur without the filter.
    ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), QStringLiteral("AGE > 30")));
    bool exists = false;
    const struct {
        const char* name;
        int answer; // queued answer to the overwrite question, 0 for none
        DestinationCheck check;
        bool exists;
        const char* message;
    } cases[] = {
        { "1", 0, DestinationCheck::Refused, false, "Invalid variable name" },
        { "NEWVAR", 0, DestinationCheck::Accepted, false, "" },
        { "SEX", mrNo, DestinationCheck::Declined, true, "Do you want to overwrite SEX?" },
        { "SEX", mrYes, DestinationCheck::Accepted, true, "Do you want to overwrite SEX?" },
        { "AGE", 0, DestinationCheck::Refused, true, "Cannot overwrite a variable used for case filtering" },
    };
    for (const auto& c : cases) {
        dialogs.clear();
        if (c.answer)
            dialogs.answer(c.answer);
        EXPECT_EQ(CheckDestinationName(session.data(), session.project(), QLatin1String(c.name), &exists), c.check)
            << c.name;
        // value(0) gives an empty text when nothing was shown, so the empty message for NEWVAR
        // also checks that a new name raises no dialog. For AGE the refusal must be the first
        // text, with no overwrite question before it.
        EXPECT_EQ(dialogs.shownTexts().value(0), QLatin1String(c.message)) << c.name;
        // A name refused as invalid promises nothing about exists, so the flag is checked for the
        // other cases only.
        if (c.check != DestinationCheck::Refused || c.exists)
            EXPECT_EQ(exists, c.exists) << c.name;
    }
    EXPECT_TRUE(RefuseFilteredVariable(session.project(), QStringLiteral("AGE"), session.data().reporter()));
    EXPECT_FALSE(RefuseFilteredVariable(session.project(), QStringLiteral("SEX"), session.data().reporter()));
    // The leading digits, the spaces and the dash drop out, the underscore stays, letters become
    // capitals, and the result is cut to 10 characters, which loses the final J.
    EXPECT_EQ(CleanNewVariableName(QStringLiteral("12ab c-d_e fghij")), QStringLiteral("ABCD_EFGHI"));
    // Extract Document: a string is refused, an existing document asks, a new name passes.
    dialogs.clear();
    EXPECT_EQ(CheckDocumentDestination(session.data(), QStringLiteral("NAME")), DestinationCheck::Refused);
    EXPECT_EQ(dialogs.shownTexts().value(0), QStringLiteral("Cannot store documents in variable NAME"));
    // Answering No gives Refused here, while CheckDestinationName tells the same answer apart as
    // Declined.
    dialogs.answer(mrNo);
    EXPECT_EQ(CheckDocumentDestination(session.data(), QStringLiteral("DOC")), DestinationCheck::Refused);
    EXPECT_EQ(CheckDocumentDestination(session.data(), QStringLiteral("FILES")), DestinationCheck::Accepted);
    // The filter stays as it was around a conversion into a new variable.
    ConversionRequest r { QStringLiteral("AGE"), 2, false, QStringLiteral("AGEF") };
    // The filter's own variable may serve as the source when the result goes into a new variable,
    // since AGE itself is not changed.
    ConvertVariable(session.data(), session.project(), r);
    EXPECT_TRUE(session.data().filter().IsFiltered());
}

TEST(SelectVariables, MovesInListOrderAndRefusesAnEmptyChoice)
{
    SelectVariablesDialog d;
    d.setVariables({ QStringLiteral("B"), QStringLiteral("A") }, { QStringLiteral("Z"), QStringLiteral("M"), QStringLiteral("C") });
    EXPECT_EQ(d.SetAsideList->item(0)->text(), QStringLiteral("C")) << "the set-aside list is sorted";
    // The sorted list is C, M, Z, so items 0 and 2 are C and Z. They must land behind B and A,
    // whose given order is kept and not sorted.
    d.SetAsideList->item(0)->setSelected(true);
    d.SetAsideList->item(2)->setSelected(true);
    // Selecting an item from code sends no click, so the handler is called by hand, as a user's
    // click would do.
    d.setAsideListClick();
    d.IncludeBtnClick();
    EXPECT_EQ(d.variablesToAdd(), QStringList({ "B", "A", "C", "Z" }));
    d.VarToAdd->clearSelection();
    for (int i = 0; i < d.VarToAdd->count(); ++i)
        d.VarToAdd->item(i)->setSelected(true);
    d.VarToAddClick();
    // The one button works both ways. A click in the list of chosen variables turns it to "<", and
    // pressing it then moves the selection back to the set-aside list.
    EXPECT_EQ(d.IncludeBtn->text(), QStringLiteral("<"));
    d.IncludeBtnClick();
    EXPECT_TRUE(d.variablesToAdd().isEmpty());
    EXPECT_EQ(d.SetAsideList->count(), 5);
    EXPECT_EQ(d.SetAsideList->item(0)->text(), QStringLiteral("A"));
    d.OKBtnClick();
    EXPECT_NE(d.result(), QDialog::Accepted) << "nothing to add: the dialog stays open";
    // With all five names back and sorted as A, B, C, M, Z, item 4 is Z. One chosen variable is
    // enough for OK to close the dialog.
    d.SetAsideList->item(4)->setSelected(true);
    d.setAsideListClick();
    d.IncludeBtnClick();
    d.OKBtnClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.variablesToAdd(), QStringList { QStringLiteral("Z") });
}
