#!/usr/bin/env python3
"""The table of I/O faults: every program and protocol, run on a typical
check while one system call of the platform layer fails, through the seam
of the programs built with it (FENCE_FAULTS, framework/platform/
system_linux.h), for every call of each kind that the check makes and each
error that matters for it.

First each program runs once with the calls logged (the census): the log
says what each call was for (which file, which of its openings, which
descriptor). Then, for each call of the census and each error of its kind,
the program runs again with that call failed; up to that call the run is
the census's, so the call's purpose gives the verdict the fault must end in:

- the test input, output or answer cannot be opened: the reader's rules (an
  input reads as empty; an output or answer that exists but cannot be opened,
  as here with EIO, is a checker failure naming the file);
- the opening or fstat that measures a file's length fails: "Ошибка
  открытия файла" and the name;
- a read of the test input, output or answer fails: "Ошибка чтения файла",
  with the name for the input and the answer;
- a result file, feedback file or page cannot be written or closed: the
  program's failure to deliver, and no file left half-written (also when the
  cutting of the file fails in turn, which a second fault tries);
- standard output or standard error cannot be written, or was closed when
  the program began: the protocol's rule for a lost stream (the exit code
  stays where it carries the verdict);
- an interrupted call (EINTR), one that would block (EAGAIN), a short read
  or write, a failing close of a file read: nothing changes, byte for byte.

    run.py --examples examples/ [--fence-check P] [--fence-validator P]
           [--fence-cms-checker P] [--fence-exit-code-checker P]
           [--fence-dmoj-checker P] [--fence-view P] [--one-file PROTOCOL P]...
           [-k SUBSTRING] [--jobs N]

Each case runs in a folder of its own, the files named from there, so that
cases run side by side and their pages compare whole.
"""

import argparse
import concurrent.futures
import os
import re
import shlex
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import run as e2e  # noqa: E402
from cases import cp  # noqa: E402

# The errors each call is failed with: those the system gives it, "short"
# (a read of one byte, a write of half the bytes) and "full" (a write of half
# the bytes, every later one to the descriptor failing with ENOSPC). ENOSPC
# fails only the openings that create a file.
ERRORS = {"open": ("EIO", "EACCES", "ENOSPC", "EINTR"), "read": ("EIO", "EINTR", "EAGAIN", "short"),
          "write": ("EIO", "ENOSPC", "EINTR", "EAGAIN", "short", "full"), "close": ("EIO", "ENOSPC", "EINTR"),
          "fstat": ("EIO",), "fcntl": ("EBADF",), "ftruncate": ("EIO", "EINTR"), "truncate": ("EIO", "EACCES", "EINTR"),
          "unlink": ("EIO", "EACCES"), "poll": ("EINTR", "ENOMEM"), "opendir": ("EACCES", "EIO"), "readdir": ("EIO",),
          "mkdir": ("EACCES", "ENOSPC", "EIO"), "stat": ("EACCES", "EIO"), "lstat": ("EACCES", "EIO"),
          "isatty": ("EIO",), "ioctl": ("EIO",), "nanosleep": ("EINTR",), "pipe2": ("EMFILE",),
          "posix_spawn": ("ENOMEM", "EACCES"), "waitpid": ("EINTR", "ECHILD")}
TRANSIENT = ("EINTR", "EAGAIN", "short")
# Windows: its calls, each standing for the Linux call of the same purpose,
# and its errors (no call of it is ever merely interrupted).
WINDOWS_CALLS = {"CreateFileA": "open", "ReadFile": "read", "WriteFile": "write", "CloseHandle": "close",
                 "GetFileSizeEx": "fstat", "SetFilePointer": "ftruncate", "SetEndOfFile": "ftruncate",
                 "DeleteFileA": "unlink", "FindFirstFileA": "opendir", "FindNextFileA": "readdir",
                 "CreateDirectoryA": "mkdir", "GetFileAttributesA": "stat", "CreatePipe": "pipe2",
                 "CreateProcessA": "posix_spawn", "WaitForSingleObject": "waitpid", "GetExitCodeProcess": "waitpid"}
WINDOWS_ERRORS = {"open": ("ERROR_IO_DEVICE", "ERROR_ACCESS_DENIED", "ERROR_SHARING_VIOLATION", "ERROR_DISK_FULL"),
                  "read": ("ERROR_IO_DEVICE", "short"), "write": ("ERROR_IO_DEVICE", "ERROR_DISK_FULL", "short", "full"),
                  "close": ("ERROR_IO_DEVICE",), "fstat": ("ERROR_IO_DEVICE",), "ftruncate": ("ERROR_IO_DEVICE",),
                  "unlink": ("ERROR_ACCESS_DENIED",), "opendir": ("ERROR_ACCESS_DENIED",), "readdir": ("ERROR_IO_DEVICE",),
                  "mkdir": ("ERROR_ACCESS_DENIED", "ERROR_DISK_FULL"), "stat": ("ERROR_ACCESS_DENIED",),
                  "pipe2": ("ERROR_NOT_ENOUGH_MEMORY",), "posix_spawn": ("ERROR_NOT_ENOUGH_MEMORY", "ERROR_ACCESS_DENIED"),
                  "waitpid": ("ERROR_ACCESS_DENIED",)}
