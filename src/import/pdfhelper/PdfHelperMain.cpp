// The program's PDF helper, run as a process of its own so that a damaged PDF never takes the program
// down: the plain text of a PDF into a file, or the PDF converted to rich text and sent page by page
// over the messenger (the protocol is in import/PdfToolProtocol.h); started without arguments, the
// document conversion wizard.
#include "common/files/AtomicFile.h"
#include "common/messenger/AppMessenger.h"
#include "common/richtext/RtfWriter.h"
#include "import/ConversionWizard.h"
#include "import/DocumentListImport.h"
#include "import/PdfToolProtocol.h"
#include "import/pdfhelper/ConversionWizardWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace
{

void quietPoppler(const std::string&, void*) { }

std::unique_ptr<poppler::document> openPdf(const QString& path, QString* error)
{
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(QFile::encodeName(path).toStdString()));
    if (!doc) {
        *error = QStringLiteral("%1 is no PDF file that can be read.").arg(QFileInfo(path).fileName());
        return nullptr;
    }
    if (doc->is_locked()) {
        *error = QStringLiteral("%1 is protected by a password.").arg(QFileInfo(path).fileName());
        return nullptr;
    }
    return doc;
}

// The text of one page in reading order, its lines ended by line feeds.
QString pageText(const poppler::document& doc, int index)
{
    std::unique_ptr<poppler::page> page(doc.create_page(index));
    if (!page)
        return QString();
    const poppler::byte_array bytes
        = page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
    QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\f'), QLatin1Char('\n'));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

int writePlainText(const QString& pdf, const QString& output)
{
    QString error;
    const auto doc = openPdf(pdf, &error);
    if (!doc) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QByteArray text;
    for (int i = 0; i < doc->pages(); ++i) {
        const QString page = pageText(*doc, i);
        if (!page.isEmpty())
            text += page.toUtf8() + '\n';
    }
    vx::AtomicFile out(output);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        std::fprintf(stderr, "%s cannot be written\n", qPrintable(output));
        return 1;
    }
    return 0;
}

// The rich text of a PDF, each page on a new page; onPage(page from 1, count) before each page.
QByteArray pdfAsRtf(const poppler::document& doc, const std::function<void(int, int)>& onPage)
{
    const int count = doc.pages();
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int i = 0; i < count; ++i) {
        if (onPage)
            onPage(i + 1, count);
        const QStringList lines = pageText(doc, i).split(QLatin1Char('\n'));
        for (int l = 0; l < lines.size(); ++l) {
            if (!document.isEmpty() || l > 0 || i > 0) {
                QTextBlockFormat format;
                // Each page starts on a new page of the document.
                if (l == 0)
                    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                cursor.insertBlock(format);
            }
            cursor.insertText(lines.at(l));
        }
    }
    return vx::writeRtf(document);
}

int convertOverMessenger(const QString& pdf, int handle)
{
    vx::AppMessenger messenger;
    messenger.setId(vx::kPdfToolMessengerId);
    messenger.setListen(true);
    messenger.Start();
    QString error;
    const auto doc = openPdf(pdf, &error);
    if (!doc) {
        messenger.sendCopyDataText(handle, vx::kPdfToolErrorRecord, error);
        return 1;
    }
    const QString name = QFileInfo(pdf).fileName();
    const QByteArray rtf = pdfAsRtf(*doc, [&](int page, int count) {
        messenger.sendCopyDataText(handle, vx::kPdfToolUpdateRecord,
            name + vx::kPdfToolFieldSeparator + QString::number(page) + vx::kPdfToolFieldSeparator
                + QString::number(count));
    });
    if (quint32(rtf.size()) + 1 > vx::kMaxMessengerData) {
        messenger.sendCopyDataText(
            handle, vx::kPdfToolErrorRecord, QStringLiteral("%1 is too long to be sent as rich text.").arg(name));
        return 1;
    }
    messenger.sendCopyDataText(handle, vx::kPdfToolDocumentRecord, QString::fromLatin1(rtf));
    return 0;
}

// Without arguments the helper is the document conversion wizard: documents into a data file, named in
// the settings file the program gave (or "RAVOZEZ.INI" beside the helper).
int runWizard(int argc, char** argv)
{
    QApplication app(argc, argv);
    poppler::set_debug_error_function(&quietPoppler, nullptr);
    QString settings = qEnvironmentVariable(vx::kConversionSettingsVariable);
    if (settings.isEmpty())
        settings = QCoreApplication::applicationDirPath() + QStringLiteral("/RAVOZEZ.INI");
    vx::ConversionWizardWindow window(settings, [](const QString& file) {
        if (QFileInfo(file).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
            return vx::ReadDocumentAsRtf(file);
        QString error;
        const auto doc = openPdf(file, &error);
        return doc ? pdfAsRtf(*doc, {}) : QByteArray();
    });
    return window.exec() == QDialog::Accepted ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 1)
        return runWizard(argc, argv);
    // The helper shows nothing; its documents are laid out without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    poppler::set_debug_error_function(&quietPoppler, nullptr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 3 && args.at(0) == QLatin1String(vx::kPdfToolConvertSwitch)) {
        bool ok = false;
        const int handle = args.at(2).toInt(&ok);
        if (!ok) {
            std::fprintf(stderr, "vxpdftotext: the messenger handle %s is no number\n", qPrintable(args.at(2)));
            return 2;
        }
        return convertOverMessenger(args.at(1), handle);
    }
    if (args.size() == 2)
        return writePlainText(args.at(0), args.at(1));
    std::fprintf(stderr,
        "usage: vxpdftotext <pdf> <output text>\n"
        "       vxpdftotext /PDF2WORD <pdf> <messenger handle> <flag>\n");
    return 2;
}
