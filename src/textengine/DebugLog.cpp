// The engine's debug log (see DebugLog.h).
#include "textengine/DebugLog.h"

#include <algorithm>
#include <ctime>

namespace vx::engine
{

namespace
{
    // How many distinct calls (entry point and handle) are remembered at once; a call repeated
    // while it is among them only raises its count.
    constexpr size_t kRecentCalls = 4;
    constexpr size_t kMostWaiting = 1000;

    // "2026-12-16 22:40:01.123" in UTC: the moment of a line, whatever the process's locale.
    std::string timestamp()
    {
        const auto now = std::chrono::system_clock::now();
        const std::time_t t = std::chrono::system_clock::to_time_t(now);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        std::tm tm {};
        gmtime_r(&t, &tm);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1,
            tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
        return buf;
    }
} // namespace

DebugLog::~DebugLog()
{
    if (m_file)
        std::fclose(m_file);
}

// Switching off writes the pending counts and the closing line before the file is closed, since
// writeLine would open it again. Setting the state it already has writes nothing.
void DebugLog::setActive(bool on)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (on == m_active)
        return;
    if (on) {
        m_active = true;
        writeLine("debug mode on");
        return;
    }
    flushRepeats();
    writeLine("debug mode off");
    m_active = false;
    m_recent.clear();
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

// The folder is joined to the file name as it stands, so it must end with a slash. With the log
// off, the file is opened only by the next line written.
void DebugLog::setFolder(std::string_view folder)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (folder == m_folder)
        return;
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_folder = folder;
    if (m_active && !m_folder.empty())
        openFile();
}

std::string DebugLog::fileName() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_folder.empty() ? std::string() : m_folder + kFileName;
}

void DebugLog::call(std::string_view entryPoint, uint32_t handle)
{
    // Tested without the lock, so that a switched-off log costs one atomic read, and again under
    // it, as another thread may have switched it off in between.
    if (!m_active)
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_active)
        return;
    // Calls A, B, A, A, C give the lines A, B, "2 more calls of A", C.
    for (Recent& r : m_recent)
        if (r.handle == handle && r.entryPoint == entryPoint) {
            ++r.more;
            return;
        }
    // Must come before the erase below, which would otherwise drop the oldest call's count
    // unwritten.
    flushRepeats();
    writeLine(std::string(entryPoint) + " [instance " + std::to_string(handle) + "]");
    if (m_recent.size() == kRecentCalls)
        m_recent.erase(m_recent.begin());
    m_recent.push_back({ std::string(entryPoint), handle, 0 });
}

void DebugLog::note(std::string_view text)
{
    if (!m_active)
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_active)
        writeLine("    " + std::string(text));
}

std::string DebugLog::describeText(std::string_view text)
{
    if (text.empty())
        return "empty text";
    // A last line without a newline counts too: "a\nb" and "a\nb\n" are both 2 lines. back() needs
    // the empty case handled above.
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + (text.back() != '\n');
    return "text of " + std::to_string(text.size()) + " bytes, " + std::to_string(lines)
        + (lines == 1 ? " line" : " lines");
}

// Expects m_mutex to be held, as do openFile and writeLine; the mutex is not recursive, so none of
// them may lock it. The calls stay remembered with their counts at 0, so later repeats are counted
// afresh.
void DebugLog::flushRepeats()
{
    for (Recent& r : m_recent)
        if (r.more > 0) {
            writeLine("    ... " + std::to_string(r.more) + " more calls of " + r.entryPoint + " [instance "
                + std::to_string(r.handle) + "]");
            r.more = 0;
        }
}

void DebugLog::openFile()
{
    // Append mode keeps what earlier sessions wrote.
    m_file = std::fopen((m_folder + kFileName).c_str(), "ae");
    // A folder that refuses the log keeps the lines waiting; the program's own work there fails
    // louder, and the log is a developer's aid, not a result.
    if (!m_file)
        return;
    for (const std::string& line : m_waiting)
        std::fputs(line.c_str(), m_file);
    m_waiting.clear();
    std::fflush(m_file);
}

void DebugLog::writeLine(const std::string& text)
{
    // Stamped before any waiting, so a line held back keeps the time it was made.
    const std::string line = timestamp() + "  " + text + "\n";
    // Opening writes the waiting lines first, which keeps the log in order. After a failed
    // opening, each further line tries again.
    if (!m_file && !m_folder.empty())
        openFile();
    if (m_file) {
        // Written through at once, so that the log holds every call up to a crash.
        std::fputs(line.c_str(), m_file);
        std::fflush(m_file);
    } else if (m_waiting.size() < kMostWaiting) {
        m_waiting.push_back(line);
    }
}

} // namespace vx::engine
