// The period dialog ("Transform dates into:"): asks which period a date variable's values are
// grouped by. Each click of a kind, and OK, leave the kind in the period state the caller hands in.
#pragma once

#include <QDialog>

#include <QList>

class QRadioButton;
class QPushButton;

namespace vx
{

struct DatePeriodState;
struct UiTheme;

class DateTransformDialog : public QDialog
{
    Q_OBJECT
public:
    // variables: the crossed variable, or the two combined variables joined by " & ". periods: the
    // shared period state it sets (its date-time flag enables the hours and date-and-time kinds). theme:
    // the colours of the program's look (they outlive the dialog).
    DateTransformDialog(
        const QString& variables, DatePeriodState& periods, const UiTheme& theme, QWidget* parent = nullptr);

    // The kind of the checked button.
    int chosenKind() const;
    // Checks the button of a kind (tests and callers with a saved choice).
    void choose(int kind);
    QRadioButton* button(int kind) const;
    QPushButton* OkBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    DatePeriodState& periods_;
    const UiTheme& theme_;
    QList<QRadioButton*> buttons_;
};

} // namespace vx
