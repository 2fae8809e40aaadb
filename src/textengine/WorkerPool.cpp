// The library's worker threads.
#include "textengine/WorkerPool.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <malloc.h>
#include <sched.h>

namespace vx::engine
{

namespace
{
    thread_local int t_workerIndex = -1;

    // The cores this process may run on: a process limited to some of them (taskset, a container's
    // share) that started a thread for every core of the machine would have more threads than cores,
    // and a worker put to sleep holds up the merge of every batch after its own.
    int cores()
    {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
            return CPU_COUNT(&set);
        return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    }
} // namespace

WorkerPool& WorkerPool::instance()
{
    static WorkerPool pool;
    return pool;
}

WorkerPool::WorkerPool()
{
    // VX_ENGINE_THREADS sets the number for tools and tests that cannot reach the setting.
    const char* env = std::getenv("VX_ENGINE_THREADS");
    const int n = env ? std::atoi(env) : 0;
    m_count = n > 0 ? n : cores();
}

WorkerPool::~WorkerPool()
{
    stop();
}

void WorkerPool::setThreadCount(int n)
{
    n = n > 0 ? n : cores();
    if (n == m_count)
        return;
    stop();
    m_count = n;
}

int WorkerPool::currentWorker()
{
    return t_workerIndex;
}

void WorkerPool::forEach(size_t n, const std::function<void(size_t)>& f)
{
    if (m_count <= 1 || n <= 1) {
        for (size_t i = 0; i < n; ++i)
            f(i);
        return;
    }
    std::mutex mutex;
    std::condition_variable done;
    size_t left = n;
    std::exception_ptr error;
    for (size_t i = 0; i < n; ++i)
        run([&, i] {
            std::exception_ptr e;
            try {
                f(i);
            } catch (...) {
                e = std::current_exception();
            }
            std::lock_guard<std::mutex> lock(mutex);
            if (e && !error)
                error = e;
            if (--left == 0)
                done.notify_all();
        });
    std::unique_lock<std::mutex> lock(mutex);
    done.wait(lock, [&] { return left == 0; });
    if (error)
        std::rethrow_exception(error);
}

void WorkerPool::start(int n)
{
    // The allocator's arenas: one for every two workers. With one for the whole process, the workers
    // of a run's first batches, each making the forms of the words it meets first, waited for its lock
    // (about 1,600 sleeps inside their batches in a run over 200 MB on eight threads); with one a
    // worker (the allocator's default) about 50, but each arena kept what its worker freed, and eight
    // threads added 5.4 to 6.0 MB a thread over one (`EightThreadsNeedLittleMoreMemoryThanOne` bounds it
    // at 6); with one for two, about 360 sleeps, 5.2 to 5.3 MB a thread, as with a single arena, and
    // nearly the speed of one a worker (medians of eight interleaved runs: 907, 934 and 853 MB/s with
    // one arena). It holds for the whole process, before the threads start.
    if (n > 1)
        mallopt(M_ARENA_MAX, std::max(1, n / 2));
    m_stopping = false;
    for (int i = 0; i < n; ++i)
        m_threads.emplace_back(&WorkerPool::loop, this, i);
}

void WorkerPool::stop()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [&] { return m_tasks.empty() && m_busy == 0; });
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads)
        t.join();
    m_threads.clear();
}

void WorkerPool::run(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_threads.empty())
            start(m_count);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void WorkerPool::loop(int index)
{
    t_workerIndex = index;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || !m_tasks.empty(); });
        if (m_tasks.empty())
            return;
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        ++m_busy;
        lock.unlock();
        task();
        lock.lock();
        --m_busy;
        if (m_tasks.empty() && m_busy == 0)
            m_idle.notify_all();
    }
}

} // namespace vx::engine
