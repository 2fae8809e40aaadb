// Concept-map rules: turning, bubbles, links, seeds and the cluster-keeping adjustment.
#include "cooccurrence/ConceptMaps.h"

#include <QLocale>

#include <cmath>

namespace vx
{

namespace
{
    // Degrees in one radian (180 / pi), so dividing an angle in degrees by it gives the radians
    // that std::cos and std::sin expect.
    constexpr double kDegrees = 57.29577951308232;
}

// A positive angle turns clockwise when y points up: (1, 0) turned by 90 degrees lands on (0, -1).
QPointF TurnedPoint(double x, double y, int degrees)
{
    const double t = degrees / kDegrees;
    return { x * std::cos(t) + y * std::sin(t), y * std::cos(t) - x * std::sin(t) };
}

// The square root makes a bubble's area, not its radius, proportional to the frequency: 25 against
// a largest of 100 gives sqrt(0.25) x 0.2 = 0.1, half the full radius. A negative frequency counts
// as 0, which keeps the root defined.
double BubbleRadius(double frequency, double largestFrequency)
{
    if (largestFrequency <= 0)
        return 0;
    return std::sqrt(std::max(frequency, 0.0) / largestFrequency) * 0.2;
}

int LinkLineWidth(double similarity, int trackBar, bool thinLines)
{
    // Written as a negation so that a NaN similarity also yields no line. For similarities up to 1
    // it also returns at t = 500, before the division by 500 - t below. Example: similarity 0.8 at
    // bar 200 gives 200 / 60 = 3.33, rounded to 3, plus 1 = width 4.
    const double t = trackBar;
    if (!(t < 500 * similarity))
        return 0;
    if (thinLines)
        return 1;
    // Halves round to the even neighbour, as the program always rounded them.
    return int(std::nearbyint((500 * similarity - t) / ((500 - t) / 5))) + 1;
}

QString SeedOfHistoryEntry(const QString& entry)
{
    // The offset 6 skips the five characters of "Seed:" and the one separator after them, so an
    // entry needs that separator. Without the marker the result is a null string.
    const int at = int(entry.indexOf(QStringLiteral("Seed:")));
    return at < 0 ? QString() : entry.mid(at + 6).trimmed();
}

qint32 SeedOfField(const QString& text)
{
    bool ok = false;
    // The C locale keeps the reading independent of the user's regional settings. A number beyond
    // 32 bits fails like any other bad text and gives 0.
    const qint32 v = QLocale::c().toInt(text.trimmed(), &ok);
    return ok ? v : 0;
}

bool KeepClusteringStructure(Matrix2d& configuration, const std::vector<int>& clusters,
    const std::function<bool()>& stopped, const std::function<void()>& redraw)
{
    // The shorter of the two lengths bounds every loop, so rows without a cluster number are
    // neither measured nor moved.
    const int m = std::min(configuration.rows(), int(clusters.size()));
    const int dims = configuration.columns();
    const bool threeD = dims >= 3;
    const double factor = threeD ? 1.4 : 2.6;
    auto isStopped = [&stopped] { return stopped && stopped(); };
    auto distance = [&](int p, int q) {
        double s = 0;
        for (int l = 1; l <= dims; ++l) {
            const double d = configuration.Get(p, l) - configuration.Get(q, l);
            s += d * d;
        }
        const double e = std::sqrt(s);
        return threeD ? std::sqrt(e) : e;
    };
    struct Spread {
        double sum = 0, max = -1;
        long long count = 0;
        int target = 0; // the cluster of the first row of the farthest pair
    };
    // Visits ordered pairs, so each pair counts twice, which leaves the mean unchanged. The strict
    // comparison keeps the first pair found among equally distant ones.
    auto spread = [&] {
        Spread s;
        for (int p = 1; p <= m; ++p)
            for (int q = 1; q <= m; ++q) {
                if (p == q || clusters[size_t(p - 1)] != clusters[size_t(q - 1)])
                    continue;
                const double d = distance(p, q);
                s.sum += d;
                ++s.count;
                if (d > s.max) {
                    s.max = d;
                    s.target = clusters[size_t(p - 1)];
                }
            }
        return s;
    };
    // The sums are complete before any row is overwritten. The divisor then grows with each
    // member: coordinates 2, 4 and 6 sum to 12 and become 12/3 = 4, 12/4 = 3 and 12/5 = 2.4.
    auto collapse = [&](int cluster) {
        std::vector<double> sums(size_t(dims), 0.0);
        int k = 0;
        for (int p = 1; p <= m; ++p)
            if (clusters[size_t(p - 1)] == cluster) {
                for (int l = 1; l <= dims; ++l)
                    sums[size_t(l - 1)] += configuration.Get(p, l);
                ++k;
            }
        int divisor = k;
        for (int p = 1; p <= m; ++p)
            if (clusters[size_t(p - 1)] == cluster) {
                for (int l = 1; l <= dims; ++l)
                    configuration.Set(p, l, sums[size_t(l - 1)] / divisor);
                ++divisor;
            }
    };

    Spread first = spread();
    if (first.count == 0)
        return false;
    for (int pass = 0; pass < 5 && !isStopped(); ++pass) {
        const Spread s = pass == 0 ? first : spread();
        if (s.count == 0)
            break;
        const double mean = s.sum / double(s.count);
        if (s.max > factor * mean && !isStopped()) {
            // Cluster number 0 means "none" here and ends the chain, so real clusters need nonzero
            // numbers.
            int target = s.target;
            for (int level = 0; target != 0; ++level) {
                collapse(target);
                // The next scattered cluster: the farthest pair above the threshold.
                const double threshold = factor * mean;
                // The threshold stays at the mean measured when the pass began, while the
                // distances are taken from the rows as already moved.
                double best = threshold;
                int next = 0;
                for (int p = 1; p <= m; ++p)
                    for (int q = 1; q <= m; ++q) {
                        if (p == q || clusters[size_t(p - 1)] != clusters[size_t(q - 1)])
                            continue;
                        const double d = distance(p, q);
                        if (d > best) {
                            best = d;
                            next = clusters[size_t(p - 1)];
                        }
                    }
                target = next != 0 && level + 1 < 5 && !isStopped() ? next : 0;
            }
            if (redraw)
                redraw();
        }
        // s dates from before this pass's collapses, so a pass that moved rows is followed by a
        // fresh measurement unless five passes are done or the work is stopped.
        if (factor * mean > s.max)
            break;
    }
    return true;
}

} // namespace vx
