#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora from the end-to-end fixtures.

    make_seeds.py DIR   ->  DIR/check/*  DIR/numbers/*
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import cases  # noqa: E402

SEPARATOR = b"\n~~~\n"


def main():
    out = sys.argv[1]
    for sub in ("check", "numbers"):
        os.makedirs(os.path.join(out, sub), exist_ok=True)
    count = 0
    tokens = set()
    for case in cases.all_cases():
        files = [case.files[k] for k in ("in", "out", "ans")]
        # Only cases whose three files are contents; the markers (a missing
        # file, a directory, a FIFO, a loop) have no bytes to seed with.
        if not all(isinstance(f, (str, bytes)) for f in files):
            continue
        data = [cases.cp(f) for f in files]
        if max(len(d) for d in data) > 100000:
            continue
        for with_result in (b"", SEPARATOR + b"\x01"):
            with open(os.path.join(out, "check", "seed-%04d" % count), "wb") as f:
                f.write(SEPARATOR.join(data) + with_result)
            count += 1
        for d in data:
            tokens.update(t for t in d.split() if len(t) <= 300)
    for i, token in enumerate(sorted(tokens)):
        with open(os.path.join(out, "numbers", "seed-%04d" % i), "wb") as f:
            f.write(token)


if __name__ == "__main__":
    main()
