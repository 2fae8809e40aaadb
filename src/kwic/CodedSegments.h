// Coded segments: the tag that names a coded span of a document (read by the sibling qualitative
// program), the tolerant search that finds a retrieved paragraph or sentence again in the stored rich
// text, the sentence splitter and colours of autocoding, and a rich-text document that takes new
// bookmarks and is written back with them.
#pragma once

#include "common/richtext/RtfReader.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <memory>

namespace vx
{

// code ":" day "&" user "%" id "¦": the code is the part of the code box after its last "\".
QString MakeCodeTag(const QString& codeBoxText, const QDate& date, const QString& user, const QString& id);

// Letters and digits only (KeepLettersAndDigits).
QString KeepLettersAndDigits(const QString& text);
// Equal ignoring case; else equal once reduced to letters and digits; else, when the first reduced
// text is longer than 40, equal on the first 40 reduced characters.
bool SameSegmentText(const QString& a, const QString& b);
// The paragraph (0-based) matching the text: n (1-based), n + 1, ... to the last, then n (or the last
// when n is beyond), n - 1, ... down to the first. -1 when none.
int FindMatchingParagraph(const QStringList& paragraphs, const QString& text, int n);

// Where a sentence lies: paragraph (0-based) and the span within it from its first to its last letter
// or digit.
struct SentenceSpan {
    int paragraph = -1;
    int start = 0;
    int length = 0;
};
// Paragraphs n, n + 1, ... then n - 1, ... down to the first: the first whose letters and digits (upper
// case) hold the sentence's.
SentenceSpan FindSentenceParagraph(const QStringList& paragraphs, const QString& sentence, int n);
// The sentence numbered `number` (from 1) of `sentences`, the document's sentences in order, found in the
// paragraphs by walking the sentences one after the other through the paragraphs' letters and digits
// (upper case): a sentence whose words also occur earlier (a heading "THE ARMY." after "...to the army
// as well.") is found at its own place. No paragraph (-1) when the sentences do not follow the
// paragraphs (the document changed) or the sentence would span two paragraphs.
SentenceSpan FindNumberedSentence(const QStringList& paragraphs, const QStringList& sentences, int number);

// The sentence splitter of autocoding (positions from 1).
bool IsSentenceEnd(const QString& text, int p);
// The first sentence of the text; the rest, trimmed, is left in text.
QString CutFirstSentence(QString& text);

// Colours of new codes as Windows colour values (0x00BBGGRR).
int ColourForHue(int hue);
int DarkenBrightColour(int colour);

// A rich-text document with its bookmarks: read from the stored value, paragraphs listed, bookmarks
// added, written back.
class CodedDocument
{
public:
    explicit CodedDocument(const QByteArray& rtf);
    ~CodedDocument();

    const QStringList& paragraphs() const { return paragraphs_; }
    // The document position of a paragraph's first character.
    int paragraphPosition(int paragraph) const { return positions_.value(paragraph); }
    // The whole document's text length.
    int length() const;
    // Adds a bookmark over positions [start, start + length); nothing for an empty span.
    bool addBookmark(int start, int length, const QString& name);
    const QList<RtfBookmark>& bookmarks() const { return bookmarks_; }
    QByteArray toRtf() const;

private:
    std::unique_ptr<QTextDocument> document_;
    QList<RtfBookmark> bookmarks_;
    QStringList paragraphs_;
    QList<int> positions_;
};

} // namespace vx
