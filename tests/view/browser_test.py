#!/usr/bin/env python3
"""fence-view's pages in a real browser: headless Chromium renders the page of
each fixture to PNG and dumps its DOM, and this test checks what can be
checked without eyes: the page loaded without a console message, it holds
the verdict and comment as fence-check gives them and no script, the picture
is not blank (the fence's and the trees' colours are on it), and the fence's
corners in the SVG are the corners of the hull computed here independently.

    browser_test.py --view build/fence-view --out DIR [-k SUBSTRING]

Chromium is taken from FENCE_VIEW_CHROMIUM, or else `chromium` on PATH.
Without it the test is skipped (exit 77), except under CI, where it fails.
The pages and screenshots stay in DIR for a person to look at.
"""

import argparse
import concurrent.futures
import html.parser
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from run import utf8_line  # noqa: E402


def glyphs(data):
    """Code page 866 bytes as the front ends write them in UTF-8."""
    return utf8_line(data).decode("utf-8")

SKIP = 77
WINDOW = (1280, 1000)
BACKGROUND = (0xF4, 0xF1, 0xEA)
FENCE = (0xE6, 0x51, 0x00)
STANDING = (0x43, 0xA0, 0x47)
STUMP = (0x8D, 0x6E, 0x63)
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")


def forest(*trees):
    """A test input: n, then x, y, value and wood of each tree."""
    return "%d\n" % len(trees) + "".join("%d %d %d %d\n" % t for t in trees)


def example(name):
    with open(os.path.join(EXAMPLES, name), "rb") as f:
        return f.read()


class Fixture:
    def __init__(self, name, trees, out, ans, verdict, cut=None, inp=None, names=None, texts=()):
        self.name, self.trees, self.out, self.ans = name, trees, out, ans
        self.inp = inp if inp is not None else forest(*trees)
        self.verdict = verdict  # the line fence-check gives, in UTF-8
        self.cut = cut          # the whole cut, when the check read it: the fence is drawn
        # The jury's whole cut, when the check read it: its fence is drawn.
        self.jury = {int(t) for t in ans.split()} if cut is not None else None
        self.names = names or {}
        self.texts = texts      # further texts the page must show


EXTREME = [(-32768, -32768, 9, 0), (32767, -32768, 9, 0), (32767, 32767, 9, 0), (-32768, 32767, 9, 0)] + \
          [(-30000 + 7000 * i, (-1) ** i * 20000, 1, 32767) for i in range(9)] + [(0, 0, 9, 0)]
HOSTILE = b"<script>alert(1)</script>&amp;\"'\x1b[31m\x00\x01"

