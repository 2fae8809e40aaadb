// Appending cases and variables from a second project: keys compared as values (texts holding quotes,
// dates), codes carried through labels, first matches, Stop, and the results read back by dbfread and
// compared with pandas merges of both tables.
#include "../CaseTableEnv.h"
#include "common/ui/ProgramReporter.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "common/userio/Progress.h"
#include "data/exchange/TableAppend.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectTable.h"
#include "data/table/VfpTableFiles.h"

#include <QJsonObject>

#include <utility>

using namespace vx;

namespace
{

// The project's rows as dbfread reads them (null flags decoded), JSON with dates as ISO text.
const char* const kDbfRowsScript = R"PY(
import sys, json, dbfread
def rows(p):
    t = dbfread.DBF(p, load=True, encoding='utf-8', ignore_missing_memofile=True)
    bits, n = {}, 0
    for f in t.fields:
        if f.name != '_NullFlags' and (f.reserved1 & 2):
            bits[f.name] = n; n += 1
    out = []
    for r in t.records:
        flags = int.from_bytes(r.get('_NullFlags') or b'', 'little')
        out.append({k: (None if k in bits and flags >> bits[k] & 1 else (v.isoformat() if hasattr(v, 'isoformat') else (v.rstrip() if isinstance(v, str) else v)))
                    for k, v in r.items() if k != '_NullFlags' and not isinstance(v, bytes)})
    return out
)PY";

} // namespace

class TableAppend : public CaseTableEnv
{
protected:
    // The program's reporter over the session's progress, as the dialogs hand it: the scripted dialogs
    // see what it shows and press its Stop.
    vx::ProgramReporter reporter { session.progress() };
    void SetUp() override
    {
        CaseTableEnv::SetUp();
        session.project().ProjectFileName = dir.filePath(QStringLiteral("project.qpj"));
        QDir().mkpath(dir.filePath(QStringLiteral("other")));
        source = dir.filePath(QStringLiteral("other/SOURCE.dbf"));
    }

    QDate bornOf(int i) const { return QDate(1950, 1, 1).addDays(qint64(i) * 400); }

    // The second project: NAME and BORN are the keys; SEX is labelled with other codes; AGE is a float.
    void makeCaseSource()
    {
        VfpTableFiles::create(source,
            QStringLiteral("R3C_N0,CHAR,12;NAME,CHAR,30,NULL;SEX,INTEGER,4,NULL;AGE,DOUBLE,8,2,NULL;BORN,DATE,8,NULL;"
                           "EXTRA,CHAR,5"));
        struct Row {
            const char* id;
            QString name;
            int sex;
            double age;
            QDate born;
        };
        const QList<Row> rows = {
            { "S1", nameOf(1), 7, 2.5, bornOf(1) }, // the project's case 1 (O'Brien)
            { "S2", nameOf(6), 8, 3.5, bornOf(6) }, // the project's case 6 (quotes in the name)
            { "S3", nameOf(6), 7, 4.5, QDate(2030, 1, 1) }, // new
            { "S4", QStringLiteral("Zed"), 9, 40, QDate(2030, 1, 2) }, // new, an unlabelled code
            { "S5", QStringLiteral("Zed"), 7, 41, QDate(2030, 1, 2) }, // the same key again
            { "S6", nameOf(5), 8, 5, bornOf(5) }, // the project's case 5 (an expression in the name)
        };
        VfpTable t;
        t.open(source);
        for (const Row& r : rows) {
            t.append();
            t.setValue(QStringLiteral("R3C_N0"), QLatin1String(r.id));
            t.setValue(QStringLiteral("NAME"), r.name);
            t.setValue(QStringLiteral("SEX"), r.sex);
            t.setValue(QStringLiteral("AGE"), r.age);
            t.setValue(QStringLiteral("BORN"), r.born);
            t.post();
        }
        t.close();
        vxtest::writeFile(dir.filePath(QStringLiteral("other/SOURCE.VLB")),
            "SEX\t\r\n7 = 'Female'\r\n8 = 'Nonbinary'\r\n\r\nAGE\t\r\n");
    }

    QJsonArray projectRows()
    {
        session.data().CloseTable();
        const auto r = vxtest::runPython(QLatin1String(kDbfRowsScript) + QStringLiteral("print(json.dumps(rows(sys.argv[1])))"), { tablePath });
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        session.data().OpenDataFile(tablePath);
        return QJsonDocument::fromJson(r.out.toUtf8()).array();
    }

