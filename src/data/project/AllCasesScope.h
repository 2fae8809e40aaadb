// While it lives, the data module walks every case: the case filter is off and the data controls are
// disabled; both come back as they were when it goes, also after an error. With the sort index set
// aside, the table is walked in record order and the index is opened again before the controls return.
#pragma once
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"

namespace vx
{

class AllCasesScope
{
public:
    enum class SortIndex { Keep, SetAside };

    explicit AllCasesScope(DataModule& dm, SortIndex sortIndex = SortIndex::Keep)
        : dm_(dm)
        , filtered_(dm.IsFiltered())
        , sortIndex_(sortIndex)
    {
        if (sortIndex_ == SortIndex::SetAside)
            CloseSortIndex();
        bool off = false;
        dm_.SetFiltered(off);
        dm_.DisableDataControls();
    }
    ~AllCasesScope()
    {
        bool on = filtered_;
        dm_.SetFiltered(on);
        if (sortIndex_ == SortIndex::SetAside)
            ReopenSortIndex();
        dm_.EnableDataControls();
    }
    AllCasesScope(const AllCasesScope&) = delete;
    AllCasesScope& operator=(const AllCasesScope&) = delete;

private:
    DataModule& dm_;
    bool filtered_;
    SortIndex sortIndex_;
};

} // namespace vx
