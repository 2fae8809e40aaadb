// The case filter: the dialog driven through its controls builds the expressions, the filtered case
// count matches python3-dbfread's count over the same table, criteria cannot change an expression,
// variables named by the filter are refused, and the sort index orders the cases.
#include "../CaseTableEnv.h"
#include "ProgramProject.h"

#include "common/ui/CheckListEdit.h"
#include "data/labels/ValueLabels.h"
#include "data/table/XbaseExpression.h"
#include "data/ui/filter/FilterCasesDialog.h"
#include "data/variables/VariableEditing.h"
#include "data/variables/VariableListCommands.h"

#include "TestSupport.h"
#include "data/project/ProjectTable.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

using namespace vx;

namespace
{

// One row as the user fills it in.
struct RowInput {
    QString variable;
    QString op;
    QString criterion; // typed
    QStringList checked; // value labels to tick
    QDate date;
    QString join; // before rows 2..4
};

void fillRow(FilterCasesDialog& dlg, int i, const RowInput& in)
{
    if (i > 0 && !in.join.isEmpty())
        dlg.Bool[i]->setCurrentText(in.join);
    dlg.Var[i]->setCurrentText(in.variable);
    dlg.Operator[i]->setCurrentText(in.op);
    if (in.date.isValid())
        dlg.Date[i]->setDate(in.date);
    const QStringList items = dlg.ValueList[i]->items();
    for (const QString& label : in.checked)
        dlg.ValueList[i]->setItemChecked(int(items.indexOf(label)), true);
    if (!in.criterion.isEmpty())
        dlg.Criteria[i]->setEditText(in.criterion);
}

class CaseFilter : public CaseTableEnv
{
protected:
    // The expression the dialog builds from the rows, after Apply.
    QString applyRows(const QList<RowInput>& rows, bool applied = true)
    {
        session.project().FilterExpression.clear();
        FilterCasesDialog dlg(vxtest::programProject(session));
        session.project().FilterListsStale = true;
        dlg.FormActivate();
        dlg.ClearFilter();
        for (int i = 0; i < rows.size(); ++i)
            fillRow(dlg, i, rows.at(i));
        dlg.OKBtn->click();
        EXPECT_EQ(dlg.result() == FilterCasesDialog::ResultOk, applied);
        return session.project().FilterExpression;
    }

    QList<qint64> visitedRecords()
    {
        QList<qint64> out;
        DataModule& dm = session.data();
        for (dm.DataFirst(); !dm.DataEof(); dm.DataNext())
            out << dm.DataRecNo();
        return out;
    }
};

} // namespace

