#!/usr/bin/env python3
"""The Polygon package, read as CMS's polygon loader and ejudge's import read
it: assembles the packages, then checks that problem.xml names what is
there (tests by the patterns, the checker, solutions, statements), that the
sample alone is marked as one and comes first, that the Russian statement is
there as the UTF-8 HTML page ejudge imports, that the limits are what CMS
stores, that the checker is the one file and needs no
file beside it, that the zip holds the folder with problem.xml at its root,
and that the one file built for CMS and for Polygon accepts every answer of
the package and refuses a wrong one.

    polygon_test.py --tools BUILD_DIR
"""

import argparse
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile

import packages

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The solution tags of Polygon's format that ejudge's strict parser accepts.
TAGS = {"main", "accepted", "rejected", "time-limit-exceeded", "time-limit-exceeded-or-accepted",
        "time-limit-exceeded-or-memory-limit-exceeded", "wrong-answer", "presentation-error",
        "memory-limit-exceeded", "failed"}


def problems_of(folder, archive, single, samples):
    """What is wrong with the package in `folder`, whose tests begin with the
    `samples`, the paths of the legacy package's sample inputs."""
    problems = []
    root = ElementTree.parse(os.path.join(folder, "problem.xml")).getroot()
    listed = set()

    def exists(path, what):
        listed.add(path)
        if not os.path.isfile(os.path.join(folder, path)):
            problems.append(f"{what} {path} is missing")

    if root.get("short-name") != "fence":
        problems.append(f"short-name {root.get('short-name')!r}")
    names = [(n.get("language"), n.get("value")) for n in root.findall("names/name")]
    if [language for language, _ in names] != ["english", "russian"] or not all(v for _, v in names):
        problems.append(f"names {names}: English first (CMS's title), then Russian")

    judging = root.find("judging")
    if judging.get("input-file") != "" or judging.get("output-file") != "" or int(judging.get("cpu-speed")) <= 0:
        problems.append("judging: standard input and output and a cpu-speed are required")
    testsets = judging.findall("testset")
    if [t.get("name") for t in testsets] != ["tests"]:
        problems.append("one testset, named tests")
    testset = testsets[0]
    count = int(testset.findtext("test-count"))
    memory = int(testset.findtext("memory-limit"))
    if memory <= 0 or memory % (1024 * 1024) or int(testset.findtext("time-limit")) <= 0:
        problems.append(f"limits: memory {memory} bytes must be whole MiB, time in milliseconds above 0")
    if len(testset.findall("tests/test")) != count or count == 0:
        problems.append(f"test-count {count} against {len(testset.findall('tests/test'))} <test> elements")
    for pattern in ("input-path-pattern", "answer-path-pattern"):
        for number in range(1, count + 1):
            exists(testset.findtext(pattern) % number, "test")
    # CMS reads the tests at tests/%02d and tests/%02d.a whatever the patterns say.
    if (testset.findtext("input-path-pattern"), testset.findtext("answer-path-pattern")) != ("tests/%02d",
                                                                                           "tests/%02d.a"):
        problems.append("the patterns are not the ones CMS reads")
    if any(t.get("sample") not in (None, "true") for t in testset.findall("tests/test")):
        problems.append('sample="false" reads as true in ejudge')
    # Only the samples are shown to contestants as examples, and they come first.
    marked = [number for number, t in enumerate(testset.findall("tests/test"), 1) if t.get("sample") == "true"]
    if marked != list(range(1, len(samples) + 1)):
        problems.append(f"tests {marked} marked as samples, not the {len(samples)} sample(s) first")
    for number, sample in enumerate(samples, 1):
        with open(sample, "rb") as f, open(os.path.join(folder, "tests", "%02d" % number), "rb") as g:
            if f.read() != g.read():
                problems.append(f"test {number} is not the sample {os.path.basename(sample)}")

    for statement in root.findall("statements/statement"):
        exists(statement.get("path"), "statement")
        if statement.get("type") == "application/pdf" and statement.get("path") != \
                f"statements/.pdf/{statement.get('language')}/problem.pdf":
            problems.append(f"CMS reads a PDF only at statements/.pdf/LANGUAGE/problem.pdf: {statement.get('path')}")

    # ejudge imports a statement only as a Russian UTF-8 HTML page.
    pages = [s for s in root.findall("statements/statement") if s.get("type") == "text/html"
             and s.get("language") == "russian" and s.get("charset") == "UTF-8"]
    if len(pages) != 1:
        problems.append(f"{len(pages)} Russian UTF-8 HTML statements, not one")
    elif os.path.isfile(os.path.join(folder, pages[0].get("path"))):
        with open(os.path.join(folder, pages[0].get("path")), "rb") as f:
            try:
                page = f.read().decode("utf-8")
            except UnicodeDecodeError:
                page = ""
        if "<title>Забор</title>" not in page or "Входные данные" not in page:
            problems.append("the Russian HTML statement is no UTF-8 page of the Russian statement")

    for resource in root.findall("files/resources/file"):
        exists(resource.get("path"), "resource")
    problems += cms_conf_problems(folder)

    checker = root.find("assets/checker")
    if not checker.get("type") or checker.find("source").get("path") != "files/check.cpp":
        problems.append("the checker needs a type and its source files/check.cpp")
    exists("files/check.cpp", "checker")
    exists(checker.find("copy").get("path"), "checker copy")
    for path in ("files/check.cpp", "check.cpp"):
        with open(os.path.join(folder, path), "rb") as f, open(single, "rb") as g:
            if f.read() != g.read():
                problems.append(f"{path} is not the one-file checker")
    with open(single, encoding="utf-8") as f:
        if any(line.lstrip().startswith('#include "') for line in f):
            problems.append("the one file includes a file of its own")

    tags = []
    for solution in root.findall("assets/solutions/solution"):
        tags.append(solution.get("tag"))
        exists(solution.find("source").get("path"), "solution")
    if tags.count("main") != 1 or not set(tags) <= TAGS or "wrong-answer" not in tags:
        problems.append(f"solution tags {tags}")
    basenames = [os.path.basename(s.find("source").get("path")) for s in root.findall("assets/solutions/solution")]
    if len(set(basenames)) != len(basenames):
        problems.append("two solutions of one name")

    files = {os.path.relpath(os.path.join(d, n), folder).replace(os.sep, "/")
             for d, _, names in os.walk(folder) for n in names}
    if files - listed - {"problem.xml"}:
        problems.append(f"files that problem.xml does not name: {sorted(files - listed - {'problem.xml'})}")
    with zipfile.ZipFile(archive) as z:
        if set(z.namelist()) != files:
            problems.append("the zip does not hold the folder's files at its root")
    return problems, count


