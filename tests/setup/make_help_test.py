#!/usr/bin/env python3
"""`make help` names every target of the Makefile's .PHONY list and every
variable it lets the caller set (`NAME ?= ...`), so that none is added
unseen.

    make_help_test.py --root SOURCE_DIR
"""

import argparse
import os
import re
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    root = parser.parse_args().root
    with open(os.path.join(root, "Makefile")) as f:
        makefile = f.read()
    targets = {t for line in re.findall(r"^\.PHONY:(.*)$", makefile, re.MULTILINE) for t in line.split()
               if "$" not in t}
    variables = set(re.findall(r"^([A-Z][A-Z0-9_]*)\s*\?=", makefile, re.MULTILINE))
    run = subprocess.run(["make", "-s", "-C", root, "help"], capture_output=True, text=True, timeout=60)
    words = set(re.findall(r"[A-Za-z0-9_-]+", run.stdout))
    missing = sorted((targets | variables) - words)
    if run.returncode != 0 or missing or not targets or not variables:
        print(f"make help: exit {run.returncode}; not named: {missing}\n{run.stderr}")
        return 1
    print(f"make help names the {len(targets)} targets and {len(variables)} variables")
    return 0


if __name__ == "__main__":
    sys.exit(main())
