// The period dialog ("Transform dates into:"): asks which period a date variable's values are
// grouped by. OK leaves the chosen kind in datePeriods().PeriodKind.
#pragma once

#include <QDialog>

#include <QList>

class QRadioButton;
class QPushButton;

namespace vx
{

class DateTransformDialog : public QDialog
{
    Q_OBJECT
public:
    // variables: the crossed variable, or the two combined variables joined by " & ".
    explicit DateTransformDialog(const QString& variables, QWidget* parent = nullptr);

    // The kind of the checked button.
    int chosenKind() const;
    // Checks the button of a kind (tests and callers with a saved choice).
    void choose(int kind);
    QRadioButton* button(int kind) const;
    QPushButton* OkBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<QRadioButton*> buttons_;
};

} // namespace vx
