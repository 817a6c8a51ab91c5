#!/usr/bin/env python3
"""Starts one program many times under wine, as the end-to-end suite starts
its cases, and counts the starts that wine itself failed (its own error on
standard error) and those whose result differs from the first start's.

    wine_starts.py --runner "PREFIX" [--count N] PROGRAM [ARGUMENT...]

Exits 1 if any start failed or differed.
"""

import argparse
import os
import shlex
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run import Runner, WineFailed  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runner", required=True, help="the command put before the program: wine and its options")
    parser.add_argument("--count", type=int, default=1000)
    parser.add_argument("program")
    parser.add_argument("arguments", nargs="*")
    options = parser.parse_args()
    runner = Runner(os.path.abspath(options.program), None, shlex.split(options.runner), wine=True)
    first = None
    failed = differed = 0
    for start in range(1, options.count + 1):
        try:
            proc = runner.run("checker", options.arguments)
        except WineFailed as failure:
            failed += 1
            print(f"start {start}: {failure}")
            continue
        got = (proc.returncode, proc.stdout, proc.stderr)
        if first is None:
            first = got
        elif got != first:
            differed += 1
            print(f"start {start}: {got!r}, the first start gave {first!r}")
    print(f"wine starts: {options.count}, failed by wine {failed}, other results {differed}")
    return 1 if failed or differed else 0


if __name__ == "__main__":
    sys.exit(main())
