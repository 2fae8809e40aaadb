// The rules of the concept maps ("Mapping" page) without a window: the knob's turn of the 2-D map, the
// bubble sizes, the link lines' widths, the seed history, and "Keep clustering structure", which pulls
// the members of a scattered cluster together on the computed configuration.
#pragma once

#include "clustering/NumericArrays.h"

#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

namespace vx
{

// The point (x, y) turned by the knob's degrees: X = x cos t + y sin t, Y = y cos t - x sin t.
QPointF TurnedPoint(double x, double y, int degrees);
// sqrt(frequency / largest frequency) x 0.2; an item not in the word list counts 0.1.
double BubbleRadius(double frequency, double largestFrequency);
// The width of the line between two items of similarity s with the link bar at t (0..500); 0 when no
// line is drawn (500 s not above t). Thin lines are 1 wide.
int LinkLineWidth(double similarity, int trackBar, bool thinLines);
// The seed of a seed-history entry ("2D - Stress: ...  Seed: 4711"): the text after "Seed:".
QString SeedOfHistoryEntry(const QString& entry);
// The seed an options field gives: its integer, 0 when empty or not an integer.
qint32 SeedOfField(const QString& text);

// "Keep clustering structure" on a configuration of m rows (2 or 3 columns). clusters[p - 1] is the
// cluster of row p. At most 5 passes: when the largest distance between two members of one cluster
// exceeds factor x the mean such distance, the cluster of the first of those two is collapsed toward its
// centroid (the first member on it, the others along the line toward the origin), following on to the
// next scattered cluster up to 5 levels. 2-D: Euclidean distance, factor 2.6; 3-D: the square root of
// the Euclidean distance, factor 1.4. redraw is called after each collapse; stopped() ends the work.
// Returns false when no two rows share a cluster (nothing changes).
bool KeepClusteringStructure(Matrix2d& configuration, const std::vector<int>& clusters,
    const std::function<bool()>& stopped = {}, const std::function<void()>& redraw = {});

} // namespace vx
