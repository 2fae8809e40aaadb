// The report stores joined to the project: what the stores ask of the data module (the table's path, the
// report mark, the case-level import into the project table), and the report store opened with the
// project and closed before its files are packed or deleted.
#pragma once

#include "data/project/ProjectFiles.h"
#include "data/ui/reports/ReportStores.h"

namespace vx
{

class DataModule;
struct ProjectState;

class DataModuleReportLink : public ReportProjectLink
{
public:
    DataModuleReportLink(DataModule& module, ProjectState& project)
        : m_module(module)
        , m_project(project)
    {
    }

    QString dataFileName() const override;
    void setReportChanged() override;
    QString sanitizeVarName(const QString& text) const override;
    bool hasVariable(const QString& name) const override;
    void beginCaseImport() override;
    bool dropVariables(const QStringList& names) override;
    bool addVariables(const QList<ImportedColumn>& columns) override;
    int caseCount() const override;
    ImportStorage importStorage(const QString& variable) const override;
    bool writeCaseValues(int caseNumber, const QList<QPair<QString, QVariant>>& values) override;
    void endCaseImport() override;

private:
    DataModule& m_module;
    ProjectState& m_project;
};

// The report store of the data module as the project files see it.
class ProjectReportStoreLink : public ReportStoreLink
{
public:
    explicit ProjectReportStoreLink(DataModule& module)
        : m_module(module)
    {
    }
    bool open(const QString& storePath) override;
    void close() override;
    bool isOpen() const override;

private:
    DataModule& m_module;
};

} // namespace vx
