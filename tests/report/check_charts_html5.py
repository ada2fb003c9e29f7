"""The statement's charts, wrapped in a minimal page, parse as HTML5 without a single error:
for the example logbook by year and by month, and for one whose category, units and texts
hold markup, entities, quotes and control characters.

check_charts_html5.py PAGE_TOOL EXAMPLE_LOGBOOK"""
import os
import subprocess
import sys
import tempfile

import html5lib

HOSTILE = (
    b"0000/00/00,<km>,&amp,\"l'\",gas\r\n"
    b"2024/01/05,010000,60.00,40.00,gas\r\n"
    b"2024/02/20,010500,48.50,33.00,gas\r\n"
    b"2024/03/22,010550,9.00,0.00,<script>&amp\"x'\x01\r\n"
    b"2024/04/14,011150,52.30,36.50,gas\r\n"
)


def check(tool, logbook, length):
    page = subprocess.run([tool, logbook, length], check=True, capture_output=True).stdout
    parser = html5lib.HTMLParser(strict=True)
    try:
        document = parser.parse(page)
    except html5lib.html5parser.ParseError as error:
        sys.exit(f"{logbook} by {length}: not HTML5: {error}")
    names = {element.tag.split("}")[-1] for element in document.iter()}
    for needed in ("section", "figure", "figcaption", "svg", "table", "thead", "tbody"):
        if needed not in names:
            sys.exit(f"{logbook} by {length}: no <{needed}>")
    if "script" in names:
        sys.exit(f"{logbook} by {length}: a text became a <script>")


def main():
    tool, example = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        hostile = os.path.join(folder, "hostile.txt")
        with open(hostile, "wb") as out:
            out.write(HOSTILE)
        for logbook in (example, hostile):
            for length in ("year", "month"):
                check(tool, logbook, length)
    print("charts parse as HTML5")


main()
