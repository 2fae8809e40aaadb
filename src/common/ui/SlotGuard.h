// The guard of the program's slots: no failure of the work a slot starts may leave it (the toolkit would
// end the program); it is reported with its cause through the program's message box, and the program and
// the open project go on.
#pragma once

#include "common/userio/FailureReport.h"

#include <QString>

#include <exception>
#include <utility>

namespace vx
{

// Shows FailureText through the program's message box, after taking down what the failed work left up
// (the wait cursor, the progress window). Never throws.
void ReportFailure(const QString& action, std::exception_ptr failure) noexcept;

// Runs the body of a slot so that no exception leaves it. True when the body ran to its end. Cleanup of
// the slot's own (a flag, a disabled control) stays in the slot.
template <typename Body> bool RunGuarded(const QString& action, Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (...) {
        ReportFailure(action, std::current_exception());
        return false;
    }
}

} // namespace vx
