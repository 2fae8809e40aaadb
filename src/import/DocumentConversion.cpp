// One document file as rich text.
#include "import/DocumentConversion.h"

#include "common/environment/ProgramState.h"
#include "common/files/FileUtils.h"
#include "common/files/ReadLimits.h"
#include "common/richtext/HtmlNesting.h"
#include "common/richtext/RtfReader.h"
#include "common/userio/WorkReporter.h"
#include "import/ArchiveParts.h"
#include "import/ImportText.h"
#include "import/MailMessage.h"
#include "import/OldDocumentFormats.h"
#include "import/PdfConversion.h"
#include "import/XpsReader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <chrono>
#include <memory>
#include <new>
#include <vector>

namespace vx
{

namespace
{
    constexpr qint64 kLongestPart = qint64(256) << 20;

    // What one conversion may take, and where it says why it stopped.
    struct Conversion {
        const ReadLimits& limits;
        QDeadlineTimer deadline;
        QString* why;
        // False (with the reason) once the conversion has taken longer than its limit; looked at between
        // its steps.
        bool inTime() const
        {
            if (!deadline.hasExpired())
                return true;
            if (why)
                *why = QCoreApplication::translate("vx::DocumentConversion",
                    "the conversion took longer than %1 seconds (setting \"%2\") and was stopped")
                           .arg(limits.conversionSeconds)
                           .arg(QLatin1String(kConversionTimeSetting));
            return false;
        }
    };

    // The members of an archive held in memory, by name; only names that pass `wanted`. None (with the
    // reason) when the archive is broken, a member passes the part limit or all of them the total limit.
    QHash<QString, QByteArray> readArchive(
        const QByteArray& data, const std::function<bool(const QString&)>& wanted, const Conversion& conversion)
    {
        QHash<QString, QByteArray> parts;
        QString error;
        if (!ReadArchiveParts(data, wanted, kLongestPart, conversion.limits.archiveBytes, parts, &error)
            && conversion.why)
            *conversion.why = error;
        return parts;
    }

    // What is wrong with an XML part once it has been read, empty when nothing is: a part that breaks
    // off or holds a fault is damaged, and its text up to there is not the document (an empty part is no
    // fault of the XML: it holds no text).
    QString xmlFault(const QXmlStreamReader& r, const QByteArray& xml)
    {
        if (!r.hasError() || (r.error() == QXmlStreamReader::PrematureEndOfDocumentError && xml.trimmed().isEmpty()))
            return QString();
        return QCoreApplication::translate("vx::DocumentConversion", "%1 (line %2)")
            .arg(r.errorString())
            .arg(r.lineNumber());
    }

    // "Its part ... is damaged": the reason a document whose XML part holds a fault is not read.
    bool damagedPart(const QString& part, const QString& fault, QString* why)
    {
        if (why)
            *why = QCoreApplication::translate("vx::DocumentConversion", "its part %1 is damaged: %2").arg(part, fault);
        return false;
    }

    // The paragraphs of an office XML part: `paragraph` elements end lines, `text` elements give their
    // text, `tab` a TAB, `lineBreak` a line break and `space` (with its "c" count) blanks. A fault of the
    // XML goes to `fault`.
    QString officeXmlText(const QByteArray& xml, QString& fault, QLatin1StringView paragraph, QLatin1StringView text,
        QLatin1StringView tab, QLatin1StringView lineBreak, QLatin1StringView space = QLatin1StringView())
    {
        QString out;
        QXmlStreamReader r(xml);
        int depth = 0; // inside text elements
        while (!r.atEnd()) {
            const auto t = r.readNext();
            if (t == QXmlStreamReader::StartElement) {
                const QString q = r.qualifiedName().toString();
                if (q == text)
                    ++depth;
                else if (q == tab)
                    out += QLatin1Char('\t');
                else if (q == lineBreak)
                    out += QLatin1Char('\n');
                else if (!space.isEmpty() && q == space)
                    out += QString(
                        std::max(1, r.attributes().value(QLatin1String("text:c")).toInt()), QLatin1Char(' '));
            } else if (t == QXmlStreamReader::EndElement) {
                const QString q = r.qualifiedName().toString();
                if (q == text)
                    --depth;
                else if (q == paragraph)
                    out += QLatin1Char('\n');
            } else if (t == QXmlStreamReader::Characters && (depth > 0 || text.isEmpty())) {
                out += r.text();
            }
        }
        fault = xmlFault(r, xml);
        return out;
    }

