// The Find and Replace dialogs of a plain-text editor (the script editor's "Find..." and "Replace...").
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vx
{

class TextSearchDialog : public QDialog
{
    Q_OBJECT
public:
    // With `replacing` the dialog also offers "Replace with", Replace and Replace All.
    TextSearchDialog(QPlainTextEdit& editor, bool replacing, QWidget* parent = nullptr);

    // From the cursor to the end, then from the start: the next match becomes the selection. False with
    // "Not found!" when the text holds none.
    bool findNext();
    // Replaces the selection when it is a match, then finds the next one.
    bool replace();
    // Replaces every match in one step of the editor's undo; the number replaced.
    int replaceAll();

    QLineEdit* FindText;
    QLineEdit* ReplaceText = nullptr;
    QCheckBox* MatchCase;
    QCheckBox* WholeWord;

private:
    bool selectionMatches() const;

    QPlainTextEdit& editor_;
};

} // namespace vx
