#!/usr/bin/env python3
"""End-to-end tests of the problem setter's tools, run as a problem setter
and a judging system run them: exit codes, standard output and the one-line
reasons on standard error.

    run.py --build BUILD_DIR --version VERSION

It also runs every program's --version, where the command line has room
for one.
"""

import argparse
import os
import subprocess
import sys
import tempfile

FAMILIES = ["random", "extreme", "line", "coincident", "hull", "inside", "ties", "exact", "single", "largest",
            "near-miss", "near-fit"]

SOLVE_USAGE = b"usage: fence-solve [--margins] [<input file> | -]\n"

# fence-validate-input: (what, standard input, exit code, standard error).
VALIDATOR_CASES = [
    ("valid", b"2\n0 0 7 3\n3 4 1 10\n", 42, b""),
    ("valid at the limits", b"1\n-10000 10000 10000 0\n", 42, b""),
    ("empty file", b"", 43, b"empty input\n"),
    ("count above 14", b"15\n", 43, b"line 1: column 1: n is 15, outside 1..14\n"),
    ("fewer trees than n", b"2\n0 0 7 3\n", 43, b"line 3: end of the input, expected tree 2 of 2\n"),
    ("range", b"1\n0 0 7 10001\n", 43, b"line 2: column 7: wood is 10001, outside 0..10000\n"),
    ("separator", b"1\n0  0 7 3\n", 43, b"line 2: column 3: two spaces in a row\n"),
    ("line end", b"1\r\n0 0 7 3\r\n", 43, b"line 1: column 2: CR before the line end (lines must end with LF alone)\n"),
    ("final line end", b"1\n0 0 7 3", 43, b"line 2: no LF at the end of the input\n"),
    ("leading zero", b"1\n0 00 7 3\n", 43, b"line 2: column 3: leading zero in 00\n"),
    ("sign", b"1\n+1 0 7 3\n", 43, b"line 2: column 1: plus sign before a number\n"),
    ("trailing data", b"1\n0 0 7 3\n0\n", 43, b"line 3: data after the last tree\n"),
    ("binary bytes", b"1\n0 0 7 3\x00\n", 43,
     b"line 2: column 8: expected a space or the line end after 3, found byte 0x00\n"),
    # Longer than any valid input: the first rule broken before the cut, or
    # else the length; never a complaint that only the cut makes.
    ("a huge input", b"1\n0 0 7 3\n" + b"9" * 100000, 43, b"line 3: data after the last tree\n"),
    ("a huge input whose first byte is wrong", b"x" * 100000, 43,
     b"line 1: column 1: expected a digit, found 'x'\n"),
    # A number too long to quote whole: its first digits and its length.
    ("a wood of 70,000 digits", b"1\n0 0 7 " + b"9" * 70000 + b"\n", 43,
     b"line 2: column 7: wood is " + b"9" * 32 + b"... (65528 bytes), outside 0..10000\n"),
    ("a huge input whose first lines are right", b"14\n" + b"0 0 7 3\n" * 14 + b"\n" * 100000, 43,
     b"line 16: data after the last tree\n"),
]


class Suite:
    def __init__(self, build):
        self.tool = {t: os.path.join(build, t) for t in ("fence-gen", "fence-solve", "fence-validate-input", "fence-check",
                                                         "fence-validator", "fence-cms-checker", "fence-exit-code-checker",
                                                         "fence-dmoj-checker", "fence-view")}
        self.failures = []
        self.passed = 0

    def expect(self, what, condition, detail=""):
        if condition:
            self.passed += 1
        else:
            self.failures.append("%s %s" % (what, detail))

    def run(self, name, args=(), stdin=b""):
        return subprocess.run([self.tool[name], *args], input=stdin, capture_output=True, timeout=60)


def validator(s):
    for what, stdin, code, stderr in VALIDATOR_CASES:
        r = s.run("fence-validate-input", stdin=stdin)
        s.expect("fence-validate-input: " + what, (r.returncode, r.stdout, r.stderr) == (code, b"", stderr),
                 "got %d %r %r" % (r.returncode, r.stdout, r.stderr))
    # A standard input that cannot be read is no verdict on the test.
    with tempfile.TemporaryDirectory() as folder:
        fd = os.open(folder, os.O_RDONLY)
        try:
            r = subprocess.run([s.tool["fence-validate-input"]], stdin=fd, capture_output=True, timeout=60)
        finally:
            os.close(fd)
    s.expect("fence-validate-input: a folder as standard input is a failure, not an invalid test",
             (r.returncode, r.stdout, r.stderr) == (1, b"", b"cannot read standard input\n"), repr(r))
    # Flags that judging systems pass are ignored.
    r = subprocess.run([s.tool["fence-validate-input"], "--flag", "x"], input=VALIDATOR_CASES[0][1], capture_output=True)
    s.expect("fence-validate-input: arguments are ignored", r.returncode == 42)


