// Code-page conversions: UTF-8 detection, Windows-1252 both ways, safe UTF-8 cuts.
#include "common/TextCodec.h"

#include <gtest/gtest.h>

using namespace vx;

// Compares conversions with literal expected texts and bytes. Valid UTF-8 is decoded as such
// without its leading byte order mark, and input with an invalid sequence is read as Windows-1252
// instead, so a lone E9 still gives é. The encoders report through a flag whether characters were
// lost.
TEST(TextCodec, Decode8BitPrefersUtf8AndFallsBackToWindows1252)
{
    struct Case {
        QByteArray in;
        QString out;
    } cases[] = {
        {"plain", "plain"},
        {"\xEF\xBB\xBF" "caf\xC3\xA9", QString::fromUtf8("café")},
        {"caf\xC3\xA9", QString::fromUtf8("café")},
        {"caf\xE9", QString::fromUtf8("café")},
        {"\x80 \x93quoted\x94", QString::fromUtf8("€ “quoted”")},
        {"\xC0\xAF", QString::fromUtf8("À¯")}, // overlong UTF-8 is not UTF-8
        {"\xED\xA0\x80", QString::fromUtf8("í\u00A0€")}, // encoded surrogate is not UTF-8
    };
    for (const auto &c : cases)
        EXPECT_EQ(decode8Bit(c.in), c.out) << c.in.toHex().constData();
}

TEST(TextCodec, Windows1252RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Starts as true so that the false expected below must come from the encoder itself.
    bool lossy = true;
    EXPECT_EQ(encodeWindows1252(decodeWindows1252(all), &lossy), all);
    EXPECT_FALSE(lossy);
    encodeWindows1252(QString::fromUtf8("日本"), &lossy);
    EXPECT_TRUE(lossy);
}

TEST(TextCodec, IcuCodePages)
{
    EXPECT_EQ(decodeCodePage("\xE1\xE2", "ISO-8859-7"), QString::fromUtf8("αβ"));
    EXPECT_EQ(decodeCodePage("\x82\xA0", codePageName(932).constData()), QString::fromUtf8("あ"));
    bool lossy = true;
    EXPECT_EQ(encodeCodePage(QString::fromUtf8("ąę"), codePageName(1250).constData(), &lossy), QByteArray("\xB9\xEA"));
    EXPECT_FALSE(lossy);
}

TEST(TextCodec, TruncateUtf8NeverSplitsASequence)
{
    const QByteArray s = QString::fromUtf8("aé日😀").toUtf8(); // 1 + 2 + 3 + 4 bytes
    // Indexed by the byte limit. The characters end at bytes 1, 3, 6 and 10, so a limit of 5 falls
    // back to 3.
    const int expect[] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10, 10};
    for (int n = 0; n <= 11; ++n)
        EXPECT_EQ(truncateUtf8(s, n).size(), expect[n]) << n;
}
