// Older document files through Debian's converters.
#include "import/OldDocumentFormats.h"

#include "import/DocumentConversion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

#include <csignal>
#include <unistd.h>

namespace vx
{

namespace
{
    constexpr qint64 kLargestOutput = qint64(256) << 20;

    int& timeLimit()
    {
        static int ms = 120000;
        return ms;
    }

    // Runs the converter in the private folder; its standard output is the result. The converter
    // leads a process group of its own so that at the limit whatever it started goes with it.
    bool runConverter(
        const QString& program, const QStringList& arguments, const QTemporaryDir& folder, QByteArray& output)
    {
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return false;
        QProcess p;
        p.setWorkingDirectory(folder.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Converters that keep settings (LibreOffice) keep them in the private folder, not the user's.
        env.insert(QStringLiteral("HOME"), folder.path());
        env.insert(QStringLiteral("TMPDIR"), folder.path());
        p.setProcessEnvironment(env);
        p.setStandardErrorFile(QProcess::nullDevice());
        p.setChildProcessModifier([] { ::setpgid(0, 0); });
        p.start(path, arguments);
        if (!p.waitForStarted(10000))
            return false;
        QElapsedTimer timer;
        timer.start();
        bool stopped = false;
        while (!p.waitForFinished(50)) {
            output += p.readAllStandardOutput();
            if (timer.elapsed() > timeLimit() || output.size() > kLargestOutput) {
                stopped = true;
                break;
            }
        }
        if (stopped || p.state() != QProcess::NotRunning) {
            const pid_t group = pid_t(p.processId());
            if (group > 0)
                ::kill(-group, SIGKILL);
            p.kill();
            p.waitForFinished(5000);
            return false;
        }
        output += p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QByteArray readOutputFile(const QString& path);

    // LibreOffice, when installed, converts the file into the private folder (with a settings profile of
    // its own there) into a format the program reads itself.
    bool convertWithLibreOffice(
        const QString& input, const QString& format, const QTemporaryDir& folder, QTextDocument& document)
    {
        QByteArray output;
        if (!runConverter(QStringLiteral("soffice"),
                { QStringLiteral("-env:UserInstallation=")
                        + QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString(),
                    QStringLiteral("--headless"), QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
                    folder.filePath(QStringLiteral("out")), input },
                folder, output))
            return false;
        const QString converted
            = folder.filePath(QStringLiteral("out/") + QFileInfo(input).completeBaseName() + QLatin1Char('.') + format);
        return ConvertDocumentData(readOutputFile(converted), format, document);
    }

    QByteArray readOutputFile(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || f.size() > kLargestOutput)
            return QByteArray();
        return f.readAll();
    }
} // namespace

bool IsOldDocumentFormat(const QString& extension)
{
    return !OldFormatConverter(extension).isEmpty();
}

QString OldFormatConverter(const QString& extension)
{
    const QString ext = extension.toUpper();
    if (ext == QLatin1String("DOC"))
        return QStringLiteral("wvHtml");
    if (ext == QLatin1String("PPT"))
        return QStringLiteral("catppt");
    if (ext == QLatin1String("WPD"))
        return QStringLiteral("wpd2html");
    if (ext == QLatin1String("WRI"))
        return QStringLiteral("soffice");
    return QString();
}

void SetOldFormatTimeLimit(int milliseconds)
{
    timeLimit() = std::max(1, milliseconds);
}

bool ConvertOldDocument(const QString& fileName, QTextDocument& document)
{
    document.clear();
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    const QString program = OldFormatConverter(ext);
    const QString input = QFileInfo(fileName).absoluteFilePath();
    if (program.isEmpty() || !QFileInfo(input).isFile())
        return false;
    QTemporaryDir folder;
    if (!folder.isValid())
        return false;
    QByteArray output;
    if (ext == QLatin1String("DOC")) {
        // wvHtml writes the page and its pictures into the target folder, as UTF-8. It writes characters
        // outside the basic plane as broken bytes: those become nothing rather than spoiling the text.
        if (runConverter(program,
                { QStringLiteral("--charset=utf-8"), QStringLiteral("--targetdir=") + folder.path(), input,
                    QStringLiteral("document.html") },
                folder, output)) {
            QString html = QString::fromUtf8(readOutputFile(folder.filePath(QStringLiteral("document.html"))));
            html.remove(QChar::ReplacementCharacter);
            if (ConvertDocumentData(html.toUtf8(), QStringLiteral("HTML"), document))
                return true;
        }
        return convertWithLibreOffice(input, QStringLiteral("docx"), folder, document);
    }
    if (ext == QLatin1String("PPT")) {
        // catppt reads the slide texts that PowerPoint itself lists; files of other writers keep their
        // texts in the shapes only, which LibreOffice reads when it is installed.
        if (runConverter(program, { QStringLiteral("-d"), QStringLiteral("utf-8"), input }, folder, output)) {
            output.replace('\f', '\n');
            if (ConvertDocumentData(output, QStringLiteral("TXT"), document))
                return true;
        }
        return convertWithLibreOffice(input, QStringLiteral("pptx"), folder, document);
    }
    if (ext == QLatin1String("WPD")) {
        if (!runConverter(program, { input }, folder, output))
            return false;
        return ConvertDocumentData(output, QStringLiteral("HTML"), document);
    }
    return convertWithLibreOffice(input, QStringLiteral("docx"), folder, document);
}

} // namespace vx