    // OpenDocument text has its words in "text:p" and "text:h" directly.
    QString odtText(const QByteArray& xml, QString& fault)
    {
        QString out;
        QXmlStreamReader r(xml);
        int inText = 0;
        int notes = 0;
        while (!r.atEnd()) {
            const auto t = r.readNext();
            const QString q = r.qualifiedName().toString();
            if (t == QXmlStreamReader::StartElement) {
                if (q == QLatin1String("text:p") || q == QLatin1String("text:h"))
                    ++inText;
                else if (q == QLatin1String("text:note"))
                    ++notes;
                else if (q == QLatin1String("text:tab"))
                    out += QLatin1Char('\t');
                else if (q == QLatin1String("text:line-break"))
                    out += QLatin1Char('\n');
                else if (q == QLatin1String("text:s"))
                    out += QString(
                        std::max(1, r.attributes().value(QLatin1String("text:c")).toInt()), QLatin1Char(' '));
            } else if (t == QXmlStreamReader::EndElement) {
                if (q == QLatin1String("text:p") || q == QLatin1String("text:h")) {
                    --inText;
                    if (notes == 0)
                        out += QLatin1Char('\n');
                } else if (q == QLatin1String("text:note")) {
                    --notes;
                }
            } else if (t == QXmlStreamReader::Characters && inText > 0 && notes == 0) {
                out += r.text();
            }
        }
        fault = xmlFault(r, xml);
        return out;
    }

    // The speaker notes of one notes page: the text of each of its shapes, one paragraph a line; a shape
    // whose whole text is a whole number (the slide number) adds nothing. A slide-number field reads as
    // the slide's number, whatever text it was saved with.
    QString notesPageText(const QByteArray& xml, int slideNumber, QString& fault)
    {
        QString out;
        QString shape;
        QXmlStreamReader r(xml);
        int shapes = 0; // depth of "p:sp" elements
        int text = 0; // inside "a:t"
        int numberField = 0; // inside a slide-number field
        while (!r.atEnd()) {
            const auto t = r.readNext();
            if (t == QXmlStreamReader::StartElement) {
                const QStringView q = r.qualifiedName();
                if (q == QLatin1String("p:sp")) {
                    if (shapes++ == 0)
                        shape.clear();
                } else if (q == QLatin1String("a:fld")
                    && r.attributes()
                            .value(QLatin1String("type"))
                            .compare(QLatin1String("slidenum"), Qt::CaseInsensitive)
                        == 0) {
                    if (numberField++ == 0 && shapes > 0)
                        shape += QString::number(slideNumber);
                } else if (q == QLatin1String("a:t")) {
                    ++text;
                } else if (shapes > 0 && q == QLatin1String("a:tab")) {
                    shape += QLatin1Char('\t');
                } else if (shapes > 0 && q == QLatin1String("a:br")) {
                    shape += QLatin1Char('\n');
                }
            } else if (t == QXmlStreamReader::EndElement) {
                const QStringView q = r.qualifiedName();
                if (q == QLatin1String("a:t")) {
                    --text;
                } else if (q == QLatin1String("a:fld") && numberField > 0) {
                    --numberField;
                } else if (shapes > 0 && q == QLatin1String("a:p")) {
                    shape += QLatin1Char('\n');
                } else if (q == QLatin1String("p:sp") && shapes > 0 && --shapes == 0) {
                    bool number = false;
                    shape.trimmed().toLongLong(&number);
                    if (!number && !shape.trimmed().isEmpty())
                        out += shape;
                }
            } else if (t == QXmlStreamReader::Characters && text > 0 && shapes > 0 && numberField == 0) {
                shape += r.text();
            }
        }
        fault = xmlFault(r, xml);
        return out;
    }

