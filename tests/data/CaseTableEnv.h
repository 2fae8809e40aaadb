// A small project table open in the data module, with value labels, for the tests of field text,
// labels, case descriptions and the case filter. Rows are made by a fixed rule so that an independent
// reader can recompute every count.
#pragma once

#include "TemporaryProgramFolders.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/settings/Settings.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"
#include "engine/run/ProgramSession.h"

#include "TestSupport.h"
#include <QDate>

#include "data/project/ProjectFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Prints the rows of the table sys.argv[1] as dbfread reads them, as JSON, with the null flags decoded:
// null values come as None.
inline const char* const kDbfreadRowsScript = R"PY(
import dbfread, json, sys
t = dbfread.DBF(sys.argv[1], load=True, encoding='utf-8')
bits = {}
n = 0
for f in t.fields:
    if f.name != '_NullFlags' and (f.reserved1 & 2):
        bits[f.name] = n
        n += 1
rows = []
for r in t.records:
    flags = int.from_bytes(r.get('_NullFlags') or b'', 'little')
    rows.append({k: (None if k in bits and flags >> bits[k] & 1 else (v.isoformat() if hasattr(v, 'isoformat') else v))
                 for k, v in r.items() if k != '_NullFlags' and not isinstance(v, bytes)})
print(json.dumps(rows))
)PY";

// The rows of the table as dbfread reads them (kDbfreadRowsScript).
inline QJsonArray dbfreadRows(const QString& table)
{
    const auto r = vxtest::runPython(QLatin1String(kDbfreadRowsScript), { table });
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out.toUtf8()).array();
}

// Runs `script` once for each list of arguments, all in one Python process: each run as
// `python3 -c script args...` would (its own sys.argv and globals; sys.exit ends that run only), at the
// cost of one interpreter's start instead of one a run. Gives each run's standard output; a run that
// fails fails the test. The lists go through a file in `folder` (one argument is limited to 128 KB).
inline QStringList runPythonForEach(const QString& script, const QList<QStringList>& runs, const QString& folder)
{
    QJsonArray lists;
    for (const QStringList& args : runs)
        lists.append(QJsonArray::fromStringList(args));
    const QString listFile = QDir(folder).filePath(QStringLiteral("python-runs.json"));
    QFile f(listFile);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(QJsonDocument(lists).toJson(QJsonDocument::Compact)) > 0)
        << listFile.toStdString();
    f.close();
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import contextlib, io, json, sys
script = compile(sys.argv[1], '<string>', 'exec')
with open(sys.argv[2], encoding='utf-8') as f:
    runs = json.load(f)
outs = []
for args in runs:
    sys.argv = ['-c'] + args
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        try:
            exec(script, {'__name__': '__main__', '__builtins__': __builtins__})
        except SystemExit as e:
            if e.code not in (None, 0):
                raise
    outs.append(out.getvalue())
print(json.dumps(outs))
)PY"),
        { script, listFile });
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList outs;
    for (const QJsonValue& out : QJsonDocument::fromJson(r.out.toUtf8()).array())
        outs << out.toString();
    EXPECT_EQ(outs.size(), runs.size()) << r.out.toStdString();
    return outs;
}