TEST_F(CaseFilter, DialogBuildsExpressionsAndCountsMatchDbfread)
{
    const bool havePython = vxtest::pythonHasModule(QStringLiteral("dbfread"));
    const struct Case {
        QList<RowInput> rows;
        QString expected;
        const char* predicate; // Python over a record r, for the independent count
    } cases[] = {
        { { { "SEX", "equals", {}, { "Male" } } }, "(SEX=1)", "r['SEX'] == 1" },
        // Several codes: the bar list is shorter than the alternatives here.
        { { { "REGIONCODE", "equals", {}, { "North", "South", "East", "West" } } },
            "('|'+ALLTRIM(STR(REGIONCODE,10,0))+'|'$'|1|2|3|4|')", "r['REGIONCODE'] in (1, 2, 3, 4)" },
        { { { "SEX", "does not equal", {}, { "Male", "Other" } } }, "NOT ((SEX=1)OR(SEX=3))",
            "r['SEX'] not in (1, 3)" },
        { { { "NAME", "contains", "Smith" }, { "AGE", "is greater than", "40", {}, {}, "AND" } },
            "('Smith' $ TRIM(NAME)) AND (AGE>40)",
            "'Smith' in (r['NAME'] or '') and r['AGE'] is not None and r['AGE'] > 40" },
        { { { "NAME", "contains", "O'Brien" } }, "(\"O'Brien\" $ TRIM(NAME))", "\"O'Brien\" in (r['NAME'] or '')" },
        // A typed quote cannot end the literal: the whole text is searched for, and found once per 8 rows.
        { { { "NAME", "contains", "x' $ NAME) OR (1=1" } }, "(\"x' $ NAME) OR (1=1\" $ TRIM(NAME))",
            "\"x' $ NAME) OR (1=1\" in (r['NAME'] or '')" },
        { { { "NAME", "does not contain", "Anna \"A\" [x]'" } }, "(Not(('Anna \"A\" [x]'+\"'\") $ NAME))", "True" },
        { { { "MARRIED", "is false" }, { "SEX", "equals", {}, { "Female" }, {}, "OR" } }, "(Not MARRIED) OR (SEX=2)",
            "not r['MARRIED'] or r['SEX'] == 2" },
        { { { "BORN", "is greater than", {}, {}, QDate(1980, 1, 1) } }, "(BORN>STOD('19800101'))",
            "r['BORN'] is not None and r['BORN'] > datetime.date(1980, 1, 1)" },
        { { { "AGE", "is empty" } }, "(EMPTY(AGE) OR ISNULL(AGE))", "r['AGE'] is None or r['AGE'] == 0" },
        { { { "AGE", "is not empty" }, { "SCORE", "is lower or equal to", "12,5", {}, {}, "AND" } },
            "(NOT (EMPTY(AGE) OR ISNULL(AGE))) AND (SCORE<=12.5)", "r['AGE'] not in (None, 0) and r['SCORE'] <= 12.5" },
        { { { "NAME", "is not empty" }, { "DOC", "is empty", {}, {}, {}, "AND" } },
            "(NOT (EMPTY(NAME) OR ISNULL(NAME))) AND (EMPTY(DOC) OR ISNULL(DOC))", "False" },
        // A row whose variable is chosen but that is not complete is refused at Apply with a message; the
        // filter stays as it was (none here).
        { { { "SEX", "equals" }, { "AGE", "equals", "30", {}, {}, "AND" } }, "", "True" },
        { {}, "", "True" },
    };
    QStringList predicates;
    QList<int> counts;
    for (const Case& c : cases) {
        const bool refused = !c.rows.isEmpty() && c.expected.isEmpty();
        const QString expr = applyRows(c.rows, !refused);
        EXPECT_EQ(expr, c.expected);
        EXPECT_TRUE(ApplyCaseFilter(session.data(), session.project(), expr)) << expr.toStdString();
        counts << session.data().filter().FilteredRecordCount();
        predicates << QString::fromUtf8(c.predicate);
    }
    EXPECT_EQ(dialogs.shownTexts(),
        QStringList { "Row 1 (SEX) is not complete: give a value, or remove the row with its X button." });
    EXPECT_EQ(counts.first(), 14); // SEX = 1 + i % 3 over 40 rows
    EXPECT_EQ(counts.at(5), 5) << "the row with the quote-laden name, once per 8 rows";
    if (!havePython)
        GTEST_SKIP() << "python3-dbfread is not installed";
    session.data().CloseTable(); // the reader opens the file beside us
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, json, datetime, dbfread
preds = json.loads(sys.argv[2])
recs = list(dbfread.DBF(sys.argv[1], encoding='utf-8', load=True).records)
print(json.dumps([sum(1 for r in recs if eval(p, {'datetime': datetime, 'r': r})) for p in preds]))
)PY"),
        { tablePath, QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(predicates)).toJson()) });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray want = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(want.size(), counts.size());
    for (int i = 0; i < counts.size(); ++i)
        EXPECT_EQ(counts.at(i), want.at(i).toInt()) << cases[i].expected.toStdString();
}

