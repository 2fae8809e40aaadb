/* A preloaded library that makes chosen file-system calls fail, as a full or failing disk would, for the
 * fault tests of the savers. Needs no rights: LD_PRELOAD=libvx_faultshim.so and
 *   VX_FAULT_OP     write | fsync | rename | create   (write covers write, pwrite and writev; fsync also
 *                   fdatasync; rename also renameat, renameat2 and linkat; create is open with O_CREAT or
 *                   O_TMPFILE)
 *   VX_FAULT_NTH    the first matching call that fails (1-based)
 *   VX_FAULT_COUNT  how many matching calls fail from there (default 1; 0 = every one after, as a disk
 *                   that stays full)
 *   VX_FAULT_ERRNO  ENOSPC | EIO | EDQUOT (default ENOSPC)
 *   VX_FAULT_PATH   only calls on paths that contain this text count (file descriptors through
 *                   /proc/self/fd); unset: every regular file
 *   VX_FAULT_REPORT a file that receives one line per failure made, so the test knows it happened.
 *   VX_FAULT_FREE   bytes that statvfs reports free on every file system (a nearly full disk).
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

enum { OP_NONE, OP_WRITE, OP_FSYNC, OP_RENAME, OP_CREATE };

static int g_op = -1; /* -1: settings not read yet */
static long g_nth = 1;
static long g_count = 1;
static int g_errno = ENOSPC;
static const char* g_path;
static const char* g_report;
static atomic_long g_seen;

static void settings(void)
{
    if (g_op >= 0)
        return;
    const char* op = getenv("VX_FAULT_OP");
    int parsed = OP_NONE;
    if (op && strcmp(op, "write") == 0)
        parsed = OP_WRITE;
    else if (op && strcmp(op, "fsync") == 0)
        parsed = OP_FSYNC;
    else if (op && strcmp(op, "rename") == 0)
        parsed = OP_RENAME;
    else if (op && strcmp(op, "create") == 0)
        parsed = OP_CREATE;
    const char* s = getenv("VX_FAULT_NTH");
    g_nth = s ? atol(s) : 1;
    s = getenv("VX_FAULT_COUNT");
    g_count = s ? atol(s) : 1;
    s = getenv("VX_FAULT_ERRNO");
    g_errno = !s || strcmp(s, "ENOSPC") == 0 ? ENOSPC
        : strcmp(s, "EIO") == 0              ? EIO
        : strcmp(s, "EDQUOT") == 0           ? EDQUOT
                                             : atoi(s);
    g_path = getenv("VX_FAULT_PATH");
    g_report = getenv("VX_FAULT_REPORT");
    g_op = parsed;
}

static int pathMatches(const char* path)
{
    if (!path)
        return 0;
    if (g_path && *g_path)
        return strstr(path, g_path) != NULL;
    return strncmp(path, "/proc/", 6) != 0 && strncmp(path, "/dev/", 5) != 0 && strncmp(path, "/sys/", 5) != 0;
}

static int fdMatches(int fd)
{
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return 0;
    target[n] = 0;
    return pathMatches(target);
}

static void report(const char* what, const char* path)
{
    if (!g_report)
        return;
    const int fd = (int)syscall(SYS_openat, AT_FDCWD, g_report, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    char line[4200];
    const int n = snprintf(line, sizeof line, "%s %s\n", what, path ? path : "");
    syscall(SYS_write, fd, line, (size_t)(n < (int)sizeof line ? n : (int)sizeof line - 1));
    syscall(SYS_close, fd);
}

/* Whether this matching call is one that fails. */
static int shouldFail(int op, const char* what, const char* path)
{
    settings();
    if (op != g_op)
        return 0;
    const long n = atomic_fetch_add(&g_seen, 1) + 1;
    if (n < g_nth || (g_count > 0 && n >= g_nth + g_count))
        return 0;
    report(what, path);
    errno = g_errno;
    return 1;
}

static const char* fdPath(int fd, char* buf, size_t size)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, buf, size - 1);
    buf[n > 0 ? n : 0] = 0;
    return buf;
}

