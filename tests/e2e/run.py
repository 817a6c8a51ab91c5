#!/usr/bin/env python3
"""End-to-end tests: runs the checker as a judging system does and compares
the exit code, the standard output bytes and the result file bytes.

Every case is a row of a table in cases.py. Texts in the table are written
readably and compared as code page 866 bytes. Every verdict row of the
checker also runs through the other front ends given, with expectations
derived from the same row: fence-validator (the problem package format),
fence-cms-checker (CMS), fence-exit-code-checker (the exit codes of Polygon
and Codeforces, or of ejudge, or in HUSTOJ's order), fence-dmoj-checker
(DMOJ's coci type) and fence-view (a page for the jury). --validator, --cms,
--exit-code, --ejudge, --hustoj and --dmoj may each be given several times,
for the one-file checker built under each judge's command; the counts are
given per program.

    run.py --checker build/fence-check --driver build/tests/framework-driver
           [--validator build/fence-validator]... [--cms build/fence-cms-checker]...
           [--exit-code build/fence-exit-code-checker]... [--ejudge build/single/check-ejudge]...
           [--hustoj build/single/check-hustoj]... [--dmoj build/fence-dmoj-checker]...
           [--view build/fence-view]
           [--runner "PREFIX" [--runner-starts-no-program]] [--platform linux|windows] [--require COMMAND]
           [-k SUBSTRING]

For Windows the programs run under wine (the runner): a case in which wine
writes an error of its own on standard error (with WINEDEBUG=err+virtual, the
message of a start that failed in wine's loader) fails naming that message,
whatever the program's exit code and output.

Through fence-view, each such row must give a page that holds the same
verdict and comment, escaped, and nothing that could run.
"""

import argparse
import fcntl
import html.parser
import os
import pty
import re
import shlex
import shutil
import subprocess
import struct
import sys
import tempfile
import termios
import threading
import tty
import urllib.parse
import xml.etree.ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cases as table  # noqa: E402
from cases import DIR, LOOP, MISSING, UNCHANGED, Slow, cp  # noqa: E402

DESCRIPTIONS = {0: "ok", 1: "WA Неверный ответ", 2: "PE Неверный формат вывода", 5: "ОШИБКА"}


def description(code):
    if code in DESCRIPTIONS:
        return DESCRIPTIONS[code]
    return "PC" + ("" if code == 6 else str(code - 6)) + " Частично верный ответ"


PLACEHOLDER = re.compile(r"\{(in|out|ans|res|work)\}")


def resolve(text, paths, encode=cp):
    """The code page 866 bytes (or those of `encode`) of a text whose
    placeholders {in}, {out}, {ans}, {res} and {work} stand for this run's
    paths, as raw bytes."""
    if isinstance(text, tuple):
        return b"".join(resolve(t, paths, encode) for t in text)
    if isinstance(text, bytes):
        return text
    pieces = PLACEHOLDER.split(text)
    # split() alternates text and the names of the placeholders
    return b"".join(os.fsencode(paths[p]) if i % 2 else encode(p) for i, p in enumerate(pieces))


def console_report(code, comment):
    """What a redirected console receives for a verdict."""
    line = (b" " + comment + b" \r\n")[:255]
    return cp(description(code)) + line


def result_file(code, comment):
    return (b".Result Number = " + str(code).encode() + b"\r\n.Result Description = " + cp(description(code)) +
            b"\r\n.Check Comments = " + comment + b"\r\n")


# What a console shows for bytes 0 to 31 and 127 of code page 866.
GLYPHS = "␀☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def utf8_line(data, cms=False):
    """Code page 866 bytes as one line of UTF-8 with glyphs for the control
    bytes; for CMS, the characters it refuses as "?"."""
    chars = []
    for b in data:
        c = GLYPHS[b] if b < 32 else "⌂" if b == 127 else bytes([b]).decode("cp866")
        if cms and (ord(c) <= 0x08 or 0x0A <= ord(c) <= 0x1F or 0x7F <= ord(c) <= 0xBF):
            c = "?"
        chars.append(c)
    return "".join(chars).encode("utf-8")


def verdict_line(code, comment, cms=False):
    return utf8_line(cp(description(code)) + b" " + comment, cms) + b"\n"


def validator_exit(code):
    return {0: 42, 1: 43, 2: 43, 3: 5, 4: 5, 5: 5}.get(code, 42)


def cms_outcome(code, comment):
    """Exit code, standard output and standard error of fence-cms-checker."""
    line = verdict_line(code, comment, cms=True)
    if code in (3, 4, 5):
        return 5, b"", line
    outcome = {0: (b"1.0\n", b"translate:success\n"), 1: (b"0.0\n", b"translate:wrong\n"),
               2: (b"0.0\n", b"translate:wrong\n")}
    score, word = outcome[code]
    return 0, score, word + b"ADMIN_MESSAGE: " + line


ENGLISH_VERDICTS = {0: b"Accepted", 1: b"Wrong answer", 2: b"Presentation error", 3: b"Checker failure",
                    4: b"Checker failure", 5: b"Checker failure"}
NUMBER = re.compile(rb"(?<![0-9.])[0-9]+(?:\.[0-9]+)?(?![0-9.])")


def notes_problems(notes, code):
    """What is wrong with the jury's notes after a verdict line: English
    lines of printable ASCII, the first naming the verdict, a few hundred
    bytes in all."""
    problems = []
    name = ENGLISH_VERDICTS.get(code, b"Partial credit")
    if not notes.startswith(name) or not notes.endswith(b"\n"):
        problems.append(f"notes {notes!r} do not start with {name!r}")
    if any(not 32 <= b < 127 for b in notes.replace(b"\n", b"")):
        problems.append(f"notes {notes!r} not printable ASCII")
    if len(notes) > 600:
        problems.append(f"notes of {len(notes)} bytes")
    return problems


def numbers_in(data):
    return {float(m) for m in NUMBER.findall(data)}


def answer_numbers(path):
    """The numbers of the jury's answer file, when it is a plain file."""
    if not os.path.isfile(path):
        return set()
    with open(path, "rb") as f:
        return numbers_in(f.read(1 << 16))


# The exit codes of each convention for a verdict code; any other code is
# partial credit.
EXIT_CODES = {"exit-code": ({0: 0, 1: 1, 2: 2, 3: 3, 4: 3, 5: 3}, 7),
              "ejudge": ({0: 0, 1: 5, 2: 4, 3: 6, 4: 6, 5: 6}, 7)}
