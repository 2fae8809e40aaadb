// The work file of an instance that works from disk (see WorkFile.h).
#include "textengine/WorkFile.h"

#include "textengine/ByteStream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vx::engine
{

bool WorkFile::open(const std::string& path)
{
    close();
    {
        const std::lock_guard<std::mutex> lock(m_errorMutex);
        m_error.clear();
    }
    m_end = 0;
    // A file of an earlier run (a program that ended without removing it) is replaced, not emptied:
    // another process that still maps it keeps its pages.
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        fail("cannot make the work file " + path + ": " + std::strerror(errno));
        return false;
    }
    m_fd = fd;
    m_path = path;
    return true;
}

void WorkFile::close()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    ::unlink(m_path.c_str());
    m_fd = -1;
    m_path.clear();
    m_end = 0;
}

void WorkFile::keep(ByteStream& stream)
{
    if (m_fd < 0 || stream.onFile() || stream.size() == 0)
        return;
    // Each stream gets pages of its own, so that it can be mapped by itself.
    const uint64_t bytes = ByteStream::mappedBytes(stream.size());
    const uint64_t offset = m_end.fetch_add(bytes);
    if (!stream.moveToFile(m_fd, static_cast<off_t>(offset)))
        fail("cannot write " + std::to_string(stream.size()) + " bytes at offset " + std::to_string(offset)
            + " of the work file " + m_path + ": " + std::strerror(errno));
}

std::string WorkFile::error() const
{
    const std::lock_guard<std::mutex> lock(m_errorMutex);
    return m_error;
}

void WorkFile::fail(std::string message)
{
    const std::lock_guard<std::mutex> lock(m_errorMutex);
    if (m_error.empty())
        m_error = std::move(message);
}

} // namespace vx::engine
