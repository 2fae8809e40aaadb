// Cutting an mbox mail box into its messages.
#include "import/MboxSplitter.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cstring>

namespace vx
{

bool IsMboxSeparatorLine(QByteArrayView line)
{
    if (!line.startsWith("From "))
        return false;
    // The date is written by asctime(): "Mon Mar  4 09:05:00 2024" pads a one-digit day with a blank.
    // An envelope sender holding "@" has always been taken with any words for the weekday and month
    // and without looking past the time.
    static const QRegularExpression address(
        QStringLiteral("^From \\S+@\\w[^ ]* \\w+ \\w+ +\\d{1,2} \\d{2}:\\d{2}:\\d{2}"));
    // Other writers put another token there: python's mailbox module "MAILER-DAEMON", some mail
    // programs "-". Such a line is a separator only with a whole asctime() date, the year included
    // (after a zone name or offset, as some writers put one before it), so that a body line beginning
    // "From " is not taken for one.
    static const QRegularExpression token(QStringLiteral(
        "^From \\S+ (Mon|Tue|Wed|Thu|Fri|Sat|Sun) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) +\\d{1,2} "
        "\\d{2}:\\d{2}:\\d{2}( [A-Z]{1,5}| [+-]\\d{4})* \\d{4}( |$)"));
    // The sender and date fit well within the first bytes; a long line is not read further.
    const QString start = QString::fromLatin1(line.first(std::min<qsizetype>(line.size(), 1024)));
    return address.match(start).hasMatch() || token.match(start).hasMatch();
}

MboxSplitter::MboxSplitter(MessageSink sink, LeftOutSink leftOut, qint64 messageLimit)
    : sink_(std::move(sink))
    , leftOut_(std::move(leftOut))
    , limit_(messageLimit)
{
}

void MboxSplitter::leaveOut(qint64 more)
{
    leftOutSize_ = message_.size() + more;
    message_ = QByteArray(); // given back now, not when the message ends
}

void MboxSplitter::handOver()
{
    if (leftOutSize_ < 0 && message_.size() > limit_)
        leftOutSize_ = message_.size(); // by the line end that was not counted
    if (leftOutSize_ < 0)
        sink_(std::move(message_));
    else if (leftOut_)
        leftOut_(leftOutSize_);
    message_ = QByteArray();
    leftOutSize_ = -1;
}

void MboxSplitter::startMessage()
{
    if (inMessage_) {
        // The empty line before the separator belongs to neither message.
        if (leftOutSize_ < 0)
            message_.chop(lastLineEnd_);
        else
            leftOutSize_ -= lastLineEnd_;
        handOver();
    }
    message_ = QByteArray();
    leftOutSize_ = -1;
    inMessage_ = true;
}

void MboxSplitter::feed(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const char* const stop = p + bytes.size();
    if (pendingCr_ && p < stop && *p == '\n') {
        // The rest of a CR LF cut between two feeds.
        if (inMessage_ && leftOutSize_ < 0)
            message_.append('\n');
        else if (inMessage_)
            ++leftOutSize_;
        ++lastLineEnd_;
        ++p;
    }
    pendingCr_ = false;
    // The bytes from here on belong to the current message (when there is one); they are appended in
    // one piece when the message ends or the feed does, and counted at each line end against the limit.
    const char* kept = p;
    while (p < stop) {
        const char* e = static_cast<const char*>(memchr(p, '\n', size_t(stop - p)));
        if (!e)
            e = stop;
        if (const void* cr = memchr(p, '\r', size_t(e - p)))
            e = static_cast<const char*>(cr);
        qsizetype endLength = 0; // an unterminated last line has none
        if (e < stop) {
            endLength = 1;
            if (*e == '\r') {
                if (e + 1 < stop && e[1] == '\n')
                    endLength = 2;
                else if (e + 1 == stop)
                    pendingCr_ = true;
            }
        }
        const QByteArrayView text(p, e - p);
        // The rest of a dropped line is neither a separator nor empty.
        const bool continued = lineOpen_;
        lineOpen_ = false;
        if (!continued && (atStart_ || previousEmpty_) && IsMboxSeparatorLine(text)) {
            if (inMessage_ && leftOutSize_ < 0)
                message_.append(kept, p - kept);
            startMessage();
            kept = p;
        }
        lastLineEnd_ = endLength;
        atStart_ = false;
        previousEmpty_ = text.isEmpty() && !continued;
        p = e + endLength;
        if (!inMessage_) {
            kept = p;
        } else if (leftOutSize_ >= 0) {
            leftOutSize_ += p - kept;
            kept = p;
        } else if (message_.size() + (p - kept) - endLength > limit_) {
            // The last line end may yet be dropped before a separator: a message is measured without it.
            leaveOut(p - kept);
            kept = p;
        }
    }
    if (inMessage_ && leftOutSize_ < 0)
        message_.append(kept, stop - kept);
}

void MboxSplitter::dropLinePart(QByteArrayView part)
{
    if (!lineOpen_) {
        // The line's start: the part holds no line end, so the LF of a CR LF cut between feeds is not in it.
        pendingCr_ = false;
        if ((atStart_ || previousEmpty_) && IsMboxSeparatorLine(part))
            startMessage();
        atStart_ = false;
        previousEmpty_ = false;
        lastLineEnd_ = 0;
        lineOpen_ = true;
    }
    if (!inMessage_)
        return;
    if (leftOutSize_ < 0)
        leaveOut(part.size());
    else
        leftOutSize_ += part.size();
}

void MboxSplitter::finish()
{
    if (inMessage_)
        handOver();
    message_ = QByteArray();
    leftOutSize_ = -1;
    inMessage_ = false;
}

bool SplitMboxFile(QIODevice& in, const MboxSplitter::MessageSink& sink,
    const std::function<void(qint64 done, qint64 size)>& progress, const std::function<bool()>& stop,
    const MboxSplitter::LeftOutSink& leftOut, qint64 messageLimit)
{
    MboxSplitter splitter(sink, leftOut, messageLimit);
    bool dropping = false; // the line being read is beyond the limit: its bytes are not kept
    const qint64 size = in.size();
    qint64 done = 0;
    QByteArray buffer;
    QElapsedTimer shown;
    shown.start();
    for (;;) {
        const qsizetype kept = buffer.size();
        // The kept part of a long line grows by doubling, so it is copied a few times, not once a chunk.
        // It never grows past the limit and a chunk: a longer line is dropped below.
        if (buffer.capacity() < kept + MboxSplitter::kChunkSize)
            buffer.reserve(std::max<qsizetype>(kept + MboxSplitter::kChunkSize,
                std::min<qsizetype>(2 * buffer.capacity(), messageLimit + MboxSplitter::kChunkSize)));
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
            // than a chunk is kept whole until its end arrives. The kept bytes hold no line end (they
            // follow the last one), so only the new chunk is searched: a long line costs its length once.
            cut = 0;
            for (qsizetype i = buffer.size(); i > kept; --i)
                if (buffer.at(i - 1) == '\n' || buffer.at(i - 1) == '\r') {
                    cut = i;
                    break;
                }
        }
        if (cut == 0 && !last && (dropping || buffer.size() > messageLimit)) {
            // No line end yet, and the line is beyond what a message may hold: read, not kept.
            splitter.dropLinePart(buffer);
            buffer = QByteArray();
            dropping = true;
        } else {
            dropping = false;
            splitter.feed(QByteArrayView(buffer.constData(), cut));
            buffer.remove(0, cut);
        }
        if (progress && shown.elapsed() >= 500) {
            progress(done, size);
            shown.restart();
        }
        if (last)
            break;
        if (stop && stop())
            return true;
    }
    if (!buffer.isEmpty())
        splitter.feed(buffer);
    splitter.finish();
    return true;
}

} // namespace vx
