// The members of a zip archive held in memory (workbooks, office documents, books), read by their full
// names: nothing is unpacked to disk, so no member name can reach outside a folder.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

namespace vx
{

// The members whose names pass `wanted`, by name. False with *error (libzip's reason, or the member
// larger than longestPart bytes) when the bytes are no archive or a wanted member is too large.
bool ReadArchiveParts(const QByteArray& data, const std::function<bool(const QString& name)>& wanted,
    qint64 longestPart, QHash<QString, QByteArray>& parts, QString* error);

} // namespace vx
