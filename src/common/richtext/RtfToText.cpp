// Fast RTF to plain text: the shared scanner with a sink that writes straight into the result.
#include "common/richtext/RtfToText.h"

#include "common/TextCodec.h"
#include "common/richtext/RtfParser.h"

namespace vx
{

namespace
{

    using rtf::Dest;
    using rtf::Word;

    class PlainTextSink
    {
    public:
        // With a piece size and a receiver, the text is handed out in pieces of about that many
        // units (never between the two halves of a character) instead of being kept whole.
        PlainTextSink(qsizetype capacity, const RtfTextOptions& options, qsizetype pieceUnits = 0,
            const std::function<void(QString&&)>* give = nullptr)
            : emoji_(options.emojiNames)
            , pieceUnits_(give ? qMax<qsizetype>(pieceUnits, 1) : 0)
            , give_(give)
        {
            if (give_)
                capacity = qMin(capacity, pieceUnits_);
            out_.resize(capacity + 16);
            begin_ = reinterpret_cast<char16_t*>(out_.data());
            d_ = begin_;
            limit_ = begin_ + out_.size();
        }

        QString take()
        {
            out_.truncate(d_ - begin_);
            return std::move(out_);
        }

        // Hands out what is left (pieces only).
        void flush()
        {
            if (d_ == begin_)
                return;
            last_ = d_[-1];
            wroteAny_ = true;
            QString piece(reinterpret_cast<const QChar*>(begin_), d_ - begin_);
            d_ = begin_;
            (*give_)(std::move(piece));
        }

        Dest destination(Word w, bool starred) const
        {
            switch (w) {
            case Word::Fonttbl:
                return Dest::FontTable; // read for the code pages of the fonts
            case Word::Result: // the visible form of an embedded object
            case Word::Field: // a field shows its result (a hyperlink its words); only the instruction is dropped
            case Word::Fldrslt:
                return Dest::Text;
            case Word::Unknown:
                return starred ? Dest::Skip : Dest::Text;
            default:
                return Dest::Skip;
            }
        }

        void ascii(const char* p, qsizetype n)
        {
            while (n > 0) {
                const qsizetype k = pieceUnits_ ? qMin(n, pieceUnits_) : n;
                ensure(k);
                for (qsizetype i = 0; i < k; ++i)
                    d_[i] = static_cast<unsigned char>(p[i]);
                d_ += k;
                p += k;
                n -= k;
            }
        }

        void character(char32_t c)
        {
            if (c == 0) // the text reaches the engine as a zero-terminated string: a NUL would end it
                return;
            if (emoji_) {
                auto it = emoji_->constFind(c);
                if (it != emoji_->constEnd()) {
                    ensure(it->size() + 2);
                    *d_++ = u' ';
                    for (QChar ch : *it)
                        *d_++ = ch.unicode();
                    *d_++ = u' ';
                    return;
                }
            }
            ensure(2);
            if (c > 0xFFFF) {
                *d_++ = QChar::highSurrogate(c);
                *d_++ = QChar::lowSurrogate(c);
            } else {
                *d_++ = char16_t(c);
            }
        }

        void control(Word w, int, bool)
        {
            switch (w) {
            case Word::Par:
            case Word::Line:
            case Word::Row: // a row end ends a line, so that a table's last cell and the next paragraph stay apart
            case Word::NestRow:
                ensure(2);
                *d_++ = u'\r';
                *d_++ = u'\n';
                break;
            case Word::Tab:
                ensure(1);
                *d_++ = u'\t';
                break;
            case Word::Cell:
            case Word::NestCell:
                if (isEmpty() || lastChar() != u' ') {
                    ensure(1);
                    *d_++ = u' ';
                }
                break;
            default:
                break;
            }
        }

        void groupOpen(char next) { braceBlank(next); }
        void groupClose(char next, bool visible)
        {
            if (visible)
                braceBlank(next);
        }

        void font(int, const QString&) { }
        void color(int, int, int, bool) { }
        void captured(Word, const QString&) { }
        void pictureWord(Word, int, bool) { }
        void pictureData(const char*, qsizetype, bool) { }
        void pictureEnd() { }

    private:
        static bool isWordByte(char c)
        {
            const auto b = static_cast<unsigned char>(c);
            return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
        }

        // Group boundaries separate what they hold by a blank, but a format change inside a word
        // ("Wor{\b d}") must not split the word in two.
        void braceBlank(char next)
        {
            if (isEmpty() || lastChar() == u' ')
                return;
            if (next == '\'' || next == '\\' || next == '{' || next == '}')
                return;
            if (isWordByte(next) && QChar(lastChar()).isLetterOrNumber())
                return;
            ensure(1);
            *d_++ = u' ';
        }

        // Nothing written yet, and the last character written (also when it was handed out).
        bool isEmpty() const { return d_ == begin_ && !wroteAny_; }
        char16_t lastChar() const { return d_ != begin_ ? d_[-1] : last_; }

        // Room for n more units. In pieces, what is written goes out first once a piece is full: a
        // caller asks for room before each whole character, so a piece never ends inside one.
        void ensure(qsizetype n)
        {
            if (pieceUnits_ && d_ - begin_ + n > pieceUnits_)
                flush();
            if (limit_ - d_ >= n)
                return;
            const qsizetype used = d_ - begin_;
            out_.resize(std::max<qsizetype>(out_.size() * 2, used + n + 16));
            begin_ = reinterpret_cast<char16_t*>(out_.data());
            d_ = begin_ + used;
            limit_ = begin_ + out_.size();
        }

