// Progress of a factorisation that reports one message per iteration: the bookkeeping behind the run
// window's iteration, percent and time-left texts, and the answer whether to go on.
#pragma once

#include <QString>

#include <optional>

namespace vx
{

class FactorisationProgress
{
public:
    // What one message changes on the run window; empty optionals leave the line as it is.
    struct Display {
        std::optional<QString> label1;
        std::optional<QString> label2;
        std::optional<double> meter; // the main window's progress meter
    };
    enum Reply { None = 0, GoOn = 1, Stop = 2 };

    // Resets the bookkeeping for v variables (SetProgressEstimate). `now` is in seconds on any clock.
    void setProgressEstimate(int v, double now = 0);
    // One message from the factoriser at `now` (ProgressMessage). With NNMF only the iteration is shown
    // and the reply is None; otherwise Stop when `stopped`, else GoOn.
    Reply progressMessage(bool useNnmf, bool stopped, double now, Display& display);

    // "Estimated time left: " texts; empty for s <= 0.
    static QString timeLeftText(int seconds);

    int messageCount() const { return messageCount_; }
    int passLength() const { return passLength_; }
    int passes() const { return passes_; }
    int expectedTotal() const { return expectedTotal_; }
    int decimals() const { return decimals_; }

private:
    int messageCount_ = 0;
    int passLength_ = 1;
    int passes_ = 8;
    int expectedTotal_ = 1;
    double percentPerMessage_ = 100;
    int decimals_ = 0;
    int displayCount_ = 0;
    double firstMessage_ = 0;
    double lastDisplay_ = 0;
    int secondsLeft_ = 0;
};

} // namespace vx
