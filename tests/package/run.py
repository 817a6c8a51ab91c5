#!/usr/bin/env python3
"""The problem package, judged as a judging system would judge it: assembles
the package, builds its input and output validators with their own build
scripts, runs every submission on every test and judges each output with
fence-check and with the package's fence-validator.

The zip must be laid out as DOMjudge's importer reads it (and the layout
check must see each fault that would make it refuse or lose a part); every
input must pass both input validators; every answer must be accepted;
every accepted submission must be accepted on every test; every wrong one
must get a wrong answer on some secret test, and neither crash nor make the
checker fail.

    run.py --tools BUILD_DIR --submissions DIR_OF_BUILT_SUBMISSIONS
"""

import argparse
import concurrent.futures
import glob
import os
import shutil
import subprocess
import re
import sys
import tempfile
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "package"))
import check  # noqa: E402
import layout  # noqa: E402
import packages  # noqa: E402
VERDICTS = {0: "ok", 1: "WA", 2: "PE", 5: "fail"}
# DMOJ's command for its CPP17 checkers, and Hydro's for cc.cc17o2.
DMOJ_BUILD = ["g++", "-Wall", "-DONLINE_JUDGE", "-O2", "-lm", "-march=native", "-DDMOJ", "-std=c++17", "-s"]
HYDRO_BUILD = ["g++", "-Wall", "-std=c++17", "-O2"]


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


