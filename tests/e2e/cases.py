"""The end-to-end cases, as tables.

A verdict row (V for the checker, D for the framework driver) names the files
and the verdict with its comment; the runner derives the console bytes, the
result file and the exit codes from them, and runs the row both ways. A raw
row (R) gives its own command line and exact expectations.
"""

import os
import random

MISSING = object()    # a file that does not exist
UNCHANGED = object()  # a result file that must keep what it held
DIR = object()        # a directory where a file is expected
FIFO = object()       # a FIFO with no writer
LOOP = object()       # a symbolic link to itself: a name that exists and cannot be opened


class Slow:
    """A file whose bytes arrive late: its pieces are written one by one into
    a FIFO at the file's path (or, with via="pipe", into an anonymous pipe
    named /dev/fd/N), each after the checker has taken the one before and a
    pause has passed. The writer holds the pipe open from before the start
    until its last piece, so a reader that takes an empty pipe for the end, or
    its wait for an error, gets the data wrong."""

    PAUSE = 0.2  # seconds; it only makes the data arrive late
    DESCRIPTORS = {"in": 10, "out": 11, "ans": 12}  # where a pipe is in the child

    def __init__(self, *pieces, via="fifo", nonblocking=False):
        assert via in ("fifo", "pipe")
        self.pieces = [cp(p) for p in pieces]
        # Each piece fits in an empty pipe, so that writing it never blocks.
        assert all(len(p) < 65536 for p in self.pieces)
        self.via = via
        # As standard input, marked O_NONBLOCK, as a judge may leave its pipe.
        self.nonblocking = nonblocking


def cp(text):
    """Code page 866 bytes of a text, of raw bytes, of a tuple of both, or of
    all the pieces of a file that arrives late."""
    if isinstance(text, Slow):
        return b"".join(text.pieces)
    if isinstance(text, tuple):
        return b"".join(cp(t) for t in text)
    return text if isinstance(text, bytes) else text.encode("cp866")


class Case:
    def __init__(self, name, program="checker", inp="", out="", ans="", env=None, verdict=None,
                 console_only=False, argv=None, argv0=None, exit=None, stdout=None, result=None,
                 before=None, terminal=None, linux_only=False, windows_only=False, names=None, in_work_dir=False,
                 closed_pipe=False, closed=(), result_key="res", stdout_starts=None, extra_files=None,
                 stdin=None, stderr=b"", page=None, texts=(), svg=False, notes=None):
        self.name, self.program, self.env = name, program, env
        self.files = {"in": inp, "out": out, "ans": ans}
        self.verdict = None if verdict is None else (verdict[0], verdict[1])
        self.console_only, self.argv, self.argv0 = console_only, argv, argv0
        self.exit, self.stdout, self.result, self.before = exit, stdout, result, before
        self.terminal = terminal
        # Cases that depend on one system alone (FIFOs, /dev/full, a terminal,
        # how the command line is split).
        self.only_on = "linux" if linux_only else "windows" if windows_only else None
        # File names of the case's own, relative to the work directory.
        self.names = {"in": "in.txt", "out": "out.txt", "ans": "ans.txt", "res": "res.txt"}
        self.names.update(names or {})
        self.in_work_dir, self.closed_pipe, self.closed = in_work_dir, closed_pipe, closed
        self.result_key, self.stdout_starts = result_key, stdout_starts
        self.extra_files = extra_files or {}
        # Standard input: the file of a key of `names` ("out"), which may be
        # one that arrives late (Slow); the expected standard error, in UTF-8
        # (placeholders allowed).
        self.stdin, self.stderr = stdin, stderr
        # fence-view's rows: how its page's verdict begins (None: no page to
        # look at) and texts the page shows (placeholders allowed).
        self.page, self.texts = page, texts
        self.svg = svg  # the result is fence-view's standalone drawing, not a page
        # The jury's notes that fence-validator writes after the verdict line,
        # exactly, where the row gives them.
        self.notes = notes
        self.needs_shim = env is not None and "FAIL_SECOND_OPEN" in env

    def lay_out(self, work):
        paths = {key: os.path.join(work, name) for key, name in self.names.items()}
        for path in paths.values():
            os.makedirs(os.path.dirname(path), exist_ok=True)
        for key, content in self.files.items():
            path = paths[key]
            if content is MISSING:
                continue
            if content is DIR:
                os.mkdir(path)
            elif content is LOOP:
                os.symlink(os.path.basename(path), path)
            elif content is FIFO or (isinstance(content, Slow) and content.via == "fifo"):
                os.mkfifo(path)
            elif isinstance(content, Slow):
                paths[key] = "/dev/fd/%d" % Slow.DESCRIPTORS[key]
            else:
                with open(path, "wb") as f:
                    f.write(cp(content))
        paths["work"] = work
        for name, content in self.extra_files.items():
            with open(os.path.join(work, name), "wb") as f:
                f.write(content)
        if self.before is FIFO:
            os.mkfifo(paths["res"])
        elif self.before is not None:
            with open(paths["res"], "wb") as f:
                f.write(self.before)
        return paths

    def slow_files(self, paths):
        """(path, Slow) for each file that arrives late."""
        return [(paths[key], content) for key, content in self.files.items() if isinstance(content, Slow)]

    def environment(self, paths):
        """The environment variables of the case, with the paths' placeholders
        replaced (as raw bytes)."""
        if not self.env:
            return None
        import run  # the placeholders are the runner's
        return {k: run.resolve(v, paths) for k, v in self.env.items()}

    def args(self, paths):
        return [paths["in"], paths["out"], paths["ans"]]


def V(name, inp, out, ans, code, comment, **kw):
    return Case(name, inp=inp, out=out, ans=ans, verdict=(code, comment), **kw)


def D(name, script, code, comment, out="", inp="", ans="", **kw):
    env = {"FRAMEWORK_DRIVER": script, **kw.pop("env", {})}
    extra = {}
    if "driver_comment" in kw:
        # In a file: an environment keeps no bytes outside ASCII on every system.
        extra["comment.txt"] = cp(kw.pop("driver_comment"))
        env["DRIVER_COMMENT_FILE"] = "{work}/comment.txt"
    return Case(name, program="driver", inp=inp, out=out, ans=ans, env=env, verdict=(code, comment),
                extra_files=extra, **kw)


def R(name, argv, exit, stdout=None, **kw):
    return Case(name, argv=argv, exit=exit, stdout=stdout, **kw)


def W(name, argv, exit, **kw):
    return Case(name, program="view", argv=argv, exit=exit, **kw)


# The forest of the worked examples: tree 1 at (0, 0) with value 7 and wood 3,
# tree 2 at (3, 4) with value 1 and wood 10.
TWO = "2\n0 0 7 3\n3 4 1 10\n"
BUFFER = 256 * 1024  # the reader's buffer
USAGE = "ОШИБКА Тестирующая программа должна вызываться со следующими параметрами:\r\n"
USAGE_TAIL = " <input file> <output file> <answer file> [<result file>] \r\n"
END_INT = "Неожиданный конец файла, ожидалось целое число"
END_REAL = "Неожиданный конец файла, ожидалось вещественное число"
TOO_BIG = "Слишком большое число (ожидалось Integer)"
TOO_LONG = "Слишком длинная строка во входном файле"
EXTRA = "Лишняя информация в выходном файле"
BAD_TREE = "Неправильный номер дерева"


def not_int(token):
    return ("Вместо \"", token, "\" ожидалось целое число")


def not_real(token):
    return ("Вместо \"", token, "\" ожидалось вещественное число")


def named(comment, path_key):
    """A comment of a fault in the test input or the jury's answer: the file's
    path (a placeholder for now) in parentheses."""
    return (comment, " (", "{%s}" % path_key, ")")


