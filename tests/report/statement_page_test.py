#!/usr/bin/python3
"""The statement page as a file: valid HTML5, self-contained, every text escaped, the
footer true to the logbook's bytes, the text report's figures in its tables, and a refused
write that leaves nothing behind.

statement_page_test.py ODOVO_REPORT EXAMPLE_LOGBOOK ENERGIES_LOGBOOK CHECKED_LOGBOOK [ENERGIES_LOGBOOK...]

The energies logbooks after the checked one show an energy the split cannot tell and a
split that cannot tell the energies apart at all."""
import hashlib
import os
import re
import resource
import signal
import subprocess
import sys
import tempfile

import html5lib

TOOL, EXAMPLE, ENERGIES, CHECKED, *MORE_ENERGIES = sys.argv[1:]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def statement(logbook, page, *more):
    return subprocess.run([TOOL, "--html", "--today", "2025/03/02", *more, "--output", page, logbook],
                          capture_output=True, text=True)


def parsed(page):
    """The page's tree; a parse error of strict HTML5 fails the test."""
    with open(page, "rb") as f:
        raw = f.read()
    try:
        tree = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(raw)
    except html5lib.html5parser.ParseError as error:
        failures.append(f"{page}: not valid HTML5: {error}")
        tree = html5lib.parse(raw, namespaceHTMLElements=False)
    return raw.decode("utf-8"), tree


# Elements whose text stands apart from its neighbours'; a <wbr> only allows a break.
APART = {"td", "th", "tr", "p", "br", "li", "ul", "div", "dt", "dd", "table", "caption", "h1", "h2", "h3", "h4"}


def text_of(element):
    def walk(e):
        inner = (e.text or "") + "".join(walk(child) + (child.tail or "") for child in e)
        return f" {inner} " if e.tag in APART else inner
    return re.sub(r"\s+", " ", walk(element)).strip()


def self_contained(raw, name):
    check("<script" not in raw.lower(), f"{name}: a script element")
    fetch = re.search(r"""(src|href)\s*=\s*["']?\s*(https?:|//)|url\(\s*["']?\s*(https?:|//)|@import""", raw, re.I)
    check(fetch is None, f"{name}: fetches {fetch and fetch.group(0)}")
    check(re.search(r"""\b(src|href)\s*=\s*(["'])(?!#)""", raw) is None, f"{name}: links outside the page")


def footer_facts(tree):
    footer = tree.find(".//footer")
    terms = [text_of(t) for t in footer.iter("dt")]
    values = [text_of(d) for d in footer.iter("dd")]
    return dict(zip(terms, values))


def cells(tree):
    return [text_of(c) for c in tree.iter() if c.tag in ("td", "th")]


def text_report_cells(logbook):
    """The cells of the costs, economy and categories tables of the text report."""
    text = subprocess.run([TOOL, "--today", "2025/03/02", logbook], capture_output=True, text=True, check=True).stdout
    found = []
    for section in ("Costs", "Economy", "Categories"):
        body = re.search(rf"^{section}:\n((?:  .*\n)+)", text, re.M).group(1)
        for line in body.splitlines():
            found += re.split(r"\s{2,}", line.strip())
    statistics = re.search(r"^Statistics:\n((?:  .*\n)+)", text, re.M).group(1)
    return found, [line.strip() for line in statistics.splitlines()]


def energies_pieces(section):
    """The text report's energies as the page should lay them out: each table under its lead
    as its heading and rows of cells, each other line a sentence of a list, the split that
    cannot tell a paragraph."""
    pieces = []
    lines = section.splitlines()
    for i, line in enumerate(lines):
        if not line:
            continue
        if not line.startswith(" "):
            table = line.endswith(":") and i + 1 < len(lines) and lines[i + 1].startswith("  ")
            pieces.append(("h4", line, []) if table else ("p", line))
        elif pieces[-1][0] == "h4" and (len(pieces[-1][2]) == 0 or re.match(r"  \S+  ", line)):
            pieces[-1][2].append(re.split(r"\s{2,}", line.strip()))
        else:
            if pieces[-1][0] != "ul":
                pieces.append(("ul", []))
            pieces[-1][1].append(line.strip())
    return pieces


def page_pieces(part):
    """The energies part of the page in the same shape, each row's cells with their spans."""
    pieces = []
    for e in part:
        if e.tag == "h4":
            pieces.append(["h4", text_of(e), None])
        elif e.tag == "table":
            rows = [[(text_of(c), int(c.get("colspan", "1"))) for c in tr if c.tag in ("td", "th")] for tr in e.iter("tr")]
            if pieces and pieces[-1][0] == "h4" and pieces[-1][2] is None:
                pieces[-1][2] = rows
            else:
                pieces.append(["table", None, rows])
        elif e.tag == "ul":
            pieces.append(("ul", [text_of(li) for li in e.iter("li")]))
        else:
            pieces.append((e.tag, text_of(e)))
    return [tuple(p) for p in pieces]


