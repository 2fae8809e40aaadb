// A UserDialogs for tests: answers questions from a queue, records every message, error and progress
// call, and can press Stop on the progress window after a given number of progress calls.
#pragma once

#include "common/userio/UserDialogs.h"

#include <QList>
#include <QStringList>
#include <deque>

namespace vx
{

struct ProgressState;

class ScriptedDialogs : public UserDialogs
{
public:
    enum class Kind { Message, Question, Error };
    struct Shown {
        Kind kind;
        QString text;
        QString caption;
    };
    struct ProgressCall {
        QString text;
        bool withStop;
        double percent;
    };

    // Queues the modal result of the next message box (mrYes, mrNo, mrOk, mrCancel).
    void answer(int modalResult) { answers_.push_back(modalResult); }
    // After this many further progress calls, the next one behaves as a click on Stop: it sets the
    // progress's stop flag (the recount buttons a click also shows are the windows', not the dialogs').
    void pressStopAfter(int progressCalls, ProgressState& progress)
    {
        stopAfter_ = progressCalls;
        stopProgress_ = &progress;
    }
    void setDeveloperMode(bool on) { developer_ = on; }

    const QList<Shown>& shown() const { return shown_; }
    // The texts of what was shown, in order.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const Shown& s : shown_)
            texts << s.text;
        return texts;
    }
    const QList<ProgressCall>& progressCalls() const { return progress_; }
    // Message boxes shown while no answer was queued (they returned mrCancel).
    int unanswered() const { return unanswered_; }
    void clear();

    int messageBox(const QString& text, const QString& caption, bool ask) override;
    void errorBox(const QString& text) override;
    void progress(const QString& text, bool withStop, double percent) override;
    void processEvents() override { }
    bool developerMode() const override { return developer_; }

private:
    std::deque<int> answers_;
    QList<Shown> shown_;
    QList<ProgressCall> progress_;
    int stopAfter_ = -1;
    ProgressState* stopProgress_ = nullptr;
    int unanswered_ = 0;
    bool developer_ = false;
};

} // namespace vx
