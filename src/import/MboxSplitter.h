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
// "Mar  4"), and the time "hh:mm:ss". What follows the time (the year, a zone) is not looked at.
bool IsMboxSeparatorLine(QByteArrayView line);

// Streams bytes and hands over each complete message, from its separator line to the line end before
// the empty line that precedes the next separator (or to the end of the input). A separator counts
// only at the very start of the input or after an empty line, so a body line that merely looks like a
// separator never cuts a message. Bytes before the first separator are ignored. Line ends may be LF,
// CR LF or CR, and may be split between two feeds.
class MboxSplitter
{
public:
    using MessageSink = std::function<void(QByteArray message)>;
    explicit MboxSplitter(MessageSink sink);

    // Bytes that end at a line end (the last feed may end anywhere).
    void feed(QByteArrayView bytes);
    // Hands over the last message.
    void finish();

    // The chunk size of SplitMboxFile.
    static constexpr qint64 kChunkSize = 131072;

private:
    MessageSink sink_;
    QByteArray message_;
    qsizetype lastLineEnd_ = 0; // the length of the message's last line end (dropped before a separator)
    bool inMessage_ = false;
    bool atStart_ = true;
    bool previousEmpty_ = false;
    bool pendingCr_ = false; // the last feed ended with CR: a LF at the start of the next one belongs to it
};

// Reads the device in chunks of kChunkSize bytes, each cut after its last CR or LF (the rest is read
// again with the next chunk), and hands every message to the sink. progress (when set) receives the
// bytes read so far and the size at most every 500 ms. stop (when set) is asked after each chunk: true
// ends the split there, and the message being read is not handed over. False when the device cannot
// be read.
bool SplitMboxFile(QIODevice& in, const MboxSplitter::MessageSink& sink,
    const std::function<void(qint64 done, qint64 size)>& progress = {}, const std::function<bool()>& stop = {});

} // namespace vx
