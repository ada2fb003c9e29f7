#!/usr/bin/env python3
"""Whether fuelly_convert.py writes the logbook odovo-import writes, byte for byte, for the
Fuelly export that tools_pairs.py times them on (the same generator, at fewer rows).

    convert_matches.py ODOVO-IMPORT [ROWS]        (default 20000)
"""
import filecmp
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, os.pardir, "support"))
from fuelly_export import fuelups  # noqa: E402


def main():
    importer = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    with tempfile.TemporaryDirectory() as work:
        export = os.path.join(work, "fuelups.csv")
        imported = os.path.join(work, "imported.txt")
        converted = os.path.join(work, "converted.txt")
        fuelups(export, rows)
        subprocess.run([importer, "fuelly", export, "--output", imported, "--units", ",USD,,gas"], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run([sys.executable, os.path.join(here, "fuelly_convert.py"), export, converted], check=True)
        if not filecmp.cmp(imported, converted, shallow=False):
            with open(imported, encoding="cp1252") as a, open(converted, encoding="cp1252") as b:
                for number, (x, y) in enumerate(zip(a, b), 1):
                    if x != y:
                        sys.exit("line %d: odovo-import wrote %r, the converter %r" % (number, x, y))
            sys.exit("the converter's logbook differs from odovo-import's in its length")
    print("the converter writes odovo-import's logbook of %d rows" % rows)


main()
