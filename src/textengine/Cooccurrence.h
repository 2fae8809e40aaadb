// Background jobs that turn a unit-by-item table into the program's n x n matrix: co-occurrence
// counts (units holding item i, and holding both i and j) or frequency-profile similarities.
#pragma once

#include "textengine/ItemUnits.h"

#include <atomic>
#include <cstdint>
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
class MatrixJob
{
public:
    MatrixJob() = default;
    ~MatrixJob() { stop(); }
    MatrixJob(const MatrixJob&) = delete;
    MatrixJob& operator=(const MatrixJob&) = delete;

    // Stops a job still running, then starts this one. A null matrix or no items finish at once.
    void start(MatrixKind kind, UnitTable units, uint32_t itemCount, uint32_t** matrix);
    bool isFinished() const { return m_finished.load(); }
    int progress() const { return m_progress.load(); }
    // Asks the worker to end and waits for it; cells not reached stay as they were.
    void stop();
    void wait();

private:
    void run(MatrixKind kind, UnitTable units, uint32_t n, uint32_t** matrix);

    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_finished { true };
    std::atomic<int> m_progress { 100 };
};

} // namespace vx::engine
