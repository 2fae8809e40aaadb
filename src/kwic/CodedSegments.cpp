// Coded-segment tags, finding segments again in a document, and bookmarks written into rich text.
#include "kwic/CodedSegments.h"

#include "common/richtext/RtfWriter.h"

#include <QTextBlock>

#include <cmath>

namespace vx
{

QString MakeCodeTag(const QString& codeBoxText, const QDate& date, const QString& user, const QString& id)
{
    // Without a backslash lastIndexOf gives -1, so mid(0) keeps the whole text; "A\B\Army" gives
    // "Army".
    const QString code = codeBoxText.mid(codeBoxText.lastIndexOf(u'\\') + 1);
    // Days are counted from 30 December 1899, so 1 January 1900 is written as 2.
    return code + u':' + QString::number(QDate(1899, 12, 30).daysTo(date)) + u'&' + user + u'%' + id + QChar(0x00A6);
}

QString KeepLettersAndDigits(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c.isLetterOrNumber())
            out += c;
    return out;
}

bool SameSegmentText(const QString& a, const QString& b)
{
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    const QString ra = KeepLettersAndDigits(a);
    const QString rb = KeepLettersAndDigits(b);
    // Two texts without any letter or digit both reduce to nothing and match here, whatever their
    // punctuation.
    if (ra.compare(rb, Qt::CaseInsensitive) == 0)
        return true;
    // Only the first text's length is tested, so the order of the arguments matters. A second text
    // that reduces to fewer than 40 characters cannot match, since left(40) returns it whole.
    if (ra.size() > 40)
        return ra.left(40).compare(rb.left(40), Qt::CaseInsensitive) == 0;
    return false;
}

int FindMatchingParagraph(const QStringList& paragraphs, const QString& text, int n)
{
    const int count = int(paragraphs.size());
    if (count == 0)
        return -1;
    // With 5 paragraphs, n = 3 tries 3, 4, 5 and then 3, 2, 1; n = 9 skips the forward loop and
    // tries 5 down to 1. A number below 1 counts as 1.
    const int first = qMax(1, n);
    for (int i = first; i <= count; ++i)
        if (SameSegmentText(text, paragraphs[i - 1]))
            return i - 1;
    for (int i = qMin(first, count); i >= 1; --i)
        if (SameSegmentText(text, paragraphs[i - 1]))
            return i - 1;
    return -1;
}

namespace
{

    // The sentence's letters and digits inside the paragraph: the span from the first matched character
    // to the last.
    bool selectSentenceInParagraph(const QString& paragraph, const QString& reducedSentence, SentenceSpan& span)
    {
        QString reduced;
        // Maps each reduced character back to its place. "It's 5 p.m." reduces to "ITS5PM" with
        // origins 0, 1, 3, 5, 7, 9, so "5PM" is found at 3 and gives start 5 and length 9 - 5 + 1
        // = 5, without the final full stop.
        QList<int> origin;
        const QString upper = paragraph.toUpper();
        for (int i = 0; i < upper.size(); ++i)
            if (upper[i].isLetterOrNumber()) {
                reduced += upper[i];
                origin.append(i);
            }
        const int at = int(reduced.indexOf(reducedSentence));
        if (at < 0)
            return false;
        span.start = origin[at];
        // The sentence must not be empty, or origin would be read one place before the match;
        // FindSentenceParagraph returns early for that case.
        span.length = origin[at + reducedSentence.size() - 1] - span.start + 1;
        return true;
    }

} // namespace

SentenceSpan FindSentenceParagraph(const QStringList& paragraphs, const QString& sentence, int n)
{
    SentenceSpan span;
    const QString reduced = KeepLettersAndDigits(sentence).toUpper();
    if (reduced.isEmpty())
        return span;
    const int count = int(paragraphs.size());
    const int first = qMax(1, n);
    for (int i = first; i <= count; ++i)
        if (selectSentenceInParagraph(paragraphs[i - 1], reduced, span)) {
            span.paragraph = i - 1;
            return span;
        }
    // Paragraph first has been tried already, so the way back starts one before it, or at the last
    // paragraph when n lies beyond the end.
    for (int i = qMin(first - 1, count); i >= 1; --i)
        if (selectSentenceInParagraph(paragraphs[i - 1], reduced, span)) {
            span.paragraph = i - 1;
            return span;
        }
    return SentenceSpan {};
}

