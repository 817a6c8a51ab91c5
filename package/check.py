#!/usr/bin/env python3
"""Verifies the problem package with the judging systems' own tools:
Kattis problemtools' verifyproblem on the package as it is, then BAPCtools'
bt validate and bt run on an upgraded copy.

    check.py --clients DIR PACKAGE_DIR

DIR/bin holds the commands verifyproblem and bt. Each tool must end without
an error, and each must judge every submission in submissions/accepted/ as
AC and every one in submissions/wrong_answer/ as WA.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

EXPECTED = {"accepted": "AC", "wrong_answer": "WA"}


def run(command, cwd=None):
    """Runs a tool, showing its output as it comes; returns exit code and output."""
    print("$ " + " ".join(command), flush=True)
    process = subprocess.Popen(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                               errors="replace")
    lines = []
    for line in process.stdout:
        sys.stdout.write(line)
        lines.append(line)
    return process.wait(), "".join(lines)


def submissions(package):
    return [(verdict, os.path.basename(path))
            for verdict in EXPECTED for path in sorted(glob.glob(os.path.join(package, "submissions", verdict, "*")))]


def add_output_cases(package, copy):
    """The outputs to reject and to accept that assemble.py writes beside the
    package (output-cases/data/), laid over the upgraded copy for bt validate."""
    cases = os.path.join(os.path.dirname(package), "output-cases", "data")
    if os.path.isdir(cases):
        shutil.copytree(cases, os.path.join(copy, "data"), dirs_exist_ok=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--clients", required=True)
    parser.add_argument("package")
    args = parser.parse_args()
    package = os.path.abspath(args.package)
    verifyproblem, bt = (os.path.join(args.clients, "bin", tool) for tool in ("verifyproblem", "bt"))
    for tool in (verifyproblem, bt):
        if not os.access(tool, os.X_OK):
            sys.exit("check.py: no %s: install the judging systems' clients with their commands in %s/bin"
                     % (os.path.basename(tool), args.clients))
    problems = []

    # The statement is not checked: it needs LaTeX.
    code, output = run([verifyproblem, package, "-p", "config", "validators", "data", "submissions"])
    if code != 0 or not re.search(r"tested: 0 errors", output):
        problems.append("verifyproblem reports errors")
    for verdict, name in submissions(package):
        want = EXPECTED[verdict]
        if not re.search(r"%s submission %s \(.*\) OK: %s" % (want, re.escape(name), want), output):
            problems.append("verifyproblem: %s/%s is not judged %s" % (verdict, name, want))

    work = tempfile.mkdtemp(prefix="fence-bt-")
    try:
        copy = os.path.join(work, os.path.basename(package))
        shutil.copytree(package, copy)
        for step in ("upgrade", "validate", "run"):
            if step == "validate":
                add_output_cases(package, copy)
            code, output = run([bt, step, "--no-bar"], cwd=copy)
            if code != 0:
                problems.append("bt %s reports errors or warnings (exit %d)" % (step, code))
            # bt validate exits 0 also when an output to reject is accepted or
            # one to accept rejected: each of its stages must end with Done.
            if step == "validate":
                stages = re.findall(r"^(Invalidation|Output validation): (.*)$", output, re.MULTILINE)
                if len(stages) < 2 or any(result != "Done" for _, result in stages):
                    problems.append("bt validate: an output case is misjudged")
        for verdict, name in submissions(package):
            want = EXPECTED[verdict]
            if not re.search(r"^%s/%s:\s+%s " % (verdict, re.escape(name), want), output, re.MULTILINE):
                problems.append("bt run: %s/%s is not judged %s" % (verdict, name, want))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    for p in problems:
        print("package-check: " + p)
    print("package-check: %s" % ("FAILED" if problems else "verifyproblem and bt: no error, every submission as expected"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
