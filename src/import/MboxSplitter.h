// Cutting an mbox mail box into its messages: the file is read in chunks that end at line ends, and a
// message starts at each "From " separator line.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

class QIODevice;

namespace vx
{

// True when the line (without its line end) is an mbox separator: "From ", an address holding "@",
// the weekday, the month, a day of one or two digits (a single digit may be padded with a blank, as
// "Mar  4"), and the time "hh:mm:ss"; what follows the time (the year, a zone) is not looked at. A
// sender without "@" ("MAILER-DAEMON", "-") counts with a whole date: the weekday and month by their
// English abbreviations, the day, the time and then the year, zone names or offsets allowed before it.
bool IsMboxSeparatorLine(QByteArrayView line);

// Streams bytes and hands over each complete message, from its separator line to the line end before
// the empty line that precedes the next separator (or to the end of the input). A separator counts
// only at the very start of the input or after an empty line, so a body line that merely looks like a
// separator never cuts a message. Bytes before the first separator are ignored. Line ends may be LF,
// CR LF or CR, and may be split between two feeds. A message longer than the message limit is not kept:
// its bytes are counted and dropped as they come, and it is handed to the left-out sink with its size
// instead of to the message sink.
class MboxSplitter
{
public:
    using MessageSink = std::function<void(QByteArray message)>;
    // A message beyond the limit: its size in bytes (at least the limit + 1).
    using LeftOutSink = std::function<void(qint64 size)>;
    explicit MboxSplitter(MessageSink sink, LeftOutSink leftOut = {}, qint64 messageLimit = kMessageLimit);

    // Bytes that end at a line end (the last feed may end anywhere). After dropLinePart() the first
    // line of the feed is the rest of the dropped line.
    void feed(QByteArrayView bytes);
    // A part of a line too long to be kept (the first part holds the line's start, no part a line end;
    // the end comes with a later feed). Read but not kept: a separator starts a message as in feed(),
    // and the message holding the line is left out.
    void dropLinePart(QByteArrayView part);
    // Hands over the last message.
    void finish();

    // The chunk size of SplitMboxFile.
    static constexpr qint64 kChunkSize = 131072;
    // The largest message kept: larger ones are left out.
    static constexpr qint64 kMessageLimit = qint64(64) << 20;

    qint64 messageLimit() const { return limit_; }

private:
    // The message so far, now beyond the limit: its bytes are no longer kept.
    void leaveOut(qint64 more);
    // Hands over the current message (to the left-out sink when beyond the limit).
    void handOver();
    // At a separator: hands over the message before it (without the line end before the separator) and
    // starts the next.
    void startMessage();

    MessageSink sink_;
    LeftOutSink leftOut_;
    qint64 limit_;
    QByteArray message_;
    qint64 leftOutSize_ = -1; // the bytes of a message beyond the limit, -1 while it is kept
    bool lineOpen_ = false; // the first line of the next feed continues a dropped line
    qsizetype lastLineEnd_ = 0; // the length of the message's last line end (dropped before a separator)
    bool inMessage_ = false;
    bool atStart_ = true;
    bool previousEmpty_ = false;
    bool pendingCr_ = false; // the last feed ended with CR: a LF at the start of the next one belongs to it
};

// Reads the device in chunks of kChunkSize bytes, each cut after its last CR or LF (the rest is read
// again with the next chunk), and hands every message to the sink. progress (when set) receives the
// bytes read so far and the size at most every 500 ms. stop (when set) is asked after each chunk: true
// ends the split there, and the message being read is not handed over. A line is kept only up to the
// message limit: the rest of a longer one is dropped as it is read, and its message handed to leftOut
// (when set). False when the device cannot be read.
bool SplitMboxFile(QIODevice& in, const MboxSplitter::MessageSink& sink,
    const std::function<void(qint64 done, qint64 size)>& progress = {}, const std::function<bool()>& stop = {},
    const MboxSplitter::LeftOutSink& leftOut = {}, qint64 messageLimit = MboxSplitter::kMessageLimit);

} // namespace vx
