#!/usr/bin/env python3
"""The packages as a reader and a packager see them: assembled twice from
the same tree, every file and archive is the same byte for byte, every zip
member is dated by the last commit, and no file names the machine that made
it; the rendered statements read right: their text, extracted from the PDF,
is the source's word for word (no two letters joined into another, no word
lost), no font is a bitmap, the sample comes before its explanation (in the
HTML pages too), no formula is broken at a relation sign, no parenthesis of
a page's formulas is set apart from what it encloses, and no label of a page
is broken across lines in Chromium at any width (without Chromium that part
is passed over, except under CI); a statement with a line past the margin or a bitmap font is
refused; every test's description says what the test is for.

    statements_test.py --tools BUILD_DIR [--instrumented]
"""

import argparse
import filecmp
import glob
import html
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata
import zipfile

import packages

ROOT = packages.ROOT
sys.path.insert(0, os.path.join(ROOT, "package"))
import statements  # noqa: E402

# Each language's PDF and HTML page, and the headings of the sample and of
# its explanation, as a reader sees them.
HEADINGS = {"en": ("problem", "Sample", "Explanation of the sample"),
            "ru": ("problem.ru", "Пример", "Пояснение к примеру")}
WORD = re.compile(r"[^\W\d_]+")
# A line of a PDF's text that ends in a relation sign: a formula broken there.
BROKEN_AT_RELATION = re.compile(r"^.*[≤≥<>=≈≠]$", re.MULTILINE)
# A formula's parenthesis or bar written as a stretchy fence, which a browser
# sets apart from what it encloses ("( x, y )").
STRETCHY_FENCE = re.compile(r'<mo\b[^>]*\bstretchy="true"[^>]*>\s*[()\[\]|]\s*</mo>')
# Run in the page, at widths from a phone's to a desktop's: every label
# (inline code) that the browser sets on more than one line.
LABEL_PROBE = """<script>
var broken = [];
for (var width = 240; width <= 1280; width += 20) {
  document.body.style.width = width + "px";
  document.body.style.maxWidth = width + "px";
  document.querySelectorAll(":not(pre) > code").forEach(function (code) {
    var tops = new Set(Array.from(code.getClientRects(), function (r) { return Math.round(r.top); }));
    if (tops.size > 1) broken.push([code.textContent, width]);
  });
}
var out = document.createElement("pre");
out.id = "broken-labels";
out.textContent = JSON.stringify(broken);
document.body.appendChild(out);
</script>"""
CYRILLIC = re.compile(r"[а-яёА-ЯЁ]+")


