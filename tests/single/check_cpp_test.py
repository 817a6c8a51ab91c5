#!/usr/bin/env python3
"""The one-file checker as the build tree holds it: built with two protocol
macros, it fails with its own error naming the macros (not some later error
of two protocols at once); and in a tree of Makefiles, where each target
carries its own copy of the rule that writes single/check.cpp, every target
with such a copy but one waits for that one, so that no two write the file
at once under -j (a compile would read it half-written).

    check_cpp_test.py --check-cpp build/single/check.cpp --compiler g++ --build build
"""

import argparse
import glob
import os
import re
import subprocess
import sys

MACROS = ("CMS", "PACKAGE_FORMAT", "DMOJ")
OWN_ERROR = "Define at most one of CMS, PACKAGE_FORMAT and DMOJ"


def two_macros(check_cpp, compiler):
    problems = []
    for i, first in enumerate(MACROS):
        for second in MACROS[i + 1:]:
            proc = subprocess.run([compiler, "-fsyntax-only", "-x", "c++", "-D" + first, "-D" + second, check_cpp],
                                  capture_output=True, text=True, errors="replace", timeout=300)
            if proc.returncode == 0 or OWN_ERROR not in proc.stderr:
                problems.append("-D%s -D%s: exit %d, %s" % (first, second, proc.returncode,
                                                            proc.stderr.strip().splitlines()[:1]))
    return problems


def one_writer(build, file):
    """Targets whose rules write `file` (relative to the build tree) and the
    target dependencies between them, from CMake's Makefiles."""
    makefile2 = os.path.join(build, "CMakeFiles", "Makefile2")
    if not os.path.exists(makefile2):
        return []  # another generator, which runs each rule once
    writers = []
    rule = re.compile(r"^%s:" % re.escape(file), re.MULTILINE)
    for build_make in glob.glob(os.path.join(build, "**", "CMakeFiles", "*.dir", "build.make"), recursive=True):
        with open(build_make) as f:
            if rule.search(f.read()):
                writers.append(os.path.relpath(os.path.dirname(build_make), build))
    with open(makefile2) as f:
        text = f.read()
    depends = {}
    for target in writers:
        m = re.search(r"^%s/all:(.*)$" % re.escape(target), text, re.MULTILINE)
        depends[target] = set(m.group(1).replace("/all", "").split()) if m else set()
    owners = [t for t in writers if all(t == other or t in depends[other] for other in writers)]
    if len(writers) > 1 and not owners:
        return ["%s is written by the rules of %s, none of which the others wait for" % (file, ", ".join(writers))]
    return []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check-cpp", required=True)
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--build", required=True)
    args = parser.parse_args()
    problems = two_macros(args.check_cpp, args.compiler)
    for name in ("check.cpp", "validate-input.cpp"):
        problems += one_writer(args.build, os.path.relpath(os.path.join(args.build, "single", name), args.build))
    for p in problems:
        print(p)
    print("one-file checker's build: %d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