TEST_F(CaseFilter, RowsAreStoredAndRestored)
{
    const QString expr = applyRows(
        { { "REGIONCODE", "does not equal", {}, { "East" } }, { "NAME", "contains", "O'Brien", {}, {}, "OR" },
            { "BORN", "is lower than", {}, {}, QDate(1990, 5, 6), "AND" } });
    EXPECT_EQ(expr, "NOT (REGIONCODE=3) OR (\"O'Brien\" $ TRIM(NAME)) AND (BORN<STOD('19900506'))");
    session.settings().writeProjectOption(QStringLiteral("FILTER"), QStringLiteral("Sorting"), QStringLiteral("AGE"));
    {
        // Every close stores the rows again; the sort variable in the same section survives.
        FilterCasesDialog dlg(vxtest::programProject(session));
        session.project().FilterListsStale = true;
        dlg.FormActivate();
        EXPECT_EQ(dlg.completeRows(), 3);
        EXPECT_TRUE(dlg.ValueList[0]->isItemChecked(2));
        dlg.OKBtn->click();
        EXPECT_EQ(session.project().FilterExpression, expr);
    }
    EXPECT_EQ(session.settings().readProjectOption(QStringLiteral("FILTER"), QStringLiteral("Sorting")),
        QStringLiteral("AGE"));
    EXPECT_EQ(session.settings().readProjectOption(QStringLiteral("FILTER"), QStringLiteral("Expression")), expr);
    // Ignore stores the rows but no expression.
    FilterCasesDialog dlg(vxtest::programProject(session));
    session.project().FilterListsStale = true;
    dlg.FormActivate();
    dlg.IgnoreBtn->click();
    EXPECT_EQ(dlg.result(), FilterCasesDialog::ResultIgnore);
    EXPECT_EQ(session.settings().readProjectOption(QStringLiteral("FILTER"), QStringLiteral("Expression")), QString());
    EXPECT_EQ(
        session.settings().readProjectOption(QStringLiteral("FILTER"), QStringLiteral("Var2")), QStringLiteral("NAME"));
}

// The value list of a labelled variable as the mouse uses it: the release of the click that opened the
// list falls on the item under the pointer and ticks nothing; each click then ticks its value and the
// list stays open, so several values are chosen in one opening.
TEST_F(CaseFilter, ValueListOpensWithoutAChangeAndStaysOpenWhileValuesAreTicked)
{
    FilterCasesDialog dlg(vxtest::programProject(session));
    session.project().FilterListsStale = true;
    dlg.FormActivate();
    dlg.ClearFilter();
    fillRow(dlg, 0, { "REGIONCODE", "equals" });
    dlg.show();
    CheckListEdit* list = dlg.ValueList[0];
    ASSERT_TRUE(list->isVisible());
    const QStringList items = list->items();
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    const auto send = [&](QEvent::Type type, int row) {
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    };
    send(QEvent::MouseButtonRelease, 0);
    EXPECT_TRUE(list->checkedItems().isEmpty()) << "the opening click ticked " << list->checkListText().toStdString();
    EXPECT_TRUE(view->isVisible());

    const struct {
        const char* label;
        const char* criterion;
    } clicks[] = { { "East", "East" }, { "North", "North;East" }, { "East", "North" }, { "West", "North;West" } };
    for (const auto& c : clicks) {
        const int row = int(items.indexOf(QLatin1String(c.label)));
        ASSERT_GE(row, 0) << c.label;
        send(QEvent::MouseButtonPress, row);
        send(QEvent::MouseButtonRelease, row);
        EXPECT_EQ(dlg.Criteria[0]->currentText(), QLatin1String(c.criterion)) << c.label;
        EXPECT_TRUE(view->isVisible()) << "the list closed after ticking " << c.label;
    }
    // A press on one value and a release on another ticks neither.
    send(QEvent::MouseButtonPress, int(items.indexOf(QStringLiteral("South"))));
    send(QEvent::MouseButtonRelease, int(items.indexOf(QStringLiteral("East"))));
    EXPECT_EQ(list->checkedItems(), QStringList({ "North", "West" }));
    list->hidePopup();
    dlg.OKBtn->click();
    const QString expression = session.project().FilterExpression;
    EXPECT_TRUE(expression.contains("REGIONCODE=1") && expression.contains("REGIONCODE=4")) << expression.toStdString();
    for (const char* other : { "REGIONCODE=2", "REGIONCODE=3", "REGIONCODE=5", "REGIONCODE=6" })
        EXPECT_FALSE(expression.contains(QLatin1String(other))) << expression.toStdString();
}