def start_up_cases():
    cases = []
    for count in (0, 1, 2, 5):
        args = ["{in}", "{out}", "{ans}", "{res}", "{work}/sixth"][:count]
        cases.append(R(f"{count} parameters: usage line, no result file", args, 5,
                       USAGE + "fence-check" + USAGE_TAIL, argv0="fence-check", result=MISSING, linux_only=True))
        # Parameter 0 is the program's full path there; the line shows its
        # name after the last backslash.
        cases.append(R(f"{count} parameters: usage line with the program's file name", args, 5,
                       USAGE + "fence-check.exe" + USAGE_TAIL, result=MISSING, windows_only=True))
    cases += [
        R("usage line keeps the name after the last backslash, in its case", ["x", "y"], 5,
          USAGE + "Fence-Check.EXE" + USAGE_TAIL, argv0="C:\\Judge\\Bin\\Fence-Check.EXE", linux_only=True),
        R("usage line: a name without backslash is used whole", [], 5,
          USAGE + "/opt/judge/fence-check" + USAGE_TAIL, argv0="/opt/judge/fence-check", linux_only=True),
        V("missing output file", TWO, MISSING, "2", 2, ("Отсутствует файл ", "{out}")),
        V("missing input and output: the output decides", MISSING, MISSING, "2", 2, ("Отсутствует файл ", "{out}")),
        V("missing input file reads as empty", MISSING, "2\n10\n", "2", 5, named(END_INT, "in")),
        # The jury's faults are the jury's: an answer that does not exist, or
        # an answer or output that exists and cannot be opened, is no verdict
        # on the contestant.
        V("missing answer file", "1\n0 0 5 5\n", "\n0\n", MISSING, 5, ("Отсутствует файл ", "{ans}")),
        V("an answer file that cannot be opened", TWO, "2\n10\n", LOOP, 5, ("Ошибка открытия файла ", "{ans}"),
          linux_only=True),
        V("an output file that exists and cannot be opened", TWO, LOOP, "2", 5, ("Ошибка открытия файла ", "{out}"),
          linux_only=True),
        R("result file in a missing directory", ["{in}", "{out}", "{ans}", "{work}/no/such/dir/res.txt"], 5,
          "ОШИБКА Невозможно создать файл с результатом проверки {work}/no/such/dir/res.txt \r\n", inp=TWO,
          out="2\n10\n", ans="2"),
        R("result file on /dev/full", ["{in}", "{out}", "{ans}", "/dev/full"], 5,
          "ОШИБКА Невозможно создать файл с результатом проверки /dev/full \r\n", inp=TWO, out="2\n10\n",
          ans="2", linux_only=True),
        R("a failure leaves an existing result file untouched", ["{in}", "{out}", "{ans}", "{res}"], 5,
          "ОШИБКА Решение лучше, чем у жюри \r\n", inp=TWO, out="2\n10\n", ans="1", result=UNCHANGED,
          before=b"earlier verdict\r\n"),
        R("a failure creates no result file", ["{in}", "{out}", "{ans}", "{res}"], 5, None, inp=TWO,
          out="2\n10\n", ans="1", result=MISSING),
        R("result file that is a directory", ["{in}", "{out}", "{ans}", "{work}"], 5,
          "ОШИБКА Невозможно создать файл с результатом проверки {work} \r\n", inp=TWO, out="2\n10\n", ans="2"),
        V("directory as the test input", DIR, "2\n10\n", "2", 5, named("Ошибка чтения файла", "in"),
          linux_only=True),
        V("directory as the output", TWO, DIR, "2", 5, "Ошибка чтения файла", linux_only=True),
        V("FIFO with no writer as the output reads as empty", TWO, FIFO, "2", 1, "Забор построить нельзя",
          linux_only=True),
    ]
    return cases


def report_cases():
    long = lambda n: "x" * (n - 1) + "y"  # noqa: E731
    cases = [
        D("code 3 is no verdict", "quit:3", 5, "Неверный код результата проверки"),
        D("code 4 is no verdict", "quit:4", 5, "Неверный код результата проверки"),
        D("code 5 keeps its comment", "quit:5", 5, "why", driver_comment="why"),
        D("code 6: PC with no points", "quit:6", 6, "half", driver_comment="half"),
        D("code 7: one point", "quit:7", 7, "c", driver_comment="c"),
        D("code 127: 121 points", "quit:127", 127, "c", driver_comment="c"),
        D("code -1: -7 points, exit code 255", "quit:-1", -1, "c", driver_comment="c"),
        D("code -128", "quit:-128", -128, "c", driver_comment="c"),
        D("wrong answer", "quit:1", 1, "Неверно", driver_comment="Неверно"),
        D("ok with only separators left", "quit:0", 0, "fine", out=" \t\r\n\n  \r", driver_comment="fine"),
        D("ok with an empty output", "quit:0", 0, "fine", driver_comment="fine"),
        D("ok with data left over", "quit:0", 2, EXTRA, out="  \n x", driver_comment="fine"),
        D("ok with data only behind byte 26", "quit:0", 0, "fine", out=" \n\x1agarbage", driver_comment="fine"),
        D("a comment with CR LF spans two lines", "quit:1", 1, "one\r\ntwo", driver_comment="one\r\ntwo"),
    ]
    for n in (251, 252, 253, 254, 255):
        cases.append(D(f"comment of {n} characters", "quit:1", 1, long(n), driver_comment=long(n)))
    cases.append(D("a comment of 300 characters is cut to 255", "quit:1", 1, "x" * 255, driver_comment=long(300)))
    return cases


def reader_cases():
    t255, t256 = "7" * 255, "7" * 256
    return [
        D("byte 26 ends the data", "out.int out.seekend", 1, "5 T", out="5\x1a 6 7"),
        D("byte 26 first: empty data", "out.atend", 1, "T", out="\x1a5"),
        D("CR, LF and CR LF each end a line", "out.int out.seekline out.skip out.int out.seekline out.char "
          "out.int out.seekline out.char out.int out.seekline", 1, "1 T 2 T 13 3 T 10 4 T",
          out="1 \t\r\n2\r3\n4"),
        D("seekLineEnd before another character leaves it", "out.seekline out.char", 1, "F 120", out=" \t x"),
        D("a last line without a line end", "out.word out.atend", 1, "[abc] T", out="abc"),
        D("TABs and spaces separate tokens", "out.long out.long out.long", 1, "1 2 3", out="\t1 \t 2\r\n\r\n3"),
        D("a token of 255 characters", "out.wordlen out.atend", 1, "255 T", out=t255),
        D("a token of 256 characters on the output", "out.word", 2, TOO_LONG, out=t256),
        D("a token of 256 characters on the input", "in.word", 5, named(TOO_LONG, "in"), inp=t256),
        D("255 zeros are the integer 0", "out.int", 1, "0", out="0" * 255),
        D("reading past the end of the output", "out.char out.char", 5, "Чтение после конца файла", out="a"),
        D("reading past the end of the answer", "ans.char", 5, named("Чтение после конца файла", "ans")),
        D("NUL and high bytes are characters", "out.char out.char out.char", 1, "0 255 128",
          out=b"\x00\xff\x80"),
        # The length is taken through a second opening; its failure names the
        # file in the comment itself, with nothing in parentheses, whatever the role.
        D("the second opening of the input fails", "quit:1", 5, ("Ошибка открытия файла ", "{in}"),
          env={"FAIL_SECOND_OPEN": "{in}"}, linux_only=True),
        D("the second opening of the output fails", "quit:1", 5, ("Ошибка открытия файла ", "{out}"),
          env={"FAIL_SECOND_OPEN": "{out}"}, linux_only=True),
        D("the second opening of the answer fails", "quit:1", 5, ("Ошибка открытия файла ", "{ans}"),
          env={"FAIL_SECOND_OPEN": "{ans}"}, linux_only=True),
        D("an empty token after the skip set", "out.word out.word", 1, "[] []", out="   "),
        # The data end at the 26 however much follows it, in this block of the
        # buffer or in a later one.
        D("byte 26 followed by more than a buffer of data", "out.int out.seekend", 1, "5 T",
          out=b"5 \x1a" + b"7 " * BUFFER),
        D("byte 26 in the second buffer, followed by more than a buffer", "out.int out.seekend", 1, "5 T",
          out=b" " * (BUFFER + 100) + b"5\x1a" + b"6\n" * BUFFER),
    ]


