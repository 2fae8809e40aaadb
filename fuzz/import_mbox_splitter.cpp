// Fuzzes the mail-box split: any bytes as an mbox, read in chunks and in one piece. Both give the same
// messages, each starting with a separator line, and together no more bytes than the input.
#include "FuzzCheck.h"
#include "import/MboxSplitter.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QByteArray> whole;
    vx::MboxSplitter splitter([&](QByteArray m) { whole << m; });
    splitter.feed(bytes);
    splitter.finish();

    QList<QByteArray> chunked;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    vx::fuzz::check(vx::SplitMboxFile(buffer, [&](QByteArray m) { chunked << m; }));
    vx::fuzz::check(chunked == whole);
    qsizetype total = 0;
    for (const QByteArray& m : whole) {
        vx::fuzz::check(m.startsWith("From "));
        total += m.size();
    }
    vx::fuzz::check(total <= bytes.size());
    return 0;
}
