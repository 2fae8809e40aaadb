// Bookmarks that follow the edits of their document.
#include "common/richtext/TrackedBookmarks.h"

#include <QTextDocument>

#include <algorithm>

namespace vx
{

// Each end is a cursor of its own: Qt moves every cursor of a document through its inserts and
// removals, so text typed before a segment shifts it and text typed inside widens it. The start keeps
// its place when text is inserted right at it, so a word replaced at either edge of a segment (or a
// segment replaced whole) stays in it; a place mark keeps its place on both ends.
void TrackedBookmarks::follow(QTextDocument* document, const QList<RtfBookmark>& bookmarks)
{
    marks_.clear();
    if (!document)
        return;
    const int last = std::max(0, document->characterCount() - 1);
    marks_.reserve(bookmarks.size());
    for (const RtfBookmark& b : bookmarks) {
        Mark m;
        m.name = b.name;
        m.start = QTextCursor(document);
        m.end = QTextCursor(document);
        const int from = std::clamp(b.start, 0, last);
        const int to = std::clamp(b.start + std::max(0, b.length), from, last);
        m.start.setPosition(from);
        m.end.setPosition(to);
        m.hadText = to > from;
        m.start.setKeepPositionOnInsert(true);
        m.end.setKeepPositionOnInsert(!m.hadText);
        marks_.push_back(std::move(m));
    }
}

void TrackedBookmarks::clear()
{
    marks_.clear();
}

QList<RtfBookmark> TrackedBookmarks::current() const
{
    QList<RtfBookmark> out;
    out.reserve(marks_.size());
    for (const Mark& m : marks_) {
        const int start = m.start.position();
        const int length = std::max(0, m.end.position() - start);
        if (m.hadText && length == 0)
            continue;
        out.push_back({ m.name, start, length });
    }
    std::stable_sort(out.begin(), out.end(), [](const RtfBookmark& a, const RtfBookmark& b) { return a.start < b.start; });
    return out;
}

} // namespace vx