EXIT_CODES["hustoj"] = EXIT_CODES["exit-code"]


def exit_code_outcome(kind, code, comment):
    """Exit code and standard error of the exit-code convention's checker."""
    codes, partial = EXIT_CODES[kind]
    line = verdict_line(5 if code in (3, 4, 5) else code, comment)
    if code in codes:
        return codes[code], line
    return partial, b"points %d " % (code - 6) + line


# A line of wine's own error messages ("err:channel:function text", perhaps
# after a thread's number), or of the Linux dynamic loader in wine's process:
# under wine, the program did not run as it should, whatever it wrote.
WINE_ERROR = re.compile(rb"^(?:(?:[0-9a-f]{4}:){0,2}err:\w+:|Inconsistency detected by ld\.so: ).*$", re.MULTILINE)


def wine_error(stderr):
    """Wine's first error message on a process's standard error, or None."""
    found = WINE_ERROR.search(stderr or b"")
    return found.group().decode("utf-8", "replace").rstrip("\r") if found else None


class WineFailed(Exception):
    """Wine failed to start or end the program: the case has no verdict to compare."""

    def __init__(self, program, message):
        super().__init__(message)
        self.program = program


def open_as_input(path):
    """A descriptor reading the file at path, opened as the checker opens its
    files: without blocking on a FIFO that has no writer."""
    fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
    os.set_blocking(fd, True)
    return fd


def other_users_folder():
    """A new folder that every user can enter and write, in the temporary
    folder where every folder above it can be entered by every user, else in
    /tmp."""
    base = os.path.realpath(tempfile.gettempdir())
    folder, reachable = base, True
    while reachable and folder != os.path.dirname(folder):
        reachable = bool(os.stat(folder).st_mode & 0o001)
        folder = os.path.dirname(folder)
    if not reachable:
        base = "/tmp"
    place = tempfile.mkdtemp(prefix="fence-check-other-", dir=base)
    os.chmod(place, 0o777)
    return place


