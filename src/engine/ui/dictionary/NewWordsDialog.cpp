// The "Add new words" dialog and its typing rules.
#include "engine/ui/dictionary/NewWordsDialog.h"

#include "common/look/Colors.h"
#include "common/strings/StringUtils.h"
#include "engine/options/TextProcessingOptions.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QVBoxLayout>

namespace vx
{

namespace NewWordTyping
{

    // Lets the user enter words one per line and normalises them while they are typed. The rules
    // in NewWordTyping are plain functions of text and a case flag; NewWordsDialog applies them by
    // filtering the key events of its memo, changing single characters on key press and the whole
    // text when Ctrl is released. Options and theme are held as pointers, so NewWord() can hand
    // the single shared window new ones at each use.
    QChar typedChar(QChar key, const QString& caretLine, bool caseSensitive)
    {
        QChar c = key;
        // The line is the one before insertion: "a" becomes "A" on an empty line but stays "a" on
        // a line that already begins with "^". Blanks become "_" in both cases.
        if (!caseSensitive && !caretLine.startsWith(QLatin1Char('^')))
            c = c.toUpper();
        if (c == QLatin1Char(' '))
            c = QLatin1Char('_');
        return c;
    }

    QString foldText(const QString& text, bool caseSensitive)
    {
        if (caseSensitive)
            return text;
        // Works line by line because a leading "^" exempts its own line only.
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString& line : lines)
            if (!line.startsWith(QLatin1Char('^')))
                line = CaseFold(line, WordCase::Folded);
        return lines.join(QLatin1Char('\n'));
    }

    QStringList entries(const QString& text)
    {
        QStringList out;
        // "\r\n" is tried first, so a Windows line end counts as one break.
        for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
            // Trimming must precede the replacement, or outer blanks would turn into underscores:
            // " new york " gives "new_york".
            line = line.trimmed();
            if (!line.isEmpty())
                out << line.replace(QLatin1Char(' '), QLatin1Char('_'));
        }
        return out;
    }

} // namespace NewWordTyping

NewWordsDialog::NewWordsDialog(const TextProcessingOptions& options, const UiTheme& theme, QWidget* parent)
    : QDialog(parent)
    , options_(&options)
    , theme_(&theme)
{
    setObjectName(QStringLiteral("NewWord"));
    setWindowTitle(tr("Add new words"));
    setMinimumSize(188, 300);
    auto* layout = new QVBoxLayout(this);
    wordsLabel = new QLabel(tr("New words:"), this);
    wordsEdit = new QPlainTextEdit(this);
    wordsEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Sends the memo's events through eventFilter() before the memo handles them.
    wordsEdit->installEventFilter(this);
    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addWidget(wordsLabel);
    layout->addWidget(wordsEdit);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool NewWordsDialog::caseSensitive() const
{
    return options_->CaseSensitive;
}

bool NewWordsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != wordsEdit)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool ctrl = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        // Only a single printable character is handled here. Enter, Backspace and Ctrl shortcuts
        // go on to the memo, which keeps its usual editing.
        if (!ctrl && text.size() == 1 && text[0].isPrint()) {
            QTextCursor cursor = wordsEdit->textCursor();
            const QChar c = NewWordTyping::typedChar(text[0], cursor.block().text(), caseSensitive());
            cursor.insertText(QString(c));
            // Reports the key as handled; otherwise the memo would insert the original character
            // as well.
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Control) {
            // Pasted text is folded like typed text once Ctrl is let go.
            const QString folded = NewWordTyping::foldText(wordsEdit->toPlainText(), caseSensitive());
            // setPlainText() resets the caret and the undo history, so it is called only when
            // folding changes something.
            if (folded != wordsEdit->toPlainText()) {
                const int position = wordsEdit->textCursor().position();
                wordsEdit->setPlainText(folded);
                QTextCursor cursor = wordsEdit->textCursor();
                // The caret returns to its old place, limited to the new length in case folding
                // shortened the text.
                cursor.setPosition(std::min(position, int(folded.size())));
                wordsEdit->setTextCursor(cursor);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void NewWordsDialog::showEvent(QShowEvent* event)
{
    // The colour is applied at each showing, which is how a theme set by useTheme() takes effect.
    QPalette p = palette();
    p.setColor(QPalette::Window, theme_->pageColor);
    setPalette(p);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

NewWordsDialog& NewWord(const TextProcessingOptions& options, const UiTheme& theme)
{
    // The arguments reach the constructor on the first call only, hence the two setters below. The
    // words from an earlier use are not cleared here.
    static NewWordsDialog* window = new NewWordsDialog(options, theme);
    window->useOptions(options);
    window->useTheme(theme);
    return *window;
}

} // namespace vx
