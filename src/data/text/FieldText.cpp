// Field text of the current case: documents converted to plain text, then preprocessed by the routine
// the caller's reading gives.
#include "data/text/FieldText.h"

#include "common/richtext/CodeFilter.h"
#include "common/richtext/DocumentText.h"
#include "common/richtext/RichTextPlainText.h"
#include "common/richtext/RtfToText.h"
#include "data/project/DataModule.h"
#include "data/table/VfpTable.h"

#include <QHash>

namespace vx
{

namespace
{

    // The emoji table as the converter wants it, rebuilt only when the lists change.
    const QHash<char32_t, QString>* emojiTable(const TextReaderOptions& options)
    {
        static QStringList codes, names;
        static QHash<char32_t, QString> table;
        if (codes != options.EmojiCodes || names != options.EmojiNames) {
            codes = options.EmojiCodes;
            names = options.EmojiNames;
            table.clear();
            for (qsizetype i = 0; i < codes.size() && i < names.size(); ++i) {
                bool ok = false;
                const uint cp = codes.at(i).trimmed().toUInt(&ok);
                if (ok && cp > 0 && cp <= 0x10FFFF)
                    table.insert(char32_t(cp), names.at(i));
            }
        }
        return &table;
    }

    DocumentTextOptions documentOptionsOf(const TextReaderOptions& options)
    {
        DocumentTextOptions o;
        o.safeRtfMode = options.SafeRtfMode;
        o.restrictToCodes = options.RestrictToCodes;
        o.codeFilterIncludes = options.CodeFilterIncludes;
        o.codeList = options.CodeList;
        o.emojiNames = options.ConvertEmojis ? emojiTable(options) : nullptr;
        return o;
    }

} // namespace

QString GetFieldPlainText(DataModule& data, const QString& name, const CaseReading& reading)
{
    TextPreprocessor* routine = reading.preprocessing;
    const bool preprocessing = routine && routine->isActive();
    FieldTextInSteps steps = ReadFieldText(data, name, reading.options, preprocessing);
    ConvertFieldText(steps);
    QString text = FinishFieldText(steps);
    if (preprocessing) {
        routine->apply(text);
        // A NUL the routine wrote would end the text for the engine, as one of the document would.
        text.remove(QChar(0));
    }
    return text;
}

FieldTextInSteps ReadFieldText(DataModule& dm, const QString& name, const TextReaderOptions& options, bool wholeText)
{
    FieldTextInSteps steps;
    if (FieldKind(dm.fields().GetFieldTypeByName(name)) != FieldKind::Blob) {
        steps.text = dm.GetStringByName(name);
    } else {
        steps.options = documentOptionsOf(options);
        // Safe mode and the code filter read through the document reader: on the program's thread.
        steps.pending = !steps.options.safeRtfMode && !steps.options.restrictToCodes;
        steps.onProgramThread = !steps.pending;
        const bool mayGoInPieces = steps.pending && !wholeText;
        // For the one-pass converter the document's bytes are read where it is converted (a long one
        // piece by piece as it is converted), so that the program's thread neither copies them nor
        // gives them back; a value being edited is read now.
        if (steps.pending) {
            ByteSource source = dm.GetDocumentSourceByName(name);
            if (source.isValid() && source.size > 0)
                steps.source = std::move(source);
        }
        if (!steps.source.isValid())
            steps.document = dm.GetValueByName(name).toByteArray();
        if (mayGoInPieces && FieldTextBytes(steps) > kDocumentPiecesAbove) {
            steps.pending = false;
            steps.inPieces = true;
        }
    }
    return steps;
}

void ConvertFieldText(FieldTextInSteps& steps)
{
    if (!steps.pending)
        return;
    steps.pending = false;
    if (steps.source.isValid()) {
        steps.document = QByteArray(qsizetype(steps.source.size), Qt::Uninitialized);
        steps.source.readAt(0, steps.document.data(), steps.source.size);
        steps.source = {};
    }
    try {
        steps.text = documentPlainText(steps.document, steps.options);
        steps.document.clear();
    } catch (const std::exception&) {
        // The one-pass converter gave up on this document: the exact reader takes it.
        steps.failed = true;
    }
}

QString FinishFieldText(FieldTextInSteps& steps)
{
    // A document that could have gone in pieces is wanted whole after all: converted (and read) at once.
    if (steps.inPieces) {
        steps.inPieces = false;
        steps.pending = true;
    }
    ConvertFieldText(steps);
    if (steps.onProgramThread) {
        try {
            steps.text = documentPlainText(steps.document, steps.options);
        } catch (const std::exception&) {
            // The plain text of the rich document, below, takes the place of the formatted reading.
            steps.failed = true;
        }
    }
    if (steps.failed)
        steps.text = richTextPlainText(steps.document);
    steps.onProgramThread = steps.failed = false;
    QString result = std::move(steps.text);
    // Document text reaches the engine as a zero-terminated string: a NUL would end the document there.
    result.remove(QChar(0));
    return result;
}

bool FieldTextFinishesAnywhere(const FieldTextInSteps& steps)
{
    return !steps.pending && !steps.onProgramThread && !steps.failed && !steps.inPieces;
}

void FieldTextInPieces(
    FieldTextInSteps& steps, qsizetype pieceUnits, const std::function<void(QString&&)>& give)
{
    RtfTextOptions fast;
    fast.emojiNames = steps.options.emojiNames;
    if (steps.source.isValid())
        RtfSourceToTextInPieces(steps.source, pieceUnits, give, fast);
    else
        RtfStringToTextInPieces(steps.document, pieceUnits, give, fast);
    steps.document = QByteArray();
    steps.source = {};
    steps.inPieces = false;
}

QString GetTableFieldPlainText(VfpTable& table, const CaseReading& reading, const QString& name)
{
    const TextReaderOptions& options = reading.options;
    QString result;
    const int f = table.fieldIndex(name);
    if (f >= 0 && table.field(f).kind() == FieldKind::Blob) {
        const QByteArray document = table.value(f).toByteArray();
        if (document.isEmpty())
            result.clear();
        else if (options.RestrictToCodes)
            result = codeFilteredText(document, options.CodeList, options.CodeFilterIncludes);
        else
            result = richTextPlainText(document);
    } else {
        result = table.text(name);
    }
    if (reading.preprocessing && reading.preprocessing->isActive())
        reading.preprocessing->apply(result);
    // Document text reaches the engine as a zero-terminated string: a NUL would end the document there.
    result.remove(QChar(0));
    return result;
}

} // namespace vx