def solver(s, work):
    forest = b"2\n0 0 7 3\n3 4 1 10\n"
    answer = b"Cut these trees: 2\nExtra wood: 10.000000000\n"
    path = os.path.join(work, "two.in")
    with open(path, "wb") as f:
        f.write(forest)
    for what, args, stdin in [("from a file", [path], b""), ("from standard input", [], forest)]:
        r = s.run("fence-solve", args, stdin)
        s.expect("fence-solve " + what, (r.returncode, r.stdout, r.stderr) == (0, answer, b""), repr(r))
    # Read as the checker reads a test input: its messages, the file's name
    # in parentheses ("-" for standard input).
    failures = [
        ("a missing file", [os.path.join(work, "missing.in")], b"",
         b"fence-solve: cannot open " + os.fsencode(os.path.join(work, "missing.in")) + b"\n", 1),
        ("a malformed input", [], b"1 0 0 x 0", "fence-solve: Вместо \"x\" ожидалось целое число (-)\n".encode(), 1),
        ("a short input", [], b"2 0 0 1 1", "fence-solve: Неожиданный конец файла, ожидалось целое число (-)\n".encode(), 1),
        ("the data ends at byte 26", [], b"2 0 0 1 1 5\x1a 0 1 1",
         "fence-solve: Неожиданный конец файла, ожидалось целое число (-)\n".encode(), 1),
        ("a number beyond 16 bits", [], b"1 0 0 1 32768",
         "fence-solve: Слишком большое число (ожидалось Integer) (-)\n".encode(), 1),
        ("more than 14 trees", [], b"15", "fence-solve: Слишком много деревьев (больше 14) (-)\n".encode(), 1),
        ("no cut that fits", [], b"2 0 0 1 -1 1 0 1 -1", b"fence-solve: no cut leaves enough wood for the fence\n", 1),
        ("two files", [path, path], b"", b"fence-solve: more than one input file\n" + SOLVE_USAGE, 2),
        ("an unknown option", ["--fast"], b"", b"fence-solve: unknown option --fast\n" + SOLVE_USAGE, 2),
    ]
    # What the checker accepts, fence-solve accepts: signs, leading zeros,
    # any white space, a negative n as no tree, the data ending at byte 26.
    for what, stdin, out in [
        ("signs and leading zeros", b"+2\r\n-0 00 +7 3\t3 4 1 010", answer),
        ("a negative count", b"-3 garbage", b"Cut these trees:\nExtra wood: 0.000000000\n"),
        ("byte 26 ends the data", b"2 0 0 7 3 3 4 1 10\x1a trailing", answer),
    ]:
        r = s.run("fence-solve", [], stdin)
        s.expect("fence-solve reads " + what, (r.returncode, r.stdout, r.stderr) == (0, out, b""), repr(r))
    margins = (b"Optimum: 2\nOptimum fits by: 1.000000e+01\nNearest better cut: nothing\n"
               b"Better cut misses by: 1.000000e+01\nNearest tie: none\nNearest tie gap: none\nPromise of 1e-06: kept\n")
    r = s.run("fence-solve", ["--margins", path])
    s.expect("fence-solve --margins", (r.returncode, r.stdout, r.stderr) == (0, margins, b""), repr(r))
    # A parallelogram of sides (196, 268) and (-598, 777), its fence
    # 2625.00000073, and one tree outside with wood 2625: cut, it misses by
    # 7.3e-7, inside the promise; with wood 2624 it misses by 1 and more.
    parallelogram = b"5 0 0 9000 0 196 268 9000 0 -402 1045 9000 0 -598 777 9000 0 5000 5000 1 "
    r = s.run("fence-solve", ["--margins"], parallelogram + b"2625")
    s.expect("fence-solve --margins: a broken promise",
             b"Nearest tie: 5\nNearest tie gap: 7.310527e-07\nPromise of 1e-06: broken\n" in r.stdout, repr(r))
    r = s.run("fence-solve", ["--margins"], parallelogram + b"2624")
    s.expect("fence-solve --margins: the promise kept",
             b"Nearest better cut: 5\nBetter cut misses by: 1.000001e+00\n" in r.stdout and
             r.stdout.endswith(b"Promise of 1e-06: kept\n"), repr(r))
    for what, args, stdin, stderr, code in failures:
        r = s.run("fence-solve", args, stdin)
        s.expect("fence-solve: " + what, (r.returncode, r.stdout, r.stderr) == (code, b"", stderr), repr(r))


