// The one-line input box.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx
{

class InputLineDialog : public QDialog
{
    Q_OBJECT
public:
    explicit InputLineDialog(QWidget* parent = nullptr);
    void prepare(const QString& caption, const QString& prompt, const QString& value);

    QLabel* promptLabel;
    QLineEdit* valueEdit;
    QPushButton* OkButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the box modally; on OK returns true with the edited value, otherwise false and the value
// unchanged. Tests answer it through `setMyQueryAnswer`.
bool ShowMyQuery(const QString& caption, const QString& prompt, QString& value);

// Lets tests answer ShowMyQuery without a modal loop: the function gets the prepared box and returns
// the modal result it would have given (QDialog::Accepted or Rejected). nullptr restores the real box.
using MyQueryAnswer = int (*)(InputLineDialog& box);
void setMyQueryAnswer(MyQueryAnswer answer);

} // namespace vx
