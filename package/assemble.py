#!/usr/bin/env python3
"""Assembles the problem packages, each as its judging system's importer
reads it:

    OUT/fence/, OUT/fence.zip        the legacy problem package format
                                     (DOMjudge, Kattis, problemtools), the
                                     zip with its names at the root
    OUT/fence-2025-09/, .zip         the 2025-09 format (BAPCtools)
    OUT/fence-cms/, fence-cms.zip    a CMS task folder (italy_yaml)
    OUT/polygon/fence/,              a Polygon package (Codeforces, ejudge,
      OUT/fence-polygon.zip          CMS's polygon loader, Yandex.Contest)
    OUT/dmoj/fence/, fence-dmoj.zip  a DMOJ problem folder
    OUT/hydro/fence/,                a Hydro problem
      OUT/fence-hydro.zip

    assemble.py --tools BUILD_DIR --out OUT

BUILD_DIR holds the built fence-gen, fence-solve, fence-validate-input,
fence-check, fence-view and fence-cms-checker. The secret tests are made by
fence-gen from the plan in package/testplan, each checked by
fence-validate-input; every answer is fence-solve's output, checked to be
accepted by fence-check; every test has a picture drawn by fence-view and a
description. The statements are rendered to PDF and HTML. The Polygon,
DMOJ and Hydro packages' checker and both package format layouts' output
validator are the one-file checker BUILD_DIR/single/check.cpp (the
validator's build script compiles it with PACKAGE_FORMAT), which each judge
compiles itself; the input validator is the one file
BUILD_DIR/single/validate-input.cpp.
"""

import argparse
import glob
import os
import subprocess
import sys

from archive import Files, PackageError
import cms
import descriptions
import dmoj
import format2025
import hydro
import margins
import outputs
import polygon
import statements

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PACKAGE = os.path.join(ROOT, "package")
NAME = "fence"
TITLE = "Fence"
# The limits, written where each judging system reads them and stated in
# the statements.
TIME_LIMIT_SECONDS = 2
MEMORY_MIB = 256
STATED_LIMITS = {"en": ("Time limit: %d seconds" % TIME_LIMIT_SECONDS, "Memory limit: %d MiB" % MEMORY_MIB),
                 "ru": ("Ограничение времени: %d секунды" % TIME_LIMIT_SECONDS, "памяти: %d МиБ" % MEMORY_MIB)}


def run(command, stdin=None):
    result = subprocess.run(command, input=stdin, capture_output=True)
    return result.returncode, result.stdout, result.stderr.decode(errors="replace").strip()


def test_plan():
    """(name, fence-gen arguments) for each line of the plan."""
    tests = []
    with open(os.path.join(PACKAGE, "testplan")) as f:
        for line in f:
            words = line.split("#")[0].split()
            if not words:
                continue
            if len(words) not in (2, 3):
                raise PackageError(os.path.join(PACKAGE, "testplan"),
                                   "expected family, seed and optional n: " + line.strip())
            tests.append(("%02d-%s-%s" % (len(tests) + 1, words[0], words[1]), words))
    return tests


def add_test(files, tools, directory, name, test_input, description):
    """Writes NAME.in and NAME.ans after checking both, NAME.svg, the
    picture of the forest with the jury's cut and its fence, and NAME.desc:
    the lines `description` and the test's margins, which it returns."""
    code, _, reason = run([tools["fence-validate-input"]], test_input)
    if code != 42:
        raise PackageError(name, "the input validator rejects it (exit %d): %s" % (code, reason))
    code, answer, reason = run([tools["fence-solve"]], test_input)
    if code != 0:
        raise PackageError(name, "fence-solve fails: %s" % reason)
    files.write(os.path.join(directory, name + ".in"), test_input)
    files.write(os.path.join(directory, name + ".ans"), answer)
    infile, ansfile = (os.path.join(directory, name + e) for e in (".in", ".ans"))
    code, verdict, _ = run([tools["fence-check"], infile, ansfile, ansfile])
    if code != 0:
        raise PackageError(ansfile, "fence-check does not accept the answer: %s"
                           % verdict.decode("cp866", "replace").strip())
    picture = os.path.join(directory, name + ".svg")
    code, _, reason = run([tools["fence-view"], "--svg", infile, ansfile, ansfile, picture])
    if code != 0 or not os.path.isfile(picture):
        raise PackageError(picture, "fence-view --svg fails (exit %d): %s" % (code, reason))
    figures = margins.measure(tools["fence-solve"], name, test_input)
    files.write(os.path.join(directory, name + ".desc"),
          "".join(line + "\n" for line in list(description) + margins.description_lines(figures)).encode())
    return figures


