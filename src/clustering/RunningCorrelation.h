// Pearson correlation accumulated pair by pair with running means, as every fit statistic of the
// clustering and the maps computes it (the scaling's fit, the cophenetic correlation).
#pragma once

#include <cmath>

namespace vx
{

struct RunningCorrelation {
    double meanX = 0, meanY = 0, sxx = 0, syy = 0, sxy = 0;
    long long k = 0;
    void add(double x, double y)
    {
        ++k;
        const double dx = x - meanX, dy = y - meanY;
        meanX = ((k - 1) * meanX + x) / k;
        meanY = ((k - 1) * meanY + y) / k;
        const double w = double(k - 1) / double(k);
        sxx += w * dx * dx;
        syy += w * dy * dy;
        sxy += w * dx * dy;
    }
    // -9 when either series does not vary.
    double result() const
    {
        const double p = sxx * syy;
        return p > 0 ? sxy / std::sqrt(p) : -9.0;
    }
};

} // namespace vx
