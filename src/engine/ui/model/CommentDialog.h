// "Comment": the comment of a dictionary entry with one of six coloured labels, and "Memo labels",
// where the user renames the labels (section "MEMOS" of the settings and of the project's options).
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QTextEdit;
class QToolButton;

namespace vx
{

class Session;

class CommentDialog : public QDialog
{
    Q_OBJECT
public:
    // The label names are those of the session's program settings and project options.
    explicit CommentDialog(Session& session, QWidget* parent = nullptr);

    // The comment as stored (text, backspace, label digit) in and out.
    void setComment(const QString& stored);
    QString comment() const;
    int label() const { return label_; }
    // A click on a square: the memo takes its colour, the dialog and bar a darker shade.
    void chooseLabel(int label);
    // Refreshes the squares' hints from the current label names and re-colours.
    void FormActivate();
    // Ctrl+D: "[date - time]" and a line break at the caret.
    void insertTimeStamp();
    // The button beside the squares: the Memo labels dialog.
    void editLabels();

    QTextEdit* commentEdit;
    std::array<QToolButton*, 6> Shapes {};
    QLabel* Bar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Session& session_;
    int label_ = 0;
};

class MemoLabelsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit MemoLabelsDialog(Session& session, QWidget* parent = nullptr);
    // OK: writes the names into the program settings and the project's options.
    void KeepMemoLabels();
    std::array<QLineEdit*, 6> M {};

private:
    Session& session_;
};

} // namespace vx
