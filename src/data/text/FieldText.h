// The plain text of a variable of the current case, as the analysis and about twenty other callers
// read it: rich text converted (or cut down to its coded segments) and the preprocessing routine
// applied.
#pragma once

#include "common/ByteSource.h"
#include "common/richtext/DocumentText.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class VfpTable;

// The options the text readers follow. The program settings and the analysis run set them; one object
// per process, reached through textReaderOptions().
struct TextReaderOptions {
    // "Safe RTF": documents are read through the exact document reader instead of the one-pass converter.
    bool SafeRtfMode = false;
    // The code filter: keep only the segments coded with CodeList (CodeFilterIncludes) or leave them out.
    bool RestrictToCodes = false;
    bool CodeFilterIncludes = true;
    // The codes, separated by ";" and enclosed in ";" (";Anger;Joy;").
    QString CodeList;
    // Emoji conversion of the analysis run, and the main window's emoji table (decimal code points and
    // their names, two parallel lists).
    bool ConvertEmojis = false;
    QStringList EmojiCodes;
    QStringList EmojiNames;
};
TextReaderOptions& textReaderOptions();

// The preprocessing routine, which lives with the text engine: the engine side installs it. active()
// tells whether a routine is active; apply() rewrites the text in place. By default nothing is active.
struct PreprocessingHook {
    std::function<bool()> active;
    std::function<void(QString&)> apply;
};
void setPreprocessingHook(PreprocessingHook hook);

// The plain text of a variable of the current case of the open project. A document (binary column)
// is converted by the path the options choose (fast converter, exact reader on failure or in safe
// mode, code filter); any other variable gives its text. The preprocessing routine applies last. A
// name that is not a variable raises the data module's error.
QString GetFieldPlainText(const QString& name);

// GetFieldPlainText in three steps, so that documents can be converted on other threads while the
// program reads the next cases: ReadFieldText (on the program's thread) reads the value of the current
// case (a document for the one-pass converter is only located); ConvertFieldText (on any thread) reads
// such a document and runs the one-pass converter; FinishFieldText (on the
// program's thread) does what only that thread may: the exact reader where the converter gave up or
// the options ask for it, the code filter, the preprocessing routine.
struct FieldTextInSteps {
    QString text;
    QByteArray document; // still to convert
    // The document left where it is stored: read by ConvertFieldText, or in pieces by FieldTextInPieces.
    ByteSource source;
    DocumentTextOptions options;
    bool pending = false; // the one-pass converter has yet to run
    bool onProgramThread = false; // safe mode or the code filter: converted when finished
    bool failed = false; // the converter gave up: the exact reader takes the document
    bool inPieces = false; // a long document that FieldTextInPieces may convert piece by piece
    bool preprocessed = false; // the preprocessing routine was active when the value was read
};
// Documents longer than this (in bytes) that the one-pass converter takes, with no preprocessing
// routine to apply to the whole text, may be converted piece by piece as the engine reads them; the
// project table's documents are then also read piece by piece, never whole.
inline constexpr qsizetype kDocumentPiecesAbove = qsizetype(4) << 20;
FieldTextInSteps ReadFieldText(const QString& name);
// The same for a data module and reader options given: no preprocessing routine is applied (its caller
// has its own step for it); wholeText keeps a long document from going in pieces.
class DataModule;
FieldTextInSteps ReadFieldText(DataModule& data, const QString& name, const TextReaderOptions& options, bool wholeText);
// The bytes of the document still to convert, read or not yet.
inline qint64 FieldTextBytes(const FieldTextInSteps& steps)
{
    return steps.source.isValid() ? steps.source.size : steps.document.size();
}
void ConvertFieldText(FieldTextInSteps& steps);
QString FinishFieldText(FieldTextInSteps& steps);
// Whether FinishFieldText may run on the thread that ran ConvertFieldText: neither the exact reader nor
// the preprocessing routine (both on the program's thread) is left to run.
bool FieldTextFinishesAnywhere(const FieldTextInSteps& steps);
// A document read with inPieces converted and handed to `give` in pieces of about pieceUnits UTF-16
// units (never inside a character), instead of FinishFieldText making it whole: the text of a long
// document is never held whole.
void FieldTextInPieces(
    FieldTextInSteps& steps, qsizetype pieceUnits, const std::function<void(QString&&)>& give);
// The same for the current record of another table, always through the exact reader (its code filter
// as the options say).
QString GetTableFieldPlainText(VfpTable& table, const TextReaderOptions& options, const QString& name);

} // namespace vx
