// Syntax colouring of Python in the script editor: keywords, built-ins, strings (triple-quoted ones across
// lines), comments, numbers and decorators.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace vx
{

class PythonHighlighter : public QSyntaxHighlighter
{
public:
    // What a piece of the text is coloured as; the formats are read by the tests.
    enum class Kind { Keyword, Builtin, String, Comment, Number, Decorator };

    explicit PythonHighlighter(QTextDocument* document);

    QTextCharFormat formatOf(Kind kind) const;

protected:
    void highlightBlock(const QString& text) override;

private:
    QTextCharFormat keyword_, builtin_, string_, comment_, number_, decorator_;
};

} // namespace vx
