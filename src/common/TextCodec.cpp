// Code-page conversions on ICU (Qt 6 has no Windows-1252 codec of its own).
#include "TextCodec.h"

#include <QStringDecoder>

#include <unicode/ucnv.h>

#include <array>

namespace vx {

namespace {

// Windows-1252 bytes 0x80..0x9F; the undefined ones map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Owns one ICU converter handle. conv stays null when ICU cannot open the name, so callers test it
// before use; copying is deleted because two owners would close the same handle twice.
struct Converter {
    UConverter *conv = nullptr;
    explicit Converter(const char *name)
    {
        UErrorCode status = U_ZERO_ERROR;
        conv = ucnv_open(name, &status);
        if (U_FAILURE(status))
            conv = nullptr;
    }
    ~Converter()
    {
        if (conv)
            ucnv_close(conv);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
};

} // namespace

// Walks the bytes one sequence at a time: the lead byte gives the length, the continuation bytes
// add six bits each, and the finished code point is range-checked. Empty input counts as valid.
bool isValidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = p + bytes.size();
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        char32_t cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte and its extra bytes must all lie before end. With E2 82 left, two bytes
        // remain and extra is 2, so the sequence is cut short and rejected before p[2] is read.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            // For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9.
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // C0 AF would decode to 0x2F, which is below kMin[1] = 0x80 and so is refused.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

// ConvertInitialBom keeps a leading byte order mark as U+FEFF in the result, where the decoder
// would otherwise drop it.
QString decodeUtf8KeepingMarks(const char* data, qsizetype size)
{
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder.decode(QByteArrayView(data, size));
}

// The order matters: a mark settles it as UTF-8 without validation, then valid UTF-8 wins, and
// Windows-1252 takes the rest. C3 A9 becomes one é, while a lone E9 fails the check and becomes é
// through the table.
QString decode8Bit(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeUtf8KeepingMarks(bytes.constData() + 3, bytes.size() - 3);
    if (isValidUtf8(bytes))
        return decodeUtf8KeepingMarks(bytes.constData(), bytes.size());
    return decodeWindows1252(bytes);
}

QString decodeWindows1252(const QByteArray &bytes)
{
    // Each byte yields exactly one UTF-16 unit, so the loop fills the whole uninitialized buffer.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        *d++ = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray encodeWindows1252(const QString &text, bool *lossy)
{
    QByteArray out;
    out.reserve(text.size());
    bool lost = false;
    for (QChar qc : text) {
        char16_t c = qc.unicode();
        // These codes equal their byte values. 0x80..0x9F is left to the table search, where
        // U+20AC at index 0 gives byte 0x80 and U+0081 returns to 0x81.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(char(c));
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32; ++i) {
            if (kCp1252High[i] == c) {
                found = i;
                break;
            }
        }
        if (found >= 0) {
            out.append(char(0x80 + found));
        } else {
            // The loop sees UTF-16 units, so a character outside the basic plane leaves two
            // question marks.
            out.append('?');
            lost = true;
        }
    }
    if (lossy)
        *lossy = lost;
    return out;
}

// A name ICU does not know, or a conversion that fails, falls back to the guessing in decode8Bit.
QString decodeCodePage(const QByteArray &bytes, const char *name)
{
    const QByteArray lname = QByteArray(name).toLower();
    if (lname == "utf-8" || lname == "utf8")
        return QString::fromUtf8(bytes);
    if (lname == "windows-1252" || lname == "cp1252")
        return decodeWindows1252(bytes);
    Converter c(name);
    if (!c.conv)
        return decode8Bit(bytes);
    QString out(bytes.size() * 2 + 4, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(c.conv, reinterpret_cast<UChar *>(out.data()), int32_t(out.size()),
                              bytes.constData(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return decode8Bit(bytes);
    out.truncate(n);
    return out;
}

// lossy may be null. For a name ICU cannot open, the result is UTF-8 and lossy is false.
QByteArray encodeCodePage(const QString &text, const char *name, bool *lossy)
{
    const QByteArray lname = QByteArray(name).toLower();
    if (lname == "utf-8" || lname == "utf8") {
        if (lossy)
            *lossy = false;
        return text.toUtf8();
    }
    if (lname == "windows-1252" || lname == "cp1252")
        return encodeWindows1252(text, lossy);
    Converter c(name);
    if (!c.conv) {
        if (lossy)
            *lossy = false;
        return text.toUtf8();
    }
    // Count substitutions through a callback-free check: convert back and compare.
    QByteArray out(text.size() * 4 + 8, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_fromUChars(c.conv, out.data(), int32_t(out.size()), reinterpret_cast<const UChar *>(text.utf16()),
                                int32_t(text.size()), &status);
    if (U_FAILURE(status)) {
        if (lossy)
            *lossy = true;
        return encodeWindows1252(text);
    }
    // The unused tail is uninitialized, so it must go before the bytes are decoded back for
    // comparison.
    out.truncate(n);
    if (lossy)
        *lossy = decodeCodePage(out, name) != text;
    return out;
}

// Code page 0 and numbers not handled here give windows-1252, so the name is never empty.
QByteArray codePageName(int cp)
{
    switch (cp) {
    case 65001:
        return "UTF-8";
    case 0:
    case 1252:
        return "windows-1252";
    case 437:
        return "ibm-437";
    case 850:
        return "ibm-850";
    case 852:
        return "ibm-852";
    case 866:
        return "ibm-866";
    case 874:
        return "windows-874";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    default:
        if (cp >= 1250 && cp <= 1258)
            return "windows-" + QByteArray::number(cp);
        return "windows-1252";
    }
}

QByteArray truncateUtf8(const QByteArray &utf8, int maxBytes)
{
    if (utf8.size() <= maxBytes)
        return utf8;
    if (maxBytes <= 0)
        return {};
    // utf8[cut] is the first byte left out, and it exists because the array is longer than
    // maxBytes. For 61 C3 A9 and a limit of 2 it is A9, so cut drops to 1 and only 61 remains.
    int cut = maxBytes;
    // Step back over continuation bytes to the start of the sequence that would be split.
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    return utf8.left(cut);
}

} // namespace vx
