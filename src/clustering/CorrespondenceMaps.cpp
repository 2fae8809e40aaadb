// The correspondence maps' points, label spreading and depth colours.
#include "clustering/CorrespondenceMaps.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vx
{

namespace
{
    // Turns the scores of a correspondence run into 3-D map points, spreads overlapping labels and
    // picks depth colours. The map builder places items, then groups, widening one range per axis
    // as it goes; the axis lines come last because they need the finished ranges. Label spreading
    // works on its own copy of the y positions, so each move sees the moves made before it.
    // Nothing is kept between calls.
    int nearest(double v)
    {
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        return int(std::lround(v));
    }
} // namespace

CaMap3D BuildCorrespondenceMap3D(const CorrespondenceRun& run, int groupSlider, bool keywordLabels)
{
    CaMap3D map;
    if (!run.ok() || run.axes < 3)
        return map;
    const ca::CaResults& r = run.results;
    const auto widen = [&map](int axis, double v) {
        map.smallest[axis] = std::min(map.smallest[axis], v);
        map.largest[axis] = std::max(map.largest[axis], v);
    };
    // Both score tables count from 1 but in opposite orders: caseScores takes (axis, item),
    // variableScores takes (group, axis). The label lists count from 0.
    for (int i = 1; i <= run.itemsInUse.size(); ++i) {
        CaMapPoint3D p;
        const double s[3] = { r.caseScores(1, i), r.caseScores(2, i), r.caseScores(3, i) };
        p.x = nearest(100 * s[0]);
        p.y = nearest(100 * s[1]);
        p.z = nearest(100 * s[2]);
        p.label = keywordLabels ? run.itemsInUse[i - 1] : QStringLiteral(" ");
        for (int a = 0; a < 3; ++a)
            widen(a, s[a]);
        map.items.push_back(p);
    }
    // Groups nearer the viewer (larger third score) first; equal ones by their number as text.
    std::vector<int> order(size_t(run.groupsInUse.size()));
    std::iota(order.begin(), order.end(), 1);
    // Scores of 0.1234 and 0.1231 both round to 0.123 and tie; the text comparison then puts group
    // 10 before group 2.
    const auto third = [&r](int g) { return std::round(r.variableScores(g, 3) * 1000) / 1000; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (third(a) != third(b))
            return third(a) > third(b);
        return QString::number(a) < QString::number(b);
    });
    // A slider at 20 with a group scale of 1.5 gives 0.8 x 1.5 = 1.2. The order above uses the
    // unscaled scores.
    const double f = (100.0 - groupSlider) / 100.0 * run.groupScale3d;
    for (int g : order) {
        CaMapPoint3D p;
        const double s[3] = { r.variableScores(g, 1) * f, r.variableScores(g, 2) * f, r.variableScores(g, 3) * f };
        p.x = nearest(100 * s[0]);
        p.y = nearest(100 * s[1]);
        p.z = nearest(100 * s[2]);
        p.label = run.groupsInUse[g - 1];
        for (int a = 0; a < 3; ++a)
            widen(a, s[a]);
        map.groups.push_back(p);
    }
    const auto lo = [&map](int a) { return nearest(100 * map.smallest[a]); };
    const auto hi = [&map](int a) { return nearest(100 * map.largest[a]); };
    // The centre stands between one axis and the next, so the eight points read in order return to
    // it before changing axis.
    map.origin = { { lo(0), 0, 0, {} }, { hi(0), 0, 0, {} }, { 0, 0, 0, {} }, { 0, lo(1), 0, {} }, { 0, hi(1), 0, {} },
        { 0, 0, 0, {} }, { 0, 0, lo(2), {} }, { 0, 0, hi(2), {} } };
    return map;
}

SpreadSettings SpreadSettingsFor(int textHeight, bool groups, int chartHeight)
{
    SpreadSettings s;
    s.gap = nearest(textHeight / 1.7) + 1;
    // Taken before the gap is widened for groups: a text height of 17 gives gap 11 and window 55,
    // and for groups 19 and 77, not 5 x 19.
    s.window = 5 * s.gap;
    if (groups) {
        s.gap = nearest(s.gap * 1.7);
        s.window = nearest(s.window * 1.4);
    }
    // Whole-number division: a height of 625 gives 60. At 0 or below, place() refuses every
    // position and no label moves.
    s.maxDrift = (chartHeight - 20) / 10;
    return s;
}