    // The source cases a pandas anti-join of the source against the project's original cases keeps
    // (first of each key), as "R3C_N0" values.
    QStringList pandasNewCases()
    {
        const auto r = vxtest::runPython(QLatin1String(kDbfRowsScript) + QStringLiteral(R"PY(
import pandas as pd
p = pd.DataFrame(rows(sys.argv[1])[:40]); s = pd.DataFrame(rows(sys.argv[2]))
keys = ['NAME', 'BORN']
m = s.merge(p[keys].drop_duplicates(), on=keys, how='left', indicator=True)
print(json.dumps(list(m[m['_merge'] == 'left_only'].drop_duplicates(keys)['R3C_N0'])))
)PY"),
            { tablePath, source });
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QStringList out;
        for (const auto& v : QJsonDocument::fromJson(r.out.toUtf8()).array())
            out << v.toString();
        return out;
    }

    QString source;
};

TEST_F(TableAppend, NewCasesOnlyEqualAPandasAntiJoinAndCodesFollowTheLabels)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")) || !vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-pandas or python3-dbfread is not installed";
    makeCaseSource();
    QStringList offered;
    const CaseAppendResult result = AppendCasesFromFile(session.data(), session.project(), session.program(),
        session.progress(), reporter, source, [&](CaseAppendChoice& c) {
            offered = c.common;
            c.keys = { QStringLiteral("NAME"), QStringLiteral("BORN") };
            c.newOnly = true;
            return true;
        });
    EXPECT_EQ(offered, (QStringList { "NAME", "SEX", "AGE", "BORN" })) << "the case identifier is never a key";
    EXPECT_EQ(result.read, 6);
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("2 new cases have been added!"));
    const QJsonArray rows = projectRows();
    ASSERT_EQ(rows.size(), 42);
    QStringList appended;
    for (int i = 40; i < 42; ++i)
        appended << rows[i].toObject()[QStringLiteral("R3C_N0")].toString();
    EXPECT_EQ(appended, pandasNewCases());
    // S3: source 7 "Female" is the project's 2; 4.5 in the integer AGE is 4 (halves to even).
    const QJsonObject s3 = rows[40].toObject();
    EXPECT_EQ(s3[QStringLiteral("SEX")].toInt(), 2);
    EXPECT_EQ(s3[QStringLiteral("AGE")].toInt(), 4);
    EXPECT_EQ(s3[QStringLiteral("NAME")].toString(), nameOf(6));
    // S4: the unlabelled 9 becomes the label "9" with the next free code (1 to 3 and the hidden 9 are taken).
    EXPECT_EQ(rows[41].toObject()[QStringLiteral("SEX")].toInt(), 4);
    EXPECT_TRUE(labels(QStringLiteral("SEX")).contains(QStringLiteral("4 = '9'")));
    // The keys are kept for monitoring.
    EXPECT_EQ(session.settings().readProjectOption(QStringLiteral("Monitor"), QStringLiteral("Match")),
        QStringLiteral("NAME\tBORN"));
    EXPECT_EQ(session.settings().readProjectOption(QStringLiteral("MONITOR"), QStringLiteral("Monitor file")), source);
    EXPECT_TRUE(session.settings()
                    .readProjectOption(QStringLiteral("MONITOR"), QStringLiteral("Source"))
                    .startsWith(QStringLiteral("File\t") + source + QLatin1Char('\t')));
}

TEST_F(TableAppend, AllCasesAppendEveryRowWithItsCodesAndTheKeysComeBackAsStored)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    makeCaseSource();
    session.settings().writeProjectOption(QStringLiteral("MONITOR"), QStringLiteral("Match"), QStringLiteral("BORN"));
    QStringList keysOffered;
    const CaseAppendResult result = AppendCasesFromFile(session.data(), session.project(), session.program(),
        session.progress(), reporter, source, [&](CaseAppendChoice& c) {
            keysOffered = c.keys;
            c.newOnly = false;
            return true;
        });
    EXPECT_EQ(keysOffered, QStringList { QStringLiteral("BORN") });
    EXPECT_EQ(result.added, 6);
    const QJsonArray rows = projectRows();
    ASSERT_EQ(rows.size(), 46);
    QList<int> sex, age;
    for (int i = 40; i < 46; ++i) {
        sex << rows[i].toObject()[QStringLiteral("SEX")].toInt();
        age << rows[i].toObject()[QStringLiteral("AGE")].toInt();
    }
    // 7 Female -> 2, 8 Nonbinary -> a new label 4, 9 unlabelled -> label "9" with code 5.
    EXPECT_EQ(sex, (QList<int> { 2, 4, 2, 5, 2, 4 }));
    EXPECT_EQ(age, (QList<int> { 2, 4, 4, 40, 41, 5 }));
}

