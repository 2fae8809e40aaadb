#!/usr/bin/env python3
"""Lists the global state the computing code reaches, with a count per subsystem.

Computing code is what CMake puts in a subsystem's library vx_<name> (not vx_<name>_ui, not a helper
program), outside any ui/ folder: the file lists are worked out from each src/<name>/CMakeLists.txt (the
UI/CORE/EXCLUDE expressions of vx_subsystem_library, or the file(GLOB...) of vx_<name>_srcs), and
checked against the build's vx_<name>_sources.txt where a build folder has them.

Counted (found in the sources, each a global however it is dressed):
- calls of accessors: the named ones (DM2, projectState, ...); every free function that returns a
  non-const reference or a pointer to a mutable static of its own body; every function over an
  install-once slot (a ServiceSlot<...> it hands out with get()); every free function that returns a
  non-const reference or a pointer and reads a namespace-level mutable variable of its file (an
  object installed by a setter, however the slot is dressed);
- calls of thin wrappers over those accessors: a free function of at most a few statements that calls
  one (and, one level up, a thin function over such a wrapper: ShowProgramMessage over ShowMessageBox
  over userDialogs());
- namespace-level mutable variables (also in anonymous namespaces, slots included), counted where
  they are defined.
The true singletons (SINGLETONS below, one reason each) are listed apart and not counted.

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

# The process-wide objects that are singletons by nature, each with its reason; everything else is
# handed down as a parameter. Accessors by name, variables by the file that holds them.
SINGLETONS = {
    "userDialogs": "the one object that shows messages and asks questions; tests answer it from a script",
    "folderRoots": "the process's own folders (program, user settings, temporary), fixed once at start",
    "WriteTraceLog": "the trace marks of the process, one log file however many sessions write to it",
    "ProcessPendingEvents": "the Qt event loop is the process's own",
}
SINGLETON_FILES = {
    "src/common/userio/UserDialogs.cpp": "the user-dialog object behind userDialogs()",
    "src/engine/ZV_Common_Interface.cpp": "the engine library handle: one dlopen and its bound entry points a process",
    "src/common/environment/Startup.cpp": "the folder roots behind folderRoots()",
    "src/common/environment/TraceLog.cpp": "the trace log behind WriteTraceLog()",
    "src/common/messenger/AppMessenger.cpp": "the count behind the messenger handles, unique among the process's own",
}

NAMED = ["DM2", "projectState", "projectVariables", "programState", "MainOptions", "lastRun", "runReport", "analysisResults",
         "IncludedList", "LeftoverList"]
SOURCE_EXT = (".cpp", ".h")


_texts = {}


def read(path):
    if path not in _texts:
        with open(path, encoding="utf-8", errors="replace") as f:
            _texts[path] = f.read()
    return _texts[path]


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

FUNC_RE = re.compile(
    r"^(?:inline\s+|static\s+|\[\[\w+\]\]\s*)*(?P<ret>[A-Za-z_][\w:<>, ]*?)\s*(?P<ref>[&*]?)\s*"
    r"(?P<name>[A-Za-z_][\w:]*)\((?P<params>[^;{}]*)\)\s*(?:const\s*)?(?:noexcept\s*)?\{",
    re.M)
KEYWORDS = {"if", "for", "while", "switch", "return", "else", "case", "catch", "do", "sizeof", "new", "delete"}


def body_at(text, i):
    """The text of the braces opened just before i."""
    depth, j = 1, i
    while j < len(text) and depth:
        depth += {"{": 1, "}": -1}.get(text[j], 0)
        j += 1
    return text[i:j - 1]


def free_functions(path):
    """(name, ret, ref, body) of the free functions (and namespace-qualified ones) defined in a file."""
    text = strip_comments(read(path))
    for m in FUNC_RE.finditer(text):
        name, ret = m.group("name"), m.group("ret").strip()
        if name in KEYWORDS or ret in KEYWORDS or re.match(r"^(return|else|case|new|delete)\b", ret):
            continue
        if ret.endswith("::") or m.start("name") == m.end("ret"):
            continue  # a constructor or destructor defined outside its class (Type::Type, Type::~Type)
        if "::" in name:
            scope, short = name.rsplit("::", 1)
            # A class's own member function (Type::name) is reached through its object or class.
            if scope not in ("vx",) and not re.match(r"^[a-z]", scope):
                continue
            name = short
        yield name, ret, m.group("ref"), body_at(text, m.end())


def slot_names(text):
    return re.findall(r"\bServiceSlot<[^;]*?>\s+(\w+)\s*[({]", text)


def variable_name(statement):
    """The name a namespace-level variable definition (as namespace_variables gives it) defines."""
    head = re.sub(r"^((inline|static|thread_local|constinit)\s+)+", "", statement).split("=")[0]
    m = re.match(r"^(?P<type>[\w:<>,*& ]+?)[\s*&]+(?P<name>\w+)\s*(\(.*|\{.*)?$", head.strip())
    return m.group("name") if m else None


def find_accessors():
    """{name: (file, kind)} of the free functions that hand out global state: a mutable static of their
    body by reference or pointer, an install-once slot, or a mutable namespace-level variable of their
    file (the object a setter installed) by reference or pointer."""
    found = {}
    for path in all_files(SRC):
        text = strip_comments(read(path))
        slots = slot_names(text)
        rel = os.path.relpath(path, TOP)
        installed = None
        for name, ret, ref, body in free_functions(path):
            if slots and any(re.search(r"\b%s\s*\.\s*get\s*\(" % re.escape(v), body) for v in slots):
                found.setdefault(name, (rel, "slot"))
                continue
            if not ref or ret.startswith("const "):
                continue
            if re.search(r"(?<![\w.])static\s+(?!const\b|constexpr\b)[\w:<>, ]+[\s&*]+\w+\s*[;({=]", body):
                found.setdefault(name, (rel, "static"))
                continue
            if installed is None and path.endswith(".cpp"):
                installed = {n for n in (variable_name(t) for _, t in namespace_variables(path)) if n}
            if installed and any(re.search(r"(?<![\w.>])%s\b" % re.escape(v), body) for v in installed):
                found.setdefault(name, (rel, "installed"))
    # Only those other files can reach: declared in a header. A static that one file keeps to itself
    # (in an anonymous namespace, no declaration elsewhere) is counted as that file's variable instead.
    headers = "\n".join(strip_comments(read(p)) for p in all_files(SRC) if p.endswith(".h"))
    return {n: v for n, v in found.items() if re.search(r"[&*\s]" + re.escape(n) + r"\s*\([^;{]*\)\s*;", headers)}


def find_wrappers(accessors, levels=2, max_statements=3):
    """{name: (file, what it forwards to)} of thin free functions over an accessor, and one level up."""
    known = dict(accessors)
    wrappers = {}
    bodies = []
    for path in all_files(SRC):
        rel = os.path.relpath(path, TOP)
        for name, _, _, body in free_functions(path):
            bodies.append((name, rel, body))
    for _ in range(levels):
        rx = call_regex_any(known)
        added = {}
        for name, rel, body in bodies:
            if name in known or name in SINGLETONS:
                continue
            if body.count(";") > max_statements:
                continue
            called = {m.group("name") for m in rx.finditer(body)}
            if called:
                added.setdefault(name, (rel, sorted(called)[0]))
        if not added:
            break
        wrappers.update(added)
        known.update(added)
    return wrappers


def call_regex_any(names):
    """A call of one of the names with any arguments, not a member access."""
    return re.compile(r"(?<![\w.>])(?:::)?(?:vx::)?(?P<name>" + "|".join(map(re.escape, sorted(names))) + r")\s*\(")


NS_SKIP = re.compile(r"^(using|typedef|class|struct|union|enum|template|friend|namespace|extern|static_assert|"
                     r"Q_[A-Z_]+|return|public|private|protected|#)\b")


def namespace_variables(path):
    """(line, text) of the mutable variables defined at namespace level (anonymous namespaces too)."""
    text = strip_comments(read(path))
    text = re.sub(r"^\s*#[^\n]*", lambda m: " " * len(m.group(0)), text, flags=re.M)
    found = []
    stack = []  # True for a namespace (or extern "C") block
    stmt, stmt_line = [], 1
    line = 1
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
        at_ns = all(stack)
        if c == "{":
            head = "".join(stmt).strip()
            is_ns = bool(re.search(r"(\bnamespace\b[\w:\s]*|extern\s*\"\"\s*)$", head))
            if at_ns and is_ns:
                stack.append(True)
                stmt = []
                i += 1
                continue
            if at_ns:
                # A function, class or an initializer: skip to its closing brace.
                depth, j = 1, i + 1
                while j < n and depth:
                    depth += {"{": 1, "}": -1}.get(text[j], 0)
                    if text[j] == "\n":
                        line += 1
                    j += 1
                ends_def = bool(re.search(r"(\)|\bconst|\bnoexcept|\boverride|\bfinal|->\s*[\w:<>]+)\s*$", head)) or \
                    bool(re.match(r"^(class|struct|union|enum)\b", head))
                if ends_def and not re.search(r"=", head.split("(")[0]):
                    if re.match(r"^(class|struct|union|enum)\b", head):
                        stmt.append(" {} ")
                    else:
                        stmt = []
                else:
                    stmt.append(" {} ")
                i = j
                continue
            stack.append(False)
        elif c == "}":
            if stack:
                stack.pop()
            stmt = []
        elif c == ";" and at_ns:
            st = " ".join("".join(stmt).split())
            stmt = []
            if st and not NS_SKIP.match(st) and is_mutable_variable(st):
                found.append((stmt_line, st))
            i += 1
            continue
        elif at_ns:
            if not "".join(stmt).strip() and not c.isspace():
                stmt_line = line
            stmt.append(c)
        i += 1
    return found


def is_mutable_variable(st):
    st = re.sub(r"^(inline|static|thread_local|constinit)\s+", "", st)
    st = re.sub(r"^(inline|static|thread_local|constinit)\s+", "", st)
    if re.match(r"^(const|constexpr)\b", st) or re.search(r"\bconstexpr\b", st):
        return False
    head = st.split("=")[0]
    if re.search(r"\bconst\s*$|\bconst\s+\w+\s*(\[|$)", head) or re.match(r"^[\w:<>, ]+\s+const\b", head):
        return False
    m = re.match(r"^(?P<type>[\w:<>,*& ]+?)[\s*&]+(?P<name>\w+)\s*(?P<rest>.*)$", head)
    if not m:
        return False
    rest = m.group("rest").strip()
    if rest.startswith("(") and "=" in st and ")" not in rest:
        return False  # a function declaration with a default argument
    if rest.startswith("("):
        # A function declaration, unless its parentheses hold values (a constructor's arguments).
        inner = rest[1:rest.rfind(")")] if ")" in rest else rest[1:]
        if not inner.strip():
            return False
        parts = [p.strip() for p in inner.split(",")]
        if not all(re.match(r'^(""|\d[\w.]*|[A-Za-z_]\w*|&\w+|nullptr|true|false)$', p) for p in parts):
            return False
        if all(re.match(r"^[A-Za-z_]\w*$", p) for p in parts) and not any(p in ("nullptr", "true", "false") for p in parts):
            return False  # Type name(Type) is read as a declaration
    if "operator" in st:
        return False
    if re.search(r"\w\s*\([^()]*[A-Za-z_>][\w:<>]*[\s&*]+[A-Za-z_]\w*\s*(,|\)|$)", head):
        return False  # a function declaration (its parameters name types)
    if re.search(r"\)\s*(const|noexcept|override)?\s*$", head) and "(" in head and "=" not in st:
        if not rest.startswith("("):
            return False
    return True


def call_regex(names):
    # A call: the name (optionally qualified with vx::) with an empty argument list, not a member
    # access (a.name(), p->name()), not a definition or declaration (a type before it on the line).
    return re.compile(r"(?<![\w.>])(?:::)?(?:vx::)?(?P<name>" + "|".join(map(re.escape, sorted(names))) +
                      r")\s*\(\s*\)")


def is_declaration(line, start):
    before = line[:start].rstrip()
    # A type alone before the name, ending in a pointer or reference: a declaration (Type* name(...)).
    if re.match(r"^\s*((static|inline|virtual|extern|const|\[\[\w+\]\])\s+)*[\w:<>, ]+\s*[*&]$", before):
        return True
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
    # Forms live in ui/ folders, whatever library CMake puts them in.
    libs = {sub: [p for p in files if os.sep + "ui" + os.sep not in p] for sub, files in libs.items()}
    accessors = {n: v for n, v in find_accessors().items()}
    for n in NAMED:
        accessors.setdefault(n, ("?", "named"))
    wrappers = find_wrappers({n: v for n, v in accessors.items()})
    names = {n: "%s (%s)" % (v[0], v[1]) for n, v in accessors.items()}
    names.update({n: "%s (wraps %s)" % v for n, v in wrappers.items()})
    counted = {n for n in names if n not in SINGLETONS}
    if a.names:
        print("True singletons (not counted):")
        for n in sorted(SINGLETONS):
            print("  %-36s %s" % (n, SINGLETONS[n]))
        for f in sorted(SINGLETON_FILES):
            print("  %-36s %s" % (f, SINGLETON_FILES[f]))
        print()
        for n in sorted(names, key=str.lower):
            print("%-34s %s%s" % (n, names[n], "  (singleton)" if n in SINGLETONS else ""))
        print()
    # The named ones are called without arguments; a member initializer of the same name is no call.
    rx_named = call_regex({n for n in counted if n in NAMED})
    rx_any = call_regex_any({n for n in counted if n not in NAMED})
    only = set(a.only.split(",")) if a.only else None

    def report(title, groups):
        totals = [0, 0, 0, 0, 0]
        print(title)
        print("%-16s %7s %7s %7s %7s %7s   %s" % ("subsystem", "access", "wrapper", "vars", "total", "files",
                                              "most called"))
        for sub in sorted(groups):
            if only and sub not in only:
                continue
            calls = sorted(scan(groups[sub], rx_named) + scan(groups[sub], rx_any))
            variables = []
            for path in groups[sub]:
                if os.path.relpath(path, TOP) in SINGLETON_FILES:
                    continue
                for ln, text in namespace_variables(path):
                    variables.append((os.path.relpath(path, TOP), ln, text))
            files = {c[0] for c in calls} | {v[0] for v in variables}
            per = {}
            for c in calls:
                per[c[2]] = per.get(c[2], 0) + 1
            top = ", ".join("%s %d" % kv for kv in sorted(per.items(), key=lambda kv: -kv[1])[:5])
            wrapped = sum(1 for c in calls if c[2] in wrappers)
            direct = len(calls) - wrapped
            total = len(calls) + len(variables)
            print("%-16s %7d %7d %7d %7d %7d   %s" % (sub, direct, wrapped, len(variables), total, len(files), top))
            for k, v in enumerate((direct, wrapped, len(variables), total, len(files))):
                totals[k] += v
            if a.list:
                for f, ln, _, line in calls:
                    print("    %s:%d: %s" % (f, ln, line[:140]))
                for f, ln, text in variables:
                    print("    %s:%d: variable: %s" % (f, ln, text[:120]))
        print("%-16s %7d %7d %7d %7d %7d" % ("total", *totals))
        print("(apart from the true singletons: %s; and the state in %s)" % (
            ", ".join(sorted(SINGLETONS)), ", ".join(sorted(SINGLETON_FILES))))

    report("Global state reached in computing code (libraries vx_<subsystem>, outside ui/):", libs)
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
