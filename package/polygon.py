"""The Polygon package: OUT/polygon/fence/ laid out as Polygon exports a
problem, and the same as OUT/fence-polygon.zip with problem.xml at the zip's
root. Codeforces, ejudge (ej-polygon), CMS (its polygon_task loader) and
Yandex.Contest import it.

It is made from the assembled legacy package (its tests, answers,
statements and submissions) and the one-file checker, which becomes
files/check.cpp and, as Polygon's legacy copy, check.cpp at the root.
"""

import glob
import html
import os

from archive import PackageError
import cms
import statements as rendering

NAME = "fence"
# Polygon's language names, English first: CMS takes the first as the title.
LANGUAGES = {"en": "english", "ru": "russian"}
# The submissions' folders and the tags Polygon gives such solutions.
TAGS = {"accepted": "accepted", "wrong_answer": "wrong-answer", "time_limit_exceeded": "time-limit-exceeded",
        "run_time_error": "failed"}
SOURCE_TYPES = {".cc": "cpp.g++17", ".cpp": "cpp.g++17", ".py": "python.3"}
# The submission that becomes the main (model) solution.
MAIN = "accepted/fence.cc"
# The processor the time limit is stated for, name and MHz, as problem.xml
# records it: none in particular, as the limit is set far above the main
# solution's time (a few milliseconds), and never the machine that writes the
# package, so that every machine writes the same. ejudge wants a speed above 0.
LIMITS_MACHINE = ("any x86-64 processor", 1000)
CMS_CONF = "files/cms_conf.py"


def statements_of(tree, pdfs):
    """(language, kind, path) of each statement: the rendered PDFs, the HTML
    pages (ejudge imports the Russian one) and the TeX sources of the legacy
    package, in Polygon's language names."""
    found = [(LANGUAGES[code], "pdf", path) for code, path in sorted(pdfs.items()) if code in LANGUAGES]
    found += [(LANGUAGES[code], kind, path) for code, kind, path in
              rendering.rendered(os.path.join(tree, "problem_statement")) if kind == "html" and code in LANGUAGES]
    for path in sorted(glob.glob(os.path.join(tree, "problem_statement", "problem.*.tex"))):
        code = os.path.basename(path).split(".")[1]
        if code in LANGUAGES:
            found.append((LANGUAGES[code], "tex", path))
    return found


def solutions_of(tree):
    """(tag, folder/name, path) of each submission, the main one first."""
    solutions = []
    for path in sorted(glob.glob(os.path.join(tree, "submissions", "*", "*"))):
        folder = os.path.basename(os.path.dirname(path))
        relative = folder + "/" + os.path.basename(path)
        if folder not in TAGS:
            raise PackageError(folder, "no Polygon tag for these submissions")
        if os.path.splitext(path)[1] not in SOURCE_TYPES:
            raise PackageError(relative, "no Polygon source type")
        solutions.append(("main" if relative == MAIN else TAGS[folder], relative, path))
    if [s[1] for s in solutions].count(MAIN) != 1:
        raise PackageError(MAIN, "no such main solution")
    names = [os.path.basename(s[1]) for s in solutions]
    if len(set(names)) != len(names):
        raise PackageError(os.path.join(tree, "submissions"),
                           "two submissions of the same name: importers copy them by name alone")
    return sorted(solutions, key=lambda s: s[0] != "main")


def attribute(value):
    return html.escape(str(value), quote=True)


def source(path):
    return '<source path="%s" type="%s"/>' % (attribute(path), SOURCE_TYPES[os.path.splitext(path)[1]])


