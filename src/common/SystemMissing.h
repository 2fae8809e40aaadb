// The number that stands for a missing or undefined value everywhere in the program: an empty numeric
// cell, a statistic that cannot be computed. Header only, so that computing libraries built without
// the rest of common can share it.
#pragma once

namespace vx
{

inline constexpr double SystemMissing = -1.66E308;

inline bool isSystemMissing(double v)
{
    return v == SystemMissing;
}

} // namespace vx
