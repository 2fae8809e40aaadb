// The program's session: the session over the program's data module, states and options, which main
// makes once (and the test fixtures once a test) and hands down.
#pragma once

#include "engine/run/Session.h"

namespace vx
{

// A session over the program's data module, states and options, installed as the current one for as
// long as it lives: main makes one, and so do the test fixtures.
class ProgramSession : public Session
{
public:
    ProgramSession();
    ~ProgramSession();

private:
    Session* m_previous = nullptr;
};

} // namespace vx
