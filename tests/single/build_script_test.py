#!/usr/bin/env python3
"""The package's output validator build script, run as a judge runs it: in
a folder holding only check.cpp and build. Where c++ finds the C and C++
libraries' static archives, it says it links statically and the program is
static; with a c++ that finds no libc.a (a stand-in that answers
-print-file-name as a compiler without it does and passes everything else
to the real c++), it says it links dynamically and the program needs the
dynamic loader. Either way the program is the package format's validator:
exit 42 for the sample's answer, with judgemessage.txt and teammessage.txt.

    build_script_test.py --check-cpp build/single/check.cpp --script package/build-output-validator
                         --examples examples
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

# Answers as gcc does for an archive it cannot find: the bare name.
NO_LIBC = """#!/bin/sh
case "$1" in
  -print-file-name=libc.a) echo libc.a; exit 0 ;;
esac
exec "$REAL_CXX" "$@"
"""


def is_static(program):
    """No program interpreter (PT_INTERP): the kernel runs it without ld.so."""
    headers = subprocess.run(["readelf", "-l", program], capture_output=True, text=True).stdout
    return "INTERP" not in headers


def build(work, check_cpp, script, path_prefix=None):
    folder = os.path.join(work, "validator")
    shutil.rmtree(folder, ignore_errors=True)
    os.mkdir(folder)
    shutil.copy(check_cpp, os.path.join(folder, "check.cpp"))
    shutil.copy(script, os.path.join(folder, "build"))
    env = dict(os.environ)
    if path_prefix:
        env["PATH"] = path_prefix + os.pathsep + env["PATH"]
    proc = subprocess.run(["sh", "./build"], cwd=folder, env=env, capture_output=True, text=True)
    return proc, os.path.join(folder, "run")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check-cpp", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--examples", required=True)
    options = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory(prefix="fence-build-script-") as work:
        stand_in = os.path.join(work, "bin")
        os.mkdir(stand_in)
        with open(os.path.join(stand_in, "c++"), "w") as f:
            f.write(NO_LIBC)
        os.chmod(os.path.join(stand_in, "c++"), 0o755)
        os.environ["REAL_CXX"] = shutil.which("c++") or "c++"
        has_archive = os.path.isabs(subprocess.run(["c++", "-print-file-name=libc.a"], capture_output=True,
                                                   text=True).stdout.strip())
        rows = [("no libc.a", stand_in, "dynamically", False)]
        if has_archive:
            rows.insert(0, ("libc.a installed", None, "statically", True))
        else:
            print("this machine has no libc.a: only the dynamic build is tried")
        for what, prefix, word, static in rows:
            proc, run = build(work, options.check_cpp, options.script, prefix)
            problems = []
            if proc.returncode != 0 or not os.access(run, os.X_OK):
                problems.append(f"build exits {proc.returncode}: {proc.stdout}{proc.stderr}")
            else:
                first = proc.stdout.splitlines()[:1]
                if not first or f"linking the output validator {word}" not in first[0]:
                    problems.append(f"its output does not say it links {word}: {proc.stdout!r}")
                if is_static(run) != static:
                    problems.append(f"the program is {'static' if is_static(run) else 'dynamic'}")
                feedback = os.path.join(work, "feedback-" + word)
                os.mkdir(feedback)
                with open(os.path.join(options.examples, "accepted.out"), "rb") as out:
                    judged = subprocess.run([run, os.path.join(options.examples, "forest.in"),
                                             os.path.join(options.examples, "forest.ans"), feedback],
                                            stdin=out, capture_output=True)
                if judged.returncode != 42 or sorted(os.listdir(feedback)) != ["judgemessage.txt", "teammessage.txt"]:
                    problems.append(f"the sample's answer: exit {judged.returncode}, files {os.listdir(feedback)}")
            for p in problems:
                failures.append(f"{what}: {p}")
    for f in failures:
        print("FAIL " + f)
    print(f"build-output-validator: {'FAILED' if failures else 'as expected'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
