#!/usr/bin/env python3
"""Lists the calls of the global state accessors in the computing code, with a count per subsystem.

Computing code is what CMake puts in a subsystem's library vx_<name> (not vx_<name>_ui, not a helper
program): the file lists are worked out from each src/<name>/CMakeLists.txt (the UI/CORE/EXCLUDE
expressions of vx_subsystem_library, or the file(GLOB...) of vx_<name>_srcs), and checked against the
build's vx_<name>_sources.txt where a build folder has them.

The accessors are the named ones (DM2, projectState, ...) and their kin: every free function without
parameters that returns a non-const reference to a static of its own body (found in the sources).

Usage: scripts/check_globals.py [--build DIR] [--list] [--names] [--only SUB,...] [--all]
  --list   print each call (file:line: text) under its subsystem
  --names  print the accessors looked for and where each is defined
  --all    count the forms and programs too (a second table)
Exit status 0; the counts are the output.
"""
import argparse
import os
import re
import sys

TOP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SRC = os.path.join(TOP, "src")

NAMED = ["DM2", "projectState", "projectVariables", "programState", "MainOptions", "lastRun", "runReport", "analysisResults",
         "IncludedList", "LeftoverList"]
SOURCE_EXT = (".cpp", ".h")


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def strip_comments(text):
    """Blanks comments and string literals, keeping line numbers."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == '"' or c == "'":
            m = re.match(r'R"([^(]*)\(', text[i:]) if c == '"' and i > 0 and text[i - 1] == "R" else None
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                end = n if end < 0 else end + len(m.group(1)) + 2
                out.append(c + "\n" * text.count("\n", i, end) + c)
                i = end
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


# ---- Which files are computing code -------------------------------------------------------------

def cmake_args(text, command, first):
    """The argument words of `command(first ...)`, quotes removed."""
    m = re.search(r"\b" + re.escape(command) + r"\(\s*" + re.escape(first) + r"\b", text)
    if not m:
        return None
    depth, i = 1, m.end()
    while i < len(text) and depth:
        if text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
        i += 1
    body = re.sub(r"#[^\n]*", "", text[m.end():i - 1])
    return [w[1:-1] if w.startswith('"') else w for w in re.findall(r'"(?:\\.|[^"\\])*"|\S+', body)]


def cmake_regex(word):
    """A CMake regular expression (as written in the file) for Python's re."""
    return word.replace("\\\\", "\\")


def all_files(folder):
    for root, _, files in os.walk(folder):
        for f in files:
            if f.endswith(SOURCE_EXT):
                yield os.path.join(root, f)


def subsystem_library_files(sub, folder, args):
    groups = {"LINK": [], "EXCLUDE": [], "UI": [], "CORE": [], "UI_LINK": []}
    cur = None
    for w in args:
        if w in groups:
            cur = w
        elif cur:
            groups[cur].append(w)
    core, ui = [], []
    for path in all_files(folder):
        if any(re.search(cmake_regex(r), path) for r in groups["EXCLUDE"]):
            continue
        rel = os.path.relpath(path, folder)
        is_core = any(re.search(cmake_regex(r), rel) for r in groups["CORE"])
        is_ui = not is_core and any(re.search(cmake_regex(r), rel) for r in groups["UI"])
        (ui if is_ui else core).append(path)
    return core


def glob_files(folder, text, var):
    files = set()
    for m in re.finditer(r"file\(\s*(GLOB|GLOB_RECURSE)\s+" + re.escape(var) + r"\b([^)]*)\)", text):
        recurse = m.group(1) == "GLOB_RECURSE"
        for pat in m.group(2).split():
            if "${CMAKE_CURRENT_SOURCE_DIR}" not in pat:
                continue
            rel = pat.replace("${CMAKE_CURRENT_SOURCE_DIR}/", "")
            sub_dir, name_pat = os.path.split(rel)
            name_re = re.compile("^" + re.escape(name_pat).replace("\\*", ".*") + "$")
            base = os.path.join(folder, sub_dir)
            if not os.path.isdir(base):
                continue
            if recurse:
                walk = ((r, fs) for r, _, fs in os.walk(base))
            else:
                walk = [(base, os.listdir(base))]
            for root, fs in walk:
                for f in fs:
                    p = os.path.join(root, f)
                    if os.path.isfile(p) and name_re.match(f):
                        files.add(p)
    for m in re.finditer(r"list\(\s*FILTER\s+" + re.escape(var) + r"\s+EXCLUDE\s+REGEX\s+\"([^\"]*)\"", text):
        rx = re.compile(cmake_regex(m.group(1)))
        files = {p for p in files if not rx.search(p)}
    return sorted(p for p in files if p.endswith(SOURCE_EXT))


def computing_files():
    """{subsystem: [files of vx_<subsystem>]}, and the subsystems that build no library."""
    result, programs = {}, {}
    for sub in sorted(os.listdir(SRC)):
        folder = os.path.join(SRC, sub)
        cml = os.path.join(folder, "CMakeLists.txt")
        if not os.path.isfile(cml):
            continue
        text = read(cml)
        args = cmake_args(text, "vx_subsystem_library", sub)
        if args is not None:
            result[sub] = subsystem_library_files(sub, folder, args)
        elif re.search(r"add_library\(\s*vx_" + re.escape(sub) + r"\s", text):
            result[sub] = glob_files(folder, text, "vx_%s_srcs" % sub)
        else:
            programs[sub] = sorted(all_files(folder))
    return result, programs


