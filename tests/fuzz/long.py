#!/usr/bin/env python3
"""Runs every fuzz target side by side until each has had a stated CPU time.

    long.py BUILD SEEDS CPU_SECONDS FORKS [FLAG...]

Each target runs in libFuzzer's fork mode with FORKS workers, in rounds that
resume from its corpus (BUILD/corpus/NAME, kept between runs) until the CPU
time of the target and all its workers, as the kernel counts it, reaches
CPU_SECONDS: a busy machine stretches the wall time, never shortens the
fuzzing. A finding (BUILD/findings/NAME-*) stops that target and fails the
run. At the end the final corpus of each target is run once more to measure
its coverage (with the seeds), and the figures are printed and kept in BUILD/long/summary.txt.
"""

import math
import os
import re
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))

# The target, its dictionary and its seeds (check's seeds serve the page too).
TARGETS = (
    ("check", "check.dict", "check"),
    ("page", "check.dict", "check"),
    ("numbers", "numbers.dict", "numbers"),
)

# A status line of fork mode: "#EXECS: cov: C ft: F corp: N ...".
STATUS = re.compile(r"^#(\d+):\s+cov: (\d+) ft: (\d+) corp: (\d+)")
# The line after a corpus has been read: "#N INITED cov: C ft: F corp: N/SIZE".
INITED = re.compile(r"INITED cov: (\d+) ft: (\d+) corp: (\d+)/(\S+)")


class Target:
    def __init__(self, name, build, seeds, dictionary):
        self.name = name
        self.binary = os.path.join(build, "tests", "fuzz", name + "-fuzzer")
        self.corpus = os.path.join(build, "corpus", name)
        self.seeds = seeds
        self.dictionary = os.path.join(HERE, dictionary)
        self.findings = os.path.join(build, "findings", name + "-")
        self.log = os.path.join(build, "long", name + ".log")
        self.cpu = 0.0
        self.executions = 0
        self.rounds = 0
        self.status = 0
        self.wall = 0.0

    def command(self, forks, seconds, flags):
        return [self.binary, "-fork=%d" % forks, "-max_total_time=%d" % seconds,
                "-artifact_prefix=" + self.findings, "-dict=" + self.dictionary,
                *flags, self.corpus, self.seeds]

    def run(self, budget, forks, flags):
        start = time.monotonic()
        with open(self.log, "ab") as log:
            while self.cpu < budget and self.status == 0:
                seconds = max(10, math.ceil((budget - self.cpu) / forks) + 1)
                log.write(b"=== round %d: %d s of %d workers\n" % (self.rounds + 1, seconds, forks))
                log.flush()
                process = subprocess.Popen(self.command(forks, seconds, flags),
                                           stdout=log, stderr=subprocess.STDOUT)
                # wait4's usage covers the target and every worker it has reaped.
                _, status, usage = os.wait4(process.pid, 0)
                process.returncode = os.waitstatus_to_exitcode(status)
                self.cpu += usage.ru_utime + usage.ru_stime
                self.rounds += 1
                self.status = process.returncode
                self.executions += last_executions(self.log)
        self.wall = time.monotonic() - start


def last_executions(path):
    """The executions of the last round in the log, from its last status line."""
    executions = 0
    with open(path, "rb") as log:
        for raw in log:
            line = raw.decode("utf-8", "replace")
            if line.startswith("=== round"):
                executions = 0
            match = STATUS.match(line)
            if match:
                executions = int(match.group(1))
    return executions


def coverage(target):
    """Coverage, features, entries and size of the final corpus with its seeds."""
    result = subprocess.run([target.binary, "-runs=0", target.corpus, target.seeds],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
    for line in result.stdout.decode("utf-8", "replace").splitlines():
        match = INITED.search(line)
        if match:
            return match.groups()
    return ("?", "?", "?", "?")


def main():
    build, seeds, budget, forks, *flags = sys.argv[1:]
    budget, forks = float(budget), int(forks)
    os.makedirs(os.path.join(build, "long"), exist_ok=True)
    os.makedirs(os.path.join(build, "findings"), exist_ok=True)
    targets = [Target(name, build, os.path.join(seeds, seed), dictionary)
               for name, dictionary, seed in TARGETS]
    threads = []
    for target in targets:
        os.makedirs(target.corpus, exist_ok=True)
        thread = threading.Thread(target=target.run, args=(budget, forks, flags))
        thread.start()
        threads.append(thread)
    for thread in threads:
        thread.join()
    lines = ["%-8s %9s %8s %6s %13s %6s %7s %8s %9s  %s" % (
        "target", "CPU s", "wall s", "rounds", "executions", "cov", "ft", "corpus", "size", "exit")]
    for target in targets:
        cov, ft, entries, size = coverage(target)
        lines.append("%-8s %9.0f %8.0f %6d %13d %6s %7s %8s %9s  %d" % (
            target.name, target.cpu, target.wall, target.rounds, target.executions,
            cov, ft, entries, size, target.status))
    findings = sorted(os.listdir(os.path.join(build, "findings")))
    lines.append("findings: %s" % (" ".join(findings) if findings else "none"))
    summary = "\n".join(lines) + "\n"
    with open(os.path.join(build, "long", "summary.txt"), "w") as f:
        f.write(summary)
    sys.stdout.write(summary)
    return 1 if findings or any(t.status for t in targets) else 0


if __name__ == "__main__":
    sys.exit(main())
