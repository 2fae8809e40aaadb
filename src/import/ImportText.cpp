// Text of outside files as the import reads it.
#include "import/ImportText.h"

#include "common/TextCodec.h"

#include <QStringDecoder>

namespace vx
{

QString DecodeTextFile(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.startsWith("\xFF\xFE");
        QStringDecoder d(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return d(bytes.mid(2));
    }
    return decode8Bit(bytes);
}

QString EscapeCellText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("//p//"));
    text.replace(QLatin1Char('\n'), QLatin1String("//p//"));
    text.replace(QLatin1Char('\r'), QLatin1String("//p//"));
    text.replace(QLatin1Char('\t'), QLatin1String("//t//"));
    for (QChar& c : text)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    return text;
}

QString UnescapeCellText(QString text)
{
    text.replace(QLatin1String("//p//"), QLatin1String("\r\n"));
    text.replace(QLatin1String("//t//"), QLatin1String("\t"));
    return text;
}

} // namespace vx
