// Reporting a failure that ended a piece of work: "<action> failed: <cause>" through the reporter the work
// was given, after taking down what the failed work left up, so that the program and the open project go on.
#pragma once

#include <QString>

#include <exception>
#include <utility>

namespace vx
{

class WorkReporter;

// "<action> failed: <cause>", the cause taken from the exception: its text, or what a failure to get
// memory or an exception of no known type means to the user.
QString FailureText(const QString& action, std::exception_ptr failure);
// Shows FailureText as the reporter's message, after taking down what the failed work left up (the wait
// cursor, the progress). Never throws.
void ReportFailure(WorkReporter& reporter, const QString& action, std::exception_ptr failure) noexcept;

// Runs the body so that no exception leaves it; a failure is reported through the reporter. True when
// the body ran to its end.
template <typename Body> bool RunGuarded(WorkReporter& reporter, const QString& action, Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (...) {
        ReportFailure(reporter, action, std::current_exception());
        return false;
    }
}

} // namespace vx