    // The notes page of a slide, through the slide's relationships ("../notesSlides/notesSlide3.xml" is
    // "ppt/notesSlides/notesSlide3.xml"); empty when the slide has none.
    QString notesPartOfSlide(const QHash<QString, QByteArray>& parts, const QString& slide)
    {
        const qsizetype slash = slide.lastIndexOf(QLatin1Char('/'));
        const QString folder = slide.left(slash + 1);
        QXmlStreamReader r(
            parts.value(folder + QStringLiteral("_rels/") + slide.mid(slash + 1) + QStringLiteral(".rels")));
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("Relationship"))
                continue;
            const auto a = r.attributes();
            if (!a.value(QLatin1String("Type")).endsWith(QLatin1String("/notesSlide")))
                continue;
            const QString target = a.value(QLatin1String("Target")).toString();
            // Only names inside the archive's "ppt/" folder; the part is then looked up by that name.
            const QString path = QDir::cleanPath(target.startsWith(QLatin1Char('/')) ? target.mid(1) : folder + target);
            return path.startsWith(QLatin1String("ppt/")) ? path : QString();
        }
        return QString();
    }

    // The number in a part name ("ppt/slides/slide12.xml" -> 12), for slide order.
    int partNumber(const QString& name)
    {
        static const QRegularExpression digits(QStringLiteral("(\\d+)\\.xml$"));
        return digits.match(name).captured(1).toInt();
    }

    QString joinedParagraphs(QString text)
    {
        while (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text;
    }

    // Why a document is not laid out: its text (or file) is larger than the editor takes.
    QString tooLargeToLayOut(bool text, qint64 size, const ReadLimits& limits)
    {
        const QString beyond = SizeBeyondLimitText(size, limits.editorBytes, kLargestEditedSetting);
        return text ? QCoreApplication::translate("vx::DocumentConversion", "its text has %1").arg(beyond)
                    : QCoreApplication::translate("vx::DocumentConversion", "it has %1").arg(beyond);
    }

    // The text as the document; a text beyond the largest edited document is refused (laid out, it would
    // take many times its size).
    bool setPlainText(QTextDocument& document, const QString& text, const ReadLimits& limits, QString* why)
    {
        if (qint64(text.size()) > limits.editorBytes) {
            if (why)
                *why = tooLargeToLayOut(true, text.size(), limits);
            return false;
        }
        document.setPlainText(text);
        return !document.isEmpty() && document.characterCount() > 1;
    }

    // The HTML of the chapters of an EPUB book, in the order of its spine.
    QString epubHtml(const QHash<QString, QByteArray>& parts, const Conversion& conversion)
    {
        QString opf;
        {
            QXmlStreamReader r(parts.value(QStringLiteral("META-INF/container.xml")));
            while (!r.atEnd())
                if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("rootfile"))
                    opf = r.attributes().value(QLatin1String("full-path")).toString();
        }
        const QString folder
            = opf.contains(QLatin1Char('/')) ? opf.left(opf.lastIndexOf(QLatin1Char('/')) + 1) : QString();
        QHash<QString, QString> manifest;
        QStringList spine;
        QXmlStreamReader r(parts.value(opf));
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = r.attributes();
            if (r.name() == QLatin1String("item"))
                manifest.insert(a.value(QLatin1String("id")).toString(), a.value(QLatin1String("href")).toString());
            else if (r.name() == QLatin1String("itemref"))
                spine << a.value(QLatin1String("idref")).toString();
        }
        QString html;
        for (const QString& id : spine) {
            const QString href = QUrl::fromPercentEncoding(manifest.value(id).toUtf8());
            // Only parts of the archive itself, by their names; nothing outside is reached.
            const QByteArray chapter = parts.value(folder + href);
            if (!chapter.isEmpty())
                html += QString::fromUtf8(chapter);
            if (!conversion.inTime())
                return QString();
        }
        return html;
    }

    // The HTML into the document through the one bounded path; false, with the reason, when the
    // conversion ran out of time before the document was laid out.
    bool setHtml(QTextDocument& document, const QString& html, const Conversion& conversion)
    {
        if (SetBoundedHtml(document, html, conversion.deadline))
            return true;
        conversion.inTime(); // gives the reason
        return false;
    }
} // namespace

DocumentConversionSettings WithProgramFolders(DocumentConversionSettings settings, const ProgramState& program)
{
    settings.programFolder = program.ProgramFolder;
    settings.workFolder = program.WorkFolder;
    settings.workFolderUsable = program.WorkFolderUsable;
    return settings;
}

bool IsPictureFile(const QString& fileName)
{
    static const QStringList pictures { "BMP", "JPG", "JPEG", "WMF", "GIF", "PNG" };
    return pictures.contains(QFileInfo(fileName).suffix().toUpper());
}

bool IsRtfDocFile(const QString& fileName)
{
    if (QFileInfo(fileName).suffix().toUpper() != QLatin1String("DOC"))
        return false;
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) && f.read(20).contains("rtf1");
}

