#!/usr/bin/python3
"""The statement printed by a real browser: headless Chromium prints the page of LOGBOOK on
A4 and on Letter, and takes a screenshot of it on a narrow screen.

statement_browser_test.py ODOVO_REPORT LOGBOOK PAGES [ARGUMENT...]

PAGES is the number of pages the print must take, on both papers or as A4,LETTER;
ARGUMENTs go to odovo-report --html; CHROMIUM in the environment names the browser. On
paper, the text holds the text report's statistics lines and its costs and economy
figures, every word lies inside the page at the page's own size, and the entries table,
when it runs over several pages, has its headings at the top of each; on the screen,
nothing runs into the right edge."""
import os
import re
import subprocess
import sys
import tempfile

TOOL, LOGBOOK, PAGES, *MORE = sys.argv[1:]
PAPERS = {"A4": (595.3, 841.9), "letter": (612.0, 792.0)}  # points
EXPECTED = dict(zip(PAPERS, (PAGES.split(",") * 2)[:2] if "," in PAGES else [PAGES] * 2))
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def chromium(folder, *arguments):
    # Chromium needs a home and a profile it may write; CI runs it as root, hence no sandbox.
    env = dict(os.environ, HOME=folder)
    subprocess.run([os.environ.get("CHROMIUM", "chromium"), "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                    f"--user-data-dir={folder}/profile", *arguments], env=env, check=True, timeout=60,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def text_report():
    """The text report of the same entries: the arguments without --by and its value."""
    same = [a for i, a in enumerate(MORE) if a != "--by" and (i == 0 or MORE[i - 1] != "--by")]
    text = subprocess.run([TOOL, "--today", "2025/03/02", *same, LOGBOOK],
                          capture_output=True, text=True, check=True).stdout
    statistics = re.search(r"^Statistics:\n((?:  .*\n)+)", text, re.M).group(1)
    lines = [re.sub(r"\s+", " ", line.strip()) for line in statistics.splitlines()]
    figures = []
    for section in ("Costs", "Economy"):
        body = re.search(rf"^{section}:\n((?:  .*\n)+)", text, re.M).group(1)
        figures += [c for line in body.splitlines()[1:] for c in re.split(r"\s{2,}", line.strip())[1:]]
    return lines, figures


def pdf_text(pdf, page=None):
    pages = ["-f", str(page), "-l", str(page)] if page else []
    return subprocess.run(["pdftotext", "-layout", *pages, pdf, "-"], capture_output=True, text=True,
                          check=True).stdout


def page_count(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    size = re.search(r"Page size:\s+([\d.]+) x ([\d.]+)", info)
    return int(re.search(r"Pages:\s+(\d+)", info).group(1)), (float(size.group(1)), float(size.group(2)))


def word_boxes(pdf):
    """Each word's box in points and its text."""
    bbox = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True, check=True).stdout
    return [(*map(float, m.groups()[:4]), m.group(5)) for m in
            re.finditer(r'<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)', bbox)]


# Chromium shrinks a page wider than the paper until it fits: its words then stay inside
# the page, only smaller. The commonest word is a table's, 8.5 pt text about 9.9 pt high
# from its ascent to its descent; a page shrunk by a twentieth would make it 9.4.
TABLE_TEXT_HEIGHT = (9.5, 10.4)


with tempfile.TemporaryDirectory() as folder:
    page = os.path.join(folder, "statement.html")
    subprocess.run([TOOL, "--html", "--today", "2025/03/02", *MORE, "--output", page, LOGBOOK], check=True)
    with open(page, encoding="utf-8") as f:
        html = f.read()
    statistics, figures = text_report()

    for paper, (width, height) in PAPERS.items():
        # The paper a print dialog would choose, as the page leaves it open.
        printed = os.path.join(folder, f"{paper}.html")
        with open(printed, "w", encoding="utf-8") as f:
            f.write(html.replace("<style>\n", f"<style>\n@page {{ size: {paper}; }}\n", 1))
        pdf = os.path.join(folder, f"{paper}.pdf")
        chromium(folder, "--no-pdf-header-footer", f"--print-to-pdf={pdf}", "file://" + printed)
        pages, size = page_count(pdf)
        check(abs(size[0] - width) < 1 and abs(size[1] - height) < 1, f"{paper}: printed on {size}")
        check(pages == int(EXPECTED[paper]), f"{paper}: {pages} pages, not {EXPECTED[paper]}")

        text = re.sub(r"[ \t]+", " ", pdf_text(pdf))
        missing = [line for line in statistics if line not in text]
        check(not missing, f"{paper}: statistics lines not printed: {missing}")
        words = set(text.split())
        missing = [figure for figure in figures if not set(figure.split()) <= words]
        check(not missing, f"{paper}: figures of the text report not printed: {missing}")
        boxes = word_boxes(pdf)
        outside = [w for x0, y0, x1, y1, w in boxes if x0 < 0 or y0 < 0 or x1 > size[0] or y1 > size[1]]
        check(not outside, f"{paper}: words outside the page: {outside[:10]}")
        heights = [round(y1 - y0, 1) for x0, y0, x1, y1, w in boxes]
        commonest = max(set(heights), key=heights.count)
        check(TABLE_TEXT_HEIGHT[0] <= commonest <= TABLE_TEXT_HEIGHT[1],
              f"{paper}: shrunk to fit the paper, its commonest words {commonest} pt high")

        # Each page that the entries table runs over starts with its headings.
        first = next(p for p in range(1, pages + 1) if "Every entry" in pdf_text(pdf, p))
        last = next(p for p in range(pages, 0, -1) if re.search(r"^\s*\d+\s+\d{4}/\d\d/\d\d\s", pdf_text(pdf, p), re.M))
        for p in range(first, last + 1):
            check(re.search(r"line\s+date\s+reading", pdf_text(pdf, p)) is not None,
                  f"{paper}: page {p} of the entries has no headings")

    # On a narrow screen the page wraps or scrolls within itself: the right edge stays blank.
    shot = os.path.join(folder, "screen.png")
    chromium(folder, "--hide-scrollbars", "--window-size=720,2400", f"--screenshot={shot}", "file://" + page)
    darkest = subprocess.run(["convert", shot, "-gravity", "East", "-crop", "12x0+0+0", "+repage",
                              "-colorspace", "Gray", "-format", "%[fx:minima]", "info:"],
                             capture_output=True, text=True, check=True).stdout
    check(float(darkest) > 0.95, f"the screen's right edge is not blank (darkest {darkest})")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
