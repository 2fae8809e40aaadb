// Older document files through Debian's converters.
#include "import/OldDocumentFormats.h"

#include "common/files/AtomicFile.h"
#include "common/files/ChildProcess.h"
#include "import/DocumentConversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

#include <csignal>
#include <functional>
#include <unistd.h>

namespace vx
{

namespace
{
    constexpr qint64 kLargestOutput = qint64(256) << 20;

    int& converterTimeLimit()
    {
        static int ms = 120000;
        return ms;
    }

    // Runs the converter in the private folder; its standard output is the result. The converter
    // leads a process group of its own so that at the limit, or when `stop` says so, whatever it started
    // goes with it.
    bool runConverter(const QString& program, const QStringList& arguments, const QString& folder, qint64 limit,
        QByteArray& output, const std::function<bool()>& stop = {})
    {
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return false;
        QProcess p;
        p.setWorkingDirectory(folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Converters that keep settings (LibreOffice) keep them in the private folder, not the user's.
        env.insert(QStringLiteral("HOME"), folder);
        env.insert(QStringLiteral("TMPDIR"), folder);
        p.setProcessEnvironment(env);
        p.setStandardErrorFile(QProcess::nullDevice());
        p.setChildProcessModifier(ChildInOwnGroupEndingWithUs());
        p.start(path, arguments);
        if (!p.waitForStarted(10000))
            return false;
        QElapsedTimer timer;
        timer.start();
        bool stopped = false;
        // waitForFinished answers false for a process that has already ended, and the stop check serves
        // the windows' events, among them the converter's end: the state says when it is over.
        while (p.state() != QProcess::NotRunning && !p.waitForFinished(50)) {
            output += p.readAllStandardOutput();
            if (timer.elapsed() > limit || output.size() > kLargestOutput || (stop && stop())) {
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

    QByteArray readOutputFile(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || f.size() > kLargestOutput)
            return QByteArray();
        return f.readAll();
    }

    // What LibreOffice turns a file of this extension into for our own readers; empty: it is not asked.
    QString libreOfficeTarget(const QString& ext)
    {
        if (ext == QLatin1String("PPT"))
            return QStringLiteral("pptx");
        if (ext == QLatin1String("DOC") || ext == QLatin1String("WRI"))
            return QStringLiteral("docx");
        return QString();
    }

    // A new settings profile looks to LibreOffice like one after an upgrade, and on such a start it first
    // runs its graphics self-tests: about ten seconds of processor time a conversion, against one for the
    // conversion itself. The profile is marked as last set up by a version later than any installed, which
    // it compares by number, so that the tests never run. A profile without the mark (it could not be
    // written) converts the same, only more slowly.
    void markProfileAsSetUp(const QString& profile)
    {
        const QString settings = profile + QStringLiteral("/user/registrymodifications.xcu");
        if (QFileInfo::exists(settings) || !QDir().mkpath(profile + QStringLiteral("/user")))
            return;
        AtomicFile f(settings);
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.write(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
            "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
            "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
            "oor:op=\"fuse\"><value>999.9</value></prop></item>\n"
            "</oor:items>\n");
        f.commit();
    }

    // LibreOffice converts the inputs into "out" of the private folder, in one run with a settings profile
    // of its own there. Each input is given under a name of ours ("in/3.ppt", a link to the file), so
    // nothing of the user's path reaches its command line and two files of one name do not meet in
    // "out". The result of input i is its converted file, or empty when LibreOffice made none; files it
    // finished before a failure or the time limit keep their results.
    QStringList convertWithLibreOffice(const QStringList& inputs, const QString& format, const QString& folder,
        qint64 limit, const std::function<bool()>& stop = {})
    {
        QStringList results;
        QStringList arguments { QStringLiteral("-env:UserInstallation=")
                + QUrl::fromLocalFile(folder + QStringLiteral("/profile")).toString(),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
            folder + QStringLiteral("/out") };
        const qsizetype options = arguments.size();
        QDir().mkpath(folder + QStringLiteral("/in"));
        QStringList names;
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            const QString name = QString::number(i);
            const QString link = folder + QStringLiteral("/in/") + name + QLatin1Char('.')
                + QFileInfo(inputs.at(i)).suffix().toLower();
            QFile::remove(link);
            if (QFile::link(inputs.at(i), link) || QFile::copy(inputs.at(i), link)) {
                arguments << link;
                names << name;
            } else {
                names << QString();
            }
        }
        QByteArray output;
        if (arguments.size() > options) {
            markProfileAsSetUp(folder + QStringLiteral("/profile"));
            runConverter(QStringLiteral("soffice"), arguments, folder, limit, output, stop);
        }
        for (const QString& name : names) {
            const QString converted = folder + QStringLiteral("/out/") + name + QLatin1Char('.') + format;
            results << (!name.isEmpty() && QFileInfo(converted).isFile() ? converted : QString());
        }
        return results;
    }

    bool readLibreOfficeResult(const QString& converted, const QString& format, QTextDocument& document)
    {
        return !converted.isEmpty() && ConvertDocumentData(readOutputFile(converted), format, document);
    }

    // The work of a batch for many files can be long: the program's windows stay alive meanwhile, and the
    // Stop of the work it serves ends it (the files not finished then fail).
    bool batchStopRequested(const bool* stop)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return stop && *stop;
    }

    // What the first converter gave back, as our readers take it: the data and its format. False for a
    // kind without a first converter.
    bool firstConverterData(const QString& ext, const QByteArray& output, QByteArray& data, QString& format)
    {
        if (ext == QLatin1String("DOC")) {
            // wvHtml writes characters outside the basic plane as broken bytes: those become nothing rather
            // than spoiling the text.
            QString html = QString::fromUtf8(output);
            html.remove(QChar::ReplacementCharacter);
            data = html.toUtf8();
            format = QStringLiteral("HTML");
            return true;
        }
        if (ext == QLatin1String("PPT")) {
            data = output;
            data.replace('\f', '\n');
            format = QStringLiteral("TXT");
            return true;
        }
        if (ext == QLatin1String("WPD")) {
            data = output;
            format = QStringLiteral("HTML");
            return true;
        }
        return false;
    }

    // The first converter of the file's kind: its output and the format that output is read as. False when
    // the kind has none (".wri"), the converter is missing, or it fails.
    bool runFirstConverter(
        const QString& ext, const QString& input, const QString& folder, QByteArray& data, QString& format)
    {
        QByteArray output;
        if (ext == QLatin1String("DOC")) {
            // wvHtml writes the page and its pictures into the target folder, as UTF-8.
            if (!runConverter(QStringLiteral("wvHtml"),
                    { QStringLiteral("--charset=utf-8"), QStringLiteral("--targetdir=") + folder, input,
                        QStringLiteral("document.html") },
                    folder, converterTimeLimit(), output))
                return false;
            output = readOutputFile(folder + QStringLiteral("/document.html"));
        } else if (ext == QLatin1String("PPT")) {
            // catppt reads the slide texts that PowerPoint itself lists; files of other writers keep their
            // texts in the shapes only, which LibreOffice reads.
            if (!runConverter(QStringLiteral("catppt"), { QStringLiteral("-d"), QStringLiteral("utf-8"), input },
                    folder, converterTimeLimit(), output))
                return false;
        } else if (ext == QLatin1String("WPD")) {
            if (!runConverter(QStringLiteral("wpd2html"), { input }, folder, converterTimeLimit(), output))
                return false;
        } else {
            return false;
        }
        return firstConverterData(ext, output, data, format);
    }

    // The file on its own: the first converter, then LibreOffice when that gives nothing.
    bool convertAlone(const QString& ext, const QString& input, QTextDocument& document)
    {
        QTemporaryDir folder;
        if (!folder.isValid())
            return false;
        QByteArray data;
        QString format;
        if (runFirstConverter(ext, input, folder.path(), data, format) && ConvertDocumentData(data, format, document))
            return true;
        const QString target = libreOfficeTarget(ext);
        if (target.isEmpty())
            return false;
        return readLibreOfficeResult(
            convertWithLibreOffice({ input }, target, folder.path(), converterTimeLimit()).value(0), target, document);
    }
} // namespace

struct OldDocumentBatch::State {
    enum class Step { Unread, FirstConverter, WaitingForLibreOffice, LibreOffice, Done };
    struct Entry {
        Step step = Step::Unread;
        QString result; // the first converter's kept output, or LibreOffice's file (empty: it made none)
        QString format;
    };

