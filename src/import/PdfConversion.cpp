// A PDF file as rich text through the program's PDF helper and the messenger.
#include "import/PdfConversion.h"

#include "common/files/ChildProcess.h"
#include "common/files/FileUtils.h"
#include "common/messenger/AppMessenger.h"
#include "common/richtext/RtfReader.h"
#include "import/DocumentConversion.h"
#include "import/PdfToolProtocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTextDocument>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace vx
{

namespace
{
    // After the helper ended, frames it sent may still wait in the sockets for this long.
    constexpr int kDrainMs = 500;

    int& pdfTimeLimit()
    {
        static int ms = 120000;
        return ms;
    }

    // The conversion under way. Frames count only when they come from the process it started: a
    // messenger handle carries its process id in its upper bits.
    struct PdfJob {
        bool active = false;
        bool done = false;
        bool subscribed = false;
        quint32 processBits = 0;
        QString reply;
        QString baseLine;
        // Where the helper's pages are shown while this conversion runs (the messenger's callbacks
        // carry no data of their own).
        const ConversionProgress* progress = nullptr;
    };
    PdfJob& conversion()
    {
        static PdfJob c;
        return c;
    }

    bool fromHelper(int senderHandle)
    {
        const PdfJob& c = conversion();
        return c.active && c.processBits != 0 && (quint32(senderHandle) >> 8) == c.processBits;
    }

    AppMessenger* messenger()
    {
        static QPointer<AppMessenger> m;
        if (m || !QCoreApplication::instance())
            return m;
        m = new AppMessenger(QCoreApplication::instance());
        m->setHeartbeatOn(false);
        m->setListen(true);
        m->OnSubscribe = [](int id, int handle) {
            if (id == kPdfToolMessengerId && fromHelper(handle))
                conversion().subscribed = true;
        };
        m->OnHeartbeatTimeout = [](int id) {
            if (id == kPdfToolMessengerId && conversion().active && conversion().subscribed)
                conversion().done = true;
        };
        m->OnErrorA = [](const QString&, int handle) {
            if (fromHelper(handle))
                conversion().done = true;
        };
        m->OnReceiveStringA = [](const QString& text, int handle) {
            if (!fromHelper(handle))
                return;
            conversion().reply = text;
            conversion().done = true;
        };
        m->OnUpdateA = [](const QString& text, int handle) {
            if (!fromHelper(handle))
                return;
            const QStringList fields = text.split(kPdfToolFieldSeparator);
            const int page = fields.value(1).toInt();
            const int count = fields.value(2).toInt();
            const PdfJob& c = conversion();
            if (count > 0 && c.progress && *c.progress)
                (*c.progress)(c.baseLine
                        + QCoreApplication::translate("vx::PdfConversion", "  (%1 of %2 pages)").arg(page).arg(count),
                    100.0 * page / count);
        };
        m->Start();
        return m;
    }
} // namespace

void SetPdfConversionTimeLimit(int milliseconds)
{
    pdfTimeLimit() = std::max(1, milliseconds);
}

int PdfConversionTimeLimit()
{
    return pdfTimeLimit();
}

int PdfConversionMessengerHandle()
{
    AppMessenger* m = messenger();
    return m ? m->Handle() : 0;
}

bool ConvertPdfWithTool(const QString& pdfFile, QTextDocument& document, const DocumentConversionSettings& s,
    const ConversionProgress& progress)
{
    document.clear();
    const QString helper = s.programFolder + QLatin1String(PdfToTextToolName);
    AppMessenger* m = messenger();
    if (!m || m->Handle() == 0 || !QFileInfo(helper).isExecutable() || conversion().active)
        return false;
    const QString flag = s.removeImages || s.removeFormatting ? QStringLiteral("1") : QStringLiteral("0");

    QProcess process;
    // An argument vector, never a shell: any path reaches the helper as it is. The helper leads a
    // process group of its own, so that stopping it at the limit stops whatever it started too, and it
    // ends with this program should this one be killed.
    process.setProgram(helper);
    process.setArguments({ QString::fromLatin1(kPdfToolConvertSwitch), QFileInfo(pdfFile).absoluteFilePath(),
        QString::number(m->Handle()), flag });
    process.setWorkingDirectory(s.workFolder.isEmpty() ? QDir::tempPath() : s.workFolder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setChildProcessModifier(ChildInOwnGroupEndingWithUs());

    PdfJob& c = conversion();
    c = PdfJob();
    c.baseLine = s.progressText;
    process.start();
    if (!process.waitForStarted(10000))
        return false;
    c.active = true;
    c.progress = &progress;
    c.processBits = quint32(process.processId()) & 0x3FFFFF;
    if (progress)
        progress(c.baseLine, 0);

    QElapsedTimer timer;
    timer.start();
    qint64 endedAt = -1;
    while (!c.done && timer.elapsed() < pdfTimeLimit()) {
        QThread::msleep(20);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (process.state() == QProcess::NotRunning) {
            if (endedAt < 0)
                endedAt = timer.elapsed();
            else if (timer.elapsed() - endedAt > kDrainMs)
                break;
        }
    }
    if (process.state() != QProcess::NotRunning) {
        const pid_t group = pid_t(process.processId());
        if (group > 0)
            ::kill(-group, SIGKILL);
        process.kill();
        process.waitForFinished(5000);
    }
    const QString reply = c.reply;
    c = PdfJob();
    if (reply.isEmpty())
        return false;
    readRtf(reply.toUtf8(), &document);
    return document.characterCount() > 1;
}

} // namespace vx
