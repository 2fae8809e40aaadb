// Numbers and dates of Stata cells as a person reads and types them, in the locale chosen for the file.
#pragma once

#include <QLocale>
#include <QString>

namespace vx
{

class StataValueText
{
public:
    // The system locale, without group separators.
    StataValueText();
    void setLocale(const QLocale& locale);
    const QLocale& locale() const { return m_locale; }

    // A number of the given storage kind: whole numbers as they are, floats in the shortest text that
    // reads back as the same float, doubles with 15 significant digits; the locale's decimal point.
    QString number(double value, quint8 storage) const;
    // Days (%td) or milliseconds (%tc) from 1960-01-01 in the locale's short date format with a
    // four-digit year; a value beyond any date as a number.
    QString date(double days) const;
    QString dateTime(double ms) const;
    // A typed number in the locale, else in the C locale; 0 and *ok false when it is neither.
    double parseNumber(const QString& text, bool* ok) const;
    // A typed whole number in the locale, else in the C locale.
    qlonglong parseWhole(const QString& text, bool* ok) const;

private:
    QLocale m_locale;
};

} // namespace vx
