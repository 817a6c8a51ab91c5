"""The Hydro problem zip, as Hydro's problem import reads it: one folder per
problem.

    OUT/hydro/fence/problem.yaml               the title, the tag, the limits
    OUT/hydro/fence/problem_en.md              the statement (docs/problem.md)
    OUT/hydro/fence/testdata/config.yaml       the limits, the tests and the checker
    OUT/hydro/fence/testdata/NN.in, NN.out     the tests, the sample first (01)
    OUT/hydro/fence/testdata/check.cc          the one-file checker
    OUT/fence-hydro.zip                        the folder fence/ at the zip's root

Hydro compiles the checker itself, under its own command for the language
given in config.yaml (cc.cc17o2: g++ -std=c++17 -O2), with no macro of ours:
so check.cc is the one file with a first line that selects the package
format's protocol, which Hydro's `kattis` checker type runs
(`check input answer feedback_dir < output`, 42 accepted, 43 wrong, and
teammessage.txt the message it may show the contestant). Every test is
an equal share of 100 points.
"""

import json
import os

from archive import PackageError

NAME = "fence"
# The macro that selects the package format's protocol in the one file.
MACRO = "PACKAGE_FORMAT"
CHECKER = "check.cc"
LANGUAGE = "cc.cc17o2"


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


def config_yaml(test_names, time_limit, memory_mib):
    """testdata/config.yaml: the limits, the checker, and every test in one
    subtask worth 100, each test an equal share (the sample too: a subtask
    worth nothing is no form Hydro's documentation shows)."""
    lines = ["type: default",
             "time: %ds" % time_limit,
             "memory: %dm" % memory_mib,
             "checker_type: kattis",
             "checker:",
             "  file: " + json.dumps(CHECKER),
             "  lang: " + json.dumps(LANGUAGE),
             "subtasks:",
             "- score: 100",
             "  type: sum",
             "  cases:"]
    lines += ["  - {input: %s, output: %s}" % (json.dumps(i), json.dumps(a)) for i, a in test_names]
    return "\n".join(lines) + "\n"


def statement(markdown):
    """The Markdown statement for contestants: without its heading (Hydro
    shows the title) and the note to the package's readers under it."""
    paragraphs = markdown.split("\n\n")
    while paragraphs and paragraphs[0].lstrip().startswith(("# ", "*")):
        paragraphs.pop(0)
    return "\n\n".join(paragraphs)


def write(files, out, checker, markdown, title, time_limit, memory_mib, tests):
    """Writes OUT/hydro/fence/ and OUT/fence-hydro.zip from the tests, the
    (input, answer) paths with the sample first, the one-file
    checker at `checker` and the Markdown statement at `markdown`."""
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
    files.zip(root, os.path.join(out, NAME + "-hydro.zip"))
    return folder
