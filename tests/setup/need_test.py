#!/usr/bin/env python3
"""setup/need.sh against stand-ins for dpkg-query, id and apt-get, so that
nothing is installed: what it looks up, what it installs and what it says,
for each way a make target can meet its packages.

    need_test.py --need setup/need.sh
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

# The stand-ins log each call to calls.txt. dpkg-query knows the packages of
# $INSTALLED; id prints $UID_SHOWN; apt-get's update fails $LOCKED times
# on the lists' lock (or, with $UPDATE_FAILS, on anything else).
STANDINS = {
    "dpkg-query": """#!/bin/sh
echo "dpkg-query $*" >> "$CALLS"
for p in $INSTALLED; do [ "$p" = "$4" ] && { printf 'install ok installed'; exit 0; }; done
exit 1
""",
    "id": """#!/bin/sh
echo "$UID_SHOWN"
""",
    "apt-get": """#!/bin/sh
echo "apt-get $*" >> "$CALLS"
case " $* " in *" update "*)
  if [ -n "${UPDATE_FAILS:-}" ]; then echo "E: Failed to fetch" >&2; exit 100; fi
  n=$(cat "$CALLS.locked" 2>/dev/null || echo 0)
  if [ "$n" -lt "${LOCKED:-0}" ]; then
    echo $((n + 1)) > "$CALLS.locked"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
    exit 100
  fi ;;
esac
exit 0
""",
}
TOOLS = ("sh", "cat", "grep", "date", "mktemp", "rm", "sleep")
BUILD = "g++ cmake make"
UPDATE = "apt-get -o DPkg::Lock::Timeout=600 update"


def install(packages, wait=600):
    return f"apt-get -o DPkg::Lock::Timeout={wait} install -y --no-install-recommends {packages}"


# (what, arguments, environment, exit code, what standard error must hold or
#  None, the calls of apt-get in order, or a test of them where time decides
#  how many)
CASES = [
    ("a misspelt purpose stops before any look-up", ["build", "bogus"], {"UID_SHOWN": "0"}, 2,
     "need.sh: no such purpose: bogus", []),
    ("nothing missing", ["build", "gtest"], {"UID_SHOWN": "0", "INSTALLED": BUILD + " libgtest-dev"}, 0, None, []),
    ("missing, as another user", ["build", "manual"], {"UID_SHOWN": "1000", "INSTALLED": BUILD}, 1,
     "Install them as root with:  apt-get install man-db", []),
    ("missing, as root told not to install", ["--no-install", "build", "manual"],
     {"UID_SHOWN": "0", "INSTALLED": BUILD}, 1, "Install them as root with:  apt-get install man-db", []),
    ("missing, as root", ["build", "manual"], {"UID_SHOWN": "0", "INSTALLED": BUILD}, 0, None,
     [UPDATE, install("man-db")]),
    ("a package of two purposes installed once", ["clang", "fuzz"], {"UID_SHOWN": "0"}, 0, None,
     [UPDATE, install("clang libclang-rt-14-dev libmpfr-dev")]),
    ("the package lists locked by another update for a while", ["manual"],
     {"UID_SHOWN": "0", "LOCKED": "2", "NEED_LOCK_SECONDS": "30"}, 0, "need.sh: waiting for the package lists' lock",
     ["apt-get -o DPkg::Lock::Timeout=30 update"] * 3 + [install("man-db", 30)]),
    ("the package lists locked for longer than the wait", ["manual"],
     {"UID_SHOWN": "0", "LOCKED": "100", "NEED_LOCK_SECONDS": "2"}, 1, "Could not get lock",
     lambda calls: calls and set(calls) == {"apt-get -o DPkg::Lock::Timeout=2 update"} and len(calls) <= 4),
    ("an update that fails otherwise stops at once", ["manual"], {"UID_SHOWN": "0", "UPDATE_FAILS": "1"}, 1,
     "E: Failed to fetch", [UPDATE]),
]


def run_case(need, work, args, env, with_dpkg=True):
    bin_dir = os.path.join(work, "bin")
    os.makedirs(bin_dir)
    for name, text in STANDINS.items():
        if name == "dpkg-query" and not with_dpkg:
            continue
        path = os.path.join(bin_dir, name)
        with open(path, "w") as f:
            f.write(text)
        os.chmod(path, 0o755)
    for tool in TOOLS:
        os.symlink(shutil.which(tool), os.path.join(bin_dir, tool))
    calls = os.path.join(work, "calls.txt")
    full_env = {"PATH": bin_dir, "CALLS": calls, "TMPDIR": work, **env}
    proc = subprocess.run(["sh", need] + args, env=full_env, capture_output=True, text=True, timeout=60)
    logged = open(calls).read().splitlines() if os.path.exists(calls) else []
    return proc, logged


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--need", required=True)
    need = os.path.abspath(parser.parse_args().need)
    failures = []
    for what, args, env, code, said, apt_calls in CASES:
        with tempfile.TemporaryDirectory(prefix="fence-need-") as work:
            proc, logged = run_case(need, work, args, env)
        apt = [c for c in logged if c.startswith("apt-get ")]
        problems = []
        if proc.returncode != code:
            problems.append(f"exit {proc.returncode}, expected {code}")
        if said is not None and said not in proc.stderr.splitlines() and said not in proc.stderr:
            problems.append(f"standard error without {said!r}")
        if not (apt_calls(apt) if callable(apt_calls) else apt == apt_calls):
            problems.append(f"apt-get calls {apt}, expected {apt_calls}")
        if code == 2 and logged:
            problems.append(f"looked up {logged}")
        if problems:
            failures.append(f"{what}: " + "; ".join(problems) + f"\n    stderr: {proc.stderr!r}")
    # Without dpkg (not Debian) there is nothing to tell: silence, exit 0,
    # but a misspelt purpose is still an error.
    for args, code in ((["build", "manual"], 0), (["bogus"], 2)):
        with tempfile.TemporaryDirectory(prefix="fence-need-") as work:
            proc, logged = run_case(need, work, args, {"UID_SHOWN": "0"}, with_dpkg=False)
        if proc.returncode != code or logged or (code == 0 and proc.stderr):
            failures.append(f"without dpkg, {args}: exit {proc.returncode}, calls {logged}, stderr {proc.stderr!r}")
    print("".join(f"FAILED {failure}\n" for failure in failures) +
          f"need_test: {len(CASES) + 2 - len(failures)} of {len(CASES) + 2} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
