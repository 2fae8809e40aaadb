// Detaching and attaching the data-aware controls.
#include "data/project/DataControls.h"

namespace vx
{

// Tells one optional listener when the data controls are detached and attached again. Detaches are
// counted, but only the first is announced, and one enable clears the whole count.
DataControlsListener::~DataControlsListener() = default;

void DataControls::DisableDataControls()
{
    if (m_detach == 0)
        disableControlsDirect();
}

void DataControls::disableControlsDirect()
{
    if (m_detach++ == 0 && m_listener)
        m_listener->controlsAttached(false);
}

void DataControls::EnableDataControls()
{
    if (m_detach == 0)
        return;
    m_detach = 0;
    if (m_listener)
        m_listener->controlsAttached(true);
}

} // namespace vx
