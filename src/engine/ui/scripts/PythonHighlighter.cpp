// Syntax colouring of Python in the script editor (see PythonHighlighter.h).
#include "engine/ui/scripts/PythonHighlighter.h"

#include <QRegularExpression>
#include <QSet>

namespace vx
{

namespace
{
    // Block states: 0 plain, 1 inside a ''' string, 2 inside a """ string.
    constexpr int kPlain = 0;

    // Filled on the first call and shared by later ones. The lookup is exact and case-sensitive:
    // "True" is a keyword, "true" is not. It sees the word without its context, so "match" and
    // "case" are coloured even where they serve as ordinary names.
    const QSet<QString>& keywords()
    {
        static const QSet<QString> words { "False", "None", "True", "and", "as", "assert", "async", "await", "break",
            "class", "continue", "def", "del", "elif", "else", "except", "finally", "for", "from", "global", "if",
            "import", "in", "is", "lambda", "nonlocal", "not", "or", "pass", "raise", "return", "try", "while",
            "with", "yield", "match", "case" };
        return words;
    }

    // Asked only after keywords() has said no, so a word added to both sets would be coloured as a
    // keyword.
    const QSet<QString>& builtins()
    {
        static const QSet<QString> words { "abs", "all", "any", "bool", "dict", "enumerate", "filter", "float",
            "format", "getattr", "hasattr", "input", "int", "isinstance", "len", "list", "map", "max", "min",
            "open", "print", "range", "repr", "reversed", "round", "set", "setattr", "sorted", "str", "sum",
            "super", "tuple", "type", "zip", "self" };
        return words;
    }

    QTextCharFormat makeFormat(const QColor& colour, bool bold = false, bool italic = false)
    {
        QTextCharFormat f;
        f.setForeground(colour);
        if (bold)
            f.setFontWeight(QFont::Bold);
        f.setFontItalic(italic);
        return f;
    }
} // namespace

// Passing the document to the base class attaches the highlighter to it. The formats are built
// once here, because highlightBlock() runs again for each block that is edited.
PythonHighlighter::PythonHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
    , keyword_(makeFormat(QColor(0, 0, 160), true))
    , builtin_(makeFormat(QColor(128, 0, 128)))
    , string_(makeFormat(QColor(0, 128, 0)))
    , comment_(makeFormat(QColor(128, 128, 128), false, true))
    , number_(makeFormat(QColor(160, 80, 0)))
    , decorator_(makeFormat(QColor(0, 112, 160)))
{
}

// The switch covers each Kind; the empty format after it serves only a value outside the enum.
QTextCharFormat PythonHighlighter::formatOf(Kind kind) const
{
    switch (kind) {
    case Kind::Keyword:
        return keyword_;
    case Kind::Builtin:
        return builtin_;
    case Kind::String:
        return string_;
    case Kind::Comment:
        return comment_;
    case Kind::Number:
        return number_;
    case Kind::Decorator:
        return decorator_;
    }
    return {};
}

// Scans one block from left to right. Each branch colours one token and moves i past it, so a '#'
// or a quote inside a string is not looked at again as the start of something else. The block
// state is all that passes from one block to the next.
void PythonHighlighter::highlightBlock(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    // Takes "0x1F", "1_000" and "1.5e-3" whole. The closing word boundary makes "3abc" no number
    // at all, and leaves the dot of "1." uncoloured when a space follows.
    static const QRegularExpression number(QStringLiteral("\\b(0[xXoObB][0-9A-Fa-f_]+|[0-9][0-9_]*\\.?[0-9_]*([eE][-+]?[0-9]+)?[jJ]?)\\b"));
    const qsizetype n = text.size();
    qsizetype i = 0;
    // A triple-quoted string left open by the block before.
    const int state = previousBlockState();
    // Set before the first return, so that a block whose triple-quoted string has since been
    // closed does not keep its old state. Only the two branches that leave a string open overwrite
    // it.
    setCurrentBlockState(kPlain);
    if (state == 1 || state == 2) {
        const QString quotes = state == 1 ? QStringLiteral("'''") : QStringLiteral("\"\"\"");
        const qsizetype end = text.indexOf(quotes);
        if (end < 0) {
            setFormat(0, int(n), string_);
            // Hands the state on, so that the next block also starts inside the string; a changed
            // state makes Qt highlight that block again.
            setCurrentBlockState(state);
            return;
        }
        // For "abc''' + x" the quotes are found at 3, so six characters are coloured and the scan
        // goes on at 6.
        setFormat(0, int(end + 3), string_);
        i = end + 3;
    }
    while (i < n) {
        const QChar c = text.at(i);
        // A comment runs to the end of the block. Returning here keeps quotes inside it from
        // opening a string.
        if (c == u'#') {
            setFormat(int(i), int(n - i), comment_);
            return;
        }
        if (c == u'\'' || c == u'"') {
            const bool triple = text.mid(i, 3) == QString(3, c);
            if (triple) {
                // The search starts after the opening quotes, which would otherwise be found as
                // their own end.
                const qsizetype end = text.indexOf(QString(3, c), i + 3);
                if (end < 0) {
                    setFormat(int(i), int(n - i), string_);
                    setCurrentBlockState(c == u'\'' ? 1 : 2);
                    return;
                }
                setFormat(int(i), int(end + 3 - i), string_);
                i = end + 3;
                continue;
            }
            // An empty string such as "" also comes here, since three equal quotes are needed
            // above. A string without its closing quote is coloured to the end of the block and
            // does not carry over.
            qsizetype j = i + 1;
            while (j < n && text.at(j) != c) {
                // Skips the escaped character, so that \' does not end the string.
                if (text.at(j) == u'\\')
                    ++j;
                ++j;
            }
            // j can lie beyond the text: with a backslash as the last of 3 characters it ends at
            // 4, and the limit brings the end back to 3.
            const qsizetype end = std::min(j + 1, n);
            setFormat(int(i), int(end - i), string_);
            i = end;
            continue;
        }
        // Only blanks may stand before the '@', which keeps the matrix product "a @ b" out. In
        // "@app.route" the colour covers "@app"; the rest is scanned as ordinary text.
        if (c == u'@' && text.left(i).trimmed().isEmpty()) {
            const QRegularExpressionMatch m = word.match(text, i + 1, QRegularExpression::NormalMatch,
                QRegularExpression::AnchorAtOffsetMatchOption);
            const qsizetype len = m.hasMatch() ? m.capturedLength() + 1 : 1;
            setFormat(int(i), int(len), decorator_);
            i += len;
            continue;
        }
        if (c.isLetter() || c == u'_') {
            const QRegularExpressionMatch m
                = word.match(text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            const QString w = m.captured();
            if (keywords().contains(w))
                setFormat(int(i), int(w.size()), keyword_);
            else if (builtins().contains(w))
                setFormat(int(i), int(w.size()), builtin_);
            // isLetter() accepts letters beyond ASCII that the pattern does not, and then w is
            // empty. The step of at least 1 keeps the loop from standing still.
            i += std::max<qsizetype>(1, w.size());
            continue;
        }
        if (c.isDigit()) {
            const QRegularExpressionMatch m = number.match(
                text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            // A digit that starts no valid number, as in "3abc", is passed over uncoloured, one
            // character at a time.
            const qsizetype len = m.hasMatch() ? std::max<qsizetype>(1, m.capturedLength()) : 1;
            if (m.hasMatch())
                setFormat(int(i), int(len), number_);
            i += len;
            continue;
        }
        ++i;
    }
}

} // namespace vx