def check_stated_limits(statement_dir):
    for language, texts in STATED_LIMITS.items():
        with open(os.path.join(statement_dir, "problem.%s.tex" % language), encoding="utf-8") as f:
            tex = " ".join(f.read().split())
        for text in texts:
            if text not in tex:
                raise PackageError(f.name, "does not state \"%s\"" % text)


def legacy_package(files, tools, one_files, tree):
    """The package in the legacy format in `tree`; returns the statements'
    PDFs by language, the tests as (input, answer) paths, sample first, and
    the margins of each test as (name, figures)."""
    files.fresh(tree)
    with open(os.path.join(PACKAGE, "problem.yaml")) as f:
        problem_yaml = f.read()
    files.write(os.path.join(tree, "problem.yaml"),
          (problem_yaml + "limits:\n  memory: %d\n" % MEMORY_MIB).encode())
    # DOMjudge's time limit; problemtools shows it in the statement's header.
    files.write(os.path.join(tree, ".timelimit"), b"%d\n" % TIME_LIMIT_SECONDS)
    files.copy(os.path.join(PACKAGE, "testdata.yaml"), os.path.join(tree, "data", "testdata.yaml"))

    try:
        families = descriptions.families(tools["fence-gen"])
    except ValueError as e:
        raise PackageError(tools["fence-gen"], str(e))
    with open(os.path.join(ROOT, "examples", "forest.in"), "rb") as f:
        sample = f.read()
    table = [("sample/01-forest", add_test(files, tools, os.path.join(tree, "data", "sample"), "01-forest", sample,
                                           descriptions.describe_sample("examples/forest.in",
                                                                        int(sample.split()[0]))))]
    for name, words in test_plan():
        code, test_input, reason = run([tools["fence-gen"]] + words)
        if code != 0:
            raise PackageError(name, "fence-gen fails: %s" % reason)
        if words[0] not in families:
            raise PackageError(name, "no family %s in fence-gen --families" % words[0])
        table.append(("secret/" + name, add_test(
            files, tools, os.path.join(tree, "data", "secret"), name, test_input,
            descriptions.describe(words[0], words[1], int(test_input.split()[0]), families))))
    tests = [(p, p[:-3] + ".ans") for kind in ("sample", "secret")
             for p in sorted(glob.glob(os.path.join(tree, "data", kind, "*.in")))]

    # Each validator is one source file, which its build script compiles
    # with c++ alone (judges copy a program's files flat into one folder).
    validator = os.path.join(tree, "input_validators", "fence-validate-input")
    files.copy(one_files["validate-input.cpp"], os.path.join(validator, "validate-input.cpp"))
    files.copy(os.path.join(PACKAGE, "build-input-validator"), os.path.join(validator, "build"), executable=True)
    validator = os.path.join(tree, "output_validators", "fence-validator")
    files.copy(one_files["check.cpp"], os.path.join(validator, "check.cpp"))
    files.copy(os.path.join(PACKAGE, "build-output-validator"), os.path.join(validator, "build"), executable=True)

    for source in sorted(glob.glob(os.path.join(PACKAGE, "submissions", "*", "*"))):
        relative = os.path.relpath(source, PACKAGE)
        files.copy(source, os.path.join(tree, relative), executable=source.endswith(".py"))

    # The statements: DOMjudge imports problem.pdf (the English one); the
    # others lie beside it by language.
    statement_dir = os.path.join(tree, "problem_statement")
    check_stated_limits(os.path.join(PACKAGE, "problem_statement"))
    samples = []
    for test_input, answer in tests[:1]:
        with open(test_input) as f, open(answer) as g:
            samples.append((f.read(), g.read()))
    pdfs = {}
    for language in statements.languages(os.path.join(PACKAGE, "problem_statement")):
        tex = os.path.join(statement_dir, "problem.%s.tex" % language)
        files.copy(os.path.join(PACKAGE, "problem_statement", "problem.%s.tex" % language), tex)
        stem = "problem" if language == "en" else "problem." + language
        pdfs[language] = os.path.join(statement_dir, stem + ".pdf")
        try:
            statements.render(tex, language, samples, pdfs[language], os.path.join(statement_dir, stem + ".html"))
        except statements.RenderError as e:
            raise PackageError(tex, str(e))
    # DOMjudge imports one statement, the first of problem_statement/problem.
    # {pdf,html,txt}, and offers the files of attachments/ to contestants:
    # the other languages' statements and every statement's TeX source.
    for language in pdfs:
        if language != "en":
            files.copy(pdfs[language], os.path.join(tree, "attachments", os.path.basename(pdfs[language])))
        source = "problem.%s.tex" % language
        files.copy(os.path.join(statement_dir, source), os.path.join(tree, "attachments", source))
    return pdfs, tests, table


