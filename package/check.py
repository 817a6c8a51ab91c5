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
  must judge the examples as the CMS task's does;
- two running judges: CMS (cms-judge, its database, services and Workers)
  on the CMS task and on the Polygon package, and DMOJ's judge (dmoj-judge)
  on the DMOJ folder, each judging every submission: every accepted one must
  get full score on every test, every wrong one must lose points, the
  Polygon route must score each submission as the CMS task does, and DMOJ's
  feedback for a wrong answer must be the team-safe English line. A task and
  a DMOJ folder whose one test has examples/weak.ans as the jury's answer
  must make each judge fail: CMS gives up on the evaluation, DMOJ stops with
  an internal error that carries the checker's message.

    check.py --clients DIR OUT

DIR/bin holds verifyproblem, bt, cms-load, cms-checker-verdict, cms-judge and
dmoj-judge. Each tool must end without an error, and every submission in
submissions/accepted/ must be judged AC and every one in
submissions/wrong_answer/ WA.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

from archive import Files, PackageError
import cms
import dmoj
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
    # A warning too: the licence, a validator that lets leading zeros pass.
    if code != 0 or not re.search(r"tested: 0 errors, 0 warnings", output):
        problems.append("verifyproblem reports errors or warnings")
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
            # bt colours its lines where it believes it runs under CI.
            output = re.sub(r"\x1b\[[0-9;]*m", "", output)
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


# The running judges' lines: cms-judge's per submission, and dmoj-judge's
# per submission with the first test failed and the feedback DMOJ gave it.
CMS_LINE = re.compile(r"^(\S+) score (\S+) tests passed (\d+)/(\d+) ", re.MULTILINE)
DMOJ_LINE = re.compile(r"^(\S+) AC (\d+)/(\d+) [^|\n]*(?:\| first non-AC: test (\d+) (\S+), feedback: ([^|\n]*[^|\s]))?",
                       re.MULTILINE)
# The team-safe English line of a wrong answer: the verdict and what failed,
# with no figure (the jury's optimum is one) and no Russian.
TEAM_SAFE = re.compile(r"(Wrong answer|Presentation error)(: [ -/:-~]+)?")
# How each judge reports a checker failure: CMS gives up on the evaluation,
# leaves the test without an outcome and logs why in its Worker's log (it
# reads nothing the checker wrote after a nonzero exit); DMOJ stops with an
# internal error that carries the checker's standard output.
SERVICE_ENDED = re.compile(r"^cms-judge: a service ended early", re.MULTILINE)
CMS_GAVE_UP = re.compile(r"^failed evaluations: .*: 1 tests \(001\)$", re.MULTILINE)
CMS_FAILURE = re.compile(r"ERROR \[Worker,\d+\] Trusted step ended with status 'nonzero return'")
DMOJ_FAILURE = re.compile(r"internal error: checker failed assertion with message Checker failure: (.+)$", re.MULTILINE)


def weak_tests():
    """The sample, then the sample with a jury's answer worse than the
    accepted output: a checker failure on the second test."""
    examples = os.path.join(ROOT, "examples")
    forest = os.path.join(examples, "forest.in")
    return [(forest, os.path.join(examples, "forest.ans")), (forest, os.path.join(examples, "weak.ans"))]


def judged_sources(package):
    """(expected verdict, path relative to the package) of every submission,
    as the judges are run from the package's folder."""
    return [(verdict, os.path.join("submissions", verdict, name)) for verdict, name in submissions(package)]


def check_cms_judge(cms_judge, package, task, sources, problems, loader=None):
    """Every submission judged by CMS on the task; returns the scores by
    submission's name."""
    label = "cms-judge (%s)" % (loader or "italy_yaml")
    command = [cms_judge, task] + (["--loader", loader] if loader else []) + [p for _, p in sources]
    code, output = run(command, cwd=package)
    if code != 0 and SERVICE_ENDED.search(output):
        # CMS's services listen on fixed ports inside the system's range of
        # outgoing ports, which another connection may hold for a moment.
        print("package-check: a CMS service did not start; once more", flush=True)
        code, output = run(command, cwd=package)
    if code != 0 or not re.search(r"^failed evaluations: none$", output, re.MULTILINE):
        problems.append("%s: not every test of every submission has an outcome (exit %d)" % (label, code))
    lines = {os.path.basename(m.group(1)): m for m in CMS_LINE.finditer(output)}
    scores = {}
    for verdict, path in sources:
        name = os.path.basename(path)
        line = lines.get(name)
        if line is None or line.group(2) == "-":
            problems.append("%s: no score for %s" % (label, name))
            continue
        scores[name] = float(line.group(2))
        passed, tests = int(line.group(3)), int(line.group(4))
        if verdict == "accepted" and (scores[name] != 100 or passed != tests):
            problems.append("%s: %s scores %s, %d/%d tests passed" % (label, name, line.group(2), passed, tests))
        if verdict == "wrong_answer" and scores[name] >= 100:
            problems.append("%s: %s loses no points" % (label, name))
    return scores


