// "Add new words": the dialog where the user types or pastes words and expressions, one per line,
// for the exclusion list and other dictionaries. Typed blanks become "_" and letters are folded to
// upper case unless the analysis is case sensitive or the line is a "^" pattern.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vx
{

class TextProcessingOptions;
struct UiTheme;

// The typing rules of the dialog, apart from its widgets.
namespace NewWordTyping
{
    // The character a typed key puts into the memo on the line that holds the caret.
    QChar typedChar(QChar key, const QString& caretLine, bool caseSensitive);
    // The memo's text after the Ctrl key is released: every line upper-cased unless the analysis is
    // case sensitive; lines beginning with "^" keep their case.
    QString foldText(const QString& text, bool caseSensitive);
    // The memo's lines as entries: one per non-empty line, a blank inside a line standing for "_".
    QStringList entries(const QString& text);
} // namespace NewWordTyping

class NewWordsDialog : public QDialog
{
    Q_OBJECT
public:
    // Typed letters are folded unless `options` (which outlives the dialog) is case sensitive; the page
    // colour is the theme's (which outlives it too).
    NewWordsDialog(const TextProcessingOptions& options, const UiTheme& theme, QWidget* parent = nullptr);

    QLabel* wordsLabel;
    QPlainTextEdit* wordsEdit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Read when keys are typed: the "Case sensitive" option of the options the dialog was given.
    bool caseSensitive() const;
    // The options the next typing reads and the theme the next showing takes (the process's one window
    // serves whoever opens it).
    void useOptions(const TextProcessingOptions& options) { options_ = &options; }
    void useTheme(const UiTheme& theme) { theme_ = &theme; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const TextProcessingOptions* options_;
    const UiTheme* theme_;
};

// The one window of the process, created on first use, reading the given options and theme (which
// outlive its use).
NewWordsDialog& NewWord(const TextProcessingOptions& options, const UiTheme& theme);

} // namespace vx