def hydro_translations(tests):
    """The statements other than the English one as Markdown, by language,
    with the sample: Hydro shows problem_LANG.md for each."""
    with open(tests[0][0]) as f, open(tests[0][1]) as g:
        samples = [(f.read(), g.read())]
    translations = {}
    for language in statements.languages(os.path.join(PACKAGE, "problem_statement")):
        if language != "en":
            tex = os.path.join(PACKAGE, "problem_statement", "problem.%s.tex" % language)
            try:
                translations[language] = statements.markdown(tex, language, samples)
            except statements.RenderError as e:
                raise PackageError(tex, str(e))
    return translations


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tools", required=True, help="the build directory with the tools")
    parser.add_argument("--out", required=True, help="where the packages go")
    parser.add_argument("--any-checker", action="store_true",
                        help="take a CMS checker that is not static (for testing a sanitizer's build)")
    args = parser.parse_args()
    tools = {t: os.path.join(args.tools, t) for t in ("fence-gen", "fence-solve", "fence-validate-input", "fence-check",
                                                      "fence-view", "fence-cms-checker")}
    for name, path in tools.items():
        if not os.access(path, os.X_OK):
            raise PackageError(path, "no %s in the build folder" % name)

    files = Files()
    tree = os.path.join(args.out, NAME)
    one_files = {f: os.path.join(args.tools, "single", f) for f in ("check.cpp", "validate-input.cpp")}
    for name, path in one_files.items():
        if not os.path.isfile(path):
            raise PackageError(path, "no single/%s in the build folder" % name)
    pdfs, tests, table = legacy_package(files, tools, one_files, tree)
    margins.write_table(files, os.path.join(args.out, "margins.txt"), table)
    names = {}
    for language in pdfs:
        with open(os.path.join(PACKAGE, "problem_statement", "problem.%s.tex" % language), encoding="utf-8") as f:
            try:
                names[language] = statements.title(f.read())
            except statements.RenderError as e:
                raise PackageError(f.name, str(e))
    files.zip(tree, os.path.join(args.out, NAME + ".zip"))

    newest = os.path.join(args.out, NAME + "-2025-09")
    files.fresh(newest)
    format2025.write_package(files, tree, newest, TIME_LIMIT_SECONDS, names)
    # The outputs the validator must reject or accept: the legacy layout
    # allows only sample and secret under data/, the 2025-09 layout has
    # folders for them.
    outputs.add(files, newest, run, tools, os.path.join(tree, "data", "sample"), table[0][1])
    files.zip(newest, newest + ".zip")

    task = os.path.join(args.out, NAME + "-cms")
    files.fresh(task)
    cms.write_task(files, task, NAME, TITLE, TIME_LIMIT_SECONDS, MEMORY_MIB, tests, tools["fence-cms-checker"], pdfs,
                   any_checker=args.any_checker)
    files.zip(task, task + ".zip")

    one_file = one_files["check.cpp"]
    polygon.write(files, tree, args.out, one_file, names, TIME_LIMIT_SECONDS, MEMORY_MIB, pdfs, tests)
    dmoj.write(files, args.out, one_file, tests)
    hydro.write(files, args.out, one_file, os.path.join(ROOT, "docs", "problem.md"), TITLE, TIME_LIMIT_SECONDS,
                MEMORY_MIB, tests, hydro_translations(tests))


if __name__ == "__main__":
    try:
        main()
    except PackageError as e:
        sys.exit("assemble.py: %s" % e)
