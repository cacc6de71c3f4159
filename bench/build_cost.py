#!/usr/bin/env python3
"""The build's cost, for one or more build folders side by side (each folder is measured in
turn, A B A B ..., so that every one meets the same load).

  bench/build_cost.py [-n RUNS] [-j JOBS] [-t TARGET] [-s SOURCE] BUILD_DIR...
      touches SOURCE (relative to each folder's source tree; default the bag panel) and
      rebuilds TARGET (default: client) with JOBS jobs (default 4) and ccache disabled, RUNS
      times (default 5);
      prints each rebuild's seconds (and ninja's compile, archive and link seconds in it), then
      min, median and max per folder and the load.
  bench/build_cost.py --compiler [-s SOURCE] BUILD_DIR...
      compiles SOURCE once per folder with g++'s time report: the preprocessed lines (in all,
      the project's own, and those left to parse beside the folder's precompiled header) and
      the compiler's allocation per phase, which is the same whatever the load.
  bench/build_cost.py --sample K [-n RUNS] BUILD_DIR...
      compiles every K-th source of the client's libraries (src/) in each folder, RUNS times,
      and prints the compiler's CPU seconds and allocation summed over them: the compile work
      of a cold build, sampled.

Every mode fails (non-zero, with a line saying why) when it measured nothing: a rebuild that
compiled nothing, a compile without a time report, a sample without sources.
"""
import argparse
import json
import os
import re
import shlex
import statistics
import subprocess
import sys
import tempfile
import time


def fail(message):
    print("build_cost: " + message, file=sys.stderr)
    sys.exit(1)


def source_tree(build):
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("CMAKE_HOME_DIRECTORY:INTERNAL="):
                return line.split("=", 1)[1].strip()
    fail("%s has no CMakeCache.txt naming its source tree" % build)


def compile_entries(build):
    with open(os.path.join(build, "compile_commands.json")) as f:
        return json.load(f)


def plain_command(entry):
    """The entry's compile as a word list, without launcher and object (-o is set later), and
    without the steps the build runs after it on the object (joined with "&&")."""
    words = shlex.split(entry["command"])
    if "&&" in words:
        words = words[:words.index("&&")]
    while words and (words[0].endswith("env") or "=" in words[0] or words[0].endswith("ccache")):
        words = words[1:]
    out, skip = [], False
    for w in words:
        if skip:
            skip = False
        elif w == "-o":
            skip = True
        else:
            out.append(w)
    return out


def without_pch(words):
    out, i = [], 0
    while i < len(words):
        if words[i] == "-include" and i + 1 < len(words) and "cmake_pch" in words[i + 1]:
            i += 2
            continue
        out.append(words[i])
        i += 1
    return out


def pch_header(words):
    for i, w in enumerate(words[:-1]):
        if w == "-include" and "cmake_pch" in words[i + 1]:
            return words[i + 1]
    return None


def preprocess(words, cwd, extra=()):
    words = ["-E" if w == "-c" else w for w in words] + list(extra) + ["-o", "-"]
    return subprocess.run(words, cwd=cwd, capture_output=True, text=True, errors="replace",
                          check=True).stdout


def count_lines(text, tree=None):
    """Non-blank lines, and of them those from files in the source tree."""
    total = own = 0
    mine = False
    for line in text.splitlines():
        if line.startswith("#"):
            m = re.match(r'# \d+ "([^"]*)"', line)
            if m and tree is not None:
                name = m.group(1)
                mine = name.startswith(tree) or not name.startswith("/")
            continue
        if line.strip():
            total += 1
            own += mine
    return total, own


PHASES = ("phase parsing", "phase lang. deferred", "phase opt and generate",
          "template instantiation", "callgraph functions expansion", "symout", "TOTAL")


def size_of(text):
    m = re.match(r"([\d.]+)([kMG]?)$", text)
    if not m:
        return None
    return float(m.group(1)) * {"": 1 / 1048576, "k": 1 / 1024, "M": 1, "G": 1024}[m.group(2)]


def time_report(words, cwd):
    """Compiles once; returns (CPU seconds of the compiler, {phase: (wall s, MB allocated)})."""
    with tempfile.TemporaryDirectory() as tmp:
        start = os.times()
        run = subprocess.run(words + ["-ftime-report", "-o", os.path.join(tmp, "source.o")],
                             cwd=cwd, capture_output=True, text=True)
        end = os.times()
    if run.returncode != 0:
        print(run.stderr[-3000:], file=sys.stderr)
        fail("the compile failed in " + cwd)
    phases = {}
    for line in run.stderr.splitlines():
        name, _, rest = line.partition(":")
        name = name.strip()
        if name in PHASES:
            fields = re.sub(r"\(\s*\d+%\)", "", rest).split()
            phases[name] = (float(fields[-2]), size_of(fields[-1]))
    if "TOTAL" not in phases:
        fail("the compiler gave no time report (not g++?) in " + cwd)
    cpu = (end.children_user - start.children_user) + (end.children_system - start.children_system)
    return cpu, phases


def entry_for(build, source):
    path = os.path.join(source_tree(build), source)
    for entry in compile_entries(build):
        if entry["file"] == path:
            return entry
    fail("%s is not compiled in %s" % (source, build))