TEST_F(TableAppend, RefusalsAndStop)
{
    makeCaseSource();
    const QString noProject
        = QStringLiteral("No project is open. Open or create a project before appending from a data file.");
    {
        // No project open: said so before the file is read, and nothing is asked.
        const QString open = std::exchange(session.project().DataFileName, QString());
        EXPECT_TRUE(AppendCasesFromFile(session.data(), session.project(), session.program(), session.progress(),
            reporter, source, [](CaseAppendChoice&) {
                ADD_FAILURE() << "asked for keys";
                return true;
            }).refused);
        EXPECT_EQ(dialogs.shownTexts(), QStringList { noProject });
        EXPECT_TRUE(AppendVariablesFromFile(
            session.data(), session.project(), session.program(), reporter, source, [](VariableAppendChoice&) {
                ADD_FAILURE() << "asked for keys";
                return true;
            }).refused);
        EXPECT_EQ(dialogs.shownTexts(), (QStringList { noProject, noProject }));
        session.project().DataFileName = open;
    }
    // The open project itself.
    EXPECT_TRUE(AppendCasesFromFile(session.data(), session.project(), session.program(), session.progress(), reporter,
        tablePath, [](CaseAppendChoice&) {
            return true;
        }).refused);
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("Identical file name"));
    // A table sharing only the case identifier.
    const QString lonely = dir.filePath(QStringLiteral("other/LONELY.dbf"));
    VfpTableFiles::create(lonely, QStringLiteral("R3C_N0,CHAR,12;OTHER,INTEGER,4"));
    EXPECT_TRUE(AppendCasesFromFile(session.data(), session.project(), session.program(), session.progress(), reporter,
        lonely, [](CaseAppendChoice&) {
            return true;
        }).refused);
    EXPECT_EQ(dialogs.shownTexts().mid(dialogs.shownTexts().size() - 2),
        (QStringList { "No variable with identical names.", "No new cases have been added!" }));
    // Files the import reads are refused with a message that says so.
    EXPECT_TRUE(AppendCasesFromFile(session.data(), session.project(), session.program(), session.progress(), reporter,
        dir.filePath(QStringLiteral("data.xlsx")), [](CaseAppendChoice&) {
            return true;
        }).refused);
    EXPECT_TRUE(dialogs.shownTexts().last().contains(QStringLiteral("XLSX files cannot be appended")));
    // Stop after the first case appended: that case stays and is reported.
    dialogs.pressStopAfter(2, session.progress()); // "Pass 5", its hiding, then the first "Appending data"
    const CaseAppendResult stopped = AppendCasesFromFile(session.data(), session.project(), session.program(),
        session.progress(), reporter, source, [](CaseAppendChoice&) { return true; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.added, 1);
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("One new case added!"));
    EXPECT_EQ(projectTable(session.data()).recordCount(), 41);
}

// ---------------------------------------------------------------- variables

class VariableAppend : public TableAppend
{
protected:
    // The other file: keyed by NAME (with duplicates: the first one counts) and by SEX as a label text.
    void makeVariableSource()
    {
        VfpTableFiles::create(source,
            QStringLiteral("R3C_N0,CHAR,12;NAME,CHAR,30,NULL;SEX,CHAR,10,NULL;INCOME,DOUBLE,8,2,NULL;CITY,CHAR,20,NULL;"
                           "GROUPCODE,INTEGER,4,NULL"));
        VfpTable t;
        t.open(source);
        int n = 0;
        auto add = [&](const QString& name, const QString& sex, double income, const QString& city, int group) {
            t.append();
            t.setValue(QStringLiteral("R3C_N0"), QStringLiteral("X%1").arg(n++));
            t.setValue(QStringLiteral("NAME"), name);
            t.setValue(QStringLiteral("SEX"), sex);
            t.setValue(QStringLiteral("INCOME"), income);
            t.setValue(QStringLiteral("CITY"), city);
            t.setValue(QStringLiteral("GROUPCODE"), group);
            t.post();
        };
        // Project case i has NAME nameOf(i) and SEX 1 + i % 3 (1 Male, 2 Female, 3 Other).
        add(nameOf(1), QStringLiteral("Female"), 100.5, QStringLiteral("Quote's town"), 1); // cases 1, 9, 17... (SEX 2 on 1, 17, 33)
        add(nameOf(1), QStringLiteral("Female"), 999, QStringLiteral("second match"), 2); // never used: the first wins
        add(nameOf(6), QStringLiteral("Other"), 200.25, QStringLiteral("Anna's"), 1);
        add(nameOf(5), QStringLiteral("Male"), 300, QStringLiteral("x"), 2);
        t.close();
        vxtest::writeFile(dir.filePath(QStringLiteral("other/SOURCE.VLB")),
            "GROUPCODE\t\r\n1 = 'Low'\r\n2 = 'High'\r\n\r\nCITY\t\r\n");
        // The project's labels on disk, with an earlier block of GROUPCODE that must be replaced, not doubled.
        SaveValueLabelsFile(session.data().variables(), session.project());
        const QString vlb = QFileInfo(tablePath).absolutePath() + QStringLiteral("/MRWProj.VLB");
        vxtest::writeFile(vlb, vxtest::readFile(vlb) + "GROUPCODE\t\r\n5 = 'Old'\r\n\r\n");
    }
};

