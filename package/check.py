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
- the Hydro zip (OUT/fence-hydro.zip): Hydro's own import, config and
  compile code (hydro-load) must find both statements, CMS's groups as
  subtasks with the sample worth nothing, and the checker's language C++17
  with -O2, and compile it; the checker it compiled must judge the examples
  under Hydro's kattis command line;
- ejudge: the one file must compile under ejudge's two commands (with the
  Polygon compatibility that ej-polygon sets, and without it), each build
  judging the examples with ejudge's codes and no figure of the jury's;
- three running judges: CMS (cms-judge, its database, services and Workers)
  on the CMS task and on the Polygon package, DMOJ's judge (dmoj-judge) on
  the DMOJ folder and DOMjudge's judgehost scripts (domjudge-run) on the
  legacy package, each judging every submission: every accepted one must get
  full score on every test, every wrong one must lose points, the Polygon
  route must score each submission as the CMS task does, and DMOJ's feedback
  for a wrong answer must be the team-safe English line. A task and a DMOJ
  folder whose one test has examples/weak.ans as the jury's answer must make
  each judge fail: CMS gives up on the evaluation, DMOJ stops with an
  internal error that carries the checker's message.

    check.py --clients DIR OUT

DIR/bin holds verifyproblem, bt, cms-load, cms-checker-verdict, cms-judge,
dmoj-judge, domjudge-run and hydro-load. Each tool must end without an error, and every submission in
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
import hydro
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
    """The task as CMS's loader imports it. Every test is public on both
    routes (the Polygon loader's rule, the CMS task's choice), so that the
    public maximum, which CMS's contest pages need above 0 to show a
    contestant a score at all, is the whole 100."""
    if loader == "italy_yaml":
        tests = len(glob.glob(os.path.join(task, "input", "input*.txt")))
    else:
        tests = len([n for n in os.listdir(os.path.join(task, "tests")) if re.fullmatch(r"\d+", n)])
    public, score = tests, r"100 \(public 100\)"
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
                    or not re.search(r"^admin text: ['\"].*(Accepted|Wrong answer|Presentation error)", output,
                                     re.MULTILINE):
                problems.append("cms-checker-verdict: %s against %s is not outcome %s with the jury's notes" %
                                (output_file, answer, outcome))
    finally:
        shutil.rmtree(managers, ignore_errors=True)


# Each example output against the sample's jury answer, and the exit code of
# the package format's protocol (Hydro's kattis type): 42 accepted, 43
# rejected, 5 a judge error (Hydro's system error).
KATTIS_EXAMPLES = [("forest.ans", "accepted.out", 42), ("forest.ans", "wrong-answer.out", 43),
                   ("forest.ans", "presentation-error.out", 43), ("weak.ans", "accepted.out", 5)]
HYDRO_SUBTASK = re.compile(r"^subtask (\d+) type (\S+) score (\S+)$", re.MULTILINE)
HYDRO_CASE = re.compile(r"^  case \d+ input (\S+) output (\S+) time (\d+) ms memory \S+ MB score (\S+)$", re.MULTILINE)
HYDRO_TOTAL = re.compile(r"^total time: (\d+) ms \(judge limit (\d+) ms\)", re.MULTILINE)
HYDRO_TOTAL_ERROR = "ERROR judge: FormatError: Total time limit longer than"


def answer_figures(path):
    with open(path) as f:
        return set(re.findall(r"\d+", f.read()))


