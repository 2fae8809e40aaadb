# The tests' Python checkers that use numpy, pandas, scipy, scikit-learn, statsmodels or nltk run in children forked
# from this one interpreter, which has imported those modules once: a check then pays for its own work
# only, not for seconds of imports (see runPython in TestSupport.cpp). Each check runs as
# `python3 -c <script> <args>` would: a process of its own, its arguments, working folder and
# environment, no standard input, its own output and exit code.
#
# Usage: python_checker_server.py <socket path> <idle seconds>
# A request is a 4-byte big-endian length and a JSON object {"script", "args", "cwd", "env", "test"} (the
# asking test's name, for the list of costs of scripts/test.sh's log folder); the answer
# is the exit code (a 4-byte signed integer, -1 when the check died of a signal), then the lengths of its
# standard output and error (4 bytes each) and their bytes. The server leaves when no request came for
# the idle time, or when its socket file is gone or replaced.
import importlib
import json
import os
import select
import signal
import socket
import struct
import sys
import tempfile
import time
import traceback
import types

PRELOADED = (
    "numpy",
    "pandas",
    "scipy.stats",
    "scipy.sparse",
    "scipy.spatial.distance",
    "scipy.cluster.hierarchy",
    "scipy.optimize",
    "sklearn.feature_extraction.text",
    "sklearn.metrics",
    "sklearn.naive_bayes",
    "sklearn.neighbors",
    "sklearn.manifold",
    "sklearn.decomposition",
    "statsmodels.api",
    "nltk",
    "nltk.corpus.reader.wordnet",
    "nltk.stem.snowball",
    "nltk.stem.porter",
)


def read_exactly(conn, n):
    data = b""
    while len(data) < n:
        part = conn.recv(n - len(data))
        if not part:
            raise EOFError
        data += part
    return data


def run_check(request, out_fd, err_fd):
    """In the forked child: becomes `python3 -c script args...` and never returns."""
    code = 1
    try:
        os.setpgid(0, 0)
        devnull = os.open(os.devnull, os.O_RDONLY)
        os.dup2(devnull, 0)
        os.dup2(out_fd, 1)
        os.dup2(err_fd, 2)
        os.chdir(request["cwd"])
        os.environ.clear()
        os.environ.update(request["env"])
        # The server's own temporary folder is cached; the check's (TMPDIR) is the caller's.
        tempfile.tempdir = None
        time.tzset()
        sys.stdin = open(0, "r", closefd=False)
        sys.stdout = open(1, "w", encoding="utf-8", errors="surrogateescape", closefd=False)
        sys.stderr = open(2, "w", encoding="utf-8", errors="backslashreplace", closefd=False, buffering=1)
        sys.argv = ["-c"] + list(request["args"])
        sys.path[0] = ""
        main = types.ModuleType("__main__")
        main.__dict__["__builtins__"] = __builtins__
        sys.modules["__main__"] = main
        try:
            exec(compile(request["script"], "<string>", "exec"), main.__dict__)
            code = 0
        except SystemExit as e:
            if e.code is None:
                code = 0
            elif isinstance(e.code, int):
                code = e.code & 0xFF
            else:
                print(e.code, file=sys.stderr)
                code = 1
        except BaseException:
            traceback.print_exc()
            code = 1
        try:
            import atexit

            atexit._run_exitfuncs()
        except BaseException:
            traceback.print_exc()
        for stream in (sys.stdout, sys.stderr):
            try:
                stream.flush()
            except BaseException:
                code = code or 120
    finally:
        os._exit(code)


def log_cost(folder, kind, ident, usage, test):
    """With the fork servers' log folder (scripts/test.sh), leaves the processor time of a check or of the
    server's imports where the run's figures count it, and a line for the list of each test's costs."""
    if not folder:
        return
    user, system = usage
    try:
        with open(os.path.join(folder, "times-%s-%d" % (kind, ident)), "w") as f:
            f.write("%.2f %.2f\n" % (user, system))
        if test:
            line = ("%.3f %.3f python:%s\n" % (user, system, test)).encode("utf-8", "surrogateescape")
            fd = os.open(os.path.join(folder, "tests"), os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o644)
            try:
                os.write(fd, line)  # one write a line: many processes append to the file
            finally:
                os.close(fd)
    except OSError as e:
        # Only the figures are short; the check's answer is unaffected.
        print("python checker server: cannot log a cost: %s" % e, file=sys.stderr)


