// Plain text of a QTextDocument, paragraph by paragraph.
#include "common/richtext/RichTextPlainText.h"

#include "common/richtext/RtfReader.h"

#include <QTextBlock>
#include <QTextDocument>

namespace vx
{

QStringList RichTextParagraphsToList(const QTextDocument& document)
{
    QStringList lines;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        QString text = b.text();
        text.remove(QChar(QChar::ObjectReplacementCharacter));
        // A line break inside a paragraph stays within its list entry, so one entry can hold
        // several lines.
        text.replace(QChar(QChar::LineSeparator), QLatin1String("\r\n"));
        lines.append(text);
    }
    return lines;
}

// The last paragraph gets its CR LF too, so an empty document, which still has one block, gives a
// lone CR LF.
QString GetRichTextPlainText(const QTextDocument& document)
{
    QString out;
    for (const QString& line : RichTextParagraphsToList(document)) {
        out += line;
        out += QLatin1String("\r\n");
    }
    return out;
}

namespace
{
    bool startsBlock(QChar c)
    {
        return c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
    }
} // namespace

QString rawTextToPlainText(QStringView raw)
{
    QString out;
    // The spare eighth allows for breaks, each of which grows from one character to two: 100
    // characters reserve 114.
    out.reserve(raw.size() + raw.size() / 8 + 2);
    for (const QChar c : raw) {
        if (startsBlock(c)) {
            out += QLatin1String("\r\n");
        } else if (c == QChar::LineSeparator) {
            out += QLatin1String("\r\n");
        } else if (c != QChar::ObjectReplacementCharacter) {
            out += c;
        }
    }
    // In the raw text the separators stand between paragraphs, so the last one is ended here: "a",
    // separator, "b" becomes "a" CR LF "b" CR LF.
    out += QLatin1String("\r\n");
    return out;
}

QString richTextPlainText(const QByteArray& rtf)
{
    return rawTextToPlainText(readRtfRaw(rtf).raw);
}

} // namespace vx