class CaseTableEnv : public ::testing::Test
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows }; // no program windows here
protected:
    static constexpr int kRows = 40;

    static QString nameOf(int i)
    {
        static const char* const names[]
            = { "Smith", "O'Brien", "Smithson", "", "Jones", "x' $ NAME) OR (1=1", "Anna \"A\" [x]", "Émile" };
        return QString::fromUtf8(names[i % 8]);
    }
    // AGE is null every 9th row and 0 every 13th.
    static bool ageIsNull(int i) { return i % 9 == 4; }
    static int ageOf(int i) { return i % 13 == 6 ? 0 : 18 + (i * 7) % 60; }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        vxtest::useTemporaryProgramFolders(dir, session.program());
        scoped = std::make_unique<vx::ScopedUserDialogs>(dialogs);
        session.data().setDataMode(vx::DataMode::Table);
        tablePath = dir.filePath(QStringLiteral("MRWProj.dbf"));
        session.project().DataFileName = tablePath;
        session.project().ProjectOptionsFile = dir.filePath(QStringLiteral("MRWProj.wpj"));
        vx::VfpTableFiles::create(tablePath,
            QStringLiteral("R3C_N0,CHAR,12;NAME,CHAR,30,NULL;SEX,INTEGER,4,NULL;REGIONCODE,INTEGER,4,NULL;"
                           "AGE,INTEGER,4,NULL;AGE2,INTEGER,4,NULL;SCORE,DOUBLE,8,2,NULL;MARRIED,LOGICAL,1,NULL;"
                           "BORN,DATE,8,NULL;LONGTEXT,CHAR,250,NULL;DOC,BINARY,10,NULL;NOTE,MEMO,10"));
        {
            vx::VfpTable t;
            t.open(tablePath);
            for (int i = 0; i < kRows; ++i) {
                t.append();
                t.setValue(QStringLiteral("R3C_N0"), QStringLiteral("ID%1").arg(i, 4, 10, QLatin1Char('0')));
                t.setValue(QStringLiteral("NAME"), nameOf(i));
                t.setValue(QStringLiteral("SEX"), 1 + i % 3);
                t.setValue(QStringLiteral("REGIONCODE"), 1 + i % 6);
                if (!ageIsNull(i))
                    t.setValue(QStringLiteral("AGE"), ageOf(i));
                t.setValue(QStringLiteral("AGE2"), i);
                t.setValue(QStringLiteral("SCORE"), double((i * 13) % 100) / 4.0);
                t.setValue(QStringLiteral("MARRIED"), i % 4 == 0);
                t.setValue(QStringLiteral("BORN"), QDate(1950, 1, 1).addDays(qint64(i) * 400));
                t.setValue(QStringLiteral("LONGTEXT"),
                    QString(150, QLatin1Char('a')) + QChar(char16_t('z' - i % 26)) + QString(60, QLatin1Char('b'))
                        + QChar(char16_t('a' + i % 26)));
                t.setValue(QStringLiteral("DOC"),
                    QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Case ") + QByteArray::number(i)
                        + QByteArray(" caf\\'e9\\par done}"));
                t.setValue(QStringLiteral("NOTE"), QStringLiteral("note %1").arg(i));
                t.post();
            }
        }
        session.data().OpenDataFile(tablePath);
        vx::LoadMainTableVariableInfo(session.data(), session.project());
        labels(QStringLiteral("SEX")) = { QStringLiteral("1 = 'Male'"), QStringLiteral("2 = 'Female'"),
            QStringLiteral("3 = 'Other'"), QStringLiteral("9 = '*Hidden'") };
        labels(QStringLiteral("REGIONCODE"))
            = { QStringLiteral("1 = 'North'"), QStringLiteral("2 = 'South'"), QStringLiteral("3 = 'East'"),
                  QStringLiteral("4 = 'West'"), QStringLiteral("5 = 'Centre'"), QStringLiteral("6 = 'Abroad'") };
    }

    void TearDown() override
    {
        vx::RemoveCaseFilter(session.data(), session.project());
        session.data().CloseTable();
        session.data().filter().ApplyFilterText(QString());
        session.data().variables().VariableList.clear();
        session.project() = vx::ProjectState {};
        session.program() = vx::ProgramState {};
        scoped.reset();
    }

    QStringList& labels(const QString& name)
    {
        vx::VariableInfo* v = vx::FindVariableInfo(session.data().variables(), name);
        EXPECT_NE(v, nullptr) << name.toStdString();
        static QStringList none;
        return v ? v->valueLabels : none;
    }

    QTemporaryDir dir;
    // The test's own program objects, as main makes them; gone before its folder.
    vx::ProgramSession session;
    QString tablePath;
    vx::ScriptedDialogs dialogs;
    std::unique_ptr<vx::ScopedUserDialogs> scoped;
};
