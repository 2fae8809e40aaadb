// Chart files (.VXX and the work folder's "chart.1" and "chart.2"): the 4-byte header 60 30 57 01, then
// the chart as a report page's chart content ("vx-chart" JSON, PageContent.h) with the keys the saving
// window keeps beside it ("window": for instance the kind shown). One reader and one writer for every
// window that stores a chart.
#pragma once

#include "common/files/ReadLimits.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace vx
{

class Chart;

// The bytes 0x60 0x30 0x57 0x01 (the 16-bit words 0x3060 and 0x0157, little-endian).
inline constexpr char kChartFileHeader[4] = { 0x60, 0x30, 0x57, 0x01 };
// Files of earlier versions began with the same numbers taken as decimal (3C 1E 39 01); they still open.
inline constexpr char kEarlierChartFileHeader[4] = { 60, 30, 57, 1 };

QByteArray ChartFileBytes(const Chart& chart, const QJsonObject& window = {});
// False with a message (chart untouched) for a wrong header or a payload that is not a chart.
bool ReadChartFileBytes(const QByteArray& bytes, Chart& chart, QJsonObject* window, QString* error);

// Written through a new file renamed into place.
bool SaveChartFile(const QString& path, const Chart& chart, const QJsonObject& window, QString* error);
// A file larger than largestFile, or one that needs more memory than is free, is refused with *error
// naming it.
bool LoadChartFile(const QString& path, Chart& chart, QJsonObject* window, QString* error,
    qint64 largestFile = ReadLimits().fileBytes);

} // namespace vx
