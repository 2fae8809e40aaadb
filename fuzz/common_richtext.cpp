// Fuzzes the RTF readers: the one-pass plain-text converter (whole and read in pieces, which must agree), the document reader with its bookmarks
// (read whole and in a stream, which must agree), the code filter, and a write and re-read of what
// was read.
#include "common/TextCodec.h"
#include "common/richtext/CodeFilter.h"
#include "common/richtext/RichTextPlainText.h"
#include "common/richtext/RtfReader.h"
#include "common/richtext/RtfToText.h"
#include "common/richtext/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const QByteArray rtf(reinterpret_cast<const char*>(data), qsizetype(size));
    static const QHash<char32_t, QString> emoji { { 0x1F600, QStringLiteral("grinning face") } };
    vx::RtfTextOptions options;
    options.emojiNames = &emoji;
    const QString text = vx::RtfStringToText(rtf, options);
    if (text.size() > rtf.size() * 16 + 64)
        abort();
    // Read from its source a few bytes at a time, the document gives the same text.
    QString joined;
    const vx::ByteSource source { rtf.size(), [&rtf](qint64 at, char* buf, qint64 n) {
                                     memcpy(buf, rtf.constData() + at, size_t(n));
                                 } };
    vx::RtfSourceToTextInPieces(source, 5, [&joined](QString&& piece) { joined += piece; }, options,
        16 + qsizetype(size % 29));
    // (Malformed UTF-8 after a byte order mark may decode to another count of replacement characters
    // where a long run of non-ASCII bytes is cut.)
    const bool malformedAfterMark = rtf.startsWith("\xEF\xBB\xBF") && !vx::isValidUtf8(rtf.mid(3));
    if (joined != text && !malformedAfterMark)
        abort();

    QTextDocument doc;
    const QList<vx::RtfBookmark> marks = vx::readRtf(rtf, &doc);
    const int count = doc.characterCount();
    for (const vx::RtfBookmark& m : marks)
        if (m.start < 0 || m.length < 0 || m.start + m.length > count)
            abort();
    // The streamed reading of the exact path gives the whole document's text and bookmarks.
    const vx::RtfRawText streamed = vx::readRtfRaw(rtf);
    if (streamed.raw != doc.toRawText() || streamed.bookmarks != marks
        || vx::rawTextToPlainText(streamed.raw) != vx::GetRichTextPlainText(doc))
        abort();
    vx::codeFilteredText(rtf, QStringLiteral(";a;b;"), true);
    vx::codeFilteredText(rtf, QStringLiteral(";a;b;"), false);

    QTextDocument again;
    vx::readRtf(vx::writeRtf(doc, marks), &again);
    return 0;
}
