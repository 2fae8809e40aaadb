// Numeric edit box.
#include "common/ui/NumberEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>

namespace vx
{

// A line edit for numbers that filters keys as they are typed, shows the locale's decimal
// separator and converts between text and double. Typed characters pass the filter, while text
// that is pasted or set only has its commas and points replaced when the change is signalled.
// Range limits are applied when the focus leaves, not during typing.
NumberEdit::NumberEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString n = normalized(t);
        // This signals a change again, but the second pass finds nothing to replace and the
        // recursion ends.
        if (n != t)
            setText(n);
    });
}

QChar NumberEdit::decimalSeparator() const
{
    return locale().decimalPoint().at(0);
}

QString NumberEdit::normalized(const QString& text) const
{
    QString out = text;
    for (QChar& c : out)
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            c = decimalSeparator();
    return out;
}

bool NumberEdit::acceptsChar(QChar c) const
{
    if (c == QLatin1Char(',') || c == QLatin1Char('.'))
        c = decimalSeparator();
    const QString current = text();
    if (c == QLatin1Char('-'))
        return !PositiveOnly && !current.contains(c);
    if (c == decimalSeparator())
        return !IntegerOnly && !current.contains(c);
    return c.isDigit() && c.unicode() < 128;
}

void NumberEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Keys such as Backspace or the arrows carry no printable character and go straight to the
    // base class.
    if (typed.size() == 1 && typed[0].isPrint()) {
        if (!acceptsChar(typed[0]))
            return;
        if (typed[0] == QLatin1Char(',') || typed[0] == QLatin1Char('.')) {
            insert(QString(decimalSeparator()));
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

double NumberEdit::Value() const
{
    QString t = normalized(text()).trimmed();
    if (t.isEmpty())
        return 0;
    t.replace(decimalSeparator(), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // An empty box reads as 0, but text that is no number, such as a lone minus sign, reads as
    // RangeMinimum.
    return ok ? v : RangeMinimum;
}

void NumberEdit::setValue(double value)
{
    QString t = QString::number(value, 'g', 15);
    t.replace(QLatin1Char('.'), decimalSeparator());
    setText(t);
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    if (RangeCheck) {
        const double v = Value();
        // With a range of 1 to 10, 12 becomes 10, and an empty box counts as 0 and becomes 1.
        if (v < RangeMinimum) {
            QApplication::beep();
            setValue(RangeMinimum);
        } else if (v > RangeMaximum) {
            QApplication::beep();
            setValue(RangeMaximum);
        }
    }
    QLineEdit::focusOutEvent(event);
}

} // namespace vx
