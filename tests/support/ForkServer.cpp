// The fork server of a test program (see ForkServer.h and ForkServerProtocol.h).
#include "ForkServer.h"

#include "ForkServerProtocol.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vxtest
{

namespace
{
    // With no test running and none asked for during this long, the server ends.
    constexpr int kIdleMilliseconds = 30000;

    [[noreturn]] void fail(const char* what)
    {
        // The server's standard error is the launcher's log (or /dev/null): the launcher falls back to
        // starting the program itself when no server answers.
        std::fprintf(stderr, "fork server: %s: %s\n", what, std::strerror(errno));
        std::_Exit(1);
    }

    // fork() copies only the calling thread: a server with other threads could hand its children
    // locks held forever. Static initialisation starts none today; if it ever does, no server.
    bool singleThreaded()
    {
        DIR* dir = opendir("/proc/self/task");
        if (!dir)
            return false;
        int threads = 0;
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                ++threads;
        closedir(dir);
        return threads == 1;
    }

    // With VX_TEST_FORK_SERVER_LOG naming a folder, the server leaves "server-<pid>" there while it
    // serves, and at its end "times-<pid>": the processor time (user and system seconds) of itself and
    // of the tests it ran. The tests are its children, not the caller's: scripts/test.sh adds these
    // to the figures it prints, and ends the servers with SIGTERM after each run of the suite.
    std::string logFile(const char* kind)
    {
        const char* folder = std::getenv("VX_TEST_FORK_SERVER_LOG");
        if (!folder || !*folder)
            return {};
        return std::string(folder) + "/" + kind + "-" + std::to_string(getpid());
    }

    // With the log folder, one line a test in "tests": its processor time (user and system seconds,
    // with the programs it started and waited for) and its name, for finding the tests that cost most.
    void logTest(const std::string& name, const rusage& usage)
    {
        const char* folder = std::getenv("VX_TEST_FORK_SERVER_LOG");
        if (!folder || !*folder || name.empty())
            return;
        char line[1024];
        const int n
            = std::snprintf(line, sizeof line, "%.3f %.3f %s\n", usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6,
                usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6, name.c_str());
        if (n <= 0 || n >= int(sizeof line))
            return;
        // One write a line in append mode: the servers of all test programs share the file.
        const int fd = open((std::string(folder) + "/tests").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            return; // only the list of costs is lost, not a test's result
        if (write(fd, line, size_t(n)) != n)
            std::fprintf(stderr, "fork server: the cost of %s is not logged\n", name.c_str());
        close(fd);
    }

    // The test a request runs: GoogleTest's filter, as ctest passes it.
    std::string testName(const std::vector<std::string>& arguments)
    {
        static const std::string flag = "--gtest_filter=";
        for (const std::string& a : arguments)
            if (a.compare(0, flag.size(), flag) == 0)
                return a.substr(flag.size());
        return {};
    }

    [[noreturn]] void end()
    {
        const std::string times = logFile("times");
        if (!times.empty()) {
            rusage self {}, tests {};
            getrusage(RUSAGE_SELF, &self);
            getrusage(RUSAGE_CHILDREN, &tests);
            auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
            if (FILE* f = std::fopen((times + ".part").c_str(), "w")) {
                std::fprintf(f, "%.2f %.2f\n", seconds(self.ru_utime) + seconds(tests.ru_utime),
                    seconds(self.ru_stime) + seconds(tests.ru_stime));
                if (std::fclose(f) == 0)
                    std::rename((times + ".part").c_str(), times.c_str());
            }
            std::remove(logFile("server").c_str());
        }
        std::_Exit(0);
    }

    struct Request {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        int fds[VX_FORK_FDS] = { -1, -1, -1, -1 };
    };

    void closeAll(Request& request)
    {
        for (int& fd : request.fds) {
            if (fd >= 0)
                close(fd);
            fd = -1;
        }
    }

    // One request from a launcher; false for anything malformed (the launcher then sees the
    // connection closed without a status).
    bool receive(int connection, Request& request)
    {
        static std::vector<char> buffer(VX_FORK_MAX_MESSAGE);
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * VX_FORK_FDS)];
        iovec iov { buffer.data(), buffer.size() };
        msghdr message {};
        message.msg_iov = &iov;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t got = recvmsg(connection, &message, MSG_CMSG_CLOEXEC);
        int received = 0;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
                continue;
            const int n = static_cast<int>((c->cmsg_len - CMSG_LEN(0)) / sizeof(int));
            for (int i = 0; i < n; ++i) {
                int fd;
                std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
                if (received < VX_FORK_FDS)
                    request.fds[received++] = fd;
                else
                    close(fd);
            }
        }
        vx_fork_request_header header {};
        if (got < static_cast<ssize_t>(sizeof header) || (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC))
            || received != VX_FORK_FDS)
            return false;
        std::memcpy(&header, buffer.data(), sizeof header);
        if (header.magic != VX_FORK_MAGIC || header.payload_bytes != got - sizeof header || header.argument_count == 0)
            return false;
        const char* p = buffer.data() + sizeof header;
        const char* end = buffer.data() + got;
        auto take = [&](std::vector<std::string>& into, uint32_t count) {
            for (uint32_t i = 0; i < count; ++i) {
                const void* nul = std::memchr(p, '\0', end - p);
                if (!nul)
                    return false;
                into.emplace_back(p);
                p = static_cast<const char*>(nul) + 1;
            }
            return true;
        };
        return take(request.arguments, header.argument_count) && take(request.environment, header.environment_count)
            && p == end;
    }

    // In the child: becomes the test the request asked for. Its strings live as long as the process.
    void becomeTheTest(Request& request, int& argc, char**& argv)
    {
        for (int i = 0; i < 3; ++i)
            if (dup2(request.fds[i], i) < 0)
                std::_Exit(126);
        if (fchdir(request.fds[3]) != 0)
            std::_Exit(126);
        closeAll(request);
        setpgid(0, 0);
        clearenv();
        auto* environment = new std::vector<std::string>(std::move(request.environment));
        for (std::string& entry : *environment)
            putenv(entry.data());
        auto* arguments = new std::vector<std::string>(std::move(request.arguments));
        auto* pointers = new std::vector<char*>;
        for (std::string& a : *arguments)
            pointers->push_back(a.data());
        pointers->push_back(nullptr);
        argc = static_cast<int>(arguments->size());
        argv = pointers->data();
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
    }

    void serve(const char* name, int& argc, char**& argv)
    {
        if (!singleThreaded())
            std::_Exit(1);
        const int listener = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        if (listener < 0)
            fail("socket");
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const size_t length = std::strlen(name);
        if (length + 1 >= sizeof address.sun_path)
            std::_Exit(1);
        std::memcpy(address.sun_path + 1, name, length); // abstract: leaves no file behind
        const socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0)
            std::_Exit(errno == EADDRINUSE ? 0 : 1); // another launcher started it first
        if (listen(listener, 64) != 0)
            fail("listen");
        sigset_t handled;
        sigemptyset(&handled);
        sigaddset(&handled, SIGCHLD);
        sigaddset(&handled, SIGTERM);
        sigprocmask(SIG_BLOCK, &handled, nullptr);
        const int children = signalfd(-1, &handled, SFD_CLOEXEC | SFD_NONBLOCK);
        if (children < 0)
            fail("signalfd");
        if (const std::string served = logFile("server"); !served.empty())
            if (FILE* f = std::fopen(served.c_str(), "w"))
                std::fclose(f);
        bool ending = false;

        std::map<pid_t, int> connectionOf; // a running test → its launcher's connection
        std::map<pid_t, std::string> nameOf; // a running test → its name, for the log of costs
        for (;;) {
            std::vector<pollfd> watched { { ending ? -1 : listener, POLLIN, 0 }, { children, POLLIN, 0 } };
            for (const auto& [pid, connection] : connectionOf)
                if (connection >= 0)
                    watched.push_back({ connection, POLLIN, 0 });
            const int ready = poll(watched.data(), watched.size(), connectionOf.empty() ? kIdleMilliseconds : -1);
            if (ready < 0) {
                if (errno == EINTR)
                    continue;
                fail("poll");
            }
            if (ready == 0)
                end();
            if (watched[1].revents) {
                signalfd_siginfo info;
                while (read(children, &info, sizeof info) == sizeof info) {
                    if (info.ssi_signo == SIGTERM && !ending) {
                        // Asked to end: no test should still run; any that does goes first.
                        ending = true;
                        close(listener);
                        for (const auto& [pid, connection] : connectionOf) {
                            kill(-pid, SIGKILL);
                            kill(pid, SIGKILL);
                        }
                    }
                }
                int status = 0;
                pid_t pid;
                rusage usage {};
                while ((pid = wait4(-1, &status, WNOHANG, &usage)) > 0) {
                    if (auto named = nameOf.find(pid); named != nameOf.end()) {
                        logTest(named->second, usage);
                        nameOf.erase(named);
                    }
                    auto it = connectionOf.find(pid);
                    if (it == connectionOf.end())
                        continue;
                    if (it->second >= 0) {
                        // A launcher gone meanwhile has nobody to tell.
                        send(it->second, &status, sizeof status, MSG_NOSIGNAL);
                        close(it->second);
                    }
                    connectionOf.erase(it);
                }
                if (ending && connectionOf.empty())
                    end();
            }
            for (size_t i = 2; i < watched.size(); ++i) {
                if (!watched[i].revents)
                    continue;
                // The launcher sends nothing after its request: readable means it went away (killed at
                // its time limit): the test goes with it.
                for (auto& [pid, connection] : connectionOf) {
                    if (connection == watched[i].fd) {
                        kill(-pid, SIGKILL);
                        kill(pid, SIGKILL);
                        close(connection);
                        connection = -1;
                    }
                }
            }
            if (!ending && (watched[0].revents & POLLIN)) {
                const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (connection < 0)
                    continue;
                Request request;
                if (!receive(connection, request)) {
                    closeAll(request);
                    close(connection);
                    continue;
                }
                const pid_t pid = fork();
                if (pid == 0) {
                    close(listener);
                    close(children);
                    close(connection);
                    for (const auto& [other, otherConnection] : connectionOf)
                        if (otherConnection >= 0)
                            close(otherConnection);
                    becomeTheTest(request, argc, argv);
                    return;
                }
                closeAll(request);
                if (pid < 0) {
                    close(connection);
                    continue;
                }
                connectionOf[pid] = connection;
                nameOf[pid] = testName(request.arguments);
            }
        }
    }
} // namespace

void serveForksWhenAsked(int& argc, char**& argv)
{
    if (argc == 3 && std::strcmp(argv[1], VX_FORK_SERVER_FLAG) == 0)
        serve(argv[2], argc, argv);
}

} // namespace vxtest
