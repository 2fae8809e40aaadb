// The reporter over the user-dialog object (process-wide on purpose: see userDialogs()).
#include "common/userio/WorkReporter.h"

#include "common/userio/Progress.h"
#include "common/userio/UserDialogs.h"

namespace vx
{

WorkReporter::~WorkReporter() = default;

DialogReporter::DialogReporter(ProgressState& progress)
    : progress_(progress)
{
}

void DialogReporter::progress(const QString& text, bool withStop, double percent)
{
    try {
        userDialogs().progress(text, withStop, percent);
    } catch (...) {
        // Progress is a courtesy to the user; a failure here must not end the work it reports on.
    }
}

void DialogReporter::status(const QString&)
{
    // No status line without the windows: the text is a courtesy the work goes on without.
}

void DialogReporter::error(const QString& text)
{
    userDialogs().errorBox(text);
}

void DialogReporter::message(const QString& text)
{
    userDialogs().messageBox(text, QString(), false);
}

bool DialogReporter::askYesNo(const QString& text)
{
    return userDialogs().messageBox(text, QString(), true) == mrYes;
}

bool DialogReporter::stopRequested() const
{
    return progress_.StopRequested;
}

} // namespace vx
