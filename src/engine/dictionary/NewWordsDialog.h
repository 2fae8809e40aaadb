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
    explicit NewWordsDialog(QWidget* parent = nullptr);

    QLabel* Label1;
    QPlainTextEdit* Edit1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Read when keys are typed; the main window's "Case sensitive" option by default.
    bool caseSensitive() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// The one window of the process, created on first use.
NewWordsDialog& NewWord();

} // namespace vx
