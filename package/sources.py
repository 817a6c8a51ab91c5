"""The sources one program of the tree needs, found from its includes: the
headers its main file reaches, and the source files that implement them,
with those files' includes in turn. X.cc implements X.h; a source file with
no header of its own name (more of one header's functions, or one operating
system's side of it) implements every header of its folder that it
includes. Other programs' main files and the sources for another operating
system than Linux are left out."""

import os
import re

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
OTHER_SYSTEMS = re.compile(r"_windows\.cc$")


def includes(root, relative):
    """The files of the tree that a file includes, relative to root: a bare
    name is found beside the including file first, as the compiler finds it."""
    with open(os.path.join(root, relative), encoding="utf-8") as f:
        names = INCLUDE.findall(f.read())
    found = []
    for name in names:
        beside = os.path.normpath(os.path.join(os.path.dirname(relative), name))
        for candidate in (beside, name):
            if os.path.isfile(os.path.join(root, candidate)):
                found.append(candidate)
                break
    return found


def all_sources(root):
    for directory, subdirectories, files in os.walk(root):
        subdirectories[:] = sorted(d for d in subdirectories if not d.startswith(".") and not d.startswith("build")
                                   and d not in ("tests", "package", "bench"))
        for name in sorted(files):
            if name.endswith(".cc") and not OTHER_SYSTEMS.search(name):
                yield os.path.relpath(os.path.join(directory, name), root)


MAIN = re.compile(r"^int main\(", re.MULTILINE)


def needed(root, main):
    """Every file (relative to root) that `main` needs, main included, sorted."""
    implements = {}
    for source in all_sources(root):
        with open(os.path.join(root, source), encoding="utf-8") as f:
            if MAIN.search(f.read()):
                continue
        own = source[:-3] + ".h"
        if os.path.exists(os.path.join(root, own)):
            implements[source] = [own]
        else:
            folder = os.path.dirname(source)
            implements[source] = [h for h in includes(root, source) if os.path.dirname(h) == folder]
    files = set()
    pending = [main]
    while pending:
        path = pending.pop()
        if path in files:
            continue
        files.add(path)
        pending += includes(root, path)
        pending += [source for source, headers in implements.items() if path in headers]
    return sorted(files)
