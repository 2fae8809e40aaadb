// The script editor's text tools: Find and Replace over the script, and the colouring of Python.
#include "common/ui/TextSearchDialog.h"
#include "engine/ui/scripts/PythonHighlighter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace vx;

TEST(ScriptEditorText, ReplaceAllFollowsCaseAndWholeWordsAndUndoesInOneStep)
{
    struct Case {
        bool matchCase, wholeWord;
        int replaced;
        const char* result;
    } cases[] = {
        { false, false, 4, "y = y + yy\n" },
        { true, false, 3, "y = X + yy\n" },
        { false, true, 2, "y = y + xx\n" },
        { true, true, 1, "y = X + xx\n" },
    };
    for (const Case& c : cases) {
        QPlainTextEdit editor;
        editor.setPlainText(QStringLiteral("x = X + xx\n"));
        TextSearchDialog dialog(editor, true);
        dialog.FindText->setText(QStringLiteral("x"));
        dialog.ReplaceText->setText(QStringLiteral("y"));
        dialog.MatchCase->setChecked(c.matchCase);
        dialog.WholeWord->setChecked(c.wholeWord);
        EXPECT_EQ(dialog.replaceAll(), c.replaced) << c.matchCase << c.wholeWord;
        EXPECT_EQ(editor.toPlainText(), QString::fromLatin1(c.result)) << c.matchCase << c.wholeWord;
        editor.undo();
        EXPECT_EQ(editor.toPlainText(), QStringLiteral("x = X + xx\n")) << "one step of the undo";
    }
}

TEST(ScriptEditorText, FindNextWrapsAroundAndReplaceTakesOnlyAMatch)
{
    QPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("alpha beta alpha"));
    TextSearchDialog dialog(editor, true);
    dialog.FindText->setText(QStringLiteral("alpha"));
    dialog.ReplaceText->setText(QStringLiteral("gamma"));
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    editor.setTextCursor(end);
    ASSERT_TRUE(dialog.findNext());
    EXPECT_EQ(editor.textCursor().selectionStart(), 0) << "from the end round to the start";
    // The selection is a match: it is replaced, and the next one selected.
    ASSERT_TRUE(dialog.replace());
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("gamma beta alpha"));
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("alpha"));
    // A selection that is no match is left as it is.
    QTextCursor other(editor.document());
    other.setPosition(6);
    other.setPosition(10, QTextCursor::KeepAnchor);
    editor.setTextCursor(other);
    dialog.replace();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("gamma beta alpha"));
}

namespace
{

// The format the highlighter gave the character at `position` of the block.
QTextCharFormat formatAt(const QTextBlock& block, int position)
{
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
        if (position >= r.start && position < r.start + r.length)
            return r.format;
    return {};
}

} // namespace

TEST(ScriptEditorText, PythonColouring)
{
    QPlainTextEdit editor;
    PythonHighlighter highlighter(editor.document());
    editor.setPlainText(QStringLiteral("@cache\ndef f(x):  # note\n    s = '''a\nb'''\n    return len(\"it's\") + 42\n"));
    using K = PythonHighlighter::Kind;
    const QTextDocument* d = editor.document();
    struct Case {
        int block, position;
        K kind;
    } cases[] = {
        { 0, 0, K::Decorator },
        { 1, 0, K::Keyword }, // def
        { 1, 14, K::Comment },
        { 2, 9, K::String }, // ''' opens
        { 3, 0, K::String }, // still inside on the next line
        { 3, 3, K::String }, // the closing quotes
        { 4, 4, K::Keyword }, // return
        { 4, 11, K::Builtin }, // len
        { 4, 17, K::String }, // the apostrophe inside the double-quoted string
        { 4, 25, K::Number },
    };
    for (const Case& c : cases) {
        const QTextCharFormat got = formatAt(d->findBlockByNumber(c.block), c.position);
        // formatOf (for the test) gives the colour of a kind, which the rendering must show.
        EXPECT_EQ(got.foreground().color(), highlighter.formatOf(c.kind).foreground().color())
            << "block " << c.block << " position " << c.position;
    }
}
