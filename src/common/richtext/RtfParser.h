// Single-pass RTF scanner shared by the plain-text converter and the document reader.
//
// The scanner keeps what every reader of RTF needs: the group stack with the code page, hidden-text
// and Unicode fallback state of each group, the font table (for the code page of "\'hh" bytes), the
// "\bin" data and the destinations to skip. It hands decoded characters and the control words it does
// not act on itself to a sink, a class with these members (all called inline):
//
//   Dest destination(Word w, bool starred)      what to do with a group that a destination word opens
//   void ascii(const char *p, qsizetype n)      ASCII text of a text group
//   void character(char32_t c)                  any other character of a text group
//   void control(Word w, int param, bool has)   control words of text groups left to the sink
//   void groupOpen(char next) / groupClose(char next, bool wasVisible)
//                                               braces of text groups; next is the byte after the brace
//   void font(int number, const QString &name)  one entry of the font table
//   void color(int r, int g, int b, bool isDefault)
//   void captured(Word w, const QString &text)  the text of a captured destination (bookmark names...)
//   void pictureWord(Word w, int param, bool has), pictureData(const char *p, qsizetype n, bool binary),
//   void pictureEnd()
#pragma once

#include "common/richtext/RtfCodePages.h"
#include "common/richtext/RtfWords.h"

#include <QHash>
#include <QString>

#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace vx::rtf
{

enum class Dest : uint8_t { Text, Skip, FontTable, ColorTable, Capture, Picture };

namespace detail
{
    // Printable ASCII other than the three RTF specials: the bytes of a plain text run.
    struct PlainTable {
        bool v[256] {};
        constexpr PlainTable()
        {
            for (int c = 0x20; c < 0x80; ++c)
                v[c] = c != '\\' && c != '{' && c != '}';
        }
        constexpr bool operator[](unsigned char c) const { return v[c]; }
    };
    inline constexpr PlainTable kPlain {};
} // namespace detail

// Input given in pieces: fills at most n bytes at buf and answers how many it wrote, 0 at the end.
using Refill = std::function<qsizetype(char* buf, qsizetype n)>;

template <class Sink> class Parser
{
public:
    // The whole document in one buffer.
    Parser(const char* data, qsizetype size, Sink& sink)
        : p_(data)
        , end_(data + size)
        , sink_(sink)
    {
        stack_.reserve(64);
        stack_.push_back(State {});
    }

    // The document read in pieces through a window of windowBytes: the parser holds the window, never
    // the document. What the sink receives is what the whole document in one buffer gives (plain runs
    // may come in more calls).
    Parser(Refill refill, qsizetype windowBytes, Sink& sink)
        : Parser(nullptr, 0, sink)
    {
        refill_ = std::move(refill);
        window_.resize(size_t(std::max<qsizetype>(windowBytes, 16)));
        p_ = end_ = window_.data();
    }

    void run()
    {
        while (p_ < end_ || more()) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '\\') {
                ++p_;
                controlAt();
            } else if (c == '{') {
                openGroup();
            } else if (c == '}') {
                ++p_;
                closeGroup();
            } else if (c < 0x20) {
                ++p_;
            } else if (c < 0x80 && mb_.isEmpty() && ucSkip_ == 0) {
                const char* q = p_ + 1;
                while (q < end_ && detail::kPlain[static_cast<unsigned char>(*q)])
                    ++q;
                putAscii(p_, q - p_);
                p_ = q;
            } else {
                ++p_;
                byte(c);
            }
        }
        atEnd_ = true; // groups left open give no blanks
        while (stack_.size() > 1 || overflow_ > 0)
            closeGroup();
    }

