// While it lives, the data module walks every case: the case filter is off and the data controls are
// disabled; both come back as they were when it goes, also after an error.
#pragma once
#include "data/project/DataModule.h"

namespace vx
{

class AllCasesScope
{
public:
    explicit AllCasesScope(DataModule& dm)
        : dm_(dm)
        , filtered_(dm.IsFiltered())
    {
        bool off = false;
        dm_.SetFiltered(off);
        dm_.DisableDataControls();
    }
    ~AllCasesScope()
    {
        bool on = filtered_;
        dm_.SetFiltered(on);
        dm_.EnableDataControls();
    }
    AllCasesScope(const AllCasesScope&) = delete;
    AllCasesScope& operator=(const AllCasesScope&) = delete;

private:
    DataModule& dm_;
    bool filtered_;
};

} // namespace vx
