// Filters and locates compared with an independent evaluation in Python over the same rows, read from the
// table by python3-dbfread; bad expressions are refused with error 3109.
#include "data/table/TableError.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// xBase semantics written out in Python: null makes comparisons and arithmetic null, AND and OR are
// three-valued, texts compare without their trailing blanks.
const char* kEvaluator = R"PY(
import datetime, decimal, json, math, sys, dbfread
def nn(*a): return any(x is None for x in a)
def rt(x): return x.rstrip(' ') if isinstance(x, str) else x
def C(op):
    def f(a, b):
        if nn(a, b): return None
        return op(rt(a), rt(b))
    return f
EQ = C(lambda a, b: a == b); NE = C(lambda a, b: a != b); GT = C(lambda a, b: a > b)
GE = C(lambda a, b: a >= b); LT = C(lambda a, b: a < b); LE = C(lambda a, b: a <= b)
def AND(a, b):
    if a is False or b is False: return False
    return None if nn(a, b) else True
def OR(a, b):
    if a is True or b is True: return True
    return None if nn(a, b) else False
def NOT(a): return None if a is None else (not a)
def IN(a, b): return None if nn(a, b) else (a != '' and a in b)
def F(f):
    def g(*a): return None if nn(*a) else f(*a)
    return g
def _str(n, l=10, d=0):
    q = decimal.Decimal(repr(n)).quantize(decimal.Decimal(1).scaleb(-d), rounding=decimal.ROUND_HALF_UP)
    s = format(q, 'f')
    return s.rjust(l) if len(s) <= l else '*' * l
STR = F(_str); TRIM = F(lambda s: s.rstrip(' ')); ALLTRIM = F(lambda s: s.strip(' ')); UPPER = F(str.upper)
LEFT = F(lambda s, n: s[:max(0, int(n))]); RIGHT = F(lambda s, n: s[len(s) - int(n):] if n > 0 else '')
SUBSTR = F(lambda s, i, n: s[int(i) - 1:int(i) - 1 + int(n)]); AT = F(lambda a, s: s.find(a) + 1 if a else 0)
LEN = F(len); YEAR = F(lambda d: d.year); MONTH = F(lambda d: d.month); DAY = F(lambda d: d.day)
DOW = F(lambda d: d.isoweekday() % 7 + 1); ISOWEEK = F(lambda d: d.isocalendar()[1])
QUARTER = F(lambda d: (d.month - 1) // 3 + 1); HOUR = F(lambda t: t.hour)
DTOS = F(lambda d: d.strftime('%Y%m%d')); TSTOD = F(lambda t: t.date())
DIV = F(lambda a, b: None if b == 0 else a / b); ADD = F(lambda a, b: a + b)
def VAL(s):
    import re
    m = re.match(r'\s*[+-]?(\d+(\.\d*)?|\.\d+)', s or '')
    return float(m.group(0)) if m else 0.0
def EMPTY(v):
    if v is None: return False
    if isinstance(v, str): return v.strip() == ''
    if isinstance(v, bool): return not v
    return v == 0
def ISNULL(v): return v is None
def IIF(c, a, b): return a if c is True else b
D = datetime.date; T = datetime.datetime

t = dbfread.DBF(sys.argv[1], encoding='utf-8', load=True)
nullable = [f.name for f in t.fields if f.reserved1 & 2]
rows = []
# The deleted record is the last one, so the others keep their record numbers in dbfread's list.
for recno, r in enumerate(t.records, 1):
    flags = int.from_bytes(r.pop([k for k in r if k.upper() == '_NULLFLAGS'][0]), 'little')
    for bit, name in enumerate(nullable):
        if flags >> bit & 1: r[name] = None
    rows.append((recno, r))
out = []
for case in json.loads(sys.argv[2]):
    if case is None:
        out.append('error'); continue
    hits = []
    for recno, r in rows:
        if eval(case, globals(), {'r': r, 'recno': recno}) is True: hits.append(recno)
    out.append(hits)
print(json.dumps(out))
)PY";

} // namespace

