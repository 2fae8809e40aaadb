// What long work tells the user and asks of them, handed to the work by its caller: progress with an
// optional Stop, the status line, errors and questions, and whether Stop was pressed. Computations take
// a WorkReporter& and never reach the program's windows themselves; the windows pass the program's
// (ProgramReporter), programs without windows a DialogReporter, tests one that records.
#pragma once

#include <QString>

namespace vx
{

struct ProgressState;

class WorkReporter
{
public:
    virtual ~WorkReporter();

    // The progress of the work: an empty text with 0 takes the progress down; otherwise the text, the
    // Stop button when withStop, and the percent done. Lets pending window events run.
    virtual void progress(const QString& text, bool withStop, double percent) = 0;
    // The status line's text.
    virtual void status(const QString& text) = 0;
    // A failure the user must read; the work says what it did instead.
    virtual void error(const QString& text) = 0;
    // A plain message the user acknowledges.
    virtual void message(const QString& text) = 0;
    // A yes-or-no question: true only for Yes.
    virtual bool askYesNo(const QString& text) = 0;
    // True once the user pressed Stop; the work ends at its next step.
    virtual bool stopRequested() const = 0;
};

// Through the user-dialog object (the program's message and error boxes and progress window; tests answer
// it from a script), with the stop flag of the progress state it is given. It has no status line: status()
// shows nothing. The windows' ProgramReporter (common/ui/ProgramReporter.h) adds the main window's.
class DialogReporter : public WorkReporter
{
public:
    explicit DialogReporter(ProgressState& progress);

    void progress(const QString& text, bool withStop, double percent) override;
    void status(const QString& text) override;
    void error(const QString& text) override;
    void message(const QString& text) override;
    bool askYesNo(const QString& text) override;
    bool stopRequested() const override;

private:
    ProgressState& progress_;
};

} // namespace vx