def dmoj_lines(dmoj_judge, package, folder, sources):
    """dmoj-judge on the folder: its exit code and its output."""
    work = tempfile.mkdtemp(prefix="fence-dmoj-")
    try:
        return run([dmoj_judge, folder, "--work", os.path.join(work, "judge")] + [p for _, p in sources], cwd=package)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check_dmoj_judge(dmoj_judge, package, folder, sources, problems):
    code, output = dmoj_lines(dmoj_judge, package, folder, sources)
    if code != 0:
        problems.append("dmoj-judge: not every submission judged to the end (exit %d)" % code)
    lines = {os.path.basename(m.group(1)): m for m in DMOJ_LINE.finditer(output)}
    for verdict, path in sources:
        name = os.path.basename(path)
        line = lines.get(name)
        if line is None:
            problems.append("dmoj-judge: no verdict for %s" % name)
            continue
        passed, tests = int(line.group(2)), int(line.group(3))
        if verdict == "accepted" and passed != tests:
            problems.append("dmoj-judge: %s passes %d/%d tests" % (name, passed, tests))
        if verdict == "wrong_answer":
            if passed >= tests:
                problems.append("dmoj-judge: %s loses no points" % name)
            feedback = line.group(6) or ""
            if line.group(5) != "WA" or not TEAM_SAFE.fullmatch(feedback):
                problems.append("dmoj-judge: %s: the first test failed shows %r, not the team-safe English line "
                                "of a wrong answer" % (name, feedback))


def check_weak_answer(tools, package, one_file, checker, accepted, judge_others, problems):
    """A jury's answer worse than the accepted output is a checker failure
    in both judges: CMS gives up on that test's evaluation, DMOJ stops with
    an internal error whose message says what failed. CMS waits minutes for
    its sweeper before it gives up, so `judge_others` runs meanwhile, and
    CMS's output is shown after it."""
    work = tempfile.mkdtemp(prefix="fence-weak-")
    # CMS's database runs as the postgres user, in a folder under this one.
    os.chmod(work, 0o755)
    try:
        task = os.path.join(work, "fenceweak")
        cms.write_task(Files(), task, "fenceweak", "Fence, a weak answer", 2, 256, weak_tests(), checker,
                       {"en": os.path.join(package, "problem_statement", "problem.pdf")})
        judge = os.path.join(work, "cms-judge")
        command = [tools["cms-judge"], task, "--work", judge, accepted]
        cms_run = subprocess.Popen(command, cwd=package, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   text=True, errors="replace")
        try:
            judge_others()
            folder = dmoj.write(Files(), work, one_file, weak_tests())
            _, output = dmoj_lines(tools["dmoj-judge"], package, folder, [("accepted", accepted)])
            if not DMOJ_FAILURE.search(output):
                problems.append("dmoj-judge: a weak jury's answer is no internal error with the checker's message")
        finally:
            output = cms_run.communicate()[0]
        print("$ " + " ".join(command) + "\n" + output, end="", flush=True)
        logged = ""
        for log in glob.glob(os.path.join(judge, "svc", "Worker*.log")):
            with open(log, errors="replace") as f:
                logged += f.read()
        if cms_run.returncode != 1 or not CMS_GAVE_UP.search(output) or not CMS_FAILURE.search(logged):
            problems.append("cms-judge: a weak jury's answer does not fail the evaluation of its test")
        else:
            print("cms-judge, Worker's log: " + CMS_FAILURE.search(logged).group(0))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check_judges(tools, out, problems):
    """The running judges on the CMS task and the Polygon package, then on
    the weak jury's answer, and DMOJ's on its folder meanwhile."""
    package = os.path.join(out, "fence")
    sources = judged_sources(package)
    by_yaml = check_cms_judge(tools["cms-judge"], package, os.path.join(out, "fence-cms"), sources, problems)
    by_polygon = check_cms_judge(tools["cms-judge"], package, os.path.join(out, "polygon", "fence"), sources, problems,
                                 loader="polygon_task")
    for name in sorted(set(by_yaml) & set(by_polygon)):
        if by_yaml[name] != by_polygon[name]:
            problems.append("cms-judge: %s scores %s on the Polygon package, %s on the CMS task" %
                            (name, by_polygon[name], by_yaml[name]))
    accepted = next(p for v, p in sources if v == "accepted" and p.endswith(".cc"))
    check_weak_answer(tools, package, os.path.join(out, "dmoj", "fence", dmoj.CHECKER),
                      os.path.join(out, "fence-cms", "check", "checker"), accepted,
                      lambda: check_dmoj_judge(tools["dmoj-judge"], package, os.path.join(out, "dmoj", "fence"),
                                               sources, problems), problems)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--clients", required=True)
    parser.add_argument("out", help="the folder that make package writes")
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    tools = {t: os.path.join(args.clients, "bin", t) for t in ("verifyproblem", "bt", "cms-load", "cms-checker-verdict",
                                                               "cms-judge", "dmoj-judge")}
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
    check_judges(tools, out, problems)

    for p in problems:
        print("package-check: " + p)
    print("package-check: %s" % ("FAILED" if problems else
                                 "verifyproblem, bt on both layouts, the zip's layout, cms-load on the CMS "
                                 "task and the Polygon package, cms-checker-verdict, cms-judge on both and "
                                 "dmoj-judge: no error, every submission and example as expected"))
    return 1 if problems else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except PackageError as e:
        sys.exit("check.py: %s" % e)
