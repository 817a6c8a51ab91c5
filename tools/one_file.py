#!/usr/bin/env python3
"""Writes a one-file program (the checker, the input validator): the sources
of the programs CMake builds, with every header of the tree they include, as
one C++17 file that includes only the standard library and the operating
system's headers.

    one_file.py --sources LIST --out check.cpp [--kind checker|input-validator]
                [--depfile check.cpp.d] [--version VERSION]

LIST, which CMake writes, has one entry a line, for each target in turn:
    target NAME          the target whose entries follow
    include DIR          a directory where its quoted includes are looked up
    source COND PATH     a source of it, kept where the preprocessor
                         condition COND (no white space in it) holds
                         ("1" for always)
A quoted include is looked up beside the including file, then in the
include directories of the target whose source included it. In the output
every header comes once, before the sources, in the order the sources first
include it; each source follows, under its condition. Text
literals "..."_cp866 become their code page 866 bytes, so the compile-time
conversion (C++20), found as the header that defines that literal, is left
out. With --version, FENCE_CHECK_VERSION is defined as VERSION at the top (the
version that --version shows), unless the judge's command defines it.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
PRAGMA_ONCE = re.compile(r"^\s*#\s*pragma\s+once\s*$")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"_cp866\b')
DEFINES_LITERAL = re.compile(r'\boperator\s*""\s*_cp866\b')
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'", "0": "\0"}


class GenerationError(Exception):
    pass


def read_sources_list(path):
    """(condition, source path, include directories) of every source."""
    sources, includes = [], None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split(None, 2)
            if not words:
                continue
            if words[0] == "target" and len(words) == 2:
                includes = []
            elif words[0] == "include" and len(words) == 2 and includes is not None:
                includes.append(os.path.normpath(words[1]))
            elif words[0] == "source" and len(words) == 3 and includes is not None:
                sources.append((words[1], os.path.realpath(words[2].strip()), includes))
            else:
                raise GenerationError(f"{path}:{number}: not an entry: {line.strip()}")
    return sources


def unescape(text, where):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\":
            if text[i + 1] not in ESCAPES:
                raise GenerationError(f"{where}: an escape the one file cannot convert: \\{text[i + 1]}")
            out.append(ESCAPES[text[i + 1]])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def cp866_literal(match, where):
    """The literal as a string_view of its code page 866 bytes: printable
    ASCII as it is, every other byte as a three-digit octal escape (which
    the next character cannot extend)."""
    text = unescape(match.group(1), where)
    try:
        data = text.encode("cp866")
    except UnicodeEncodeError as e:
        raise GenerationError(f"{where}: {text[e.start]!r} has no code page 866 byte")
    body = "".join(chr(b) if 0x20 <= b < 0x7F and b not in b'"\\?' else "\\%03o" % b for b in data)
    return f'std::string_view("{body}", {len(data)}) /* {match.group(0)} */'


class OneFile:
    def __init__(self, sources):
        self.sources = sources
        self.includes = []    # those of the source being read
        self.read = []        # every file read, for the depfile
        self.emitted = set()  # headers already in the output
        self.left_out = set()  # headers that define the literal
        self.out = []

    def lines_of(self, path):
        self.read.append(path)
        with open(path, encoding="utf-8") as f:
            return f.read().splitlines()

    def resolve(self, name, including):
        for directory in [os.path.dirname(including)] + self.includes:
            candidate = os.path.join(directory, name)
            if os.path.isfile(candidate):
                # A header the build links under another name is still one header.
                return os.path.realpath(candidate)
        raise GenerationError(f"{including}: \"{name}\" is in none of the include directories")

    def emit_headers(self, path):
        """The headers that the file includes, each before its first user."""
        for line in self.lines_of(path):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = self.resolve(match.group(1), path)
            if header in self.emitted:
                continue
            self.emitted.add(header)
            self.emit_headers(header)
            lines = self.lines_of(header)
            if any(DEFINES_LITERAL.search(line) for line in lines):
                self.left_out.add(header)
                continue
            self.emit_body(header, lines)

    def emit_body(self, path, lines):
        self.out.append(f"// ---- {self.shown(path)}")
        for number, line in enumerate(lines, 1):
            if INCLUDE.match(line) or PRAGMA_ONCE.match(line):
                continue
            where = f"{self.shown(path)}:{number}"
            self.out.append(LITERAL.sub(lambda m: cp866_literal(m, where), line))

    def shown(self, path):
        """The path from the tree's top: the deepest folder that holds every
        source."""
        top = os.path.commonpath([os.path.dirname(p) for _, p, _ in self.sources])
        return os.path.relpath(path, top).replace(os.sep, "/")

    def generate(self):
        for _, path, includes in self.sources:
            self.includes = includes
            self.emit_headers(path)
        for condition, path, _ in self.sources:
            lines = self.lines_of(path)
            if condition != "1":
                self.out.append(f"#if {condition}")
            self.emit_body(path, lines)
            if condition != "1":
                self.out.append(f"#endif  // {condition}")
        return "\n".join(self.out) + "\n"


HEADERS = {
    "checker": """\
