// HTML handed to Qt's rich-text reader: every caller goes through SetBoundedHtml (or BoundHtmlNesting
// for a widget's setHtml), so that no page can hold the program for the square of its nesting.
#pragma once

#include <QDeadlineTimer>
#include <QString>

class QTextDocument;

namespace vx
{

// The rich-text reader's time grows with the square of the elements' nesting: HTML keeps this many
// levels, and the tags of elements nested deeper are left out (their text stays, in order).
inline constexpr int kDeepestHtmlNesting = 100;
// The HTML with the tags past `deepest` open elements left out, with the end tags that match them.
// Elements that hold nothing ("br", "img") or that a like one closes ("p", "li", "td") are counted as
// the reader counts them; the text of "script" and "style" is not looked into.
QString BoundHtmlNesting(const QString& html, int deepest = kDeepestHtmlNesting);

// The HTML, bounded by BoundHtmlNesting, as the document's content. False, with the document cleared,
// when the deadline passed before the document was laid out (the layout itself is not interrupted,
// but once bounded it takes about as long as the page is large), and when the process has no GUI
// application (the reader needs the platform's fonts).
bool SetBoundedHtml(QTextDocument& document, const QString& html, QDeadlineTimer deadline = QDeadlineTimer::Forever);

} // namespace vx
