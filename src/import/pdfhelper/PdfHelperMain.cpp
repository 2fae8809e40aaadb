// The program's PDF helper, run as a process of its own so that a damaged PDF never takes the program
// down: the plain text of a PDF into a file, or the PDF converted to rich text and sent page by page
// over the messenger (the protocol is in import/PdfToolProtocol.h); started without arguments, the
// document conversion wizard.
#include "common/files/AtomicFile.h"
#include "common/messenger/AppMessenger.h"
#include "import/ConversionWizard.h"
#include "import/DocumentConversion.h"
#include "import/DocumentListImport.h"
#include "import/PdfToolProtocol.h"
#include "import/pdfhelper/PdfReading.h"
#include "import/ui/pdfhelper/ConversionWizardWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <poppler/cpp/poppler-document.h>

#include <cstdio>

namespace
{

int writePlainText(const QString& pdf, const QString& output)
{
    QString error;
    const auto doc = vx::OpenPdfFile(pdf, &error);
    if (!doc) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QByteArray text = vx::PdfPlainText(*doc);
    vx::AtomicFile out(output);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        std::fprintf(stderr, "%s cannot be written\n", qPrintable(output));
        return 1;
    }
    return 0;
}

int convertOverMessenger(const QString& pdf, int handle)
{
    vx::AppMessenger messenger;
    messenger.setId(vx::kPdfToolMessengerId);
    messenger.setListen(true);
    messenger.Start();
    QString error;
    const auto doc = vx::OpenPdfFile(pdf, &error);
    if (!doc) {
        messenger.sendCopyDataText(handle, vx::kPdfToolErrorRecord, error);
        return 1;
    }
    const QString name = QFileInfo(pdf).fileName();
    const QByteArray rtf = vx::PdfAsRtf(*doc, [&](int page, int count) {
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
    vx::QuietPdfLibrary();
    QString settings = qEnvironmentVariable(vx::kConversionSettingsVariable);
    if (settings.isEmpty())
        settings = QCoreApplication::applicationDirPath() + QStringLiteral("/RAVOZEZ.INI");
    vx::ConversionWizardWindow window(settings, [](const QString& file, vx::OldDocumentBatch& batch) {
        if (QFileInfo(file).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
            return vx::ReadDocumentAsRtf(file, vx::DocumentConversionSettings(), {}, &batch);
        QString error;
        const auto doc = vx::OpenPdfFile(file, &error);
        return doc ? vx::PdfAsRtf(*doc) : QByteArray();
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
    vx::QuietPdfLibrary();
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