bool ConvertDocumentData(
    const QByteArray& data, const QString& extension, QTextDocument& document, const ReadLimits& limits, QString* why)
{
    document.clear();
    // Every conversion lays the document out whole, at many times its size (a file of empty paragraphs
    // at some hundred times): what the editor would not take is not read.
    if (data.size() > limits.editorBytes) {
        if (why)
            *why = tooLargeToLayOut(false, data.size(), limits);
        return false;
    }
    const Conversion conversion { limits, QDeadlineTimer(std::chrono::seconds(limits.conversionSeconds)), why };
    const QString ext = extension.toUpper();
    if (ext == QLatin1String("RTF") || (ext == QLatin1String("DOC") && data.left(20).contains("rtf1"))) {
        readRtf(data, &document);
        return document.characterCount() > 1;
    }
    if (ext == QLatin1String("TXT"))
        return setPlainText(document, DecodeTextFile(data), limits, why);
    if (ext == QLatin1String("HTM") || ext == QLatin1String("HTML") || ext == QLatin1String("XHTML")) {
        // Qt's HTML reader runs no scripts and fetches nothing: pictures not in the document stay out.
        if (!setHtml(document, DecodeTextFile(data), conversion))
            return false;
        return document.characterCount() > 1 && !document.toPlainText().trimmed().isEmpty();
    }
    if (ext == QLatin1String("MHT") || ext == QLatin1String("MHTML")) {
        // A web page saved whole is a MIME message: its HTML part, decoded with the charset the part
        // names, is read as an HTML document; the pictures beside it stay out.
        MailMessage page;
        if (!page.load(data)) {
            if (why)
                *why = QCoreApplication::translate("vx::DocumentConversion", "it is no MIME message that can be read");
            return false;
        }
        bool isHtml = false;
        const QString html = page.body(false, &isHtml);
        if (!isHtml) {
            if (why)
                *why = page.nestedTooDeep()
                    ? QCoreApplication::translate(
                        "vx::DocumentConversion", "its MIME parts are nested deeper than %1 levels")
                          .arg(kDeepestMimeNesting)
                    : QCoreApplication::translate("vx::DocumentConversion",
                        "it holds no HTML part (looked for in the page and two levels of its multiparts)");
            return false;
        }
        if (!setHtml(document, html, conversion))
            return false;
        return document.characterCount() > 1 && !document.toPlainText().trimmed().isEmpty();
    }
    if (ext == QLatin1String("DOCX")) {
        const auto parts = readArchive(
            data, [](const QString& n) { return n == QLatin1String("word/document.xml"); }, conversion);
        QString fault;
        const QString text = officeXmlText(parts.value(QStringLiteral("word/document.xml")), fault,
            QLatin1StringView("w:p"), QLatin1StringView("w:t"), QLatin1StringView("w:tab"), QLatin1StringView("w:br"));
        if (!fault.isEmpty())
            return damagedPart(QStringLiteral("word/document.xml"), fault, why);
        return setPlainText(document, joinedParagraphs(text), limits, why);
    }
    if (ext == QLatin1String("ODT")) {
        const auto parts = readArchive(
            data, [](const QString& n) { return n == QLatin1String("content.xml"); }, conversion);
        QString fault;
        const QString text = odtText(parts.value(QStringLiteral("content.xml")), fault);
        if (!fault.isEmpty())
            return damagedPart(QStringLiteral("content.xml"), fault, why);
        return setPlainText(document, joinedParagraphs(text), limits, why);
    }
    if (ext == QLatin1String("PPTX")) {
        // The slides with their speaker notes: each slide's text, then its notes page.
        const auto isSlide = [](const QString& n) {
            return n.startsWith(QLatin1String("ppt/slides/slide")) && n.endsWith(QLatin1String(".xml"));
        };
        const auto parts = readArchive(
            data,
            [&](const QString& n) {
                return isSlide(n)
                    || (n.startsWith(QLatin1String("ppt/slides/_rels/")) && n.endsWith(QLatin1String(".rels")))
                    || (n.startsWith(QLatin1String("ppt/notesSlides/")) && n.endsWith(QLatin1String(".xml")));
            },
            conversion);
        QStringList names;
        for (auto it = parts.cbegin(); it != parts.cend(); ++it)
            if (isSlide(it.key()))
                names << it.key();
        std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return partNumber(a) < partNumber(b); });
        QString text;
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (!conversion.inTime())
                return false;
            QString fault;
            text += officeXmlText(parts.value(names.at(i)), fault, QLatin1StringView("a:p"), QLatin1StringView("a:t"),
                QLatin1StringView("a:tab"), QLatin1StringView("a:br"));
            if (!fault.isEmpty())
                return damagedPart(names.at(i), fault, why);
            const QString notes = notesPartOfSlide(parts, names.at(i));
            if (!notes.isEmpty()) {
                text += notesPageText(parts.value(notes), int(i) + 1, fault);
                if (!fault.isEmpty())
                    return damagedPart(notes, fault, why);
            }
        }
        return setPlainText(document, joinedParagraphs(text), limits, why);
    }
    if (ext == QLatin1String("XPS")) {
        QStringList leftOut;
        QString text = LoadXpsDocument(data, limits.archiveBytes, why, &leftOut);
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        const bool read = setPlainText(document, text, limits, why);
        // The pages left out are told whether the others gave text or not, unless a limit refused the whole.
        if (why && !leftOut.isEmpty() && (read || why->isEmpty()))
            *why = leftOut.join(QLatin1String("; "));
        return read;
    }
    if (ext == QLatin1String("EPUB")) {
        const auto parts = readArchive(
            data,
            [](const QString& n) {
                static const QStringList kept { "xml", "opf", "html", "htm", "xhtml" };
                return kept.contains(QFileInfo(n).suffix().toLower());
            },
            conversion);
        // The chapters' nesting is bounded together: elements one leaves open go on in the next.
        if (!setHtml(document, epubHtml(parts, conversion), conversion))
            return false;
        return !document.toPlainText().trimmed().isEmpty();
    }
    return false;
}

