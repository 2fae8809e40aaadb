// The file an instance keeps its token streams in when it works from disk: each batch's stream is
// written there and read back through a mapping of the file, so that a corpus larger than memory
// leaves pages the kernel may write out and read again, with the same bytes as in memory.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace vx::engine
{

class ByteStream;

class WorkFile
{
public:
    WorkFile() = default;
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;
    ~WorkFile() { close(); }

    // A new, empty file at path (one left there before is removed first: a stream still mapped from it
    // keeps its pages). False, with error() saying why, when it cannot be made; streams then stay in
    // memory.
    bool open(const std::string& path);
    // Removes the file; streams mapped from it keep their pages until they are released.
    void close();
    bool isOpen() const { return m_fd >= 0; }
    const std::string& path() const { return m_path; }

    // Moves a stream's bytes into the file, from any thread. A stream the file refuses stays in memory
    // (nothing is lost) and the first such failure is kept for error().
    void keep(ByteStream& stream);
    // Bytes written to the file since it was opened.
    uint64_t bytes() const { return m_end.load(); }
    // What went wrong first since the file was opened (empty: nothing).
    std::string error() const;

private:
    void fail(std::string message);

    int m_fd = -1;
    std::string m_path;
    std::atomic<uint64_t> m_end { 0 };
    mutable std::mutex m_errorMutex;
    std::string m_error;
};

} // namespace vx::engine