TEST_F(CaseFilter, RowCompletenessAndRemovingARow)
{
    FilterCasesDialog dlg(vxtest::programProject(session));
    session.project().FilterListsStale = true;
    dlg.FormActivate();
    dlg.ClearFilter();
    fillRow(dlg, 0, { "AGE", "is empty" });
    EXPECT_EQ(dlg.completeRows(), 1) << "an empty test needs no criterion";
    EXPECT_TRUE(dlg.Criteria[0]->isHidden());
    fillRow(dlg, 1, { "BORN", "equals", {}, {}, QDate(2000, 1, 2), "AND" });
    EXPECT_EQ(dlg.completeRows(), 2) << "a date row is complete once its picker shows";
    EXPECT_FALSE(dlg.Var[3]->isEnabled());
    fillRow(dlg, 2, { "NAME", "contains", "Jo", {}, {}, "OR" });
    EXPECT_EQ(dlg.completeRows(), 3);
    EXPECT_TRUE(dlg.Var[3]->isEnabled());

    // Removing row 2 moves row 3 up and leaves row 3 empty.
    dlg.X[1]->click();
    EXPECT_EQ(dlg.Var[1]->currentText(), QStringLiteral("NAME"));
    EXPECT_EQ(dlg.Operator[1]->currentText(), QStringLiteral("contains"));
    EXPECT_EQ(dlg.Criteria[1]->currentText(), QStringLiteral("Jo"));
    EXPECT_EQ(dlg.Bool[1]->currentText(), QStringLiteral("OR"));
    EXPECT_LE(dlg.Var[2]->currentIndex(), 0);
    EXPECT_EQ(dlg.completeRows(), 2);
    dlg.OKBtnClick();
    EXPECT_EQ(session.project().FilterExpression, "(EMPTY(AGE) OR ISNULL(AGE)) OR ('Jo' $ TRIM(NAME))");
    // A logical row is complete once its operator is chosen.
    dlg.ClearFilter();
    fillRow(dlg, 0, { "MARRIED", "is true" });
    EXPECT_EQ(dlg.completeRows(), 1);
    EXPECT_EQ(dlg.GetFilterString(), "(MARRIED)");
    // The hidden value label is not offered.
    fillRow(dlg, 0, { "SEX", "equals" });
    EXPECT_EQ(dlg.ValueList[0]->items(), QStringList({ "Male", "Female", "Other" }));
}

TEST_F(CaseFilter, CriterionLiteralsReadBackAsTyped)
{
    const QString texts[] = { "plain", "O'Brien", "say \"hi\"", "a'b\"c]d[e", "'", "'\"]", "", "1) OR (1=1" };
    for (const QString& t : texts) {
        const auto e = XbaseExpression::compile(XbaseTextLiteral(t), projectTable(session.data()));
        EXPECT_EQ(projectTable(session.data()).evaluate(*e).s, t) << XbaseTextLiteral(t).toStdString();
    }
    const struct {
        QString typed, table, stata;
    } numbers[] = {
        { "12", "12", "12" },
        { "-3,5", "-3.5", "-3.5" },
        { ".5", "0.5", "0.5" },
        { "1=1", "'1=1'", "'1=1'" },
        { "1 OR 1=1", "'1 OR 1=1'", "'1 OR 1=1'" },
        { "it's", "\"it's\"", "'it''s'" },
    };
    for (const auto& n : numbers) {
        EXPECT_EQ(CriterionLiteral(n.typed, FilterLanguage::Xbase), n.table);
        EXPECT_EQ(CriterionLiteral(n.typed, FilterLanguage::Stata), n.stata);
    }
    // A text typed for a number makes an expression the engine refuses, and the filter stays off.
    EXPECT_FALSE(ApplyCaseFilter(session.data(), session.project(),
        QStringLiteral("(AGE=") + CriterionLiteral(QStringLiteral("abc"), FilterLanguage::Xbase) + ")"));
    EXPECT_FALSE(session.project().FilterOn);
    EXPECT_EQ(session.data().filter().FilteredRecordCount(), kRows);
    ASSERT_EQ(dialogs.shown().size(), 1);
}

