#!/usr/bin/env python3
"""includes.py against small trees, one file each beside the parts'
CMakeLists.txt: each include that crosses a boundary, however it is spelt,
must be reported at its line; each that crosses none must pass.

    includes_test.py --check includes.py
"""

import argparse
import os
import subprocess
import sys
import tempfile

PARTS = {"fence": "fence", "framework/core": "core", "framework/platform": "platform", "view": "view",
         "frontends": "protocols", "tools": "setter"}

# (what, file, its text, the reason expected at line 2, or None: it passes)
CASES = [
    ("a climb from the problem into the platform layer", "fence/judging.cc",
     '// x\n#include "../framework/platform/platform.h"\n', "climbs out of fence/"),
    ("a climb within the platform layer's own folder", "framework/platform/platform_linux.cc",
     '// x\n#include "../core/reader.h"\n', "climbs out of framework/platform/"),
    ("a climb from a test", "tests/reset_test.cc", '// x\n#include "../fence/judging.h"\n', "climbs out of tests/"),
    ("a climb in angle brackets", "view/view_page.cc", "// x\n#include <../fence/forest.h>\n", "climbs out"),
    ("an absolute name", "view/view_page.cc", '// x\n#include "/usr/include/unistd.h"\n', "climbs out"),
    ("unistd.h in fence-view's run", "view/view_run.cc", "// x\n#include <unistd.h>\n", "<unistd.h> is outside"),
    ("fcntl.h in a front end", "frontends/fence_check.cc", "// x\n#include <fcntl.h>\n", "<fcntl.h> is outside"),
    ("sys/stat.h in the core", "framework/core/reader.cc", "// x\n#include <sys/stat.h>\n", "<sys/stat.h> is outside"),
    ("windows.h in a tool", "tools/fence_gen.cc", "// x\n#include <windows.h>\n", "<windows.h> is outside"),
    ("dirent.h in a header", "fence/forest.h", "// x\n#include <dirent.h>\n", "<dirent.h> is outside"),
    ("filesystem, standard but the file system", "view/view_run.cc", "// x\n#include <filesystem>\n",
     "<filesystem> is outside"),
    ("poll.h, not in any list of names", "frontends/start.cc", "// x\n#include <poll.h>\n", "<poll.h> is outside"),
    ("spaces around the hash", "view/view_run.cc", "// x\n  #  include   <unistd.h>\n", "<unistd.h>"),
    ("a comment before the name", "view/view_run.cc", "// x\n#include /* why */ <unistd.h>\n", "<unistd.h>"),
    ("the digraph of the hash", "view/view_run.cc", "// x\n%:include <unistd.h>\n", "<unistd.h>"),
    ("the name on a continued line", "view/view_run.cc", "// x\n#include \\\n  <unistd.h>\n", "<unistd.h>"),
    ("include_next", "view/view_run.cc", "// x\n#include_next <unistd.h>\n", "<unistd.h>"),
    ("__has_include", "view/view_run.cc", "// x\n#if __has_include(<unistd.h>)\n#endif\n", "<unistd.h>"),
    ("a name a macro computes", "view/view_run.cc", "// x\n#include SYSTEM_HEADER\n", "cannot be checked"),
    ("after a block comment of two lines", "view/view_run.cc", "/* a\n*/ #include <unistd.h>\n", "<unistd.h>"),
    # What stays allowed.
    ("the platform layer's own headers", "framework/platform/platform_linux.cc",
     "// x\n#include <unistd.h>\n#include <sys/stat.h>\n#include <windows.h>\n", None),
    ("a test driving processes", "tests/reset_test.cc", "// x\n#include <unistd.h>\n", None),
    ("the standard library", "fence/judging.cc",
     "// x\n#include <vector>\n#include <cstdio>\n#include <string.h>\n#include <charconv>\n", None),
    ("the compiler's intrinsics", "framework/core/reader.cc", "// x\n#include <emmintrin.h>\n", None),
    ("another part's public header and one of its own", "view/view_run.cc",
     '// x\n#include "framework/platform/platform.h"\n#include "view_page.h"\n', None),
    ("a name with dots that do not climb", "view/view_page.cc", '// x\n#include "view/page..v2.h"\n', None),
    ("an include in a line comment", "view/view_run.cc", "// x\n// #include <unistd.h>\n", None),
    ("an include in a block comment", "view/view_run.cc", "/* x\n#include <unistd.h>\n*/\n", None),
    ("an include in a string", "view/view_run.cc", '// x\nconst char* s = "#include <unistd.h>";\n', None),
]


def lay_out(root, path, text):
    for folder, library in PARTS.items():
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        with open(os.path.join(root, folder, "CMakeLists.txt"), "w") as f:
            f.write(f"fence_library({library} SOURCES x.cc PUBLIC_HEADERS x.h)\n")
    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
    with open(os.path.join(root, path), "w") as f:
        f.write(text)
    # A build tree inside the source tree is no part of it.
    os.makedirs(os.path.join(root, "out", "single"))
    open(os.path.join(root, "out", "CMakeCache.txt"), "w").close()
    with open(os.path.join(root, "out", "single", "check.cpp"), "w") as f:
        f.write("#include <unistd.h>\n#include \"../x.h\"\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", required=True)
    args = parser.parse_args()
    failures = []
    for what, path, text, reason in CASES:
        with tempfile.TemporaryDirectory(prefix="fence-includes-") as root:
            lay_out(root, path, text)
            run = subprocess.run([sys.executable, args.check, "--root", root], capture_output=True, text=True,
                                 timeout=60)
        lines = [line for line in run.stdout.splitlines() if not line.startswith("includes: ")]
        if reason is None:
            good = run.returncode == 0 and not lines
        else:
            good = run.returncode == 1 and len(lines) == 1 and lines[0].startswith(path + ":2: ") and reason in lines[0]
        if not good:
            failures.append(f"{what}: exit {run.returncode}\n    {run.stdout}{run.stderr}".rstrip())
    for failure in failures:
        print("FAILED " + failure)
    print(f"includes_test: {len(CASES) - len(failures)} of {len(CASES)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
