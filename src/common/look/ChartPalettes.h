// The numbered chart palettes (1 to 21) that every chart and the cluster drawings colour their series
// from, with their names as the palette lists show them. A chart with more points than colours starts
// its palette again. Palette 0 is a chart's own default colouring and has no table here.
#pragma once

#include "common/look/Colors.h"

#include <QList>
#include <QString>

namespace vx
{

constexpr int kChartPaletteCount = 21;

// "Excel" for 1 .. "Seewash" for 21; empty outside 1..21.
QString ChartPaletteName(int number);
// The palette's colours in order; empty outside 1..21.
QList<WinColor> ChartPaletteColors(int number);

} // namespace vx
