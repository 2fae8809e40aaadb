// The engine's debug log ("Debug Mode"): while it is on, the entry points the program calls, the
// settings they pass, and each batch's counts and times go to "engine-debug.log" in the work folder
// (the folder of the last work database named). Texts the program hands over (documents, lists, the
// dictionary) are written as their sizes only, never as their content.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vx::engine
{

class DebugLog
{
public:
    DebugLog() = default;
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;
    ~DebugLog();

    static constexpr const char* kFileName = "engine-debug.log";

    // Switches the log on or off (library-wide).
    void setActive(bool on);
    bool active() const { return m_active; }
    // The work folder (ending with "/"), where the log is written from now on. Lines written before
    // any folder was named wait for one (the first 1,000 of them).
    void setFolder(std::string_view folder);
    // The log's file (empty before a folder is named).
    std::string fileName() const;

    // A call of an entry point on an instance. A call of one of the last few entry points met again
    // on the same handle is counted rather than written, so that the calls made for each document
    // or case make a line "... N more calls" before the next other call.
    void call(std::string_view entryPoint, uint32_t handle);
    // A line of its own under the last call: options passed, counts, times.
    void note(std::string_view text);

    // A text handed over, as the log shows it: its size in bytes and lines, not its content.
    static std::string describeText(std::string_view text);

private:
    struct Recent {
        std::string entryPoint;
        uint32_t handle = 0;
        uint64_t more = 0;
    };
    void writeLine(const std::string& line);
    void flushRepeats();
    void openFile();

    std::atomic<bool> m_active { false };
    mutable std::mutex m_mutex;
    std::string m_folder;
    std::FILE* m_file = nullptr;
    std::vector<std::string> m_waiting; // lines written before a folder was named
    std::vector<Recent> m_recent;
};

} // namespace vx::engine
