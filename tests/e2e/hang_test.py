"""The end-to-end runner against a program that never ends: every case it
reaches fails by name, killed at the runner's timeout, and the table goes on
to the next case and to its summary."""
import argparse
import os
import re
import subprocess
import sys
import tempfile


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--run", required=True, help="the end-to-end runner, run.py")
    options = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="fence-hang-") as work:
        hang = os.path.join(work, "hang")
        with open(hang, "w") as f:
            f.write("#!/bin/sh\nexec sleep 600\n")
        os.chmod(hang, 0o755)
        # The usage rows: several cases of the checker alone.
        proc = subprocess.run([sys.executable, options.run, "--checker", hang, "--driver", hang, "--timeout", "0.5",
                               "-k", "usage line"], capture_output=True, text=True, timeout=120)
    out = proc.stdout
    failed = re.findall(r"^FAIL (.+)$", out, re.M)
    summary = re.search(r"^end-to-end: (\d+) passed, (\d+) failed$", out, re.M)
    problems = []
    if proc.returncode != 1:
        problems.append(f"exit {proc.returncode}, not 1")
    if len(failed) < 2:
        problems.append(f"{len(failed)} failed rows: the table did not go on past a hung case")
    if any("usage line" not in name for name in failed):
        problems.append("a failed row without its case's name")
    if out.count("killed") != len(failed):
        problems.append("not every failed row says its program was killed")
    if not summary or summary.groups() != ("0", str(len(failed))):
        problems.append("no summary that counts every hung case as failed")
    if problems:
        print("\n".join(problems) + "\n--- runner's output\n" + out + proc.stderr)
        return 1
    print(f"hang: {len(failed)} hung cases failed by name, the table went on")
    return 0


if __name__ == "__main__":
    sys.exit(main())