WINDOWS_CUTS_FAILING = (("SetFilePointer:1:ERROR_IO_DEVICE",), ("SetEndOfFile:1:ERROR_IO_DEVICE",))
RUNNER = []        # the command put before each program (wine)
WINDOWS = False
# After a write that failed, the cutting of the file fails too: the file must
# still be left with no part of the bytes (cut by name, or removed).
CUTS_FAILING = (("ftruncate:1:EIO",), ("ftruncate:1:EINTR",), ("ftruncate:1:EIO", "truncate:1:EACCES"))
# After a closing that failed, the cut by name.
CLOSED_CUTS_FAILING = (("truncate:1:EIO",), ("truncate:1:EINTR",))
ROLES = {"in": "test input", "out": "contestant's output", "ans": "jury's answer"}
END_INT = "Неожиданный конец файла, ожидалось целое число"
NOT_READ_AGAIN = b"Could not be read again for this page."
CANNOT_WRITE = "Невозможно создать файл с результатом проверки "
NOT_STARTED = "Ошибка запуска проверки теста "


class Fixture:
    def __init__(self, name, files, verdict):
        self.name, self.files = name, files
        self.verdict = verdict                # (code, comment) of the check


def fixtures(examples):
    def sample(name):
        with open(os.path.join(examples, name), "rb") as f:
            return f.read()

    files = {"in": sample("forest.in"), "out": sample("accepted.out"), "ans": sample("forest.ans")}
    accepted = (0, cp("Срублено деревьев: 4"))
    return [
        Fixture("the sample, accepted", files, accepted),
        # More than the reader's buffer: the output is read in several blocks.
        Fixture("the sample, accepted, then 300 KB of spaces", dict(files, out=files["out"] + b" " * 300_000),
                accepted),
        # A verdict of the jury's figures, and a failure.
        Fixture("the sample, wrong answer", dict(files, out=sample("wrong-answer.out")),
                (1, cp("Решение не оптимально (можно срубить ценности 10 вместо 12)"))),
        Fixture("the sample, a weak jury answer", dict(files, ans=sample("weak.ans")),
                (5, cp("Решение лучше, чем у жюри"))),
    ]


# The protocols: how a program is called, where its verdict goes.
class Mode:
    def __init__(self, name, program, args, delivery, protocol=None, stdin=None, writes=(), tool=None):
        self.name, self.program, self.args, self.delivery = name, program, args, delivery
        self.protocol = protocol  # of an exit-code or CMS checker: exit-code, ejudge, hustoj, cms
        self.stdin = stdin        # key of the file on standard input
        self.writes = writes      # keys of the files it writes
        self.tool = tool          # of a setter's tool: what its faults end in (Tool)


class Tool:
    """A setter's tool: its fixtures (test inputs), and the exit code and
    standard error of each fault that ends it."""

    def __init__(self, inputs, failures):
        self.fixtures = [Fixture(name, {"in": data, "out": b"", "ans": b""}, None) for name, data in inputs]
        self.failures = failures  # effect's name: (exit code, standard error)


def tools(options, examples):
    with open(os.path.join(examples, "forest.in"), "rb") as f:
        sample = f.read()
    path = NAMES["in"].encode()
    table = []
    if options.fence_solve:
        solve = Tool([("the sample", sample)], {
            "cannot open": (1, b"fence-solve: cannot open " + path + b"\n"),
            "unmeasurable": (1, "fence-solve: Ошибка открытия файла ".encode() + path + b"\n"),
            "unreadable": (1, "fence-solve: Ошибка чтения файла (".encode() + path + b")\n"),
            "stdout lost": (1, b"fence-solve: cannot write the answer\n")})
        table += [Mode("fence-solve", options.fence_solve, ["in"], "tool", tool=solve),
                  Mode("fence-solve --margins", options.fence_solve, ["--margins", "in"], "tool", tool=solve)]
    if options.fence_gen:
        gen = Tool([("a random forest", b"")], {"stdout lost": (1, b"fence-gen: cannot write to standard output\n")})
        table += [Mode("fence-gen", options.fence_gen, ["random", "7"], "tool", tool=gen),
                  Mode("fence-gen --families", options.fence_gen, ["--families"], "tool", tool=gen)]
    if options.fence_validate_input:
        # A valid test, and one whose reason goes to standard error; the
        # verdict is the exit code, which a lost reason leaves as it is.
        validate = Tool([("the sample", sample), ("the sample with a letter after it", sample + b"x")],
                        {"unreadable": (1, b"cannot read standard input\n")})
        table.append(Mode("fence-validate-input", options.fence_validate_input, [], "tool", stdin="in", tool=validate))
    return table