def cms_conf_problems(folder):
    """files/cms_conf.py as CMS's polygon loader reads it (run as a module,
    `general` merged into the task, `datasets["tests"]` into the dataset)
    must give the scoring of the italy_yaml task beside it."""
    conf = {}
    with open(os.path.join(folder, "files", "cms_conf.py")) as f:
        exec(compile(f.read(), f.name, "exec"), conf)
    task = {}
    with open(os.path.join(folder, "..", "..", "fence-cms", "task.yaml")) as f:
        for line in f:
            key, _, value = line.partition(": ")
            if value and not key.startswith("#"):
                # Written as JSON, but for plain words such as `disabled`.
                try:
                    task[key] = json.loads(value)
                except ValueError:
                    task[key] = value.strip()
    merged = dict(conf.get("general", {}), **conf.get("datasets", {}).get("tests", {}))
    problems = ["cms_conf.py gives %s %r, task.yaml %r" % (key, merged.get(key), task[key])
                for key in ("score_type", "score_type_parameters", "score_precision", "token_mode")
                if merged.get(key) != task[key]]
    # The sample is worth nothing, and the tests' shares make the task's 100.
    shares = [share for share, _ in task["score_type_parameters"]]
    if shares[:1] != [0] or abs(sum(shares) - 100) > 1e-9:
        problems.append("task.yaml's shares %r add up to %r, not 100 with 0 for the sample" % (shares, sum(shares)))
    return problems


def judged(folder, count, tools):
    """Every answer accepted by the CMS build and the Polygon build; a cut of
    no tree (refused wherever the standing trees need a fence) judged alike
    by both, and refused somewhere."""
    problems, refused = [], 0
    cms, polygon = (os.path.join(tools, "single", name) for name in ("check-cms", "check"))
    work = tempfile.mkdtemp(prefix="fence-polygon-")
    try:
        wrong = os.path.join(work, "wrong")
        with open(wrong, "w") as f:
            f.write("\n0\n")
        for number in range(1, count + 1):
            test, answer = (os.path.join(folder, "tests", "%02d%s" % (number, e)) for e in ("", ".a"))
            for output in (answer, wrong):
                by_cms = subprocess.run([cms, test, answer, output], capture_output=True)
                by_polygon = subprocess.run([polygon, test, output, answer], capture_output=True)
                got = (by_cms.returncode, by_cms.stdout, by_polygon.returncode)
                expected = [(0, b"1.0\n", 0)] + ([(0, b"0.0\n", 1)] if output == wrong else [])
                if got not in expected:
                    problems.append(f"test {number}, {os.path.basename(output)}: CMS's build {got[:2]}, "
                                    f"Polygon's exit {got[2]} {by_polygon.stderr!r}")
                refused += got[2] == 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if not refused:
        problems.append("no test refuses a cut of no tree")
    # The one file shows the version of the tree that wrote it.
    shown = [subprocess.run([program, "--version"], capture_output=True).stdout.split()[-1:]
             for program in (polygon, os.path.join(tools, "fence-exit-code-checker"))]
    if shown[0] != shown[1]:
        problems.append("check.cpp shows the version %r, the tree's %r" % tuple(shown))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tools", required=True)
    args = parser.parse_args()
    out = tempfile.mkdtemp(prefix="fence-package-")
    try:
        packages.assemble(args.tools, out)
        folder = os.path.join(out, "polygon", "fence")
        problems, count = problems_of(folder, os.path.join(out, "fence-polygon.zip"),
                                      os.path.join(args.tools, "single", "check.cpp"),
                                      sorted(glob.glob(os.path.join(out, "fence", "data", "sample", "*.in"))))
        problems += judged(folder, count, args.tools)
    finally:
        shutil.rmtree(out, ignore_errors=True)
    for p in problems:
        print("FAIL " + p)
    print(f"Polygon package: {count} tests, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
