"""The Hydro problem zip, as Hydro's problem import reads it: one folder per
problem.

    OUT/hydro/fence/problem.yaml               the title, the tag, the limits
    OUT/hydro/fence/problem_en.md              the statement (docs/problem.md)
    OUT/hydro/fence/problem_ru.md              the Russian statement (problem.ru.tex)
    OUT/hydro/fence/testdata/config.yaml       the limits, the tests and the checker
    OUT/hydro/fence/testdata/NN.in, NN.out     the tests, the sample first (01)
    OUT/hydro/fence/testdata/check.cc.cc17o2   the one-file checker
    OUT/fence-hydro.zip                        the folder fence/ at the zip's root

Hydro compiles the checker itself, with no macro of ours, and takes its
language from the file's name alone (config.yaml's `lang` is dropped for a
name with a dot): the parts after the first dot, joined from the right until
its table of languages has them, so check.cc.cc17o2 is cc.cc17o2, `g++
-std=c++17 -O2` (check.cc would be cc, C++14, where the one file does not
compile). The file is the one file with a first line that selects the
package format's protocol, which Hydro's `kattis` checker type runs (`check
input answer feedback_dir < output`, 42 accepted, 43 wrong, and
teammessage.txt the message it may show the contestant). The points are
CMS's groups (cms.score_type_parameters): each a subtask of type min, the
sample worth nothing.
"""

import json
import os

from archive import PackageError
import cms

NAME = "fence"
# The macro that selects the package format's protocol in the one file.
MACRO = "PACKAGE_FORMAT"
# The checker's file name, from which Hydro takes its language.
CHECKER = "check.cc.cc17o2"
# The judge's setting that bounds the sum of every test's time limit, in
# seconds, and its default (packages/hydrojudge/src/config.ts).
TOTAL_TIME_SETTING, TOTAL_TIME_DEFAULT = "total_time_limit", 60


def checker_source(one_file):
    """The one file with the line that selects the package format's protocol
    before it, as Hydro compiles it with no macro of ours."""
    return b"#define %s 1\n" % MACRO.encode() + one_file


def problem_yaml(title, time_limit, memory_mib):
    return "\n".join(["title: " + json.dumps(title),
                      "tag: [geometry]",
                      "limits:",
                      "  time_limit: %d" % time_limit,
                      "  memory: %d" % memory_mib]) + "\n"


def subtasks(test_names):
    """CMS's groups over the tests, in order: (score, [(input, answer)...])
    for each, the first the sample's, worth nothing."""
    groups, at = [], 0
    for score, count in cms.score_type_parameters(len(test_names)):
        groups.append((score, test_names[at:at + count]))
        at += count
    return groups


def config_yaml(test_names, time_limit, memory_mib):
    """testdata/config.yaml: the limits, the checker, and CMS's groups, each a
    subtask of type min (all its tests or nothing), so that a submission
    scores on Hydro what it scores on CMS."""
    lines = ["type: default",
             "time: %ds" % time_limit,
             "memory: %dm" % memory_mib,
             "checker_type: kattis",
             "checker: " + json.dumps(CHECKER),
             "subtasks:"]
    for number, (score, cases) in enumerate(subtasks(test_names), 1):
        lines += ["- id: %d" % number, "  score: %s" % json.dumps(score), "  type: min", "  cases:"]
        lines += ["  - {input: %s, output: %s}" % (json.dumps(i), json.dumps(a)) for i, a in cases]
    return "\n".join(lines) + "\n"


def total_time(tests, time_limit):
    """The sum of every test's time limit, in seconds, as Hydro's judge
    bounds it."""
    return len(tests) * time_limit


def statement(markdown):
    """The Markdown statement for contestants: without its heading (Hydro
    shows the title) and the note to the package's readers under it."""
    paragraphs = markdown.split("\n\n")
    while paragraphs and paragraphs[0].lstrip().startswith(("# ", "*")):
        paragraphs.pop(0)
    return "\n\n".join(paragraphs)


def write(files, out, checker, markdown, title, time_limit, memory_mib, tests, translations=None):
    """Writes OUT/hydro/fence/ and OUT/fence-hydro.zip from the tests, the
    (input, answer) paths with the sample first, the one-file checker at
    `checker`, the English Markdown statement at `markdown` and the other
    languages' Markdown statements, `translations`, by language code."""
    if not tests:
        raise PackageError(out, "no tests for the Hydro problem")
    for path, what in ((checker, "no one-file checker (make single)"), (markdown, "no Markdown statement")):
        if not os.path.exists(path):
            raise PackageError(path, what)
    root = os.path.join(out, "hydro")
    files.fresh(root)
    folder = os.path.join(root, NAME)
    names = []
    for number, (infile, answer) in enumerate(tests, 1):
        names.append(("%02d.in" % number, "%02d.out" % number))
        files.copy(infile, os.path.join(folder, "testdata", names[-1][0]))
        files.copy(answer, os.path.join(folder, "testdata", names[-1][1]))
    with open(checker, "rb") as f:
        files.write(os.path.join(folder, "testdata", CHECKER), checker_source(f.read()))
    files.write(os.path.join(folder, "testdata", "config.yaml"),
                config_yaml(names, time_limit, memory_mib).encode())
    files.write(os.path.join(folder, "problem.yaml"), problem_yaml(title, time_limit, memory_mib).encode())
    with open(markdown, encoding="utf-8") as f:
        files.write(os.path.join(folder, "problem_en.md"), statement(f.read()).encode())
    for language, text in sorted((translations or {}).items()):
        files.write(os.path.join(folder, "problem_%s.md" % language), text.encode())
    files.zip(root, os.path.join(out, NAME + "-hydro.zip"))
    return folder