std::vector<double> SpreadOverlappingLabels(
    const std::vector<SpreadLabel>& labels, const SpreadSettings& settings, int* passes)
{
    QElapsedTimer steady;
    steady.start();
    const auto now = [&] { return settings.clock ? settings.clock() : steady.elapsed(); };
    const qint64 start = now();
    const size_t n = labels.size();
    std::vector<double> y(n);
    for (size_t i = 0; i < n; ++i)
        y[i] = labels[i].y;
    // The most important label first.
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
        [&labels](size_t a, size_t b) { return labels[a].importance < labels[b].importance; });
    // Reversing the stable sort also reverses ties: of two equally important labels, the later one
    // in the input goes first.
    std::reverse(order.begin(), order.end());

    const double g = settings.gap, w = settings.window;
    const auto nearInDepth = [&](size_t a, size_t b) {
        return settings.depthTolerance <= 0 || std::abs(labels[a].depth - labels[b].depth) < settings.depthTolerance;
    };
    const auto within = [&](size_t a, size_t b) { return std::abs(labels[a].x - labels[b].x) < w && nearInDepth(a, b); };
    // A free place for label i starting at `at`, stepping by g in the direction; NaN when it drifts too far.
    const auto place = [&](size_t i, double at, int direction) {
        double c = at;
        for (bool stepped = true; stepped;) {
            // Drift counts from where the label stands now, not from its input position, so the
            // limit applies to each move.
            if (std::abs(c - y[i]) >= settings.maxDrift)
                return std::nan("");
            stepped = false;
            for (size_t k = 0; k < n; ++k)
                if (k != i && within(i, k) && std::abs(c - y[k]) < g) {
                    // Each step clears label k for good, since c only travels in one direction;
                    // the scan then restarts because the new place may hit another label.
                    c = y[k] + direction * g;
                    stepped = true;
                    break;
                }
        }
        return c;
    };

    int ran = 0;
    for (int pass = 0; pass < 2; ++pass) {
        ++ran;
        for (size_t i : order)
            for (size_t j : order) {
                if (j == i || !within(i, j) || std::abs(y[i] - y[j]) >= g)
                    continue;
                // Screen y grows downwards. With g = 10, a label at 100 hitting one at 103 could
                // go to 113 or 93; 93 is nearer and wins. Ties go up.
                const double down = place(i, y[j] + g, 1);
                const double up = place(i, y[j] - g, -1);
                const double dDown = std::isnan(down) ? HUGE_VAL : std::abs(down - y[i]);
                const double dUp = std::isnan(up) ? HUGE_VAL : std::abs(up - y[i]);
                if (dUp != HUGE_VAL || dDown != HUGE_VAL)
                    y[i] = dUp <= dDown ? up : down;
                // The place found is clear of all labels in reach, so one move per pass is enough.
                break;
            }
        // Checked only after a pass, so the first one runs to its end whatever the limit.
        if (now() - start > settings.timeLimit)
            break;
    }
    if (passes)
        *passes = ran;
    return y;
}

QColor BlendColor(const QColor& c1, const QColor& c2, int p)
{
    // Multiplying before dividing keeps the fraction: from 150 to 0 at p = 50 gives 150 - 75 = 75.
    const auto mix = [p](int a, int b) { return a + p * (b - a) / 100; };
    return QColor(mix(c1.red(), c2.red()), mix(c1.green(), c2.green()), mix(c1.blue(), c2.blue()));
}

QColor DepthColor(double value, double largestAbsolute)
{
    // The 1.05 keeps the largest value just short of the dark end: 1 / 1.05 gives p = 95. A
    // largest value of 0 would divide by zero, so it takes the palest shade.
    const int p = largestAbsolute > 0 ? nearest(std::abs(value) / (1.05 * largestAbsolute) * 100) : 0;
    if (value >= 0)
        return BlendColor(QColor(255, 150, 150), QColor(187, 0, 0), p);
    return BlendColor(QColor(150, 150, 255), QColor(0, 0, 128), p);
}

} // namespace vx
