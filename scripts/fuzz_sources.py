#!/usr/bin/env python3
"""Writes fuzz/sources/<library>.txt: the sources of each library whose objects the fuzz programs link.

The fuzz build compiles only those (cmake/Verbarix.cmake, vx_fuzz_sources). This script makes a fuzz build
of its own (VX_FUZZ_MAP: each source and each header's meta-object an object of its own, unoptimised and
uninstrumented, so every call the fuzz build keeps is there), in build-fuzz-map/ or VX_FUZZ_MAP_DIR, and
reads from its links (lld's --why-extract) which archive members they took. Run it again when the fuzz
build's link says a list is stale (a source now calls into a file no list names).

Usage: scripts/fuzz_sources.py [--lists-only]   (VX_JOBS: parallel compiles, all cores by default)
"""

import glob
import os
import re
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER = "# Sources of {} that the fuzz programs link (written by scripts/fuzz_sources.py).\n"


def build(folder):
    env = dict(os.environ, CC="clang", CXX="clang++", CCACHE_BASEDIR=TOP, CCACHE_NOHASHDIR="1",
               CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime")
    if not os.path.exists(os.path.join(folder, "build.ninja")):
        subprocess.run(["cmake", "-S", TOP, "-B", folder, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DVX_FUZZ=ON", "-DVX_FUZZ_MAP=ON", "-DVX_UNITY=OFF"], env=env, check=True)
    jobs = os.environ.get("VX_JOBS", str(os.cpu_count() or 2))
    subprocess.run(["cmake", "--build", folder, "-j", jobs, "--target", "fuzzers"], env=env, check=True)


def member_names(sources):
    """Archive member name -> source, for one library's sources (a header stands for its meta-object)."""
    names = {}
    for rel in sources:
        base = os.path.basename(rel)
        if rel.endswith(".h"):
            names["moc_" + base[:-2] + ".cpp.o"] = rel
        else:
            names[base + ".o"] = rel
    return names


def main(args):
    folder = os.environ.get("VX_FUZZ_MAP_DIR", os.path.join(TOP, "build-fuzz-map"))
    if "--lists-only" not in args:
        build(folder)
    mapdir = os.path.join(folder, "fuzz-map")
    libraries = {}
    pattern = os.path.join(folder, "src", "**", "lib*.a")
    made = {os.path.basename(a)[3:-2] for a in glob.glob(pattern, recursive=True)}
    for path in glob.glob(os.path.join(mapdir, "*.sources")):
        library = os.path.basename(path)[: -len(".sources")]
        if library not in made:
            continue  # not linked by any fuzz program, so never built
        with open(path) as f:
            libraries[library] = member_names(f.read().split())
    linked = {name: set() for name in libraries}
    whys = glob.glob(os.path.join(mapdir, "*.why"))
    if not whys:
        sys.exit(f"fuzz_sources: no link maps in {mapdir}")
    member = re.compile(r"(?:^|/)lib([A-Za-z0-9_]+)\.a\(([^)]+)\)$")
    for path in whys:
        with open(path) as f:
            for line in f:
                fields = line.rstrip("\n").split("\t")
                if len(fields) < 2:
                    continue
                m = member.search(fields[1])
                if not m or m.group(1) not in libraries:
                    continue
                library, name = m.group(1), m.group(2)
                if name not in libraries[library]:
                    sys.exit(f"fuzz_sources: {path}: {library} has no source for its member {name}")
                linked[library].add(libraries[library][name])
    os.makedirs(os.path.join(TOP, "fuzz", "sources"), exist_ok=True)
    for library, sources in sorted(linked.items()):
        with open(os.path.join(TOP, "fuzz", "sources", library + ".txt"), "w") as out:
            out.write(HEADER.format(library))
            out.writelines(rel + "\n" for rel in sorted(sources))
        print(f"fuzz_sources: {library}: {len(sources)} of {len(libraries[library])}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
