// Cutting an mbox mail box into its messages.
#include "import/MboxSplitter.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QRegularExpression>
#include <QString>

namespace vx
{

bool IsMboxSeparatorLine(QByteArrayView line)
{
    if (!line.startsWith("From "))
        return false;
    // The date is written by asctime(): "Mon Mar  4 09:05:00 2024" pads a one-digit day with a blank.
    static const QRegularExpression separator(
        QStringLiteral("^From \\S+@\\w[^ ]* \\w+ \\w+ +\\d{1,2} \\d{2}:\\d{2}:\\d{2}"));
    // The address and date fit well within the first bytes; a long line is not read further.
    return separator.match(QString::fromLatin1(line.first(std::min<qsizetype>(line.size(), 1024)))).hasMatch();
}

MboxSplitter::MboxSplitter(MessageSink sink)
    : sink_(std::move(sink))
{
}

void MboxSplitter::line(QByteArrayView text, QByteArrayView end)
{
    if ((atStart_ || previousEmpty_) && IsMboxSeparatorLine(text)) {
        if (inMessage_) {
            // The empty line before the separator belongs to neither message.
            message_.chop(lastLineEnd_);
            sink_(std::move(message_));
        }
        message_ = QByteArray();
        inMessage_ = true;
    }
    if (inMessage_) {
        message_.append(text);
        message_.append(end);
    }
    lastLineEnd_ = end.size();
    atStart_ = false;
    previousEmpty_ = text.isEmpty();
}

void MboxSplitter::feed(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const char* const stop = p + bytes.size();
    if (pendingCr_ && p < stop && *p == '\n') {
        // The rest of a CR LF cut between two feeds.
        if (inMessage_)
            message_.append('\n');
        ++lastLineEnd_;
        ++p;
    }
    pendingCr_ = false;
    while (p < stop) {
        const char* e = p;
        while (e < stop && *e != '\n' && *e != '\r')
            ++e;
        if (e == stop) { // an unterminated last line
            line(QByteArrayView(p, e - p), QByteArrayView());
            break;
        }
        qsizetype endLength = 1;
        if (*e == '\r') {
            if (e + 1 < stop && e[1] == '\n')
                endLength = 2;
            else if (e + 1 == stop)
                pendingCr_ = true;
        }
        line(QByteArrayView(p, e - p), QByteArrayView(e, endLength));
        p = e + endLength;
    }
}

void MboxSplitter::finish()
{
    if (inMessage_)
        sink_(std::move(message_));
    message_ = QByteArray();
    inMessage_ = false;
}

bool SplitMboxFile(QIODevice& in, const MboxSplitter::MessageSink& sink,
    const std::function<void(qint64 done, qint64 size)>& progress)
{
    MboxSplitter splitter(sink);
    const qint64 size = in.size();
    qint64 done = 0;
    QByteArray buffer;
    QElapsedTimer shown;
    shown.start();
    for (;;) {
        const qsizetype kept = buffer.size();
        buffer.resize(kept + MboxSplitter::kChunkSize);
        const qint64 got = in.read(buffer.data() + kept, MboxSplitter::kChunkSize);
        if (got < 0)
            return false;
        buffer.resize(kept + got);
        done += got;
        const bool last = got == 0 || in.atEnd();
        qsizetype cut = buffer.size();
        if (!last) {
            // Whole lines only: the rest is read again at the start of the next chunk. A line longer
            // than a chunk is kept whole until its end arrives.
            cut = 0;
            for (qsizetype i = buffer.size(); i > 0; --i)
                if (buffer.at(i - 1) == '\n' || buffer.at(i - 1) == '\r') {
                    cut = i;
                    break;
                }
        }
        splitter.feed(QByteArrayView(buffer.constData(), cut));
        buffer.remove(0, cut);
        if (progress && shown.elapsed() >= 500) {
            progress(done, size);
            shown.restart();
        }
        if (last)
            break;
    }
    if (!buffer.isEmpty())
        splitter.feed(buffer);
    splitter.finish();
    return true;
}

} // namespace vx