FIXTURES = [
    Fixture("sample accepted", None, example("accepted.out"), example("forest.ans"), "ok Срублено деревьев: 4",
            cut={2, 5, 7, 8}, inp=example("forest.in")),
    Fixture("sample wrong answer", None, example("wrong-answer.out"), example("forest.ans"),
            "WA Неверный ответ Решение не оптимально (можно срубить ценности 10 вместо 12)", cut={2, 3, 7, 8},
            inp=example("forest.in")),
    Fixture("fence does not fit", [(0, 0, 5, 1), (8, 0, 5, 1), (8, 6, 5, 1), (0, 6, 5, 1), (4, 3, 1, 3)],
            "5\n0\n", "5", "WA Неверный ответ Забор построить нельзя", cut={5}),
    Fixture("collinear trees", [(0, 0, 4, 0), (3, 1, 4, 0), (6, 2, 4, 0), (9, 3, 4, 0), (12, 4, 4, 0), (5, 8, 1, 30)],
            "6\n4.701779\n", "6", "ok Срублено деревьев: 1", cut={6}),
    Fixture("coincident trees", [(0, 0, 3, 0), (5, 0, 3, 0), (5, 5, 3, 0), (5, 5, 1, 25), (0, 5, 3, 0), (2, 2, 2, 0),
                                 (2, 2, 2, 0), (2, 2, 2, 0)],
            "4\n5\n", "4", "ok Срублено деревьев: 1", cut={4}),
    Fixture("extreme coordinates", EXTREME, " ".join(str(i) for i in range(5, 14)) + "\n32763\n",
            " ".join(str(i) for i in range(5, 14)), "ok Срублено деревьев: 9", cut=set(range(5, 14))),
    # Crowded labels: fourteen trees at one point, in a small box, and close
    # together in a wide forest at the coordinates' limits.
    Fixture("fourteen trees at one point", [(3, 3, 1, 1)] * 13 + [(9, 9, 1, 30)], "14\n30\n", "14",
            "ok Срублено деревьев: 1", cut={14}),
    Fixture("fourteen trees in a small box", [((i - 1) % 4, (i - 1) // 4, 1, 1) for i in range(1, 15)],
            "1 2 3\n0\n", "1 2 3", "WA Неверный ответ Забор построить нельзя", cut={1, 2, 3}),
    Fixture("close trees at the limits", [(-32768, -32768, 1, 0)] + [(32767 - i % 3, 32767 - i // 3, 1, 0)
                                                                   for i in range(12)] + [(0, 0, 1, 9)],
            "14\n0\n", "14", "WA Неверный ответ Забор построить нельзя", cut={14}),
    Fixture("hostile bytes in the output and the names", [(0, 0, 7, 3), (3, 4, 1, 10)], HOSTILE + b"\n", "2",
            "PE Неверный формат вывода " + glyphs("Вместо \"".encode("cp866") + HOSTILE +
                                                  "\" ожидалось целое число".encode("cp866")), names={"out": "<i>x&amp;y\"'.out", "ans": "ans <b>"}, texts=("<i>x&amp;y\"'.out", "ans <b>")),
    Fixture("a test input that ends early", None, "2\n10\n", "2",
            "ОШИБКА Неожиданный конец файла, ожидалось целое число ({in})", inp="3\n0 0 7 3\n3 4 1 10\n6 0",
            texts=("n = 3, of which 2 read.",)),
]


def expected_verdict(fixture, paths):
    """The verdict line, with {in}, {out} and {ans} standing for the paths."""
    return fixture.verdict.format(**paths)


# ---- The hull, independently: Andrew's monotone chain without collinear points.

def hull(points):
    p = sorted(set(points))
    if len(p) < 2:
        return p

    def turn(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for q in p:
        while len(lower) >= 2 and turn(lower[-2], lower[-1], q) <= 0:
            lower.pop()
        lower.append(q)
    for q in reversed(p):
        while len(upper) >= 2 and turn(upper[-2], upper[-1], q) <= 0:
            upper.pop()
        upper.append(q)
    return lower[:-1] + upper[:-1]


def same_cycle(a, b):
    """The two point lists are one closed walk, from any start, either way."""
    if len(a) != len(b) or set(a) != set(b):
        return False
    if not a:
        return True
    for walk in (b, b[::-1]):
        k = walk.index(a[0])
        if walk[k:] + walk[:k] == a:
            return True
    return False


def trees_of(fixture):
    if fixture.trees is not None:
        return fixture.trees
    numbers = [int(t) for t in fixture.inp.split()]
    return [tuple(numbers[1 + 4 * i:5 + 4 * i]) for i in range(numbers[0])]


# ---- The page's DOM as Chromium leaves it.

class Dom(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags, self.attributes, self.fences, self.jury_fences, self.drawing = [], [], [], [], None
        self.text, self.verdict, self._in_verdict = [], [], 0

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        a = dict(attrs)
        self.attributes += [name for name, _ in attrs]
        classes = (a.get("class") or "").split()
        if tag == "svg":
            self.drawing = classes[0] if classes else None
        if tag in ("polygon", "polyline") and "fence" in classes:
            fence = [tuple(int(c) for c in p.split(",")) for p in a["points"].split()]
            (self.jury_fences if self.drawing == "jury" else self.fences).append(fence)
        if self._in_verdict:
            self._in_verdict += 1
        elif tag == "p" and "verdict" in classes:
            self._in_verdict = 1

    def handle_endtag(self, tag):
        if self._in_verdict:
            self._in_verdict -= 1

    def handle_data(self, data):
        self.text.append(data)
        if self._in_verdict:
            self.verdict.append(data)


# ---- PNG, decoded with zlib alone.

def decode_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat = 8, []
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("unexpected PNG format %d/%d/%d" % (depth, colour, interlace))
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for x in range(bpp, stride):
                line[x] = (line[x] + line[x - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind == 3:
            for x in range(stride):
                left = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + ((left + previous[x]) >> 1)) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b = previous[x]
                c = previous[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, bpp, rows


def colour_counts(width, bpp, rows, wanted):
    """How many pixels lie near each wanted colour, how many are background,
    and how many colours there are."""
    near = {c: 0 for c in wanted}
    background, seen = 0, set()
    for row in rows:
        for x in range(0, width * bpp, bpp):
            pixel = (row[x], row[x + 1], row[x + 2])
            seen.add(pixel)
            if pixel == BACKGROUND:
                background += 1
            for c in wanted:
                if abs(pixel[0] - c[0]) + abs(pixel[1] - c[1]) + abs(pixel[2] - c[2]) <= 24:
                    near[c] += 1
    return near, background, len(seen)


# ---- Running it.

def find_chromium():
    named = os.environ.get("FENCE_VIEW_CHROMIUM")
    if named:
        return shutil.which(named) or (named if os.access(named, os.X_OK) else None)
    return shutil.which("chromium")


def chromium_command(chromium, profile):
    command = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + profile, "--enable-logging=stderr", "--v=0", "--hide-scrollbars"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")  # Chromium refuses its sandbox to root
    return command


def console_messages(stderr):
    return [line for line in stderr.decode("utf-8", "replace").splitlines() if ":CONSOLE" in line]


def run_fixture(fixture, view, chromium, out_dir):
    """The problems of one fixture's page, as lines."""
    failures = []
    check_fixture(fixture, view, chromium, out_dir, failures)
    return failures


def check_fixture(fixture, view, chromium, out_dir, failures):
    slug = fixture.name.replace(" ", "-")
    with tempfile.TemporaryDirectory(prefix="fence-view-") as work:
        paths = {}
        for key, content in (("in", fixture.inp), ("out", fixture.out), ("ans", fixture.ans)):
            paths[key] = os.path.join(work, fixture.names.get(key, key + ".txt"))
            with open(paths[key], "wb") as f:
                f.write(content if isinstance(content, bytes) else content.encode("cp866"))
        page = os.path.join(out_dir, slug + ".html")
        proc = subprocess.run([view, paths["in"], paths["out"], paths["ans"], page], capture_output=True, timeout=60)
        if proc.returncode != 0 or proc.stderr:
            return failures.append(f"fence-view exit {proc.returncode}, stderr {proc.stderr!r}")

        url = "file://" + os.path.abspath(page)
        profile = os.path.join(work, "profile")
        png = os.path.join(out_dir, slug + ".png")
        base = chromium_command(chromium, profile)
        shot = subprocess.run(base + ["--screenshot=" + png, "--window-size=%d,%d" % WINDOW, url],
                              capture_output=True, timeout=120)
        dump = subprocess.run(base + ["--dump-dom", url], capture_output=True, timeout=120)

    problems = []
    if shot.returncode != 0 or not os.path.exists(png):
        problems.append(f"no screenshot (exit {shot.returncode})")
    if dump.returncode != 0:
        problems.append(f"--dump-dom exit {dump.returncode}")
    for line in console_messages(shot.stderr) + console_messages(dump.stderr):
        problems.append("console: " + line)

    dom = Dom()
    dom.feed(dump.stdout.decode("utf-8"))
    if "svg" not in dom.tags:
        problems.append("no SVG in the page")
    if "script" in dom.tags or any(a.lower().startswith("on") for a in dom.attributes):
        problems.append("a script or an event handler in the page")
    verdict, expected = "".join(dom.verdict), expected_verdict(fixture, paths)
    if verdict != expected:
        problems.append(f"verdict {verdict!r}, expected {expected!r}")
    text = "".join(dom.text)
    for t in fixture.texts:
        if t not in text:
            problems.append(f"the page does not show {t!r}")

    trees = trees_of(fixture)
    if fixture.cut is not None:
        standing = [(t[0], t[1]) for i, t in enumerate(trees, 1) if i not in fixture.cut]
        corners = hull(standing)
        drawn = dom.fences[0] if dom.fences else []
        if len(dom.fences) > 1:
            problems.append(f"{len(dom.fences)} fences drawn")
        if len(corners) < 2 and drawn:
            problems.append(f"a fence {drawn} drawn around a single point")
        elif len(corners) == 2 and sorted(drawn) != sorted(corners):
            problems.append(f"fence segment {drawn}, expected {corners}")
        elif len(corners) > 2 and not same_cycle(drawn, corners):
            problems.append(f"fence corners {drawn}, expected the hull {corners}")
    elif dom.fences:
        problems.append("a fence drawn although the cut was not read")
    # The jury's drawing: the fence around the trees that its list leaves.
    if fixture.jury is not None:
        standing = [(t[0], t[1]) for i, t in enumerate(trees, 1) if i not in fixture.jury]
        corners = hull(standing)
        drawn = dom.jury_fences[0] if dom.jury_fences else []
        if len(corners) > 2 and not same_cycle(drawn, corners) or len(corners) == 2 and sorted(drawn) != sorted(corners):
            problems.append(f"the jury's fence {drawn}, expected the hull {corners}")
    if dom.tags.count("svg") != 2:
        problems.append(f"{dom.tags.count('svg')} drawings, expected the contestant's and the jury's")

    if os.path.exists(png):
        width, height, bpp, rows = decode_png(png)
        if (width, height) != WINDOW:
            problems.append(f"screenshot of {width}x{height}")
        wanted = [STANDING, STUMP] + ([FENCE] if fixture.cut is not None and len(dom.fences) else [])
        near, background, colours = colour_counts(width, bpp, rows, wanted)
        if background > 0.9 * width * height or colours < 32:
            problems.append(f"a blank picture: {background} background pixels, {colours} colours")
        if FENCE in near and near[FENCE] < 300:
            problems.append(f"the fence is hardly on the picture ({near[FENCE]} pixels)")
        if near[STANDING] < 30:
            problems.append(f"no standing tree on the picture ({near[STANDING]} pixels)")
    for p in problems:
        failures.append(p)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--view", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("-k", default="")
    options = parser.parse_args()
    chromium = find_chromium()
    if chromium is None:
        print("browser test: skipped, no Chromium (install Debian's chromium or set FENCE_VIEW_CHROMIUM)")
        return 1 if os.environ.get("CI") else SKIP
    os.makedirs(options.out, exist_ok=True)
    chosen = [f for f in FIXTURES if options.k in f.name]
    # A few browsers at a time: the machine may be shared.
    with concurrent.futures.ProcessPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(run_fixture, chosen, [os.path.abspath(options.view)] * len(chosen),
                                [chromium] * len(chosen), [options.out] * len(chosen)))
    for fixture, problems in zip(chosen, results):
        print(("ok   " if not problems else "FAIL ") + fixture.name)
        for p in problems:
            print("     " + p)
    failed = sum(1 for problems in results if problems)
    print(f"browser: {len(chosen) - failed} passed, {failed} failed (pages and screenshots in {options.out})")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
