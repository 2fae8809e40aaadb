// What the run reads of each case besides the engine: the plain text of a document variable and
// whether the case holds a value for every independent variable.
#pragma once

#include <QChar>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace vx
{

// The plain text of a document variable's value in the current case as the run reads it (rich text
// converted, the code filter applied, then the active preprocessing routine). The program installs
// the document-text routine GetFieldPlainText; the default reads the value through the data module
// and converts it with documentPlainText.
using FieldPlainTextFunction = std::function<QString(const QString& variable)>;
void setFieldPlainTextHook(FieldPlainTextFunction hook);
QString CaseFieldPlainText(const QString& variable);
// The default: the value through DM2(), converted, then the preprocessing routine when active.
QString DefaultFieldPlainText(const QString& variable);

// The same text in steps, so that the run converts documents on other threads while it reads the
// next cases: CaseFieldText reads the value of the current case now (on the program's thread);
// convert (when set) may run on any thread; finish gives the text, once, on the program's thread.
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
using FieldTextReader = std::function<PendingText(const QString& variable)>;
// The program installs the document-text routine in steps as well; without it the steps follow the
// plain-text hook when one is installed (the whole text made at once), else the default.
void setFieldTextReaderHook(FieldTextReader hook);
PendingText CaseFieldText(const QString& variable);
// The default steps: the value through DM2(), converted in the convert step.
PendingText DefaultFieldText(const QString& variable);
// Whether documents are converted in a step of their own (false when only a routine that makes the
// whole text at once is installed: the run then reads each case just before it works on it).
bool CaseTextConvertsApart();

// The options of the case text as they stood at the start of a run (caseTextOptions()).
struct CaseTextOptions {
    // The analysis's emoji conversion, copied from the options at the start of a run; the table of
    // names (from "emojis.tab") is set by the main window.
    bool ConvertEmojisSwitch = false;
    const QHash<char32_t, QString>* EmojiNameTable = nullptr;
    // Cases with missing values are included (the option as it stood at the start of the run);
    // otherwise a case counts only when CaseHasAllValues (data/labels) holds.
    bool IncludeMissingCases = false;
};
CaseTextOptions& caseTextOptions();

} // namespace vx
