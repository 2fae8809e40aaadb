// The child process modifier of the program's helpers.
#include "common/files/ChildProcess.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

namespace vx
{

std::function<void()> ChildInOwnGroupEndingWithUs()
{
    const pid_t parent = ::getpid();
    // Runs in the child between fork and exec: system calls only. The death signal survives the exec;
    // a parent that ended before it was set shows as a parent changed.
    return [parent] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
    };
}

} // namespace vx
