// Background jobs that turn a unit-by-item table into the program's n x n matrix: co-occurrence
// counts (units holding item i, and holding both i and j) or frequency-profile similarities.
#pragma once

#include "textengine/ItemUnits.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace vx::engine
{

enum class MatrixKind {
    // Cell (i, i): units holding item i; cell (i, j): units holding both items.
    Occurrence,
    // Cell (i, j): the squared cosine of the items' frequency profiles over the units, times
    // kFrequencyScale, rounded: the square root of a cell divided by 10,000 is the cosine. The cells
    // are unsigned integers, so the cosine itself (0 to 1) cannot be stored.
    Frequency,
};
constexpr double kFrequencyScale = 1e8;

// Computes one matrix on a worker thread and writes it into the caller's matrix (rows of counted
// uint32 blocks). Counting is exact integer work, so the result does not depend on scheduling.
// A job asked to stop ends between two units and leaves every cell of the caller's matrix at 0: the
// counts of the units it had reached are no result, and no later reader may take them for one.
class MatrixJob
{
public:
    MatrixJob() = default;
    ~MatrixJob() { stop(); }
    MatrixJob(const MatrixJob&) = delete;
    MatrixJob& operator=(const MatrixJob&) = delete;

    // Stops a job still running, then starts this one with its stop request cleared. A null matrix or
    // no items finish at once. Called by the job's owner, never at once with stop().
    void start(MatrixKind kind, UnitTable units, uint32_t itemCount, uint32_t** matrix);
    bool isFinished() const { return m_finished.load(); }
    int progress() const { return m_progress.load(); }
    // Asks a running job to stop and returns at once; the job ends at its next unit.
    void cancel() { m_stop = true; }
    // Asks the job to stop and waits for its thread.
    void stop();
    // Waits until the job has ended (finished, or stopped): any number of threads may wait at once.
    void wait() const;

private:
    void run(MatrixKind kind, UnitTable units, uint32_t n, uint32_t** matrix);
    void end();

    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_finished { true };
    std::atomic<int> m_progress { 100 };
    mutable std::mutex m_ending;
    mutable std::condition_variable m_ended;
};

} // namespace vx::engine
