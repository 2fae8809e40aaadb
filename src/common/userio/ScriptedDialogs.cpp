// Scripted answers and a record of what the shared message routines showed.
#include "common/userio/ScriptedDialogs.h"

#include "common/userio/Progress.h"

namespace vx
{

// Stands in for the user in a test: messages, questions, errors and progress calls are recorded as
// they arrive, boxes are answered from the front of the queue, and a countdown can raise the stop
// flag.
void ScriptedDialogs::clear()
{
    answers_.clear();
    shown_.clear();
    progress_.clear();
    stopAfter_ = -1;
    unanswered_ = 0;
}

int ScriptedDialogs::messageBox(const QString& text, const QString& caption, bool ask)
{
    shown_.append({ ask ? Kind::Question : Kind::Message, text, caption });
    if (answers_.empty()) {
        ++unanswered_;
        return mrCancel;
    }
    const int result = answers_.front();
    answers_.pop_front();
    return result;
}

void ScriptedDialogs::errorBox(const QString& text)
{
    shown_.append({ Kind::Error, text, QString() });
}

void ScriptedDialogs::progress(const QString& text, bool withStop, double percent)
{
    progress_.append({ text, withStop, percent });
    // After pressStopAfter(2, ...) two calls lower the count to 0 and the third sets the flag,
    // leaving -1, so it fires once.
    if (stopAfter_ >= 0 && stopAfter_-- == 0 && withStop && stopProgress_)
        stopProgress_->StopRequested = true;
}

} // namespace vx
