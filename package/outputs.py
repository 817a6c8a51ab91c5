"""Outputs that the output validator must judge, beside the tests: on the
sample's forest, outputs it must reject (data/invalid_output/) and unusual
ones it must accept (data/valid_output/), each NAME.in, NAME.ans and NAME.out
as BAPCtools' bt validate reads them. The legacy layout allows only sample
and secret under data/, so they go into the 2025-09 package alone.

Each output is checked with fence-check on the way: rejected or accepted.
"""

import os

from archive import PackageError

SAMPLE = "01-forest"


def cases(n, cut, wood, better):
    """(name, output, must be accepted) for the sample's optimum `cut` (tree
    numbers), its left-over `wood` (text), the `n` trees of the forest and a
    `better` cut that does not fit."""
    listed = " ".join(cut)
    worse = sorted(set(map(int, cut)) | {min(t for t in range(1, n + 1) if str(t) not in cut)})
    off = "%.9f" % (float(wood) + 0.0101)
    return [
        ("tree_out_of_range", "%s %d\n%s\n" % (listed, n + 1, wood), False),
        ("tree_zero", "0 %s\n%s\n" % (listed, wood), False),
        ("tree_repeated", "%s %s\n%s\n" % (listed, cut[0], wood), False),
        ("letter_in_list", "%s x %s\n%s\n" % (cut[0], " ".join(cut[1:]), wood), False),
        ("wood_missing", "%s\n" % listed, False),
        ("wood_on_the_first_line", "%s %s\n" % (listed, wood), False),
        ("fence_does_not_fit", "%s\n%s\n" % (" ".join(better), "0"), False),
        ("worse_cut", "%s\n%s\n" % (" ".join(map(str, worse)), wood), False),
        ("wood_off_by_more_than_a_hundredth", "%s\n%s\n" % (listed, off), False),
        ("labels", "Trees to cut: %s\nLeft over: %s\n" % (listed, wood), True),
        ("crlf", "%s\r\n%s\r\n" % (listed, wood), True),
        ("any_order", "%s\n%s\n" % (" ".join(reversed(cut)), wood), True),
        ("blank_lines_before_the_wood", "%s\n\n\n%s\n" % (listed, wood), True),
        ("exponent", "%s\n%.9fe1\n" % (listed, float(wood) / 10), True),
        ("wood_off_by_less_than_a_hundredth", "%s\n%.9f\n" % (listed, float(wood) - 0.0099), True),
        ("no_label_no_final_line_end", "%s\n%s" % (listed, wood), True),
    ]


def add(files, out, run, tools, sample_dir, margins):
    """Writes OUT/data/invalid_output/ and OUT/data/valid_output/ from the
    sample in `sample_dir` and its margins; returns OUT."""
    with open(os.path.join(sample_dir, SAMPLE + ".in"), "rb") as f:
        test_input = f.read()
    with open(os.path.join(sample_dir, SAMPLE + ".ans"), "rb") as f:
        answer = f.read()
    lines = answer.decode().splitlines()
    cut = lines[0].split(":", 1)[1].split()
    wood = lines[1].split(":", 1)[1].strip()
    n = int(test_input.split()[0])
    better = margins["Nearest better cut"].split()
    for name, output, accepted in cases(n, cut, wood, better):
        directory = os.path.join(out, "data", "valid_output" if accepted else "invalid_output")
        paths = [os.path.join(directory, name + e) for e in (".in", ".ans", ".out")]
        for path, data in zip(paths, (test_input, answer, output.encode())):
            files.write(path, data)
        code, verdict, _ = run([tools["fence-check"], paths[0], paths[2], paths[1]])
        if (code == 0) != accepted or code not in (0, 1, 2):
            raise PackageError(paths[2], "fence-check %s it: %s" % ("rejects" if accepted else "does not reject",
                                                                   verdict.decode("cp866", "replace").strip()))
    return out
