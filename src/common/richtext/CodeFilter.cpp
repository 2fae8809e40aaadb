// The code filter over the bookmarks of a document read into a QTextDocument.
#include "common/richtext/CodeFilter.h"

#include "common/richtext/RichTextPlainText.h"
#include "common/strings/StringUtils.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace vx
{

namespace
{

    // The selection's text with paragraph ends as CR LF and pictures left out.
    QString selectionText(const QTextCursor& cursor)
    {
        QString text = cursor.selectedText();
        text.remove(QChar(QChar::ObjectReplacementCharacter));
        text.replace(QChar(QChar::ParagraphSeparator), QLatin1String("\r\n"));
        text.replace(QChar(QChar::LineSeparator), QLatin1String("\r\n"));
        return text;
    }

} // namespace

bool isCodedWith(const RtfBookmark& bookmark, const QString& codeList)
{
    const QString code = bookmark.name.section(QLatin1Char(':'), 0, 0);
    return !code.isEmpty() && codeList.contains(QLatin1Char(';') + code + QLatin1Char(';'));
}

QList<TextSpan> mergedCodedSpans(const QList<RtfBookmark>& bookmarks, const QString& codeList)
{
    QList<TextSpan> spans;
    for (const RtfBookmark& b : bookmarks)
        if (b.length > 0 && isCodedWith(b, codeList))
            spans.append({ b.start, b.start + b.length });
    std::sort(spans.begin(), spans.end(), [](const TextSpan& a, const TextSpan& b) { return a.start < b.start; });
    QList<TextSpan> merged;
    for (const TextSpan& s : spans) {
        if (!merged.isEmpty() && s.start <= merged.last().end)
            merged.last().end = std::max(merged.last().end, s.end);
        else
            merged.append(s);
    }
    return merged;
}

QString codeFilteredText(const QByteArray& rtf, const QString& codeList, bool keepCoded)
{
    QTextDocument doc;
    const QList<RtfBookmark> bookmarks = readRtf(rtf, &doc);
    const QList<TextSpan> spans = mergedCodedSpans(bookmarks, codeList);
    const int last = doc.characterCount() - 1;
    QTextCursor cursor(&doc);
    if (keepCoded) {
        QString out;
        for (const TextSpan& s : spans) {
            cursor.setPosition(std::clamp(s.start, 0, last));
            cursor.setPosition(std::clamp(s.end, 0, last), QTextCursor::KeepAnchor);
            out += QLatin1String("\r\n");
            out += ControlCharsToBlanks(selectionText(cursor));
        }
        return out;
    }
    for (auto it = spans.crbegin(); it != spans.crend(); ++it) {
        cursor.setPosition(std::clamp(it->start, 0, last));
        cursor.setPosition(std::clamp(it->end, 0, last), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    return ControlCharsToBlanks(GetRichTextPlainText(doc));
}

} // namespace vx
