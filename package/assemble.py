#!/usr/bin/env python3
"""Assembles the problem package: OUT/fence/ in the legacy problem package
format, and the same as OUT/fence.zip.

    assemble.py --tools BUILD_DIR --out OUT

BUILD_DIR holds the built fence-gen, fence-solve, fence-validate-input and
fence-check. The secret tests are made by fence-gen from the plan in
package/testplan, each checked by fence-validate-input; every answer is
fence-solve's output, checked to be accepted by fence-check.
"""

import argparse
import glob
import os
import shutil
import subprocess
import sys
import zipfile

import margins
import outputs

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PACKAGE = os.path.join(ROOT, "package")
NAME = "fence"
# A fixed time for every member of the zip, so that the same tree makes
# the same archive.
ZIP_TIME = (2026, 1, 1, 0, 0, 0)


def fail(message):
    sys.exit("assemble.py: " + message)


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
                fail("testplan: expected family, seed and optional n: " + line.strip())
            tests.append(("%02d-%s-%s" % (len(tests) + 1, words[0], words[1]), words))
    return tests


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def copy(source, target, executable=False):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(source, target)
    os.chmod(target, 0o755 if executable else 0o644)


def add_test(tools, directory, name, test_input, about=()):
    """Writes NAME.in, NAME.ans and NAME.desc after checking them; the
    description holds the lines `about` and the test's margins, which it
    returns."""
    code, _, reason = run([tools["fence-validate-input"]], test_input)
    if code != 42:
        fail("%s: the input validator rejects it (exit %d): %s" % (name, code, reason))
    code, answer, reason = run([tools["fence-solve"]], test_input)
    if code != 0:
        fail("%s: fence-solve fails: %s" % (name, reason))
    write(os.path.join(directory, name + ".in"), test_input)
    write(os.path.join(directory, name + ".ans"), answer)
    infile, ansfile = (os.path.join(directory, name + e) for e in (".in", ".ans"))
    code, verdict, _ = run([tools["fence-check"], infile, ansfile, ansfile])
    if code != 0:
        fail("%s: fence-check does not accept the answer: %s" % (name, verdict.decode("cp866", "replace").strip()))
    try:
        figures = margins.measure(tools["fence-solve"], name, test_input)
    except ValueError as e:
        fail(str(e))
    write(os.path.join(directory, name + ".desc"), "".join(l + "\n" for l in list(about) + margins.description_lines(figures)).encode())
    return figures


def copy_sources(target, patterns, exclude=lambda relative: False):
    """Copies sources into one flat directory, as judging systems copy a
    program's files: DIR/SUB/NAME becomes DIR__SUB__NAME, which the build
    script puts back. A pattern's "**" reaches into every folder below."""
    for pattern in patterns:
        for source in sorted(glob.glob(os.path.join(ROOT, pattern), recursive=True)):
            relative = os.path.relpath(source, ROOT)
            if not exclude(relative):
                copy(source, os.path.join(target, relative.replace(os.sep, "__")))


def other_system(relative):
    """A platform layer's implementation for a system other than Linux, where
    the judging systems build the validator."""
    name = os.path.basename(relative)
    return name.startswith("platform_") and name != "platform_linux.cc"


def make_zip(tree, archive):
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
        for directory, subdirectories, files in os.walk(tree):
            subdirectories.sort()
            for name in sorted(files):
                path = os.path.join(directory, name)
                member = zipfile.ZipInfo(os.path.relpath(path, os.path.dirname(tree)), ZIP_TIME)
                member.external_attr = (os.stat(path).st_mode & 0o777 | 0o100000) << 16
                member.compress_type = zipfile.ZIP_DEFLATED
                with open(path, "rb") as f:
                    z.writestr(member, f.read())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tools", required=True, help="the build directory with the tools")
    parser.add_argument("--out", required=True, help="where fence/ and fence.zip go")
    args = parser.parse_args()
    tools = {t: os.path.join(args.tools, t) for t in ("fence-gen", "fence-solve", "fence-validate-input", "fence-check")}
    for name, path in tools.items():
        if not os.access(path, os.X_OK):
            fail("no %s in %s" % (name, args.tools))

    tree = os.path.join(args.out, NAME)
    shutil.rmtree(tree, ignore_errors=True)
    shutil.rmtree(os.path.join(args.out, "output-cases"), ignore_errors=True)
    os.makedirs(tree)
    copy(os.path.join(PACKAGE, "problem.yaml"), os.path.join(tree, "problem.yaml"))
    copy(os.path.join(PACKAGE, "problem_statement", "problem.en.tex"),
         os.path.join(tree, "problem_statement", "problem.en.tex"))
    copy(os.path.join(PACKAGE, "testdata.yaml"), os.path.join(tree, "data", "testdata.yaml"))

    table = []
    with open(os.path.join(ROOT, "examples", "forest.in"), "rb") as f:
        sample = add_test(tools, os.path.join(tree, "data", "sample"), "01-forest", f.read(), ["the statement's sample"])
    table.append(("sample/01-forest", sample))
    for name, words in test_plan():
        code, test_input, reason = run([tools["fence-gen"]] + words)
        if code != 0:
            fail("%s: fence-gen fails: %s" % (name, reason))
        about = ["family: " + words[0], "seed: " + words[1]] + (["trees: " + words[2]] if len(words) > 2 else [])
        table.append(("secret/" + name, add_test(tools, os.path.join(tree, "data", "secret"), name, test_input, about)))
    margins.write_table(os.path.join(args.out, "margins.txt"), table)
    try:
        outputs.add(os.path.join(args.out, "output-cases"), run, tools, os.path.join(tree, "data", "sample"), sample)
    except ValueError as e:
        fail(str(e))

    validator = os.path.join(tree, "input_validators", "fence-validate-input")
    copy_sources(validator, ["tools/fence_validate_input.cc", "tools/forest_text.h", "tools/forest_text.cc",
                             "fence/tree_limit.h"])
    copy(os.path.join(PACKAGE, "build-input-validator"), os.path.join(validator, "build"), executable=True)

    validator = os.path.join(tree, "output_validators", "fence-validator")
    if not os.path.exists(os.path.join(ROOT, "frontends", "fence_validator.cc")):
        fail("no frontends/fence_validator.cc")
    # The validator's front end, the front ends' shared code, the problem and
    # every part of framework/ with the Linux platform layer; the other front
    # ends' mains stay out. The folders are taken whole, so that a file or a
    # folder added to them comes along.
    copy_sources(validator, ["frontends/fence_validator.cc", "frontends/*.h", "framework/**/*.h",
                             "framework/**/*.cc", "fence/*.h", "fence/*.cc"], exclude=other_system)
    for shared in glob.glob(os.path.join(ROOT, "frontends", "*.cc")):
        if not os.path.basename(shared).startswith("fence_"):
            copy_sources(validator, [os.path.relpath(shared, ROOT)])
    copy(os.path.join(PACKAGE, "build-output-validator"), os.path.join(validator, "build"), executable=True)

    for source in sorted(glob.glob(os.path.join(PACKAGE, "submissions", "*", "*"))):
        relative = os.path.relpath(source, PACKAGE)
        copy(source, os.path.join(tree, relative), executable=source.endswith(".py"))

    archive = os.path.join(args.out, NAME + ".zip")
    if os.path.exists(archive):
        os.remove(archive)
    make_zip(tree, archive)


if __name__ == "__main__":
    main()
