#!/usr/bin/env python3
"""The include boundaries that no include path can hold, read from the
sources themselves:

- no include climbs out of its folder: a quoted or angled name with a ".."
  component, an absolute name or a backslash is refused in every C and C++
  file of the tree, the tests' included;
- no part but the platform layer includes an operating-system header: the
  parts (each folder whose CMakeLists.txt makes a fence_library) include
  the C++ standard library (without <filesystem>), the compiler's
  intrinsics and the parts' own headers, nothing else; only the folder of
  the library `platform` may include more. The tests, the fuzz targets and
  the benchmark drive processes themselves and are no part.

    includes.py [--root DIR]

Prints one line per problem, "path:line: reason", and exits 1 when there
is any; 0 otherwise. An include whose name a macro computes cannot be
checked and is refused too.
"""

import argparse
import os
import re
import sys

# The C++ standard library's headers, with the C headers it keeps.
STANDARD = set("""
    algorithm any array atomic barrier bit bitset cassert ccomplex cctype cerrno cfenv cfloat charconv chrono
    cinttypes ciso646 climits clocale cmath codecvt compare complex concepts condition_variable coroutine
    csetjmp csignal cstdalign cstdarg cstdbool cstddef cstdint cstdio cstdlib cstring ctgmath ctime cuchar
    cwchar cwctype deque exception execution expected flat_map flat_set format forward_list fstream
    functional future generator initializer_list iomanip ios iosfwd iostream istream iterator latch limits
    list locale map mdspan memory memory_resource mutex new numbers numeric optional ostream print queue
    random ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span spanstream
    sstream stack stacktrace stdexcept stdfloat stop_token streambuf string string_view strstream
    syncstream system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility
    valarray variant vector version
    assert.h complex.h ctype.h errno.h fenv.h float.h inttypes.h iso646.h limits.h locale.h math.h
    setjmp.h signal.h stdalign.h stdarg.h stdbool.h stddef.h stdint.h stdio.h stdlib.h string.h tgmath.h
    time.h uchar.h wchar.h wctype.h
""".split())
# Standard, but the file system itself: the platform layer's to reach.
STANDARD_BUT_SYSTEM = {"filesystem"}
# The compiler's own vector instructions (SSE2's emmintrin.h and the like).
INTRINSICS = re.compile(r"[a-z0-9]*intrin\.h|arm_neon\.h|arm_acle\.h")

SOURCE = re.compile(r"\.(c|cc|cpp|cxx|h|hh|hpp)$")
DIRECTIVE = re.compile(r"^\s*(?:#|%:)\s*(include|include_next|import)\b\s*(.*)$")
HAS_INCLUDE = re.compile(r"__has_include(?:_next)?\s*\(\s*(<[^>]*>|\"[^\"]*\")\s*\)")
PLAIN_NAME = re.compile(r"^(<[^>]*>|\"[^\"]*\")")
# A string or character literal (kept), or a comment (blanked).
LITERAL_OR_COMMENT = re.compile(r"(\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*')|//[^\n]*|/\*.*?\*/", re.DOTALL)
LIBRARY = re.compile(r"^\s*fence_library\(\s*([\w-]+)", re.MULTILINE)


def logical_lines(text):
    """(number of its first line, text) of each logical line: comments
    blanked (a block comment keeps its line ends), continued lines joined."""
    text = LITERAL_OR_COMMENT.sub(lambda m: m.group(1) or " " + "\n" * m.group(0).count("\n"), text)
    lines, start, pending = [], 1, ""
    for number, line in enumerate(text.split("\n"), 1):
        if not pending:
            start = number
        if line.endswith("\\"):
            pending += line[:-1]
            continue
        lines.append((start, pending + line))
        pending = ""
    if pending:
        lines.append((start, pending))
    return lines


def included(text):
    """(line number, name as written, e.g. "<vector>") of every include."""
    found = []
    for number, line in logical_lines(text):
        directive = DIRECTIVE.match(line)
        if directive:
            argument = directive.group(2).strip()
            name = PLAIN_NAME.match(argument)
            found.append((number, name.group(1) if name else argument))
        elif line.lstrip().startswith(("#", "%:")):
            found += [(number, name) for name in HAS_INCLUDE.findall(line)]
    return found


def climbs(name):
    inner = name[1:-1]
    return inner.startswith("/") or "\\" in inner or ".." in inner.split("/") or re.match(r"[A-Za-z]:", inner)


def system_header(name):
    if not name.startswith("<"):
        return False
    inner = name[1:-1]
    return inner in STANDARD_BUT_SYSTEM or not (inner in STANDARD or INTRINSICS.fullmatch(inner))


def parts(root):
    """The folders of the parts (relative to root), and that of the
    platform layer."""
    folders, platform = set(), None
    for directory, subdirectories, files in walk(root):
        if "CMakeLists.txt" in files:
            with open(os.path.join(directory, "CMakeLists.txt"), encoding="utf-8") as f:
                libraries = LIBRARY.findall(f.read())
            if libraries:
                relative = os.path.relpath(directory, root)
                folders.add(relative)
                if "platform" in libraries:
                    platform = relative
    return folders, platform


def walk(root):
    """os.walk of the source tree, without hidden folders and build trees
    (a folder holding a CMakeCache.txt), whatever their names."""
    for directory, subdirectories, files in os.walk(root):
        subdirectories[:] = sorted(d for d in subdirectories if not d.startswith(".") and
                                   not os.path.exists(os.path.join(directory, d, "CMakeCache.txt")))
        yield directory, subdirectories, sorted(files)


def problems(root):
    folders, platform = parts(root)
    found = []
    for directory, _, files in walk(root):
        relative_dir = os.path.relpath(directory, root)
        in_part = relative_dir in folders
        for name in files:
            if not SOURCE.search(name):
                continue
            path = os.path.join(directory, name)
            shown = os.path.relpath(path, root)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for number, header in included(text):
                if not PLAIN_NAME.match(header):
                    found.append(f"{shown}:{number}: an include whose name is computed ({header}) cannot be checked")
                elif climbs(header):
                    found.append(f"{shown}:{number}: {header} climbs out of {relative_dir}/: include a part's "
                                 "header by its path from the top of the tree")
                elif in_part and relative_dir != platform and system_header(header):
                    found.append(f"{shown}:{number}: {header} is outside what a part may include (the C++ "
                                 f"standard library but <filesystem>): the operating system is {platform}/'s")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    args = parser.parse_args()
    root = os.path.normpath(args.root)
    folders, platform = parts(root)
    if platform is None:
        print(f"includes.py: no fence_library(platform ...) below {root}", file=sys.stderr)
        return 2
    found = problems(root)
    for line in found:
        print(line)
    print(f"includes: {len(found)} problem(s) in the parts {', '.join(sorted(folders))} and the rest of the tree")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