        const QHash<char32_t, QString>* emoji_;
        qsizetype pieceUnits_ = 0;
        const std::function<void(QString&&)>* give_ = nullptr;
        char16_t last_ = 0;
        bool wroteAny_ = false;
        QString out_;
        char16_t* begin_;
        char16_t* d_;
        char16_t* limit_;
    };

} // namespace

// Text that is not RTF in pieces of at most pieceUnits units, cut between characters; the encoding
// is chosen for the bytes as a whole, as decode8Bit does. The bytes are read a window at a time.
static void decode8BitInPieces(const ByteSource& bytes, qsizetype pieceUnits, qsizetype windowBytes,
    const std::function<void(QString&&)>& give)
{
    const qint64 n = bytes.size;
    // A cut of UTF-8 never splits a sequence: it falls before an ASCII byte among the last 64 of the
    // window (where decoding the two sides apart gives what decoding them together gives, even for
    // malformed bytes), else before the lead byte of the character it would split (at most three
    // bytes back). So the windows are well-formed exactly when the whole is.
    QByteArray window;
    auto cutAt = [&](qint64 at, qint64 step) {
        const qint64 len = qMin<qint64>(step + 1, n - at); // one byte past the cut, to see where it falls
        window.resize(qsizetype(len));
        bytes.readAt(at, window.data(), len);
        const qint64 end = qMin(n, at + step);
        if (end == n)
            return end;
        auto byteAt = [&](qint64 i) { return static_cast<unsigned char>(window[qsizetype(i - at)]); };
        for (qint64 cut = end; cut > at + 1 && cut > end - 64; --cut)
            if (byteAt(cut) < 0x80)
                return cut;
        qint64 cut = end;
        for (int back = 0; back < 3 && cut > at + 1 && (byteAt(cut) & 0xC0) == 0x80; ++back)
            --cut;
        return cut;
    };
    char head[3] = {};
    if (n >= 3)
        bytes.readAt(0, head, 3);
    const bool bom = n >= 3 && memcmp(head, "\xEF\xBB\xBF", 3) == 0;
    bool utf8 = true;
    if (!bom)
        for (qint64 at = 0; at < n && utf8;) {
            const qint64 cut = cutAt(at, qMax<qsizetype>(windowBytes, 4));
            utf8 = isValidUtf8(QByteArray::fromRawData(window.constData(), qsizetype(cut - at)));
            at = cut;
        }
    const qint64 step = qMin<qint64>(qMax<qsizetype>(pieceUnits, 4), qMax<qsizetype>(windowBytes, 4));
    for (qint64 at = bom ? 3 : 0; at < n;) {
        // A UTF-8 piece's bytes never give more units than there are bytes.
        const qint64 cut = utf8 ? cutAt(at, step) : qMin(n, at + step);
        if (!utf8) {
            window.resize(qsizetype(cut - at));
            bytes.readAt(at, window.data(), cut - at);
        }
        const QByteArray piece = QByteArray::fromRawData(window.constData(), qsizetype(cut - at));
        give(utf8 ? decodeUtf8KeepingMarks(piece.constData(), piece.size()) : decodeWindows1252(piece));
        at = cut;
    }
}

static ByteSource sourceOf(const QByteArray& bytes)
{
    return { bytes.size(), [&bytes](qint64 at, char* buf, qint64 n) {
                memcpy(buf, bytes.constData() + at, size_t(n));
            } };
}

bool isRichText(const QByteArray& text)
{
    return text.size() > 4 && text.startsWith("{\\");
}

QString RtfStringToText(const QByteArray& rtf, const RtfTextOptions& options)
{
    if (!isRichText(rtf))
        return decode8Bit(rtf).remove(QChar(0));
    PlainTextSink sink(rtf.size(), options);
    rtf::Parser<PlainTextSink> parser(rtf.constData(), rtf.size(), sink);
    parser.run();
    return sink.take();
}

void RtfStringToTextInPieces(const QByteArray& rtf, qsizetype pieceUnits,
    const std::function<void(QString&&)>& give, const RtfTextOptions& options)
{
    RtfSourceToTextInPieces(sourceOf(rtf), pieceUnits, give, options);
}

void RtfSourceToTextInPieces(const ByteSource& rtf, qsizetype pieceUnits,
    const std::function<void(QString&&)>& give, const RtfTextOptions& options, qsizetype windowBytes)
{
    char head[5] = {};
    if (rtf.size >= 5)
        rtf.readAt(0, head, 5);
    if (!isRichText(QByteArray::fromRawData(head, rtf.size >= 5 ? 5 : 0))) {
        decode8BitInPieces(rtf, pieceUnits, windowBytes, [&](QString&& piece) {
            piece.remove(QChar(0));
            if (!piece.isEmpty())
                give(std::move(piece));
        });
        return;
    }
    PlainTextSink sink(qsizetype(qMin<qint64>(rtf.size, pieceUnits)), options, pieceUnits, &give);
    qint64 at = 0;
    rtf::Parser<PlainTextSink> parser(
        [&](char* buf, qsizetype n) {
            const qint64 k = qMin<qint64>(n, rtf.size - at);
            if (k > 0)
                rtf.readAt(at, buf, k);
            at += k;
            return qsizetype(k);
        },
        windowBytes, sink);
    parser.run();
    sink.flush();
}

} // namespace vx
