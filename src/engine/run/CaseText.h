// What the run reads of each case: the text of a document variable in steps, and the case options of
// the last run.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace vx
{

// The text of a case's document variable in steps, so that the run converts documents on other threads
// while it reads the next cases: the reader (DocumentReader) reads the value of the current case now
// (on the program's thread); convert (when set) may run on any thread; finish gives the text, once, on
// the program's thread.
struct PendingText {
    // What the steps work on, owned here: a step may then hold a plain pointer to it, which a
    // std::function keeps without an allocation of its own (a shared pointer in each step made
    // three allocations a document on the program's thread).
    std::shared_ptr<void> state;
    std::function<void()> convert;
    std::function<QString()> finish;
    // Set for a long document that may reach the engine in pieces: instead of finish(), hands its
    // plain text to `give` piece by piece (pieces of about pieceUnits UTF-16 units).
    std::function<void(qsizetype pieceUnits, const std::function<void(QString&&)>& give)> pieces;
    // The bytes the convert step has to convert (0 when unknown): small documents are converted
    // where they are read, as handing them to another thread costs more than converting them.
    qsizetype convertBytes = 0;
    // Whether finish() may run on the thread that ran convert, once convert has run: nothing is left
    // that only the program's thread may do (the preprocessing routine, the exact reader of a
    // document the converter gave up on). Unset: never.
    std::function<bool()> finishesAnywhere;
    // Set when the run had the text finished where it was converted (finish() is then not called
    // again): the text as the engine takes it, in UTF-8, or, for a text too long for one call,
    // as it is.
    bool finished = false;
    QByteArray utf8; // may lie in utf8Buffer, which it shares with other texts
    std::shared_ptr<const QByteArray> utf8Buffer;
    QString text;
};
// The options of the case text as they stood at the start of the last run (the session's caseText()), for
// the keyword-in-context window, which reads the cases as the run did.
struct CaseTextOptions {
    // The analysis's emoji conversion.
    bool ConvertEmojisSwitch = false;
    // Cases with missing values are included (the option as it stood at the start of the run);
    // otherwise a case counts only when CaseHasAllValues (data/labels) holds.
    bool IncludeMissingCases = false;
};

} // namespace vx