TEST_F(CaseFilter, StataRowTexts)
{
    const struct {
        FilterRow row;
        QString expected;
    } cases[] = {
        { { "NAME", "contains", "a)\tb'" }, "(_POS('a)\tb'''\tNAME))" },
        { { "NAME", "does not contain", "x" }, "(NOT(_POS('x'\tNAME)))" },
        { { "AGE", "is empty" }, "(AGE = '')" },
        { { "AGE", "is not empty" }, "(AGE <> '')" },
        { { "AGE", "is greater than", "4" }, "(AGE>4)" },
        { { "BORN", "equals", {}, {}, true, QDate(1900, 1, 1) }, "(BORN=2)" },
        // The bar list needs functions only the table's language has.
        { { "REGIONCODE", "equals", {}, {}, false, {}, true, { "1", "2", "3", "4" } },
            "((REGIONCODE=1)OR(REGIONCODE=2)OR(REGIONCODE=3)OR(REGIONCODE=4))" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterRowText(c.row, FilterLanguage::Stata), c.expected);
    // Codes that are not plain numbers never reach the expression.
    FilterRow bad { "SEX", "equals", {}, {}, false, {}, true, { "1) OR (1=1" } };
    EXPECT_EQ(FilterRowText(bad, FilterLanguage::Xbase), QString());
}

// A row on a variable renamed since the dialog was filled is emptied: the list chose the neighbouring
// variable for it, and Apply built a filter on that one.
TEST_F(CaseFilter, ARowOnAVariableThatIsGoneIsEmptied)
{
    FilterCasesDialog dlg(vxtest::programProject(session));
    session.project().FilterListsStale = true;
    dlg.FormActivate();
    dlg.ClearFilter();
    fillRow(dlg, 0, { "AGE", "is greater than", "30" });
    fillRow(dlg, 1, { "NAME", "contains", "O'Brien", {}, {}, "OR" });
    ASSERT_TRUE(RenameVariable(session.data(), session.project(), QStringLiteral("AGE"), QStringLiteral("YEARS")));
    dlg.FormActivate();
    EXPECT_EQ(dlg.Var[0]->currentIndex(), -1) << dlg.Var[0]->currentText().toStdString();
    EXPECT_FALSE(dlg.Operator[0]->isEnabled());
    EXPECT_EQ(dlg.Var[1]->currentText(), "NAME") << "the other rows stay";
    EXPECT_GE(dlg.Var[0]->findText("YEARS"), 0) << "the new name is offered";
}

// A filter kept but switched off (as a reopened project keeps it) that names a variable does not stop
// the variable from being renamed or deleted: the table opened again with the old name in its filter
// failed half-way through the rename. The filter, which could no longer be read, goes.
TEST_F(CaseFilter, AKeptFilterOffDoesNotBreakARenameOrADeletion)
{
    for (const bool rename : { true, false }) {
        SCOPED_TRACE(rename ? "rename" : "delete");
        const QString kept = rename ? QStringLiteral("(AGE2>3)") : QStringLiteral("(AGEX>3)");
        ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), kept));
        session.settings().writeProjectOption(QStringLiteral("FILTER"), QStringLiteral("Expression"), kept);
        bool off = false;
        session.data().filter().SetFiltered(off);
        session.project().FilterOn = false;
        if (rename) {
            ASSERT_TRUE(
                RenameVariable(session.data(), session.project(), QStringLiteral("AGE2"), QStringLiteral("AGEX")));
            EXPECT_TRUE(session.data().fields().FieldExists(QStringLiteral("AGEX")));
        } else {
            dialogs.answer(mrYes);
            ASSERT_TRUE(DeleteVariables(session.data(), session.project(), { QStringLiteral("AGEX") }));
            EXPECT_FALSE(session.data().fields().FieldExists(QStringLiteral("AGEX")));
        }
        EXPECT_TRUE(session.project().FilterExpression.isEmpty());
        EXPECT_TRUE(
            session.settings().readProjectOption(QStringLiteral("FILTER"), QStringLiteral("Expression")).isEmpty())
            << "nor does the next opening read it";
        EXPECT_EQ(session.data().filter().FilteredRecordCount(), kRows) << "the table reads every case";
    }
}

