#!/usr/bin/env python3
"""The page and the jury's notes agree with the verdict for every finding:
one check for each value of fence::Check (each read fault included), run
through fence-view for the page and fence-validator for the notes (or
fence-cms-checker where the validator cannot be given the fault: a missing
output), asserting the outcome of every row. The row of the check that ended
the judging says it failed (for an accepted answer, that it held); the rows
before it say they held, the rows after it "not reached".

    every_check.py --view P --validator P --cms P --findings fence/findings.h

The programs are those built with the platform layer's seam for faults
(FENCE_FAULTS), so that the second opening of the jury's answer can fail.
Check::none, a check that ended before
the judging began (a wrong command line), draws no page: the unit tests
hold its table.
"""

import argparse
import html
import os
import re
import subprocess
import sys
import tempfile

# The rows of the page and the names in the notes, in the judging's order.
STEPS = ["files", "forest", "cut", "jury's list", "value", "count", "fence", "wood", "comparison", "end"]
ROWS = ["The files open", "The test input read", "The contestant's cut read, each tree in the forest once",
        "The jury's cut read, each tree in the forest once", "Value at most the jury's",
        "At equal value, trees at most the jury's", "Cut wood at least the fence length",
        "Stated left-over wood within the tolerance of the true one", "The cut no better than the jury's",
        "Nothing after the answer"]

TWO = b"2\n0 0 7 3\n3 4 1 10\n"         # tree 1 value 7 wood 3, tree 2 value 1 wood 10, 10 apart
THREE = b"3\n0 0 1 10\n3 4 1 10\n6 0 2 10\n"
DIR = object()                           # a directory where the output should be

# Check, files (input, output, answer; None: missing), the step that ends it,
# and the verdict's code.
CASES = [
    ("noOutput", TWO, None, b"2", "files", 2),
    ("unopenable", TWO, b"2\n10\n", b"2", "files", 5),
    ("inputFaulty", b"2\n0 0 7\n", b"2\n10\n", b"2", "forest", 5),
    ("cutMalformed", TWO, b"1.5\n10\n", b"2", "cut", 2),
    ("answerFaulty", TWO, b"2\n10\n", b"1.5", "jury's list", 5),
    ("woodMalformed", TWO, b"2\n1,5\n", b"2", "wood", 2),
    ("outputUnreadable", TWO, DIR, b"2", "files", 5),
    ("moreAfterAnswer", TWO, b"2\n10\nxyz\n", b"2", "end", 2),
    ("tooManyTrees", b"15\n", b"2\n10\n", b"2", "forest", 5),
    ("treeOutside", TWO, b"3\n10\n", b"2", "cut", 1),
    ("treeTwice", TWO, b"2 2\n10\n", b"2", "cut", 1),
    ("juryTreeOutside", TWO, b"2\n10\n", b"3", "jury's list", 5),
    ("juryTreeTwice", TWO, b"2\n10\n", b"2 2", "jury's list", 5),
    ("valueAboveJury", TWO, b"1\n3\n", b"2", "value", 1),
    ("countAboveJury", THREE, b"1 2\n10\n", b"3", "count", 1),
    ("fenceTooLong", TWO, b"\n0\n", b"", "fence", 1),
    ("woodOff", TWO, b"2\n5\n", b"2", "wood", 1),
    ("valueBelowJury", TWO, b"2\n10\n", b"1", "comparison", 5),
    ("countBelowJury", THREE, b"3\n0\n", b"1 2", "comparison", 5),
    ("accepted", TWO, b"2\n10\n", b"2", "end", 0),
]


def failing_second_opening(program, args, path, stdin=None):
    """The environment that fails the second opening of `path` in a run of
    the program, found in the log of a run without faults."""
    log = f"{path}.{os.path.basename(program)}.calls"
    env = {**os.environ, "FENCE_FAULTS_LOG": log}
    subprocess.run([program] + args, env=env, stdin=stdin, capture_output=True)
    with open(log, encoding="utf-8", errors="replace") as f:
        opens = [line.split() for line in f if line.split()[:1] == ["open"]]
    at = [i for i, words in enumerate(opens, 1) if words[-1] == path][1]
    return {**os.environ, "FENCE_FAULTS": f"open:{at}:EIO"}


