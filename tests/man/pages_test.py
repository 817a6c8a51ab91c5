#!/usr/bin/env python3
"""Every manual page as `man -l` shows it: rendered without a single
warning from man or groff, named for its program in NAME, and, for every
program but fence-check (whose command line is fixed), with --version in its
synopsis.

    pages_test.py --pages man/

Exits 77 (skipped) where man-db is not installed, except under CI.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys


def problems_of(page):
    program = os.path.basename(page)[:-2]
    run = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True, timeout=60,
                         env={**os.environ, "MANWIDTH": "80", "MANPAGER": "cat", "PAGER": "cat", "LC_ALL": "C.UTF-8"})
    found = []
    if run.returncode != 0 or run.stderr:
        found.append(f"man -l: exit {run.returncode}, {run.stderr.strip()!r}")
    text = run.stdout
    sections = re.split(r"^([A-Z][A-Z ]+)$", text, flags=re.MULTILINE)
    by_name = {sections[i]: sections[i + 1] for i in range(1, len(sections) - 1, 2)}
    name = " ".join(by_name.get("NAME", "").split())
    if not name.startswith(program + " - "):
        found.append(f"NAME is {name!r}, not {program} - ...")
    for section in ("SYNOPSIS", "DESCRIPTION", "EXIT STATUS"):
        if section not in by_name:
            found.append(f"no {section}")
    if program != "fence-check" and "--version" not in by_name.get("SYNOPSIS", ""):
        found.append("no --version in SYNOPSIS")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pages", required=True)
    pages = sorted(glob.glob(os.path.join(parser.parse_args().pages, "*.1")))
    if shutil.which("man") is None:
        print("no man (Debian: man-db)")
        return 1 if os.environ.get("CI") else 77
    failures = [f"{os.path.basename(p)}: {problem}" for p in pages for problem in problems_of(p)]
    if not pages:
        failures.append("no manual page")
    print("".join(f"FAILED {failure}\n" for failure in failures) +
          f"manual pages: {len(pages)} read, {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
