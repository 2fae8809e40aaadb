// The code filter over the bookmarks of a document read in a stream (its raw text and bookmarks).
#include "common/richtext/CodeFilter.h"

#include "common/richtext/RichTextPlainText.h"
#include "common/strings/StringUtils.h"

#include <algorithm>

namespace vx
{

namespace
{

    bool isStructure(QChar c)
    {
        return c == QChar(0xFDD0) || c == QChar(0xFDD1); // a table's start and the paragraph after it
    }

    // A span's text with paragraph ends as CR LF and pictures left out.
    QString spanText(QStringView raw)
    {
        QString text;
        text.reserve(raw.size());
        for (const QChar c : raw) {
            if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || isStructure(c))
                text += QLatin1String("\r\n");
            else if (c != QChar::ObjectReplacementCharacter)
                text += c;
        }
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
    const RtfRawText doc = readRtfRaw(rtf);
    const QList<TextSpan> spans = mergedCodedSpans(doc.bookmarks, codeList);
    const int last = int(doc.raw.size());
    auto clamped = [last](int p) { return std::clamp(p, 0, last); };
    if (keepCoded) {
        QString out;
        for (const TextSpan& s : spans) {
            const int from = clamped(s.start);
            out += QLatin1String("\r\n");
            out += ControlCharsToBlanks(spanText(QStringView(doc.raw).mid(from, clamped(s.end) - from)));
        }
        return out;
    }
    // The text between the spans; a table's structure inside a span stays, as it does when a
    // selection is deleted from a document.
    QString kept;
    kept.reserve(doc.raw.size());
    int at = 0;
    for (const TextSpan& s : spans) {
        const int from = std::max(at, clamped(s.start));
        const int to = std::max(from, clamped(s.end));
        kept += QStringView(doc.raw).mid(at, from - at);
        for (int i = from; i < to; ++i)
            if (isStructure(doc.raw.at(i)))
                kept += doc.raw.at(i);
        at = to;
    }
    kept += QStringView(doc.raw).mid(at);
    return ControlCharsToBlanks(rawTextToPlainText(kept));
}

} // namespace vx
