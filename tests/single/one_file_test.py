#!/usr/bin/env python3
"""tools/one_file.py on a small tree of its own: every header once however
it is reached (beside its user, or linked under another name in an include
directory), each source under its condition, text literals as their code
page 866 bytes, the literal's own header left out; and the errors: an
include found nowhere, a character without a code page 866 byte.

    one_file_test.py
"""

import os
import subprocess
import sys
import tempfile

GENERATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "one_file.py")


def generate(files, entries):
    """The generator's exit code and output (or error) on a tree of `files`."""
    with tempfile.TemporaryDirectory() as work:
        for name, text in files.items():
            os.makedirs(os.path.join(work, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(work, name), "w", encoding="utf-8") as f:
                f.write(text)
        os.makedirs(os.path.join(work, "include", "lib"))
        os.symlink(os.path.join(work, "lib", "a.h"), os.path.join(work, "include", "lib", "a.h"))
        with open(os.path.join(work, "list"), "w") as f:
            f.write(entries.format(work=work))
        run = subprocess.run([sys.executable, GENERATOR, "--sources", os.path.join(work, "list"),
                              "--out", os.path.join(work, "out.cpp")], capture_output=True, text=True)
        if run.returncode != 0:
            return run.returncode, run.stderr
        with open(os.path.join(work, "out.cpp"), encoding="utf-8") as f:
            return 0, f.read()


TREE = {
    "lib/a.h": "#pragma once\n#include \"lit.h\"\nint a();\n",
    "lib/lit.h": "#pragma once\nconstexpr int operator\"\"_cp866(const char*, unsigned long);\n",
    "lib/a.cc": "#include \"a.h\"\n#include <cstdio>\nint a() { return \"Да\\r\\n\"_cp866.size(); }\n",
    "lib/posix.cc": "#include \"lib/a.h\"\nint b() { return 1; }\n",
}
LIST = ("target lib\ninclude {work}/include\nsource 1 {work}/lib/a.cc\n"
        "source !defined(_WIN32) {work}/lib/posix.cc\n")


def main():
    failures = []
    code, out = generate(TREE, LIST)
    lines = out.splitlines()
    expected = [
        (code == 0, f"exit {code}: {out}"),
        (out.count("int a();") == 1, "the header, reached by two names, not once"),
        ("operator\"\"_cp866" not in out, "the literal's header is in the output"),
        ('std::string_view("\\204\\240\\015\\012", 4)' in out, "the literal not as its bytes"),
        ("#include <cstdio>" in lines and not any('#include "' in line for line in lines), "the includes"),
        (not any("#pragma once" in line for line in lines), "#pragma once left"),
        (lines.index("#if !defined(_WIN32)") < lines.index("int b() { return 1; }") <
         lines.index("#endif  // !defined(_WIN32)"), "the source not under its condition"),
        (lines.index("int a();") < lines.index("// ---- a.cc"), "a header after a source"),
    ]
    failures += [what for ok, what in expected if not ok]
    for name, tree, error in (
            ("an include found nowhere", dict(TREE, **{"lib/a.cc": "#include \"nowhere.h\"\n"}),
             '"nowhere.h" is in none of the include directories'),
            ("a character without a code page 866 byte",
             dict(TREE, **{"lib/a.cc": "#include \"a.h\"\nauto x = \"Ω\"_cp866;\n"}), "has no code page 866 byte")):
        code, message = generate(tree, LIST)
        if code == 0 or error not in message:
            failures.append(f"{name}: exit {code}, {message!r}")
    for f in failures:
        print("FAIL " + f)
    print(f"one_file.py: {len(expected) + 2 - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
