// Older word-processor and presentation files through Debian's converters, each run with an argument
// vector in a private folder of its own under a time limit: Word 97-2003 ".doc" with wvHtml, PowerPoint
// 97-2003 ".ppt" with catppt, WordPerfect ".wpd" with wpd2html, and Windows Write ".wri" with LibreOffice
// when it is installed (which also takes the ".doc" and ".ppt" files the first converters give nothing of).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QTextDocument;

namespace vx
{

class OldDocumentBatch;

// The extensions served here (upper case, without the dot).
bool IsOldDocumentFormat(const QString& extension);

// Converts the file into the document (cleared first); true when it then holds text. False when the
// converter is not installed, fails, or outlives the time limit (it is then stopped with all it started).
// A file of the batch's list is converted with the others of the list; without a batch, on its own.
bool ConvertOldDocument(const QString& fileName, QTextDocument& document, OldDocumentBatch* batch = nullptr);

// Reads what a converter gave back for a file of that extension into the document (cleared first): the
// first converter's output (wvHtml's page for DOC, catppt's text for PPT, wpd2html's page for WPD), or,
// with libreOffice, the file LibreOffice made (a docx for DOC and WRI, a pptx for PPT). True when the
// document then holds text.
bool ReadOldFormatOutput(const QString& extension, bool libreOffice, const QByteArray& output, QTextDocument& document);

// How long one converter may run, in milliseconds (two minutes unless changed).
void SetOldFormatTimeLimit(int milliseconds);

// The program each extension needs ("wvHtml", "catppt", "wpd2html", "soffice"); empty for others.
QString OldFormatConverter(const QString& extension);

// LibreOffice takes seconds to start. The older documents of a batch's file list that need LibreOffice are
// converted together, in one run of it per target format (presentations, word-processor files), the first
// time one of them is read through the batch (the work over the list hands it to its readers); the files'
// first converters run then for the rest of the list, to know which need it. Each file's result is taken
// once, by name: a file LibreOffice fails on fails alone, and read again it gets a run of its own. The
// run's time limit grows with its file count. Files outside the list convert one by one. With a stop flag
// (the Stop of the work the batch serves), a run that waits ends when the flag is set.
class OldDocumentBatch
{
public:
    explicit OldDocumentBatch(const QStringList& files, const bool* stopFlag = nullptr);
    ~OldDocumentBatch();
    OldDocumentBatch(const OldDocumentBatch&) = delete;
    OldDocumentBatch& operator=(const OldDocumentBatch&) = delete;

    // Whether the file (its absolute path) is on the list.
    bool lists(const QString& absolutePath) const;
    // Converts a file of the list (its absolute path and upper-case extension) with the others.
    bool convert(const QString& absolutePath, const QString& extension, QTextDocument& document);

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace vx
