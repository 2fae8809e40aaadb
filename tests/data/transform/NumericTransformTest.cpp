// The numeric transformation: the MISSING rewrite, the histories, the builder's insertions, and runs over a
// project table compared with a Python evaluation of the same rules over dbfread's values.
#include "data/transform/NumericTransform.h"
#include "../CaseTableEnv.h"
#include "ProgramProject.h"
#include "RecordingReporter.h"
#include "common/settings/Settings.h"
#include "common/userio/Progress.h"
#include "data/exchange/ProjectExport.h"
#include "data/project/DataModule.h"
#include "data/table/DbfLayout.h"
#include "data/transform/Formula.h"
#include "data/ui/transform/NumericTransformDialog.h"
#include "data/variables/VariableInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

TEST(NumericTransformRules, MissingRewrite)
{
    // Stands in for the table's field lookup. The kind it returns decides which test replaces
    // MISSING, and any name other than AGE and SCORE counts as a string.
    auto type = [](const QString& name) {
        if (name == QLatin1String("AGE"))
            return int(vx::FieldKind::Integer);
        if (name == QLatin1String("SCORE"))
            return int(vx::FieldKind::Float);
        return int(vx::FieldKind::String);
    };
    QStringList problems;
    // Messages are collected instead of shown, so that both their absence and their wording can be
    // checked.
    auto problem = [&](const QString& p) { problems << p; };
    // The word is found in any letter case and with spaces around the parenthesis. Text that holds
    // no MISSING comes back unchanged, and so does whatever stands around a rewritten test.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        { "MISSING(AGE)", "(AGE <= -214748364 OR ISNULL(AGE))" },
        { "missing ( SCORE ) AND SEX = 1", "(SCORE <= VAL('-1.6E308') OR ISNULL(SCORE)) AND SEX = 1" },
        { "NOT MISSING(NAME)", "NOT EMPTY(NAME) OR ISNULL(NAME)" },
        { "SEX = 1", "SEX = 1" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(vx::RewriteMissingTests(QLatin1String(c.in), type, problem), QLatin1String(c.out)) << c.in;
    // Has to stand before the faulty text below, which adds to the same list.
    EXPECT_TRUE(problems.isEmpty());
    // Without a parenthesis the word MISSING is dropped, the name stays, and the problem is
    // reported once.
    EXPECT_EQ(vx::RewriteMissingTests(QStringLiteral("MISSING AGE"), type, problem), QStringLiteral("AGE"));
    EXPECT_EQ(problems, QStringList { QStringLiteral("'('Expected") });
}

TEST(NumericTransformRules, HistoryKeepsTenAndStoresWithCharacter29)
{
    QStringList h;
    // One more than the list holds, so that exactly one entry has to go.
    for (int i = 1; i <= 11; ++i)
        vx::AddToFormulaHistory(h, QStringLiteral("F%1").arg(i));
    ASSERT_EQ(h.size(), 10);
    EXPECT_EQ(h.front(), QStringLiteral("F11"));
    EXPECT_EQ(h.back(), QStringLiteral("F2")); // the oldest, F1, dropped
    // F5 is already in the list: it moves to the front and is not entered a second time.
    vx::AddToFormulaHistory(h, QStringLiteral("F5"));
    EXPECT_EQ(h.front(), QStringLiteral("F5"));
    EXPECT_EQ(h.count(QStringLiteral("F5")), 1);
    const QString stored = vx::JoinFormulaHistory(h);
    // Ten entries need nine separators; there is none at the end.
    EXPECT_EQ(stored.count(QChar(29)), 9);
    EXPECT_EQ(vx::SplitFormulaHistory(stored), h);
}

TEST(NumericTransformRules, BuilderInsertions)
{
    // A piece is set off by a space unless it follows an opening parenthesis, continues a number
    // or goes into the target's name. The placeholder in its parentheses is left selected, to be
    // typed over: in "2 + ABS (numeric)" it starts after nine characters and is seven long.
    const struct {
        const char* text;
        // The selection before the insertion, counted from 0; a length of 0 is a bare caret. In "A
        // + B" the selected B is wrapped by "(...)", while with nothing selected the space between
        // the new parentheses becomes the selection.
        int start, length;
        const char* piece;
        // With digit set, "2" joins the "1" before it to give "12", but after "1 +" it still gets
        // a space. With storeIn set the piece is appended directly, because a variable name holds
        // no spaces.
        bool digit, storeIn;
        const char* out;
        int selStart, selLength;
    } cases[] = {
        { "2 +", 3, 0, "ABS (numeric)", false, false, "2 + ABS (numeric)", 9, 7 },
        { "", 0, 0, "MEAN (varlist)", false, false, "MEAN (varlist)", 6, 7 },
        { "A", 1, 0, "+", false, false, "A +", 3, 0 },
        { "1", 1, 0, "2", true, false, "12", 2, 0 },
        { "1 +", 3, 0, "2", true, false, "1 + 2", 5, 0 },
        { "(", 1, 0, "X", false, false, "(X", 2, 0 },
        { "A + B", 4, 1, "(...)", false, false, "A + (B)", 7, 0 },
        { "A", 1, 0, "(...)", false, false, "A ( )", 3, 1 },
        { "NEW", 3, 0, "X", false, true, "NEWX", 4, 0 },
    };
    for (const auto& c : cases) {
        const vx::BuilderEdit e = vx::InsertBuilderText(
            QLatin1String(c.text), c.start, c.length, QLatin1String(c.piece), c.digit, c.storeIn);
        EXPECT_EQ(e.text, QLatin1String(c.out)) << c.text << " + " << c.piece;
        EXPECT_EQ(e.selectionStart, c.selStart) << c.text << " + " << c.piece;
        EXPECT_EQ(e.selectionLength, c.selLength) << c.text << " + " << c.piece;
    }
}

class NumericTransformTest : public CaseTableEnv
{
protected:
    // The generator of the formulas' random functions.
    vx::FormulaRandom random;
    // What the runs tell the user; its Stop ends a run.
    vxtest::RecordingReporter reporter;
    // NEW for every case, by Python from dbfread's rows; AGE is null every 9th case.
    QJsonArray pythonValues(const QString& rule)
    {
        // Returns one pair per case in table order: the stored NEW and the value the rule gives.
        // The rule is a Python expression that sees the row as r and the mean and sample standard
        // deviation of SCORE as m and sd. Fields whose null bit is set arrive as None.
        const auto r = vxtest::runPython(QStringLiteral(R"PY(
import dbfread, json, sys, statistics, math
t = dbfread.DBF(sys.argv[1], load=True, encoding='utf-8')
bits = {}
n = 0
for f in t.fields:
    if f.name != '_NullFlags' and (f.reserved1 & 2):
        bits[f.name] = n
        n += 1
def val(r, k):
    flags = int.from_bytes(r.get('_NullFlags') or b'', 'little')
    return None if k in bits and flags >> bits[k] & 1 else r[k]
rows = [{k: val(r, k) for k in ('AGE', 'AGE2', 'SCORE', 'SEX', 'NEW')} for r in t.records]
scores = [r['SCORE'] for r in rows if r['SCORE'] is not None]
m, sd = statistics.mean(scores), statistics.stdev(scores)
out = []
for r in rows:
    out.append([r['NEW'], eval(sys.argv[2], {'r': r, 'm': m, 'sd': sd, 'math': math, 'statistics': statistics})])
print(json.dumps(out))
)PY"),
            { tablePath, rule });
        // A function that returns a value cannot use ASSERT. If Python fails before printing, the
        // array is empty, and the row count checked by the caller ends the test.
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).array();
    }
};