def spanned(rows):
    """A row of fewer cells than the headings has its last cell span the columns left."""
    return [[(c, 1 + (len(rows[0]) - len(row) if i + 1 == len(row) else 0)) for i, c in enumerate(row)] for row in rows]


with tempfile.TemporaryDirectory() as folder:
    # Every logbook's page is valid and needs nothing from outside.
    for logbook in (EXAMPLE, ENERGIES, *MORE_ENERGIES):
        page = os.path.join(folder, "page.html")
        run = statement(logbook, page)
        check(run.returncode == 0, f"{logbook}: exit status {run.returncode}: {run.stderr}")
        raw, tree = parsed(page)
        self_contained(raw, logbook)
        ids = re.findall(r'\bid="([^"]+)"', raw)
        check(len(ids) == len(set(ids)), f"{logbook}: an id given twice")
        views = tree.findall(".//div[@class='views']/figure/{http://www.w3.org/2000/svg}svg")
        check(len(views) == 7, f"{logbook}: not seven device views")
        charts = tree.findall(".//section[@class='charts']/figure/{http://www.w3.org/2000/svg}svg")
        check(len(charts) == 3, f"{logbook}: not three period charts")

        # The tables hold the text report's cells, the statistics its lines.
        table_cells, statistics = text_report_cells(logbook)
        shown = set(cells(tree))
        missing = [c for c in table_cells if c not in shown]
        check(not missing, f"{logbook}: cells of the text report not in the page: {missing}")
        body = text_of(tree.find(".//body"))
        missing = [line for line in statistics if line not in body]
        check(not missing, f"{logbook}: statistics lines not in the page: {missing}")

        # The energies' sections, tables made of their columns, keep every word in order.
        report = subprocess.run([TOOL, "--today", "2025/03/02", logbook], capture_output=True, text=True).stdout
        energies = re.search(r"\n(Energ.*?)\n(Reminders|Next fill-up):", report, re.S)
        part = tree.find(".//div[@class='energies']")
        if energies or part is not None:
            check(energies and part is not None and text_of(part).split() == energies.group(1).split(),
                  f"{logbook}: the energies are not shown word for word")
            check(part is not None and len(part.findall(".//table")) >= 2, f"{logbook}: the energies have no tables")
            # Each table under its heading, cell for cell; the sentences a list.
            if energies and part is not None:
                expected = [(p[0], p[1], spanned(p[2])) if p[0] == "h4" else p for p in energies_pieces(energies.group(1))]
                got = page_pieces(part)
                check(got == expected, f"{logbook}: the energies are laid out as\n{got}\nnot as\n{expected}")

        # The footer ties the page to the file's bytes.
        facts = footer_facts(tree)
        sha = subprocess.run(["sha256sum", logbook], capture_output=True, text=True, check=True).stdout.split()[0]
        check(facts.get("SHA-256") == sha, f"{logbook}: SHA-256 {facts.get('SHA-256')}, sha256sum says {sha}")
        check(facts.get("Size") == f"{os.path.getsize(logbook)} bytes", f"{logbook}: size {facts.get('Size')}")
        with open(logbook, "rb") as f:
            lines = f.read().decode("cp1252").splitlines()
        check(facts.get("First line") == lines[0], f"{logbook}: first line {facts.get('First line')!r}")
        check(facts.get("Last line") == lines[-1], f"{logbook}: last line {facts.get('Last line')!r}")
        check(facts.get("Made") == "by Odovo " + subprocess.run([TOOL, "--version"], capture_output=True,
              text=True).stdout.split()[1] + " on 2025/03/02", f"{logbook}: made {facts.get('Made')!r}")

    # What the check finds, line by line as --check lists it.
    page = os.path.join(folder, "checked.html")
    check(statement(CHECKED, page).returncode == 0, "a logbook with findings: no page")
    raw, tree = parsed(page)
    listed = re.findall(r"^  line (\d+): (\w+): (.*)$", subprocess.run(
        [TOOL, "--check", "--today", "2025/03/02", CHECKED], capture_output=True, text=True).stdout, re.M)
    rows = [[text_of(td) for td in tr.iter("td")] for tr in tree.findall(".//table[@class='findings']/tbody/tr")]
    check(listed and [tuple(r[:3]) for r in rows] == listed, f"the findings are {rows}, --check lists {listed}")

    # A range: the entries of its days alone, and its days as the period.
    page = os.path.join(folder, "range.html")
    check(statement(EXAMPLE, page, "--from", "2024/03/01", "--to", "2024/06/30").returncode == 0, "a range: no page")
    raw, tree = parsed(page)
    dates = [text_of(tr.findall("td")[1]) for tr in tree.findall(".//table[@class='entries']/tbody/tr")]
    with open(EXAMPLE, encoding="cp1252") as f:
        inside = [line[:10] for line in f.read().splitlines()[1:] if "2024/03/01" <= line[:10] <= "2024/06/30"]
    check(dates == inside, f"a range's entries are {dates}, not {inside}")
    check("2024/03/01 to 2024/06/30, by year" in text_of(tree.find(".//header")), "a range's period is not shown")

    # A category and a file name that look like markup are shown as written. The load
    # ends a category at a semicolon, so only the name holds a whole character reference.
    name = """<script>&amp;"'.txt"""
    category = """<script>"q'&amp</script>"""
    energy = """<b>"q'&amp(kWh)"""  # an energy's name, in the energies' tables
    hostile = os.path.join(folder, name)
    with open(hostile, "w", encoding="cp1252", newline="") as f:
        f.write("0000/00/00,km,EUR,liter,gas\r\n"
                "2024/01/01,010000,50.00,40.00,gas\r\n"
                "2024/02/01,010600,45.00,36.00,gas\r\n"
                f"2024/02/10,010700,20.00,0.00,{category}\r\n"
                f"2024/02/15,010900,6.00,20.00,{energy}\r\n"
                "2024/03/01,011200,48.00,38.00,gas\r\n")
    page = os.path.join(folder, "hostile.html")
    run = statement(hostile, page)
    check(run.returncode == 0, f"hostile names: exit status {run.returncode}: {run.stderr}")
    raw, tree = parsed(page)
    self_contained(raw, "hostile names")
    check(category in set(cells(tree)), "the category is not shown as written in a cell")
    check(footer_facts(tree).get("File") == name, f"the file name is shown as {footer_facts(tree).get('File')!r}")
    energies = tree.find(".//div[@class='energies']")
    check(energies is not None and energy in [text_of(td) for td in energies.iter("td")],
          "the energy is not shown as written in its tables")
    check("<script>" not in raw and "<b>" not in raw and "&amp;amp;" in raw, "the category or file name is not escaped")

    # A page that cannot be written is refused, and nothing is left of it.
    def refused(output, match, logbook=EXAMPLE):
        before = set(os.listdir(folder))
        run = statement(logbook, output)
        check(run.returncode == 2 and re.search(match, run.stderr) and run.stderr.count("\n") == 1,
              f"--output {output}: exit status {run.returncode}, said {run.stderr!r}")
        check(set(os.listdir(folder)) == before, f"--output {output}: left {set(os.listdir(folder)) - before}")

    refused(os.path.join(folder, "no such folder", "page.html"), "cannot write .*no such file or directory")
    link = os.path.join(folder, "device.html")
    os.symlink("/dev/full", link)
    refused(link, "not a regular file")
    check(os.path.islink(link) and os.readlink(link) == "/dev/full", "the link to a device was not kept")
    itself = os.path.join(folder, "logbook.html")
    with open(EXAMPLE, "rb") as f, open(itself, "wb") as g:
        g.write(f.read())
    refused(itself, "the logbook itself", itself)
    with open(EXAMPLE, "rb") as f, open(itself, "rb") as g:
        check(f.read() == g.read(), "the logbook was changed")

    # A write that fails on the way (here past a limit of the file's size) leaves the older
    # page as it was, and no temporary beside it.
    page = os.path.join(folder, "kept.html")
    with open(page, "w") as f:
        f.write("older page")
    before = set(os.listdir(folder))

    def small_files():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # the write fails instead of the process
        resource.setrlimit(resource.RLIMIT_FSIZE, (20000, 20000))

    run = subprocess.run([TOOL, "--html", "--output", page, EXAMPLE], capture_output=True, text=True,
                         preexec_fn=small_files)
    check(run.returncode == 2 and "cannot write" in run.stderr and "too large" in run.stderr,
          f"a failed write: exit status {run.returncode}, said {run.stderr!r}")
    with open(page) as f:
        check(f.read() == "older page", "a failed write changed the older page")
    check(set(os.listdir(folder)) == before, f"a failed write left {set(os.listdir(folder)) - before}")

    # A page written over an older one replaces it whole, readable by others as any file.
    page = os.path.join(folder, "again.html")
    with open(page, "w") as f:
        f.write("old")
    run = statement(EXAMPLE, page)
    with open(page) as f:
        check(run.returncode == 0 and f.read().startswith("<!DOCTYPE html>"), "an older page was not replaced")
    check(os.stat(page).st_mode & 0o044 == 0o044 & ~os.umask(os.umask(0)), "the page is not readable by others")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
