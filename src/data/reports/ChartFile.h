// Chart files (.VXX and the work folder's "chart.1" and "chart.2"): the 4-byte header 60 30 57 01, then
// the chart as a report page's chart content ("vx-chart" JSON, PageContent.h) with the keys the saving
// window keeps beside it ("window": for instance the kind shown). One reader and one writer for every
// window that stores a chart.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace vx
{

class Chart;

inline constexpr char kChartFileHeader[4] = { 60, 30, 57, 1 };

QByteArray ChartFileBytes(const Chart& chart, const QJsonObject& window = {});
// False with a message (chart untouched) for a wrong header or a payload that is not a chart.
bool ReadChartFileBytes(const QByteArray& bytes, Chart& chart, QJsonObject* window, QString* error);

// Written through a new file renamed into place.
bool SaveChartFile(const QString& path, const Chart& chart, const QJsonObject& window, QString* error);
bool LoadChartFile(const QString& path, Chart& chart, QJsonObject* window, QString* error);

} // namespace vx