def modes(options):
    table = []
    program = lambda name: getattr(options, name.replace("-", "_"))  # noqa: E731
    if program("fence-check"):
        table += [Mode("fence-check", program("fence-check"), ["in", "out", "ans"], "console"),
                  Mode("fence-check with a result file", program("fence-check"), ["in", "out", "ans", "res"],
                       "result file", writes=("res",))]
    if program("fence-validator"):
        table.append(Mode("fence-validator", program("fence-validator"), ["in", "ans", "fb"], "feedback", stdin="out",
                          writes=("judgemessage", "teammessage")))
    if program("fence-cms-checker"):
        table.append(Mode("fence-cms-checker", program("fence-cms-checker"), ["in", "ans", "out"], "cms",
                          protocol="cms"))
    if program("fence-exit-code-checker"):
        table.append(Mode("fence-exit-code-checker", program("fence-exit-code-checker"), ["in", "out", "ans"],
                          "exit code", protocol="exit-code"))
    if program("fence-dmoj-checker"):
        table.append(Mode("fence-dmoj-checker", program("fence-dmoj-checker"), ["in", "out", "ans"], "dmoj"))
    for protocol, path in options.one_file or []:
        name = f"one file {os.path.basename(path)}"
        if protocol == "cms":
            table.append(Mode(name, path, ["in", "ans", "out"], "cms", protocol="cms"))
        elif protocol == "validator":
            table.append(Mode(name, path, ["in", "ans", "fb"], "feedback", stdin="out",
                              writes=("judgemessage", "teammessage")))
        elif protocol == "dmoj":
            table.append(Mode(name, path, ["in", "out", "ans"], "dmoj"))
        else:
            order = ["in", "ans", "out"] if protocol == "hustoj" else ["in", "out", "ans"]
            table.append(Mode(name, path, order, "exit code", protocol=protocol))
    if program("fence-view"):
        table += [Mode("fence-view", program("fence-view"), ["in", "out", "ans"], "page on standard output"),
                  Mode("fence-view with a picture file", program("fence-view"), ["in", "out", "ans", "page"],
                       "page file", writes=("page",)),
                  # A run of one test: its page, then the index over it.
                  Mode("fence-view --index", program("fence-view"), ["--index", "tests", "outputs", "index"],
                       "index", writes=("test page", "index page"))]
    return table


NAMES = {"random": "random", "7": "7", "--families": "--families", "--margins": "--margins",
         "in": "tests/test.in", "out": "outputs/test.out", "ans": "tests/test.ans", "res": "result.txt",
         "page": "page.html", "fb": "feedback", "tests": "tests", "outputs": "outputs", "index": "index",
         "test page": "index/test.in.html", "index page": "index/index.html",
         "judgemessage": "feedback/judgemessage.txt", "teammessage": "feedback/teammessage.txt", "--index": "--index"}


def lay_out(work, fixture):
    """The case's files in `work`; the paths, as the program is given them
    from there."""
    for key in ("fb", "tests", "outputs"):
        os.mkdir(os.path.join(work, NAMES[key]))
    for key in ("in", "out", "ans"):
        with open(os.path.join(work, NAMES[key]), "wb") as f:
            f.write(fixture.files[key])
    return dict(NAMES)


