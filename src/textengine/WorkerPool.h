// The library's worker threads, shared by every instance: batches of documents are read on them.
// Their number is a library-wide setting (all cores unless the program chose another number); with
// one thread the instances read their documents on the caller's thread, as they always did.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vx::engine
{

class WorkerPool
{
public:
    static WorkerPool& instance();
    ~WorkerPool();
    // 0 chooses the number of cores. Waits for the tasks given so far.
    void setThreadCount(int n);
    int threadCount() const { return m_count; }
    // Runs the task on a worker thread; tasks start in the order given.
    void run(std::function<void()> task);
    // The index of the worker thread running the caller (0 to threadCount() - 1).
    static int currentWorker();
    // Runs f(0) .. f(n - 1) on the worker threads (on the caller's with one thread) and waits for
    // them; the first exception is raised here.
    void forEach(size_t n, const std::function<void(size_t)>& f);

private:
    WorkerPool();
    void start(int n);
    void stop();
    void loop(int index);
    std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread> m_threads;
    int m_count = 1, m_busy = 0;
    bool m_stopping = false;
};

} // namespace vx::engine
