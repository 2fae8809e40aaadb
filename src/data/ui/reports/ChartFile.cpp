// Chart files: header, chart content and the window's own keys.
#include "data/ui/reports/ChartFile.h"

#include "common/files/AtomicFile.h"
#include "common/files/BoundedTextFile.h"
#include "common/files/ReadLimits.h"
#include "common/ui/Chart.h"
#include "data/ui/reports/PageContent.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>

namespace vx
{

// Turns a chart into the bytes of a chart file and back. Writing puts a 4-byte header before
// compact JSON, in which the window's own keys sit beside the chart content under "window".
// Reading checks the header, then the JSON, then the chart content, and stops with a message at
// the first failure. The file functions wrap these two: saving replaces the file atomically, and
// loading checks the size before it reads anything.
QByteArray ChartFileBytes(const Chart& chart, const QJsonObject& window)
{
    QJsonObject object = QJsonDocument::fromJson(SaveChartContent(chart)).object();
    if (!window.isEmpty())
        object.insert(QStringLiteral("window"), window);
    // The length is given because the header array has no terminating zero.
    return QByteArray(kChartFileHeader, 4) + QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool ReadChartFileBytes(const QByteArray& bytes, Chart& chart, QJsonObject* window, QString* error)
{
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (bytes.isEmpty())
        return fail(QCoreApplication::translate("vx::ChartFile", "The chart file is empty."));
    if (bytes.size() < 4
        || !(bytes.startsWith(QByteArray(kChartFileHeader, 4))
            || bytes.startsWith(QByteArray(kEarlierChartFileHeader, 4))))
        return fail(QCoreApplication::translate(
            "vx::ChartFile", "This is not a chart file (its first bytes are not those of a chart)."));
    const QByteArray payload = bytes.mid(4);
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(payload, &parse);
    // The parser counts from the start of the payload, so the header's 4 bytes are added: offset
    // 10 is reported as byte 14 of the file.
    if (parse.error != QJsonParseError::NoError || !doc.isObject())
        return fail(QCoreApplication::translate("vx::ChartFile", "The chart file is damaged: %1 at byte %2.")
                        .arg(parse.errorString())
                        .arg(parse.offset + 4));
    // The payload still contains the "window" key, so the chart loader has to accept keys that are
    // not its own.
    if (!LoadChartContent(payload, chart))
        return fail(
            QCoreApplication::translate("vx::ChartFile", "The chart file holds no chart this version can read."));
    // A file without window keys yields an empty object, not an error.
    if (window)
        *window = doc.object().value(QStringLiteral("window")).toObject();
    return true;
}

bool SaveChartFile(const QString& path, const Chart& chart, const QJsonObject& window, QString* error)
{
    return WriteFileAtomically(path, ChartFileBytes(chart, window), error);
}

bool LoadChartFile(const QString& path, Chart& chart, QJsonObject* window, QString* error, qint64 largestFile)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QCoreApplication::translate("vx::ChartFile", "Cannot open %1: %2").arg(path, f.errorString());
        return false;
    }
    const FileBound bound = BoundWithin(kChartFileBound, largestFile, kLargestFileSetting);
    // Tested before readAll, so that an oversized file is never brought into memory.
    if (f.size() > bound.bytes) {
        if (error)
            *error = FileBoundMessage(path, f.size(), bound);
        return false;
    }
    bool ok = false;
    try {
        ok = ReadChartFileBytes(f.readAll(), chart, window, error);
    } catch (const std::bad_alloc&) {
        // The chart is only changed once the file is read whole, so it stays as it was.
        if (error)
            *error = OutOfMemoryMessage(path);
        return false;
    }
    // ReadChartFileBytes does not know the path, so it is put in front of its message here. The
    // other failures above return early, with messages built from the path.
    if (!ok && error)
        *error = path + QStringLiteral(": ") + *error;
    return ok;
}

} // namespace vx
