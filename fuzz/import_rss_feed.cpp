// Fuzzes the news-feed reader: any bytes as a feed; a refused one says why and gives no item, items of a
// read one have dates that are empty or ISO days.
#include "FuzzCheck.h"
#include "import/RssFeed.h"

#include <QByteArray>
#include <QDate>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

// The feeds' HTML is read as the program reads it, with the GUI application's fonts.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QList<vx::FeedItem> items;
    QString error;
    if (!vx::ParseFeed(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), items, &error)) {
        vx::fuzz::check(!error.isEmpty() && items.isEmpty());
        return 0;
    }
    for (const vx::FeedItem& item : items)
        vx::fuzz::check(item.date.isEmpty() || QDate::fromString(item.date, Qt::ISODate).isValid());
    return 0;
}