TEST_F(NumericTransformTest, ConditionalRunEqualsPython)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is needed";
    // The new field allows nulls, which is what lets a missing result be stored as an empty cell.
    ASSERT_EQ(session.data().CreateVariable(
                  session.project(), QString(), QStringLiteral("NEW"), QStringLiteral("Double,8,2,NULL")),
        0);
    vx::NumericTransformPlan plan;
    plan.target = QStringLiteral("NEW");
    plan.conditional = true;
    // MISSING is replaced before the plan is run, with the kinds taken from the real table; the
    // part about SEX passes through as it is.
    plan.condition = vx::RewriteMissingTests(QStringLiteral("MISSING(AGE) OR SEX = 2"),
        [this](const QString& n) { return session.data().fields().GetFieldTypeByName(n); });
    plan.thenFormula = QStringLiteral("MEAN(AGE AGE2) * ZSCORE(SCORE)");
    plan.elseFormula = QStringLiteral("AGE / 4 + LN(AGE2)");
    EXPECT_EQ(vx::CheckNumericTransform(session.data(), random, plan).part, vx::NumericTransformCheck::None);
    // The return value is the number of cases computed, which is all of them as no filter is on.
    EXPECT_EQ(vx::RunNumericTransform(session.data(), reporter, random, plan), kRows);
    // A null AGE makes the condition true, so the second branch always has an age and needs a None
    // only where the logarithm is undefined. The mean leaves nulls out, as MEAN does.
    const QJsonArray rows = pythonValues(
        QStringLiteral("(statistics.mean([x for x in (r['AGE'], r['AGE2']) if x is not None]) * (r['SCORE'] - m) / sd)"
                       " if (r['AGE'] is None or r['SEX'] == 2) else"
                       " (None if r['AGE2'] <= 0 else r['AGE'] / 4 + math.log(r['AGE2']))"));
    ASSERT_EQ(rows.size(), kRows);
    // Counted to prove that the empty cells really occur; without them that branch of the
    // comparison would test nothing.
    int nulls = 0;
    for (const QJsonValue& row : rows) {
        const QJsonArray pair = row.toArray();
        if (pair[1].isNull()) {
            ++nulls;
            EXPECT_TRUE(pair[0].isNull());
        } else {
            // Such a narrow margin also shows that the field's two decimals do not round what is
            // stored.
            EXPECT_NEAR(pair[0].toDouble(), pair[1].toDouble(), 1e-9);
        }
    }
    EXPECT_GT(nulls, 0); // LN(0) on the first case left the cell empty

    // An integer target rounds halves to even; an empty "Else:" leaves the other cases as they were.
    ASSERT_EQ(session.data().CreateVariable(
                  session.project(), QString(), QStringLiteral("NEW2"), QStringLiteral("Integer,4,NULL")),
        0);
    plan.target = QStringLiteral("NEW2");
    plan.integer = true;
    // The old condition is still in the plan but has no effect while this is false, so every case
    // gets a value first.
    plan.conditional = false;
    // AGE2 is the row's index, so each result is a tie: 0.5 goes to 0, 1.5 to 2 and 2.5 to 2.
    plan.thenFormula = QStringLiteral("AGE2 + 0.5");
    vx::RunNumericTransform(session.data(), reporter, random, plan);
    plan.conditional = true;
    plan.condition = QStringLiteral("SEX = 1");
    plan.thenFormula = QStringLiteral("-1");
    // Cases where SEX is not 1 must now keep the rounded values of the run before, which is why
    // that run came first.
    plan.elseFormula.clear();
    vx::RunNumericTransform(session.data(), reporter, random, plan);
    // Stop ends a run before its first case.
    reporter.stop = true;
    EXPECT_EQ(vx::RunNumericTransform(session.data(), reporter, random, plan), 0);
    const QJsonArray table = dbfreadRows(tablePath);
    for (int i = 0; i < kRows; ++i) {
        const QJsonObject row = table[i].toObject();
        // -1 from the second run where SEX is 1, otherwise what the first run left; nearbyint
        // rounds ties to even in the default rounding mode.
        const int expected = row[QStringLiteral("SEX")].toInt() == 1 ? -1 : int(std::nearbyint(i + 0.5));
        EXPECT_EQ(row[QStringLiteral("NEW2")].toInt(), expected) << i;
    }
}

