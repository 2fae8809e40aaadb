// Helper programs started by the program: each leads a process group of its own and ends with the
// program, however the program ends.
#pragma once

#include <functional>

namespace vx
{

// For QProcess::setChildProcessModifier: the child leads a process group of its own (so that stopping
// the group stops whatever it started) and is killed when this program ends, however it ends: a helper
// must not go on writing for a program that was killed.
std::function<void()> ChildInOwnGroupEndingWithUs();

} // namespace vx
