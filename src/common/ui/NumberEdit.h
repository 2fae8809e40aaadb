// An edit box for numbers: "," and "." both type the locale's decimal separator, only digits, one "-"
// and one separator are accepted, and an optional range is enforced when the focus leaves.
#pragma once

#include <QLineEdit>

namespace vx
{

class NumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);

    bool IntegerOnly = false;
    bool PositiveOnly = false;
    bool RangeCheck = false;
    double RangeMinimum = 0;
    double RangeMaximum = 0;

    // The text read as a number (empty reads as 0); RangeMinimum when it cannot be read.
    double Value() const;
    void setValue(double value);
    // Whether typing the character would be accepted.
    bool acceptsChar(QChar c) const;
    QChar decimalSeparator() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString normalized(const QString& text) const;
};

} // namespace vx
