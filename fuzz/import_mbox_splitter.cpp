// Fuzzes the mail-box split: any bytes as an mbox, read in chunks and in one piece. Both give the same
// messages as a plain reference that cuts the input into lines first, each starting with a separator
// line, and together no more bytes than the input.
#include "FuzzCheck.h"
#include "import/MboxSplitter.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>

namespace
{

// The rule applied one line at a time: a separator line right at the start or after an empty line
// starts a message; the line end before it belongs to neither message.
QList<QByteArray> splitByLines(const QByteArray& bytes)
{
    QList<QByteArray> out;
    QByteArray message;
    bool inMessage = false, atStart = true, previousEmpty = false;
    qsizetype lastEnd = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        qsizetype e = i;
        while (e < bytes.size() && bytes.at(e) != '\n' && bytes.at(e) != '\r')
            ++e;
        const qsizetype end = e == bytes.size()                                      ? 0
            : bytes.at(e) == '\r' && e + 1 < bytes.size() && bytes.at(e + 1) == '\n' ? 2
                                                                                     : 1;
        const QByteArrayView text(bytes.constData() + i, e - i);
        if ((atStart || previousEmpty) && vx::IsMboxSeparatorLine(text)) {
            if (inMessage) {
                message.chop(lastEnd);
                out << message;
            }
            message.clear();
            inMessage = true;
        }
        if (inMessage)
            message.append(bytes.constData() + i, e - i + end);
        lastEnd = end;
        atStart = false;
        previousEmpty = text.isEmpty();
        i = e + end;
    }
    if (inMessage)
        out << message;
    return out;
}

} // namespace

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
    vx::fuzz::check(splitByLines(bytes) == whole);
    qsizetype total = 0;
    for (const QByteArray& m : whole) {
        vx::fuzz::check(m.startsWith("From "));
        total += m.size();
    }
    vx::fuzz::check(total <= bytes.size());

    // With a limit, a message beyond it is left out with its size and the others come as they were.
    const qint64 limit = size > 0 ? qint64(data[0]) * 4 : 0;
    QList<QByteArray> kept;
    QList<qint64> leftOut;
    for (const QByteArray& m : whole)
        m.size() > limit ? void(leftOut << m.size()) : void(kept << m);
    QList<QByteArray> gotKept;
    QList<qint64> gotLeftOut;
    vx::MboxSplitter limited([&](QByteArray m) { gotKept << m; }, [&](qint64 n) { gotLeftOut << n; }, limit);
    limited.feed(bytes);
    limited.finish();
    vx::fuzz::check(gotKept == kept && gotLeftOut == leftOut);
    return 0;
}
