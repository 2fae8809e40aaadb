// The data-aware controls' attachment to the data module: detached while code works on the records,
// attached again when it is done.
#pragma once

namespace vx
{

// What the data module tells the data-aware controls (the data window's grid).
class DataControlsListener
{
public:
    virtual ~DataControlsListener();
    virtual void controlsAttached(bool attached) { }
};

class DataControls
{
public:
    // Detaches the controls unless they are detached already.
    void DisableDataControls();
    // Attaches the controls again, whatever number of detaches came before.
    void EnableDataControls();
    // Detaches the controls one level more, as code working on the table directly does.
    void disableControlsDirect();
    bool controlsDisabled() const { return m_detach > 0; }
    void setControlsListener(DataControlsListener* listener) { m_listener = listener; }

private:
    int m_detach = 0;
    DataControlsListener* m_listener = nullptr;
};

} // namespace vx