def tool(name, *args):
    result = subprocess.run([name, *args], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError("%s fails: %s" % (name, result.stderr.strip()))
    return result.stdout


def pdf_text(pdf):
    """The PDF's text as pdftotext extracts it (words broken at a line's end
    joined again), its ligatures as separate letters."""
    return unicodedata.normalize("NFKC", tool("pdftotext", "-enc", "UTF-8", pdf, "-"))


def files_of(tree):
    return sorted(os.path.relpath(os.path.join(d, n), tree) for d, _, names in os.walk(tree) for n in names)


def reproducible(first, second):
    """Two assemblies from one tree are the same, file by file."""
    problems = []
    names = files_of(first)
    if names != files_of(second):
        problems.append("the two assemblies hold different files")
    for name in names:
        if os.path.isfile(os.path.join(second, name)) and \
                not filecmp.cmp(os.path.join(first, name), os.path.join(second, name), shallow=False):
            problems.append("%s differs between two assemblies of one tree" % name)
    return problems


def commit_time():
    shown = subprocess.run(["git", "-C", ROOT, "log", "-1", "--format=%ct"], capture_output=True, text=True)
    return int(shown.stdout) if shown.returncode == 0 and shown.stdout.strip().isdigit() else None


def dated(out):
    """Every zip member carries the last commit's time."""
    when = commit_time()
    if when is None or "SOURCE_DATE_EPOCH" in os.environ:
        return []
    # A zip keeps the time to the even second below.
    stamp = time.gmtime(when)
    expected = stamp[:5] + (stamp[5] - stamp[5] % 2,)
    problems = []
    for path in sorted(glob.glob(os.path.join(out, "*.zip"))):
        with zipfile.ZipFile(path) as z:
            other = sorted({m.date_time for m in z.infolist()} - {expected})
        if other:
            problems.append("%s: members dated %s, not the last commit's %s" % (os.path.basename(path), other,
                                                                                expected))
    return problems


def machine_facts():
    """What names the machine: its processor and where the tree lies (a
    path too short to tell apart from others is passed over)."""
    facts = [ROOT] if len(ROOT) >= 8 else []
    try:
        with open("/proc/cpuinfo") as f:
            facts += [line.split(":", 1)[1].strip() for line in f if line.startswith("model name")][:1]
    except OSError:
        pass
    return [f.encode() for f in facts if f]


def anonymous(out, instrumented):
    """No file of the packages, in the folders or in the zips, holds a fact
    of the machine that made them. A program built with the sanitizers keeps
    its sources' paths for its reports, so where the tools are such builds,
    programs are looked at for the processor alone."""
    facts, problems = machine_facts(), []
    for name in files_of(out):
        path = os.path.join(out, name)
        with open(path, "rb") as f:
            blobs = [f.read()]
        if name.endswith(".zip"):
            with zipfile.ZipFile(path) as z:
                blobs += [z.read(m) for m in z.namelist()]
        for fact in facts:
            looked_at = [b for b in blobs if not (instrumented and fact == ROOT.encode() and b.startswith(b"\x7fELF"))]
            if any(fact in blob for blob in looked_at):
                problems.append("%s holds %r, a fact of the machine that made it" % (name, fact.decode()))
    return problems


def chromium():
    """Chromium as the browser test finds it, or None."""
    return os.environ.get("FENCE_VIEW_CHROMIUM") or shutil.which("chromium")


def broken_labels(page, browser, work):
    """The labels of the HTML page that the browser breaks across lines,
    each with the widths where it does."""
    with open(page, encoding="utf-8") as f:
        text = f.read()
    probe = os.path.join(work, "probe-" + os.path.basename(page))
    with open(probe, "w", encoding="utf-8") as f:
        f.write(text.replace("</body>", LABEL_PROBE + "</body>"))
    profile = tempfile.mkdtemp(prefix="fence-chromium-", dir=work)
    result = subprocess.run([browser, "--headless", "--disable-gpu", "--no-sandbox", "--no-first-run",
                             "--user-data-dir=" + profile, "--dump-dom", "file://" + probe],
                            capture_output=True, text=True, timeout=120)
    found = re.search(r'<pre id="broken-labels">(.*?)</pre>', result.stdout, re.DOTALL)
    if not found:
        return ["the browser gave no result (exit %d)" % result.returncode]
    widths = {}
    for label, width in json.loads(html.unescape(found.group(1))):
        widths.setdefault(label, []).append(width)
    return ["%r at %s px" % (label, ", ".join(map(str, w))) for label, w in sorted(widths.items())]


def typesetting_problems(package, browser, work):
    """No formula of a PDF broken at a relation sign, no parenthesis of an
    HTML page's formulas set apart as a stretchy fence, and no label of a
    page broken across lines in a browser."""
    folder = os.path.join(package, "problem_statement")
    problems = []
    for stem, _, _ in HEADINGS.values():
        for line in BROKEN_AT_RELATION.findall(pdf_text(os.path.join(folder, stem + ".pdf"))):
            problems.append("%s.pdf: a formula broken after its relation sign: %r" % (stem, line))
        page = os.path.join(folder, stem + ".html")
        with open(page, encoding="utf-8") as f:
            fences = STRETCHY_FENCE.findall(f.read())
        if fences:
            problems.append("%s.html: %d parentheses or bars as stretchy fences, set apart from their "
                            "contents" % (stem, len(fences)))
        if browser:
            problems += ["%s.html: a label broken across lines: %s" % (stem, b) for b in
                         broken_labels(page, browser, work)]
    return problems


def statement_problems(package):
    """The rendered statements of the legacy package read as their sources."""
    problems = []
    folder = os.path.join(package, "problem_statement")
    with open(os.path.join(package, "data", "sample", "01-forest.in")) as f, \
            open(os.path.join(package, "data", "sample", "01-forest.ans")) as g:
        sample = (f.read(), g.read())
    for language, (stem, sample_heading, explanation) in HEADINGS.items():
        pdf = os.path.join(folder, stem + ".pdf")
        with open(os.path.join(folder, "problem.%s.tex" % language), encoding="utf-8") as f:
            source = f.read()
        fonts = tool("pdffonts", pdf).splitlines()[2:]
        if not fonts or any(" Type 3 " in line for line in fonts):
            problems.append("%s: a bitmap (Type 3) font or none:\n%s" % (os.path.basename(pdf), "\n".join(fonts)))
        text = pdf_text(pdf)
        known = set(WORD.findall(source + " ".join(sample) + " ".join(statements.SAMPLE_WORDS[language])))
        strange = sorted(set(WORD.findall(text)) - known)
        if strange:
            problems.append("%s: words the source does not have: %s" % (os.path.basename(pdf), ", ".join(strange)))
        missing = sorted(set(CYRILLIC.findall(source)) - set(CYRILLIC.findall(text)))
        if missing:
            problems.append("%s: words of the source not in its text: %s" % (os.path.basename(pdf),
                                                                              ", ".join(missing)))
        # The sample's heading, every line of its files in order, then the
        # explanation's heading.
        lines = [line.strip() for line in text.splitlines()]
        at = 0
        for expected in [sample_heading] + [l.strip() for l in "".join(sample).splitlines() if l.strip()] + \
                [explanation]:
            at = next((i for i in range(at, len(lines)) if lines[i] == expected), None)
            if at is None:
                problems.append("%s: the sample does not come whole before its explanation (no %r after it)"
                                % (os.path.basename(pdf), expected))
                break
        # The HTML page: the sample's heading, its files, the explanation.
        # pandoc breaks long lines: white space is compared as one space.
        def spaced(text):
            return " ".join(text.split())

        with open(os.path.join(folder, stem + ".html"), encoding="utf-8") as f:
            page = spaced(f.read())
        marks = [page.find(spaced(needle)) for needle in (">%s</h1>" % sample_heading, html.escape(sample[0]),
                                                           html.escape(sample[1]), ">%s</h1>" % explanation)]
        if -1 in marks or marks != sorted(marks):
            problems.append("%s.html: the sample does not come whole before its explanation" % stem)
    return problems


def refusals(work):
    """A statement that cannot ship is refused, with the reason."""
    problems = []
    cases = [
        ("a line past the margin", "en", "\\problemname{Wide}\n\\mbox{%s}\n" % ("wide " * 40), "past the margin"),
        # The OT2 Cyrillic that problemtools' class has, which only Metafont draws.
        ("a bitmap font", "en", "\\problemname{Bitmap}\n{\\font\\cyrillic=wnr10 \\cyrillic Zabor}\n", "bitmap"),
        ("two places for one sample", "en", "\\problemname{Two}\n\\nextsample\n\\nextsample\n", "nextsample"),
    ]
    for what, language, tex, reason in cases:
        path = os.path.join(work, "problem.%s.tex" % language)
        with open(path, "w", encoding="utf-8") as f:
            f.write(tex)
        try:
            statements.render(path, language, [("1\n0 0 1 1\n", "\n1\n")], os.path.join(work, "out.pdf"),
                              os.path.join(work, "out.html"))
            problems.append("a statement with %s is rendered" % what)
        except statements.RenderError as e:
            if reason not in str(e):
                problems.append("a statement with %s is refused for another reason: %s" % (what, e))
    return problems


def sample_places():
    """Each sample once, in order: at its \\nextsample line, and those left
    over after the last one at the end."""
    samples = [("%d\n" % i, "\n%d\n" % i) for i in (1, 2, 3)]
    problems = []
    for places in range(4):
        tex = "\\problemname{Samples}\nbefore\n" + "\\nextsample\ntext %d\n" * places % tuple(range(places))
        body = statements.with_samples(tex, "en", samples)
        found = [body.find("\\begin{verbatim}\n%d\n" % i) for i in (1, 2, 3)]
        if -1 in found or found != sorted(found) or any(body.count("\\begin{verbatim}\n%d\n" % i) != 1
                                                        for i in (1, 2, 3)):
            problems.append("%d \\nextsample lines for 3 samples: the samples at %r" % (places, found))
        for i in range(places):
            # The sample i + 1 stands before the text after its line.
            if body.find("text %d" % i) < found[i]:
                problems.append("%d \\nextsample lines: sample %d after the text that follows its line" % (places, i + 1))
    return problems


def purposes(package):
    """Every test's description says what it is for."""
    return ["%s has no \"For:\" line" % os.path.relpath(path, package)
            for path in sorted(glob.glob(os.path.join(package, "data", "*", "*.desc")))
            if not any(line.startswith("For: ") and line[5:].strip() for line in open(path).read().splitlines())]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tools", required=True)
    parser.add_argument("--instrumented", action="store_true", help="the tools are built with the sanitizers")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="fence-statements-")
    try:
        first, second = os.path.join(work, "first"), os.path.join(work, "second")
        packages.assemble(args.tools, first)
        packages.assemble(args.tools, second)
        problems = reproducible(first, second) + dated(first) + anonymous(first, args.instrumented)
        problems += statement_problems(os.path.join(first, "fence")) + purposes(os.path.join(first, "fence"))
        browser = chromium()
        if browser is None:
            if os.environ.get("CI"):
                problems.append("no Chromium to read the HTML statements with (install Debian's chromium)")
            else:
                print("statements: no Chromium, the labels of the HTML pages are not looked at")
        problems += typesetting_problems(os.path.join(first, "fence"), browser, work)
        os.makedirs(os.path.join(work, "refused"))
        problems += refusals(os.path.join(work, "refused")) + sample_places()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for p in problems:
        print("FAIL " + p)
    print("statements and reproducibility: %d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
