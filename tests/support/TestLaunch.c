/* The command ctest runs for each test: "vx_test_launch <test program> <its arguments>".
 *
 * Without VX_TEST_FORK_SERVER=1 in the environment it only replaces itself with the test program.
 * With it (scripts/test.sh sets it), it asks the test program's fork server for a child that runs the
 * test with this process's arguments, environment, working folder and standard streams, and ends as
 * that child ended: a test then pays neither the loading of Qt nor the program's static
 * initialisation. The first launcher of a program (and environment) starts its server; a launcher
 * that gets no server starts the program itself, as without the variable. */
#define _GNU_SOURCE
#include "ForkServerProtocol.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static int run_directly(char** argv)
{
    execv(argv[1], argv + 1);
    fprintf(stderr, "vx_test_launch: cannot start %s: %s\n", argv[1], strerror(errno));
    return 127;
}

static uint64_t hash_bytes(uint64_t h, const void* data, size_t n)
{
    const unsigned char* p = data;
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull; /* FNV-1a */
    }
    return h;
}

static int connect_to(const char* name)
{
    int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    struct sockaddr_un address;
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    size_t length = strlen(name);
    memcpy(address.sun_path + 1, name, length);
    socklen_t size = (socklen_t)(offsetof(struct sockaddr_un, sun_path) + 1 + length);
    if (connect(fd, (struct sockaddr*)&address, size) == 0)
        return fd;
    close(fd);
    return -1;
}

/* Starts the server detached (a grandchild, in a session of its own, its streams on /dev/null): it
 * outlives this launcher and holds none of ctest's pipes. */
static void start_server(const char* program, const char* name)
{
    pid_t first = fork();
    if (first < 0)
        return;
    if (first == 0) {
        setsid();
        if (fork() != 0)
            _exit(0);
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        execl(program, program, VX_FORK_SERVER_FLAG, name, (char*)NULL);
        _exit(127);
    }
    waitpid(first, NULL, 0);
}

static void pause_ms(long ms)
{
    struct timespec t = { ms / 1000, (ms % 1000) * 1000000L };
    nanosleep(&t, NULL);
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: vx_test_launch <test program> [arguments]\n");
        return 2;
    }
    const char* wanted = getenv("VX_TEST_FORK_SERVER");
    if (!wanted || strcmp(wanted, "1") != 0)
        return run_directly(argv);

    char program[4096];
    struct stat st;
    if (!realpath(argv[1], program) || stat(program, &st) != 0)
        return run_directly(argv);
    uint64_t h = 14695981039346656037ull;
    h = hash_bytes(h, program, strlen(program) + 1);
    h = hash_bytes(h, &st.st_ino, sizeof st.st_ino);
    h = hash_bytes(h, &st.st_size, sizeof st.st_size);
    h = hash_bytes(h, &st.st_mtim, sizeof st.st_mtim);
    int environment_count = 0;
    size_t payload = 0;
    for (char** e = environ; *e; ++e) {
        h = hash_bytes(h, *e, strlen(*e) + 1);
        ++environment_count;
        payload += strlen(*e) + 1;
    }
    for (int i = 1; i < argc; ++i)
        payload += strlen(argv[i]) + 1;
    if (sizeof(struct vx_fork_request_header) + payload > VX_FORK_MAX_MESSAGE)
        return run_directly(argv);
    char name[64];
    snprintf(name, sizeof name, "vx-test-fork-%016llx", (unsigned long long)h);

    /* A server that could not be had once is not waited for again in the same run (the folder of
     * VX_TEST_FORK_SERVER_LOG, which scripts/test.sh makes for each run, keeps the mark). */
    char unavailable[4200] = "";
    const char* log = getenv("VX_TEST_FORK_SERVER_LOG");
    if (log && *log)
        snprintf(unavailable, sizeof unavailable, "%s/unavailable", log);
    if (*unavailable && access(unavailable, F_OK) == 0)
        return run_directly(argv);
    int connection = connect_to(name);
    if (connection < 0) {
        start_server(program, name);
        /* Loading a test program takes a fraction of a second, more on a loaded machine. */
        for (long waited = 0; connection < 0 && waited < 20000; waited += 10) {
            pause_ms(10);
            connection = connect_to(name);
        }
        if (connection < 0) {
            fprintf(stderr, "vx_test_launch: no fork server for %s; the tests start their programs themselves\n",
                program);
            if (*unavailable) {
                int mark = open(unavailable, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
                if (mark >= 0)
                    close(mark);
            }
            return run_directly(argv);
        }
    }

    char* message = malloc(sizeof(struct vx_fork_request_header) + payload);
    if (!message)
        return run_directly(argv);
    struct vx_fork_request_header header = { VX_FORK_MAGIC, (uint32_t)(argc - 1), (uint32_t)environment_count,
        (uint32_t)payload };
    memcpy(message, &header, sizeof header);
    char* p = message + sizeof header;
    for (int i = 1; i < argc; ++i) {
        size_t n = strlen(argv[i]) + 1;
        memcpy(p, argv[i], n);
        p += n;
    }
    for (char** e = environ; *e; ++e) {
        size_t n = strlen(*e) + 1;
        memcpy(p, *e, n);
        p += n;
    }
    int here = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (here < 0)
        return run_directly(argv);
    int fds[VX_FORK_FDS] = { 0, 1, 2, here };
    char control[CMSG_SPACE(sizeof fds)];
    memset(control, 0, sizeof control);
    struct iovec iov = { message, sizeof header + payload };
    struct msghdr request;
    memset(&request, 0, sizeof request);
    request.msg_iov = &iov;
    request.msg_iovlen = 1;
    request.msg_control = control;
    request.msg_controllen = sizeof control;
    struct cmsghdr* c = CMSG_FIRSTHDR(&request);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof fds);
    memcpy(CMSG_DATA(c), fds, sizeof fds);
    if (sendmsg(connection, &request, MSG_NOSIGNAL) < 0) {
        /* Nothing started yet: the program itself does the test. */
        close(connection);
        return run_directly(argv);
    }
    close(here);
    free(message);

    int status = 0;
    ssize_t got;
    do
        got = recv(connection, &status, sizeof status, 0);
    while (got < 0 && errno == EINTR);
    if (got != (ssize_t)sizeof status) {
        fprintf(stderr, "vx_test_launch: the fork server of %s ended before the test did\n", program);
        return 125;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
        /* ctest reports a crash by the signal: end by the same one. */
        int sig = WTERMSIG(status);
        struct rlimit no_core = { 0, 0 };
        setrlimit(RLIMIT_CORE, &no_core); /* the child dumped its own core, if any */
        signal(sig, SIG_DFL);
        raise(sig);
        return 128 + sig;
    }
    return 125;
}