def problem_xml(names, limits, test_count, samples, statements, solutions, cpu):
    """problem.xml: the names, statements, the testset with its limits
    (milliseconds, bytes) and patterns, the checker and the solutions."""
    lines = ['<?xml version="1.0" encoding="utf-8" standalone="no"?>',
             '<problem revision="1" short-name="%s">' % NAME, "  <names>"]
    lines += ['    <name language="%s" value="%s"/>' % (language, attribute(name)) for language, name in names]
    lines.append("  </names>")
    if statements:
        lines.append("  <statements>")
        for language, kind, path in statements:
            if kind == "pdf":
                lines.append('    <statement language="%s" path="%s" type="application/pdf"/>' % (language, path))
            elif kind == "html":
                lines.append('    <statement charset="UTF-8" language="%s" path="%s" type="text/html"/>'
                             % (language, path))
            else:
                lines.append('    <statement charset="UTF-8" language="%s" mathjax="true" path="%s" '
                             'type="application/x-tex"/>' % (language, path))
        lines.append("  </statements>")
    lines += ['  <judging cpu-name="%s" cpu-speed="%d" input-file="" output-file="">' % (attribute(cpu[0]), cpu[1]),
              '    <testset name="tests">',
              "      <time-limit>%d</time-limit>" % limits[0],
              "      <memory-limit>%d</memory-limit>" % limits[1],
              "      <test-count>%d</test-count>" % test_count,
              "      <input-path-pattern>tests/%02d</input-path-pattern>",
              "      <answer-path-pattern>tests/%02d.a</answer-path-pattern>",
              "      <tests>"]
    lines += ['        <test method="manual"%s/>' % (' sample="true"' if i < samples else "") for i in range(test_count)]
    lines += ["      </tests>", "    </testset>", "  </judging>",
              "  <files>",
              # CMS's polygon loader reads it; Polygon keeps it as a resource.
              "    <resources>", '      <file path="%s"/>' % CMS_CONF, "    </resources>",
              "    <executables>", "      <executable>",
              "        " + source("files/check.cpp"),
              "      </executable>", "    </executables>", "  </files>",
              "  <assets>",
              # The type names the checker's protocol; no importer reads its value.
              '    <checker type="exit-codes">',
              "      " + source("files/check.cpp"),
              '      <copy path="check.cpp"/>',
              "    </checker>",
              "    <solutions>"]
    lines += ['      <solution tag="%s">%s</solution>' % (tag, source("solutions/" + os.path.basename(relative)))
              for tag, relative, _ in solutions]
    lines += ["    </solutions>", "  </assets>", "  <tags>", '    <tag value="geometry"/>', "  </tags>", "</problem>"]
    return "\n".join(lines) + "\n"


def cms_conf(tests):
    """files/cms_conf.py, which CMS's polygon loader reads: the task's
    settings and the test set's score type as the italy_yaml task has them,
    so that both routes score alike (only the public flag differs: that
    loader makes every test public)."""
    return "\n".join([
        "# Read by CMS's polygon loader: `general` is merged into the task,",
        "# `datasets` by test set into its dataset. The same scoring as the",
        "# italy_yaml task: the sample worth nothing, every other test a group",
        "# of its own worth the same share of 100.",
        "general = %r" % {"score_precision": cms.SCORE_PRECISION, "token_mode": cms.TOKEN_MODE},
        "datasets = %r" % {"tests": {"score_type": "GroupMin",
                                     "score_type_parameters": cms.score_type_parameters(tests)}},
    ]) + "\n"


def write(files, tree, out, checker, titles, time_limit_seconds, memory_mib, pdfs, tests):
    """Writes OUT/polygon/fence/ and OUT/fence-polygon.zip from the legacy
    package at `tree` (its statements rendered to `pdfs`, language: path,
    its tests the (input, answer) paths `tests`, the samples of data/sample/
    first) and the one-file checker at `checker`; `titles` are the problem's
    names by language."""
    if not tests:
        raise PackageError(tree, "no tests")
    if not os.path.exists(checker):
        raise PackageError(checker, "no one-file checker (make single)")
    names = [(LANGUAGES[code], titles[code]) for code in ("en", "ru") if code in titles]
    if not names or names[0][0] != "english":
        raise PackageError(os.path.join(tree, "problem.yaml"),
                           "no English name: CMS takes the first name as the title")
    folder = os.path.join(out, "polygon", NAME)
    files.fresh(folder)
    for number, (infile, answer) in enumerate(tests, 1):
        files.copy(infile, os.path.join(folder, "tests", "%02d" % number))
        files.copy(answer, os.path.join(folder, "tests", "%02d.a" % number))
    statements = []
    for language, kind, path in statements_of(tree, pdfs):
        target = {"pdf": "statements/.pdf/%s/problem.pdf", "html": "statements/.html/%s/problem.html",
                  "tex": "statements/%s/problem.tex"}[kind] % language
        files.copy(path, os.path.join(folder, target))
        statements.append((language, kind, target))
    solutions = solutions_of(tree)
    for _, relative, path in solutions:
        files.copy(path, os.path.join(folder, "solutions", os.path.basename(relative)))
    files.copy(checker, os.path.join(folder, "files", "check.cpp"))
    files.copy(checker, os.path.join(folder, "check.cpp"))
    files.write(os.path.join(folder, CMS_CONF), cms_conf(len(tests)).encode())
    samples = sum(1 for infile, _ in tests if os.path.basename(os.path.dirname(infile)) == "sample")
    # CMS stores the memory limit in whole MiB.
    limits = (time_limit_seconds * 1000, memory_mib * 1024 * 1024)
    files.write(os.path.join(folder, "problem.xml"),
                problem_xml(names, limits, len(tests), samples, statements, solutions, LIMITS_MACHINE).encode())
    files.zip(folder, os.path.join(out, NAME + "-polygon.zip"))
