"""The DMOJ problem folder, as DMOJ's judge reads it (init.yml in a folder
named as the problem, under one of its problem storage globs):

    OUT/dmoj/fence/init.yml         every test with its points, the checker block
    OUT/dmoj/fence/check.cpp        the one-file checker
    OUT/dmoj/fence/NN.in, NN.out    the tests, the sample first (01)
    OUT/fence-dmoj.zip              the folder's files at the zip's root

The checker is DMOJ's bridged checker: DMOJ compiles check.cpp itself with
its own C++17 command and the macro that makes the one file speak DMOJ's
protocol (the team-safe comment on standard output, which DMOJ shows as the
feedback, and the exit codes of its `coci` type: 0 accepted, 1 wrong, 2
presentation error, 3 a checker failure, shown as an internal error with
that output). Every test is worth one point, the sample too: DMOJ takes a
test worth nothing for a pretest and stops judging at the first one failed.
The time and memory limits are kept on DMOJ's site, not in init.yml.
"""

import json
import os

from archive import PackageError

NAME = "fence"
# The macro that selects DMOJ's protocol in the one file.
MACRO = "DMOJ"
CHECKER = "check.cpp"


def init_yml(test_names):
    """init.yml for the tests `test_names` ((input, answer) file names).
    Values are written as JSON, which YAML reads as the same values."""
    lines = ["# The sample first; every test one point.", "test_cases:"]
    lines += ["- {in: %s, out: %s, points: 1}" % (json.dumps(i), json.dumps(a)) for i, a in test_names]
    lines += ["# The one-file checker, compiled by DMOJ under its own C++17 command.",
              "checker:",
              "  name: bridged",
              "  args:",
              "    files: " + json.dumps(CHECKER),
              "    lang: CPP17",
              "    type: coci",
              "    flags: " + json.dumps(["-D" + MACRO])]
    return "\n".join(lines) + "\n"


def write(files, out, checker, tests):
    """Writes OUT/dmoj/fence/ and OUT/fence-dmoj.zip from the tests, the
    (input, answer) paths with the sample first, and the one-file
    checker at `checker`; returns the folder."""
    if not tests:
        raise PackageError(out, "no tests for the DMOJ problem")
    if not os.path.exists(checker):
        raise PackageError(checker, "no one-file checker (make single)")
    folder = os.path.join(out, "dmoj", NAME)
    files.fresh(folder)
    names = []
    for number, (infile, answer) in enumerate(tests, 1):
        names.append(("%02d.in" % number, "%02d.out" % number))
        files.copy(infile, os.path.join(folder, names[-1][0]))
        files.copy(answer, os.path.join(folder, names[-1][1]))
    files.copy(checker, os.path.join(folder, CHECKER))
    files.write(os.path.join(folder, "init.yml"), init_yml(names).encode())
    files.zip(folder, os.path.join(out, NAME + "-dmoj.zip"))
    return folder
