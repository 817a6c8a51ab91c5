"""Renders the statements, problem.LANG.tex, to PDF (pdflatex) and HTML
(pandoc, formulas as MathML, so that a browser shows them with no network),
with the sample tests where the statement asks for them (a line of its own
holding \\nextsample, as BAPCtools reads it) and the rest at the end, as
problemtools' own templates add them.

The .tex files are written for problemtools' class too, which has Cyrillic
only in the OT2 encoding: there \\ru switches to it. The PDF here is made
in Latin Modern with Cyrillic in T2A and Russian hyphenation, where \\ru
means nothing; for HTML the switches mean nothing either.

A PDF is refused when a line runs past the margin or a font is a bitmap,
and it is dated by archive.source_time(), so that the same commit makes
the same bytes.
"""

import os
import re
import shutil
import subprocess
import tempfile

import archive

# The words around the sample in each language.
SAMPLE_WORDS = {
    "en": ("Sample", "Input", "Output"),
    "ru": ("Пример", "Входные данные", "Выходные данные"),
}

# Latin text is in T1, Latin Modern's; Cyrillic in T2A, for which Latin
# Modern has no shapes: CM-Super's Type 1 Computer Modern ones stand in,
# their 10 pt design scaled to every size (the package cm-super-minimal has
# that design size alone). Type 1 fonts keep the text searchable and
# copyable, where Metafont's bitmaps do not. (The preamble is a %-format:
# a literal percent sign in it is written %%.)
PREAMBLE = r"""\documentclass[11pt,a4paper]{article}
\usepackage[T2A,T1]{fontenc}
\usepackage[utf8]{inputenc}
\usepackage{lmodern}
\DeclareFontFamily{T2A}{lmr}{}
\DeclareFontShape{T2A}{lmr}{m}{n}{<-> larm1000}{}
\DeclareFontShape{T2A}{lmr}{m}{it}{<-> lati1000}{}
\DeclareFontShape{T2A}{lmr}{m}{sl}{<-> lasl1000}{}
\DeclareFontShape{T2A}{lmr}{bx}{n}{<-> labx1000}{}
\DeclareFontShape{T2A}{lmr}{bx}{it}{<-> labi1000}{}
\DeclareFontShape{T2A}{lmr}{b}{n}{<->ssub * lmr/bx/n}{}
\DeclareFontShape{T2A}{lmr}{b}{it}{<->ssub * lmr/bx/it}{}
\DeclareFontFamily{T2A}{lmtt}{\hyphenchar\font=-1}
\DeclareFontShape{T2A}{lmtt}{m}{n}{<-> latt1000}{}
%(babel)s\usepackage{amsmath,amssymb}
%% A formula is not broken after a relation sign, where its reader would
%% take "0 <= v, w <=" for the whole of it.
\relpenalty=10000
\usepackage[margin=2.5cm]{geometry}
\newcommand{\problemname}[1]{\begin{center}{\LARGE\bfseries #1}\end{center}\medskip}
%(switch)s\pagestyle{plain}
\begin{document}
"""

# What each language adds to the preamble: its hyphenation and encoding
# (babel), and what \\ru means there. In a Russian statement every line is
# Russian already, so \\ru does nothing.
LANGUAGE_PREAMBLE = {
    "en": {"babel": "", "switch": ""},
    "ru": {"babel": "\\usepackage[russian]{babel}\n", "switch": "\\newcommand{\\ru}{}\n"},
}

# pandoc writes a formula's parentheses and bars as stretchy fences, which a
# browser sets apart from what they enclose, as in "( x, y )": here they are
# plain operators, as TeX sets them.
STRETCHY_FENCE = re.compile(r'<mo stretchy="true" form="(prefix|postfix)">([()\[\]|])</mo>')
# A label in the text, such as "Cut these trees:", is kept on one line.
HTML_STYLE = "<style>\n:not(pre) > code { white-space: nowrap; }\n</style>\n"

HTML_MACROS = r"""\newcommand{\ru}{}
\newcommand{\lat}[1]{#1}
\newcommand{\problemname}[1]{}
"""
# A line of the statement that asks for the next sample there.
NEXT_SAMPLE = re.compile(r"^[ \t]*\\nextsample[ \t]*$", re.MULTILINE)
# What the log of a PDF that cannot ship shows: a line or page past its box,
# and a font embedded as a bitmap (Metafont's .pk), whose text cannot be
# searched or copied.
FAULTS = ((re.compile(r"^Overfull \\[hv]box.*$", re.MULTILINE), "a line runs past the margin"),
          (re.compile(r"[^\s<>]+\.[0-9]+pk\b"), "a font is a bitmap"))


class RenderError(Exception):
    pass


def languages(statement_dir):
    """The languages of problem.LANG.tex in the folder, sorted."""
    found = [re.fullmatch(r"problem\.([a-z]{2})\.tex", n) for n in os.listdir(statement_dir)]
    return sorted(m.group(1) for m in found if m)


def stem(language):
    """The name, without extension, of the language's rendered statement:
    problem for English, the first that DOMjudge imports, else
    problem.LANG."""
    return "problem" if language == "en" else "problem." + language


def rendered(statement_dir):
    """(language, kind, path) of each statement in the folder, rendered
    ("pdf", "html") or its source ("tex"), by language, then kind."""
    found = []
    for name in sorted(os.listdir(statement_dir)):
        m = re.fullmatch(r"problem(?:\.([a-z]{2}))?\.(pdf|html|tex)", name)
        if not m:
            continue
        language, kind = m.group(1) or "en", m.group(2)
        if name == (stem(language) if kind != "tex" else "problem." + language) + "." + kind:
            found.append((language, kind, os.path.join(statement_dir, name)))
    return sorted(found)


