// The report stores joined to the project: the data module's side of the stores and the report store
// opened and closed with the project's files.
#include "data/ui/project/ProjectReports.h"

#include "common/environment/ProjectState.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/project/TableStructure.h"
#include "data/table/TableError.h"
#include <QCoreApplication>

namespace vx
{

ReportStores& DataModule::Reports()
{
    if (!m_reports) {
        m_reportLink = std::make_shared<DataModuleReportLink>(*this, m_project);
        m_reports = std::make_shared<ReportStores>(*m_reportLink, m_project);
    }
    return *m_reports;
}

QString DataModuleReportLink::dataFileName() const
{
    return m_project.DataFileName;
}

void DataModuleReportLink::setReportChanged()
{
    m_project.ReportChanged = true;
}

QString DataModuleReportLink::sanitizeVarName(const QString& text) const
{
    return SanitizeVarName(text);
}

bool DataModuleReportLink::hasVariable(const QString& name) const
{
    return m_module.fields().FieldExists(name);
}

void DataModuleReportLink::beginCaseImport()
{
    m_module.controls().disableControlsDirect();
    m_module.CloseTable();
}

bool DataModuleReportLink::dropVariables(const QStringList& names)
{
    try {
        m_module.RestructureTable(QString(), names.join(QLatin1Char(';')), QString());
        return true;
    } catch (const TableError&) {
        // The caller tells the user that the variables could not be replaced and stops.
        return false;
    }
}

bool DataModuleReportLink::addVariables(const QList<ImportedColumn>& columns)
{
    ClearFieldDefinitions(m_project.PendingFieldDefinitions);
    for (const ImportedColumn& c : columns)
        AddFieldDefinition(m_project.PendingFieldDefinitions, c.name, QString(c.type), c.length, 0);
    try {
        m_module.RestructureTable(m_project.PendingFieldDefinitions, QString(), QString());
        ClearFieldDefinitions(m_project.PendingFieldDefinitions);
        m_module.OpenDataFile(m_project.DataFileName);
        return true;
    } catch (const TableError&) {
        // The table keeps its old structure; false tells the caller, which reports the failed import.
        ClearFieldDefinitions(m_project.PendingFieldDefinitions);
        return false;
    }
}

int DataModuleReportLink::caseCount() const
{
    return m_module.DataRecordCount();
}

ImportStorage DataModuleReportLink::importStorage(const QString& variable) const
{
    switch (FieldKind(m_module.fields().GetFieldTypeByName(variable))) {
    case FieldKind::String:
    case FieldKind::Integer:
    case FieldKind::Blob:
    case FieldKind::Memo:
        return ImportStorage::AsText;
    case FieldKind::Float:
        return ImportStorage::AsNumber;
    default:
        return ImportStorage::Skip;
    }
}

bool DataModuleReportLink::writeCaseValues(int caseNumber, const QList<QPair<QString, QVariant>>& values)
{
    try {
        m_module.DataGoTo(caseNumber);
        m_module.DataEdit();
        for (const auto& [name, value] : values) {
            // A text that the column cannot take (an empty cell or "." in an integer column) is missing.
            try {
                if (value.isValid())
                    projectTable(m_module).setValue(name, value);
                else
                    m_module.ClearValueByName(name);
            } catch (const TableError&) {
                // The value the column refuses becomes its missing value (see above).
                m_module.ClearValueByName(name);
            }
        }
        m_module.DataPost();
        return true;
    } catch (const TableError&) {
        // The case is not added (the edit is cancelled); false tells the caller, which reports it.
        m_module.DataCancel();
        return false;
    }
}

void DataModuleReportLink::endCaseImport()
{
    try {
        ReopenDatafile(m_module, m_project);
    } catch (const TableError& e) {
        ShowProgramMessage(
            QCoreApplication::translate("vx::DataModuleReportLink", "Error #%1 - %2").arg(e.code()).arg(e.message()));
    }
    m_module.controls().EnableDataControls();
}

bool ProjectReportStoreLink::open(const QString&)
{
    // The store is found beside the project options file, whatever the letter case of its name.
    ReportStores& stores = m_module.Reports();
    stores.OpenSupplementStore();
    return stores.isSupplementOpen();
}

void ProjectReportStoreLink::close()
{
    m_module.Reports().CloseSupplementStore();
}

bool ProjectReportStoreLink::isOpen() const
{
    return m_module.Reports().isSupplementOpen();
}

} // namespace vx
