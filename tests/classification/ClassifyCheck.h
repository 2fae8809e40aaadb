// The classification tests' independent checker (classify_check.py, on Debian's Python with sklearn and
// scipy): the test writes its data and our results as JSON, the script recomputes and lists differences.
#pragma once

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace classifytest
{

inline QJsonArray toJson(const std::vector<double>& v)
{
    QJsonArray a;
    for (double x : v)
        a.append(x);
    return a;
}

inline QJsonArray toJson(const std::vector<std::vector<double>>& rows)
{
    QJsonArray a;
    for (const auto& r : rows)
        a.append(toJson(r));
    return a;
}

// Runs the checker on the data; its output ("OK" or the differences).
inline QString runCheck(const QJsonObject& data)
{
    if (!vxtest::pythonHasModule(QStringLiteral("sklearn")))
        return QStringLiteral("python3-sklearn is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("check.json"));
    vxtest::writeFile(path, QJsonDocument(data).toJson(QJsonDocument::Compact));
    const vxtest::ProcessResult py = vxtest::runPython(QString::fromUtf8(vxtest::readFile(vxtest::sourcePath(
                                                           QStringLiteral("tests/classification/classify_check.py")))),
        { path }, 300000);
    return (py.out + py.err).trimmed();
}

} // namespace classifytest
