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
        PlainTextSink(qsizetype capacity, const RtfTextOptions& options)
            : emoji_(options.emojiNames)
        {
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
            ensure(n);
            for (qsizetype i = 0; i < n; ++i)
                d_[i] = static_cast<unsigned char>(p[i]);
            d_ += n;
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
                if (d_ == begin_ || d_[-1] != u' ') {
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
            if (d_ == begin_ || d_[-1] == u' ')
                return;
            if (next == '\'' || next == '\\' || next == '{' || next == '}')
                return;
            if (isWordByte(next) && QChar(d_[-1]).isLetterOrNumber())
                return;
            ensure(1);
            *d_++ = u' ';
        }

        void ensure(qsizetype n)
        {
            if (limit_ - d_ >= n)
                return;
            const qsizetype used = d_ - begin_;
            out_.resize(std::max<qsizetype>(out_.size() * 2, used + n + 16));
            begin_ = reinterpret_cast<char16_t*>(out_.data());
            d_ = begin_ + used;
            limit_ = begin_ + out_.size();
        }

        const QHash<char32_t, QString>* emoji_;
        QString out_;
        char16_t* begin_;
        char16_t* d_;
        char16_t* limit_;
    };

} // namespace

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

} // namespace vx