def check_against_build(build, libs):
    """Warns where the build's own list of a library's sources differs from ours."""
    for sub, files in libs.items():
        lst = os.path.join(build, "src", sub, "vx_%s_sources.txt" % sub)
        if not os.path.isfile(lst):
            continue
        # The list names the checkout the build folder was configured from: compare below src/.
        built = {p[p.index("src/"):] if "src/" in p else p for p in read(lst).split("\n") if p.endswith(SOURCE_EXT)}
        ours = {os.path.relpath(p, TOP) for p in files}
        if built != ours:
            sys.stderr.write("note: %s: the build lists %d files the script does not, and lacks %d it has: %s\n" % (
                sub, len(built - ours), len(ours - built), sorted((built - ours) | (ours - built))[:6]))


# ---- Which functions are accessors --------------------------------------------------------------

DEF_RE = re.compile(
    r"^(?:inline\s+)?(?P<ret>(?:[A-Za-z_][\w:<>, ]*?))\s*&\s*(?P<name>[A-Za-z_][\w:]*)\(\s*\)\s*(?:noexcept\s*)?\{",
    re.M)


def find_kin():
    """{name: file} of free functions without parameters returning a non-const reference to a static
    of their body."""
    kin = {}
    for path in all_files(SRC):
        text = strip_comments(read(path))
        for m in DEF_RE.finditer(text):
            ret = m.group("ret").strip()
            name = m.group("name")
            if ret.startswith("const ") or re.match(r"^(return|else|case)\b", ret):
                continue
            depth, i = 1, m.end()
            while i < len(text) and depth:
                depth += {"{": 1, "}": -1}.get(text[i], 0)
                i += 1
            body = text[m.end():i]
            if not re.search(r"\bstatic\b", body):
                continue
            # A class's own static member function (Type::name) is reached through its class.
            if "::" in name:
                short = name.rsplit("::", 1)
                if short[0] not in ("vx",) and not re.match(r"^[a-z]", short[0]):
                    continue
                name = short[1]
            kin.setdefault(name, os.path.relpath(path, TOP))
    # Only those other files can reach: declared in a header. A static that one file keeps to itself
    # (in an anonymous namespace, no declaration elsewhere) is that file's own business.
    headers = "\n".join(strip_comments(read(p)) for p in all_files(SRC) if p.endswith(".h"))
    return {n: f for n, f in kin.items() if re.search(r"&\s*" + re.escape(n) + r"\s*\(\s*\)\s*;", headers)}


def call_regex(names):
    # A call: the name (optionally qualified with vx::) with an empty argument list, not a member
    # access (a.name(), p->name()), not a definition or declaration (a type before it on the line).
    return re.compile(r"(?<![\w.>])(?:::)?(?:vx::)?(?P<name>" + "|".join(map(re.escape, sorted(names))) +
                      r")\s*\(\s*\)")


def is_declaration(line, start):
    before = line[:start].rstrip()
    return bool(re.search(r"[\w>]\s*[&*]?$", before)) and not re.search(
        r"(\b(return|else|do|throw|case|co_return|co_await|co_yield)|=|\(|,|\{|;|\?|:|!|&&|\|\||<<|\+|-|\*\s*)$", before)


def scan(files, rx):
    calls = []
    for path in files:
        raw = read(path).split("\n")
        text = strip_comments("\n".join(raw))
        for ln, line in enumerate(text.split("\n"), 1):
            for m in rx.finditer(line):
                if is_declaration(line, m.start()):
                    continue
                calls.append((os.path.relpath(path, TOP), ln, m.group("name"), raw[ln - 1].strip()))
    return calls


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", help="a configured build folder whose source lists are compared with ours")
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--names", action="store_true")
    ap.add_argument("--only", help="comma-separated subsystems")
    ap.add_argument("--all", action="store_true")
    a = ap.parse_args()

    libs, programs = computing_files()
    if a.build:
        check_against_build(a.build, libs)
    kin = find_kin()
    names = dict(kin)
    for n in NAMED:
        names.setdefault(n, "?")
    if a.names:
        for n in sorted(names, key=str.lower):
            print("%-34s %s%s" % (n, names[n], "  (named)" if n in NAMED else ""))
        print()
    rx = call_regex(names)
    only = set(a.only.split(",")) if a.only else None

    def report(title, groups):
        total_named, total_calls, total_files = 0, 0, 0
        print(title)
        print("%-16s %7s %7s %7s %7s   %s" % ("subsystem", "named", "kin", "calls", "files", "most called"))
        for sub in sorted(groups):
            if only and sub not in only:
                continue
            calls = scan(groups[sub], rx)
            files = {c[0] for c in calls}
            per = {}
            for c in calls:
                per[c[2]] = per.get(c[2], 0) + 1
            top = ", ".join("%s %d" % kv for kv in sorted(per.items(), key=lambda kv: -kv[1])[:5])
            named = sum(1 for c in calls if c[2] in NAMED)
            print("%-16s %7d %7d %7d %7d   %s" % (sub, named, len(calls) - named, len(calls), len(files), top))
            total_named += named
            total_calls += len(calls)
            total_files += len(files)
            if a.list:
                for f, ln, _, line in calls:
                    print("    %s:%d: %s" % (f, ln, line[:140]))
        print("%-16s %7d %7d %7d %7d" % ("total", total_named, total_calls - total_named, total_calls, total_files))

    report("Global accessors called in computing code (libraries vx_<subsystem>):", libs)
    if a.all:
        print()
        ui = {}
        for sub in libs:
            folder = os.path.join(SRC, sub)
            core = set(libs[sub])
            ui[sub] = sorted(p for p in all_files(folder) if p not in core)
        ui.update(programs)
        report("Elsewhere (forms, helper programs, main):", ui)
    return 0


if __name__ == "__main__":
    sys.exit(main())