def kattis_examples(checker, label, problems):
    """The checker on every example output under the kattis command line
    (`checker input answer feedback_dir < output`): its exit code, and a
    teammessage.txt with no figure of the jury's answer."""
    examples = os.path.join(ROOT, "examples")
    work = tempfile.mkdtemp(prefix="fence-kattis-")
    try:
        for answer, output_file, expected in KATTIS_EXAMPLES:
            feedback = os.path.join(work, output_file + "-" + answer)
            os.mkdir(feedback)
            with open(os.path.join(examples, output_file), "rb") as stdin:
                code = subprocess.run([checker, os.path.join(examples, "forest.in"), os.path.join(examples, answer),
                                       feedback], stdin=stdin, capture_output=True).returncode
            team = ""
            if os.path.exists(os.path.join(feedback, "teammessage.txt")):
                with open(os.path.join(feedback, "teammessage.txt"), encoding="utf-8", errors="replace") as f:
                    team = f.read()
            print("%s: %s against %s: exit %d, teammessage.txt %r" % (label, output_file, answer, code, team))
            if code != expected:
                problems.append("%s: %s against %s exits %d, not %d" % (label, output_file, answer, code, expected))
            if expected != 5 and set(re.findall(r"\d+", team)) & answer_figures(os.path.join(examples, answer)):
                problems.append("%s: teammessage.txt shows a figure of %s" % (label, answer))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check_hydro(hydro_load, out, problems):
    """The Hydro zip as Hydro's own import, config and compile code read it
    (hydro-load): the Russian statement beside the English one, CMS's groups
    as subtasks of type min with the sample worth nothing, the checker's
    language taken from its name as C++17 with -O2 and compiled so, and no
    error but the one of the total time, which only the judge's setting
    total_time_limit lifts (the README says so). The checker it compiled then
    judges the examples under Hydro's kattis command line."""
    work = tempfile.mkdtemp(prefix="fence-hydro-")
    try:
        compiled = os.path.join(work, "compile")
        os.mkdir(compiled)
        code, output = run([hydro_load, os.path.join(out, "fence-hydro.zip"), "--compile", compiled])
        facts = []
        languages = re.search(r"^statement languages: ([^:]*):", output, re.MULTILINE)
        facts.append("statement languages: " + (languages.group(1) if languages else "none"))
        if not languages or {"en", "ru"} - set(languages.group(1).replace(",", " ").split()):
            problems.append("hydro-load: not the English and the Russian statement")
        language = re.search(r"^checker language: (.*)$", output, re.MULTILINE)
        command = re.search(r"^checker compile: (.*)$", output, re.MULTILINE)
        facts.append("checker language %s, compiled with %s" % (language.group(1) if language else "none",
                                                                command.group(1) if command else "nothing"))
        if not language or not language.group(1).startswith(hydro.CHECKER.split(".", 1)[1] + " ") or \
                not command or not {"-std=c++17", "-O2"} <= set(command.group(1).split()):
            problems.append("hydro-load: the checker is not compiled as C++17 with -O2")
        if not re.search(r"^compile \(in .*\): ok", output, re.MULTILINE):
            problems.append("hydro-load: the checker does not compile")
        # The subtasks and their cases, against CMS's groups.
        subtasks = HYDRO_SUBTASK.findall(output)
        cases = HYDRO_CASE.findall(output)
        groups = cms.score_type_parameters(len(cases)) if cases else []
        got = [(kind, float(score)) for _, kind, score in subtasks]
        if got != [("min", float(score)) for score, _ in groups] or len(cases) != sum(n for _, n in groups):
            problems.append("hydro-load: the subtasks are not CMS's groups of type min")
        facts.append("%d subtasks of type %s, scores %s, %s in all" %
                     (len(subtasks), "/".join(sorted({k for _, k, _ in subtasks})),
                      " ".join(sorted({sc for _, _, sc in subtasks}, key=float)),
                      "%g" % sum(float(sc) for _, _, sc in subtasks)))
        if cases and float(cases[0][3]) != 0:
            problems.append("hydro-load: the sample is worth %s, not 0" % cases[0][3])
        facts.append("the sample (%s) worth %s" % (cases[0][0], cases[0][3]) if cases else "no case")
        total = HYDRO_TOTAL.search(output)
        errors = re.findall(r"^ERROR .*$", output, re.MULTILINE)
        if total and int(total.group(1)) > int(total.group(2)):
            facts.append("total time %d s over the default %d s: the judge's %s must be %d or more" %
                         (int(total.group(1)) // 1000, int(total.group(2)) // 1000, hydro.TOTAL_TIME_SETTING,
                          -(-int(total.group(1)) // 1000)))
            errors = [e for e in errors if not e.startswith(HYDRO_TOTAL_ERROR)]
            with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
                if "`%s`" % hydro.TOTAL_TIME_SETTING not in f.read():
                    problems.append("hydro-load: the total time is over Hydro's default and the README does not "
                                    "name %s" % hydro.TOTAL_TIME_SETTING)
        elif total:
            facts.append("total time %d s within the default %d s" % (int(total.group(1)) // 1000,
                                                                     int(total.group(2)) // 1000))
        problems += ["hydro-load: " + e for e in errors]
        for fact in facts:
            print("Hydro: " + fact)
        checker = os.path.join(compiled, "foo")
        if os.access(checker, os.X_OK):
            kattis_examples(checker, "Hydro's build of the checker", problems)
        else:
            problems.append("hydro-load: no checker compiled")
    finally:
        shutil.rmtree(work, ignore_errors=True)


# ejudge's two routes compile the one file with ejudge's Makefile: with the
# problem's Polygon compatibility on (ej-polygon sets it) the configured C++
# flags with -std=gnu++17, else the compiler's default standard and ejudge's
# checker library, for which an empty archive stands in (the file calls
# nothing in it).
EJUDGE_BUILDS = {"ej-polygon (Polygon compatibility on)": ["-DEJUDGE", "-Wall", "-g", "-O2", "-std=gnu++17"],
                 "serve.cfg by hand (the compiler's default standard)": ["-Wall", "-g", "-O2"]}
# ejudge's codes for each example: 0 OK, 5 wrong answer, 4 presentation
# error, 6 check failed.
EJUDGE_EXAMPLES = [("forest.ans", "accepted.out", 0), ("forest.ans", "wrong-answer.out", 5),
                   ("forest.ans", "presentation-error.out", 4), ("weak.ans", "accepted.out", 6)]


def ejudge_source(one_file):
    """check.cpp of the hand-written route, as the README makes it: the one
    file after a line that selects ejudge's protocol, whatever the Makefile
    passes."""
    with open(one_file, "rb") as f:
        return b"#define EJUDGE 1\n" + f.read()


def check_ejudge_builds(polygon_checker, one_file, problems):
    """The one file compiles under both of ejudge's commands, with no
    warning, and each build judges the examples with ejudge's codes, writing
    no figure of the jury's answer (ejudge's checker log may reach
    contestants)."""
    work = tempfile.mkdtemp(prefix="fence-ejudge-")
    examples = os.path.join(ROOT, "examples")
    try:
        subprocess.run(["ar", "rc", os.path.join(work, "libchecker.a")], check=True)
        with open(polygon_checker, "rb") as f:
            sources = {"ej-polygon (Polygon compatibility on)": f.read(),
                       "serve.cfg by hand (the compiler's default standard)": ejudge_source(one_file)}
        for number, (route, flags) in enumerate(EJUDGE_BUILDS.items()):
            folder = os.path.join(work, str(number))
            os.mkdir(folder)
            with open(os.path.join(folder, "check.cpp"), "wb") as f:
                f.write(sources[route])
            libraries = [] if "-std=gnu++17" in flags else ["-L" + work, "-lchecker", "-lm"]
            code, output = run(["g++"] + flags + ["check.cpp", "-o", "check"] + libraries, cwd=folder)
            if code != 0 or "warning" in output:
                problems.append("ejudge, %s: the one file does not compile cleanly" % route)
                continue
            for answer, output_file, expected in EJUDGE_EXAMPLES:
                result = subprocess.run([os.path.join(folder, "check"), os.path.join(examples, "forest.in"),
                                         os.path.join(examples, output_file), os.path.join(examples, answer)],
                                        stdin=subprocess.DEVNULL, capture_output=True, text=True, errors="replace")
                log = result.stdout + result.stderr
                print("ejudge, %s: %s against %s: exit %d, checker log %r" % (route, output_file, answer,
                                                                            result.returncode, log))
                if result.returncode != expected:
                    problems.append("ejudge, %s: %s against %s exits %d, not %d" %
                                    (route, output_file, answer, result.returncode, expected))
                if expected != 6 and set(re.findall(r"\d+", log)) & answer_figures(os.path.join(examples, answer)):
                    problems.append("ejudge, %s: the checker log shows a figure of %s" % (route, answer))
    finally:
        shutil.rmtree(work, ignore_errors=True)


# domjudge-run's line per submission.
DOMJUDGE_LINE = re.compile(r"^(\S+) (?:correct (\d+)/(\d+) wrong-answer (\d+)([^|\n]*)(?:\| first non-correct: "
                           r"(\S+) (\S+),.*)?|(compiler-error).*)$", re.MULTILINE)


def check_domjudge(domjudge_run, package, sources, problems):
    """DOMjudge's own judgehost scripts (domjudge-run) on the legacy package:
    every accepted submission correct on every test, every wrong one judged
    wrong-answer (DOMjudge's verdict is its first non-correct test), and
    every run ended in a verdict."""
    code, output = run([domjudge_run, "."] + [p for _, p in sources], cwd=package)
    if code != 0 or not re.search(r"^failed runs: none$", output, re.MULTILINE):
        problems.append("domjudge-run: not every run ended in a verdict (exit %d)" % code)
    lines = {os.path.basename(m.group(1)): m for m in DOMJUDGE_LINE.finditer(output)}
    for verdict, path in sources:
        name = os.path.basename(path)
        line = lines.get(name)
        if line is None or line.group(8):
            problems.append("domjudge-run: no verdict for %s" % name)
            continue
        correct, tests = int(line.group(2)), int(line.group(3))
        if verdict == "accepted" and correct != tests:
            problems.append("domjudge-run: %s is correct on %d/%d tests" % (name, correct, tests))
        if verdict == "wrong_answer" and (correct >= tests or line.group(7) != "wrong-answer"):
            problems.append("domjudge-run: %s is not judged wrong-answer" % name)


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
    the weak jury's answer, and DMOJ's on its folder and DOMjudge's on the
    legacy package meanwhile."""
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
    def others():
        check_dmoj_judge(tools["dmoj-judge"], package, os.path.join(out, "dmoj", "fence"), sources, problems)
        check_domjudge(tools["domjudge-run"], package, sources, problems)

    check_weak_answer(tools, package, os.path.join(out, "dmoj", "fence", dmoj.CHECKER),
                      os.path.join(out, "fence-cms", "check", "checker"), accepted, others, problems)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--clients", required=True)
    parser.add_argument("out", help="the folder that make package writes")
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    tools = {t: os.path.join(args.clients, "bin", t) for t in ("verifyproblem", "bt", "cms-load", "cms-checker-verdict",
                                                               "cms-judge", "dmoj-judge", "domjudge-run", "hydro-load")}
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
    check_hydro(tools["hydro-load"], out, problems)
    polygon_checker = os.path.join(out, "polygon", "fence", "files", "check.cpp")
    check_ejudge_builds(polygon_checker, polygon_checker, problems)
    check_judges(tools, out, problems)

    for p in problems:
        print("package-check: " + p)
    print("package-check: %s" % ("FAILED" if problems else
                                 "verifyproblem, bt on both layouts, the zip's layout, cms-load on the CMS "
                                 "task and the Polygon package, cms-checker-verdict, hydro-load, ejudge's two "
                                 "builds, cms-judge on both, dmoj-judge and domjudge-run: no error, every "
                                 "submission and example as expected"))
    return 1 if problems else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except PackageError as e:
        sys.exit("check.py: %s" % e)