def mix(length, chars=b" \t\r\n"):
    """`length` separators in an irregular order."""
    return bytes(chars[(i * 7 + i // 5) % len(chars)] for i in range(length))


def skip_cases():
    """Runs of separators of every length around the blocks that skipping
    tests at once, ended by bytes next to the separators' codes."""
    lengths = [0, 1, 15, 16, 17, 31, 48, 63, 64, 65, 79, 127, 128, 200]
    stops = [8, 11, 12, 14, 31, 33, 0, 0x89, 0xA0, 0xFF, 0x8D, 0x0B, 0x1E, 0x21]
    data = b"".join(mix(n) + bytes([stop]) for n, stop in zip(lengths, stops))
    blank_stops = [10, 13, 8, 11, 31, 33, 0xA0, 0x89, 0x0A, 0x0D, 0x19, 0x1F, 0x20 + 0x80, 0x09 + 0x80]
    blanks = b"".join(mix(n, b" \t") + bytes([stop]) for n, stop in zip(lengths, blank_stops))
    buffer = BUFFER
    crossing = mix(buffer - 1) + b"a" + mix(1) + b"b" + mix(buffer + 7) + b"c" + mix(3 * buffer) + b"d"
    return [
        D("skip stops at the first non-separator, whatever the run's length", "out.skip out.char " * len(stops), 1,
          " ".join(str(s) for s in stops), out=data),
        D("skip of blanks stops at line ends and near-misses", "out.blank out.char " * len(blank_stops), 1,
          " ".join(str(s) for s in blank_stops), out=blanks),
        D("skip across buffer boundaries", "out.skip out.char " * 4 + "out.seekend", 1, "97 98 99 100 T",
          out=crossing),
        D("byte 26 after a long run of separators", "out.seekend", 1, "T", out=mix(100000) + b"\x1a" + b"x"),
    ]


def position_cases():
    """The count of bytes taken, which tells where reading stopped: the
    position of the look-ahead, across the buffer's boundaries."""
    buffer = 256 * 1024
    return [
        D("nothing taken before the first read", "out.taken in.taken ans.taken", 1, "0 0 0", out="12 34"),
        D("bytes taken after tokens", "out.int out.taken out.int out.taken out.atend", 1, "12 2 34 5 T", out="12 34"),
        D("a missing test input has taken nothing", "in.taken in.atend", 1, "0 T", inp=MISSING),
        D("bytes taken across buffer boundaries", "out.skip out.taken out.char out.taken out.skip out.taken out.char "
          "out.taken out.atend", 1, "%d 97 %d %d 98 %d T" % (buffer - 1, buffer, 2 * buffer + 6, 2 * buffer + 7),
          out=mix(buffer - 1) + b"a" + mix(buffer + 6) + b"b"),
        D("the data's length at byte 26", "out.seekend out.taken", 1, "T 7", out=" \t\r\n \n \x1a  more"),
        D("byte 26 right after a buffer", "out.skip out.taken", 1, "%d" % buffer, out=mix(buffer) + b"\x1ax"),
    ]


def number_cases():
    cases = []
    for token, value in [("32767", "32767"), ("-32768", "-32768"), ("+5", "5"), ("007", "7"), ("-0", "0"),
                         ("$7FFF", "32767"), ("$FFFFFFFF", "-1")]:
        cases.append(D(f"readInteger {token}", "out.int", 1, value, out=token))
    for token in ("32768", "-32769", "$FFFF"):
        cases.append(D(f"readInteger {token} is too large", "out.int", 2, TOO_BIG, out=token))
    for token in ("2147483648", "1.0", "0x10", "1e3", "+", "-", "$", "--5", "5,", b"\x80\x01z"):
        cases.append(D(f"readInteger {token!r} is no integer", "out.int", 2, not_int(token), out=token))
    for token, value in [("-2147483648", "-2147483648"), ("2147483647", "2147483647"), ("-$80000000", "-2147483648"),
                         ("$80000000", "-2147483648"), ("-$FFFFFFFF", "1")]:
        cases.append(D(f"readLongint {token}", "out.long", 1, value, out=token))
    for token in ("2147483648", "-2147483649", "99999999999"):
        cases.append(D(f"readLongint {token} is no integer", "out.long", 2, not_int(token), out=token))
    for token, value in [("3", "3"), ("-2.5", "-2.5"), (".5", "0.5"), ("5.", "5"), ("1e3", "1000"),
                         ("1E+3", "1000"), ("2.5e-2", "0.025"), (".", "0"), ("0e4998", "0"), ("1e-4998", "0"),
                         ("1E$A", "10000000000")]:
        cases.append(D(f"readReal {token}", "out.real", 1, value, out=token))
    for token in ("1e", "e5", "--1", "$1", "1e4999", "0e4999", "1,5", "1e4933"):
        cases.append(D(f"readReal {token} is no real", "out.real", 2, not_real(token), out=token))
    # A point alone is zero, but only when nothing invalid follows it.
    for token in (".x", "-.e", ".e4999", ".e", "+.E+", "..", ".$1", "-.e$1387"):
        cases.append(D(f"readReal {token} is no real", "out.real", 2, not_real(token), out=token))
    long_token = "1" * 250 + "x"
    cases += [
        D("end of the output where an integer is due", "out.int", 2, END_INT, out=" \t\r\n"),
        D("end of the input where an integer is due", "in.int", 5, named(END_INT, "in")),
        D("end of the output where a real is due", "out.real", 2, END_REAL, out="\n\n"),
        D("a malformed integer in the answer names the file", "ans.int", 5, named(not_int("x1"), "ans"), ans="x1"),
        D("a large integer in the answer names the file", "ans.int", 5, named(TOO_BIG, "ans"), ans="40000"),
        D("a long token pushes the end of the message out", "out.int", 2, cp(not_int(long_token))[:255],
          out=long_token),
    ]
    return cases


def fence_cases():
    ok = lambda n: "Срублено деревьев: %d" % n  # noqa: E731
    worse_value = lambda j, c: "Решение не оптимально (можно срубить ценности %d вместо %d)" % (j, c)  # noqa: E731
    worse_count = lambda j, c: "Решение не оптимально (можно срубить %d деревьев вместо %d)" % (j, c)  # noqa: E731
    square = "4\n0 0 1 1\n2 0 1 1\n2 2 1 1\n0 2 1 1\n"
    # A fence of 3 + sqrt 5 (a root that rounds up) around three trees, the
    # fourth cut for its wood 10: the last bits of the root, the sum and the
    # conversion decide these rows, on every CPU alike.
    triangle, wrong_wood = "4\n0 0 1 0\n1 0 1 0\n0 2 1 0\n9 9 1 10\n", "Неправильный остаток материала"
    halfway = "4.77393202250021030336006588878916545581887476146221160888671875"
    return [
        V("worked example: cut tree 2", TWO, "2\n10\n", "2", 0, ok(1)),
        V("worked example: 10.005 is within 0.01", TWO, "2\n10.005\n", "2", 0, ok(1)),
        V("worked example: 9.995 is within 0.01", TWO, "2\n9.995\n", "2", 0, ok(1)),
        V("worked example: 10.02 is not", TWO, "2\n10.02\n", "2", 1, "Неправильный остаток материала"),
        V("worked example: cut tree 1 is worse; its wood is never read", TWO, "1\n3\n", "2", 1, worse_value(1, 7)),
        V("worked example: empty cut, no fence", TWO, "\n", "2", 1, "Забор построить нельзя"),
        V("worked example: better than the jury", TWO, "2\n10\n", "1", 5, "Решение лучше, чем у жюри"),
        V("labels before the numbers and the wood", TWO, "Cut: 2\nRest:  10\n", "Jury:2", 0, ok(1)),
        V("a Cyrillic label is no label", TWO, "Рубим 2\n10\n", "2", 2, not_int("Рубим")),
        V("a TAB ends the label", TWO, "Cut\t2\n10\n", "2", 0, ok(1)),
        V("a digit ends the label", TWO, "Cut:2\n10\n", "2", 0, ok(1)),
        V("a long label", TWO, "Cut: " * 40 + "Trees:2\n" + "Left over: wood:" * 5 + " 10\n", "2", 0, ok(1)),
        V("a long label ended by the next character after Z", TWO, "Cut: " * 40 + "[2\n10\n", "2", 2, not_int("[2")),
        V("a long label ended by the character before a", TWO, "abcdefghijklmnopqrstuvwxyz" * 4 + "`2\n10\n", "2", 2,
          not_int("`2")),
        V("a long label ended by @", TWO, "ABCDEFGHIJKLMNOPQRSTUVWXYZ" * 4 + "@2\n10\n", "2", 2, not_int("@2")),
        V("tree numbers on a second line are the wood", TWO, "\n2\n10\n", "2", 1, "Забор построить нельзя"),
        V("the wood on the first line is a tree number", TWO, "2 10\n", "2", 1, BAD_TREE),
        V("a real on the first line is malformed", TWO, "2 10.0\n", "2", 2, not_int("10.0")),
        V("tree number 0", TWO, "0\n1\n", "2", 1, BAD_TREE),
        V("tree number -1", TWO, "-1\n1\n", "2", 1, BAD_TREE),
        V("tree number treeCount + 1", TWO, "3\n1\n", "2", 1, BAD_TREE),
        V("no forest: every number is out of range", "0\n", "1\n0\n", "", 1, BAD_TREE),
        V("negative tree count: an empty cut goes on", "-5\n", "\n0\n", "", 0, ok(0)),
        V("a tree named twice", TWO, "2 2\n10\n", "2", 1, "Дерево уже срубили"),
        V("a bad number before a malformed token", TWO, "7 x\n", "2", 1, BAD_TREE),
        V("a malformed token before a bad number", TWO, "1.5 7\n", "2", 2, not_int("1.5")),
        V("a number too large for 16 bits in the output", TWO, "70000\n", "2", 2, TOO_BIG),
        V("an overlong token in the output's list", TWO, "2 " + "1" * 256 + "\n10\n", "2", 2, TOO_LONG),
        V("an overlong wood", TWO, "2\n" + "1" * 256 + "\n", "2", 2, TOO_LONG),
        V("a number too large for 16 bits in the jury's list", TWO, "2\n10\n", "2 40000", 5, named(TOO_BIG, "ans")),
        V("an overlong token in the jury's list", TWO, "2\n10\n", "1" * 256, 5, named(TOO_LONG, "ans")),
        V("a worse cut without its wood", TWO, "1", "2", 1, worse_value(1, 7)),
        V("missing wood", TWO, "2\n", "2", 2, END_REAL),
        V("malformed wood", TWO, "2\n10,0\n", "2", 2, not_real("10,0")),
        V("data after the wood", TWO, "2\n10\n11\n", "2", 2, EXTRA),
        V("an empty jury list and an empty cut that needs no fence", "1\n0 0 5 5\n", "\n0.004\n", "", 0, ok(0)),
        V("an empty jury answer", TWO, "2\n10\n", "", 1, worse_value(0, 1)),
        V("jury tree number out of range", TWO, "2\n10\n", "3", 5, named(BAD_TREE, "ans")),
        V("jury tree number 0", TWO, "2\n10\n", "0", 5, named(BAD_TREE, "ans")),
        V("a malformed jury number", TWO, "2\n10\n", "2.0", 5, named(not_int("2.0"), "ans")),
        V("a jury's tree named twice", TWO, "2\n10\n", "2 2", 5, named("Дерево уже срубили", "ans")),
        # Read no further than the second 1: no sum of a list leaves 32 bits.
        V("a jury list naming tree 1 70000 times", "2\n0 0 32767 0\n0 0 1 0\n", "1\n0\n", "1 " * 70000, 5,
          named("Дерево уже срубили", "ans")),
        V("the jury's second line is not read", TWO, "2\n10\n", "2\n1 x", 0, ok(1)),
        V("equal value, more trees", "3\n0 0 1 9\n5 0 1 9\n0 5 2 9\n", "1 2\n18\n", "3", 1, worse_count(1, 2)),
        V("smaller value, more trees: better than the jury", "3\n0 0 1 9\n5 0 1 9\n9 9 3 9\n", "1 2\n18\n", "3",
          5, "Решение лучше, чем у жюри"),
        V("better than the jury but no fence", square, "1\n0\n", "1 2", 1, "Забор построить нельзя"),
        V("better than the jury but wrong wood", TWO, "2\n9\n", "1", 1, "Неправильный остаток материала"),
        V("wood exactly the fence length", "4\n9 9 1 12\n0 0 5 0\n3 0 5 0\n0 4 5 0\n", "1\n0\n", "1", 0, ok(1)),
        V("a deviation of exactly the tolerance passes", "1\n0 0 5 5\n", "\n0.01\n", "", 0, ok(0)),
        V("a deviation of exactly the tolerance below", "1\n0 0 5 5\n", "\n-0.01\n", "", 0, ok(0)),
        V("a deviation one step above the tolerance", "1\n0 0 5 5\n", "\n0.0100000000000000000005\n", "", 1,
          "Неправильный остаток материала"),
        V("the largest wood accepted above an irrational fence", triangle, "4\n4.77393202250021030314\n", "4", 0, ok(1)),
        V("the next real above it", triangle, "4\n4.77393202250021030358\n", "4", 1, wrong_wood),
        V("halfway between them: to the even one, the next", triangle, "4\n%s\n" % halfway, "4", 1, wrong_wood),
        V("just below halfway: the accepted one", triangle, "4\n%s\n" % (halfway[:-1] + "4"), "4", 0, ok(1)),
        V("the smallest wood accepted below an irrational fence", triangle, "4\n4.75393202250021030359\n", "4", 0,
          ok(1)),
        V("the next real below it", triangle, "4\n4.75393202250021030316\n", "4", 1, wrong_wood),
        V("a test input that ends early", "2\n0 0 7 3\n3 4 1\n", "2\n10\n", "2", 5, named(END_INT, "in")),
        V("a 16-bit overflow in the test input", "2\n0 0 7 3\n3 32768 1 10\n", "2\n10\n", "2", 5,
          named(TOO_BIG, "in")),
        V("more than 14 trees", "15\n", "\n0\n", "", 5, named("Слишком много деревьев (больше 14)", "in")),
        V("five numbers on one line", "1 2 3 4 5", "\n0\n", "", 0, ok(0)),
        V("text after the last tree is never read", TWO + "garbage\x01", "2\n10\n", "2", 0, ok(1)),
        V("CR LF line ends", TWO.replace("\n", "\r\n"), "2\r\n10\r\n", "2\r\n", 0, ok(1)),
    ]


def order_cases():
    """Outputs with two faults at once: the first step of the judging that
    meets one decides the verdict."""
    worse_value = lambda j, c: "Решение не оптимально (можно срубить ценности %d вместо %d)" % (j, c)  # noqa: E731
    worse_count = lambda j, c: "Решение не оптимально (можно срубить %d деревьев вместо %d)" % (j, c)  # noqa: E731
    no_fence, wrong_wood, better = "Забор построить нельзя", "Неправильный остаток материала", "Решение лучше, чем у жюри"
    # Tree 3 is dear and yields too little wood for the fence around 1 and 2.
    dear = "3\n0 0 1 20\n4 0 2 0\n0 3 5 1\n"
    # Trees 2 and 3 together are worth tree 1; 4 stands far away.
    even = "4\n0 0 2 20\n4 0 1 0\n0 3 1 0\n9 9 9 0\n"
    return [
        V("worse in value and no fence: the value decides", dear, "3\n0\n", "1", 1, worse_value(1, 5)),
        V("worse in value and in count: the value decides", dear, "2 3\n0\n", "1", 1, worse_value(1, 7)),
        V("more trees at equal value and no fence: the count decides", even, "2 3\n0\n", "1", 1, worse_count(1, 2)),
        V("more trees at equal value and malformed wood: the count decides", even, "2 3\nx\n", "1", 1,
          worse_count(1, 2)),
        V("no fence and malformed wood: the fence decides", TWO, "\n1,5\n", "2", 1, no_fence),
        V("no fence and wrong wood: the fence decides", TWO, "\n5\n", "2", 1, no_fence),
        V("malformed wood and better than the jury: the wood decides", TWO, "2\n1,0\n", "1", 2, not_real("1,0")),
        V("wrong wood and data after it: the wood decides", TWO, "2\n9\nx\n", "2", 1, wrong_wood),
        V("better than the jury and data after the wood: the failure decides", TWO, "2\n10\nx\n", "1", 5, better),
        V("a bad tree number and a malformed jury answer: the contestant's list decides", TWO, "3\n10\n", "2.0", 1,
          BAD_TREE),
        V("a malformed token and a bad jury number: the contestant's list decides", TWO, "2.0\n10\n", "9", 2,
          not_int("2.0")),
        V("a repeat before a bad number", TWO, "2 2 3\n10\n", "2", 1, "Дерево уже срубили"),
        V("a bad number before a repeat", TWO, "3 2 2\n10\n", "2", 1, BAD_TREE),
        V("a worse cut and a malformed jury answer: the answer decides", TWO, "1\n3\n", "2 x", 5,
          named(not_int("x"), "ans")),
        V("wrong wood and a bad jury number: the answer decides", TWO, "2\n9\n", "2 3", 5, named(BAD_TREE, "ans")),
        V("a faulty test input and a faulty output: the input decides", "15\n", "x\n", "1", 5,
          named("Слишком много деревьев (больше 14)", "in")),
        # At equal value the count alone decides, both ways.
        V("equal value, fewer trees: better than the jury by the count alone", "3\n9 9 2 12\n0 0 1 0\n3 4 1 0\n",
          "1\n2\n", "2 3", 5, better),
        V("equal value, equal count: accepted", "3\n9 9 2 12\n0 0 1 0\n3 4 1 0\n", "1\n2\n", "1", 0,
          "Срублено деревьев: 1"),
    ]


def precision_cases():
    """Fences of irrational length next to the wood and the tolerance, where
    rounding decides."""
    ok = lambda n: "Срублено деревьев: %d" % n  # noqa: E731
    # Trees 1 and 2 stand; 3 and 4 are cut for their wood.
    pair = lambda x, y, w3, w4: "4\n0 0 1 0\n%d %d 1 0\n7 7 1 %d\n8 8 1 %d\n" % (x, y, w3, w4)  # noqa: E731
    # (0, 0) and (1, 1) stand, fenced by 2·√2; tree 3 yields 3, so the wood
    # left over is 3 − 2·√2 = 0.17157287525380990239..., and the stated wood
    # may lie 0.01 from it either way.
    root2 = "3\n0 0 1 0\n1 1 1 0\n5 5 1 3\n"
    return [
        # 2·√900000001 = 60000.0000333...: just above the wood of 60000, and
        # equal to it in single precision.
        V("a fractional fence just above the cut wood", pair(30000, 1, 30000, 30000), "3 4\n0\n", "3 4", 1,
          "Забор построить нельзя"),
        V("a fractional fence just below the cut wood", pair(30000, 1, 30000, 30001), "3 4\n1\n", "3 4", 0, ok(2)),
        # 2·√(24991² + 19951²) = 63955.99993745...: just below the wood of
        # 63956, which it fits with 0.0000625 to spare.
        V("a fractional fence a hair below the cut wood", pair(24991, 19951, 31978, 31978), "3 4\n0\n", "3 4", 0,
          ok(2)),
        V("a fractional fence a hair below the cut wood minus one", pair(24991, 19951, 31978, 31977), "3 4\n0\n",
          "3 4", 1, "Забор построить нельзя"),
        # 2.47e-18 inside the upper edge: a √2, a stated wood or a difference
        # taken in double precision (53 bits) puts it outside.
        V("left-over wood just inside the tolerance above, by extended precision", root2, "3\n0.1815728752538099\n",
          "3", 0, ok(1)),
        # 2.47e-18 outside the lower edge: a √2 or a difference in double
        # precision puts it inside.
        V("left-over wood just outside the tolerance below, by extended precision", root2,
          "3\n0.1615728752538099\n", "3", 1, "Неправильный остаток материала"),
        # 1e-19 outside the edges: inside them for a tolerance of 0.01 held in
        # double precision, which is 2.1e-19 above 0.01.
        V("left-over wood 1e-19 outside the tolerance below", root2, "3\n0.16157287525380990237\n", "3", 1,
          "Неправильный остаток материала"),
        V("left-over wood 1e-19 outside the tolerance above", root2, "3\n0.18157287525380990257\n", "3", 1,
          "Неправильный остаток материала"),
    ]


def label_cases():
    """Every ASCII character outside the label set where a tree number is
    due, at the start of the file and after a label long enough to be
    skipped in blocks (with enough bytes behind it for a block to end there)."""
    ok, no_fence = "Срублено деревьев: 1", "Забор построить нельзя"
    label_set = set(b" :ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
    # Characters that are no token's start: a blank is skipped, a line end
    # or the end of the data ends an empty list. Characters that begin a
    # number with the 2: a sign, "$" or a digit.
    special = {9: (0, ok), 10: (1, no_fence), 13: (1, no_fence), 26: (1, no_fence), ord("+"): (0, ok),
               ord("$"): (0, ok), ord("0"): (0, ok), ord("-"): (1, BAD_TREE)}
    special.update({ord(d): (1, BAD_TREE) for d in "123456789"})
    cases = []
    for c in range(128):
        if c in label_set:
            continue
        code, comment = special.get(c, (2, not_int(bytes([c]) + b"2")))
        for label in (b"", b"Cut: these trees: " * 4):
            where = "after a long label" if label else "first"
            out = label + bytes([c]) + b"2" + b" " * 64 + b"\n10\n"
            cases.append(V(f"character {c} before a tree number, {where}", TWO, out, "2", code, comment,
                           console_only=True))
    # The label is only at the start of the line: letters after a number are
    # tokens of the list.
    cases += [
        V("letters right after a number on the first line", TWO, "2a\n10\n", "2", 2, not_int("2a")),
        V("a letter after a number on the first line", TWO, "2 a\n10\n", "2", 2, not_int("a")),
        V("a label after a number on the first line", TWO, "2 Cut: 1\n10\n", "2", 2, not_int("Cut:")),
        V("a letter after a TAB after a number", TWO, "2\tz\n10\n", "2", 2, not_int("z")),
    ]
    return cases


def full_forest_cases():
    """n = 14, the largest forest: two dear trees stand, and the twelve cheap
    ones around them stand so far out that all must be cut."""
    far = [(100, 0), (0, 100), (-100, 0), (0, -100), (70, 70), (-70, 70), (70, -70), (-70, -70), (100, 100),
           (-100, -100), (100, -100), (-100, 100)]
    trees = [(0, 0, 50, 0)] + [(x, y, 1, 1) for x, y in far[:6]] + [(3, 4, 50, 0)] + [(x, y, 1, 1) for x, y in far[6:]]
    forest = "14\n" + "".join("%d %d %d %d\n" % t for t in trees)
    cheap = [i for i in range(1, 15) if i not in (1, 8)]
    jury = " ".join(map(str, cheap))
    return [
        V("14 trees, 12 of them cut", forest, " ".join(map(str, reversed(cheap))) + "\n2\n", jury, 0,
          "Срублено деревьев: 12"),
        V("14 trees, tree 14 left standing", forest, " ".join(map(str, cheap[:-1])) + "\n1\n", jury, 1,
          "Забор построить нельзя"),
        V("14 trees, tree 15 named", forest, "15\n1\n", jury, 1, BAD_TREE),
    ]


def terminal_cases():
    return [
        Case("terminal: colour and UTF-8 for ok", inp=TWO, out="2\n10\n", ans="2", exit=0,
             terminal="\x1b[92mok\x1b[37m Срублено деревьев: 1 \r\n\x1b[39m", linux_only=True),
        Case("terminal: light cyan for data left over", inp=TWO, out="2\n10\nx", ans="2", exit=2,
             terminal="\x1b[96mPE Неверный формат вывода\x1b[37m Лишняя информация в выходном файле \r\n\x1b[39m",
             linux_only=True),
        Case("terminal: control bytes show as glyphs", inp=TWO, out=b"\x1b[31m\x01\x7f\x00\n", ans="2", exit=2,
             terminal="\x1b[91mPE Неверный формат вывода\x1b[37m Вместо \"←[31m☺⌂␀\" ожидалось целое число \r\n"
                      "\x1b[39m", linux_only=True),
        Case("terminal: yellow for partial credit", program="driver", env={"FRAMEWORK_DRIVER": "quit:7"}, exit=7,
             terminal="\x1b[93mPC1 Частично верный ответ\x1b[37m  \r\n\x1b[39m", linux_only=True),
        Case("terminal: a failure in light red, the tone writing nothing", inp=TWO, out="2\n10\n", ans="1", exit=5,
             terminal="\x1b[91mОШИБКА\x1b[37m Решение лучше, чем у жюри \r\n\x1b[39m", linux_only=True),
    ]


def result_lines(code, description, comment):
    return (".Result Number = %d\r\n.Result Description = " % code, description, "\r\n.Check Comments = ",
            comment, "\r\n")


ACCEPTED = result_lines(0, "ok", "Срублено деревьев: 1")
ARGS = ["{in}", "{out}", "{ans}", "{res}"]


def hostile_cases():
    """Files and processes a careless or hostile run of a contest produces."""
    long_name = "d" * 100 + "/" + "e" * 100 + "/" + "f" * 96 + ".txt"  # 300 characters
    random_output = random.Random(20261222).randbytes(100 * 1024 * 1024)
    white_space = (mix(4099) * (100 * 1024 * 1024 // 4099 + 1))[:100 * 1024 * 1024]
    return [
        V("a directory as the answer", TWO, "2\n10\n", DIR, 5, named("Ошибка чтения файла", "ans"), linux_only=True),
        # Windows opens no directory as a file: a test input reads as missing,
        # an output or answer cannot be opened.
        V("a directory as the test input reads as missing", DIR, "2\n10\n", "2", 5, named(END_INT, "in"),
          windows_only=True),
        V("a directory as the output cannot be opened", TWO, DIR, "2", 5, ("Ошибка открытия файла ", "{out}"),
          windows_only=True),
        V("a directory as the answer cannot be opened", TWO, "2\n10\n", DIR, 5, ("Ошибка открытия файла ", "{ans}"),
          windows_only=True),
        V("a FIFO with no writer as the test input", FIFO, "2\n10\n", "2", 5, named(END_INT, "in"), linux_only=True),
        V("a FIFO with no writer as the answer", TWO, "2\n10\n", FIFO, 1, "Решение не оптимально (можно срубить "
          "ценности 0 вместо 1)", linux_only=True),
        R("a FIFO with no reader as the result file", ARGS, 5,
          "ОШИБКА Невозможно создать файл с результатом проверки {res} \r\n", inp=TWO, out="2\n10\n", ans="2",
          before=FIFO, linux_only=True),
        R("the same file as output and result", ["{in}", "{out}", "{ans}", "{out}"], 0, b"", inp=TWO,
          out="2\n10\n", ans="2", result=ACCEPTED, result_key="out"),
        R("names with spaces", ARGS, 0, b"", inp=TWO, out="2\n10\n", ans="2", result=ACCEPTED,
          names={"in": "test input.txt", "out": "my output", "ans": "jury answer", "res": "the result.txt"},
          linux_only=True),
        # Where the program splits its command line itself, quotes mean
        # nothing: a quoted name with a space is two parameters, and no file
        # is named "ans.txt with its quote: the answer is missing.
        R("a quoted name with a space is two parameters", ["in.txt", "out.txt", "ans.txt res.txt"], 5,
          "ОШИБКА Отсутствует файл \"ans.txt \r\n", inp=TWO, out="2\n10\n",
          ans="2", in_work_dir=True, windows_only=True),
        R("five words with a quoted space: the usage line", ["in.txt", "out.txt", "ans.txt", "a b"], 5,
          USAGE + "fence-check.exe" + USAGE_TAIL, in_work_dir=True, windows_only=True),
        R("names with bytes outside ASCII", ARGS, 0, b"", inp=TWO, out="2\n10\n", ans="2", result=ACCEPTED,
          names={k: os.fsdecode(b"\xd0\xbe\xff\x81-" + k.encode()) for k in ("in", "out", "ans", "res")},
          linux_only=True),
        R("a missing output named in bytes outside ASCII", ["{in}", "{out}", "{ans}"], 2,
          ("PE Неверный формат вывода Отсутствует файл {out} \r\n"), inp=TWO, out=MISSING, ans="2",
          names={"out": os.fsdecode(b"\xff\xfe\x1b[31m")}, linux_only=True),
        R("names with a leading -", ["-in", "--out", "-", "-res"], 0, b"", inp=TWO, out="2\n10\n", ans="2",
          result=ACCEPTED, names={"in": "-in", "out": "--out", "ans": "-", "res": "-res"}, in_work_dir=True),
        V("a missing output of 300 characters: the message is cut", TWO, MISSING, "2", 2,
          ("Отсутствует файл ", "{out}"), names={"out": long_name}),
        R("a result file of 300 characters is written whole", ARGS, 0, b"", inp=TWO, out="2\n10\n", ans="2",
          result=ACCEPTED, names={"res": long_name}, linux_only=True),  # Windows stops at 260
        V("an output of NUL bytes", TWO, b"\x00" * 100, "2", 2, not_int(b"\x00" * 100)),
        V("a test input of NUL bytes", b"\x00" * 300, "2\n10\n", "2", 5, named(TOO_LONG, "in")),
        V("an output of bytes 128 to 255", TWO, bytes(range(128, 256)), "2", 2, not_int(bytes(range(128, 256)))),
        V("byte 26 first in the output", TWO, "\x1a2\n10\n", "2", 1, "Забор построить нельзя"),
        V("byte 26 in the middle of the output", TWO, "2\n\x1a10\n", "2", 2, END_REAL),
        V("byte 26 last in the output", TWO, "2\n10\n\x1a", "2", 0, "Срублено деревьев: 1"),
        V("byte 26 first in the test input", "\x1a" + TWO, "2\n10\n", "2", 5, named(END_INT, "in")),
        V("byte 26 in the middle of the answer", TWO, "2\n10\n", "2 \x1a1", 0, "Срублено деревьев: 1"),
        V("100 MiB of white space after an accepted output", TWO, b"2\n10\n" + white_space, "2", 0,
          "Срублено деревьев: 1"),
        V("100 MiB of white space, then one more character", TWO, b"2\n10\n" + white_space + b"x", "2", 2,
          EXTRA),
        R("100 MiB of random bytes as the output", ["{in}", "{out}", "{ans}"], 2, None, inp=TWO, out=random_output,
          ans="2", stdout_starts=["PE Неверный формат вывода "]),
        R("standard output a closed pipe: the exit code stays", ["{in}", "{out}", "{ans}"], 1, None, inp=TWO,
          out="1\n3\n", ans="2", closed_pipe=True),
        R("standard output a closed pipe: the result file is written", ARGS, 0, None, inp=TWO, out="2\n10\n",
          ans="2", closed_pipe=True, result=ACCEPTED),
        R("standard output a closed pipe: a failure still exits with 5", ARGS, 5, None, inp=TWO, out="2\n10\n",
          ans="1", closed_pipe=True, result=MISSING),
        R("descriptors 0, 1 and 2 closed: the result file is right", ARGS, 0, None, inp=TWO, out="2\n10\n", ans="2",
          closed=(0, 1, 2), result=ACCEPTED),
        Case("descriptors 0, 1 and 2 closed: no file of the check takes their place", program="driver",
             env={"FRAMEWORK_DRIVER": "in.fd out.fd ans.fd quit:1"}, argv=ARGS, exit=0, closed=(0, 1, 2),
             result=result_lines(1, "WA Неверный ответ", "3 4 5"), linux_only=True),
        R("descriptor 1 closed: the exit code stays", ["{in}", "{out}", "{ans}"], 1, None, inp=TWO, out="1\n3\n",
          ans="2", closed=(1,)),
        # A result file is replaced whole, however long it was.
        R("an existing result file longer than the new one", ARGS, 0, b"", inp=TWO, out="2\n10\n", ans="2",
          result=ACCEPTED, before=b"an earlier, longer verdict\r\n" * 5000),
        # Data that arrive after a pause are read, not taken for the end of the
        # file or for a failure; the pauses fall inside tokens.
        V("the output through a FIFO whose writer pauses", TWO, Slow("2\n1", "0\n"), "2", 0, "Срублено деревьев: 1",
          linux_only=True),
        V("the output through a pipe whose writer pauses", TWO, Slow("", "2", "\n1", "0\n", via="pipe"), "2", 0,
          "Срублено деревьев: 1", linux_only=True),
        V("the test input through a FIFO whose writer pauses", Slow("2\n0 0 7 3\n3 4 1 1", "0\n"), "2\n10\n", "2",
          0, "Срублено деревьев: 1", linux_only=True),
        V("the answer through a pipe whose writer pauses", TWO, "2\n10\n", Slow("", "2", via="pipe"), 0,
          "Срублено деревьев: 1", linux_only=True),
    ]


def view_cases():
    """fence-view's own rows; its verdicts are those of every verdict row."""
    usage = ("ОШИБКА Тестирующая программа должна вызываться со следующими параметрами: fence-view [--svg] <input file> "
             "<output file> <answer file> [<picture file>] | --index <tests folder> <outputs folder> <index folder>\n")
    cannot = "ОШИБКА Невозможно создать файл с результатом проверки "
    files = dict(inp=TWO, out="2\n10\n", ans="2")
    cases = [W(f"fence-view with {count} parameters: the usage line", ARGS[:count] + ["{work}/x"] * (count > 4), 5,
               stderr=usage, argv0="/opt/judge/fence-view", linux_only=True, **files) for count in (0, 2, 5)]
    return cases + [
        W("fence-view: the page in the picture file", ARGS, 0, page="ok Срублено деревьев: 1",
          texts=("{in}", "{out}", "{ans}"), **files),
        W("fence-view: the page on standard output", ARGS[:3], 0, page="ok Срублено деревьев: 1", result_key="stdout",
          **files),
        W("fence-view: a failure is a page too", ARGS, 0, page="ОШИБКА Решение лучше, чем у жюри", inp=TWO,
          out="2\n10\n", ans="1"),
        W("fence-view: a missing output is a page too", ARGS[:3], 0, page="PE Неверный формат вывода Отсутствует файл ",
          result_key="stdout", inp=TWO, out=MISSING, ans="2"),
        # Where the check ended, and how far each file was read.
        W("fence-view: where a malformed cut stopped the check", ARGS[:3], 0, page="PE Неверный формат вывода",
          result_key="stdout", texts=("Reading stopped in the contestant's output after 4 bytes.",
                                      "The contestant's cut read, each tree in the forest oncevalue 1 so fartrees 1 so far✗ fails"
                                      "decided the verdict"),
          inp=TWO, out="2 x9\n10\n", ans="2"),
        W("fence-view: where a malformed jury's list stopped the check", ARGS[:3], 0, page="ОШИБКА",
          result_key="stdout", texts=("Reading stopped in the jury's answer after 5 bytes, at the end of its data.",),
          inp=TWO, out="2\n10\n", ans="2 2.0"),
        W("fence-view: a test input that ends early", ARGS[:3], 0, page="ОШИБКА", result_key="stdout",
          texts=("Reading stopped in the test input after 15 bytes, at the end of its data.", "n = 2, of which 1 read."),
          inp="2\n0 0 7 3\n3 4 1", out="2\n10\n", ans="2"),
        W("fence-view: a cut worse than the jury's ends at the tests", ARGS[:3], 0, page="WA", result_key="stdout",
          texts=("Value at most the jury'svalue 7>the jury's value 1✗ fails", "stopped after 1 byte"),
          inp=TWO, out="1\n3\n", ans="2"),
        W("fence-view: an accepted cut read to its end", ARGS[:3], 0, page="ok", result_key="stdout",
          texts=("all 5 bytes of its data read", "no fence, length 0."), **files),
        # The relations are those of the checker's reals, not of the doubles shown.
        W("fence-view: a deviation one step above the tolerance", ARGS[:3], 0, page="WA", result_key="stdout",
          texts=("Stated left-over wood within the tolerance of the true onedifference 0.01>tolerance 0.01",), inp="1\n0 0 5 5\n", out="\n0.0100000000000000000005\n", ans=""),
        W("fence-view: a deviation of exactly the tolerance", ARGS[:3], 0, page="ok", result_key="stdout",
          texts=("Stated left-over wood within the tolerance of the true onedifference 0.01=tolerance 0.01",), inp="1\n0 0 5 5\n", out="\n0.01\n", ans=""),
        W("fence-view: a cut whose wood is the fence's length", ARGS[:3], 0, page="ok", result_key="stdout",
          texts=("Cut wood at least the fence lengthwood 12=fence length 12",), inp="4\n9 9 1 12\n0 0 5 0\n3 0 5 0\n0 4 5 0\n", out="1\n0\n",
          ans="1"),
        W("fence-view: a picture file on /dev/full", ARGS[:3] + ["/dev/full"], 5, stderr=cannot + "/dev/full\n",
          linux_only=True, **files),
        W("fence-view: a picture file in a missing directory", ARGS[:3] + ["{work}/no/such/page.html"], 5,
          stderr=cannot + "{work}/no/such/page.html\n", **files),
        W("fence-view: a picture file that is a directory", ARGS[:3] + ["{work}"], 5, stderr=cannot + "{work}\n",
          **files),
        W("fence-view: a picture file that is a FIFO with no reader", ARGS, 5, stderr=cannot + "{res}\n", before=FIFO,
          linux_only=True, **files),
        W("fence-view: standard output a closed pipe", ARGS[:3], 5, stderr=cannot + "-\n", closed_pipe=True, **files),
        W("fence-view: descriptors 0, 1 and 2 closed", ARGS, 0, page="ok", closed=(0, 1, 2), **files),
        W("fence-view: 100 MiB of random bytes as the output", ARGS[:3], 0, page="PE Неверный формат вывода Вместо",
          result_key="stdout", inp=TWO, out=random.Random(20261222).randbytes(100 * 1024 * 1024), ans="2"),
        # The drawing alone: where it goes, and the same exit codes as a page.
        W("fence-view --svg: the drawing in the picture file", ["--svg"] + ARGS, 0, page="", svg=True,
          texts=("Tree 1 at (0, 0): value 7, wood 3, standing", "Tree 2 at (3, 4): value 1, wood 10, cut"), **files),
        W("fence-view --svg: the drawing on standard output", ["--svg"] + ARGS[:3], 0, page="", svg=True,
          result_key="stdout", **files),
        W("fence-view --svg: a malformed output is a drawing too", ["--svg"] + ARGS[:3], 0, page="", svg=True,
          result_key="stdout", inp=TWO, out="<svg onload=alert(1)>\n", ans="2"),
        W("fence-view --svg: markup in the names", ["--svg"] + ARGS, 0, page="", svg=True,
          names={"in": "<svg onload=x>.in", "res": "a&b'.svg"}, **files),
        W("fence-view --svg with 2 parameters: the usage line", ["--svg"] + ARGS[:2], 5,
          stderr=usage, argv0="/opt/judge/fence-view",
          linux_only=True, **files),
        W("fence-view --svg: a picture file in a missing directory", ["--svg"] + ARGS[:3] + ["{work}/no/such/a.svg"], 5,
          stderr=cannot + "{work}/no/such/a.svg\n", **files),
        W("fence-view --svg: standard output a closed pipe", ["--svg"] + ARGS[:3], 5, stderr=cannot + "-\n",
          closed_pipe=True, **files),
        W("fence-view: names with markup and bytes outside ASCII", ARGS, 0, page="ok",
          names={"in": "лес <b>&'\".in", "out": "<img src=x onerror=alert(1)>", "ans": os.fsdecode(b"\xff\xfe\x1b[31m"),
                 "res": "стр <i>.html"},
          texts=("лес <b>&'\".in", "<img src=x onerror=alert(1)>", "\ufffd\ufffd←[31m"), linux_only=True, **files),
        # The surrogates' encodings are no UTF-8: the page stays UTF-8.
        W("fence-view: names holding encoded surrogates", ARGS, 0, page="ok",
          names={"in": os.fsdecode(b"a\xed\xbf\xbf.in"), "out": os.fsdecode(b"\xed\xa0\x80.out")},
          texts=("a\ufffd\ufffd\ufffd.in", "\ufffd\ufffd\ufffd.out"), linux_only=True, **files),
    ]


STEPS = ["files", "forest", "cut", "jury's list", "value", "count", "fence", "wood", "comparison", "end"]


def checks(ended, outcome="failed"):
    """The jury's notes' line of the checks' outcomes: those before `ended`
    held, `ended` with the outcome given, the rest not reached."""
    at = STEPS.index(ended)
    words = ["held"] * at + [outcome] + ["not reached"] * (len(STEPS) - at - 1)
    return "Checks: " + ", ".join(f"{step} {word}" for step, word in zip(STEPS, words)) + "\n"


def example_cases():
    """The samples of examples/, with the verdicts the README shows."""
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")

    def sample(name):
        with open(os.path.join(here, name), "rb") as f:
            return f.read()

    forest, jury = sample("forest.in"), sample("forest.ans")
    # The jury's notes: the finding, then the figures as far as the check came.
    cut, fence = "Cut: value 10, 4 trees", "Wood of the cut: 34; fence length: 32.66466227 (fits)\n"
    wood = "Left-over wood: stated 1.34, true 1.335337732, tolerance 0.01\n"
    return [
        V("sample: accepted", forest, sample("accepted.out"), jury, 0, "Срублено деревьев: 4",
          notes="Accepted\n" + checks("end", "held") + cut + "; jury: value 10, 4 trees\n" + fence + wood),
        # The fence check is not reached: no fence is in the notes.
        V("sample: wrong answer", forest, sample("wrong-answer.out"), jury, 1,
          "Решение не оптимально (можно срубить ценности 10 вместо 12)",
          notes="Wrong answer: a cut of less value exists\n" + checks("value") +
                "Cut: value 12, 4 trees; jury: value 10, 4 trees\n"),
        V("sample: presentation error", forest, sample("presentation-error.out"), jury, 2, not_real("1,34"),
          notes="Presentation error: the left-over wood is missing or not a number\n" + checks("wood") + cut +
                "; jury: value 10, 4 trees\n" + fence),
        V("sample: better than a weak jury answer", forest, sample("accepted.out"), sample("weak.ans"), 5,
          "Решение лучше, чем у жюри",
          notes="Checker failure: the cut is better than the jury's\n" + checks("comparison") + cut +
                "; jury: value 11, 5 trees\n" + fence + wood),
        # The contestant's cut is read whole before the jury's list: its
        # figures stand in the notes, the jury's do not.
        V("sample: a jury's tree number outside the forest", forest, sample("accepted.out"), "2 5 99", 5,
          named(BAD_TREE, "ans"), notes="Checker failure: the jury's answer is faulty\n" + checks("jury's list") +
          cut + "\n"),
    ]


def front_end_cases():
    """What only fence-validator, fence-cms-checker, fence-dmoj-checker and
    the exit-code convention's checkers have: their command lines, their
    feedback directory and their standard input. Every verdict row above runs
    through them as well."""
    usage = "ОШИБКА Тестирующая программа должна вызываться со следующими параметрами: "
    validator_usage = " <input file> <answer file> <feedback dir> [<arguments>] < <output file>\n"
    cms_usage = " <input file> <correct output> <contestant's output>\n"
    cannot_write = "ОШИБКА Невозможно создать файл с результатом проверки {work}/%s/judgemessage.txt\n"
    accepted_notes = ("Accepted\n" + checks("end", "held") + "Cut: value 1, 1 tree; jury: value 1, 1 tree\n"
                      "Wood of the cut: 10; fence length: 0 (fits)\n"
                      "Left-over wood: stated 10, true 10, tolerance 0.01\n")
    accepted = ("ok Срублено деревьев: 1\n" + accepted_notes).encode("utf-8")
    message = {"msg": "feedback/judgemessage.txt"}
    cases = []
    for count in (0, 1, 2):
        args = ["{in}", "{ans}", "{work}"][:count]
        cases.append(R(f"validator: {count} parameters is a judge error", args, 5, b"", program="validator",
                       argv0="/judge/bin/fence-validator", stderr=usage + "fence-validator" + validator_usage,
                       linux_only=True))
        cases.append(R(f"cms: {count} parameters is a failure", ["{in}", "{ans}", "{out}"][:count], 5, b"",
                       program="cms", argv0="/judge/bin/fence-cms-checker", stderr=usage + "fence-cms-checker" +
                       cms_usage, linux_only=True))
    # The exit-code convention, with Polygon's codes, with ejudge's (whose
    # standard error is the contestants' message), and in HUSTOJ's order.
    for kind, failure, order in (("exit-code", 3, ("out", "ans")), ("ejudge", 6, ("out", "ans")),
                                 ("hustoj", 3, ("ans", "out"))):
        names = {"out": "output file", "ans": "answer file"}
        exit_code_usage = " <input file> <%s> <%s>\n" % (names[order[0]], names[order[1]])
        args = ["{in}"] + ["{%s}" % key for key in order]
        for count in (0, 1, 2):
            cases.append(R(f"{kind}: {count} parameters is a failure", args[:count], failure,
                           b"", program=kind, argv0="/judge/bin/check", stderr=usage + "check" + exit_code_usage,
                           linux_only=True))
        cases.append(R(f"{kind}: the jury's answer comes {'second' if order[0] == 'ans' else 'third'}", args, 0, b"",
                       program=kind, inp=TWO, out="2\n10\n", ans="2",
                       stderr="ok\nAccepted\n" if kind == "ejudge" else "ok Срублено деревьев: 1\n"))
    # DMOJ's coci type: a failure is an internal error that shows standard
    # output, so the usage is there too; nothing of the judging decided it.
    dmoj_usage = usage + "check <input file> <output file> <answer file>\n"
    for count in (0, 1, 2):
        cases.append(R(f"dmoj: {count} parameters is a failure", ["{in}", "{out}", "{ans}"][:count], 3,
                       ("Checker failure\n" + dmoj_usage.rstrip("\n")).encode("utf-8"),
                       program="dmoj", argv0="/judge/bin/check", stderr=dmoj_usage, linux_only=True))
    cases += [
        R("dmoj: the jury's answer comes third", ["{in}", "{out}", "{ans}"], 0, b"Accepted", program="dmoj",
          inp=TWO, out="2\n10\n", ans="2", stderr="ok Срублено деревьев: 1\n"),
        R("validator: a feedback directory named with a trailing /", ["{in}", "{ans}", "{work}/feedback/"], 42,
          b"", program="validator", inp=TWO, out="2\n10\n", ans="2", stdin="out", names=message,
          result=accepted, result_key="msg"),
        # An empty name would put the feedback in the current folder.
        R("validator: an empty feedback directory name is a judge error", ["{in}", "{ans}", ""], 5, b"",
          program="validator", inp=TWO, out="2\n10\n", ans="2", stdin="out", in_work_dir=True,
          argv0="/judge/bin/fence-validator", stderr=usage + "fence-validator" + validator_usage +
          "fence-validator: the feedback dir is named by an empty parameter (the third)\n",
          names={"msg": "judgemessage.txt"}, result_key="msg", result=MISSING, linux_only=True),
        R("validator: a missing feedback directory", ["{in}", "{ans}", "{work}/no/such"], 5, b"",
          program="validator", inp=TWO, out="2\n10\n", ans="2", stdin="out", stderr=cannot_write % "no/such"),
        R("validator: a file as the feedback directory", ["{in}", "{ans}", "{work}/plain"], 5, b"",
          program="validator", inp=TWO, out="2\n10\n", ans="2", stdin="out", extra_files={"plain": b"x"},
          stderr=cannot_write % "plain"),
        R("validator: a closed standard input reads as empty", ["{in}", "{ans}", "{work}/feedback"], 43, b"",
          program="validator", inp=TWO, ans="2", closed=(0,), names=message, result_key="msg",
          result=("WA Неверный ответ Забор построить нельзя\n"
                  "Wrong answer: the wood of the felled trees is too short for the fence\n" + checks("fence") +
                  "Cut: value 0, 0 trees; jury: value 1, 1 tree\n"
                  "Wood of the cut: 0; fence length: 10 (too long)\n").encode("utf-8"), linux_only=True),
        R("validator: a slow writer on standard input", ["{in}", "{ans}", "{work}/feedback"], 42, b"",
          program="validator", inp=TWO, out=Slow(b"2", b"\n1", b"0\n", via="pipe"), stdin="out", ans="2",
          names=message, result_key="msg", result=accepted),
        # A judge's pipe left non-blocking: read to its end all the same,
        # never taken for a read fault while the writer is late.
        R("validator: a slow writer on a non-blocking standard input", ["{in}", "{ans}", "{work}/feedback"], 42, b"",
          program="validator", inp=TWO, out=Slow(b"2", b"\n1", b"0\n", via="pipe", nonblocking=True), stdin="out",
          ans="2", names=message, result_key="msg", result=accepted, linux_only=True),
        # The score is the outcome: one that cannot be written fails the
        # evaluation, never passes for a success.
        R("cms: a score that cannot be written is a failure", ["{in}", "{ans}", "{out}"], 5, None, program="cms",
          inp=TWO, out="2\n10\n", ans="2", closed_pipe=True,
          stderr="ОШИБКА Невозможно создать файл с результатом проверки -\n"),
        R("cms: the jury's answer comes second", ["{in}", "{ans}", "{out}"], 0, "1.0\n", program="cms", inp=TWO,
          out="2\n10\n", ans="2", stderr="translate:success\nADMIN_MESSAGE: ok Срублено деревьев: 1\n" +
          "".join("ADMIN_MESSAGE: " + line + "\n" for line in accepted_notes.splitlines())),
        V("bytes that CMS refuses in a message", TWO, b"\x14\x15\x01\xf8\xfa\xfd\xff\x7f", "2", 2,
          not_int(b"\x14\x15\x01\xf8\xfa\xfd\xff\x7f")),
    ]
    return cases


def all_cases():
    return (start_up_cases() + report_cases() + reader_cases() + skip_cases() + position_cases() + number_cases() +
            fence_cases() + order_cases() + precision_cases() + label_cases() + full_forest_cases() +
            terminal_cases() + hostile_cases() + example_cases() + front_end_cases() + view_cases())
