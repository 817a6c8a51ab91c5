"""Renders the statements, problem.LANG.tex, to PDF (pdflatex) and HTML
(pandoc, formulas as MathML, so that a browser shows them with no network),
each followed by the sample tests, as problemtools' own templates add them.

The .tex files are written for problemtools' class, which typesets Cyrillic
in the OT2 encoding: \\ru and \\lat switch encodings there. The PDF here is
made with the same encodings, in Latin Modern and, for Cyrillic, Computer
Modern's Washington Cyrillic, which have bold and italic shapes in both; for
HTML the switches mean nothing.
"""

import os
import re
import shutil
import subprocess
import tempfile

# The words around the sample in each language, and the switch that the
# language's text needs in the PDF.
SAMPLE_WORDS = {
    "en": ("Sample", "Input", "Output", ""),
    "ru": ("Пример", "Входные данные", "Выходные данные", "\\ru "),
}

PREAMBLE = r"""\documentclass[11pt,a4paper]{article}
\usepackage{lmodern}
\usepackage[OT2,T1]{fontenc}
\usepackage[utf8]{inputenc}
% Latin Modern has no Cyrillic: OT2 text takes Computer Modern's, shape for
% shape.
\DeclareFontFamily{OT2}{lmr}{}
\DeclareFontShape{OT2}{lmr}{m}{n}{<->ssub * cmr/m/n}{}
\DeclareFontShape{OT2}{lmr}{m}{it}{<->ssub * cmr/m/it}{}
\DeclareFontShape{OT2}{lmr}{m}{sl}{<->ssub * cmr/m/sl}{}
\DeclareFontShape{OT2}{lmr}{bx}{n}{<->ssub * cmr/bx/n}{}
\DeclareFontShape{OT2}{lmr}{b}{n}{<->ssub * cmr/bx/n}{}
\usepackage{amsmath,amssymb}
\usepackage[margin=2.5cm]{geometry}
\newcommand{\problemname}[1]{\begin{center}{\LARGE\bfseries #1}\end{center}\medskip}
\pagestyle{plain}
\begin{document}
"""

HTML_MACROS = r"""\newcommand{\ru}{}
\newcommand{\lat}[1]{#1}
\newcommand{\problemname}[1]{}
"""


class RenderError(Exception):
    pass


def languages(statement_dir):
    """The languages of problem.LANG.tex in the folder, sorted."""
    found = [re.fullmatch(r"problem\.([a-z]{2})\.tex", n) for n in os.listdir(statement_dir)]
    return sorted(m.group(1) for m in found if m)


def title(tex):
    """The argument of \\problemname, without font switches or braces."""
    m = re.search(r"\\problemname\{(.*)\}", tex)
    if not m:
        raise RenderError("no \\problemname")
    return re.sub(r"\\(ru|lat)\b\s*|[{}]", "", m.group(1)).strip()


def sample_tex(language, samples):
    heading, input_word, output_word, switch = SAMPLE_WORDS[language]
    parts = []
    for number, (test_input, answer) in enumerate(samples, 1):
        suffix = " %d" % number if len(samples) > 1 else ""
        parts.append("\\section*{%s%s%s}\n" % (switch, heading, suffix))
        for word, text in ((input_word, test_input), (output_word, answer)):
            if "\\end{verbatim}" in text:
                raise RenderError("a sample holds \\end{verbatim}")
            parts.append("\\subsection*{%s%s}\n\\begin{verbatim}\n%s\\end{verbatim}\n" % (switch, word, text))
    return "".join(parts)


def run(command, cwd):
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True, errors="replace",
                            stdin=subprocess.DEVNULL)
    if result.returncode != 0:
        raise RenderError("%s failed:\n%s" % (command[0], (result.stdout + result.stderr)[-3000:]))


def render(tex_path, language, samples, pdf_path, html_path):
    """Writes the statement in tex_path, with the samples (pairs of input and
    answer text), as a PDF and a standalone HTML page."""
    for tool in ("pdflatex", "pandoc"):
        if shutil.which(tool) is None:
            raise RenderError("no %s: install the packages that .ci/run installs" % tool)
    with open(tex_path, encoding="utf-8") as f:
        tex = f.read()
    body = tex + "\n" + sample_tex(language, samples)
    work = tempfile.mkdtemp(prefix="fence-statement-")
    try:
        with open(os.path.join(work, "statement.tex"), "w", encoding="utf-8") as f:
            f.write(PREAMBLE + body + "\n\\end{document}\n")
        # Twice, as LaTeX settles its references on the second run.
        for _ in range(2):
            run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "statement.tex"], work)
        shutil.copyfile(os.path.join(work, "statement.pdf"), pdf_path)
        with open(os.path.join(work, "page.tex"), "w", encoding="utf-8") as f:
            f.write(HTML_MACROS + body)
        run(["pandoc", "--from", "latex", "--to", "html5", "--standalone", "--mathml",
             "--metadata", "title=" + title(tex), "--metadata", "lang=" + language,
             "--output", "page.html", "page.tex"], work)
        shutil.copyfile(os.path.join(work, "page.html"), html_path)
    finally:
        shutil.rmtree(work, ignore_errors=True)
