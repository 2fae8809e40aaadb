// The four rules that cut the text around a hit into the left and right contexts of a KWIC row, and
// the small routines they are made of (sentence ends with their abbreviation test, windows of words,
// paragraph marks). Plain text in, plain text out: no engine and no window.
#pragma once

#include <QString>
#include <QStringView>

namespace vx
{

enum class ContextRule { None = 0, Paragraph = 1, Sentences = 2, Window = 3 };

// A side of a context holds at most this many characters: the nearest to the hit.
constexpr int kContextCap = 2000;

struct ContextOptions {
    ContextRule rule = ContextRule::Paragraph;
    int windowWords = 5; // KwicWindowWords, 1 to 50
    bool withinSentence = false; // KwicWithinSentence
    bool paragraphMarks = false; // line breaks shown as " ¶ "
    bool caseFolds = true; // the analysis folds case (the abbreviation test reads it)
};

// Every line break (CR LF, and a lone LF or CR) becomes " ¶ " with marks, else one blank.
QString MarkParagraphBreaks(const QString& text, bool marks);
// True when the period at the 1-based position p ends no sentence: a single letter before it
// ("J. Smith"), or, while the analysis folds case, a lower-case letter after its blank ("etc. and").
bool IsAbbreviationPeriod(const QString& text, int p, bool caseFolds);
// The text after the last sentence end (a character of `ends` followed by exactly `follow`).
QString CutLeftContextAtSentence(const QString& text, const QString& ends, const QString& follow, bool caseFolds);
// The text up to the first sentence end: the end kept when `follow` is given, dropped otherwise.
QString CutRightContextAtSentence(const QString& text, const QString& ends, const QString& follow, bool caseFolds);
// The last or first n words (runs of letters) of the text.
QString KeepWordsBefore(const QString& text, int n);
QString KeepWordsAfter(const QString& text, int n);

// The contexts as a row shows them: the rule applied, capped to kContextCap characters (the last ones on
// the left, the first ones on the right) and control characters shown as blanks. The views are the whole
// text before and after the hit; only the part near the hit is read.
QString LeftContext(QStringView before, const ContextOptions& options);
QString RightContext(QStringView after, const ContextOptions& options);
// The left context as read from only the last `sliceChars` characters before the hit: its end equals
// LeftContext's end except within a few characters of where the slice begins (callers that need only
// the last words use it, and fall back to LeftContext when the slice is too short to hold them).
QString LeftContextNear(QStringView before, const ContextOptions& options, qsizetype sliceChars);

} // namespace vx
