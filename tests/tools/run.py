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

FAMILIES = ["random", "extreme", "line", "coincident", "hull", "inside", "ties", "exact", "single", "largest"]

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
    ("a huge input", b"1\n0 0 7 3\n" + b"9" * 100000, 43, b"more than 65536 bytes\n"),
]


class Suite:
    def __init__(self, build):
        self.tool = {t: os.path.join(build, t) for t in ("fence-gen", "fence-solve", "fence-validate-input", "fence-check",
                                                         "fence-validator", "fence-cms-checker", "fence-view")}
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
    failures = [
        ("a missing file", [os.path.join(work, "missing.in")], b"",
         b"fence-solve: cannot open " + os.fsencode(os.path.join(work, "missing.in")) + b"\n", 1),
        ("a malformed input", [], b"1 0 0 x 0", b"fence-solve: standard input: \"x\" is not a decimal integer\n", 1),
        ("a short input", [], b"2 0 0 1 1", b"fence-solve: standard input: end of the input after 5 numbers\n", 1),
        ("no cut that fits", [], b"2 0 0 1 -1 1 0 1 -1",
         b"fence-solve: standard input: no cut leaves enough wood for the fence\n", 1),
        ("two files", [path, path], b"", b"usage: fence-solve [<input file>]\n", 2),
    ]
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
        ("bad n", ["random", "1", "0"], b"fence-gen: n must be a whole number from 1 to 14\n"),
        ("n the family cannot make", ["hull", "1", "2"], b"fence-gen: family hull makes 3..14 trees, not 2\n"),
    ]:
        r = s.run("fence-gen", args)
        s.expect("fence-gen: " + what, (r.returncode, r.stdout, r.stderr) == (2, b"", stderr), repr(r))
    r = s.run("fence-gen")
    s.expect("fence-gen: usage", r.returncode == 2 and r.stderr.startswith(b"usage: fence-gen <family> <seed> [<n>]\n")
             and all(f.encode() in r.stderr for f in FAMILIES))


def versions(s, version):
    """--version alone prints the program's name and the project's version;
    with anything else beside it, the program works as without it.
    fence-check's command line is fixed: there it is a wrong command line."""
    for name in ("fence-validator", "fence-cms-checker", "fence-view", "fence-solve", "fence-gen"):
        r = s.run(name, ["--version"])
        s.expect(name + " --version", (r.returncode, r.stdout, r.stderr) == (0, ("%s %s\n" % (name, version)).encode(), b""),
                 repr(r))
    r = s.run("fence-gen", ["--version", "1"])
    s.expect("fence-gen: --version among other arguments is a family name", r.returncode == 2 and b"--version" in r.stderr,
             repr(r))
    r = s.run("fence-check", ["--version"])
    s.expect("fence-check --version: the usage line, exit 5",
             r.returncode == 5 and r.stdout.startswith("ОШИБКА".encode("cp866")) and version.encode() not in r.stdout,
             repr(r))
    r = s.run("fence-validate-input", ["--version"], stdin=VALIDATOR_CASES[0][1])
    s.expect("fence-validate-input: --version is one of the ignored flags", (r.returncode, r.stdout) == (42, b""), repr(r))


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
    for f in s.failures:
        print("FAIL", f)
    print("%d passed, %d failed" % (s.passed, len(s.failures)))
    return 1 if s.failures else 0


if __name__ == "__main__":
    sys.exit(main())
