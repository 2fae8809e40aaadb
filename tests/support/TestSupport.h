// Small helpers shared by the tests: fixture paths and running the independent Python checkers.
#pragma once

#include <QString>
#include <QStringList>

namespace vxtest {

// Path of a committed fixture below tests/fixtures/.
QString fixture(const QString &relative);

struct ProcessResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs Debian's /usr/bin/python3 (the one that sees python3-pandas, python3-dbfread...) on a
// script given as text, with arguments; waits at most timeoutMs.
ProcessResult runPython(const QString &script, const QStringList &args = {}, int timeoutMs = 120000);

// True when the Debian Python has the module (lets a test skip with a clear reason instead of failing
// on a machine where the setup script has not run).
bool pythonHasModule(const QString &module);

} // namespace vxtest
