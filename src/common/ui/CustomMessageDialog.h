// The form of the program's message box: a one-line label for short texts, a word-wrapping memo for
// long or multi-line ones, and Yes/No or OK buttons on a panel at the bottom.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace vx
{

class CustomMessageDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CustomMessageDialog(QWidget* owner = nullptr);

    // Puts the text and caption in place and chooses the layout and size (no event loop runs).
    void prepare(const QString& text, const QString& caption, bool ask);
    bool usesMemo() const { return usesMemo_; }

    QLabel* messageLabel;
    QPlainTextEdit* messageText;
    QWidget* ButtonPanel;
    QPushButton* YesButton;
    QPushButton* NoButton;
    QPushButton* OkButton;

    // Widths beyond which, and the limit below the screen height at which, the memo layout applies.
    static constexpr int kMemoWrapWidth = 550;
    static constexpr int kMinWidth = 200;
    static constexpr int kScreenMargin = 50;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutButtons();
    int screenHeight() const;

    bool usesMemo_ = false;
};

} // namespace vx
