// Code pages of RTF text, on the ICU conversions of TextCodec.
#include "common/richtext/RtfCodePages.h"

#include "common/TextCodec.h"

#include <unicode/ucnv.h>

#include <map>
#include <memory>
#include <mutex>

namespace vx::rtf
{

int codePageOfCharset(int charset, int defaultCodePage)
{
    switch (charset) {
    case 0:
        return 1252; // ANSI
    case 2:
        return 1252; // Symbol fonts: the bytes are read as they are in the ANSI page
    case 77:
        return 10000; // Mac Roman
    case 128:
        return 932; // Shift JIS
    case 129:
        return 949; // Hangul
    case 130:
        return 1361; // Johab
    case 134:
        return 936; // GB 2312
    case 136:
        return 950; // Big5
    case 161:
        return 1253; // Greek
    case 162:
        return 1254; // Turkish
    case 163:
        return 1258; // Vietnamese
    case 177:
        return 1255; // Hebrew
    case 178:
        return 1256; // Arabic
    case 186:
        return 1257; // Baltic
    case 204:
        return 1251; // Cyrillic
    case 222:
        return 874; // Thai
    case 238:
        return 1250; // Eastern European
    case 254:
        return 437; // PC 437
    case 255:
        return 850; // OEM
    default:
        return defaultCodePage;
    }
}

CodePage::CodePage(int number)
    : number_(number)
{
    icuName_ = number == 10000 ? QByteArray("macintosh") : codePageName(number);
    multiByte_ = number == 932 || number == 936 || number == 949 || number == 950 || number == 65001;
    if (icuName_ == "windows-1252") {
        number_ = 1252;
        multiByte_ = false;
    }
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    QString decoded;
    if (number_ == 1252 || multiByte_)
        decoded = decodeWindows1252(all);
    else
        decoded = decodeCodePage(all, icuName_.constData());
    if (decoded.size() != 256) // a page ICU cannot map one to one: keep the ANSI table
        decoded = decodeWindows1252(all);
    for (int b = 0; b < 256; ++b)
        table_[b] = decoded.at(b).unicode();
    if (multiByte_ && number_ != 65001)
        buildDoubleByteTable();
}

// Double-byte pages are decoded once, every pair of a lead and a trail byte and every single byte
// above 0x7F, so that reading a document costs a table lookup per character.
void CodePage::buildDoubleByteTable()
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* conv = ucnv_open(icuName_.constData(), &status);
    if (U_FAILURE(status) || !conv)
        return;
    const auto decodeOne = [conv](const char* bytes, int n) -> char16_t {
        UChar out[4];
        UErrorCode st = U_ZERO_ERROR;
        ucnv_reset(conv);
        const int32_t len = ucnv_toUChars(conv, out, 4, bytes, n, &st);
        return U_SUCCESS(st) && len == 1 && out[0] != 0x1A ? char16_t(out[0]) : char16_t(0xFFFD);
    };
    pairs_.assign(128 * 256, 0xFFFD);
    for (int lead = 0x80; lead < 0x100; ++lead) {
        if (sequenceLength(uchar(lead)) == 1) {
            const char b = char(lead);
            table_[lead] = decodeOne(&b, 1);
            continue;
        }
        for (int trail = 0x40; trail < 0x100; ++trail) {
            const char pair[2] = { char(lead), char(trail) };
            pairs_[(lead - 0x80) * 256 + trail] = decodeOne(pair, 2);
        }
    }
    ucnv_close(conv);
}

const CodePage* CodePage::get(int windowsCodePage)
{
    // Every page without a decoder of its own shares the Windows-1252 one, so that a document naming
    // many odd code pages cannot grow the cache.
    if (windowsCodePage != 10000 && windowsCodePage != 1252 && codePageName(windowsCodePage) == "windows-1252")
        windowsCodePage = 1252;
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CodePage>> pages;
    std::lock_guard lock(mutex);
    auto& slot = pages[windowsCodePage];
    if (!slot)
        slot.reset(new CodePage(windowsCodePage));
    return slot.get();
}

int CodePage::sequenceLength(unsigned char lead) const
{
    if (lead < 0x80)
        return 1;
    if (number_ == 65001) {
        if (lead >= 0xF0)
            return 4;
        if (lead >= 0xE0)
            return 3;
        return lead >= 0xC0 ? 2 : 1;
    }
    if (number_ == 932) // Shift JIS: single-byte katakana lie in A1..DF
        return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
    return lead >= 0x81 && lead <= 0xFE ? 2 : 1;
}

QString CodePage::decode(const QByteArray& bytes) const
{
    if (!pairs_.empty() && bytes.size() == 2 && uchar(bytes.at(0)) >= 0x80)
        return QString(QChar(pairs_[(uchar(bytes.at(0)) - 0x80) * 256 + uchar(bytes.at(1))]));
    if (!pairs_.empty() && bytes.size() == 1)
        return QString(QChar(table_[uchar(bytes.at(0))]));
    QString s = number_ == 65001 ? QString::fromUtf8(bytes) : decodeCodePage(bytes, icuName_.constData());
    if (s.isEmpty())
        return QString(QChar(0xFFFD));
    return s;
}

} // namespace vx::rtf
