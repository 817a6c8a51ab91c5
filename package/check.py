#!/usr/bin/env python3
"""Verifies the packages with the judging systems' own tools:

- the legacy package (OUT/fence): Kattis problemtools' verifyproblem with
  every part, the statement included, and BAPCtools' bt validate and bt run
  on an upgraded copy;
- its zip (OUT/fence.zip) as DOMjudge's importer reads it (layout.py);
- the 2025-09 package (OUT/fence-2025-09): bt validate and bt run on a copy
  as it is, with no upgrade;
- the CMS task (OUT/fence-cms): CMS's own loader (cms-load) must import it
  with every test and the checker, and CMS's parser of checker output
  (cms-checker-verdict) must read the right outcome for every example;
- the Polygon package (OUT/polygon/fence): CMS's polygon loader must import
  it, compile its check.cpp and find every test, and the checker it built
  must judge the examples as the CMS task's does.

    check.py --clients DIR OUT

DIR/bin holds verifyproblem, bt, cms-load and cms-checker-verdict. Each tool
must end without an error, and every submission in submissions/accepted/
must be judged AC and every one in submissions/wrong_answer/ WA.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

from archive import PackageError
import layout

EXPECTED = {"accepted": "AC", "wrong_answer": "WA"}
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Each example output against the sample's jury answer, and the outcome CMS
# must read: a score, or None where the checker fails and CMS must refuse
# the result (the evaluation fails, for an administrator to look at).
CMS_EXAMPLES = [("forest.ans", "accepted.out", "1.0"), ("forest.ans", "wrong-answer.out", "0.0"),
                ("forest.ans", "presentation-error.out", "0.0"), ("weak.ans", "accepted.out", None)]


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


def check_verifyproblem(verifyproblem, package, problems):
    code, output = run([verifyproblem, package])
    if code != 0 or not re.search(r"tested: 0 errors", output):
        problems.append("verifyproblem reports errors")
    for verdict, name in submissions(package):
        want = EXPECTED[verdict]
        if not re.search(r"%s submission %s \(.*\) OK: %s" % (want, re.escape(name), want), output):
            problems.append("verifyproblem: %s/%s is not judged %s" % (verdict, name, want))


def check_bt(bt, package, upgrade, problems):
    label = "bt (%s)" % os.path.basename(package)
    work = tempfile.mkdtemp(prefix="fence-bt-")
    try:
        # bt takes the problem's name from its folder's.
        copy = os.path.join(work, "fence")
        shutil.copytree(package, copy)
        for step in (["upgrade"] if upgrade else []) + ["validate", "run"]:
            code, output = run([bt, step, "--no-bar"], cwd=copy)
            if code != 0:
                problems.append("%s %s reports errors or warnings (exit %d)" % (label, step, code))
            if step != "upgrade" and re.search(r"legacy is no longer supported", output):
                problems.append("%s %s wants an upgrade" % (label, step))
            # bt validate exits 0 also when an output to reject is accepted or
            # one to accept rejected: each of its stages must end with Done.
            if step == "validate":
                stages = re.findall(r"^(Invalidation|Output validation): (.*)$", output, re.MULTILINE)
                has_cases = os.path.isdir(os.path.join(copy, "data", "invalid_output"))
                if any(result != "Done" for _, result in stages) or (has_cases and len(stages) < 2):
                    problems.append("%s validate: an output case is misjudged" % label)
        for verdict, name in submissions(package):
            want = EXPECTED[verdict]
            if not re.search(r"^%s/%s:\s+%s " % (verdict, re.escape(name), want), output, re.MULTILINE):
                problems.append("%s run: %s/%s is not judged %s" % (label, verdict, name, want))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check_cms(cms_load, cms_verdict, task, problems, loader="italy_yaml"):
    """The task as CMS's loader imports it; the italy_yaml task's sample is
    its one public test, worth nothing, and every test of a Polygon package
    is public."""
    if loader == "italy_yaml":
        tests, public, score = len(glob.glob(os.path.join(task, "input", "input*.txt"))), 1, r"100 \(public 0\)"
    else:
        tests = len([n for n in os.listdir(os.path.join(task, "tests")) if re.fullmatch(r"\d+", n)])
        public, score = tests, r"100"
    label = "cms-load (%s)" % loader
    managers = tempfile.mkdtemp(prefix="fence-cms-")
    try:
        code, output = run([cms_load, task, "--loader", loader, "--managers-to", managers])
        if code != 0:
            problems.append("%s reports errors (exit %d)" % (label, code))
        if not re.search(r"^  testcases: %d \(%d public\)$" % (tests, public), output, re.MULTILINE):
            problems.append("%s: not %d tests with %d public" % (label, tests, public))
        if not re.search(r"^    checker: ELF executable", output, re.MULTILINE):
            problems.append("%s: no checker that is an ELF executable" % label)
        if not re.search(r"max score %s" % score, output):
            problems.append("%s: the maximum score is not %s" % (label, score.replace("\\", "")))
        checker = os.path.join(managers, "checker")
        if not os.access(checker, os.X_OK):
            problems.append("%s stored no checker" % label)
            return
        examples = os.path.join(ROOT, "examples")
        for answer, output_file, outcome in CMS_EXAMPLES:
            code, output = run([cms_verdict, checker, os.path.join(examples, "forest.in"),
                                os.path.join(examples, answer), os.path.join(examples, output_file)])
            if outcome is None:
                if code != 1 or "CMS refused the result" not in output:
                    problems.append("cms-checker-verdict: %s against %s is not a failed evaluation" %
                                    (output_file, answer))
            elif code != 0 or not re.search(r"^outcome: %s$" % re.escape(outcome), output, re.MULTILINE) \
                    or not re.search(r"^admin text: '.*(Accepted|Wrong answer|Presentation error)", output,
                                     re.MULTILINE):
                problems.append("cms-checker-verdict: %s against %s is not outcome %s with the jury's notes" %
                                (output_file, answer, outcome))
    finally:
        shutil.rmtree(managers, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--clients", required=True)
    parser.add_argument("out", help="the folder that make package writes")
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    tools = {t: os.path.join(args.clients, "bin", t) for t in ("verifyproblem", "bt", "cms-load", "cms-checker-verdict")}
    for tool in tools.values():
        if not os.access(tool, os.X_OK):
            raise PackageError(tool, "missing: install the judging systems' clients with their commands in %s/bin"
                               % args.clients)
    problems = []
    legacy = os.path.join(out, "fence")
    check_verifyproblem(tools["verifyproblem"], legacy, problems)
    print("$ layout.py " + os.path.join(out, "fence.zip"))
    problems += ["fence.zip: " + p for p in layout.problems(os.path.join(out, "fence.zip"))]
    check_bt(tools["bt"], legacy, True, problems)
    check_bt(tools["bt"], os.path.join(out, "fence-2025-09"), False, problems)
    check_cms(tools["cms-load"], tools["cms-checker-verdict"], os.path.join(out, "fence-cms"), problems)
    check_cms(tools["cms-load"], tools["cms-checker-verdict"], os.path.join(out, "polygon", "fence"), problems,
              loader="polygon_task")

    for p in problems:
        print("package-check: " + p)
    print("package-check: %s" % ("FAILED" if problems else
                                 "verifyproblem, bt on both layouts, the zip's layout, cms-load on the CMS "
                                 "task and the Polygon package, and cms-checker-verdict: no error, every "
                                 "submission and example as expected"))
    return 1 if problems else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except PackageError as e:
        sys.exit("check.py: %s" % e)