def read_or_none(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


class Feeder(threading.Thread):
    """Writes the pieces of a file that arrives late while the program runs."""

    def __init__(self, path, slow):
        super().__init__(daemon=True)
        self.slow = slow
        self.stopped = threading.Event()
        self.inherited = None  # the pipe's read end, at the number the program opens
        if slow.via == "fifo":
            # Opened for reading and writing, which never blocks: the FIFO has
            # a writer before the program opens it.
            self.fd = os.open(path, os.O_RDWR)
        else:
            self.inherited = int(path.rsplit("/", 1)[1])
            try:
                os.fstat(self.inherited)
                raise RuntimeError(f"descriptor {self.inherited} is taken")
            except OSError:
                pass
            read_end, self.fd = os.pipe()
            os.dup2(read_end, self.inherited)
            os.close(read_end)

    def unread(self):
        return struct.unpack("i", fcntl.ioctl(self.fd, termios.FIONREAD, b"\0" * 4))[0]

    def run(self):
        try:
            for i, piece in enumerate(self.slow.pieces):
                if i > 0:
                    # The program has taken everything so far and waits.
                    while self.unread() > 0 and not self.stopped.wait(0.005):
                        pass
                    if self.stopped.wait(Slow.PAUSE):
                        return
                os.write(self.fd, piece)  # into an empty pipe: never blocks
        except BrokenPipeError:
            pass
        finally:
            os.close(self.fd)

    def finish(self):
        """After the program has ended."""
        self.stopped.set()
        self.join()
        if self.inherited is not None:
            os.close(self.inherited)


# The elements fence-view's page is made of; anything else came from a file.
PAGE_ELEMENTS = {"html", "head", "meta", "title", "style", "body", "main", "section", "div", "h1", "h2", "p", "span",
                 "small", "em", "b", "br", "a", "pre", "mark", "ol", "li", "table", "colgroup", "col", "thead", "tbody",
                 "tr", "th", "td", "svg", "g", "rect", "line", "text", "tspan", "circle", "path", "polygon", "polyline",
                 "wbr"}


class Page(html.parser.HTMLParser):
    """What the page holds: its elements, attributes, the verdict's text and
    all its text."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.elements, self.attributes, self.verdict, self.text, self.depth = [], [], [], [], 0

    def handle_starttag(self, tag, attrs):
        self.elements.append(tag)
        self.attributes += [name for name, _ in attrs]
        if self.depth:
            self.depth += 1
        elif tag == "p" and "verdict" in (dict(attrs).get("class") or "").split():
            self.depth = 1

    def handle_endtag(self, tag):
        if self.depth:
            self.depth -= 1

    def handle_data(self, data):
        self.text.append(data)
        if self.depth:
            self.verdict.append(data)


def page_problems(page, verdict_line=None, verdict_start=None, texts=()):
    """What is wrong with a page of fence-view, or an empty list."""
    try:
        text = page.decode("utf-8")
    except UnicodeDecodeError as e:
        return [f"not UTF-8: {e}"]
    if not text.startswith("<!DOCTYPE html>"):
        return ["no HTML page"]
    parsed = Page()
    parsed.feed(text)
    parsed.close()
    problems = [f"element <{e}>" for e in sorted(set(parsed.elements) - PAGE_ELEMENTS)]
    problems += [f"attribute {a}" for a in sorted(set(parsed.attributes)) if a.lower().startswith("on")]
    if parsed.elements.count("style") != 1 or parsed.elements.count("svg") != 2:
        problems.append("not one style and two pictures (the contestant's cut and the jury's)")
    line = "".join(parsed.verdict)
    if verdict_line is not None and line != verdict_line:
        problems.append(f"verdict {line!r}, expected {verdict_line!r}")
    if verdict_start is not None and not line.startswith(verdict_start):
        problems.append(f"verdict {line!r}, expected it to begin with {verdict_start!r}")
    all_text = "".join(parsed.text)
    problems += [f"no {t!r} in the page" for t in texts if t not in all_text]
    return problems


# What a standalone drawing may hold: elements and attributes that an SVG
# sanitiser keeps, none that runs, loads or styles from elsewhere.
SVG = "{http://www.w3.org/2000/svg}"
SVG_ELEMENTS = {"svg", "g", "rect", "line", "text", "tspan", "circle", "path", "polygon", "polyline", "title"}
SVG_ATTRIBUTES = {"width", "height", "viewBox", "font-family", "role", "aria-label", "class", "transform", "x", "y",
                  "x1", "y1", "x2", "y2", "cx", "cy", "r", "d", "points", "text-anchor", "fill", "fill-opacity",
                  "stroke", "stroke-width", "stroke-linejoin", "stroke-linecap", "stroke-dasharray", "font-size",
                  "font-weight", "font-style", "paint-order", "vector-effect"}


def svg_problems(document, texts=()):
    """What is wrong with a standalone drawing of fence-view --svg, or an
    empty list."""
    if not document.startswith(b'<?xml version="1.0" encoding="UTF-8"?>\n<svg '):
        return [f"no SVG document: {document[:60]!r}"]
    try:
        root = xml.etree.ElementTree.fromstring(document)
    except xml.etree.ElementTree.ParseError as e:
        return [f"not well-formed: {e}"]
    problems = []
    for element in root.iter():
        if not element.tag.startswith(SVG):
            problems.append(f"foreign element {element.tag}")
            continue
        if element.tag[len(SVG):] not in SVG_ELEMENTS:
            problems.append(f"element {element.tag[len(SVG):]}")
        for name, value in element.attrib.items():
            if name not in SVG_ATTRIBUTES:
                problems.append(f"attribute {name}")
            if "url(" in value or ":" in value:
                problems.append(f"a reference in {name}={value!r}")
    if root.tag != SVG + "svg":
        problems.append(f"root {root.tag}")
    all_text = "".join(root.itertext())
    problems += [f"no {t!r} in the drawing" for t in texts if t not in all_text]
    return sorted(set(problems))


class IndexPage(html.parser.HTMLParser):
    """The rows of fence-view's index page: link, test name, verdict line;
    and the counts at its top."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows, self.counts, self.elements, self.attributes = [], [], [], []
        self.cell, self.row, self.in_count = None, None, 0

    def handle_starttag(self, tag, attrs):
        self.elements.append(tag)
        self.attributes += [name for name, _ in attrs]
        a = dict(attrs)
        classes = (a.get("class") or "").split()
        if tag == "tr" and self.rows is not None and "verdict" not in classes:
            self.row = {"link": None, "name": "", "description": "", "comment": "", "svg": 0}
        elif self.row is not None:
            if tag == "a" and self.row["link"] is None:
                self.row["link"] = a.get("href")
            if tag == "th":
                self.cell = "name"
            elif tag == "span" and "description" in classes:
                self.cell = "description"
            elif tag == "td" and "comment" in classes:
                self.cell = "comment"
            elif tag == "svg":
                self.row["svg"] += 1
        if tag == "span" and "count" in classes:
            self.in_count = 1
            self.counts.append("")

    def handle_endtag(self, tag):
        if tag in ("th", "span", "td"):
            self.cell = None
        if tag == "span" and self.in_count:
            self.in_count = 0
        if tag == "tr" and self.row is not None:
            if self.row["link"] is not None:
                self.rows.append(self.row)
            self.row = None

    def handle_data(self, data):
        if self.row is not None and self.cell:
            self.row[self.cell] += data
        if self.in_count:
            self.counts[-1] += data


class Runner:
    # The kinds of program that may be given several times.
    BUILDS = ("validator", "cms", "exit-code", "ejudge", "hustoj", "dmoj")

    def __init__(self, checker, driver, prefix, view=None, builds=None, timeout=60, wine=False):
        self.programs = {"checker": checker, "driver": driver, "view": view}
        # Each kind of BUILDS: its programs, run one after another on every row.
        self.builds = {kind: list((builds or {}).get(kind) or []) for kind in self.BUILDS}
        for kind, paths in self.builds.items():
            self.programs[kind] = paths[0] if paths else None
        self.prefix = prefix
        self.timeout = timeout  # seconds a program may run before it is killed and its case fails
        self.wine = wine  # the programs run under wine, whose own errors stop a case
        self.passed = 0
        self.failed = []
        self.counts = {}  # program: [passed, failed]
        self.cleared = set()  # variables taken out of the caller's environment

    def run(self, program, args, env=None, argv0=None, stdout=subprocess.PIPE, cwd=None, closed=(),
            stdin=None, slow=()):
        """Runs the program (a kind of program, or a path) with standard input
        from the file at `stdin` (none when None) while the files of `slow`
        arrive. A program still running after the runner's timeout is killed,
        and subprocess.TimeoutExpired raised."""
        exe = self.programs.get(program, program)
        command = self.prefix + [exe] + args
        full_env = {k: v for k, v in os.environ.items() if k not in self.cleared}
        if env:
            full_env.update(env)
        if argv0 is not None and self.prefix:
            full_env["QEMU_ARGV0"] = argv0  # qemu-user gives the program this argv[0]
        full_env = {k.encode() if isinstance(k, str) else k: v.encode() if isinstance(v, str) else v
                    for k, v in full_env.items()}
        def close_descriptors():
            for fd in closed:
                os.close(fd)

        feeders = [Feeder(path, s) for path, s in slow]
        if stdin is None:
            stdin = subprocess.DEVNULL
        else:
            nonblocking = any(path == stdin and s.nonblocking for path, s in slow)
            stdin = open_as_input(stdin)
            os.set_blocking(stdin, not nonblocking)
        options = dict(stdout=stdout, stderr=subprocess.DEVNULL if 2 in closed else subprocess.PIPE,
                       stdin=stdin, env=full_env, timeout=self.timeout, cwd=cwd,
                       preexec_fn=close_descriptors if closed else None,
                       pass_fds=[f.inherited for f in feeders if f.inherited is not None])
        for f in feeders:
            f.start()
        try:
            if argv0 is not None and not self.prefix:
                return subprocess.run([argv0] + args, executable=exe, **options)
            proc = subprocess.run(command, **options)
            message = wine_error(proc.stderr) if self.wine else None
            if message:
                raise WineFailed(exe, f"wine failed to run {os.path.basename(exe)} (exit {proc.returncode}): {message}")
            return proc
        finally:
            if stdin != subprocess.DEVNULL:
                os.close(stdin)
            for f in feeders:
                f.finish()

    def check(self, name, ok, detail="", program=None):
        # A package's program, built as "run" in a folder of its own, by its folder's name.
        shown = os.path.basename(program) if program else "others"
        if shown == "run":
            shown = os.path.basename(os.path.dirname(program)) + "/run"
        count = self.counts.setdefault(shown, [0, 0])
        count[0 if ok else 1] += 1
        if ok:
            self.passed += 1
        else:
            self.failed.append(name)
            print(f"FAIL {name}\n{detail}")

    def each_build(self, kind):
        """(path, label) of each program of the kind: the label names the
        program when there are several."""
        paths = self.builds[kind]
        return [(path, kind if len(paths) == 1 else f"{kind} {os.path.basename(path)}") for path in paths]

    def verdict_case(self, case, work):
        """A verdict row: once on the console, once with a result file."""
        paths = case.lay_out(work)
        args = case.args(paths)
        env = case.environment(paths)
        code, comment = case.verdict
        comment = resolve(comment, paths)[:255]  # every comment is a text of at most 255 characters
        failed = code in (3, 4, 5)
        slow = case.slow_files(paths)
        # On the console.
        proc = self.run(case.program, args, env, slow=slow)
        expected_exit = 5 if failed else code % 256
        expected_out = console_report(5 if failed else code, comment)
        self.check(f"{case.name} [console]", proc.returncode == expected_exit and proc.stdout == expected_out
                   and proc.stderr == b"",
                   f"  exit {proc.returncode}, expected {expected_exit}\n  got      {proc.stdout!r}\n"
                   f"  expected {expected_out!r}\n  stderr {proc.stderr!r}", self.programs[case.program])
        if case.console_only:
            return
        # With a result file, which an earlier file of that name must not
        # survive unless the verdict is a failure.
        result = os.path.join(work, "result.txt")
        with open(result, "wb") as f:
            f.write(b"old contents\r\n")
        proc = self.run(case.program, args + [result], env, slow=slow)
        written = read_or_none(result)
        if failed:
            ok = proc.returncode == 5 and proc.stdout == expected_out and written == b"old contents\r\n"
        else:
            ok = proc.returncode == 0 and proc.stdout == b"" and written == result_file(code, comment)
        self.check(f"{case.name} [result file]", ok,
                   f"  exit {proc.returncode}\n  stdout {proc.stdout!r}\n  file {written!r}", self.programs[case.program])
        if case.program == "checker":
            self.validator_case(case, paths, work, code, comment, slow)
            self.cms_case(case, paths, env, code, comment, slow)
            self.exit_code_case(case, paths, env, code, comment, slow)
            self.dmoj_case(case, paths, env, code, comment, slow)
            self.view_of_verdict_case(case, paths, work, code, comment, slow)

    def validator_case(self, case, paths, work, code, comment, slow):
        """The row through each package format's validator (fence-validator
        and the one file's builds): the output on standard input, the
        verdict in the feedback directory, whose earlier judgemessage.txt must
        not survive. judgemessage.txt is the verdict line and the jury's notes
        in English; teammessage.txt the description and the same finding,
        with no number of the jury's answer in it. Every build writes the
        notes of the first."""
        self.notes = None
        if not self.builds["validator"] or case.files["out"] is MISSING or case.files["out"] is LOOP:
            return
        if case.files["out"] is DIR and case.only_on == "windows":
            return  # Windows opens no directory, so none is ever standard input there
        for number, (exe, label) in enumerate(self.each_build("validator")):
            feedback = os.path.join(work, "feedback-%d" % number)
            os.mkdir(feedback)
            with open(os.path.join(feedback, "judgemessage.txt"), "wb") as f:
                f.write(b"an earlier message, longer than any verdict line " * 20)
            proc = self.run(exe, [paths["in"], paths["ans"], feedback, "case_sensitive", "space_change_sensitive"],
                            case.environment(paths), stdin=paths["out"], slow=slow)
            expected_exit = validator_exit(code)
            line = verdict_line(code, comment)
            message = read_or_none(os.path.join(feedback, "judgemessage.txt")) or b""
            team = read_or_none(os.path.join(feedback, "teammessage.txt")) or b""
            files = sorted(os.listdir(feedback))
            expected_err = line if expected_exit == 5 else b""
            notes = message[len(line):] if message.startswith(line) else b""
            problems = notes_problems(notes, code)
            if self.notes is not None and notes != self.notes:
                problems.append(f"notes {notes!r}\n  the first validator's {self.notes!r}")
            finding = notes.split(b"\n")[0]
            failed = code in (3, 4, 5)
            expected_team = utf8_line(cp(description(5 if failed else code))) + b"\n" + finding + b"\n"
            if team != expected_team:
                problems.append(f"teammessage.txt {team!r}, expected {expected_team!r}")
            if case.notes is not None and notes != case.notes.encode():
                problems.append(f"notes {notes!r}, expected {case.notes.encode()!r}")
            leaked = answer_numbers(paths["ans"]) & numbers_in(team)
            if leaked:
                problems.append(f"teammessage.txt shows {sorted(leaked)} of the answer file")
            self.check(f"{case.name} [{label}]", proc.returncode == expected_exit and proc.stdout == b""
                       and proc.stderr == expected_err and message.startswith(line) and not problems
                       and files == ["judgemessage.txt", "teammessage.txt"],
                       f"  exit {proc.returncode}, expected {expected_exit}\n  message  {message!r}\n"
                       f"  expected {line!r} first\n  stdout {proc.stdout!r}\n  stderr {proc.stderr!r}\n  files {files}"
                       + "".join("\n  " + p for p in problems), exe)
            if self.notes is None:
                self.notes = notes

    def dmoj_case(self, case, paths, env, code, comment, slow):
        """The row through each DMOJ checker (coci): Polygon's exit codes;
        on standard output the finding that fence-validator's notes begin
        with, with no line end, and nothing of the answer file, or for a
        failure the finding and the verdict line; the verdict line on standard error."""
        for exe, label in self.each_build("dmoj"):
            proc = self.run(exe, [paths["in"], paths["out"], paths["ans"], "extra"], env, slow=slow)
            failed = code in (3, 4, 5)
            line = verdict_line(5 if failed else code, comment)
            expected_exit, _ = exit_code_outcome("exit-code", code, comment)
            expected_err = line if failed or code in (0, 1, 2) else b"partial %d/100\n" % min(max(code - 6, 0), 100) + line
            finding = proc.stdout.split(b"\n")[0]
            # DMOJ shows standard output verbatim: the finding with no line end,
            # for a failure LF and the verdict line after it.
            expected_out = finding + (b"\n" + line.rstrip(b"\n") if failed else b"")
            problems = []
            if (proc.returncode, proc.stdout, proc.stderr) != (expected_exit, expected_out, expected_err):
                problems.append(f"got {(proc.returncode, proc.stdout, proc.stderr)!r}\n  expected "
                                f"{(expected_exit, expected_out, expected_err)!r}")
            if self.notes is not None and not self.notes.startswith(finding + b"\n"):
                problems.append(f"the finding {finding!r} is not the first line of fence-validator's {self.notes!r}")
            problems += notes_problems(finding + b"\n", code)
            leaked = answer_numbers(paths["ans"]) & numbers_in(finding)
            if leaked:
                problems.append(f"standard output shows {sorted(leaked)} of the answer file")
            self.check(f"{case.name} [{label}]", not problems, "  " + "\n  ".join(problems), exe)

    def cms_case(self, case, paths, env, code, comment, slow):
        """The row through each fence-cms-checker, which takes the jury's
        answer second; its admin text is the verdict line and, one
        ADMIN_MESSAGE line each, the jury's notes that fence-validator wrote
        for the same row."""
        for exe, label in self.each_build("cms"):
            proc = self.run(exe, [paths["in"], paths["ans"], paths["out"]], env, slow=slow)
            expected = cms_outcome(code, comment)
            got = (proc.returncode, proc.stdout, proc.stderr)
            head = expected[2]
            notes = proc.stderr[len(head):] if proc.stderr.startswith(head) else None
            problems = []
            if notes is None or got[:2] != expected[:2]:
                problems.append(f"got {got!r}\n  expected {expected!r} first")
            elif code not in (3, 4, 5):
                lines = notes.split(b"\n")[:-1]
                if not all(n.startswith(b"ADMIN_MESSAGE: ") for n in lines) or not notes.endswith(b"\n"):
                    problems.append(f"notes not on ADMIN_MESSAGE lines: {notes!r}")
                notes = b"".join(n[len(b"ADMIN_MESSAGE: "):] + b"\n" for n in lines)
                problems += notes_problems(notes, code)
                if self.notes is not None and notes != self.notes:
                    problems.append(f"admin notes {notes!r}\n  fence-validator's {self.notes!r}")
            self.check(f"{case.name} [{label}]", not problems, "  " + "\n  ".join(problems), exe)

    def exit_code_case(self, case, paths, env, code, comment, slow):
        """The row through each checker of the exit-code convention (Polygon's
        codes, ejudge's, or Polygon's with HUSTOJ's order: the jury's answer
        second), with the caller's extra argument after the three."""
        for kind in ("exit-code", "ejudge", "hustoj"):
            files = ("in", "ans", "out") if kind == "hustoj" else ("in", "out", "ans")
            for exe, label in self.each_build(kind):
                proc = self.run(exe, [paths[f] for f in files] + ["extra"], env, slow=slow)
                expected = exit_code_outcome(kind, code, comment)
                problems = []
                if kind == "ejudge" and code not in (3, 4, 5):
                    expected, problems = self.ejudge_outcome(expected, proc.stderr, code, paths)
                got = (proc.returncode, proc.stderr)
                self.check(f"{case.name} [{label}]", got == expected and proc.stdout == b"" and not problems,
                           f"  got      {got!r}\n  expected {expected!r}\n  stdout {proc.stdout!r}"
                           + "".join("\n  " + p for p in problems), exe)

    def ejudge_outcome(self, outcome, stderr, code, paths):
        """ejudge keeps the checker's output in a log that contestants may be
        shown: but for a failure, standard error is teammessage.txt's text,
        the description and the finding that fence-validator's notes begin
        with, after "points P " for partial credit, and nothing of the answer
        file. The expected outcome, and what is wrong beyond it."""
        exit_code, line = outcome
        head = line.split(b" ", 2)[:2] if line.startswith(b"points ") else []
        points = b" ".join(head) + b" " if head else b""
        body = stderr[len(points):] if stderr.startswith(points) else stderr
        finding = (body.split(b"\n") + [b""])[1]
        if self.notes is not None:
            finding = self.notes.split(b"\n")[0]
        expected = points + utf8_line(cp(description(code))) + b"\n" + finding + b"\n"
        problems = notes_problems(finding + b"\n", code)
        leaked = answer_numbers(paths["ans"]) & numbers_in(body.split(b"\n", 1)[-1])
        if leaked:
            problems.append(f"standard error shows {sorted(leaked)} of the answer file")
        return (exit_code, expected), problems

    def view_of_verdict_case(self, case, paths, work, code, comment, slow):
        """The row through fence-view: the page on standard output and in a
        picture file, the same verdict in both."""
        if not self.programs["view"]:
            return
        expected = verdict_line(5 if code in (3, 4, 5) else code, comment).decode("utf-8").rstrip("\n")
        proc = self.run("view", case.args(paths), case.environment(paths), slow=slow)
        problems = page_problems(proc.stdout, expected)
        if proc.returncode != 0 or proc.stderr != b"":
            problems.append(f"exit {proc.returncode}, stderr {proc.stderr!r}")
        # Once more into a file; the same files give the same page.
        picture = os.path.join(work, "picture.html")
        again = self.run("view", case.args(paths) + [picture], case.environment(paths), slow=slow)
        if again.returncode != 0 or again.stdout != b"" or read_or_none(picture) != proc.stdout:
            problems.append(f"into a file: exit {again.returncode}, stdout {again.stdout[:80]!r}, "
                            f"{'the same page' if read_or_none(picture) == proc.stdout else 'another page'}")
        # The drawing alone, from any files that give a page.
        drawing = self.run("view", ["--svg"] + case.args(paths), case.environment(paths), slow=slow)
        problems += ["--svg: " + p for p in svg_problems(drawing.stdout)]
        body = drawing.stdout.partition(b"?>\n")[2].rstrip(b"\n")
        if not body or body not in proc.stdout:
            problems.append("--svg: not the page's drawing")
        if drawing.returncode != 0 or drawing.stderr != b"":
            problems.append(f"--svg: exit {drawing.returncode}, stderr {drawing.stderr!r}")
        self.check(f"{case.name} [fence-view]", not problems, "  " + "\n  ".join(problems), self.programs["view"])

    def view_case(self, case, work):
        """A row of fence-view's own: exit code, standard error, and the page
        where it is due."""
        paths = case.lay_out(work)
        args = [resolve(a, paths) for a in case.argv]
        stdout = subprocess.PIPE
        if case.closed_pipe:
            reader, stdout = os.pipe()
            os.close(reader)
        proc = self.run("view", args, case.environment(paths), argv0=case.argv0, stdout=stdout, closed=case.closed,
                        slow=case.slow_files(paths))
        if case.closed_pipe:
            os.close(stdout)
        problems = []
        expected_error = resolve(case.stderr, paths, encode=lambda t: t.encode("utf-8"))
        if proc.returncode != case.exit or (2 not in case.closed and proc.stderr != expected_error):
            problems.append(f"exit {proc.returncode}, expected {case.exit}; stderr {proc.stderr!r}, "
                            f"expected {expected_error!r}")
        if case.page is not None:
            page = proc.stdout if case.result_key == "stdout" else read_or_none(paths[case.result_key]) or b""
            texts = [t.format(**{k: os.fsdecode(v) for k, v in paths.items()}) for t in case.texts]
            if case.svg:
                problems += svg_problems(page, texts)
            else:
                problems += page_problems(page, verdict_start=case.page, texts=texts)
        elif proc.stdout not in (b"", None):
            problems.append(f"standard output {proc.stdout[:80]!r}")
        self.check(case.name, not problems, "  " + "\n  ".join(problems), self.programs["view"])

    def index_runs(self, cases, work):
        """fence-view --index over a folder of tests made of verdict rows: a
        row and a page for each test with the verdict that fence-check gives
        the same files, the counts at the top, and the failures of a run."""
        chosen = [c for c in cases if c.program == "checker" and c.verdict is not None and not c.env and
                  c.only_on is None and all(isinstance(f, (str, bytes, tuple)) for f in c.files.values()) and
                  len(cp(c.files["out"])) < 1 << 20][:40]
        tests, outputs, index = (os.path.join(work, d) for d in ("data", "outputs", "index"))
        expected = {}
        # Made in an order that is neither the names' nor its reverse, so that
        # a folder that lists files as they were made cannot sort them.
        for i, case in sorted(enumerate(chosen), key=lambda pair: pair[0] * 7 % len(chosen)):
            # Some in folders of their own, some with markup in their names.
            name = ("secret/" if i % 3 else "sample/") + ("%02d" % i) + (" <b>&amp;'" if i % 7 == 3 else "")
            for key, folder, extension in (("in", tests, ".in"), ("ans", tests, ".ans"), ("out", outputs, ".out")):
                path = os.path.join(folder, name + extension)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(cp(case.files[key]))
            code, comment = case.verdict
            paths = {"in": os.path.join(tests, name + ".in"), "out": os.path.join(outputs, name + ".out"),
                     "ans": os.path.join(tests, name + ".ans"), "work": work, "res": ""}
            expected[name] = verdict_line(5 if code in (3, 4, 5) else code, resolve(comment, paths)).decode("utf-8").rstrip("\n")
        # A test whose output is missing, one whose answer is, and one named
        # as the index page is, at the root.
        for name, files in (("secret/zz-no-output", ("in", "ans")), ("secret/zz-no-answer", ("in", "out")),
                            ("index", ("in", "out", "ans"))):
            for key in files:
                folder, extension = (outputs, ".out") if key == "out" else (tests, "." + key)
                with open(os.path.join(folder, name + extension), "w") as f:
                    f.write({"in": "2\n0 0 7 3\n3 4 1 10\n", "ans": "2", "out": "\n0\n"}[key])
        expected["index"] = "WA Неверный ответ Забор построить нельзя"
        expected["secret/zz-no-output"] = ("PE Неверный формат вывода Отсутствует файл " +
                                           os.path.join(outputs, "secret/zz-no-output.out"))
        expected["secret/zz-no-answer"] = ("ОШИБКА Отсутствует файл " +
                                           os.path.join(tests, "secret/zz-no-answer.ans"))
        # A test of eight trees, then one whose input ends after two numbers:
        # the second page shows no tree of the first.
        short = "secret/zz-b-short"
        for name, files in (("secret/zz-a-eight", {"in": "8\n" + "".join("%d 0 1 1\n" % i for i in range(8)),
                                                   "ans": "", "out": "\n0\n"}),
                            (short, {"in": "3\n0", "ans": "", "out": "\n0\n"})):
            for key, content in files.items():
                folder, extension = (outputs, ".out") if key == "out" else (tests, "." + key)
                with open(os.path.join(folder, name + extension), "w") as f:
                    f.write(content)
        expected["secret/zz-a-eight"] = "WA Неверный ответ Забор построить нельзя"
        expected[short] = ("ОШИБКА Неожиданный конец файла, ожидалось целое число (" +
                           os.path.join(tests, short + ".in") + ")")
        # A link to a folder of tests is neither walked nor listed: no test twice.
        os.symlink("secret", os.path.join(tests, "linked"))
        proc = self.run("view", ["--index", tests, outputs, index])
        problems = []
        if proc.returncode != 0 or proc.stderr or proc.stdout:
            problems.append(f"exit {proc.returncode}, stdout {proc.stdout[:80]!r}, stderr {proc.stderr!r}")
        page = read_or_none(os.path.join(index, "index.html")) or b""
        parsed = IndexPage()
        parsed.feed(page.decode("utf-8", "replace"))
        problems += [f"element <{e}>" for e in sorted(set(parsed.elements) - PAGE_ELEMENTS)]
        problems += [f"attribute {a}" for a in sorted(set(parsed.attributes)) if a.lower().startswith("on")]
        got = {row["name"]: row for row in parsed.rows}
        if sorted(got) != sorted(expected):
            problems.append(f"tests {sorted(got)}, expected {sorted(expected)}")
        # Listed in the byte order of their names, whatever order the folder gives.
        listed = [row["name"] for row in parsed.rows]
        if listed != sorted(listed, key=lambda n: n.encode()):
            problems.append(f"tests listed in the order {listed}")
        for name, line in expected.items():
            row = got.get(name)
            if row is None:
                continue
            shown = (row["description"] + " " + row["comment"]).rstrip(" ")
            if shown != line.rstrip(" "):
                problems.append(f"{name}: {shown!r}, expected {line!r}")
            if row["svg"] != 1:
                problems.append(f"{name}: {row['svg']} drawings")
            # Its page, at the link, with the same verdict and a link back.
            target = os.path.join(index, urllib.parse.unquote(row["link"]))
            test_page = read_or_none(target)
            if test_page is None:
                problems.append(f"{name}: no page at {row['link']!r}")
                continue
            problems += [f"{name}'s page: {p}" for p in page_problems(test_page, line)]
            back = "../" * name.count("/") + "index.html"
            if f'href="{back}"'.encode() not in test_page:
                problems.append(f"{name}'s page: no link back to {back}")
        short_page = (read_or_none(os.path.join(index, short + ".in.html")) or b"").decode("utf-8", "replace")
        if "n = 3, of which 0 read." not in short_page or "<h2>Trees</h2>" in short_page:
            problems.append(f"{short}'s page shows trees it never read")
        counts = {}
        for line in expected.values():
            description = next(d for d in ("ok", "WA Неверный ответ", "PE Неверный формат вывода", "ОШИБКА")
                               if line.startswith(d))
            counts[description] = counts.get(description, 0) + 1
        shown_counts = sorted(parsed.counts)
        if shown_counts != sorted(f"{n} {d}" for d, n in counts.items()):
            problems.append(f"counts {shown_counts}, expected {counts}")
        self.check("fence-view --index: a row and a page for every test, judged as fence-check judges it",
                   not problems, "  " + "\n  ".join(problems), program=self.programs["view"])

        # What a run cannot do.
        usage = ("ОШИБКА Тестирующая программа должна вызываться со следующими параметрами: fence-view --index "
                 "<tests folder> <outputs folder> <index folder>\n").encode("utf-8")
        with open(os.path.join(work, "a file"), "w"):
            pass
        for what, args, exit, stderr in (
                ("the tests' folder missing", [os.path.join(work, "none"), outputs, index], 5,
                 ("ОШИБКА Ошибка открытия файла " + os.path.join(work, "none") + "\n").encode("utf-8")),
                ("the index folder a file", [tests, outputs, os.path.join(work, "a file")], 5,
                 ("ОШИБКА Невозможно создать файл с результатом проверки " +
                  os.path.join(work, "a file", "index.in.html") + "\n").encode("utf-8")),
                ("two parameters", [tests, outputs], 5, usage),
                # An empty name is no folder: never the current one, nor the root.
                ("the index folder's name empty", [tests, outputs, ""], 5,
                 "ОШИБКА Ошибка открытия файла \n".encode("utf-8")),
                ("the outputs folder's name empty", [tests, "", index], 5,
                 "ОШИБКА Ошибка открытия файла \n".encode("utf-8"))):
            proc = self.run("view", ["--index"] + args)
            self.check(f"fence-view --index: {what}", (proc.returncode, proc.stderr) == (exit, stderr),
                       f"  exit {proc.returncode}, stderr {proc.stderr!r}\n  expected {exit}, {stderr!r}",
                       program=self.programs["view"])
        # The option that --index gives each test's process, with parameters
        # that it does not make.
        proc = self.run("view", ["--index-test", tests, outputs, index, "01"])
        usage = ("ОШИБКА Тестирующая программа должна вызываться со следующими параметрами: fence-view --index-test, "
                 "as --index gives it\n").encode("utf-8")
        self.check("fence-view --index-test with parameters --index does not give", (proc.returncode, proc.stderr)
                   == (5, usage), f"  exit {proc.returncode}, stderr {proc.stderr!r}\n  expected 5, {usage!r}",
                   program=self.programs["view"])
        # A folder under the tests that cannot be read fails the run, naming
        # it; run as another user where this one (root) reads every folder.
        # That user may reach neither the build tree (a clone in a folder of
        # mode 0700) nor this work folder, so the run gets a place of its own
        # that it can reach, with a copy of the program.
        as_root = os.getuid() == 0
        place = other_users_folder() if as_root else tempfile.mkdtemp(dir=work)
        try:
            view = shutil.copy(self.programs["view"], place) if as_root else self.programs["view"]
            nobody = {"user": 65534, "group": 65534, "extra_groups": []} if as_root else {}
            locked, no_outputs = os.path.join(place, "locked"), os.path.join(place, "outputs")
            os.makedirs(os.path.join(locked, "secret"))
            os.mkdir(no_outputs)
            for extension in (".in", ".ans"):
                with open(os.path.join(locked, "secret", "01" + extension), "w") as f:
                    f.write("2")
            os.chmod(os.path.join(locked, "secret"), 0)
            try:
                proc = subprocess.run(self.prefix + [view, "--index", locked, no_outputs,
                                                     os.path.join(place, "locked-index")],
                                      capture_output=True, timeout=self.timeout, **nobody)
            finally:
                os.chmod(os.path.join(locked, "secret"), 0o755)
        finally:
            if as_root:
                shutil.rmtree(place)
        expected_error = ("ОШИБКА Ошибка открытия файла " + os.path.join(locked, "secret") + "\n").encode("utf-8")
        self.check("fence-view --index: a folder under the tests that cannot be read", (proc.returncode, proc.stderr)
                   == (5, expected_error), f"  exit {proc.returncode}, stderr {proc.stderr!r}\n  expected 5, "
                   f"{expected_error!r}", program=self.programs["view"])
        # No tests: an index that says so.
        empty = os.path.join(work, "empty")
        os.mkdir(empty)
        proc = self.run("view", ["--index", empty, outputs, os.path.join(work, "empty-index")])
        page = read_or_none(os.path.join(work, "empty-index", "index.html")) or b""
        self.check("fence-view --index: a folder without tests", proc.returncode == 0 and
                   "No test: no file ending in .in".encode() in page, f"  exit {proc.returncode}, {page[:200]!r}",
                   program=self.programs["view"])

    def raw_case(self, case, work, exe=None, label=None):
        """A row with its own command line and exact expectations, run by its
        program or by `exe`."""
        paths = case.lay_out(work)
        args = [resolve(a, paths) for a in case.argv]
        cwd = paths["work"] if case.in_work_dir else None
        stdout = subprocess.PIPE
        if case.closed_pipe:
            reader, stdout = os.pipe()
            os.close(reader)
        stdin = None if case.stdin is None else paths[case.stdin]
        program = exe or self.programs[case.program]
        proc = self.run(program, args, case.environment(paths), argv0=case.argv0, cwd=cwd, stdout=stdout,
                        closed=case.closed, stdin=stdin, slow=case.slow_files(paths))
        if case.closed_pipe:
            os.close(stdout)
        expected_err = resolve(case.stderr, paths, encode=lambda t: t.encode("utf-8"))
        detail = (f"  exit {proc.returncode}, expected {case.exit}\n  got      {proc.stdout!r}\n"
                  f"  stderr {proc.stderr!r}\n  expected stderr {expected_err!r}\n")
        ok = proc.returncode == case.exit and proc.stderr in (expected_err, None)
        if case.stdout is not None:
            expected = resolve(case.stdout, paths)
            ok = ok and proc.stdout == expected
            detail += f"  expected {expected!r}\n"
        if case.stdout_starts is not None:
            ok = ok and any(proc.stdout.startswith(cp(s)) for s in case.stdout_starts) and proc.stdout.count(b"\n") <= 1
        if case.result is not None:
            path = paths[case.result_key]
            if case.result is MISSING:
                ok = ok and not os.path.lexists(path)
            elif case.result is UNCHANGED:
                ok = ok and read_or_none(path) == case.before
            else:
                written = read_or_none(path)
                expected = resolve(case.result, paths)
                ok = ok and written == expected
                detail += f"  file {written!r}\n  expected {expected!r}\n"
        self.check(case.name if label is None else f"{case.name} [{label}]", ok, detail, program)

    def terminal_case(self, case, work):
        """A row run with standard output on a terminal."""
        paths = case.lay_out(work)
        master, slave = pty.openpty()
        try:
            tty.setraw(slave)  # no translation of line ends by the terminal
            try:
                proc = self.run(case.program, case.args(paths), case.environment(paths), stdout=slave)
            finally:
                os.close(slave)
            out = b""
            while True:
                try:
                    chunk = os.read(master, 65536)
                except OSError:
                    break
                if not chunk:
                    break
                out += chunk
        finally:
            os.close(master)
        expected = case.terminal.encode("utf-8")
        self.check(case.name, proc.returncode == case.exit and out == expected,
                   f"  exit {proc.returncode}\n  got      {out!r}\n  expected {expected!r}", self.programs[case.program])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--checker", required=True)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--validator", action="append",
                        help="fence-validator (the problem package format), run on every verdict row of the checker")
    parser.add_argument("--cms", action="append", help="fence-cms-checker, run on every verdict row of the checker")
    parser.add_argument("--exit-code", action="append",
                        help="fence-exit-code-checker (Polygon's codes), run on every verdict row of the checker")
    parser.add_argument("--ejudge", action="append",
                        help="the one-file checker built with -DEJUDGE, run on every verdict row of the checker")
    parser.add_argument("--hustoj", action="append",
                        help="the one-file checker built with -DHUSTOJ, run on every verdict row of the checker")
    parser.add_argument("--dmoj", action="append",
                        help="fence-dmoj-checker (DMOJ's coci type), run on every verdict row of the checker")
    parser.add_argument("--view", help="fence-view, run on every verdict row of the checker and on its own rows")
    parser.add_argument("--runner", default="", help="a command put before the program, such as an emulator")
    parser.add_argument("--runner-starts-no-program", action="store_true",
                        help="a program under the runner cannot start a program (an emulator with no binfmt_misc entry):"
                             " fence-view --index, which judges each test in a process of its own, is left out")
    parser.add_argument("--shim", help="the library that fails a second opening (Linux)")
    parser.add_argument("--platform", choices=("linux", "windows"), default="linux",
                        help="the system the program is built for; cases of the other one are passed over")
    parser.add_argument("-k", default="", help="run only the cases whose name holds this")
    parser.add_argument("--timeout", type=float, default=60,
                        help="seconds a program may run; a case that takes longer fails, and the table goes on")
    parser.add_argument("--require", help="a shell command that must succeed before every case, or the run stops "
                        "(under wine: the same wine server still runs)")
    options = parser.parse_args()
    optional = lambda path: os.path.abspath(path) if path else None  # noqa: E731
    runner = Runner(os.path.abspath(options.checker), os.path.abspath(options.driver), shlex.split(options.runner),
                    optional(options.view),
                    {kind: [os.path.abspath(p) for p in getattr(options, kind.replace("-", "_")) or []]
                     for kind in Runner.BUILDS}, options.timeout,
                    wine=options.platform == "windows")
    shim = os.path.abspath(options.shim) if options.shim else None
    # A sanitized build lets the shim be preloaded before its runtime.
    shim_env = {"LD_PRELOAD": shim, "ASAN_OPTIONS": "verify_asan_link_order=0"}
    cases = table.all_cases()
    for case in cases:
        if case.needs_shim:
            case.env = dict(case.env, **shim_env)
    # Whatever a case sets is set by that case alone: the caller's
    # environment brings none of it into the others.
    runner.cleared = {name for case in cases for name in case.env or {}}
    for case in cases:
        if options.k not in case.name or runner.programs.get(case.program) is None:
            continue
        if options.require and subprocess.run(options.require, shell=True).returncode != 0:
            print(f"stopped before {case.name!r}: {options.require} failed")
            runner.failed.append(case.name)
            break
        if case.needs_shim and shim is None:
            continue
        if case.only_on not in (None, options.platform):
            continue
        if case.program in Runner.BUILDS and case.terminal is None and case.verdict is None:
            # A raw row of such a program, through each of them.
            for exe, label in runner.each_build(case.program):
                with tempfile.TemporaryDirectory(prefix="fence-check-") as work:
                    try:
                        runner.raw_case(case, work, exe, None if label == case.program else label)
                    except subprocess.TimeoutExpired as hung:
                        runner.check(f"{case.name} [{label}]", False, f"  {shlex.join(map(str, hung.cmd))}\n"
                                     f"  still running after {hung.timeout:g} s: killed", exe)
                    except WineFailed as failure:
                        runner.check(f"{case.name} [{label}]", False, f"  {failure}", exe)
            continue
        with tempfile.TemporaryDirectory(prefix="fence-check-") as work:
            try:
                if case.terminal is not None:
                    runner.terminal_case(case, work)
                elif case.program == "view":
                    runner.view_case(case, work)
                elif case.verdict is not None:
                    runner.verdict_case(case, work)
                else:
                    runner.raw_case(case, work)
            except subprocess.TimeoutExpired as hung:
                # The program was killed; the case fails and the table goes on.
                runner.check(case.name, False, f"  {shlex.join(map(str, hung.cmd))}\n"
                             f"  still running after {hung.timeout:g} s: killed")
            except WineFailed as failure:
                # Not a verdict of the program, and not run again: the case fails.
                runner.check(case.name, False, f"  {failure}", failure.program)
    if runner.programs["view"] and options.k in "fence-view --index" and options.platform == "linux":
        if options.runner_starts_no_program:
            print("fence-view --index: left out, as a program under the runner cannot start its tests' processes")
        else:
            with tempfile.TemporaryDirectory(prefix="fence-check-") as work:
                runner.index_runs(cases, work)
    for program, (passed, failed) in sorted(runner.counts.items()):
        print(f"  {program}: {passed} passed, {failed} failed")
    print(f"end-to-end: {runner.passed} passed, {len(runner.failed)} failed")
    return 1 if runner.failed else 0


if __name__ == "__main__":
    sys.exit(main())