private:
    struct State {
        Dest dest = Dest::Text;
        bool hidden = false;
        bool fresh = true; // no control word read yet: the first one may open a destination
        bool starred = false; // the group began with "\*", an ignorable destination
        bool owner = false; // this group opened the destination in dest
        bool reported = false; // the sink saw the opening brace
        uint8_t uc = 1;
        int font = -1;
    };

    static constexpr int kMaxDepth = 4096;

    // Reads more input behind what is left unread; false at the end of the document. Pointers into the
    // input do not survive it.
    bool more()
    {
        if (!refill_ || exhausted_)
            return false;
        char* base = window_.data();
        const qsizetype left = end_ - p_;
        if (left > 0 && p_ != base)
            memmove(base, p_, size_t(left));
        const qsizetype n = refill_(base + left, qsizetype(window_.size()) - left);
        p_ = base;
        end_ = base + left + std::max<qsizetype>(n, 0);
        if (n <= 0)
            exhausted_ = true;
        return n > 0;
    }

    // At least n bytes (n of a few) at p_, unless the document ends first.
    bool have(qsizetype n)
    {
        while (end_ - p_ < n)
            if (!more())
                return false;
        return true;
    }

    char nextByte() { return (p_ < end_ || more()) ? *p_ : '\0'; }

    void openGroup()
    {
        ++p_;
        ucSkip_ = 0;
        if (stack_.size() >= kMaxDepth) {
            ++overflow_;
            return;
        }
        State child = stack_.back();
        child.fresh = true;
        child.starred = false;
        child.owner = false;
        if (child.dest == Dest::Picture || child.dest == Dest::ColorTable) // picture properties and the like
            child.dest = Dest::Skip;
        child.reported = child.dest == Dest::Text;
        stack_.push_back(child);
        if (child.reported)
            sink_.groupOpen(nextByte());
    }

    // Called with p_ after the closing brace.
    void closeGroup()
    {
        ucSkip_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.size() <= 1) // a stray closing brace at the outer level
            return;
        flushPending();
        const State st = stack_.back();
        stack_.pop_back();
        if (st.owner)
            finishDestination(st.dest);
        if (st.reported)
            sink_.groupClose(nextByte(), st.dest == Dest::Text && !st.hidden && !atEnd_);
    }

    void finishDestination(Dest dest)
    {
        switch (dest) {
        case Dest::Capture:
            sink_.captured(captureWord_, capture_);
            capture_.clear();
            break;
        case Dest::Picture:
            sink_.pictureEnd();
            break;
        case Dest::FontTable:
            fontName_.clear();
            break;
        default:
            break;
        }
    }

    // Skips the rest of the current group, nested groups and "\bin" data included, through its closing
    // brace, then closes it.
    void skipGroup()
    {
        stack_.back().dest = Dest::Skip;
        int depth = 0;
        while (p_ < end_ || more()) {
            const char c = *p_++;
            if (c == '\\') {
                if (have(4) && p_[0] == 'b' && p_[1] == 'i' && p_[2] == 'n' && (isDigit(p_[3]) || p_[3] == '-')) {
                    p_ += 3;
                    int n = 0;
                    bool has = false;
                    readParam(n, has);
                    if (have(1) && *p_ == ' ')
                        ++p_;
                    skipBinary(n);
                } else if (have(1)) {
                    ++p_;
                }
            } else if (c == '{') {
                ++depth;
            } else if (c == '}') {
                if (depth == 0)
                    break;
                --depth;
            }
        }
        closeGroup();
    }

    // Skips n bytes of "\bin" data, handing them to the sink when they belong to a picture.
    void skipBinary(int n, bool picture = false)
    {
        qsizetype left = n;
        while (left > 0 && (p_ < end_ || more())) {
            const qsizetype k = std::min<qsizetype>(left, end_ - p_);
            if (picture)
                sink_.pictureData(p_, k, true);
            p_ += k;
            left -= k;
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    // Reads an optional signed number; large values are clamped rather than overflowing.
    void readParam(int& value, bool& has)
    {
        bool negative = false;
        if (have(2) && *p_ == '-' && isDigit(p_[1])) {
            negative = true;
            ++p_;
        }
        long long v = 0;
        has = false;
        while ((p_ < end_ || more()) && isDigit(*p_)) {
            has = true;
            if (v < 100000000000LL)
                v = v * 10 + (*p_ - '0');
            ++p_;
        }
        if (v > 2000000000LL)
            v = 2000000000LL;
        value = int(negative ? -v : v);
    }

    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // p_ is after the backslash.
    void controlAt()
    {
        if (!have(1))
            return;
        const char c = *p_;
        if (isAlpha(c)) {
            // Names longer than any known word are unknown: only their first letters are kept.
            char name[25];
            std::size_t length = 0;
            while ((p_ < end_ || more()) && isAlpha(*p_)) {
                if (length < sizeof name)
                    name[length] = *p_;
                ++length;
                ++p_;
            }
            int param = 0;
            bool has = false;
            readParam(param, has);
            if (have(1) && *p_ == ' ')
                ++p_;
            word(length <= 24 ? lookupWord(std::string_view(name, length)) : Word::Unknown, param, has);
            return;
        }
        ++p_;
        switch (c) {
        case '\'': {
            const int hi = have(2) ? hexValue(p_[0]) : -1;
            const int lo = hi >= 0 ? hexValue(p_[1]) : -1;
            if (lo < 0)
                return;
            p_ += 2;
            if (stack_.back().dest == Dest::Picture)
                return;
            byte(static_cast<unsigned char>(hi * 16 + lo));
            return;
        }
        case '\\':
        case '{':
        case '}':
            if (ucSkip_ > 0) {
                --ucSkip_;
                return;
            }
            putAscii(p_ - 1, 1);
            return;
        case '*':
            stack_.back().starred = true;
            return;
        case '~':
            put(0x00A0);
            return;
        case '_':
            put(0x2011);
            return;
        case '\n':
        case '\r':
            word(Word::Par, 0, false);
            return;
        default: // "\-" (optional hyphen), "\:", "\|" and unknown symbols show nothing
            return;
        }
    }

    void word(Word w, int param, bool has)
    {
        State& st = stack_.back();
        const bool first = st.fresh;
        st.fresh = false;
        if (w != Word::U)
            ucSkip_ = 0;
        switch (w) {
        case Word::Bin:
            skipBinary(param, st.dest == Dest::Picture);
            return;
        case Word::Uc:
            st.uc = uint8_t(std::clamp(param, 0, 8));
            return;
        case Word::U:
            if (st.dest == Dest::Text || st.dest == Dest::Capture || st.dest == Dest::FontTable) {
                // Values above 32767 are written as negative 16-bit numbers.
                const int v = param < 0 ? param + 65536 : param;
                if (has && v > 0 && v <= 0xFFFF) {
                    unit(char16_t(v));
                    ucSkip_ = st.uc;
                }
            }
            return;
        default:
            break;
        }
        switch (st.dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            fontTableWord(st, w, param, has, first);
            return;
        case Dest::ColorTable:
            if (w == Word::Red)
                red_ = param;
            else if (w == Word::Green)
                green_ = param;
            else if (w == Word::Blue)
                blue_ = param;
            if (w == Word::Red || w == Word::Green || w == Word::Blue)
                colorSet_ = true;
            return;
        case Dest::Capture:
            return;
        case Dest::Picture:
            if (first && st.starred) {
                skipGroup();
                return;
            }
            sink_.pictureWord(w, param, has);
            return;
        case Dest::Text:
            break;
        }
        // A destination word opens a destination only as the first word of its group.
        if (first && (isDestinationWord(w) || st.starred)) {
            const Dest d = sink_.destination(w, first && st.starred);
            if (d != Dest::Text) {
                startDestination(d, w);
                return;
            }
        }
        switch (w) {
        case Word::F:
            st.font = param;
            sink_.control(w, param, has);
            break;
        case Word::Deff:
            deff_ = param;
            sink_.control(w, param, has);
            break;
        case Word::Ansicpg:
            if (param > 0)
                docCodePage_ = param;
            break;
        case Word::Ansi:
            docCodePage_ = 1252;
            break;
        case Word::Mac:
            docCodePage_ = 10000;
            break;
        case Word::Pc:
            docCodePage_ = 437;
            break;
        case Word::Pca:
            docCodePage_ = 850;
            break;
        case Word::V:
            st.hidden = !has || param != 0;
            break;
        case Word::Plain:
            st.hidden = false;
            st.font = -1;
            sink_.control(w, param, has);
            break;
        case Word::Emdash:
            put(0x2014);
            break;
        case Word::Endash:
            put(0x2013);
            break;
        case Word::Emspace:
            put(0x2003);
            break;
        case Word::Enspace:
            put(0x2002);
            break;
        case Word::Qmspace:
            put(0x2005);
            break;
        case Word::Bullet:
            put(0x2022);
            break;
        case Word::Lquote:
            put(0x2018);
            break;
        case Word::Rquote:
            put(0x2019);
            break;
        case Word::Ldblquote:
            put(0x201C);
            break;
        case Word::Rdblquote:
            put(0x201D);
            break;
        case Word::Zwj:
            put(0x200D);
            break;
        case Word::Zwnj:
            put(0x200C);
            break;
        case Word::Ltrmark:
            put(0x200E);
            break;
        case Word::Rtlmark:
            put(0x200F);
            break;
        case Word::Unknown:
            break;
        default:
            flushPending();
            sink_.control(w, param, has);
            break;
        }
    }

    void startDestination(Dest d, Word w)
    {
        if (d == Dest::Skip) {
            skipGroup();
            return;
        }
        State& st = stack_.back();
        st.dest = d;
        st.owner = true;
        switch (d) {
        case Dest::Capture:
            captureWord_ = w;
            capture_.clear();
            break;
        case Dest::FontTable:
            fontNumber_ = -1;
            fontName_.clear();
            break;
        case Dest::ColorTable:
            red_ = green_ = blue_ = 0;
            colorSet_ = false;
            break;
        default:
            break;
        }
    }

    void fontTableWord(State& st, Word w, int param, bool has, bool first)
    {
        if (first && st.starred) { // \*\panose, \*\falt...: not part of the name
            skipGroup();
            return;
        }
        switch (w) {
        case Word::F:
            fontNumber_ = param;
            fontName_.clear();
            break;
        case Word::Fcharset:
            if (!fontCpg_.contains(fontNumber_))
                fontCodePage_[fontNumber_] = codePageOfCharset(param, 0);
            break;
        case Word::Cpg: // an explicit code page wins over the character set
            fontCodePage_[fontNumber_] = param;
            fontCpg_.insert(fontNumber_, true);
            break;
        default:
            break;
        }
    }

    const CodePage* codePage()
    {
        const State& st = stack_.back();
        int cp = docCodePage_;
        const int font = st.font >= 0 ? st.font : deff_;
        auto it = fontCodePage_.constFind(font);
        if (it != fontCodePage_.constEnd() && it.value() > 0)
            cp = it.value();
        if (!cachedCodePage_ || cachedCodePage_->number() != cp)
            cachedCodePage_ = CodePage::get(cp);
        return cachedCodePage_;
    }

    // One byte of 8-bit text, from "\'hh" or the raw text, in the code page of the current font.
    void byte(unsigned char b)
    {
        if (ucSkip_ > 0) {
            --ucSkip_;
            return;
        }
        const CodePage* cp = codePage();
        if (!cp->isMultiByte()) {
            put(cp->single(b));
            return;
        }
        if (mb_.isEmpty()) {
            mbNeed_ = cp->sequenceLength(b);
            if (mbNeed_ == 1) {
                if (b < 0x80)
                    put(b);
                else
                    putString(cp->decode(QByteArray(1, char(b))));
                return;
            }
        }
        mb_.append(char(b));
        if (mb_.size() >= mbNeed_) {
            const QByteArray bytes = mb_;
            mb_.clear();
            putString(cp->decode(bytes));
        }
    }

    // An incomplete multi-byte character or a lone high surrogate left when something else follows.
    void flushPending()
    {
        if (!mb_.isEmpty()) {
            mb_.clear();
            output(0xFFFD);
        }
        if (high_) {
            high_ = 0;
            output(0xFFFD);
        }
    }

    // One UTF-16 unit of a "\u" word: surrogate halves are paired into one code point.
    void unit(char16_t u)
    {
        if (!mb_.isEmpty()) {
            mb_.clear();
            output(0xFFFD);
        }
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (high_)
                output(0xFFFD);
            high_ = u;
            return;
        }
        if (u >= 0xDC00 && u <= 0xDFFF) {
            if (!high_) {
                output(0xFFFD);
                return;
            }
            const char32_t cp = 0x10000 + ((char32_t(high_) - 0xD800) << 10) + (u - 0xDC00);
            high_ = 0;
            output(cp);
            return;
        }
        if (high_) {
            high_ = 0;
            output(0xFFFD);
        }
        output(u);
    }

    void putString(const QString& s)
    {
        for (qsizetype i = 0; i < s.size(); ++i) {
            char32_t c = s.at(i).unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
                ++i;
            }
            output(c);
        }
    }

    void put(char32_t c)
    {
        if (high_ || !mb_.isEmpty())
            flushPending();
        output(c);
    }

    void output(char32_t c)
    {
        State& st = stack_.back();
        switch (st.dest) {
        case Dest::Text:
            if (!st.hidden)
                sink_.character(c);
            break;
        case Dest::Capture:
            appendUcs4(capture_, c);
            break;
        case Dest::FontTable:
            appendUcs4(fontName_, c);
            break;
        default:
            break;
        }
    }

    static void appendUcs4(QString& s, char32_t c)
    {
        if (c > 0xFFFF) {
            s.append(QChar::highSurrogate(c));
            s.append(QChar::lowSurrogate(c));
        } else {
            s.append(QChar(char16_t(c)));
        }
    }

    void putAscii(const char* p, qsizetype n)
    {
        if (ucSkip_ > 0) {
            const qsizetype k = std::min<qsizetype>(ucSkip_, n);
            ucSkip_ -= int(k);
            p += k;
            n -= k;
            if (n == 0)
                return;
        }
        if (!mb_.isEmpty()) { // the trail byte of a double-byte character may be ASCII
            byte(static_cast<unsigned char>(*p));
            ++p;
            --n;
            if (n == 0)
                return;
        }
        if (high_)
            flushPending();
        State& st = stack_.back();
        switch (st.dest) {
        case Dest::Text:
            if (!st.hidden)
                sink_.ascii(p, n);
            break;
        case Dest::Capture:
            capture_.append(QLatin1StringView(p, n));
            break;
        case Dest::FontTable:
            for (qsizetype i = 0; i < n; ++i) {
                if (p[i] == ';') {
                    sink_.font(fontNumber_, fontName_.trimmed());
                    fontName_.clear();
                } else {
                    fontName_.append(QLatin1Char(p[i]));
                }
            }
            break;
        case Dest::ColorTable:
            for (qsizetype i = 0; i < n; ++i) {
                if (p[i] == ';') {
                    sink_.color(red_, green_, blue_, !colorSet_);
                    red_ = green_ = blue_ = 0;
                    colorSet_ = false;
                }
            }
            break;
        case Dest::Picture:
            sink_.pictureData(p, n, false);
            break;
        case Dest::Skip:
            break;
        }
    }

    const char* p_;
    const char* end_;
    Sink& sink_;
    Refill refill_;
    std::vector<char> window_;
    bool exhausted_ = false;
    std::vector<State> stack_;
    int overflow_ = 0;
    bool atEnd_ = false;
    int ucSkip_ = 0; // fallback characters still to skip after a "\u" word
    char16_t high_ = 0; // a high surrogate waiting for its low half
    QByteArray mb_; // bytes of an incomplete multi-byte character
    int mbNeed_ = 0;
    int docCodePage_ = 1252;
    int deff_ = -1;
    QHash<int, int> fontCodePage_;
    QHash<int, bool> fontCpg_;
    const CodePage* cachedCodePage_ = nullptr;
    int fontNumber_ = -1;
    QString fontName_;
    Word captureWord_ = Word::Unknown;
    QString capture_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
};

} // namespace vx::rtf
