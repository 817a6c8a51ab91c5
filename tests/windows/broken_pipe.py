#!/usr/bin/env python3
"""The Windows programs with standard input from a real anonymous pipe whose
writer has closed (made by pipe-stdin.exe with CreatePipe): the end of its
data must read as the end of the file, not as a read fault.

    broken_pipe.py --runner "wine" --build build-windows
"""

import argparse
import os
import shlex
import subprocess
import sys
import tempfile

TWO = b"2\n0 0 7 3\n3 4 1 10\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runner", default="")
    parser.add_argument("--build", required=True)
    options = parser.parse_args()
    build = os.path.abspath(options.build)
    harness = os.path.join(build, "tests", "pipe-stdin.exe")
    failed = 0
    with tempfile.TemporaryDirectory(prefix="fence-pipe-") as work:
        def path(name, data=None):
            p = os.path.join(work, name)
            if data is not None:
                with open(p, "wb") as f:
                    f.write(data)
            return p

        feedback = path("feedback")
        os.mkdir(feedback)
        cases = [
            # (what, data on the pipe, program and arguments, exit code, standard output, file and its bytes)
            ("fence-validator: an accepted output", b"2\n10\n",
             ["fence-validator.exe", path("in", TWO), path("ans", b"2"), feedback], 42, b"",
             (os.path.join(feedback, "judgemessage.txt"), "ok Срублено деревьев: 1\n".encode())),
            ("fence-validator: an output cut short", b"2\n",
             ["fence-validator.exe", path("in"), path("ans"), feedback], 43, b"",
             (os.path.join(feedback, "judgemessage.txt"),
              "PE Неверный формат вывода Неожиданный конец файла, ожидалось вещественное число\n".encode())),
            ("fence-validator: an empty pipe", b"",
             ["fence-validator.exe", path("in"), path("ans"), feedback], 43, b"",
             (os.path.join(feedback, "judgemessage.txt"), "WA Неверный ответ Забор построить нельзя\n".encode())),
            ("fence-solve: the test input", TWO, ["fence-solve.exe"], 0,
             b"Cut these trees: 2\r\nExtra wood: 10.000000000\r\n", None),
        ]
        for what, data, command, exit_code, stdout, written in cases:
            command = [os.path.join(build, command[0])] + command[1:]
            proc = subprocess.run(shlex.split(options.runner) + [harness, path("pipe", data)] + command,
                                  capture_output=True, timeout=120)
            problems = []
            if proc.returncode != exit_code:
                problems.append(f"exit {proc.returncode}, expected {exit_code}; stderr {proc.stderr[-300:]!r}")
            # The console may translate line ends: compared without CR.
            if proc.stdout.replace(b"\r\n", b"\n") != stdout.replace(b"\r\n", b"\n"):
                problems.append(f"stdout {proc.stdout!r}, expected {stdout!r}")
            if written is not None:
                try:
                    with open(written[0], "rb") as f:
                        first = f.read().split(b"\n")[0] + b"\n"
                except OSError:
                    first = None
                if first != written[1]:
                    problems.append(f"{os.path.basename(written[0])} begins {first!r}, expected {written[1]!r}")
            print(("FAIL " if problems else "ok   ") + what + "".join("\n  " + p for p in problems))
            failed += bool(problems)
    print(f"broken pipe: {len(cases) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