    QHash<QString, Entry> entries; // by absolute path
    QStringList order; // the files in the list's order
    std::unique_ptr<QTemporaryDir> folder;
    int folders = 0;
    const bool* stop = nullptr; // the Stop of the work the batch serves (none when null)

    // A new folder of its own for one converter run.
    QString newFolder()
    {
        if (!folder)
            folder = std::make_unique<QTemporaryDir>();
        if (!folder->isValid())
            return QString();
        const QString path = folder->filePath(QString::number(folders++));
        return QDir().mkpath(path) ? path : QString();
    }

    // The first converter on each unread file of the list that LibreOffice turns into `target`; the files
    // waiting for LibreOffice then are converted by one run of it.
    void prepare(const QString& target)
    {
        QTextDocument scratch;
        for (const QString& file : std::as_const(order)) {
            const QString ext = QFileInfo(file).suffix().toUpper();
            if (entries.value(file).step != Step::Unread || libreOfficeTarget(ext) != target)
                continue;
            if (batchStopRequested(stop))
                break;
            Entry& e = entries[file];
            const QString work = newFolder();
            QByteArray data;
            QString format;
            e.step = Step::WaitingForLibreOffice;
            e.format = target;
            if (!work.isEmpty() && runFirstConverter(ext, file, work, data, format)
                && ConvertDocumentData(data, format, scratch)) {
                // Kept on disk until the file is read, so a long list does not sit in memory.
                QFile kept(work + QStringLiteral("/first-output"));
                if (kept.open(QIODevice::WriteOnly) && kept.write(data) == data.size()) {
                    e.step = Step::FirstConverter;
                    e.result = kept.fileName();
                    e.format = format;
                }
            }
        }
        QStringList waiting;
        for (const QString& file : std::as_const(order)) {
            const Entry& e = entries[file];
            if (e.step == Step::WaitingForLibreOffice && e.format == target)
                waiting << file;
        }
        if (waiting.isEmpty())
            return;
        const QString work = newFolder();
        // Two minutes (by default) to start and convert the first file, a quarter of that for each other.
        const qint64 limit = qint64(converterTimeLimit()) + qint64(converterTimeLimit()) * (waiting.size() - 1) / 4;
        const QStringList results = work.isEmpty()
            ? QStringList()
            : convertWithLibreOffice(waiting, target, work, limit, [this] { return batchStopRequested(stop); });
        for (qsizetype i = 0; i < waiting.size(); ++i) {
            Entry& e = entries[waiting.at(i)];
            e.step = Step::LibreOffice;
            e.result = results.value(i);
        }
    }