TEST_F(NumericTransformTest, DialogRunsStoresHistoriesAndPointsAtErrors)
{
    vx::NumericTransformDialog d(vxtest::programProject(session), random);
    d.prepare();
    EXPECT_FALSE(d.Conditional->isChecked());
    EXPECT_EQ(d.ThenLabel->text(), QStringLiteral("&Formula:"));
    // The dialog has not been shown, so plain isVisible would be false in any case; isVisibleTo
    // tells whether the field would appear along with it.
    EXPECT_FALSE(d.IfStr->isVisibleTo(&d));
    d.Conditional->click();
    EXPECT_EQ(d.ThenLabel->text(), QStringLiteral("&Then:"));
    EXPECT_TRUE(d.IfStr->isVisibleTo(&d));
    // Back to a single formula for the steps that follow.
    d.Conditional->click();

    // Three adjacent variables selected in the list give a range.
    d.setBuilderTarget(vx::NumericTransformDialog::ThenTarget);
    QList<QListWidgetItem*> items = d.FieldList->findItems(QStringLiteral("AGE"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    const int row = d.FieldList->row(items.front());
    // AGE, AGE2 and SCORE stand next to each other in the list, which is what allows the short
    // form with two points.
    for (int r = row; r < row + 3; ++r)
        d.FieldList->item(r)->setSelected(true);
    d.FieldListClick();
    EXPECT_EQ(d.ThenStr->currentText(), QStringLiteral("AGE..SCORE"));

    // A formula in error: the message, and the caret before the character where reading stopped.
    d.NewVar->setText(QStringLiteral("RESULT"));
    d.ThenStr->setEditText(QStringLiteral("MEAN(AGE..SCORE) + FOO"));
    EXPECT_FALSE(d.OKBtnClick());
    EXPECT_EQ(dialogs.shownTexts().value(0), QStringLiteral("Unmatched '')'"));
    // The F of FOO is character 20 counted from 1, so the caret, counted from 0, stands at 19.
    EXPECT_EQ(d.ThenStr->lineEdit()->cursorPosition(), 19);
    // A formula that is refused must not leave a new, empty variable in the table.
    EXPECT_EQ(session.data().fields().GetFieldIndex(QStringLiteral("RESULT")), -1);

    // A target named by the case filter is refused.
    session.project().FilterExpression = QStringLiteral("AGE2 > 3");
    session.project().FilterOn = true;
    session.data().filter().ApplyFilterText(QStringLiteral("AGE2 > 3"));
    bool on = true;
    session.data().filter().SetFiltered(on);
    d.NewVar->setText(QStringLiteral("AGE2"));
    d.ThenStr->setEditText(QStringLiteral("1"));
    EXPECT_FALSE(d.OKBtnClick());
    EXPECT_EQ(
        dialogs.shownTexts().last(), QStringLiteral("Cannot perform transformation on a variable used for filtering."));

    // Eleven runs: the history keeps the last ten; the filter limits the cases computed.
    d.NewVar->setText(QStringLiteral("RESULT"));
    d.isInteger->setChecked(true);
    for (int i = 1; i <= 11; ++i) {
        // The first run creates RESULT and asks nothing. The later ones find it there, and the
        // answer has to be waiting before the button's code runs.
        if (i > 1)
            dialogs.answer(vx::mrYes); // "Do you want to overwrite RESULT?"
        d.ThenStr->setEditText(QStringLiteral("AGE2 * %1").arg(i));
        ASSERT_TRUE(d.OKBtnClick()) << i << dialogs.shownTexts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(d.ThenStr->count(), 10);
    const QString stored
        = session.settings().readString(QStringLiteral("Verbarix"), QStringLiteral("ThenStr"), QString());
    EXPECT_EQ(stored.split(QChar(29)).size(), 10);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("AGE2 * 11") + QChar(29)));
    // The separator is part of the search, since "AGE2 * 1" alone would also be found in "AGE2 *
    // 10" and "AGE2 * 11".
    EXPECT_FALSE(stored.contains(QStringLiteral("AGE2 * 1") + QChar(29)));
    vx::RemoveCaseFilter(session.data(), session.project());
    const QJsonArray table = dbfreadRows(tablePath);
    for (int i = 0; i < kRows; ++i) {
        const QJsonValue v = table[i].toObject()[QStringLiteral("RESULT")];
        // The last run multiplied by 11, so row 4 holds 44. Rows 0 to 3 fail AGE2 > 3, were
        // skipped by all the runs and are still null.
        if (i > 3)
            EXPECT_EQ(v.toInt(), i * 11) << i;
        else
            EXPECT_TRUE(v.isNull()) << i;
    }

    // The next use starts as a new dialog (floating point, no condition) though the dialog is kept, and
    // a formula typed is the one computed: the history's "AGE2 * 11" does not complete "AGE2".
    d.Conditional->click();
    d.prepare();
    EXPECT_TRUE(d.IsFloatingPoint->isChecked());
    EXPECT_FALSE(d.Conditional->isChecked());
    d.show();
    d.ThenStr->setFocus();
    // Typed key by key, because setEditText would replace the text without the completion that
    // typing can set off.
    for (const QChar c : QStringLiteral("AGE2")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(d.ThenStr->lineEdit(), &press);
    }
    EXPECT_EQ(d.ThenStr->currentText(), QStringLiteral("AGE2"));
}

// A floating-point variable the dialog makes shows its field's two decimals, so that a delimited export
// keeps them (it wrote SCORE / 3 rounded to whole numbers); pandas reads the values back.
TEST_F(NumericTransformTest, AFloatVariableItMakesKeepsItsDecimalsInADelimitedExport)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is needed";
    vx::NumericTransformDialog d(vxtest::programProject(session), random);
    d.prepare();
    d.NewVar->setText(QStringLiteral("THIRD"));
    d.isInteger->setChecked(false);
    d.ThenStr->setEditText(QStringLiteral("SCORE / 3"));
    ASSERT_TRUE(d.OKBtnClick()) << dialogs.shownTexts().join(QLatin1Char('|')).toStdString();
    const vx::VariableInfo* info = vx::FindVariableInfo(session.data().variables(), QStringLiteral("THIRD"));
    ASSERT_TRUE(info);
    // The display decimals come from the field the dialog made; the export goes by them when it
    // writes the numbers.
    EXPECT_EQ(info->decimals, 2);

    // Hides the fixture's own dir, so the CSV lies apart from the table and goes away with this
    // test.
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("out.csv"));
    QString error;
    ASSERT_TRUE(vx::ExportProjectTable(session.data(), vx::exportTarget(csv, 5), reporter, &error))
        << error.toStdString();
    // Two decimals put a value at most 0.005 off, and the limit of 0.0051 leaves a little for
    // binary rounding. Case 1 has 13 / 4 / 3 = 1.0833, written as 1.08. The second word proves
    // that not all values are whole numbers.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, pandas as pd
df = pd.read_csv(sys.argv[1])
# The table's SCORE of case i is ((i * 13) % 100) / 4 (the export shows SCORE itself without decimals).
expected = pd.Series([((i * 13) % 100) / 4 / 3 for i in range(len(df))])
off = (df['THIRD'] - expected).abs().max()
fractional = ((df['THIRD'] - df['THIRD'].round()).abs() > 0.001).sum()
print(len(df), 'close' if off <= 0.0051 else 'off by %g' % off, 'fractional' if fractional else 'whole')
)PY"),
        { csv });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The row count is printed first, so only the end of the line is compared.
    EXPECT_TRUE(r.out.trimmed().endsWith(QStringLiteral("close fractional"))) << r.out.toStdString();
}
