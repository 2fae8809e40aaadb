// The program's reporter: what long work tells the user goes to the windows.
#pragma once

#include "common/userio/WorkReporter.h"

namespace vx
{

// The shared progress window, the main window's status line, the program's message and error boxes,
// and the stop flag of the progress state it is given.
class ProgramReporter : public DialogReporter
{
public:
    explicit ProgramReporter(ProgressState& progress);

    void status(const QString& text) override;
};

} // namespace vx