class Check:
    """A check running in a child of the server, and the client waiting for its answer."""

    def __init__(self, conn, request, pid, out, err):
        self.conn, self.request, self.pid, self.out, self.err = conn, request, pid, out, err
        self.ended = os.pidfd_open(pid)

    def log(self, usage):
        log_cost(self.request["env"].get("VX_TEST_FORK_SERVER_LOG"), "check", self.pid,
                 (usage.ru_utime, usage.ru_stime), self.request.get("test"))

    def close(self):
        for f in (self.conn, self.out, self.err):
            f.close()
        os.close(self.ended)


def start_check(conn, running, server):
    """Reads a client's request and forks the check, straight from the server: one copy of the large
    server a check (a handler forked in between cost as much again, in the kernel's copying of the
    server's memory map and in its tear-down)."""
    try:
        conn.settimeout(10)
        length = struct.unpack(">I", read_exactly(conn, 4))[0]
        request = json.loads(read_exactly(conn, length).decode("utf-8"))
        conn.settimeout(None)
    except (OSError, EOFError, ValueError, struct.error):
        # A client gone or garbled: it gets no answer, as if the server had died, and runs the check itself.
        conn.close()
        return
    out = tempfile.TemporaryFile()
    err = tempfile.TemporaryFile()
    pid = os.fork()
    if pid == 0:
        server.close()
        conn.close()
        for other in running.values():
            other.conn.close()
            os.close(other.ended)
        run_check(request, out.fileno(), err.fileno())
    check = Check(conn, request, pid, out, err)
    running[check.ended] = check


def finish_check(check):
    """The check has ended: its answer goes to the client."""
    status, usage = os.wait4(check.pid, 0)[1:]
    check.log(usage)
    code = os.WEXITSTATUS(status) if os.WIFEXITED(status) else -1
    check.out.seek(0)
    check.err.seek(0)
    out_bytes = check.out.read()
    err_bytes = check.err.read()
    try:
        check.conn.sendall(struct.pack(">iII", code, len(out_bytes), len(err_bytes)) + out_bytes + err_bytes)
    except OSError:
        pass  # the client went away meanwhile: nobody is left to answer
    check.close()


def abandon_check(check):
    """The client closed its end (its time limit passed, or it died): the check ends with it. The check
    makes a group of its own as it starts; one not yet so far is ended by itself."""
    try:
        os.killpg(check.pid, signal.SIGKILL)
    except ProcessLookupError:
        os.kill(check.pid, signal.SIGKILL)
    check.log(os.wait4(check.pid, 0)[2])
    check.close()


def main():
    path, idle = sys.argv[1], float(sys.argv[2])
    os.closerange(3, 4096)
    for name in PRELOADED:
        try:
            importlib.import_module(name)
        except Exception:
            pass
    log_folder = os.environ.get("VX_TEST_FORK_SERVER_LOG")

    def log_own_time():
        # The server's own time: its imports, and the kernel's copying of its memory map for each fork.
        own = os.times()
        log_cost(log_folder, "checker-server", os.getpid(), (own.user, own.system), None)

    log_own_time()
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        os.unlink(path)
    except FileNotFoundError:
        pass
    server.bind(path)
    server.listen(64)
    identity = os.stat(path).st_ino
    last = time.monotonic()
    running = {}  # pidfd -> Check
    while True:
        watched = [server] + list(running) + [c.conn for c in running.values()]
        ready, _, _ = select.select(watched, [], [], 1.0)
        for fd in ready:
            if fd is server:
                continue
            check = running.get(fd)
            if check is not None:
                del running[fd]
                finish_check(check)
                log_own_time()
        for fd in ready:
            if fd is server or fd in running:
                continue
            check = next((c for c in running.values() if c.conn is fd), None)
            if check is not None and not check.conn.recv(1, socket.MSG_PEEK):
                del running[check.ended]
                abandon_check(check)
        if server in ready:
            conn, _ = server.accept()
            last = time.monotonic()
            start_check(conn, running, server)
            continue
        if ready:
            continue
        try:
            if os.stat(path).st_ino != identity:
                break
        except FileNotFoundError:
            break
        if time.monotonic() - last > idle and not running:
            os.unlink(path)
            break
    for check in list(running.values()):
        abandon_check(check)


if __name__ == "__main__":
    main()
