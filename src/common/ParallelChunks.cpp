// Contiguous chunks of work on threads of their own.
#include "common/ParallelChunks.h"

#include <QThread>

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace vx
{

int ParallelThreadCount(int asked)
{
    if (asked > 0)
        return asked;
    return std::max(1, QThread::idealThreadCount());
}

int ForEachChunk(long long count, int threads, const std::function<void(int chunk, long long first, long long end)>& f)
{
    if (count <= 0)
        return 0;
    const int chunks = int(std::min<long long>(count, ParallelThreadCount(threads)));
    const auto bound = [&](int k) { return count * k / chunks; };
    std::vector<std::exception_ptr> failures(static_cast<size_t>(chunks));
    const auto run = [&](int k) {
        try {
            f(k, bound(k), bound(k + 1));
        } catch (...) {
            failures[size_t(k)] = std::current_exception(); // raised again below, once every chunk is done
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(size_t(chunks - 1));
    std::vector<int> here { 0 };
    for (int k = 1; k < chunks; ++k) {
        try {
            workers.emplace_back(run, k);
        } catch (const std::system_error&) {
            here.push_back(k); // no thread to be had: the chunk runs on the caller's thread
        }
    }
    for (const int k : here)
        run(k);
    for (std::thread& t : workers)
        t.join();
    for (const std::exception_ptr& e : failures)
        if (e)
            std::rethrow_exception(e);
    return chunks;
}

} // namespace vx
