// A stand-in for the data module behind the report stores: a project of a few cases held in memory,
// recording what the stores ask of it.
#pragma once

#include "data/ui/reports/ReportStores.h"

#include <QMap>

// Keeps a project in plain public members, which a test can preset before a call and inspect after
// it. Dropping and adding variables really changes the variable list, so later questions about
// names and storage answer to match. The steps of a case import are logged by name in one list,
// which lets a test check their order.
class FakeProjectLink : public vx::ReportProjectLink
{
public:
    QString dataFile = QStringLiteral("/work/MRWProj.dbf");
    int reportChangedCalls = 0;
    QStringList variables { QStringLiteral("R3C_N0"), QStringLiteral("TEXT"), QStringLiteral("SCORE") };
    QMap<QString, vx::ImportStorage> storage;
    int cases = 3;
    QStringList dropped;
    QList<vx::ImportedColumn> added;
    QMap<int, QList<QPair<QString, QVariant>>> written;
    QStringList calls;

    QString dataFileName() const override { return dataFile; }
    void setReportChanged() override { ++reportChangedCalls; }
    // Only upper-cases and cuts to ten characters; blanks stay, so "first name" gives "FIRST NAME"
    // here.
    QString sanitizeVarName(const QString& text) const override { return text.toUpper().left(10); }
    bool hasVariable(const QString& name) const override { return variables.contains(name); }
    void beginCaseImport() override { calls.append(QStringLiteral("begin")); }
    bool dropVariables(const QStringList& names) override
    {
        calls.append(QStringLiteral("drop"));
        dropped = names;
        for (const QString& n : names)
            variables.removeAll(n);
        return true;
    }
    bool addVariables(const QList<vx::ImportedColumn>& columns) override
    {
        calls.append(QStringLiteral("add"));
        added = columns;
        for (const vx::ImportedColumn& c : columns) {
            variables.append(c.name);
            // Type B is stored as a number and every other type as text, so a column just added
            // can be asked for its storage.
            storage.insert(
                c.name, c.type == QLatin1Char('B') ? vx::ImportStorage::AsNumber : vx::ImportStorage::AsText);
        }
        return true;
    }
    int caseCount() const override { return cases; }
    vx::ImportStorage importStorage(const QString& variable) const override
    {
        // A variable without an entry answers Skip; this includes the preset ones until a test
        // gives them a storage.
        return storage.value(variable, vx::ImportStorage::Skip);
    }
    bool writeCaseValues(int caseNumber, const QList<QPair<QString, QVariant>>& values) override
    {
        // A second write for the same case replaces the first, and writes do not appear in the
        // list of calls.
        written.insert(caseNumber, values);
        return true;
    }
    void endCaseImport() override { calls.append(QStringLiteral("end")); }
    void setDataGridPainting(bool on) override
    {
        calls.append(on ? QStringLiteral("paint on") : QStringLiteral("paint off"));
    }
};