TEST_F(CaseFilter, VariablesNamedByTheFilterAreRefused)
{
    EXPECT_FALSE(CheckFilterVariable(session.project(), QStringLiteral("AGE"), session.data().reporter()));
    ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), QStringLiteral("(age2>3) AND (SEX=1)")));
    EXPECT_TRUE(CheckFilterVariable(session.project(), QStringLiteral("AGE2"), session.data().reporter()))
        << "names match whatever their letter case";
    EXPECT_FALSE(CheckFilterVariable(session.project(), QStringLiteral("AGE"), session.data().reporter()));
    EXPECT_TRUE(CheckFilterVariable(session.project(), QStringLiteral("SEX"), session.data().reporter()));
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown().first().text.contains("Cannot overwrite a variable used for case filtering"));

    const struct {
        QString filter, name;
        bool named;
    } cases[] = {
        { "AGE >30", "AGE", true }, { "AGE2>3", "AGE", false },
        { "(AGE2>3) AND (AGE<50)", "AGE", true }, // a later whole-word occurrence counts
        { "('XAGE' $ NAME)", "AGE", false }, { "(SEX=1)", "AGE", false }, { "NOT MARRIED", "MARRIED", true },
        { "(age>1)", "AGE", true }, // the engine reads names in any letter case
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), c.filter)) << c.filter.toStdString();
        EXPECT_EQ(IsFieldInCaseFilter(session.project(), c.name), c.named) << c.filter.toStdString();
    }
    RemoveCaseFilter(session.data(), session.project());
    EXPECT_FALSE(IsFieldInCaseFilter(session.project(), QStringLiteral("SEX")));
    EXPECT_EQ(session.data().filter().FilteredRecordCount(), kRows);
}

TEST_F(CaseFilter, SortIndexOrdersCases)
{
    DataModule& dm = session.data();
    auto column = [&](const QString& name) {
        QStringList out;
        for (dm.DataFirst(); !dm.DataEof(); dm.DataNext())
            out << dm.GetStringByName(name);
        return out;
    };
    auto ages = [&] {
        QList<int> out;
        const int f = dm.fields().GetFieldIndex(QStringLiteral("AGE"));
        for (dm.DataFirst(); !dm.DataEof(); dm.DataNext())
            out << (projectTable(dm).isNull(f) ? -1 : projectTable(dm).value(f).toInt());
        return out;
    };
    session.project().SortVariable = QStringLiteral("AGE");
    session.project().SortAscending = true;
    RebuildSortIndex(session.data(), session.project());
    QList<int> a = ages();
    ASSERT_EQ(a.size(), kRows);
    EXPECT_TRUE(std::is_sorted(a.begin(), a.end()));
    session.project().SortAscending = false;
    RebuildSortIndex(session.data(), session.project());
    a = ages();
    EXPECT_TRUE(std::is_sorted(a.rbegin(), a.rend()));

    // A field longer than 200 characters is sorted by its first 200.
    session.project().SortVariable = QStringLiteral("LONGTEXT");
    session.project().SortAscending = true;
    RebuildSortIndex(session.data(), session.project());
    QStringList heads;
    for (const QString& t : column(QStringLiteral("LONGTEXT")))
        heads << t.left(200);
    EXPECT_TRUE(std::is_sorted(heads.begin(), heads.end())) << heads.join('|').toStdString();
    EXPECT_FALSE(heads.first() == heads.last());
    EXPECT_EQ(projectTable(dm).index().tags(), QStringList({ "MAIN" }));

    // Around a change of structure: unordered, restructured, reopened in order again.
    session.project().SortVariable = QStringLiteral("AGE");
    session.project().SortAscending = true;
    RebuildSortIndex(session.data(), session.project());
    CloseSortIndex(session.data(), session.project());
    QList<qint64> natural;
    for (qint64 i = 1; i <= kRows; ++i)
        natural << i;
    EXPECT_EQ(visitedRecords(), natural);
    dm.CloseTable();
    dm.RestructureTable(QStringLiteral("EXTRA,INTEGER,4,NULL"), QString(), QString());
    dm.OpenDataFile(tablePath);
    ReopenSortIndex(session.data(), session.project());
    a = ages();
    EXPECT_TRUE(std::is_sorted(a.begin(), a.end()));
    // With a filter on, the index still orders the cases that pass.
    ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), QStringLiteral("SEX=2")));
    a = ages();
    EXPECT_EQ(a.size(), kRows / 3);
    EXPECT_TRUE(std::is_sorted(a.begin(), a.end()));
    EXPECT_EQ(column(QStringLiteral("SEX")), QStringList(kRows / 3, QStringLiteral("2")));
}
