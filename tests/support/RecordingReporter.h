// A reporter for tests: it records what the work told the user, answers questions from a script and
// presses Stop when told to.
#pragma once

#include "common/userio/WorkReporter.h"

#include <QStringList>

namespace vxtest
{

class RecordingReporter : public vx::WorkReporter
{
public:
    void progress(const QString& text, bool, double) override
    {
        if (!text.isEmpty())
            progressTexts << text;
    }
    void status(const QString& text) override { statusTexts << text; }
    void error(const QString& text) override { errors << text; }
    void message(const QString& text) override { messages << text; }
    bool askYesNo(const QString& text) override
    {
        questions << text;
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    bool stopRequested() const override { return stop; }

    QStringList progressTexts, statusTexts, errors, messages, questions;
    // The answers to the next questions, in order; No once they run out.
    QList<bool> answers;
    bool stop = false;
};

} // namespace vxtest
