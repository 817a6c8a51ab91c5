#!/usr/bin/env python3
"""The problem package, judged as a judging system would judge it: assembles
the package, builds its input and output validators with their own build
scripts, runs every submission on every test and judges each output with
fence-check and with the package's fence-validator.

Every input must pass both input validators; every answer must be accepted;
every accepted submission must be accepted on every test; every wrong one
must get a wrong answer on some secret test, and neither crash nor make the
checker fail.

    run.py --tools BUILD_DIR --submissions DIR_OF_BUILT_SUBMISSIONS
"""

import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
VERDICTS = {0: "ok", 1: "WA", 2: "PE", 5: "fail"}


def build(program_dir):
    """Builds a validator as a judging system does: its build script, run in
    a copy of its directory; returns the path of its run file."""
    work = tempfile.mkdtemp(prefix="validator-")
    copy = os.path.join(work, os.path.basename(program_dir))
    shutil.copytree(program_dir, copy)
    result = subprocess.run(["./build"], cwd=copy, capture_output=True, text=True)
    if result.returncode != 0 or not os.access(os.path.join(copy, "run"), os.X_OK):
        sys.exit("%s: build failed\n%s%s" % (program_dir, result.stdout, result.stderr))
    return os.path.join(copy, "run")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tools", required=True)
    parser.add_argument("--submissions", required=True)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="fence-package-")
    try:
        return judge_package(args, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def judge_package(args, work):
    subprocess.run([sys.executable, os.path.join(ROOT, "package", "assemble.py"), "--tools", args.tools,
                    "--out", work], check=True)
    package = os.path.join(work, "fence")
    input_validator = build(os.path.join(package, "input_validators", "fence-validate-input"))
    output_validator = build(os.path.join(package, "output_validators", "fence-validator"))
    checker = os.path.join(args.tools, "fence-check")
    failures = []

    # The statement as Markdown shows the package's sample.
    with open(os.path.join(ROOT, "docs", "problem.md")) as f:
        blocks = f.read().split("```")
    for kind in ("in", "ans"):
        with open(os.path.join(package, "data", "sample", "01-forest." + kind)) as f:
            if f.read() not in [b.lstrip("\n") for b in blocks[1::2]]:
                failures.append("docs/problem.md does not show the sample's .%s" % kind)

    tests = sorted(glob.glob(os.path.join(package, "data", "*", "*.in")))
    for test in tests:
        with open(test, "rb") as f:
            code = subprocess.run([input_validator], stdin=f, capture_output=True).returncode
        if code != 42:
            failures.append("%s: the package's input validator exits %d" % (test, code))

    submissions = []
    for verdict in ("accepted", "wrong_answer"):
        for source in sorted(glob.glob(os.path.join(package, "submissions", verdict, "*"))):
            name, extension = os.path.splitext(os.path.basename(source))
            if extension == ".py":
                command = [sys.executable, source]
            else:
                command = [os.path.join(args.submissions, verdict, name)]
            submissions.append((verdict, name + extension, command))
    if not any(v == "accepted" for v, _, _ in submissions) or sum(v == "wrong_answer" for v, _, _ in submissions) < 5:
        failures.append("expected accepted submissions and at least five wrong ones")

    feedback = os.path.join(work, "feedback")
    os.mkdir(feedback)
    output = os.path.join(work, "output")
    for verdict, name, command in [("answer", "the jury's answer", None)] + submissions:
        wrong_on = []
        for test in tests:
            answer = test[:-3] + ".ans"
            if command is None:
                shutil.copyfile(answer, output)
            else:
                with open(test, "rb") as stdin, open(output, "wb") as stdout:
                    run = subprocess.run(command, stdin=stdin, stdout=stdout, timeout=60)
                if run.returncode != 0:
                    failures.append("%s on %s: exit %d" % (name, test, run.returncode))
                    continue
            checked = subprocess.run([checker, test, output, answer], capture_output=True)
            with open(output, "rb") as stdin:
                validated = subprocess.run([output_validator, test, answer, feedback, "space_change_sensitive"],
                                           stdin=stdin, capture_output=True)
            word = VERDICTS.get(checked.returncode, "exit %d" % checked.returncode)
            if (checked.returncode == 0) != (validated.returncode == 42) or validated.returncode not in (42, 43):
                failures.append("%s on %s: fence-check %s but fence-validator exits %d" %
                                (name, test, word, validated.returncode))
            if verdict in ("answer", "accepted") and checked.returncode != 0:
                failures.append("%s on %s: %s %s" % (name, test, word,
                                                     checked.stdout.decode("cp866", "replace").strip()))
            if verdict == "wrong_answer":
                if checked.returncode == 1:
                    wrong_on.append(os.path.basename(test)[:-3])
                elif checked.returncode != 0:
                    failures.append("%s on %s: %s instead of a verdict on the answer" % (name, test, word))
        if verdict == "wrong_answer":
            secret = [t for t in wrong_on if not t.startswith("01-forest")]
            print("%s: wrong answer on %d tests: %s" % (name, len(wrong_on), " ".join(wrong_on)))
            if not secret:
                failures.append("%s passes every secret test" % name)
    for f in failures:
        print("FAIL", f)
    print("%d tests, %d submissions: %s" % (len(tests), len(submissions), "FAILED" if failures else "all as expected"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
