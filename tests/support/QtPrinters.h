// How GoogleTest prints Qt's texts in a failure: as the text itself, not as a dump of its bytes.
// Included into every test program by vx_tests (cmake/Verbarix.cmake).
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Found by argument-dependent lookup: QString and QStringList live in the global namespace.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(list.at(i), os);
    }
    *os << '}';
}
