#!/usr/bin/env python3
"""The end-to-end runner's handling of a start that wine fails: run.py is run
with a stand-in for wine that fails one given start as wine's loader does
(its message on standard error, exit 1, the program never run) and runs the
program itself otherwise. The case must fail naming wine's message, never as
a wrong verdict, and must not be run again.

    wine_failure_test.py --checker build/fence-check --driver build/tests/framework-driver
                         --validator build/fence-validator --cms build/fence-cms-checker
"""

import argparse
import os
import subprocess
import sys
import tempfile

RUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run.py")
CASE = "a digit ends the label"  # a verdict row: console, result file, validator, cms
MESSAGE = "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018"
# What wine's process once wrote as it ended, the program's output complete.
LD_SO = "Inconsistency detected by ld.so: dl-fini.c: 87: _dl_fini: Assertion `ns != LM_ID_BASE || i == nloaded' failed!"

FAKE_WINE = """#!/bin/sh
# Counts its starts; fails the one numbered FAIL_AT as wine's loader does.
count=$(( $(cat "$STARTS" 2>/dev/null || echo 0) + 1 ))
echo $count > "$STARTS"
if [ "$count" = "$FAIL_AT" ]; then
  echo "$MESSAGE" >&2
  exit 1
fi
exec "$@"
"""

# (start that fails, wine's message, exit of run.py, starts expected, the program named, lines expected)
ROWS = [
    (0, MESSAGE, 0, 4, None, ["end-to-end: 4 passed, 0 failed"]),
    (1, MESSAGE, 1, 1, "checker", ["end-to-end: 0 passed, 1 failed"]),
    (2, MESSAGE, 1, 2, "checker", ["end-to-end: 1 passed, 1 failed"]),
    (3, MESSAGE, 1, 3, "validator", ["end-to-end: 2 passed, 1 failed"]),
    (4, MESSAGE, 1, 4, "cms", ["end-to-end: 3 passed, 1 failed"]),
    (3, LD_SO, 1, 3, "validator", ["end-to-end: 2 passed, 1 failed"]),
]


def main():
    parser = argparse.ArgumentParser()
    for name in ("checker", "driver", "validator", "cms"):
        parser.add_argument("--" + name, required=True)
    options = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory(prefix="fence-wine-") as work:
        fake = os.path.join(work, "wine")
        with open(fake, "w") as f:
            f.write(FAKE_WINE)
        os.chmod(fake, 0o755)
        for row, (fail_at, message, exit_code, starts, program, lines) in enumerate(ROWS):
            counter = os.path.join(work, f"starts-{row}")
            env = dict(os.environ, STARTS=counter, FAIL_AT=str(fail_at), MESSAGE=message)
            proc = subprocess.run([sys.executable, RUN, "--runner", fake, "--platform", "windows", "-k", CASE,
                                   "--checker", options.checker, "--driver", options.driver,
                                   "--validator", options.validator, "--cms", options.cms],
                                  env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            out = proc.stdout.decode("utf-8", "replace")
            with open(counter) as f:
                started = int(f.read())
            expected = list(lines)
            if program:
                expected += [f"FAIL {CASE}\n", f"wine failed to run {os.path.basename(getattr(options, program))} (exit 1): {message}\n"]
            problems = [f"no {line!r}" for line in expected if line not in out]
            if proc.returncode != exit_code:
                problems.append(f"exit {proc.returncode}, expected {exit_code}")
            if started != starts:
                problems.append(f"{started} starts, expected {starts}")
            if program and ("[console]" in out or "[result file]" in out or "[validator]" in out or "[cms]" in out):
                problems.append("a check of the program's verdict failed")
            if problems:
                failures.append(f"start {fail_at} failing with {message[:40]!r}: " + "; ".join(problems) + "\n" + out)
    for failure in failures:
        print("FAIL " + failure)
    print(f"wine failures: {len(ROWS) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
