"""The legacy package's zip as DOMjudge's importer reads it
(webapp/src/Service/ImportProblemService.php): problem.yaml at the root, the
time limit in .timelimit, the statement as problem_statement/problem.pdf
(the one statement it imports; the other languages' PDFs and every TeX
source among the attachments it offers contestants),
every test's NAME.in with its NAME.ans, a picture and a description beside
it, and the output validator with its build script.

    layout.py ZIP        prints each problem found; exit 1 if any
"""

import re
import sys
import zipfile

PICTURES = (".png", ".jpg", ".jpeg", ".gif", ".svg")
# What an SVG sanitiser removes or refuses: scripts, event handlers, foreign
# content and any reference that leaves the document.
UNSAFE_SVG = re.compile(rb"<script|<foreignObject|<iframe|\son[a-z]+\s*=|(?:href|src)\s*=\s*[\"'](?!#)|url\((?!#)",
                        re.IGNORECASE)


def problems(archive):
    found = []
    with zipfile.ZipFile(archive) as z:
        names = set(z.namelist())
        read = z.read
        if "problem.yaml" not in names:
            found.append("no problem.yaml at the zip's root")
        if not any(n.startswith(("data/sample/", "data/secret/")) for n in names):
            found.append("no data/sample/ or data/secret/ at the zip's root")
        if ".timelimit" in names:
            if not re.fullmatch(rb"\s*[0-9]+(\.[0-9]+)?\s*", read(".timelimit")):
                found.append(".timelimit is not a number")
            if "problem.yaml" in names and b"time_limit" in read("problem.yaml"):
                found.append("a time limit both in .timelimit and in problem.yaml")
        else:
            found.append("no .timelimit (DOMjudge would use its default)")
        if "problem.yaml" in names and not re.search(rb"^limits:\s*\n\s+memory:\s*[0-9]+", read("problem.yaml"),
                                                     re.MULTILINE):
            found.append("no limits.memory in problem.yaml")
        statement = next((n for n in ("problem_statement/problem.pdf", "problem_statement/problem.html",
                                      "problem_statement/problem.txt") if n in names), None)
        if statement != "problem_statement/problem.pdf":
            found.append("no problem_statement/problem.pdf, the statement DOMjudge imports first")
        elif not read(statement).startswith(b"%PDF-"):
            found.append("problem_statement/problem.pdf is no PDF")
        for source in sorted(n for n in names if re.fullmatch(r"problem_statement/problem\.[a-z]+\.tex", n)):
            language = source.split(".")[1]
            wanted = ["attachments/problem.%s.tex" % language] + (
                ["attachments/problem.%s.pdf" % language] if language != "en" else [])
            for attachment in wanted:
                if attachment not in names:
                    found.append("no %s: the %s statement would not reach contestants" % (attachment, language))
                elif attachment.endswith(".pdf") and not read(attachment).startswith(b"%PDF-"):
                    found.append(attachment + " is no PDF")
        validator = "output_validators/fence-validator/build"
        if validator not in names:
            found.append("no " + validator)
        elif z.getinfo(validator).external_attr >> 16 & 0o111 == 0:
            found.append(validator + " is not executable")
        tests = sorted(n[:-3] for n in names if re.fullmatch(r"data/(sample|secret)/[^/]+\.in", n))
        if not any(t.startswith("data/sample/") for t in tests) or not any(t.startswith("data/secret/") for t in tests):
            found.append("no sample or no secret test")
        for test in tests:
            if test + ".ans" not in names:
                found.append(test + ".in has no .ans")
            if test + ".desc" not in names or not read(test + ".desc").strip():
                found.append(test + " has no description (.desc)")
            pictures = [test + e for e in PICTURES if test + e in names]
            if not pictures:
                found.append(test + " has no picture")
            for picture in pictures:
                data = read(picture)
                if picture.endswith(".svg"):
                    if b"<svg" not in data[:4096] or UNSAFE_SVG.search(data):
                        found.append(picture + " is no SVG that a sanitiser keeps whole")
                elif picture.endswith(".png") and not data.startswith(b"\x89PNG"):
                    found.append(picture + " is no PNG")
    return found


if __name__ == "__main__":
    found = problems(sys.argv[1])
    for f in found:
        print("layout: " + f)
    sys.exit(1 if found else 0)