    bool convert(const QString& input, const QString& ext, QTextDocument& document)
    {
        const Step step = entries.value(input).step;
        if (step == Step::Done)
            return convertAlone(ext, input, document);
        if (step == Step::Unread || step == Step::WaitingForLibreOffice) {
            const QString target = libreOfficeTarget(ext);
            if (step == Step::Unread) {
                QTemporaryDir own;
                QByteArray data;
                QString format;
                if (own.isValid() && runFirstConverter(ext, input, own.path(), data, format)
                    && ConvertDocumentData(data, format, document)) {
                    entries[input].step = Step::Done;
                    return true;
                }
                if (target.isEmpty()) {
                    entries[input].step = Step::Done;
                    return false;
                }
                entries[input] = Entry { Step::WaitingForLibreOffice, QString(), target };
            }
            prepare(target);
        }
        const Entry taken = entries.value(input);
        entries[input] = Entry { Step::Done, QString(), QString() };
        if (taken.step == Step::FirstConverter) {
            const bool ok = ConvertDocumentData(readOutputFile(taken.result), taken.format, document);
            QDir(QFileInfo(taken.result).absolutePath()).removeRecursively();
            return ok;
        }
        const bool ok = readLibreOfficeResult(taken.result, taken.format, document);
        if (!taken.result.isEmpty())
            QFile::remove(taken.result);
        return ok;
    }
};

OldDocumentBatch::OldDocumentBatch(const QStringList& files, const bool* stopFlag)
    : state_(std::make_unique<State>())
{
    state_->stop = stopFlag;
    for (const QString& file : files) {
        const QFileInfo info(file);
        const QString path = info.absoluteFilePath();
        if (!IsOldDocumentFormat(info.suffix()) || state_->entries.contains(path) || !info.isFile()
            || IsRtfDocFile(path))
            continue;
        state_->entries.insert(path, State::Entry());
        state_->order << path;
    }
}

OldDocumentBatch::~OldDocumentBatch() = default;

bool OldDocumentBatch::lists(const QString& absolutePath) const
{
    return state_->entries.contains(absolutePath);
}

bool OldDocumentBatch::convert(const QString& absolutePath, const QString& extension, QTextDocument& document)
{
    return state_->convert(absolutePath, extension, document);
}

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
    converterTimeLimit() = std::max(1, milliseconds);
}

bool ReadOldFormatOutput(const QString& extension, bool libreOffice, const QByteArray& output, QTextDocument& document)
{
    document.clear();
    const QString ext = extension.toUpper();
    if (libreOffice) {
        const QString target = libreOfficeTarget(ext);
        return !target.isEmpty() && ConvertDocumentData(output, target, document);
    }
    QByteArray data;
    QString format;
    return firstConverterData(ext, output, data, format) && ConvertDocumentData(data, format, document);
}

bool ConvertOldDocument(const QString& fileName, QTextDocument& document, OldDocumentBatch* batch)
{
    document.clear();
    const QFileInfo info(fileName);
    const QString ext = info.suffix().toUpper();
    const QString input = info.absoluteFilePath();
    if (!IsOldDocumentFormat(ext) || !info.isFile())
        return false;
    if (batch && batch->lists(input))
        return batch->convert(input, ext, document);
    return convertAlone(ext, input, document);
}

} // namespace vx
