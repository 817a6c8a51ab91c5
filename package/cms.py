"""The CMS task folder, in the italy_yaml format that cmsImportTask reads:

    fence-cms/task.yaml
    fence-cms/input/input0.txt ...     (the sample first, then the secret tests)
    fence-cms/output/output0.txt ...   (the jury's answers)
    fence-cms/check/checker            (a static fence-cms-checker)
    fence-cms/statement/english.pdf, russian.pdf

A batch task on standard input and output (infile and outfile empty), with
the checker as its comparator. Every secret test is worth the same and the
sample nothing. Every test is public, as every test of the Polygon package
is to CMS's polygon loader: CMS's contest pages show a contestant a score
only where the public tests are worth more than nothing (tokens are off),
so both routes show contestants their score and outcome on every test.
"""

import json
import os
import struct

from archive import PackageError

PT_INTERP = 3
LANGUAGE_NAMES = {"en": "english", "ru": "russian"}


def is_static_elf(path):
    """An ELF executable that asks for no dynamic loader."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"\x7fELF" or data[4] != 2:
        return False
    order = "<" if data[5] == 1 else ">"
    phoff, = struct.unpack_from(order + "Q", data, 32)
    phentsize, phnum = struct.unpack_from(order + "HH", data, 54)
    for i in range(phnum):
        p_type, = struct.unpack_from(order + "I", data, phoff + i * phentsize)
        if p_type == PT_INTERP:
            return False
    return True


# The task's settings beside its score type, the same on both routes.
SCORE_PRECISION = 2
TOKEN_MODE = "disabled"
# The tests whose outcome contestants see: all, as on the Polygon route.
PUBLIC_TESTCASES = "all"


def score_type_parameters(tests):
    """GroupMin's parameters for `tests` tests, the first of them the sample:
    every test a group of its own, the sample worth nothing and every other
    test the same share of 100."""
    return [[0, 1]] + [[100.0 / (tests - 1), 1]] * (tests - 1)


def task_yaml(name, title, time_limit, memory_mib, tests, languages):
    """task.yaml for `tests` tests, the first of them the sample. The values
    are written as JSON, which YAML reads as the same values."""
    lines = [
        "name: " + json.dumps(name),
        "title: " + json.dumps(title),
        "time_limit: %s" % json.dumps(float(time_limit)),
        "memory_limit: %d" % memory_mib,
        "n_input: %d" % tests,
        "# Standard input and output: no file names.",
        'infile: ""',
        'outfile: ""',
        "# The sample is test 0, worth nothing; every other test is a group of",
        "# its own worth the same share of 100. Every test is public, so that",
        "# contestants see their score; \"0\" would show them the sample alone,",
        "# and their score as N/A.",
        'public_testcases: "%s"' % PUBLIC_TESTCASES,
        "score_type: GroupMin",
        "score_type_parameters: " + json.dumps(score_type_parameters(tests)),
        "score_precision: %d" % SCORE_PRECISION,
        "token_mode: " + TOKEN_MODE,
        "primary_language: " + json.dumps(languages[0]),
    ]
    return "\n".join(lines) + "\n"


def write_task(files, folder, name, title, time_limit, memory_mib, tests, checker, statements, any_checker=False):
    """Writes the task folder. `tests` is the list of (input, answer) paths,
    the sample first; `statements` maps a language code to its PDF. The
    checker must be a static executable, which runs in CMS's sandbox, unless
    `any_checker` (a test of a build that cannot be static)."""
    if not any_checker and not is_static_elf(checker):
        raise PackageError(checker, "not a static ELF executable")
    for number, (test_input, answer) in enumerate(tests):
        files.copy(test_input, os.path.join(folder, "input", "input%d.txt" % number))
        files.copy(answer, os.path.join(folder, "output", "output%d.txt" % number))
    files.copy(checker, os.path.join(folder, "check", "checker"), executable=True)
    languages = sorted(statements, key=lambda l: (l != "en", l))
    for language in languages:
        files.copy(statements[language], os.path.join(folder, "statement", LANGUAGE_NAMES[language] + ".pdf"))
    files.write(os.path.join(folder, "task.yaml"),
          task_yaml(name, title, time_limit, memory_mib, len(tests), languages).encode())