// The fence problem's checker as one file, generated from the fence-check
// sources; do not edit it, regenerate it (make single). C++17 or later; any
// compiler of the standard library. One macro chooses the judge's protocol:
//
// (none)  check <input> <output> <answer>: exit 0 accepted, 1 wrong answer,
//         2 presentation error, 3 checker failure, 7 partial credit (points
//         P on standard error); the verdict line in UTF-8 on standard error
//         (Polygon, Codeforces, Yandex.Contest). With -DEJUDGE, ejudge's
//         codes (0 OK, 5 wrong answer, 4 presentation error, 6 check
//         failed); with -DHUSTOJ, the jury's answer second (spj <input>
//         <answer> <output>).
// -DCMS   CMS's checker: check <input> <correct output> <contestant's
//         output>; the score on standard output, the message on standard
//         error, a checker failure exits with 5.
// -DPACKAGE_FORMAT  the problem package format's output validator
//         (DOMjudge, Kattis, BAPCtools, Hydro's kattis checker type):
//         check <input> <answer> <feedback dir> < output; exit 42 accepted,
//         43 rejected, 5 judge error; judgemessage.txt and teammessage.txt
//         (no figure of the jury's) in the feedback folder.
// -DDMOJ  DMOJ's bridged checker of type coci: check <input> <output>
//         <answer>; the exit codes above; the verdict in English with no
//         figure of the jury's on standard output, which DMOJ shows as the
//         feedback; a checker failure also says there what failed.
#if defined(CMS) + defined(PACKAGE_FORMAT) + defined(DMOJ) > 1
#error "Define at most one of CMS, PACKAGE_FORMAT and DMOJ: each chooses a protocol."
#endif
""",
    "input-validator": """\
// The fence problem's input validator as one file, generated from the
// fence-check sources; do not edit it, regenerate it (make single). C++20 or
// later; any compiler of the standard library.
//
// validate-input [arguments...] < input: exit 42 when the test input keeps
// the statement's format and limits, 43 with a one-line reason on standard
// error when it does not.
""",
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--sources", required=True, help="the list CMake writes")
    parser.add_argument("--out", required=True)
    parser.add_argument("--kind", choices=sorted(HEADERS), default="checker", help="what the file is, for its comment")
    parser.add_argument("--depfile", help="a Makefile rule naming every file read")
    parser.add_argument("--version", help="the version that --version shows, as the tree's build names it")
    args = parser.parse_args()
    if args.version is not None and not re.fullmatch(r"[0-9A-Za-z.+~-]+", args.version):
        sys.exit(f"one_file.py: not a version: {args.version!r}")
    try:
        one = OneFile(read_sources_list(args.sources))
        version = (f'#ifndef FENCE_CHECK_VERSION\n#define FENCE_CHECK_VERSION "{args.version}"\n#endif\n'
                   if args.version else "")
        text = HEADERS[args.kind] + version + one.generate()
        leftover = [n for n, line in enumerate(text.splitlines(), 1)
                    if "_cp866" in re.sub(r"/\*.*?\*/", "", line)]
        if leftover:
            raise GenerationError(f"a _cp866 literal left unconverted at line {leftover[0]} of the output")
    except (GenerationError, OSError) as e:
        sys.exit(f"one_file.py: {e}")
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)
    if args.depfile:
        with open(args.depfile, "w", encoding="utf-8") as f:
            f.write(args.out + ": " + " ".join(p.replace(" ", "\\ ") for p in sorted(set(one.read))) + "\n")


if __name__ == "__main__":
    main()