def compiled(source, command, work, name, prefix=b"", suffix=None):
    """The one file built as a judge builds it: `command` (the compiler and
    its options) on a copy of `source` named with `suffix` (by default the
    source's own), with `prefix` before it."""
    copy = os.path.join(work, name + (suffix or os.path.splitext(source)[1]))
    with open(source, "rb") as f, open(copy, "wb") as g:
        g.write(prefix + f.read())
    program = os.path.join(work, name)
    result = subprocess.run(command + [copy, "-o", program], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("%s: %s fails\n%s" % (source, " ".join(command), result.stderr[-3000:]))
    return program


def listed_tests(config, pattern):
    """The (input, answer) file names a judge's configuration lists, in order."""
    with open(config) as f:
        return re.findall(pattern, f.read())


def judge_package_failures(work, tests):
    """The DMOJ folder and the Hydro problem list every test of the package,
    in its order, with the same bytes, and their checker is the one file."""
    failures = []
    judges = {
        "DMOJ": (os.path.join(work, "dmoj", "fence"), "init.yml", r'- \{in: "([^"]+)", out: "([^"]+)", points: 1\}',
                 "check.cpp"),
        "Hydro": (os.path.join(work, "hydro", "fence", "testdata"), "config.yaml",
                  r'- \{input: "([^"]+)", output: "([^"]+)"\}', "check.cc.cc17o2"),
    }
    with open(os.path.join(work, "single-check.cpp"), "rb") as f:
        one_file = f.read()
    for judge, (folder, config, pattern, checker) in judges.items():
        listed = listed_tests(os.path.join(folder, config), pattern)
        if len(listed) != len(tests):
            failures.append("%s: %s lists %d tests, the package has %d" % (judge, config, len(listed), len(tests)))
        for (infile, answer), names in zip(tests, listed):
            for path, name in zip((infile, answer), names):
                with open(path, "rb") as f, open(os.path.join(folder, name), "rb") as g:
                    if f.read() != g.read():
                        failures.append("%s: %s is not %s" % (judge, name, os.path.relpath(path, work)))
        with open(os.path.join(folder, checker), "rb") as f:
            if not f.read().endswith(one_file):
                failures.append("%s: %s is not the one-file checker" % (judge, checker))
    with zipfile.ZipFile(os.path.join(work, "fence-hydro.zip")) as z:
        if not all(n.startswith("fence/") for n in z.namelist()) or "fence/problem.yaml" not in z.namelist():
            failures.append("fence-hydro.zip: not one folder fence/ with its problem.yaml")
    return failures


def rewritten(archive, target, change):
    """A copy of the zip with each (name, data) passed through change, which
    returns the new pair or None to drop the member."""
    with zipfile.ZipFile(archive) as source, zipfile.ZipFile(target, "w") as z:
        for info in source.infolist():
            pair = change(info.filename, source.read(info))
            if pair:
                member = zipfile.ZipInfo(pair[0], info.date_time)
                member.external_attr = info.external_attr
                z.writestr(member, pair[1])
    return target


def layout_failures(work):
    """The zip as it is must pass the layout check, and each broken copy must
    fail it."""
    archive = os.path.join(work, "fence.zip")
    failures = ["fence.zip: " + p for p in layout.problems(archive)]
    svg = b'<svg xmlns="http://www.w3.org/2000/svg"><image href="http://example.org/x.png"/></svg>'
    broken = {
        "every name under fence/": lambda n, d: ("fence/" + n, d),
        "a test without its answer": lambda n, d: None if n.endswith("secret/03-random-1.ans") else (n, d),
        "a test without its picture": lambda n, d: None if n.endswith("secret/03-random-1.svg") else (n, d),
        "a test without its description": lambda n, d: None if n.endswith("sample/01-forest.desc") else (n, d),
        "an empty description": lambda n, d: (n, b"" if n.endswith("secret/03-random-1.desc") else d),
        "a description of white space": lambda n, d: (n, b" \n\n" if n.endswith("sample/01-forest.desc") else d),
        "a picture with a remote reference": lambda n, d: (n, svg if n.endswith("02-single-2.svg") else d),
        "a statement only as LaTeX": lambda n, d: None if n.startswith("problem_statement/problem.") and
        not n.endswith(".tex") else (n, d),
        "no time limit": lambda n, d: None if n == ".timelimit" else (n, d),
        "no validator build script": lambda n, d: None if n.endswith("fence-validator/build") else (n, d),
        "no Russian statement among the attachments": lambda n, d: None if n == "attachments/problem.ru.pdf" else (n, d),
        "no TeX source among the attachments": lambda n, d: None if n == "attachments/problem.en.tex" else (n, d),
    }
    for fault, change in broken.items():
        if not layout.problems(rewritten(archive, os.path.join(work, "broken.zip"), change)):
            failures.append("the layout check passes a zip with " + fault)
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tools", required=True)
    parser.add_argument("--submissions", required=True)
    parser.add_argument("--view", help="fence-view: an index page of the data for each submission")
    parser.add_argument("--pages", help="where the index pages stay, rendered by Chromium where there is one")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="fence-package-")
    try:
        return judge_package(args, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def judge_package(args, work):
    packages.assemble(args.tools, work)
    package = os.path.join(work, "fence")
    input_validator = build(os.path.join(package, "input_validators", "fence-validate-input"))
    output_validator = build(os.path.join(package, "output_validators", "fence-validator"))
    shutil.copyfile(os.path.join(args.tools, "single", "check.cpp"), os.path.join(work, "single-check.cpp"))
    dmoj_checker = compiled(os.path.join(work, "dmoj", "fence", "check.cpp"), DMOJ_BUILD, work, "dmoj-check")
    # Hydro compiles its checker as foo.cc, whatever the file's name.
    hydro_checker = compiled(os.path.join(work, "hydro", "fence", "testdata", "check.cc.cc17o2"), HYDRO_BUILD, work,
                             "hydro-check", suffix=".cc")
    checker = os.path.join(args.tools, "fence-check")
    failures = []

    failures += layout_failures(work)
    failures += judge_package_failures(work, [(t, t[:-3] + ".ans") for kind in ("sample", "secret") for t in sorted(
        glob.glob(os.path.join(package, "data", kind, "*.in")))])
    # The package's own builds show the version of the tree that wrote them.
    for built, name in ((output_validator, "fence-validator"), (input_validator, "fence-validate-input")):
        shown = [subprocess.run([program, "--version"], capture_output=True).stdout
                 for program in (built, os.path.join(args.tools, name))]
        if shown[0] != shown[1]:
            failures.append("the package's %s shows the version %r, the tree's %r" % (name, *shown))
    for name in ("problem.pdf", "problem.html", "problem.ru.pdf", "problem.ru.html"):
        if not os.path.getsize(os.path.join(package, "problem_statement", name)):
            failures.append("no problem_statement/" + name)
    cms_tests = len(os.listdir(os.path.join(work, "fence-cms", "input")))
    if cms_tests != len(glob.glob(os.path.join(package, "data", "*", "*.in"))):
        failures.append("the CMS task has %d tests" % cms_tests)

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
    data = os.path.join(package, "data")
    consoles = {}  # (submission, test) -> fence-check's console text
    for verdict, name, command in [("answer", "the jury's answer", None)] + submissions:
        wrong_on = []
        for test in tests:
            answer = test[:-3] + ".ans"
            # Each submission's outputs kept, for its index page.
            output = os.path.join(work, "outputs", name, os.path.relpath(test, data)[:-3] + ".out")
            os.makedirs(os.path.dirname(output), exist_ok=True)
            if command is None:
                shutil.copyfile(answer, output)
            else:
                with open(test, "rb") as stdin, open(output, "wb") as stdout:
                    run = subprocess.run(command, stdin=stdin, stdout=stdout, timeout=60)
                if run.returncode != 0:
                    failures.append("%s on %s: exit %d" % (name, test, run.returncode))
                    continue
            checked = subprocess.run([checker, test, output, answer], capture_output=True)
            consoles[name, os.path.relpath(test, data)[:-3]] = checked.stdout.decode("cp866")
            with open(output, "rb") as stdin:
                validated = subprocess.run([output_validator, test, answer, feedback, "space_change_sensitive"],
                                           stdin=stdin, capture_output=True)
            word = VERDICTS.get(checked.returncode, "exit %d" % checked.returncode)
            if (checked.returncode == 0) != (validated.returncode == 42) or validated.returncode not in (42, 43):
                failures.append("%s on %s: fence-check %s but fence-validator exits %d" %
                                (name, test, word, validated.returncode))
            # DMOJ's build: fence-check's exit code, and its feedback for a
            # wrong answer the team-safe line; Hydro's: the validator's.
            by_dmoj = subprocess.run([dmoj_checker, test, output, answer], capture_output=True)
            if by_dmoj.returncode != checked.returncode or \
                    (checked.returncode in (1, 2) and not check.TEAM_SAFE.fullmatch(
                        by_dmoj.stdout.decode("ascii", "replace").rstrip("\n"))):
                failures.append("%s on %s: fence-check %s but DMOJ's build exits %d with %r" %
                                (name, test, word, by_dmoj.returncode, by_dmoj.stdout))
            with open(output, "rb") as stdin:
                by_hydro = subprocess.run([hydro_checker, test, answer, feedback], stdin=stdin, capture_output=True)
            if by_hydro.returncode != validated.returncode:
                failures.append("%s on %s: fence-validator exits %d but Hydro's build %d" %
                                (name, test, validated.returncode, by_hydro.returncode))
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
    if args.view:
        failures += index_failures(args, data, os.path.join(work, "outputs"), consoles)
    for f in failures:
        print("FAIL", f)
    print("%d tests, %d submissions: %s" % (len(tests), len(submissions), "FAILED" if failures else "all as expected"))
    return 1 if failures else 0


def index_failures(args, data, outputs, consoles):
    """fence-view --index over the package's data for each submission: a row
    for every test with fence-check's verdict, and each page in Chromium (no
    console message, not blank, every row drawn)."""
    sys.path.insert(0, os.path.join(ROOT, "tests", "view"))
    sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
    import browser_test  # noqa: E402
    from run import IndexPage  # noqa: E402

    failures = []
    pages = args.pages or os.path.join(outputs, "..", "pages")
    chromium = browser_test.find_chromium()
    names = sorted({name for name, _ in consoles})
    # A few browsers at a time: the machine may be shared.
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for problems in pool.map(lambda name: one_index(args, data, outputs, consoles, pages, chromium, name), names):
            failures += problems
    if chromium is None:
        print("index pages: written and checked, not rendered (no Chromium)")
    else:
        print("index pages of %d submissions rendered by Chromium in %s" % (len(names), pages))
    return failures


def one_index(args, data, outputs, consoles, pages, chromium, name):
    """The problems of one submission's index page."""
    import browser_test  # noqa: E402
    from run import IndexPage  # noqa: E402

    failures = []
    index = os.path.join(pages, name)
    shutil.rmtree(index, ignore_errors=True)
    run = subprocess.run([args.view, "--index", data, os.path.join(outputs, name), index], capture_output=True)
    if run.returncode != 0 or run.stderr:
        failures.append("fence-view --index for %s: exit %d, %r" % (name, run.returncode, run.stderr))
        return failures
    parsed = IndexPage()
    with open(os.path.join(index, "index.html"), encoding="utf-8") as f:
        parsed.feed(f.read())
    rows = {row["name"]: row for row in parsed.rows}
    tests = sorted(test for n, test in consoles if n == name)
    if sorted(rows) != tests:
        failures.append("the index for %s lists %d tests, expected %d" % (name, len(rows), len(tests)))
    for test in tests:
        row = rows.get(test)
        console = consoles[name, test]
        if row is not None and console != "%s %s \r\n" % (row["description"], row["comment"]):
            failures.append("the index for %s on %s: %r, fence-check says %r" %
                            (name, test, row["description"] + " " + row["comment"], console))
    if chromium is None:
        return failures
    with tempfile.TemporaryDirectory(prefix="fence-index-") as profile:
        png = os.path.join(index, "index.png")
        url = "file://" + os.path.abspath(os.path.join(index, "index.html"))
        command = browser_test.chromium_command(chromium, profile)
        shot = subprocess.run(command + ["--screenshot=" + png, "--window-size=1280,1000", url],
                              capture_output=True, timeout=120)
        dump = subprocess.run(command + ["--dump-dom", url], capture_output=True, timeout=120)
    for line in browser_test.console_messages(shot.stderr) + browser_test.console_messages(dump.stderr):
        failures.append("the index for %s in Chromium: %s" % (name, line))
    shown = IndexPage()
    shown.feed(dump.stdout.decode("utf-8"))
    if len(shown.rows) != len(tests) or any(row["svg"] != 1 for row in shown.rows):
        failures.append("the index for %s in Chromium: %d rows with drawings, expected %d" %
                        (name, sum(row["svg"] == 1 for row in shown.rows), len(tests)))
    if not os.path.exists(png):
        failures.append("the index for %s: no screenshot" % name)
        return failures
    width, height, bpp, pixels = browser_test.decode_png(png)
    near, background, colours = browser_test.colour_counts(width, bpp, pixels, [browser_test.STANDING])
    if background > 0.9 * width * height or colours < 32 or near[browser_test.STANDING] < 30:
        failures.append("the index for %s: a blank picture (%d colours)" % (name, colours))
    return failures


if __name__ == "__main__":
    sys.exit(main())
