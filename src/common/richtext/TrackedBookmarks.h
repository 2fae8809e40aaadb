// Bookmarks that follow the edits of the document they belong to, so an editor that reads a document
// with readRtf can write it back with writeRtf without losing its coded segments.
#pragma once

#include "common/richtext/RtfReader.h"

#include <QList>
#include <QTextCursor>

class QTextDocument;

namespace vx
{

class TrackedBookmarks
{
public:
    // Starts following the bookmarks (positions of the document as it is now); replaces what was
    // followed before. An empty list or a null document follows nothing.
    void follow(QTextDocument* document, const QList<RtfBookmark>& bookmarks);
    void clear();
    bool isEmpty() const { return marks_.isEmpty(); }
    // The bookmarks at their positions now, in the order they start. A bookmark whose whole text was
    // deleted goes with it; one that was empty to begin with (a mere place mark) is kept.
    QList<RtfBookmark> current() const;

private:
    struct Mark {
        QString name;
        QTextCursor start;
        QTextCursor end;
        bool hadText = false;
    };
    QList<Mark> marks_;
};

} // namespace vx
