// The Find and Replace dialogs of a plain-text editor (see TextSearchDialog.h).
#include "common/ui/TextSearchDialog.h"

#include "common/userio/Messages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // Searches and replaces in a plain-text editor that the dialog only refers to, so the editor
    // must outlive it. Each search reads the text and the two check boxes afresh, through
    // flagsOf(). findNext() leaves its match as the editor's selection, and replace() relies on
    // that: it changes the selection only when it is a match, then goes on to the next.
    QTextDocument::FindFlags flagsOf(const QCheckBox* matchCase, const QCheckBox* wholeWord)
    {
        QTextDocument::FindFlags flags;
        if (matchCase->isChecked())
            flags |= QTextDocument::FindCaseSensitively;
        if (wholeWord->isChecked())
            flags |= QTextDocument::FindWholeWords;
        return flags;
    }
} // namespace

TextSearchDialog::TextSearchDialog(QPlainTextEdit& editor, bool replacing, QWidget* parent)
    : QDialog(parent)
    , editor_(editor)
{
    setObjectName(replacing ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
    setWindowTitle(replacing ? tr("Replace") : tr("Find"));
    auto* fields = new QFormLayout;
    FindText = new QLineEdit(this);
    fields->addRow(tr("Find what:"), FindText);
    // ReplaceText is created only in the Replace form; replace() and replaceAll() test it before
    // use.
    if (replacing) {
        ReplaceText = new QLineEdit(this);
        fields->addRow(tr("Replace with:"), ReplaceText);
    }
    MatchCase = new QCheckBox(tr("Match case"), this);
    WholeWord = new QCheckBox(tr("Match whole word only"), this);
    auto* buttons = new QHBoxLayout;
    auto* next = new QPushButton(tr("Find Next"), this);
    next->setDefault(true);
    buttons->addWidget(next);
    connect(next, &QPushButton::clicked, this, &TextSearchDialog::findNext);
    if (replacing) {
        auto* one = new QPushButton(tr("Replace"), this);
        auto* all = new QPushButton(tr("Replace All"), this);
        buttons->addWidget(one);
        buttons->addWidget(all);
        connect(one, &QPushButton::clicked, this, &TextSearchDialog::replace);
        connect(all, &QPushButton::clicked, this, [this] {
            const int n = replaceAll();
            ShowProgramMessage(tr("%n occurrence(s) replaced.", nullptr, n));
        });
    }
    auto* close = new QPushButton(tr("Close"), this);
    buttons->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(MatchCase);
    layout->addWidget(WholeWord);
    layout->addLayout(buttons);
    // A selection within one line becomes the search text; one over several lines holds paragraph
    // separators, and a search does not match across paragraphs.
    const QString selected = editor.textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        FindText->setText(selected);
}

bool TextSearchDialog::findNext()
{
    const QString text = FindText->text();
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags flags = flagsOf(MatchCase, WholeWord);
    QTextDocument* document = editor_.document();
    // With a selection, the search starts behind it, so repeated calls move on from match to
    // match; at the end it starts once more from the top. A lone match is therefore found again.
    QTextCursor found = document->find(text, editor_.textCursor(), flags);
    if (found.isNull())
        found = document->find(text, 0, flags);
    if (found.isNull()) {
        ShowProgramMessage(tr("Not found!"));
        return false;
    }
    editor_.setTextCursor(found);
    return true;
}

bool TextSearchDialog::selectionMatches() const
{
    const QTextCursor cursor = editor_.textCursor();
    if (!cursor.hasSelection())
        return false;
    // The selection is a match when a search from its start finds exactly it.
    const QTextCursor again = editor_.document()->find(FindText->text(), cursor.selectionStart(), flagsOf(MatchCase, WholeWord));
    return !again.isNull() && again.selectionStart() == cursor.selectionStart()
        && again.selectionEnd() == cursor.selectionEnd();
}

bool TextSearchDialog::replace()
{
    // A selection that is no match is left alone, so the first press may only find. The result
    // tells whether a next match was found, not whether text was replaced.
    if (ReplaceText && selectionMatches())
        editor_.textCursor().insertText(ReplaceText->text());
    return findNext();
}

int TextSearchDialog::replaceAll()
{
    const QString text = FindText->text();
    if (!ReplaceText || text.isEmpty())
        return 0;
    const QTextDocument::FindFlags flags = flagsOf(MatchCase, WholeWord);
    QTextDocument* document = editor_.document();
    QTextCursor edit(document);
    // The edit block makes all replacements one undo step.
    edit.beginEditBlock();
    int count = 0;
    QTextCursor found = document->find(text, 0, flags);
    while (!found.isNull()) {
        found.insertText(ReplaceText->text());
        ++count;
        // insertText() leaves the cursor behind the new text, so the search goes on from there and
        // the loop ends even when the replacement contains the search text: replacing a by aa
        // turns "aba" into "aabaa" with a count of 2.
        found = document->find(text, found, flags);
    }
    edit.endEditBlock();
    return count;
}

} // namespace vx
