#pragma once
#include "common/ui/Progress.h"
#include "data/project/AllCasesScope.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"

#include <QStringList>

namespace vx
{

// New and changed variables of the project's table ("name,type,..." definitions): the table is closed for
// the change and opened again with its controls, also when the change fails (which is raised).
inline void RestructureProjectTable(DataModule& dm, const QStringList& adds, const QStringList& changes = {})
{
    dm.disableControlsDirect();
    dm.CloseTable();
    try {
        dm.RestructureTable(adds.join(QLatin1Char(';')), QString(), changes.join(QLatin1Char(';')));
    } catch (...) {
        ReopenDatafile();
        dm.EnableDataControls();
        ShowProgress(QString(), false, 0);
        throw;
    }
    ReopenDatafile();
    dm.EnableDataControls();
    // The restructuring's progress window goes with it.
    ShowProgress(QString(), false, 0);
}

} // namespace vx
