// Limits of the readers of outside files, kept in the program settings.
#include "common/files/ReadLimits.h"

#include "common/settings/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace vx
{

namespace
{
    // Reads a whole number of megabytes from [OPTIONS] and turns it into bytes by a shift of 20
    // bits, so 64 becomes 67108864. A missing key reads as 0 and, like a negative number, gives
    // the fallback.
    qint64 megabytes(const Settings& settings, const char* key, qint64 fallback)
    {
        const int mb = settings.readInteger(QStringLiteral("OPTIONS"), QLatin1String(key), 0);
        // Widening before the shift matters: in int, 2048 MB would already overflow.
        return mb > 0 ? qint64(mb) << 20 : fallback;
    }
} // namespace

// Adding one byte less than a megabyte before the shift rounds up: 65 MB and one byte gives 66.
// The lower bound turns 0 bytes into 1.
QString MegabytesText(qint64 bytes)
{
    return QString::number(std::max<qint64>(1, (bytes + (qint64(1) << 20) - 1) >> 20));
}

ReadLimits ReadLimitsFromSettings(const Settings& settings)
{
    // Starts from the defaults of the struct, which then serve as the fallbacks.
    ReadLimits limits;
    limits.fileBytes = megabytes(settings, kLargestFileSetting, limits.fileBytes);
    limits.archiveBytes = megabytes(settings, kLargestArchiveSetting, limits.archiveBytes);
    limits.editorBytes = megabytes(settings, kLargestEditedSetting, limits.editorBytes);
    // Cells and seconds are plain counts, so they bypass the megabyte helper.
    const int cells = settings.readInteger(QStringLiteral("OPTIONS"), QLatin1String(kLargestSheetSetting), 0);
    if (cells > 0)
        limits.sheetCells = cells;
    const int seconds = settings.readInteger(QStringLiteral("OPTIONS"), QLatin1String(kConversionTimeSetting), 0);
    if (seconds > 0)
        limits.conversionSeconds = seconds;
    const int querySeconds = settings.readInteger(QStringLiteral("OPTIONS"), QLatin1String(kQueryTimeSetting), 0);
    if (querySeconds > 0)
        limits.querySeconds = querySeconds;
    return limits;
}

QString SizeBeyondLimitText(qint64 size, qint64 limit, const char* setting)
{
    // Rounding up keeps the text sensible just past a whole-megabyte limit: 64 MB and one byte
    // reads as 65 against 64.
    return QStringLiteral("%1 MB, more than the %2 MB of the setting \"%3\"")
        .arg(MegabytesText(size), MegabytesText(limit), QLatin1String(setting));
}

QString TooLargeMessage(const QString& fileName, qint64 size, qint64 limit, const char* setting)
{
    return QStringLiteral("%1 is not read: it has %2.").arg(fileName, SizeBeyondLimitText(size, limit, setting));
}

QString DocumentNotShownMessage(const QString& name, qint64 size, qint64 limit)
{
    return QCoreApplication::translate("vx::ReadLimits", "The document of %1 is not shown: it has %2.")
        .arg(name, SizeBeyondLimitText(size, limit, kLargestEditedSetting));
}

bool CheckFileSize(const QString& fileName, qint64 limit, QString* error)
{
    // A size equal to the limit passes. The message names the whole-file setting whatever limit
    // was passed.
    const QFileInfo info(fileName);
    if (!info.exists() || info.size() <= limit)
        return true;
    if (error)
        *error = TooLargeMessage(fileName, info.size(), limit, kLargestFileSetting);
    return false;
}

QString OutOfMemoryMessage(const QString& fileName)
{
    return QStringLiteral("%1 cannot be read: it needs more memory than is free.").arg(fileName);
}

} // namespace vx
