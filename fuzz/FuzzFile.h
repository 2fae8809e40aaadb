// For fuzz targets of readers that take a file name: the input written into a file of the run's own
// folder, named with the extension the reader goes by.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace vx::fuzz
{

// The folder of this run, removed when the run ends.
inline QString runFolder()
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        __builtin_trap(); // no folder to write the inputs to: the run would test nothing
    return folder.path();
}

// Writes the bytes to "<name>" in the run's folder (replacing the previous input) and gives its path.
inline QString inputFile(const char* data, size_t size, const QString& name)
{
    const QString path = runFolder() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data, qint64(size)) != qint64(size))
        __builtin_trap();
    return path;
}

inline QString inputFile(const uint8_t* data, size_t size, const QString& name)
{
    return inputFile(reinterpret_cast<const char*>(data), size, name);
}

} // namespace vx::fuzz