def run(mode, work, fault=(), log=None, closed=None):
    """The mode's program in `work`, with the faults (CALL:N:ERROR each), the
    log, and the standard descriptor `closed` (1 or 2) closed."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("FENCE_FAULTS")}
    if fault:
        env["FENCE_FAULTS"] = ",".join(fault)
    if log:
        env["FENCE_FAULTS_LOG"] = log
    command = RUNNER + [os.path.abspath(mode.program)] + [NAMES[a] for a in mode.args]
    if closed:
        command = ["sh", "-c", f'exec "$@" {closed}>&-', "sh"] + command
    stdin = open(os.path.join(work, NAMES[mode.stdin]), "rb") if mode.stdin else subprocess.DEVNULL
    try:
        return subprocess.run(command, stdin=stdin, capture_output=True, env=env, cwd=work, timeout=60)
    except subprocess.TimeoutExpired:
        # Killed: its case fails by name, and the table goes on.
        return subprocess.CompletedProcess(command, "still running after 60 s", b"", b"")
    finally:
        if mode.stdin:
            stdin.close()


class Call:
    """One logged call and what it was for: `key` the file ("in", "out",
    "ans", a written file's or folder's key, "stdout", "stderr", "row" for
    the pipe that carries a test's row of an index from the process that
    judged it, "process" for that process, or None), `opening` which opening
    of that file it belongs to (1 the reader's, 2 the length's, 3 and 4 the
    page's reading again and its length; for a call given a path alone,
    which such call of that path it is), `process` the name of the process
    that made it ("" the program started, "1" the first it started)."""

    def __init__(self, cls, fd, key, opening, faulted=False, name=None, process=""):
        self.cls, self.fd, self.key, self.opening, self.faulted = cls, fd, key, opening, faulted
        self.name = name or cls  # the system's own name of the call
        self.process = process

    def fault(self, n, error):
        return f"{self.process + '/' if self.process else ''}{self.name}:{n}:{error}"


def census(log, mode):
    """The calls of each process, in that process's order (processes may
    take turns in the log as they please)."""
    by_path = {os.path.normpath(p): k for k, p in NAMES.items() if k != "--index"}
    openings = {}
    fds = {}

    def descriptors(process):
        # A started process writes its row to standard output.
        if process not in fds:
            fds[process] = {1: ("row" if process else "stdout", 1), 2: ("stderr", 1)}
            if mode.stdin:
                fds[process][0] = (mode.stdin, 1)
        return fds[process]

    calls = []
    for line in log.decode("utf-8", "surrogateescape").splitlines():
        faulted = line.startswith("!")
        name, fd, *rest = line.lstrip("!").split(" ", 2)
        process, _, name = name.rpartition("/")
        own = descriptors(process)
        cls = WINDOWS_CALLS.get(name, name)
        fd = int(fd)
        if cls == "pipe2":
            calls.append(Call(cls, fd, "row", 1, faulted, name, process))
            if fd != -1:
                own[fd] = own[int(rest[0])] = ("row", 1)
        elif cls == "posix_spawn":
            calls.append(Call(cls, fd, "process", 1, faulted, name, process))
            if fd != -1:
                own[fd] = ("process", 1)
        elif rest:
            path = rest[0][:-2] if rest[0].endswith("/*") else rest[0]  # a folder's pattern
            key = by_path.get(os.path.normpath(path), path)
            counted = (process, cls if cls not in ("open", "opendir") else "open", key)
            openings[counted] = openings.get(counted, 0) + 1
            calls.append(Call(cls, fd, key, openings[counted], faulted, name, process))
            if cls in ("open", "opendir") and fd >= 0:
                own[fd] = (key, openings[counted])
        else:
            key, opening = own.get(fd, (None, 0))
            calls.append(Call(cls, fd, key, opening, faulted, name, process))
            if cls == "close":
                own.pop(fd, None)
    return calls


# What a fault does, by the purpose of the call it hits.
UNCHANGED = ("unchanged",)


def tool_effect(error, call):
    if error in TRANSIENT or call.cls in ("poll", "isatty", "ioctl", "nanosleep", "fcntl"):
        return UNCHANGED
    if call.key == "in":
        if call.cls == "open" or (call.cls == "fstat" and call.opening == 2):
            return ("cannot open" if call.opening == 1 else "unmeasurable",)
        return ("unreadable",) if call.cls == "read" else UNCHANGED
    if call.key in ("stdout", "stderr"):
        return ("stream lost", call.key)
    return ("unknown call",)


def tool_problems(mode, eff, proc, plain):
    """A tool ends each fault as its own rules say; a fault that changes
    nothing leaves its run the same, byte for byte."""
    _, out, err, code, _ = plain
    got = (proc.returncode, proc.stdout, proc.stderr)
    if eff[0] == "unknown call":
        return ["a call the table does not know the purpose of"]
    if eff[0] == "stream lost" and eff[1] == "stderr":
        # Only its reason is lost: the exit code stays the verdict.
        return [] if (got[0], got[1]) == (code, out) and err.startswith(got[2]) else \
            [f"exit, stdout and stderr {got!r}, expected ({code}, {out!r}) and a part of {err!r}"]
    if eff[0] == "stream lost":
        want = mode.tool.failures["stdout lost"]
        return [] if (got[0], got[2]) == want and out.startswith(got[1]) else \
            [f"exit and stderr {(got[0], got[2])!r}, expected {want!r} and a part of the output"]
    want = (code, out, err) if eff is UNCHANGED else mode.tool.failures[eff[0]][:1] + (b"",) + \
        mode.tool.failures[eff[0]][1:]
    return [] if got == want else [f"exit, stdout and stderr {got!r}, expected {want!r}"]


def effect(error, call, fixture, paths):
    if call.cls == "stat" and call.key == "tests":
        # (Windows, which asks first whether the folder to walk is one.)
        return ("not walked", call.key, "Ошибка открытия файла ")
    if error in TRANSIENT or call.cls in ("poll", "isatty", "ioctl", "nanosleep", "stat", "lstat", "fcntl"):
        # Retried, or only a question whose failure takes the safe answer:
        # poll whether a standard descriptor is closed (then fill them as if
        # one were), isatty whether the console is a terminal, stat whether a
        # folder is there (the page's writing then tells), fcntl the flags
        # of standard input (whose reading waits for a slow writer anyway).
        return UNCHANGED
    read_file = call.key in ROLES
    if call.cls == "mkdir":
        # The index folder made for the test's page, in the test's process;
        # there already for the index.
        return ("not written", "test page") if call.process else UNCHANGED
    if call.key in ("row", "process") and not call.process:
        # The test's process not started, or its row not collected; a pipe's
        # end whose closing fails is closed all the same.
        return UNCHANGED if call.cls == "close" else ("not checked",)
    if call.key == "row":
        # The test's process cannot write its row: it says so, and the run ends.
        return ("row lost",)
    if read_file and call.opening == 3:
        # The page reads the files again after the check: only the page's
        # copy of the file is lost.
        return ("not read again", call.key) if call.cls in ("open", "read") else UNCHANGED
    if read_file and call.opening == 4:
        # ... and measures them again: only the page's figure of the length.
        return ("length not measured again", call.key) if call.cls in ("open", "fstat") else UNCHANGED
    if call.cls == "fstat" and call.opening == 1:
        # Right after a file is opened, fstat only tells a regular file,
        # which needs no fcntl to be made blocking: when it fails, the fcntl
        # pair runs and nothing else changes.
        return UNCHANGED
    if call.cls == "open" and read_file and call.opening == 1:
        if call.key == "in":
            return ("verdict", (5, cp(END_INT + " (") + os.fsencode(paths["in"]) + b")"))
        return ("verdict", (5, cp("Ошибка открытия файла ") + os.fsencode(paths[call.key])))
    if call.cls in ("open", "fstat") and read_file and call.opening == 2:
        return ("verdict", (5, cp("Ошибка открытия файла ") + os.fsencode(paths[call.key])))
    if call.cls == "read" and read_file:
        named = b"" if call.key == "out" else b" (" + os.fsencode(paths[call.key]) + b")"
        return ("unreadable", call.key, (5, cp("Ошибка чтения файла") + named))
    if call.cls == "close" and read_file:
        return UNCHANGED  # a failure while closing a file read is not reported
    if call.key == "tests":
        # The folder of a run's tests: it cannot be walked, or read to its end.
        return ("not walked", call.key, "Ошибка открытия файла " if call.cls in ("open", "opendir")
                else "Ошибка чтения файла ")
    if call.key in ("stdout", "stderr"):
        return ("stream lost", call.key)
    if call.key is not None:
        return ("not written", call.key)
    return ("unknown call",)


def prefix_of(got, whole):
    return whole.startswith(got)


def expected_problems(mode, eff, fixture, paths, work, proc, plain_page=None):
    """What is wrong with the run of the mode whose fault had the effect."""
    problems = []
    code, comment = eff[-1] if eff[0] in ("verdict", "unreadable") else fixture.verdict
    failed = code in (3, 4, 5)
    files = {k: e2e.read_or_none(os.path.join(work, paths[k])) for k in mode.writes}
    out, err = proc.stdout, proc.stderr

    def expect(what, got, want):
        if got != want:
            problems.append(f"{what} {got!r}, expected {want!r}")

    def unwritten(key):
        # A delivery that failed leaves no file that could be taken for a
        # verdict (a run over tests keeps the pages it wrote whole before).
        for k, data in files.items():
            if data and (k == key or key is None or mode.delivery != "index"):
                problems.append(f"{os.path.basename(paths[k])} holds {data[:60]!r} after the failure")

    if eff[0] == "unknown call":
        return [f"a call the table does not know the purpose of (descriptor {eff})"]
    if eff[0] == "not written":
        where = os.fsencode(paths[eff[1]])
        failure = cp(CANNOT_WRITE) + where
        if mode.delivery == "result file":
            expect("exit", proc.returncode, 5)
            expect("stdout", out, e2e.console_report(5, failure))
        else:
            expect("exit", proc.returncode, 5)
            expect("stderr", err, e2e.verdict_line(5, failure))
        unwritten(eff[1])
        return problems
    if eff[0] == "not checked":
        expect("exit", proc.returncode, 5)
        # A row left unread may first make the test's process fail to write it.
        line = e2e.verdict_line(5, cp(NOT_STARTED) + b"test")
        if err not in (line, e2e.verdict_line(5, cp(CANNOT_WRITE + "-")) + line):
            problems.append(f"stderr {err!r}, expected {line!r}")
        unwritten("index page")
        return problems
    if eff[0] == "row lost":
        expect("exit", proc.returncode, 5)
        expect("stderr", err, e2e.verdict_line(5, cp(CANNOT_WRITE + "-")))
        unwritten("index page")
        return problems
    if eff[0] == "not walked":
        expect("exit", proc.returncode, 5)
        expect("stderr", err, e2e.verdict_line(5, cp(eff[2]) + os.fsencode(paths[eff[1]])))
        unwritten(None)
        return problems
    if eff[0] == "stream lost":
        lost = eff[1]
        if mode.delivery == "console":
            expect("exit", proc.returncode, 5 if failed else code % 256)
            if not prefix_of(out, e2e.console_report(5 if failed else code, comment)):
                problems.append(f"stdout {out!r} is not a part of the report")
        elif mode.delivery == "cms" and lost == "stdout":
            # The score is the verdict: without it the evaluation fails.
            expect("exit", proc.returncode, 5)
            if err and err != e2e.verdict_line(5, cp(CANNOT_WRITE + "-"), cms=True):
                problems.append(f"stderr {err!r}, expected the failure to write the score")
        elif mode.delivery == "cms":
            expect("exit", proc.returncode, 5)
        elif mode.delivery in ("exit code", "dmoj"):
            # The exit code is the verdict; the text beside it is lost.
            want = e2e.exit_code_outcome(mode.protocol or "exit-code", code, comment)
            expect("exit", proc.returncode, want[0])
            if mode.delivery == "exit code" and mode.protocol != "ejudge" and not prefix_of(err, want[1]):
                problems.append(f"stderr {err!r} is not a part of {want[1]!r}")
        elif mode.delivery == "page on standard output" and lost == "stdout":
            expect("exit", proc.returncode, 5)
            expect("stderr", err, e2e.verdict_line(5, cp(CANNOT_WRITE + "-")))
        else:
            expect("exit", proc.returncode, e2e.validator_exit(code) if mode.delivery == "feedback" else 5)
        return problems
    # The verdict, delivered whole.
    if mode.delivery == "console":
        expect("exit", proc.returncode, 5 if failed else code % 256)
        expect("stdout", out, e2e.console_report(5 if failed else code, comment))
    elif mode.delivery == "result file":
        expect("exit", proc.returncode, 5 if failed else 0)
        expect("stdout", out, e2e.console_report(5, comment) if failed else b"")
        expect("result file", files["res"], None if failed else e2e.result_file(code, comment))
    elif mode.delivery == "feedback":
        expect("exit", proc.returncode, e2e.validator_exit(code))
        expect("stderr", err, e2e.verdict_line(code, comment) if failed else b"")
        line = e2e.verdict_line(code, comment)
        if not (files["judgemessage"] or b"").startswith(line):
            problems.append(f"judgemessage.txt {files['judgemessage']!r}, expected it to begin with {line!r}")
        description = e2e.utf8_line(cp(e2e.description(5 if failed else code))) + b"\n"
        if not (files["teammessage"] or b"").startswith(description):
            problems.append(f"teammessage.txt {files['teammessage']!r}, expected it to begin with {description!r}")
    elif mode.delivery == "cms":
        want = e2e.cms_outcome(code, comment)
        expect("exit", proc.returncode, want[0])
        expect("stdout", out, want[1])
        if not err.startswith(want[2]):
            problems.append(f"stderr {err!r}, expected it to begin with {want[2]!r}")
    elif mode.delivery == "exit code" and mode.protocol == "ejudge" and not failed:
        # ejudge's standard error is the contestants' message: the
        # description, then the finding, without the comment.
        want = e2e.exit_code_outcome(mode.protocol, code, comment)
        expect("exit", proc.returncode, want[0])
        points = want[1][:want[1].index(b" ", len(b"points ")) + 1] if want[1].startswith(b"points ") else b""
        head = points + e2e.utf8_line(cp(e2e.description(code))) + b"\n"
        if not err.startswith(head) or err.count(b"\n") != 2 or not err.endswith(b"\n"):
            problems.append(f"stderr {err!r}, expected {head!r} and the finding")
    elif mode.delivery == "exit code":
        want = e2e.exit_code_outcome(mode.protocol, code, comment)
        expect("exit and stderr", (proc.returncode, err), want)
    elif mode.delivery == "dmoj":
        # The verdict line on standard error; the feedback on standard output,
        # one line with no line end, or for a failure two, the verdict line last.
        want = e2e.exit_code_outcome("exit-code", code, comment)
        expect("exit and stderr", (proc.returncode, err), want)
        lines = out.split(b"\n")
        if not out or out.endswith(b"\n") or len(lines) != (2 if failed else 1) or \
                (failed and lines[1] + b"\n" != want[1]):
            problems.append(f"stdout {out!r}, expected the feedback" + (" and the verdict line" if failed else ""))
    else:
        page = out if mode.delivery == "page on standard output" else \
            files["test page" if mode.delivery == "index" else "page"] or b""
        expect("exit", proc.returncode, 0)
        if mode.delivery != "page on standard output":
            expect("stdout", out, b"")
        line = e2e.verdict_line(5 if failed else code, comment).decode("utf-8").rstrip("\n")
        problems += e2e.page_problems(page, line)
        if mode.delivery == "index":
            index = e2e.IndexPage()
            index.feed((files["index page"] or b"").decode("utf-8", "replace"))
            rows = [(r["name"], (r["description"] + " " + r["comment"]).rstrip(" ")) for r in index.rows]
            expect("index rows", rows, [("test", line.rstrip(" "))])
        if eff[0] == "not read again" and page != plain_page and NOT_READ_AGAIN not in page:
            # Either the page had what it needed before the fault, or it says
            # that it lacks the file.
            problems.append(f"the page differs from the one without a fault and does not say {NOT_READ_AGAIN!r}")
        if eff[0] == "unreadable":
            problems += unreadable_page_problems(page, ROLES[eff[1]])
    return problems


def page_text(page):
    parsed = e2e.Page()
    parsed.feed(re.sub(r"<style>.*?</style>", "", page.decode("utf-8", "replace"), flags=re.S))
    return re.sub(r"\s+", " ", "".join(parsed.text))


def unreadable_page_problems(page, role):
    """A page after a read fault says which file could not be read, and marks
    as deciding one check, the one that was reading: as failed."""
    text = page_text(page)
    problems = []
    sentences = re.split(r"(?<=[.!?])\s", text)
    if not any(role in s and "could not be read" in s for s in sentences):
        problems.append(f"the page does not say that the {role} could not be read")
    decided = re.findall(r"(holds|fails|not reached)\s*decided the verdict", text)
    if decided != ["fails"]:
        problems.append(f"the page marks {decided} as deciding, not one failed check")
    # (A fault of the test input or the answer may be put as "the test or
    # the jury's answer".)
    blamed = [s for s in sentences if "at fault" in s and role not in s and
              (role == ROLES["out"] or ("test" not in s and "jury" not in s))]
    if blamed:
        problems.append(f"the page blames another file: {blamed[0]!r}")
    return problems


class Case:
    def __init__(self, name, mode, fixture, fault, planned, closed=None, plain=None):
        self.name, self.mode, self.fixture, self.fault, self.planned = name, mode, fixture, fault, planned
        self.closed = closed  # the standard descriptor closed at the start
        self.plain = plain    # the run without a fault: its page, and what it wrote to the streams


def taken_census(mode, fixture):
    """The census of the mode and fixture, and the run's page; or the
    problems of its run without a fault."""
    with tempfile.TemporaryDirectory(prefix="fence-faults-") as work:
        paths = lay_out(work, fixture)
        log = os.path.join(work, "census.log")
        plain = run(mode, work, log=log)
        calls = census(e2e.read_or_none(log) or b"", mode)
        problems = [] if mode.tool else expected_problems(mode, UNCHANGED, fixture, paths, work, plain)
        if not calls:
            problems.append("the seam logged no call")
        page = plain.stdout if mode.delivery == "page on standard output" else \
            e2e.read_or_none(os.path.join(work, paths["test page" if mode.delivery == "index" else "page"]))
        written = {k: e2e.read_or_none(os.path.join(work, paths[k])) for k in mode.writes}
        return calls, problems, (page, plain.stdout, plain.stderr, plain.returncode, written)


def cases_of(mode, fixture, calls, plain, first_fixture):
    name = f"{mode.name}, {fixture.name}"
    counted = {}
    for call in calls:
        counted[call.process, call.name] = counted.get((call.process, call.name), 0) + 1
        n = counted[call.process, call.name]
        written = call.key in mode.writes or call.key in ("test page", "index page")
        for error in (WINDOWS_ERRORS if WINDOWS else ERRORS)[call.cls]:
            if error in ("ENOSPC", "ERROR_DISK_FULL") and call.cls == "open" and not written:
                continue
            fault = (call.fault(n, error),)
            where = f" in process {call.process}" if call.process else ""
            case = f"{name}: {call.name} {n} {error}{where} ({call.key or call.fd}, opening {call.opening})"
            yield Case(case, mode, fixture, fault, call, plain=plain)
            if written and error not in TRANSIENT and call.cls in ("write", "close"):
                follow = (WINDOWS_CUTS_FAILING if call.cls == "write" else ()) if WINDOWS else \
                    CUTS_FAILING if call.cls == "write" else CLOSED_CUTS_FAILING
                for cuts in follow:
                    cuts = tuple((call.process + "/" if call.process else "") + c for c in cuts)
                    yield Case(f"{case}, then {' '.join(cuts)}", mode, fixture, fault + cuts, call, plain=plain)
    if first_fixture and not WINDOWS:
        # (Under wine a descriptor closed is no handle closed.)
        for closed, stream in ((1, "stdout"), (2, "stderr")):
            yield Case(f"{name}: {stream} closed", mode, fixture, (), Call("closed", closed, stream, 1), closed, plain)


def run_case(case):
    with tempfile.TemporaryDirectory(prefix="fence-faults-") as work:
        paths = lay_out(work, case.fixture)
        log = os.path.join(work, "faulted.log")
        proc = run(case.mode, work, fault=case.fault, log=log, closed=case.closed)
        if case.closed:
            # A stream the program writes to: lost, as on a full disk.
            written = case.plain[1 if case.closed == 1 else 2]
            eff = ("stream lost", case.planned.key) if written else UNCHANGED
        else:
            error = case.fault[0].split(":")[2]
            call = faulted_call(case.mode, log, case.planned)
            eff = tool_effect(error, call) if case.mode.tool else effect(error, call, case.fixture, paths)
        if case.mode.tool:
            return case, eff[0], tool_problems(case.mode, eff, proc, case.plain)
        problems = expected_problems(case.mode, eff, case.fixture, paths, work, proc, case.plain[0])
        if case.fault and case.fault[0].split(":")[2] in TRANSIENT:
            problems += same_as_plain(case, paths, work, proc)
        return case, eff[0], problems


def same_as_plain(case, paths, work, proc):
    """A transient fault changes nothing: the run is the one without a
    fault, byte for byte, in every stream and every file it writes."""
    _, out, err, code, written = case.plain
    problems = [f"{what} {got!r}, not {want!r} as without the fault" for what, got, want in
                (("exit", proc.returncode, code), ("stdout", proc.stdout, out), ("stderr", proc.stderr, err))
                if got != want]
    for key, want in written.items():
        if e2e.read_or_none(os.path.join(work, paths[key])) != want:
            problems.append(f"{paths[key]} differs from the one written without the fault")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--examples", required=True)
    for name in ("fence-check", "fence-validator", "fence-cms-checker", "fence-exit-code-checker",
                 "fence-dmoj-checker", "fence-view"):
        parser.add_argument("--" + name)
    for name in ("fence-solve", "fence-gen", "fence-validate-input"):
        parser.add_argument("--" + name)
    parser.add_argument("--one-file", nargs=2, action="append", metavar=("PROTOCOL", "PROGRAM"))
    parser.add_argument("-k", default="", help="run only the cases whose name holds this")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("--runner", default="", help="a command put before each program, such as wine")
    parser.add_argument("--platform", choices=("linux", "windows"), default="linux")
    parser.add_argument("--fixtures", type=int, help="only the first N fixtures of each checker")
    options = parser.parse_args()
    global RUNNER, WINDOWS
    RUNNER, WINDOWS = shlex.split(options.runner), options.platform == "windows"
    failures, counts, by_error = [], {}, {}
    pairs = [(mode, fixture, i == 0) for mode in modes(options) + tools(options, options.examples)
             for i, fixture in enumerate(mode.tool.fixtures if mode.tool else
                                         fixtures(options.examples)[:options.fixtures])]
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        censuses = list(pool.map(lambda p: taken_census(p[0], p[1]), pairs))
        cases = []
        for (mode, fixture, first), (calls, problems, plain) in zip(pairs, censuses):
            if problems:
                failures.append(f"{mode.name}, {fixture.name}, no fault: " + "; ".join(problems))
                continue
            cases += [c for c in cases_of(mode, fixture, calls, plain, first) if options.k in c.name]
        for case, what, problems in pool.map(run_case, cases):
            count = counts.setdefault(case.mode.name, [0, 0])
            count[1 if problems else 0] += 1
            # Every call failed, a cut's failing after a write's among them.
            for kind in [tuple(f.split("/")[-1].split(":")[0::2]) for f in case.fault] or [("closed", case.planned.key)]:
                by_error[kind] = by_error.get(kind, 0) + 1
            if problems:
                failures.append(f"{case.name}: {what}\n    " + "\n    ".join(problems))
    for line in failures:
        print("FAIL " + line)
    total = sum(p + f for p, f in counts.values())
    for program, (passed, failed) in counts.items():
        print(f"  {program}: {passed} passed, {failed} failed")
    calls = sorted({c for c, _ in by_error})
    print("  by call and error: " + "; ".join(
        f"{c} " + ", ".join(f"{e} {n}" for (c2, e), n in sorted(by_error.items()) if c2 == c) for c in calls))
    print(f"io-faults: {total} fault cases, {len(failures)} failed")
    return 1 if failures or total == 0 else 0


def faulted_call(mode, log, planned):
    """The call the faulted run failed first, as its own log tells it: it
    must have the purpose of the census's call, or the run went another way."""
    hits = [c for c in census(e2e.read_or_none(log) or b"", mode) if c.faulted]
    if not hits:
        return Call(planned.cls, "no faulted call", None, 0)
    if (hits[0].process, hits[0].name, hits[0].key, hits[0].opening) != \
            (planned.process, planned.name, planned.key, planned.opening):
        return Call(planned.cls, f"another call than the census's {planned.key}", None, 0)
    return hits[0]


if __name__ == "__main__":
    sys.exit(main())
