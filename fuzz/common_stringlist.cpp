// Fuzzes the readers of outside text: UTF-8/8-bit string lists, XML references, tokens and fields.
#include "common/strings/StringUtils.h"

#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>

// Runs the same bytes through several independent readers, first by way of a temporary file, then
// as decoded text. No result is compared, so a finding is a crash, a hang or an exception other
// than ConvertError.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QTemporaryFile f;
    if (f.open()) {
        f.write(bytes);
        // The list reader opens the file by name, so the bytes must leave this object's write
        // buffer first.
        f.flush();
        QStringList lines;
        vx::LoadUnicodeStrings(lines, f.fileName());
    }
    const QString text = vx::Utf8ToAnsiOrRaw(bytes);
    try {
        vx::XmlUnescape(text);
    } catch (const vx::ConvertError&) {
    }
    vx::zvGetTokenAtPos(text, 3, QStringLiteral("\t"), QString());
    int position = 1, index = 1;
    // Stops once position is 0 or after 64 tokens, which bounds the work on long input.
    for (int i = 0; i < 64 && position != 0; ++i)
        vx::zvGetTokenAtPosSeq(text, position, index, QString(), QStringLiteral("\t"));
    QString rtf = text;
    vx::RemoveRtfHeadersAndFootnotes(rtf);
    vx::BlankOutBraces(rtf);
    return 0;
}
