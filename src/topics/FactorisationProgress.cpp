// The factorisation progress bookkeeping (see FactorisationProgress.h).
#include "topics/FactorisationProgress.h"

#include <algorithm>
#include <cmath>

namespace vx
{

// Turns a running count of iteration messages into percent, status and time-left texts.
// setProgressEstimate has to come first, since it derives the pass length, the expected number of
// messages and the percent each is worth from the variable count. progressMessage then counts
// every message but refreshes the texts only when more than half a second has passed. The seconds
// left are kept from one refresh to the next and help choose the text shown in late passes.
void FactorisationProgress::setProgressEstimate(int v, double now)
{
    messageCount_ = 0;
    passLength_ = std::max(1, v - 1);
    if (v <= 2100) {
        expectedTotal_ = int(std::lround(passLength_ * 8.6));
        passes_ = 8;
    } else {
        expectedTotal_ = int(std::lround(passLength_ * 9.6));
        passes_ = 9;
    }
    expectedTotal_ = std::max(1, expectedTotal_);
    displayCount_ = 0;
    decimals_ = v > 1000 ? 2 : v > 600 ? 1 : 0;
    // With v = 1001 a pass is 1000 messages and 8600 are expected, so each adds about 0.0116
    // percent.
    percentPerMessage_ = 100.0 / expectedTotal_;
    secondsLeft_ = 0;
    lastDisplay_ = now;
}

QString FactorisationProgress::timeLeftText(int s)
{
    const QString head = QStringLiteral("Estimated time left: ");
    if (s <= 0)
        return QString();
    if (s < 60)
        return head + QString::number(s) + QLatin1Char('s');
    // 239 gives "3m 59s", while 240 gives just "4m".
    if (s < 240)
        return head + QString::number(s / 60) + QStringLiteral("m ") + QString::number(s % 60) + QLatin1Char('s');
    if (s >= 3600)
        return head + QString::number(s / 3600) + QStringLiteral("h ") + QString::number((s % 3600) / 60)
            + QLatin1Char('m');
    return head + QString::number(s / 60) + QLatin1Char('m');
}

FactorisationProgress::Reply FactorisationProgress::progressMessage(
    bool useNnmf, bool stopped, double now, Display& display)
{
    ++messageCount_;
    if (useNnmf) {
        display.label1 = QStringLiteral("Extracting topics - Iteration #") + QString::number(messageCount_);
        return None;
    }
    if (messageCount_ == 1)
        firstMessage_ = now;
    // Settled before the display throttle, so a stop is answered even by a message that shows
    // nothing.
    const Reply reply = stopped ? Stop : GoOn;
    if (now - lastDisplay_ <= 0.5)
        return reply;
    ++displayCount_;
    const int pass = messageCount_ / passLength_;
    auto iterationText = [&](double percent) {
        percent = std::min(percent, 99.9);
        display.meter = percent;
        display.label1 = QStringLiteral("Extracting topics - Iteration #") + QString::number(pass + 1)
            + QStringLiteral(" - ") + QString::number(percent, 'f', decimals_) + QLatin1Char('%');
    };
    // Beyond the planned passes, progress within a pass counts half: with 8600 expected and passes
    // of 1000, message 8400 counts as 8200, or 95.3 percent. secondsLeft_ still holds the previous
    // refresh's value here.
    if (pass < passes_)
        iterationText(messageCount_ * percentPerMessage_);
    else if (secondsLeft_ != 0)
        iterationText((messageCount_ - ((messageCount_ % passLength_) / 2)) * percentPerMessage_);
    else
        display.label1 = displayCount_ % 2 == 1 ? QStringLiteral("Finalizing") : QString();
    if (now - firstMessage_ > 3.0) {
        // Days per message times the messages left, in seconds of a 26-hour day: the estimate errs long.
        const double raw = std::round(
            ((now - firstMessage_) / 86400.0 / messageCount_) * (expectedTotal_ - messageCount_) * 26 * 60 * 60);
        double estimate;
        if (pass < passes_) {
            // The divisor falls from 1.95 towards 1.10 during the first pass, so the earliest
            // estimates are nearly halved.
            const double f = messageCount_ < passLength_ ? 1.95 - 0.85 * messageCount_ / passLength_
                                                         : 1.12 - 0.025 * pass;
            estimate = std::round(raw / f);
        } else {
            estimate = raw - (displayCount_ % 2 == 1 ? 1 : 0);
        }
        // Once more messages than expected have arrived, raw is negative, which empties the text
        // and resets the meter.
        secondsLeft_ = int(estimate);
        display.label2 = timeLeftText(secondsLeft_);
        if (secondsLeft_ <= 0)
            display.meter = 0.0;
    }
    lastDisplay_ = now;
    return reply;
}

} // namespace vx