ConversionProgress ReporterProgress(WorkReporter& reporter)
{
    return [&reporter](const QString& text, double percent) { reporter.progress(text, false, percent); };
}

namespace
{
    bool convertFile(QTextDocument& document, const QString& fileName, bool removePictures,
        const DocumentConversionSettings& s, const ConversionProgress& progress, QString* why, OldDocumentBatch* batch);
} // namespace

bool ConvertDocumentFile(QTextDocument& document, const QString& fileName, bool removePictures,
    const DocumentConversionSettings& settings, const ConversionProgress& progress, QString* why,
    OldDocumentBatch* batch)
{
    try {
        return convertFile(document, fileName, removePictures, settings, progress, why, batch);
    } catch (const std::bad_alloc&) {
        // The document's memory is given back as the conversion unwinds; the program goes on.
        document.clear();
        if (why)
            *why = OutOfMemoryMessage(fileName);
        return false;
    }
}

namespace
{
    bool convertFile(QTextDocument& document, const QString& fileName, bool removePictures,
        const DocumentConversionSettings& s, const ConversionProgress& progress, QString* why, OldDocumentBatch* batch)
    {
        document.clear();
        if (IsPictureFile(fileName))
            return false;
        const QString ext = QFileInfo(fileName).suffix().toUpper();
        bool ok = false;
        if (ext == QLatin1String("PDF")) {
            // Rich text through the helper unless the fast plain-text reading was chosen; the plain text
            // whenever the conversion gives nothing.
            if (!s.fastPdf) {
                ok = ConvertPdfWithTool(fileName, document, s, progress);
                if (!s.batchActive && progress)
                    progress(QString(), 0);
            }
            if (!ok) {
                QString failure;
                QString text = ConvertPdfToText(fileName, s.programFolder,
                    s.workFolderUsable ? s.workFolder : QString(), kPdfToTextTimeoutMs, &failure);
                if (text.startsWith(QLatin1String("ERROR! Cannot import"))) {
                    if (why)
                        *why = QStringLiteral("%1: %2").arg(fileName, failure);
                    return false;
                }
                text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
                QString reason;
                ok = setPlainText(document, joinedParagraphs(text), s.limits, &reason);
                if (!ok && why && !reason.isEmpty())
                    *why = QStringLiteral("%1: %2").arg(fileName, reason);
            }
        } else if (IsOldDocumentFormat(ext) && !IsRtfDocFile(fileName)) {
            ok = ConvertOldDocument(fileName, document, batch);
        } else {
            QFile f(fileName);
            if (!f.open(QIODevice::ReadOnly))
                return false;
            if (f.size() > s.limits.fileBytes) {
                if (why)
                    *why = TooLargeMessage(fileName, f.size(), s.limits.fileBytes, kLargestFileSetting);
                return false;
            }
            if (f.size() > s.limits.editorBytes) {
                if (why)
                    *why = TooLargeMessage(fileName, f.size(), s.limits.editorBytes, kLargestEditedSetting);
                return false;
            }
            QString reason;
            ok = ConvertDocumentData(f.readAll(), ext, document, s.limits, &reason);
            // With a document read, the reason tells what was left out of it.
            if (why && !reason.isEmpty())
                *why = QStringLiteral("%1: %2").arg(fileName, reason);
        }
        if (!ok)
            return false;
        if (s.removeFormatting) {
            // Plain text in the one font every plain document of a project shows.
            document.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
            document.setPlainText(document.toPlainText());
        } else if (removePictures || s.removeImages) {
            // Pictures are object characters in the text; each goes with its character.
            QTextCursor c(&document);
            while (!(c = document.find(QString(QChar::ObjectReplacementCharacter), c)).isNull())
                c.removeSelectedText();
        }
        return document.characterCount() > 1;
    }
} // namespace

} // namespace vx
