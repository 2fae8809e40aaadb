// Work split into contiguous chunks, one per thread, for loops over rows or documents whose results
// are gathered in order afterwards (so that they do not depend on the number of threads).
#pragma once

#include <functional>

namespace vx
{

// The number of threads for `asked`: itself when positive, else the number of cores the process may run on.
int ParallelThreadCount(int asked);

// Splits [0, count) into at most ParallelThreadCount(threads) contiguous chunks of nearly equal size and
// runs f(chunk, first, end) for each, chunk k covering items before those of chunk k + 1; one chunk
// runs on the caller's thread, the others on threads of their own. Waits for all of them; the first
// exception raised (by chunk order) is raised again here. Returns the number of chunks.
int ForEachChunk(long long count, int threads, const std::function<void(int chunk, long long first, long long end)>& f);

} // namespace vx
