// Co-occurrence and frequency matrices over the units of a batch, computed in the background.
#include "textengine/Cooccurrence.h"

#include "textengine/ResultBlocks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vx::engine
{

// Ends any earlier job first: clearing m_stop while its thread still ran would let it go on, and
// assigning to a joinable std::thread terminates the program. m_finished is cleared before the
// thread exists, so a wait() right after start() cannot see the last job's end. The matrix is
// passed as a bare pointer and must outlive the job.
void MatrixJob::start(MatrixKind kind, UnitTable units, uint32_t itemCount, uint32_t** matrix)
{
    stop();
    m_stop = false;
    m_progress = 0;
    {
        std::lock_guard<std::mutex> lock(m_ending);
        m_finished = false;
    }
    m_thread = std::thread(&MatrixJob::run, this, kind, std::move(units), itemCount, matrix);
}

void MatrixJob::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

// The predicate is tested before sleeping, so a job that has already ended, or none ever started,
// returns at once.
void MatrixJob::wait() const
{
    std::unique_lock<std::mutex> lock(m_ending);
    m_ended.wait(lock, [this] { return m_finished.load(); });
}

// Runs for stopped jobs too, so finished does not mean that the matrix holds a result. The flag is
// set under the mutex, else a waiter could test it, miss the notification and then sleep for good.
void MatrixJob::end()
{
    m_progress = 100;
    {
        std::lock_guard<std::mutex> lock(m_ending);
        m_finished = true;
    }
    m_ended.notify_all();
}

void MatrixJob::run(MatrixKind kind, UnitTable units, uint32_t n, uint32_t** matrix)
{
    // The caller sized the matrix; a row shorter than n (or a missing row) is written only as far as
    // it reaches.
    const uint32_t rows = matrix ? std::min<uint32_t>(n, static_cast<uint32_t>(std::max(0, countedLength(matrix)))) : 0;
    std::vector<uint32_t> width(rows);
    for (uint32_t i = 0; i < rows; ++i)
        width[i] = matrix[i] ? static_cast<uint32_t>(std::max(0, countedLength(matrix[i]))) : 0;
    auto put = [&](uint32_t i, uint32_t j, uint32_t v) {
        if (i < rows && j < width[i])
            matrix[i][j] = v;
    };
    // Counts on top of what the cell holds, so the matrix must start at 0.
    auto add = [&](uint32_t i, uint32_t j) {
        if (i < rows && j < width[i])
            ++matrix[i][j];
    };

    const size_t total = units.size();
    // At least 1, so that the modulo below never divides by zero; 250 units give a step of 2.
    const size_t step = std::max<size_t>(1, total / 100);
    std::vector<uint64_t> dot;
    if (kind == MatrixKind::Frequency && rows)
        dot.assign(static_cast<size_t>(rows) * rows, 0);
    // The stop request is looked at before every unit and every row of the frequencies.
    size_t u = 0;
    for (; u < total && !m_stop.load(std::memory_order_relaxed); ++u) {
        const UnitItems& items = units[u];
        for (size_t a = 0; a < items.size(); ++a) {
            const uint32_t i = items[a].first;
            // This exit, like the half table filled below, relies on a unit's items being in
            // ascending order.
            if (i >= rows)
                break;
            if (kind == MatrixKind::Occurrence) {
                add(i, i);
                for (size_t b = a + 1; b < items.size(); ++b) {
                    add(i, items[b].first);
                    add(items[b].first, i);
                }
            } else {
                // Starts at a itself, so the diagonal gets the squares: frequencies 2 and 3 add 4
                // to (i, i) and 6 to (i, j). Only cells with j >= i are filled.
                for (size_t b = a; b < items.size() && items[b].first < rows; ++b)
                    dot[static_cast<size_t>(i) * rows + items[b].first]
                        += static_cast<uint64_t>(items[a].second) * items[b].second;
            }
        }
        if (u % step == 0)
            m_progress = static_cast<int>(u * 100 / total);
    }
    bool stopped = u < total;
    if (kind == MatrixKind::Frequency && !stopped) {
        uint32_t i = 0;
        for (; i < rows && !m_stop.load(std::memory_order_relaxed); ++i)
            for (uint32_t j = i; j < rows; ++j) {
                const double ii = static_cast<double>(dot[static_cast<size_t>(i) * rows + i]);
                const double jj = static_cast<double>(dot[static_cast<size_t>(j) * rows + j]);
                const double ij = static_cast<double>(dot[static_cast<size_t>(i) * rows + j]);
                // An item found in no unit gives 0 instead of a division by zero. Profiles (1, 1)
                // and (1, 0) give 1 / (2 * 1) = 0.5, stored as 50,000,000.
                const double c2 = ii > 0 && jj > 0 ? (ij * ij) / (ii * jj) : 0.0;
                const auto v = static_cast<uint32_t>(std::llround(std::min(1.0, c2) * kFrequencyScale));
                put(i, j, v);
                put(j, i, v);
            }
        stopped = i < rows;
    }
    // A stop asked after the last step leaves the matrix complete, and the job finished.
    if (stopped)
        for (uint32_t i = 0; i < rows; ++i)
            if (matrix[i])
                std::fill(matrix[i], matrix[i] + width[i], 0u);
    // Comes after the zeroing, so that a woken waiter never reads half-made counts.
    end();
}

} // namespace vx::engine