def generator(s, work):
    for family in FAMILIES:
        for seed in range(20):
            r = s.run("fence-gen", [family, str(seed)])
            again = s.run("fence-gen", [family, str(seed)])
            what = "fence-gen %s %d" % (family, seed)
            s.expect(what + " is deterministic", r.returncode == 0 and r.stdout == again.stdout and r.stderr == b"")
            v = s.run("fence-validate-input", stdin=r.stdout)
            s.expect(what + " is valid", v.returncode == 42, v.stderr.decode())
            # The reference solution's answer is accepted by the checker.
            test, out = os.path.join(work, "test.in"), os.path.join(work, "test.ans")
            with open(test, "wb") as f:
                f.write(r.stdout)
            with open(out, "wb") as f:
                f.write(s.run("fence-solve", [test]).stdout)
            c = s.run("fence-check", [test, out, out])
            s.expect(what + ": fence-check accepts fence-solve's answer", c.returncode == 0 and c.stdout.startswith(b"ok "),
                     c.stdout.decode("cp866"))
    r = s.run("fence-gen", ["line", "3", "7"])
    s.expect("fence-gen: the size given", r.stdout.startswith(b"7\n") and r.stdout.count(b"\n") == 8)
    families = b", ".join(f.encode() for f in FAMILIES)
    for what, args, stderr in [
        ("unknown family", ["forest", "1"], b"fence-gen: unknown family forest (families: " + families + b")\n"),
        ("bad seed", ["random", "-1"], b"fence-gen: the seed must be a whole number from 0 to 2^64 - 1\n"),
        ("a seed with letters after its digits", ["random", "12abc"],
         b"fence-gen: the seed must be a whole number from 0 to 2^64 - 1\n"),
        ("a seed beyond 2^64 - 1", ["random", "18446744073709551616"],
         b"fence-gen: the seed must be a whole number from 0 to 2^64 - 1\n"),
        ("n with letters after its digits", ["random", "1", "3x"], b"fence-gen: n must be a whole number from 1 to 14\n"),
        ("bad n", ["random", "1", "0"], b"fence-gen: n must be a whole number from 1 to 14\n"),
        ("n the family cannot make", ["hull", "1", "2"], b"fence-gen: family hull makes 3..14 trees, not 2\n"),
    ]:
        r = s.run("fence-gen", args)
        s.expect("fence-gen: " + what, (r.returncode, r.stdout, r.stderr) == (2, b"", stderr), repr(r))
    r = s.run("fence-gen")
    s.expect("fence-gen: usage", r.returncode == 2 and r.stderr.startswith(b"usage: fence-gen <family> <seed> [<n>]\n")
             and all(f.encode() in r.stderr for f in FAMILIES))
    # Every family listed once, in the usage's order, with its sizes, what it
    # makes and a purpose, which the package's test descriptions take.
    r = s.run("fence-gen", ["--families"])
    rows = [line.split(b"\t") for line in r.stdout.splitlines()]
    s.expect("fence-gen --families: every family, in order", (r.returncode, r.stderr) == (0, b"") and
             [row[0] for row in rows] == [f.encode() for f in FAMILIES], repr(r))
    for row in rows:
        s.expect("fence-gen --families: %s has its sizes, shape and purpose" % row[0].decode(),
                 len(row) == 5 and row[1].isdigit() and row[2].isdigit() and int(row[1]) <= int(row[2])
                 and all(field.strip() for field in row[3:]), repr(row))
    r = s.run("fence-gen", ["--families", "1"])
    s.expect("fence-gen: --families beside other arguments is a wrong command line", r.returncode == 2 and
             r.stdout == b"", repr(r))


