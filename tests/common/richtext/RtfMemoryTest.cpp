// The exact rich-text path (safe mode and the code filter) on a document of a great many paragraphs:
// its memory stays a small multiple of the input. Each test runs in a process of its own, so the
// process's peak tells what one read took.
#include "common/richtext/CodeFilter.h"
#include "common/richtext/RichTextPlainText.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// 8 MB of empty paragraphs with a coded word at each end (the reader once took 0.9 GB for it).
QByteArray manyParagraphs()
{
    QByteArray rtf = "{\\rtf1\\ansi\\pard {\\*\\bkmkstart Joy:1}first{\\*\\bkmkend Joy:1}";
    rtf.reserve(8 << 20);
    while (rtf.size() < (8 << 20))
        rtf += "\\par ";
    rtf += "{\\*\\bkmkstart Joy:2}last{\\*\\bkmkend Joy:2}}";
    return rtf;
}

constexpr qint64 kAllowed = 8; // times the input, the input itself included

} // namespace

TEST(RtfMemory, PlainTextOfManyParagraphs)
{
    const QByteArray rtf = manyParagraphs();
    const qint64 before = vxtest::peakMemory();
    ASSERT_GT(before, 0);
    const QString text = richTextPlainText(rtf);
    EXPECT_TRUE(text.startsWith("first\r\n\r\n"));
    EXPECT_TRUE(text.endsWith("\r\nlast\r\n"));
    EXPECT_LT(vxtest::peakMemory() - before, kAllowed * rtf.size());
}

TEST(RtfMemory, CodeFilterOfManyParagraphs)
{
    const QByteArray rtf = manyParagraphs();
    const qint64 before = vxtest::peakMemory();
    ASSERT_GT(before, 0);
    EXPECT_EQ(codeFilteredText(rtf, ";Joy;", true), "\r\nfirst\r\nlast");
    EXPECT_LT(vxtest::peakMemory() - before, kAllowed * rtf.size());
}
