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

// The options the text readers follow. The program settings and the analysis run set those of the
// session (its readerOptions()), which owns the program's.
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

// A routine that rewrites a document's text after it is read: the session's preprocessing routine,
// which lives with the text engine.
class TextPreprocessor
{
public:
    virtual ~TextPreprocessor() = default;
    virtual bool isActive() const = 0;
    // Rewrites the text in place (callers test isActive() first).
    virtual void apply(QString& text) = 0;
};

// How the documents of a case are read: the reader options and the preprocessing routine (not owned;
// none: the text as read). The session gives its own (its caseReading()).
struct CaseReading {
    TextReaderOptions options;
    TextPreprocessor* preprocessing = nullptr;
};

class DataModule;

// The plain text of a variable of the data module's current case. A document (binary column) is
// converted by the path the reading's options choose (fast converter, exact reader on failure or in
// safe mode, code filter); any other variable gives its text. The active preprocessing routine applies
// last. A name that is not a variable raises the data module's error.
QString GetFieldPlainText(DataModule& data, const QString& name, const CaseReading& reading);

// GetFieldPlainText in three steps, so that documents can be converted on other threads while the
// program reads the next cases: ReadFieldText (on the program's thread) reads the value of the current
// case (a document for the one-pass converter is only located); ConvertFieldText (on any thread) reads
// such a document and runs the one-pass converter; FinishFieldText (on the
// program's thread) does what only that thread may: the exact reader where the converter gave up or
// the options ask for it, the code filter.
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
};
// Documents longer than this (in bytes) that the one-pass converter takes, with no preprocessing
// routine to apply to the whole text, may be converted piece by piece as the engine reads them; the
// project table's documents are then also read piece by piece, never whole.
inline constexpr qsizetype kDocumentPiecesAbove = qsizetype(4) << 20;
// The first step for a data module and reader options given: no preprocessing routine is applied (its
// caller has its own step for it); wholeText keeps a long document from going in pieces.
FieldTextInSteps ReadFieldText(DataModule& data, const QString& name, const TextReaderOptions& options, bool wholeText);
// The bytes of the document still to convert, read or not yet.
inline qint64 FieldTextBytes(const FieldTextInSteps& steps)
{
    return steps.source.isValid() ? steps.source.size : steps.document.size();
}
void ConvertFieldText(FieldTextInSteps& steps);
QString FinishFieldText(FieldTextInSteps& steps);
// Whether FinishFieldText may run on the thread that ran ConvertFieldText: the exact reader (on the
// program's thread) is not left to run.
bool FieldTextFinishesAnywhere(const FieldTextInSteps& steps);
// A document read with inPieces converted and handed to `give` in pieces of about pieceUnits UTF-16
// units (never inside a character), instead of FinishFieldText making it whole: the text of a long
// document is never held whole.
void FieldTextInPieces(
    FieldTextInSteps& steps, qsizetype pieceUnits, const std::function<void(QString&&)>& give);
// The same for the current record of another table, always through the exact reader (its code filter
// as the reading's options say), the reading's preprocessing routine applied last.
QString GetTableFieldPlainText(VfpTable& table, const CaseReading& reading, const QString& name);

} // namespace vx
