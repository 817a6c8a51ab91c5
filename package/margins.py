"""The margins of each test: how near its cuts come to fitting, as
fence-solve --margins measures them. Each test's description gets them,
the build folder a table of all, and a test that breaks the statement's
promise (no fence within 1e-6 of its wood unless equal) is refused.
"""

import subprocess

from archive import PackageError

# The figures of fence-solve --margins that a description and the table show.
SHOWN = ("Better cut misses by", "Optimum fits by", "Nearest tie gap")


def measure(fence_solve, name, test_input):
    """The figures of fence-solve --margins for a test, by name; refuses a
    test that breaks the promise (raises PackageError with the reason)."""
    result = subprocess.run([fence_solve, "--margins"], input=test_input, capture_output=True)
    if result.returncode != 0:
        raise PackageError(name, "fence-solve --margins fails: %s" % result.stderr.decode(errors="replace").strip())
    figures = {}
    for line in result.stdout.decode().splitlines():
        key, _, value = line.partition(": ")
        figures[key] = value
    promise = [k for k in figures if k.startswith("Promise of ")]
    if not promise or figures[promise[0]] != "kept":
        raise PackageError(name, "breaks the promise: the cut %s comes within %s of its wood"
                           % (figures.get("Nearest tie"), figures.get("Nearest tie gap")))
    return figures


def description_lines(figures):
    """The margins as lines of a test's .desc."""
    return ["margins: a better cut misses by %s; the optimum fits by %s; nearest tie %s"
            % tuple(figures[k] for k in SHOWN)]


def write_table(files, path, rows):
    """The table of every test's margins: rows of (test name, figures)."""
    lines = ["%-28s %14s %14s %14s\n" % ("test", "better misses", "optimum fits", "nearest tie")]
    lines += ["%-28s %14s %14s %14s\n" % ((name,) + tuple(figures[k] for k in SHOWN)) for name, figures in rows]
    files.write(path, "".join(lines).encode())
    return path