def attachments(statement_dir):
    """The statement's files that DOMjudge can only offer as attachments,
    since it imports problem.pdf alone: every other language's PDF and every
    TeX source."""
    return [path for language, kind, path in rendered(statement_dir)
            if kind == "tex" or (kind == "pdf" and language != "en")]


def title(tex):
    """The argument of \\problemname, without font switches or braces."""
    m = re.search(r"\\problemname\{(.*)\}", tex)
    if not m:
        raise RenderError("no \\problemname")
    return re.sub(r"\\(ru|lat)\b\s*|[{}]", "", m.group(1)).strip()


def sample_tex(language, number, count, sample):
    """The sample `number` of `count`, a pair of input and answer text, as a
    section with the two files verbatim."""
    heading, input_word, output_word = SAMPLE_WORDS[language]
    parts = ["\\section*{%s%s}\n" % (heading, " %d" % number if count > 1 else "")]
    for word, text in zip((input_word, output_word), sample):
        if "\\end{verbatim}" in text:
            raise RenderError("a sample holds \\end{verbatim}")
        parts.append("\\subsection*{%s}\n\\begin{verbatim}\n%s\\end{verbatim}\n" % (word, text))
    return "".join(parts)


def with_samples(tex, language, samples):
    """The statement with each \\nextsample line replaced by the next sample
    and the samples left over after it."""
    pieces = NEXT_SAMPLE.split(tex)
    if len(pieces) - 1 > len(samples):
        raise RenderError("%d \\nextsample lines for %d samples" % (len(pieces) - 1, len(samples)))
    shown = [sample_tex(language, i + 1, len(samples), s) for i, s in enumerate(samples)]
    body = pieces[0]
    for piece, sample in zip(pieces[1:], shown):
        body += sample + piece
    return body + "\n" + "".join(shown[len(pieces) - 1:])


def unstretched(page):
    """The HTML page with its formulas' parentheses and bars as plain
    operators."""
    return STRETCHY_FENCE.sub(r'<mo stretchy="false" form="\1">\2</mo>', page)


def faults(log):
    """What the pdflatex log shows that the PDF must not have, each with the
    log's line."""
    return ["%s: %s" % (what, m.group(0).strip()) for pattern, what in FAULTS for m in pattern.finditer(log)]


def run(command, cwd, env=None):
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True, errors="replace",
                            stdin=subprocess.DEVNULL, env=env)
    if result.returncode != 0:
        raise RenderError("%s failed:\n%s" % (command[0], (result.stdout + result.stderr)[-3000:]))


def markdown(tex_path, language, samples):
    """The statement in tex_path, with the samples, as Markdown with its
    formulas in $...$ (Hydro's statements), without the title."""
    if shutil.which("pandoc") is None:
        raise RenderError("no pandoc: install the packages that .ci/run installs")
    with open(tex_path, encoding="utf-8") as f:
        body = with_samples(f.read(), language, samples)
    result = subprocess.run(["pandoc", "--from", "latex", "--to", "markdown_strict+tex_math_dollars", "--wrap=none"],
                            input=HTML_MACROS + body, capture_output=True, text=True)
    if result.returncode != 0:
        raise RenderError("pandoc failed:\n" + result.stderr[-3000:])
    return result.stdout.lstrip("\n")


def render(tex_path, language, samples, pdf_path, html_path):
    """Writes the statement in tex_path, with the samples (pairs of input and
    answer text), as a PDF and a standalone HTML page."""
    for tool in ("pdflatex", "pandoc"):
        if shutil.which(tool) is None:
            raise RenderError("no %s: install the packages that .ci/run installs" % tool)
    if language not in SAMPLE_WORDS:
        raise RenderError("no words for the sample in language %s" % language)
    with open(tex_path, encoding="utf-8") as f:
        tex = f.read()
    body = with_samples(tex, language, samples)
    # pdfTeX takes the PDF's dates from SOURCE_DATE_EPOCH and makes its ID
    # from them; FORCE_SOURCE_DATE holds \\today to the same date. The log's
    # lines are not broken, so that a font's file name is read whole.
    env = dict(os.environ, SOURCE_DATE_EPOCH=str(archive.source_time()), FORCE_SOURCE_DATE="1",
               max_print_line="1000000")
    work = tempfile.mkdtemp(prefix="fence-statement-")
    try:
        with open(os.path.join(work, "statement.tex"), "w", encoding="utf-8") as f:
            f.write(PREAMBLE % LANGUAGE_PREAMBLE[language] + body + "\n\\end{document}\n")
        # Twice, as LaTeX settles its references on the second run.
        for _ in range(2):
            run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "statement.tex"], work, env)
        with open(os.path.join(work, "statement.log"), encoding="utf-8", errors="replace") as f:
            found = faults(f.read())
        if found:
            raise RenderError("the PDF cannot ship:\n  " + "\n  ".join(found))
        shutil.copyfile(os.path.join(work, "statement.pdf"), pdf_path)
        with open(os.path.join(work, "page.tex"), "w", encoding="utf-8") as f:
            f.write(HTML_MACROS + body)
        with open(os.path.join(work, "style.html"), "w", encoding="utf-8") as f:
            f.write(HTML_STYLE)
        run(["pandoc", "--from", "latex", "--to", "html5", "--standalone", "--mathml",
             "--metadata", "title=" + title(tex), "--metadata", "lang=" + language,
             "--include-in-header", "style.html", "--output", "page.html", "page.tex"], work)
        with open(os.path.join(work, "page.html"), encoding="utf-8") as f:
            page = unstretched(f.read())
        with open(html_path, "w", encoding="utf-8") as f:
            f.write(page)
    finally:
        shutil.rmtree(work, ignore_errors=True)