TEST_F(VariableAppend, OneRestructuringAddsTheColumnsAndValuesEqualAPandasLeftMergeOfTheFirstMatch)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")) || !vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-pandas or python3-dbfread is not installed";
    makeVariableSource();
    dialogs.answer(mrYes);
    VariableAppendChoice offered;
    const VariableAppendResult result = AppendVariablesFromFile(
        session.data(), session.project(), session.program(), reporter, source, [&](VariableAppendChoice& c) {
            offered = c;
            c.keys = { QStringLiteral("NAME"), QStringLiteral("SEX") };
            return true;
        });
    EXPECT_EQ(offered.toAdd, (QStringList { "INCOME", "CITY", "GROUPCODE" }));
    EXPECT_EQ(offered.common, (QStringList { "NAME", "SEX" }));
    EXPECT_TRUE(dialogs.shownTexts().contains(QStringLiteral("Are you sure you want to create 3 new variables?")));
    EXPECT_EQ(result.variablesAdded, 3);
    EXPECT_EQ(result.visited, 40);

    // pandas: the project's labelled SEX as its label text, left-merged with the source's first rows.
    const auto r = vxtest::runPython(QLatin1String(kDbfRowsScript) + QStringLiteral(R"PY(
import pandas as pd, math
p = pd.DataFrame(rows(sys.argv[1])); s = pd.DataFrame(rows(sys.argv[2]))
p['SEXT'] = p['SEX'].map({1: 'Male', 2: 'Female', 3: 'Other'})
s = s.drop_duplicates(['NAME', 'SEX'])
m = p[['R3C_N0', 'NAME', 'SEXT']].merge(s[['NAME', 'SEX', 'INCOME', 'CITY', 'GROUPCODE']].rename(columns={'SEX': 'SEXT'}),
    on=['NAME', 'SEXT'], how='left')
bad = 0
for (_, want), got in zip(m.iterrows(), rows(sys.argv[1])):
    if isinstance(want['CITY'], str):
        ok = got['CITY'] == want['CITY'] and got['INCOME'] == want['INCOME'] and got['GROUPCODE'] == want['GROUPCODE']
    else:
        ok = got['CITY'] == '' and got['INCOME'] is None and got['GROUPCODE'] is None
    bad += not ok
print(len(m), int(m['CITY'].notna().sum()), bad)
)PY"),
        { tablePath, source });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList counts = r.out.trimmed().split(QLatin1Char(' '));
    ASSERT_EQ(counts.size(), 3) << r.out.toStdString();
    EXPECT_EQ(counts[0], QStringLiteral("40"));
    EXPECT_EQ(counts[1].toLongLong(), result.matched);
    EXPECT_GT(result.matched, 0);
    EXPECT_EQ(counts[2], QStringLiteral("0"));
    // One label block for the variable, the source's.
    const QByteArray vlb = vxtest::readFile(QFileInfo(tablePath).absolutePath() + QStringLiteral("/MRWProj.VLB"));
    EXPECT_EQ(vlb.count("GROUPCODE\t"), 1) << vlb.toStdString();
    EXPECT_TRUE(vlb.contains("2 = 'High'"));
    EXPECT_FALSE(vlb.contains("'Old'"));
}

TEST_F(VariableAppend, RefusalsBeforeAnythingChanges)
{
    makeVariableSource();
    // Every variable of the source already in the project.
    const QString same = dir.filePath(QStringLiteral("other/SAME.dbf"));
    VfpTableFiles::create(same, QStringLiteral("R3C_N0,CHAR,12;NAME,CHAR,30;AGE,INTEGER,4"));
    EXPECT_TRUE(AppendVariablesFromFile(
        session.data(), session.project(), session.program(), reporter, same, [](VariableAppendChoice&) {
            return true;
        }).refused);
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("No variable to add"));
    // Declining the question leaves the table as it was.
    dialogs.answer(mrNo);
    const int fields = projectTable(session.data()).fieldCount();
    const VariableAppendResult declined = AppendVariablesFromFile(
        session.data(), session.project(), session.program(), reporter, source, [](VariableAppendChoice& c) {
            c.keys = { QStringLiteral("NAME") };
            return true;
        });
    EXPECT_EQ(declined.variablesAdded, 0);
    EXPECT_EQ(projectTable(session.data()).fieldCount(), fields);
}
