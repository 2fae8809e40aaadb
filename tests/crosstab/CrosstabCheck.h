// The crosstab tests' independent checker (crosstab_check.py, on Debian's Python with pandas, numpy, scipy
// and statsmodels): what it needs, and running it on the JSON a test wrote.
#pragma once

#include "TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vxtest
{

// True when the checker's modules are there; withDbf when it also reads a project's table itself.
inline bool crosstabCheckersPresent(bool withDbf)
{
    return pythonHasModule(QStringLiteral("scipy")) && pythonHasModule(QStringLiteral("pandas"))
        && pythonHasModule(QStringLiteral("statsmodels")) && (!withDbf || pythonHasModule(QStringLiteral("dbf")));
}

// Runs the checker on the input; it must answer "OK" (else it lists the differences).
inline void expectCrosstabChecked(const QJsonObject& input)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("input.json"));
    ASSERT_TRUE(writeFile(path, QJsonDocument(input).toJson(QJsonDocument::Compact)));
    const ProcessResult r = runPython(
        QString::fromUtf8(readFile(sourcePath(QStringLiteral("tests/crosstab/crosstab_check.py")))), { path }, 300000);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed().toStdString(), "OK") << r.out.toStdString() << r.err.toStdString();
}

} // namespace vxtest
