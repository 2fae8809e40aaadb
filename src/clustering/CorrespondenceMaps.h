// What the correspondence maps compute without a window: the points of the 3-D map (items, groups in
// the order they are drawn, the axis lines through the origin), the spreading of overlapping labels
// and the colours that show the coordinate a map does not draw.
#pragma once

#include "clustering/CorrespondenceTable.h"

#include <QColor>
#include <QString>

#include <functional>
#include <vector>

namespace vx
{

struct CaMapPoint3D {
    int x = 0, y = 0, z = 0; // 100 x the scores, to the nearest integer
    QString label;
};

struct CaMap3D {
    std::vector<CaMapPoint3D> items; // in table order; blank labels when keywords are not shown
    std::vector<CaMapPoint3D> groups; // by third score (to the thousandth), largest first
    std::vector<CaMapPoint3D> origin; // the three axis lines: smallest, largest, origin, per axis
    double smallest[3] = { 0, 0, 0 }; // the ranges in score units (every range holds 0)
    double largest[3] = { 0, 0, 0 };
};

// The 3-D map of a run with 3 axes: items at their scores, groups at their scores x (100 - slider) / 100
// x the 3-D group scale. An empty map for fewer axes.
CaMap3D BuildCorrespondenceMap3D(const CorrespondenceRun& run, int groupSlider, bool keywordLabels);

// One label to keep apart from the others: its point's screen x, its label's screen y, the value that
// decides "near in depth" (the third coordinate on the 3-D map) and its importance.
struct SpreadLabel {
    double x = 0;
    double y = 0;
    double depth = 0;
    int importance = 0; // 1000 x the largest absolute coordinate, to the nearest integer
};

struct SpreadSettings {
    int gap = 0; // vertical gap between two labels
    int window = 0; // horizontal distance within which labels can overlap
    int maxDrift = 0; // a label that would move this far or farther stays
    double depthTolerance = 0; // 0: every pair is near in depth
    qint64 timeLimit = 5000; // ms; no pass starts after a pass that ended past it
    std::function<qint64()> clock; // ms since some start; the steady clock when empty
};

// The gap and window for a label font of text height th ("TH"); groups get wider ones.
SpreadSettings SpreadSettingsFor(int textHeight, bool groups, int chartHeight);

// Moves labels vertically so that they do not overlap: two passes, from the most important label down;
// a label that overlaps another goes to the nearer free place above or below it within the largest
// drift, else stays. Answers the new label positions; passes, when given, the passes run.
std::vector<double> SpreadOverlappingLabels(
    const std::vector<SpreadLabel>& labels, const SpreadSettings& settings, int* passes = nullptr);

// c1 + p x (c2 - c1) div 100, per component.
QColor BlendColor(const QColor& c1, const QColor& c2, int p);
// The colour of a point by the coordinate the map does not show: reds for values of 0 and above, blues
// below, darker the farther from 0 (largestAbsolute: the largest absolute value of that coordinate).
QColor DepthColor(double value, double largestAbsolute);

} // namespace vx
