# The tests' Python checkers that use numpy, pandas, scipy, scikit-learn or nltk run in children forked
# from this one interpreter, which has imported those modules once: a check then pays for its own work
# only, not for seconds of imports (see runPython in TestSupport.cpp). Each check runs as
# `python3 -c <script> <args>` would: a process of its own, its arguments, working folder and
# environment, no standard input, its own output and exit code.
#
# Usage: python_checker_server.py <socket path> <idle seconds>
# A request is a 4-byte big-endian length and a JSON object {"script", "args", "cwd", "env"}; the answer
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


def log_cost(folder, kind, usage, test):
    """With the fork servers' log folder (scripts/test.sh), leaves the processor time of a check or of the
    server's imports where the run's figures count it, and a line for the list of each test's costs."""
    if not folder:
        return
    user, system = usage
    try:
        with open(os.path.join(folder, "times-%s-%d" % (kind, os.getpid())), "w") as f:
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


def serve_connection(conn):
    """In the forked handler: runs one check for one client and answers."""
    length = struct.unpack(">I", read_exactly(conn, 4))[0]
    request = json.loads(read_exactly(conn, length).decode("utf-8"))
    out = tempfile.TemporaryFile()
    err = tempfile.TemporaryFile()
    pid = os.fork()
    if pid == 0:
        conn.close()
        run_check(request, out.fileno(), err.fileno())
    # The client closing its end (its time limit passed, or it died) ends the check.
    ended = os.pidfd_open(pid)
    while True:
        ready, _, _ = select.select([conn, ended], [], [])
        if ended in ready:
            status, usage = os.wait4(pid, 0)[1:]
            break
        if not conn.recv(1, socket.MSG_PEEK):
            # The check makes a group of its own as it starts; one not yet so far is ended by itself.
            try:
                os.killpg(pid, signal.SIGKILL)
            except ProcessLookupError:
                os.kill(pid, signal.SIGKILL)
            usage = os.wait4(pid, 0)[2]
            log_cost(request["env"].get("VX_TEST_FORK_SERVER_LOG"), "check",
                     (usage.ru_utime, usage.ru_stime), request.get("test"))
            return
    log_cost(request["env"].get("VX_TEST_FORK_SERVER_LOG"), "check", (usage.ru_utime, usage.ru_stime),
             request.get("test"))
    code = os.WEXITSTATUS(status) if os.WIFEXITED(status) else -1
    out.seek(0)
    err.seek(0)
    out_bytes = out.read()
    err_bytes = err.read()
    conn.sendall(struct.pack(">iII", code, len(out_bytes), len(err_bytes)) + out_bytes + err_bytes)


def main():
    path, idle = sys.argv[1], float(sys.argv[2])
    os.closerange(3, 4096)
    for name in PRELOADED:
        try:
            importlib.import_module(name)
        except Exception:
            pass
    imports = os.times()
    log_cost(os.environ.get("VX_TEST_FORK_SERVER_LOG"), "checker-server", (imports.user, imports.system), None)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        os.unlink(path)
    except FileNotFoundError:
        pass
    server.bind(path)
    server.listen(64)
    identity = os.stat(path).st_ino
    last = time.monotonic()
    while True:
        ready, _, _ = select.select([server], [], [], 1.0)
        try:
            while os.waitpid(-1, os.WNOHANG)[0]:
                pass
        except ChildProcessError:
            pass
        if ready:
            conn, _ = server.accept()
            last = time.monotonic()
            if os.fork() == 0:
                server.close()
                try:
                    serve_connection(conn)
                finally:
                    os._exit(0)
            conn.close()
            continue
        try:
            if os.stat(path).st_ino != identity:
                return
        except FileNotFoundError:
            return
        if time.monotonic() - last > idle:
            os.unlink(path)
            return


if __name__ == "__main__":
    main()