SentenceSpan FindNumberedSentence(const QStringList& paragraphs, const QStringList& sentences, int number)
{
    if (number < 1 || number > sentences.size())
        return {};
    QString reduced;
    QList<QPair<int, int>> origin; // paragraph and position of each reduced character
    for (int p = 0; p < paragraphs.size(); ++p) {
        const QString upper = paragraphs[p].toUpper();
        for (int i = 0; i < upper.size(); ++i)
            if (upper[i].isLetterOrNumber()) {
                reduced += upper[i];
                origin.append({ p, i });
            }
    }
    // The cursor stands just after the previous sentence's match. Each search starts there, which
    // keeps a later sentence from matching the same words earlier in the document.
    qsizetype cursor = 0;
    for (int s = 0; s < number; ++s) {
        const QString wanted = KeepLettersAndDigits(sentences[s]).toUpper();
        // A sentence of punctuation alone has nothing to search for and leaves the cursor in
        // place; if it is the numbered one, the loop ends and no paragraph is returned.
        if (wanted.isEmpty())
            continue;
        const qsizetype at = reduced.indexOf(wanted, cursor);
        if (at < 0)
            return {};
        cursor = at + wanted.size();
        if (s + 1 < number)
            continue;
        const auto& [firstParagraph, start] = origin[at];
        const auto& [lastParagraph, end] = origin[cursor - 1];
        // The reduced text has no gap between paragraphs, so a match can begin in one and end in
        // the next; one span cannot describe that.
        if (firstParagraph != lastParagraph)
            return {};
        return { firstParagraph, start, end - start + 1 };
    }
    return {};
}

bool IsSentenceEnd(const QString& text, int p)
{
    // A mark among the first three characters never ends a sentence: "Hi. There" is not cut at p =
    // 3. Since p counts from 1, text[p - 1] is the mark and text[p] the character after it.
    if (p < 4 || p > text.size())
        return false;
    const QChar c = text[p - 1];
    if (c != u'.' && c != u'!' && c != u'?')
        return false;
    if (p == text.size())
        return true;
    const QChar next = text[p];
    if (next == u'\n' || next == u'\r')
        return true;
    if (next != u' ')
        return false;
    // Digits, quotes and spaces are passed over and the first letter decides: "approx. 5 kg" goes
    // on, "Stop. 5 Men" ends at the full stop.
    for (int i = p + 1; i < text.size(); ++i) {
        if (!text[i].isLetter())
            continue;
        // The letter must lie before the text's last position (1-based i + 1 < size).
        return i + 1 < text.size() && text[i] == text[i].toUpper();
    }
    return false;
}

QString CutFirstSentence(QString& text)
{
    // An end at the text's last character needs no cut, as the whole text is returned below. Each
    // call takes at least four characters or empties the text, so a caller may loop until it is
    // empty.
    for (int p = 1; p < text.size(); ++p)
        if (IsSentenceEnd(text, p)) {
            const QString first = text.left(p);
            text = text.mid(p).trimmed();
            return first;
        }
    const QString all = text;
    text.clear();
    return all;
}

int ColourForHue(int hue)
{
    int h = hue == 360 ? 0 : hue;
    const int s = h / 60;
    const int r = h % 60;
    // The factor 65025 / 15300 is 4.25, so 60 steps span 0 to 255; multiplying first keeps the
    // fraction until the division. Hue 110 has s = 1 and r = 50: e = 255 - 212 = 43, giving red
    // 43, green 255, blue 0.
    const int c = 255 - ((60 - r) * 65025 / 15300);
    const int e = 255 - (r * 65025 / 15300);
    int red = 0, green = 0, blue = 0;
    switch (s) {
    case 0:
        red = 255, green = c, blue = 0;
        break;
    case 1:
        red = e, green = 255, blue = 0;
        break;
    case 2:
        red = 0, green = 255, blue = c;
        break;
    case 3:
        red = 0, green = e, blue = 255;
        break;
    case 4:
        red = c, green = 0, blue = 255;
        break;
    case 5:
        red = 255, green = 0, blue = e;
        break;
    default:
        break;
    }
    return red | (green << 8) | (blue << 16);
}

int DarkenBrightColour(int colour)
{
    int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    // At most two rounds: white (sum 765) becomes 170 per channel (510), then 113 (339). Scaling
    // the channels alike keeps the hue nearly unchanged.
    for (int i = 0; i < 2 && r + g + b > 400; ++i) {
        r = int(std::lround(r * 2.0 / 3.0));
        g = int(std::lround(g * 2.0 / 3.0));
        b = int(std::lround(b * 2.0 / 3.0));
    }
    return r | (g << 8) | (b << 16);
}

CodedDocument::CodedDocument(const QByteArray& rtf)
    : document_(std::make_unique<QTextDocument>())
{
    document_->setUndoRedoEnabled(false);
    bookmarks_ = readRtf(rtf, document_.get());
    // Both lists share the paragraph index. They are filled once, which suffices because
    // addBookmark leaves the text alone.
    for (QTextBlock b = document_->begin(); b.isValid(); b = b.next()) {
        paragraphs_.append(b.text());
        positions_.append(b.position());
    }
}

CodedDocument::~CodedDocument() = default;

int CodedDocument::length() const
{
    // Qt counts the closing paragraph separator as a character, so an empty document has a count
    // of 1 and a length of 0.
    return qMax(0, document_->characterCount() - 1);
}

bool CodedDocument::addBookmark(int start, int length, const QString& name)
{
    if (length <= 0 || start < 0 || start + length > this->length())
        return false;
    // Only the list grows here; the bookmark reaches the rich text when toRtf writes the list out
    // together with the bookmarks that were read.
    bookmarks_.append({ name, start, length });
    return true;
}

QByteArray CodedDocument::toRtf() const
{
    return writeRtf(*document_, bookmarks_);
}

} // namespace vx
