#!/usr/bin/env python3
"""Two programs timed side by side on the same command line: runs A, B, A,
B, ... and prints, for wall time and for the CPU time (user + system) of
the program itself, the median of each and the median of the per-pair
ratios B/A, with the range of the middle half of those ratios.

    side_by_side.py [--runs N] [--stdin FILE] A B -- ARGUMENTS...

Each program runs from a fresh copy in a temporary folder (an executable
just written by the linker starts measurably slower than a copy), with
standard input from FILE (else /dev/null) and its output thrown away; it
must exit alike every time. Give A twice for the noise of the measurement.
Pin it to a quiet core: taskset -c 12 side_by_side.py ...
"""

import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time


def run_once(program, args, stdin):
    """Wall seconds, CPU seconds and exit code of one run."""
    with open(stdin, "rb") as f, open(os.devnull, "wb") as null:
        start = time.perf_counter()
        pid = os.posix_spawn(program, [program] + args, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, f.fileno(), 0),
                                           (os.POSIX_SPAWN_DUP2, null.fileno(), 1),
                                           (os.POSIX_SPAWN_DUP2, null.fileno(), 2)])
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
    return wall, usage.ru_utime + usage.ru_stime, os.waitstatus_to_exitcode(status)


def quartiles(values):
    q = statistics.quantiles(values, n=4)
    return q[0], q[2]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=1000, help="pairs of runs")
    parser.add_argument("--stdin", default=os.devnull)
    parser.add_argument("a")
    parser.add_argument("b")
    parser.add_argument("args", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    args = options.args[1:] if options.args[:1] == ["--"] else options.args
    with tempfile.TemporaryDirectory(prefix="side-by-side-") as work:
        programs = []
        for label, path in (("a", options.a), ("b", options.b)):
            copy = os.path.join(work, label + "-" + os.path.basename(path))
            shutil.copy2(path, copy)
            programs.append(copy)
        times = {p: ([], []) for p in programs}
        codes = {p: set() for p in programs}
        for _ in range(options.runs):
            for program in programs:
                wall, cpu, code = run_once(program, args, options.stdin)
                times[program][0].append(wall)
                times[program][1].append(cpu)
                codes[program].add(code)
    a, b = programs
    if len(codes[a] | codes[b]) != 1:
        sys.exit(f"side_by_side.py: the programs exit differently: {sorted(codes[a])} and {sorted(codes[b])}")
    print(f"{options.runs} pairs, exit {codes[a].pop()}: A {options.a}, B {options.b}")
    for kind, index in (("wall", 0), ("cpu", 1)):
        ratios = [y / x for x, y in zip(times[a][index], times[b][index]) if x > 0]
        low, high = quartiles(ratios)
        print(f"  {kind}: A {statistics.median(times[a][index]) * 1e3:.3f} ms, "
              f"B {statistics.median(times[b][index]) * 1e3:.3f} ms, "
              f"B/A {statistics.median(ratios):.3f} (middle half {low:.3f}..{high:.3f})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
