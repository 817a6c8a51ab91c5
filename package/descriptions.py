"""The description of each test (NAME.desc, which DOMjudge shows the jury
beside the test): its family, seed and size, and what it is for, both as
fence-gen tells them (`fence-gen --families`), so that the families are
listed in one place, the generator."""

import subprocess


def families(fence_gen):
    """{family: (what it makes, what it is for)} as fence-gen lists them.
    Raises ValueError unless every family has both."""
    result = subprocess.run([fence_gen, "--families"], capture_output=True, text=True, stdin=subprocess.DEVNULL)
    if result.returncode != 0:
        raise ValueError("fence-gen --families fails (exit %d): %s" % (result.returncode, result.stderr.strip()))
    table = {}
    for line in result.stdout.splitlines():
        fields = line.split("\t")
        if len(fields) != 5 or not all(f.strip() for f in fields):
            raise ValueError("fence-gen --families: a family without its size, shape or purpose: %r" % line)
        table[fields[0]] = (fields[3], fields[4])
    if not table:
        raise ValueError("fence-gen --families lists no family")
    return table


def describe(family, seed, trees, table):
    """The lines of a test's description: what it is and what it is for,
    from the table of families()."""
    if family not in table:
        raise ValueError("no family %s in fence-gen" % family)
    shape, purpose = table[family]
    what = "%s, seed %s, %d %s: %s" % (family, seed, trees, "tree" if trees == 1 else "trees", shape)
    return [what, "For: " + purpose]


def describe_sample(source, trees):
    return ["the sample of the statement (%s), %d trees" % (source, trees),
            "For: the example the statement explains"]
