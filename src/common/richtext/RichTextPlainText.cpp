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
        text.replace(QChar(QChar::LineSeparator), QLatin1String("\r\n"));
        lines.append(text);
    }
    return lines;
}

QString GetRichTextPlainText(const QTextDocument& document)
{
    QString out;
    for (const QString& line : RichTextParagraphsToList(document)) {
        out += line;
        out += QLatin1String("\r\n");
    }
    return out;
}

QString richTextPlainText(const QByteArray& rtf)
{
    QTextDocument doc;
    readRtf(rtf, &doc);
    return GetRichTextPlainText(doc);
}

} // namespace vx