// Writes eight records through VfpTable, has Python evaluate a hand-translated twin of each
// expression over the same file, then runs the xBase text twice in C++, as a filter and as a
// locate. A case passes only when both give the record numbers Python found, so a mistake shared
// by the two C++ paths still shows.
TEST(XbaseExpression, FiltersAndLocatesMatchAnIndependentEvaluation)
{
    // Checked before any table is built, so a machine without the module skips the test instead of
    // failing when the script imports it.
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    // Declared ahead of the tables and so destroyed after them: the folder is removed only once no
    // VfpTable object is left on the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("expr.dbf"));
    // The order of the fields matters twice: setValue below goes by column index, and the script
    // gives each field marked NULL the next bit of the null flags. NAME is bit 0 and OK bit 5,
    // while DOC is not nullable and takes no bit, so record 7, with SCORE and SEEN null, is read
    // there as 4 + 16 = 20.
    VfpTableFiles::create(path,
        QStringLiteral("NAME,C,20,NULL;AGE,I,4,NULL;SCORE,B,8,2,NULL;BORN,D,8,NULL;"
                       "SEEN,T,8,NULL;OK,L,1,NULL;DOC,M,4"));
    // An invalid QVariant stands for null in the rows, distinct from the empty text of record 5:
    // ISNULL holds for the first and EMPTY for the second.
    const QVariant N;
    // In UTC every date and time exists, whereas local time can skip an hour when the clocks
    // change and would make the stored value depend on the machine.
    auto ts = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
    };
    // Position in this list is the record number, from 1. AGE > 30 should hit 1, 4, 6 and 7:
    // record 3 has a null age, and record 8 has 42 but is deleted below, so it appears among the
    // hits only if deleted records are let through.
    const QList<QVariantList> rows = {
        { "Smith", 42, 2.5, QDate(1990, 3, 12), ts(2021, 3, 15, 13, 45, 30), true, "Agent Smith here" },
        { "Jones", 30, 0.0, QDate(2021, 3, 15), ts(2021, 3, 15, 8, 0, 0), false, "nothing" },
        { N, N, N, N, N, N, "" },
        { "12 Monkeys", 55, -1.25, QDate(1999, 12, 31), ts(2000, 1, 1, 0, 0, 0), true, "Smith again" },
        { "", 18, 7.75, QDate(2005, 7, 4), ts(1999, 6, 30, 23, 59, 59), false, "x" },
        { "Zoë", 61, 10.0, QDate(1960, 1, 1), ts(2021, 3, 15, 13, 45, 30), N, "" },
        { "Smithers", 42, N, QDate(2021, 3, 20), N, false, "Mr Smithers" },
        { "Deleted Smith", 42, 1.0, QDate(1990, 3, 12), N, true, "Smith" },
    };
    {
        // The inner scope ends this table object before Python reads the file and before the
        // second object opens it.
        VfpTable t;
        t.open(path);
        for (const auto& row : rows) {
            t.append();
            for (int i = 0; i < row.size(); ++i)
                t.setValue(i, row.at(i));
            t.post();
        }
        // New rows belong before the last one in the list. Were record 2 the deleted one, the
        // script would count record 3 as 2 and report each later hit one too low.
        t.last();
        t.deleteRecord();
    }
    // xBase expression, the same condition in Python (None: the expression is bad).
    const QList<QPair<QString, const char*>> cases = {
        { "AGE > 30", "GT(r['AGE'], 30)" },
        { "AGE >= 30 .AND. AGE < 50", "AND(GE(r['AGE'], 30), LT(r['AGE'], 50))" },
        { "NAME = 'Smith'", "EQ(r['NAME'], 'Smith')" },
        { "NAME = \"Smith\" OR AGE = 18", "OR(EQ(r['NAME'], 'Smith'), EQ(r['AGE'], 18))" },
        { "'mit' $ NAME", "IN('mit', r['NAME'])" },
        { "('Smith' $ TRIM(NAME)) AND AGE>40", "AND(IN('Smith', TRIM(r['NAME'])), GT(r['AGE'], 40))" },
        { "Not('Smith' $ NAME)", "NOT(IN('Smith', r['NAME']))" },
        { "UPPER(LEFT(NAME, 2)) = 'SM'", "EQ(UPPER(LEFT(r['NAME'], 2)), 'SM')" },
        { "EMPTY(NAME) OR ISNULL(NAME)", "OR(EMPTY(r['NAME']), ISNULL(r['NAME']))" },
        { "NOT (EMPTY(SCORE) OR ISNULL(SCORE))", "NOT(OR(EMPTY(r['SCORE']), ISNULL(r['SCORE'])))" },
        { "YEAR(BORN) = 1990", "EQ(YEAR(r['BORN']), 1990)" },
        { "MONTH(BORN) = 3 .AND. DAY(BORN) >= 10", "AND(EQ(MONTH(r['BORN']), 3), GE(DAY(r['BORN']), 10))" },
        { "DAYOFWEEK(BORN) = 2", "EQ(DOW(r['BORN']), 2)" },
        { "ISOWEEK(BORN) = 11", "EQ(ISOWEEK(r['BORN']), 11)" },
        { "QUARTER(BORN) = 3", "EQ(QUARTER(r['BORN']), 3)" },
        { "DTOS(BORN) >= '19900101'", "GE(DTOS(r['BORN']), '19900101')" },
        { "BORN = CTOD(\"03/15/2021\")", "EQ(r['BORN'], D(2021, 3, 15))" },
        { "BORN > STOD('20000101')", "GT(r['BORN'], D(2000, 1, 1))" },
        { "BORN + 30 > STOD('19900401')",
            "GT(ADD(r['BORN'], datetime.timedelta(30)) if r['BORN'] else None, D(1990, 4, 1))" },
        { "TSTOD(SEEN) = CTOD(\"03/15/2021\")", "EQ(TSTOD(r['SEEN']), D(2021, 3, 15))" },
        { "HOUR(SEEN) >= 12", "GE(HOUR(r['SEEN']), 12)" },
        { "SEEN = CTOTS(\"03/15/2021 13:45:30\")", "EQ(r['SEEN'], T(2021, 3, 15, 13, 45, 30))" },
        { "SEEN < CTOTS(\"03/15/2021 01:45:30 PM\")", "LT(r['SEEN'], T(2021, 3, 15, 13, 45, 30))" },
        { "OK", "r['OK']" },
        { "Not OK", "NOT(r['OK'])" },
        { ".NOT. OK .OR. AGE > 60", "OR(NOT(r['OK']), GT(r['AGE'], 60))" },
        { "IIF(AGE > 40, 'old', 'young') = 'old'", "EQ(IIF(GT(r['AGE'], 40), 'old', 'young'), 'old')" },
        { "ALLTRIM(STR(AGE, 10, 0)) = '42'", "EQ(ALLTRIM(STR(r['AGE'], 10, 0)), '42')" },
        { "STR(SCORE, 6, 1) = '   2.5'", "EQ(STR(r['SCORE'], 6, 1), '   2.5')" },
        { "VAL(NAME) > 0", "GT(VAL(r['NAME']) if r['NAME'] is not None else None, 0)" },
        { "RECNO() % 2 = 0", "recno % 2 == 0" },
        { "AGE / 0 > 1", "GT(DIV(r['AGE'], 0), 1)" },
        { "AGE + SCORE > 40", "GT(ADD(r['AGE'], r['SCORE']), 40)" },
        { "('|'+ALLTRIM(STR(AGE,10,0))+'|'$'|30|42|')",
            "IN('|' + ALLTRIM(STR(r['AGE'], 10, 0)) + '|', '|30|42|') if r['AGE'] is not None else None" },
        { "LTRIM(STR(MONTH(BORN), 2)) + \"-\" + RIGHT(STR((YEAR(BORN) / 100), 5, 2), 2) = \"3-21\"",
            "EQ(STR(MONTH(r['BORN']), 2).strip() + '-' + RIGHT(STR(DIV(YEAR(r['BORN']), 100), 5, 2), 2), '3-21') if "
            "r['BORN'] else None" },
        { "LEFT(STR((YEAR(BORN) / 10), 5, 1), 3) + \"0\" = \"1990\"",
            "EQ(LEFT(STR(DIV(YEAR(r['BORN']), 10), 5, 1), 3) + '0', '1990') if r['BORN'] else None" },
        { "'Smith' $ TRIM(DOC)", "IN('Smith', r['DOC'] or '')" },
        { "SUBSTR(NAME, 2, 3) = 'mit'", "EQ(SUBSTR(r['NAME'], 2, 3), 'mit')" },
        { "AT('o', NAME) = 2", "EQ(AT('o', r['NAME']), 2)" },
        { "LEN(TRIM(NAME)) > 4", "GT(LEN(TRIM(r['NAME'])), 4)" },
        { "DELETED()", "False" },
        { "NAME = ''", "EQ(r['NAME'], '')" },
        { "AGE >", nullptr },
        { "NAME = 5", nullptr },
        { "UNKNOWN > 1", nullptr },
        { "FOO(AGE)", nullptr },
        { "LEFT(NAME)", nullptr },
        { "'abc", nullptr },
        { "AGE > 1 AND", nullptr },
        { "(AGE > 1", nullptr },
        { "IIF(OK, 1, 'a') = 1", nullptr },
        { "AGE $ NAME", nullptr },
        { "OK + 1 > 0", nullptr },
        { "", nullptr },
        { "NAME", nullptr },
        { "AGE > 1 ; DROP", nullptr },
        { QString(300, QLatin1Char('(')) + QStringLiteral("OK") + QString(300, QLatin1Char(')')), nullptr },
    };
    QJsonArray python;
    // A null pointer becomes JSON null, which the script loads as None and answers with the text
    // 'error' without evaluating anything, so the answers stay in step with the cases.
    for (const auto& c : cases)
        python.append(c.second ? QJsonValue(QLatin1String(c.second)) : QJsonValue());
    // The script finds the table's path in argv[1] and all conditions in argv[2] as one JSON
    // array, so Python starts once for the whole list.
    const auto r = vxtest::runPython(
        QLatin1String(kEvaluator), { path, QString::fromUtf8(QJsonDocument(python).toJson(QJsonDocument::Compact)) });
    // The script prints only at its very end, so one condition that raises in Python leaves no
    // results at all; its traceback goes into the message.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray expected = QJsonDocument::fromJson(r.out.toUtf8()).array();
    // Answers are matched to cases by index alone. Output that is not a JSON array parses to an
    // empty one and stops here too.
    ASSERT_EQ(expected.size(), cases.size()) << r.out.toStdString();

    // One table serves all the cases, so filter and position carry over from one to the next and
    // the loop has to set both itself.
    VfpTable t;
    t.open(path);
    for (int i = 0; i < cases.size(); ++i) {
        const QString& expr = cases.at(i).first;
        const QJsonValue want = expected.at(i);
        // A string marks a bad expression; a good one has an array, which may be empty.
        if (want.isString()) {
            // An empty filter text means no filter; as a search it is refused.
            for (auto attempt : { expr.isEmpty() ? 1 : 0, 1 }) {
                // Attempt 0 sets the filter and 1 locates. For the empty expression the list is {
                // 1, 1 }, so only locate is tried, twice.
                try {
                    if (attempt == 0)
                        t.setFilter(expr);
                    else
                        t.locate(expr);
                    // Reached only when nothing was thrown; the failure is not fatal, so the
                    // remaining attempts and cases still run.
                    ADD_FAILURE() << "accepted: " << expr.toStdString();
                } catch (const TableError& e) {
                    EXPECT_EQ(e.code(), kBadExpression) << expr.toStdString();
                    EXPECT_FALSE(e.message().isEmpty());
                }
            }
            continue;
        }
        QList<int> wantHits;
        for (const auto& v : want.toArray())
            wantHits.append(v.toInt());
        // The text and the switch are separate: setFilter gives the expression, setFiltered puts
        // it to work.
        t.setFilter(expr);
        t.setFiltered(true);
        QList<int> hits;
        for (t.first(); !t.eof(); t.next())
            hits.append(int(t.recNo()));
        // Order counts as well as content, both lists being in record order. "Not OK" gives 2, 5,
        // 7: records 3 and 6 hold null, and NOT of null is not true.
        EXPECT_EQ(hits, wantHits) << "filter " << expr.toStdString();
        EXPECT_EQ(t.filteredRecordCount(), wantHits.size()) << expr.toStdString();
        // Switched off so that the search has to judge the records itself instead of meeting only
        // those the same expression has let through.
        t.setFiltered(false);
        // The walk above ended at eof, so the search needs a fixed start. For AGE > 30 the first
        // hit is record 1 itself, so a locate that passed over it would fail.
        t.goTo(1);
        const bool found = t.locate(expr);
        // With AGE / 0 > 1 the division gives null for every record, so there are no hits and
        // locate must return false without throwing.
        EXPECT_EQ(found, !wantHits.isEmpty()) << "locate " << expr.toStdString();
        // The position is compared only after a hit, since wantHits.first() needs a list that is
        // not empty.
        if (found)
            EXPECT_EQ(t.recNo(), wantHits.first()) << "locate " << expr.toStdString();
    }
}