def versions(s, version):
    """--version alone prints the program's name and the project's version;
    with anything else beside it, the program works as without it.
    fence-check's command line is fixed: there it is a wrong command line."""
    for name in ("fence-validator", "fence-cms-checker", "fence-exit-code-checker", "fence-dmoj-checker", "fence-view",
                 "fence-solve", "fence-gen", "fence-validate-input"):
        r = s.run(name, ["--version"])
        s.expect(name + " --version", (r.returncode, r.stdout, r.stderr) == (0, ("%s %s\n" % (name, version)).encode(), b""),
                 repr(r))
    # --help alone: the usage and every option, in English, on standard output.
    for name, options in (("fence-validator", []), ("fence-cms-checker", []), ("fence-exit-code-checker", []),
                          ("fence-dmoj-checker", []), ("fence-view", ["--svg", "--index"]),
                          ("fence-solve", ["--margins"]), ("fence-gen", ["--families"]),
                          ("fence-validate-input", [])):
        r = s.run(name, ["--help"])
        missing = [o for o in ["--help", "--version"] + options if o.encode() not in r.stdout]
        s.expect(name + " --help", (r.returncode, r.stderr) == (0, b"") and r.stdout.startswith(b"usage: " + name.encode())
                 and r.stdout.isascii() and not missing, "%r, missing %s" % (r, missing))
    r = s.run("fence-check", ["--help"])
    s.expect("fence-check --help: the usage line, exit 5", r.returncode == 5 and b"--help" not in r.stdout, repr(r))
    r = s.run("fence-gen", ["--version", "1"])
    s.expect("fence-gen: --version among other arguments is a family name", r.returncode == 2 and b"--version" in r.stderr,
             repr(r))
    r = s.run("fence-check", ["--version"])
    s.expect("fence-check --version: the usage line, exit 5",
             r.returncode == 5 and r.stdout.startswith("ОШИБКА".encode("cp866")) and version.encode() not in r.stdout,
             repr(r))
    r = s.run("fence-validate-input", ["--version", "1"], stdin=VALIDATOR_CASES[0][1])
    s.expect("fence-validate-input: --version among other arguments is an ignored flag",
             (r.returncode, r.stdout) == (42, b""), repr(r))


def closed_output(s, work):
    """A standard output that cannot take the text, a pipe whose reader has
    gone or a full disk: the reason on standard error and exit 1, never
    death by a signal."""
    forest = os.path.join(work, "two.in")
    with open(forest, "wb") as f:
        f.write(b"2\n0 0 7 3\n3 4 1 10\n")
    for name, args, reason in [
            ("fence-gen", ["random", "1"], b"fence-gen: cannot write to standard output\n"),
            ("fence-gen", ["--version"], b"fence-gen: cannot write to standard output\n"),
            ("fence-solve", [forest], b"fence-solve: cannot write the answer\n"),
            ("fence-solve", ["--version"], b"fence-solve: cannot write the version\n")]:
        reader, writer = os.pipe()
        os.close(reader)
        try:
            r = subprocess.run([s.tool[name], *args], stdout=writer, stderr=subprocess.PIPE, timeout=60)
        finally:
            os.close(writer)
        s.expect(f"{name} {' '.join(args)}: standard output a closed pipe", (r.returncode, r.stderr) == (1, reason),
                 repr(r))
        if os.path.exists("/dev/full"):
            with open("/dev/full", "wb") as full:
                r = subprocess.run([s.tool[name], *args], stdout=full, stderr=subprocess.PIPE, timeout=60)
            s.expect(f"{name} {' '.join(args)}: standard output on /dev/full", (r.returncode, r.stderr) == (1, reason),
                     repr(r))
    # A name's bytes shown as the other programs show them: no escape code or
    # line end of a file name reaches the terminal.
    name = os.path.join(work, "a\x1b[31m\nb.in")
    r = s.run("fence-solve", [name])
    s.expect("fence-solve: a missing file's name with ESC and LF",
             (r.returncode, r.stderr) == (1, "fence-solve: cannot open ".encode() + os.fsencode(work) +
                                          "/a←[31m◙b.in\n".encode()), repr(r))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    s = Suite(args.build)
    with tempfile.TemporaryDirectory() as work:
        versions(s, args.version)
        validator(s)
        solver(s, work)
        generator(s, work)
        closed_output(s, work)
    for f in s.failures:
        print("FAIL", f)
    print("%d passed, %d failed" % (s.passed, len(s.failures)))
    return 1 if s.failures else 0


if __name__ == "__main__":
    sys.exit(main())
