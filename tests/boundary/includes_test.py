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

# Headers that no part but the platform layer may include, each met in
# another part: the operating system's, <filesystem> (standard, but the file
# system itself), and one in no list of names.
SYSTEM_HEADERS = [("view/view_run.cc", "unistd.h"), ("frontends/fence_check.cc", "fcntl.h"),
                  ("framework/core/reader.cc", "sys/stat.h"), ("tools/fence_gen.cc", "windows.h"),
                  ("fence/forest.h", "dirent.h"), ("view/view_run.cc", "filesystem"), ("frontends/start.cc", "poll.h")]
# Includes that climb out of their folder, from a part, from the platform
# layer and from a test.
CLIMBS = [("fence/judging.cc", '"../framework/platform/platform.h"'), ("framework/platform/platform_linux.cc",
          '"../core/reader.h"'), ("tests/reset_test.cc", '"../fence/judging.h"'),
          ("view/view_page.cc", "<../fence/forest.h>"), ("view/view_page.cc", '"/usr/include/unistd.h"')]
# Other spellings of an include of <unistd.h> in view/, each still an include.
SPELLINGS = ["  #  include   <unistd.h>", "#include /* why */ <unistd.h>", "%:include <unistd.h>",
             "#include \\\n  <unistd.h>", "#include_next <unistd.h>", "#if __has_include(<unistd.h>)\n#endif"]
# What stays allowed, and where.
ALLOWED = [("framework/platform/platform_linux.cc", "#include <unistd.h>\n#include <sys/stat.h>\n#include <windows.h>"),
           ("tests/reset_test.cc", "#include <unistd.h>"),
           ("fence/judging.cc", "#include <vector>\n#include <cstdio>\n#include <string.h>\n#include <charconv>"),
           ("framework/core/reader.cc", "#include <emmintrin.h>"),
           ("view/view_run.cc", '#include "framework/platform/platform.h"\n#include "view_page.h"'),
           ("view/view_page.cc", '#include "view/page..v2.h"'),
           ("view/view_run.cc", "// #include <unistd.h>"),
           ("view/view_run.cc", '/* x */ const char* s = "#include <unistd.h>";')]

# (what, file, its text, what the one problem reported at line 2 holds, or
# None where the file passes)
CASES = ([(f"<{h}> in {f}", f, f"// x\n#include <{h}>\n", f"<{h}> is outside") for f, h in SYSTEM_HEADERS] +
         [(f"{name} in {f}", f, f"// x\n#include {name}\n", "climbs out of " + os.path.dirname(f) + "/")
          for f, name in CLIMBS] +
         [(f"spelt {line!r}", "view/view_run.cc", f"// x\n{line}\n", "<unistd.h>") for line in SPELLINGS] +
         [("a name a macro computes", "view/view_run.cc", "// x\n#include SYSTEM_HEADER\n", "cannot be checked"),
          ("after a block comment of two lines", "view/view_run.cc", "/* a\n*/ #include <unistd.h>\n", "<unistd.h>"),
          ("in a block comment", "view/view_run.cc", "/* x\n#include <unistd.h>\n*/\n", None)] +
         [(f"{text!r} in {f}", f, f"// x\n{text}\n", None) for f, text in ALLOWED])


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
    print("".join(f"FAILED {failure}\n" for failure in failures) +
          f"includes_test: {len(CASES) - len(failures)} of {len(CASES)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
