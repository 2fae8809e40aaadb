// The binding's UTF-16 to UTF-8 conversion gives the bytes QString::toUtf8 gives: ASCII in and out of
// whole vectors, characters of two, three and four bytes, and surrogates that are not half of a pair
// (written '?', as Qt writes them), wherever they fall against the vectors' edges.
#include "engine/Utf8Conversion.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <random>
#include <string>
#include <vector>

using namespace vx;

namespace
{

std::string converted(const std::u16string& s)
{
    std::vector<char> out(utf8Room(s.size()) + 1);
    const size_t n = toUtf8(s.data(), s.size(), out.data());
    return std::string(out.data(), n);
}

std::string qtBytes(const std::u16string& s)
{
    const QByteArray b = QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())).toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

TEST(Utf8Conversion, GivesTheBytesOfEachKindOfCharacter)
{
    const std::u16string ascii40 = u"The State of the Union is strong, and so";
    struct Case {
        std::u16string text;
        std::string bytes;
    } cases[] = {
        { u"", "" },
        { u"a", "a" },
        { ascii40, "The State of the Union is strong, and so" },
        { u"caf\u00E9", "caf\xC3\xA9" },
        { u"\u2019", "\xE2\x80\x99" },
        { u"\uFFFF\uFFFE", "\xEF\xBF\xBF\xEF\xBF\xBE" },
        { u"\U0001F600", "\xF0\x9F\x98\x80" },
        { u"\U0010FFFF", "\xF4\x8F\xBF\xBF" },
        // Surrogates that are not half of a pair: each is one '?'.
        { std::u16string(u"a") + char16_t(0xD800) + u"b", "a?b" },
        { std::u16string(1, char16_t(0xD800)), "?" },
        { std::u16string(u"a") + char16_t(0xDC00) + u"b", "a?b" },
        { std::u16string { char16_t(0xDC00), char16_t(0xD800) }, "??" },
        { std::u16string(u"x") + char16_t(0xD83D), "x?" },
        { std::u16string { char16_t(0xD800), char16_t(0xD800), char16_t(0xDC00) }, "?\xF0\x90\x80\x80" },
        // A pair and a lone surrogate across the edge of a vector of 16 and of 32 units.
        { ascii40.substr(0, 15) + u"\U0001F600" + ascii40, "" },
        { ascii40.substr(0, 31) + u"\U0001F600" + ascii40, "" },
        { ascii40.substr(0, 31) + char16_t(0xD83D) + ascii40, "" },
        { ascii40 + ascii40 + ascii40.substr(0, 15) + char16_t(0xDE00), "" },
        // U+0000 is a byte 0 (the engine's entry point reads up to it, as before).
        { std::u16string(u"a") + char16_t(0) + u"b", std::string("a\0b", 3) },
    };
    for (const Case& c : cases) {
        const std::string expected = c.bytes.empty() && !c.text.empty() ? qtBytes(c.text) : c.bytes;
        EXPECT_EQ(converted(c.text), expected) << QString::fromUtf16(c.text.data(), c.text.size()).toStdString();
        EXPECT_EQ(qtBytes(c.text), expected) << "Qt itself";
    }
}

// Random texts, mostly ASCII with every kind of unit mixed in at random places and lengths.
TEST(Utf8Conversion, AgreesWithQtOnRandomTexts)
{
    std::mt19937 rng(11);
    const char16_t others[]
        = { 0x7F, 0x80, 0xE9, 0x7FF, 0x800, 0x2019, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFD, 0xFFFF, 0 };
    for (int round = 0; round < 3000; ++round) {
        const size_t n = rng() % 150;
        const unsigned rate = 1 + rng() % 40; // one other unit in `rate`
        std::u16string s;
        for (size_t k = 0; k < n; ++k)
            s += rng() % rate == 0 ? others[rng() % (sizeof others / sizeof others[0])] : char16_t(0x20 + rng() % 95);
        ASSERT_EQ(converted(s), qtBytes(s)) << "round " << round;
    }
}

TEST(Utf8Conversion, TheBufferEndsEachTextAndLetsGoOfALargeOne)
{
    Utf8Buffer buffer;
    const QString longer = QString(100, QChar(u'\u00E9'));
    EXPECT_EQ(QByteArray(buffer.convert(longer)), longer.toUtf8());
    EXPECT_STREQ(buffer.convert(QStringLiteral("tax")), "tax");
    EXPECT_EQ(buffer.size(), 3u);
    const QString large(static_cast<qsizetype>(Utf8Buffer::kKeptBytes / 3 + 1), QChar(u'x'));
    EXPECT_EQ(QByteArray(buffer.convert(large)).size(), large.size());
    buffer.trim();
    EXPECT_EQ(buffer.size(), 0u);
    EXPECT_STREQ(buffer.convert(QString()), "");
}

} // namespace