def checks(findings_h):
    """The values of fence::Check, as its header lists them."""
    with open(findings_h, encoding="utf-8") as f:
        body = re.search(r"enum class Check\b[^{]*\{(.*?)\};", f.read(), re.S).group(1)
    body = re.sub(r"//[^\n]*", "", body)
    return [name.strip() for name in body.split(",") if name.strip()]


def expected(ends, accepted):
    at = STEPS.index(ends)
    return ["held"] * at + ["held" if accepted else "failed"] + ["not reached"] * (len(STEPS) - at - 1)


def page_rows(page):
    """Each row of the checker's tests: its label, outcome, and whether it is marked."""
    table = re.search(r'<table class="numbers">(.*?)</table>', page, re.S).group(1)
    rows = []
    for cls, label, cells in re.findall(r'<tr(?: class="(\w*)")?><th scope="row">(.*?)</th>(.*?)</tr>', table):
        outcome = re.search(r'<td class="outcome(?: (\w+))?">', cells).group(1)
        if outcome is None:
            continue  # a row of figures alone
        word = {"passed": "held", "failed": "failed", "unknown": "not reached"}[outcome]
        rows.append((html.unescape(label), word, cls == "decided"))
    return rows


def main():
    ap = argparse.ArgumentParser()
    for option in ("--view", "--validator", "--cms", "--findings"):
        ap.add_argument(option, required=True)
    options = ap.parse_args()
    covered = {case[0] for case in CASES} | {"none"}
    missing = [c for c in checks(options.findings) if c not in covered]
    failures = [f"no case for Check::{c}" for c in missing]
    work = tempfile.mkdtemp(prefix="every-check-")
    for check, inp, out, ans, ends, code in CASES:
        d = os.path.join(work, check)
        os.makedirs(os.path.join(d, "feedback"))
        paths = {k: os.path.join(d, k) for k in ("in", "out", "ans")}
        for key, data in (("in", inp), ("ans", ans), ("out", out)):
            if data is DIR:
                os.mkdir(paths[key])
            elif data is not None:
                with open(paths[key], "wb") as f:
                    f.write(data)
        view_args = [paths["in"], paths["out"], paths["ans"]]
        validator_args = [paths["in"], paths["ans"], os.path.join(d, "feedback")]
        env = validator_env = dict(os.environ)
        if check == "unopenable":
            env = failing_second_opening(options.view, view_args, paths["ans"])
            with open(paths["out"], "rb") as stdin:
                validator_env = failing_second_opening(options.validator, validator_args, paths["ans"], stdin)
        want = expected(ends, code == 0)
        problems = []

        page = subprocess.run([options.view] + view_args, env=env,
                              capture_output=True).stdout.decode("utf-8", "replace")
        rows = page_rows(page)
        if [label for label, _, _ in rows] != ROWS:
            problems.append(f"page rows {[label for label, _, _ in rows]}")
        else:
            got = [word for _, word, _ in rows]
            if got != want:
                problems.append(f"page outcomes {got}, expected {want}")
            marked = [label for label, _, decided in rows if decided]
            if marked != [ROWS[STEPS.index(ends)]]:
                problems.append(f"page marks {marked} as deciding")

        if out is None:
            run = subprocess.run([options.cms, paths["in"], paths["ans"], paths["out"]], env=env, capture_output=True)
            notes = "\n".join(line[len("ADMIN_MESSAGE: "):] for line in run.stderr.decode().splitlines()
                              if line.startswith("ADMIN_MESSAGE: "))
        else:
            stdin = os.open(paths["out"], os.O_RDONLY)
            try:
                subprocess.run([options.validator] + validator_args, stdin=stdin, env=validator_env,
                               capture_output=True)
            finally:
                os.close(stdin)
            with open(os.path.join(d, "feedback", "judgemessage.txt"), encoding="utf-8") as f:
                notes = f.read()
        line = re.search(r"^Checks: (.*)$", notes, re.M)
        want_line = ", ".join(f"{step} {word}" for step, word in zip(STEPS, want))
        if line is None or line.group(1) != want_line:
            problems.append(f"notes: {line.group(1) if line else notes!r}, expected {want_line}")
        if problems:
            failures.append(f"{check}: " + "; ".join(problems))
        else:
            print(f"ok  {check}: {ends} {'held' if code == 0 else 'failed'}")
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