def compiler_report(builds, source):
    for build in builds:
        entry = entry_for(build, source)
        words, cwd = plain_command(entry), entry["directory"]
        tree = source_tree(build).rstrip("/") + "/"
        plain = without_pch(words)
        text = preprocess(plain, cwd)
        raw = text.count("\n")
        total, own = count_lines(text, tree)
        beside = total
        header = pch_header(words)
        if header:
            with_header, _ = count_lines(preprocess(words, cwd))
            alone, _ = count_lines(preprocess([w for w in plain if w != entry["file"]], cwd,
                                              ["-x", "c++", header]))
            beside = with_header - alone
        cpu, phases = time_report(words, cwd)
        print("== %s: %s" % (build, source))
        print("preprocessed: %d lines, %d of them not blank, the project's own %d; left to "
              "parse beside the precompiled header %d" % (raw, total, own, beside))
        print("compiler CPU %.2f s" % cpu)
        for name in PHASES:
            if name in phases:
                wall, mb = phases[name]
                print("  %-30s %8.1f MB allocated  (%.2f s)" % (name, mb, wall))


def summary(values):
    return "min %.2f median %.2f max %.2f" % (min(values), statistics.median(values), max(values))


def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def ninja_log_size(build):
    try:
        return os.path.getsize(os.path.join(build, ".ninja_log"))
    except OSError:
        return 0


def rebuild_steps(build, offset):
    """The steps ninja logged since `offset` bytes of its log: {kind: seconds}, where kind is
    compile, archive or link (what a touched source costs besides its own compile)."""
    steps = {}
    with open(os.path.join(build, ".ninja_log")) as log:
        log.seek(offset)
        for line in log:
            fields = line.split("\t")
            if len(fields) < 4 or not fields[0].isdigit():
                continue
            seconds = (int(fields[1]) - int(fields[0])) / 1000.0
            output = fields[3]
            if output.endswith(".o"):
                kind = "compile"
            elif output.endswith(".a") or ".so" in os.path.basename(output):
                kind = "archive"
            else:
                kind = "link"
            steps[kind] = steps.get(kind, 0.0) + seconds
    return steps


def touch_rebuild(builds, source, target, jobs, runs):
    times = {b: [] for b in builds}
    parts = {b: {} for b in builds}
    print("load before: %s" % load())
    for run in range(1, runs + 1):
        for build in builds:
            path = os.path.join(source_tree(build), source)
            os.utime(path)
            offset = ninja_log_size(build)
            start = time.monotonic()
            # A touched source is the same source to ccache: it would hand back the object.
            out = subprocess.run(["ninja", "-C", build, "-j%d" % jobs, target],
                                 capture_output=True, text=True,
                                 env=dict(os.environ, CCACHE_DISABLE="1"))
            took = time.monotonic() - start
            if out.returncode != 0:
                print(out.stdout[-3000:])
                fail("the rebuild in %s failed" % build)
            if os.path.basename(source) not in out.stdout:
                print(out.stdout[-3000:])
                fail("the rebuild in %s compiled nothing (is %s part of %s?)" %
                     (build, source, target))
            steps = rebuild_steps(build, offset)
            for kind, seconds in steps.items():
                parts[build].setdefault(kind, []).append(seconds)
            print("run %d %s: %.2f s (%s)" % (run, build, took, ", ".join(
                "%s %.2f" % (k, v) for k, v in sorted(steps.items()))))
            times[build].append(took)
    print("load after: %s" % load())
    for build in builds:
        print("%s: %s s (%d runs, -j%d, target %s)" % (build, summary(times[build]), runs,
                                                       jobs, target))
        for kind, values in sorted(parts[build].items()):
            print("  %-8s %s s" % (kind, summary(values)))


def sample(builds, every, runs):
    first = builds[0]
    tree = source_tree(first).rstrip("/") + "/"
    sources = sorted(e["file"][len(tree):] for e in compile_entries(first)
                     if e["file"].startswith(tree + "src/"))[::every]
    if not sources:
        fail("no client source to sample in " + first)
    print("load before: %s; %d sources (every %d-th of src/)" % (load(), len(sources), every))
    cpu = {b: [] for b in builds}
    mb = {b: 0.0 for b in builds}
    for run in range(runs):
        sums = {b: 0.0 for b in builds}
        for source in sources:
            for build in builds:
                entry = entry_for(build, source)
                used, phases = time_report(plain_command(entry), entry["directory"])
                sums[build] += used
                if run == 0:
                    mb[build] += phases["TOTAL"][1]
        for build in builds:
            cpu[build].append(sums[build])
            print("run %d %s: %.1f CPU s" % (run + 1, build, sums[build]))
    print("load after: %s" % load())
    for build in builds:
        print("%s: compiler CPU %s s; allocated %.0f MB" % (build, summary(cpu[build]), mb[build]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("builds", nargs="+")
    parser.add_argument("-n", type=int, default=5, dest="runs")
    parser.add_argument("-j", type=int, default=4, dest="jobs")
    parser.add_argument("-t", default="client", dest="target")
    parser.add_argument("-s", default="src/features/bag/BagPanel.cpp", dest="source")
    parser.add_argument("--compiler", action="store_true")
    parser.add_argument("--sample", type=int, default=0)
    args = parser.parse_args()
    builds = [os.path.abspath(b) for b in args.builds]
    if args.compiler:
        compiler_report(builds, args.source)
    elif args.sample:
        sample(builds, args.sample, args.runs)
    else:
        touch_rebuild(builds, args.source, args.target, args.jobs, args.runs)


if __name__ == "__main__":
    main()
