// The project table walked whole or restructured, its controls given back also after an error.
#pragma once
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"

#include <QStringList>

namespace vx
{

// While it lives, the data module walks every case: the case filter is off and the data controls are
// disabled; both come back as they were when it goes, also after an error. With the project's sort index
// set aside, the table is walked in record order and the index is opened again before the controls return.
class AllCasesScope
{
public:
    enum class SortIndex { Keep, SetAside };

    explicit AllCasesScope(DataModule& dm)
        : AllCasesScope(dm, nullptr, SortIndex::Keep)
    {
    }
    AllCasesScope(DataModule& dm, const ProjectState& project, SortIndex sortIndex)
        : AllCasesScope(dm, &project, sortIndex)
    {
    }
    ~AllCasesScope()
    {
        bool on = filtered_;
        dm_.filter().SetFiltered(on);
        if (sortIndex_ == SortIndex::SetAside)
            ReopenSortIndex(dm_, *project_);
        dm_.controls().EnableDataControls();
    }
    AllCasesScope(const AllCasesScope&) = delete;
    AllCasesScope& operator=(const AllCasesScope&) = delete;

private:
    AllCasesScope(DataModule& dm, const ProjectState* project, SortIndex sortIndex)
        : dm_(dm)
        , project_(project)
        , filtered_(dm.filter().IsFiltered())
        , sortIndex_(project ? sortIndex : SortIndex::Keep)
    {
        if (sortIndex_ == SortIndex::SetAside)
            CloseSortIndex(dm_, *project_);
        bool off = false;
        dm_.filter().SetFiltered(off);
        dm_.controls().DisableDataControls();
    }

    DataModule& dm_;
    const ProjectState* project_;
    bool filtered_;
    SortIndex sortIndex_;
};

// New and changed variables of the project's table ("name,type,..." definitions): the table is closed for
// the change and opened again with its controls, also when the change fails (which is raised).
inline void RestructureProjectTable(
    DataModule& dm, const ProjectState& project, const QStringList& adds, const QStringList& changes = {})
{
    dm.controls().disableControlsDirect();
    dm.CloseTable();
    try {
        dm.RestructureTable(adds.join(QLatin1Char(';')), QString(), changes.join(QLatin1Char(';')));
    } catch (...) {
        ReopenDatafile(dm, project);
        dm.controls().EnableDataControls();
        dm.reporter().progress(QString(), false, 0);
        throw;
    }
    ReopenDatafile(dm, project);
    dm.controls().EnableDataControls();
    // The restructuring's progress window goes with it.
    dm.reporter().progress(QString(), false, 0);
}

} // namespace vx