#define REAL(name)                                                                                                     \
    static __typeof__(&name) real_##name;                                                                              \
    if (!real_##name)                                                                                                  \
    real_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

static int failOnFd(int op, const char* what, int fd)
{
    settings();
    if (op != g_op || !fdMatches(fd))
        return 0;
    char buf[4096];
    return shouldFail(op, what, fdPath(fd, buf, sizeof buf));
}

ssize_t write(int fd, const void* buf, size_t n)
{
    REAL(write);
    if (n > 0 && failOnFd(OP_WRITE, "write", fd))
        return -1;
    return real_write(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t off)
{
    REAL(pwrite);
    if (n > 0 && failOnFd(OP_WRITE, "pwrite", fd))
        return -1;
    return real_pwrite(fd, buf, n, off);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t off)
{
    REAL(pwrite64);
    if (n > 0 && failOnFd(OP_WRITE, "pwrite64", fd))
        return -1;
    return real_pwrite64(fd, buf, n, off);
}

ssize_t writev(int fd, const struct iovec* iov, int count)
{
    REAL(writev);
    if (count > 0 && failOnFd(OP_WRITE, "writev", fd))
        return -1;
    return real_writev(fd, iov, count);
}

int fsync(int fd)
{
    REAL(fsync);
    if (failOnFd(OP_FSYNC, "fsync", fd))
        return -1;
    return real_fsync(fd);
}

int fdatasync(int fd)
{
    REAL(fdatasync);
    if (failOnFd(OP_FSYNC, "fdatasync", fd))
        return -1;
    return real_fdatasync(fd);
}

int rename(const char* from, const char* to)
{
    REAL(rename);
    settings();
    if (g_op == OP_RENAME && pathMatches(to) && shouldFail(OP_RENAME, "rename", to))
        return -1;
    return real_rename(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    REAL(renameat);
    settings();
    if (g_op == OP_RENAME && pathMatches(to) && shouldFail(OP_RENAME, "renameat", to))
        return -1;
    return real_renameat(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags)
{
    REAL(renameat2);
    settings();
    if (g_op == OP_RENAME && pathMatches(to) && shouldFail(OP_RENAME, "renameat2", to))
        return -1;
    return real_renameat2(fromDir, from, toDir, to, flags);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    REAL(linkat);
    settings();
    if (g_op == OP_RENAME && pathMatches(to) && shouldFail(OP_RENAME, "linkat", to))
        return -1;
    return real_linkat(fromDir, from, toDir, to, flags);
}

/* A new file: an unnamed one, or O_CREAT on a name that does not exist yet (opening an existing file
 * with O_CREAT takes no space). */
static int failsCreation(const char* path, int flags, const char* what)
{
    const int creating = (flags & O_TMPFILE) == O_TMPFILE || ((flags & O_CREAT) && access(path, F_OK) != 0);
    settings();
    return creating && g_op == OP_CREATE && pathMatches(path) && shouldFail(OP_CREATE, what, path);
}

/* The mode argument of open, given only with O_CREAT or O_TMPFILE. */
#define OPEN_MODE(flags, mode)                                                                             \
    mode_t mode = 0;                                                                                       \
    if (((flags)&O_CREAT) || ((flags)&O_TMPFILE) == O_TMPFILE) {                                           \
        va_list ap;                                                                                        \
        va_start(ap, flags);                                                                               \
        mode = va_arg(ap, mode_t);                                                                         \
        va_end(ap);                                                                                        \
    }

int open(const char* path, int flags, ...)
{
    REAL(open);
    OPEN_MODE(flags, mode);
    return failsCreation(path, flags, "open") ? -1 : real_open(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    REAL(open64);
    OPEN_MODE(flags, mode);
    return failsCreation(path, flags, "open64") ? -1 : real_open64(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...)
{
    REAL(openat);
    OPEN_MODE(flags, mode);
    return failsCreation(path, flags, "openat") ? -1 : real_openat(dir, path, flags, mode);
}

static void fakeFreeSpace(struct statvfs* s)
{
    const char* free = getenv("VX_FAULT_FREE");
    if (!free || !s->f_frsize)
        return;
    s->f_bavail = (fsblkcnt_t)(atoll(free) / (long long)s->f_frsize);
    s->f_bfree = s->f_bavail;
}

int statvfs(const char* path, struct statvfs* s)
{
    REAL(statvfs);
    const int rc = real_statvfs(path, s);
    if (rc == 0)
        fakeFreeSpace(s);
    return rc;
}

int statvfs64(const char* path, struct statvfs64* s)
{
    REAL(statvfs64);
    const int rc = real_statvfs64(path, s);
    if (rc == 0)
        fakeFreeSpace((struct statvfs*)s);
    return rc;
}
