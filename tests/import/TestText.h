// Text helpers shared by the import tests: failure messages that name a text, the words of a text and
// the lines of a file.
#pragma once

#include "TestSupport.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <ostream>

// Failure messages name the file or text they are about.
inline std::ostream& operator<<(std::ostream& os, const QString& text)
{
    return os << text.toStdString();
}

// The words of a text, whatever its line breaks and blanks.
inline QStringList words(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The lines of a text file, whether they end in CR LF or LF.
inline QStringList readLines(const QString& path)
{
    QString text = QString::fromUtf8(vxtest::readFile(path));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.split(QLatin1Char('\n'));
}
