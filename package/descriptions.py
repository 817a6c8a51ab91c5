"""The description of each test (NAME.desc, which DOMjudge shows the jury
beside the test): its family, seed and size, and what it is for."""

import re
import subprocess

# What each family of fence-gen is there to catch.
PURPOSE = {
    "random": "the general case, checked against the reference solution",
    "extreme": "overflow in sums and products at the limits of the input",
    "line": "a fence around trees on one line, which goes out and back (twice the outer distance)",
    "coincident": "trees at one point, which make one corner and may be cut apart",
    "hull": "every standing tree a corner: a hull that drops or repeats a corner",
    "inside": "trees inside the fence, which add nothing to its length",
    "ties": "the count of trees that decides between cuts of equal value",
    "exact": "wood exactly equal to the fence, where a strict comparison or a slack fails",
    "single": "the smallest forest: nothing needs to be cut",
    "largest": "the most trees, for the time of a search over every cut",
}


def family_lines(fence_gen):
    """fence-gen's own line for each family, from its usage text."""
    result = subprocess.run([fence_gen], capture_output=True, text=True)
    lines = {}
    for line in (result.stdout + result.stderr).splitlines():
        words = line.split(None, 1)
        if line.startswith("  ") and len(words) == 2:
            lines[words[0]] = re.sub(r"\s*\(n [0-9.]+\)$", "", words[1].strip())
    return lines


def describe(family, seed, trees, shape):
    """The lines of a test's description: what it is and what it is for."""
    what = "%s, seed %s, %d %s" % (family, seed, trees, "tree" if trees == 1 else "trees")
    lines = [what + (": " + shape if shape else "")]
    if family in PURPOSE:
        lines.append("For: " + PURPOSE[family])
    return lines


def describe_sample(source, trees):
    return ["the sample of the statement (%s), %d trees" % (source, trees),
            "For: the example the statement explains"]
