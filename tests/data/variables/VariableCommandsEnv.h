// The fixture of the variable commands' tests: the small project table of CaseTableEnv with its labels in
// the side files, Python run over the closed table, and the labels of a variable.
#pragma once

#include "../CaseTableEnv.h"
#include "TestSupport.h"

#include "data/labels/ValueLabels.h"
#include "data/variables/VariableInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace vx;

class VariableCommands : public CaseTableEnv
{
protected:
    void SetUp() override
    {
        CaseTableEnv::SetUp();
        // The fixture's labels go into the side files, as a project has them.
        SaveVariableStructure(session.data().variables(), session.project());
        SaveValueLabelsFile(session.data().variables(), session.project());
    }
    // Runs a Python script over the closed table and gives its JSON output.
    QJsonValue python(const QString& script)
    {
        session.data().CloseTable();
        const auto r = vxtest::runPython(script, { tablePath });
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        session.data().OpenDataFile(tablePath);
        LoadMainTableVariableInfo(session.data(), session.project());
        const QJsonDocument d = QJsonDocument::fromJson(r.out.toUtf8());
        return d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object());
    }
    QStringList fieldsByDbfread()
    {
        QStringList names;
        for (const auto& v : python(QStringLiteral(R"PY(
import dbfread, json, sys
print(json.dumps([n for n in dbfread.DBF(sys.argv[1]).field_names if n != '_NullFlags']))
)PY")).toArray())
            names << v.toString();
        return names;
    }
    QStringList labelsOf(const QString& name)
    {
        const VariableInfo* v = FindVariableInfo(session.data().variables(), name);
        return v ? v->valueLabels : QStringList { QStringLiteral("<no variable>") };
    }
};

