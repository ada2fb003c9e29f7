#!/usr/bin/env python3
"""The desktop tools as whole processes against their floors, in interleaved pairs (one run
of each right after the other, the order swapped every pair, so that the drift of a busy
machine falls on both): odovo-report against the ideal loader as a process, --json and
--csv against a Python script that prints the same fields, odovo-import of a Fuelly export
against a Python converter that writes the byte-identical logbook with fsync and rename.
Prints the min and median of each pair's ratio last.

    tools_pairs.py BUILD-DIR [ENTRIES] [PAIRS]        (defaults 100000 and 15)
"""
import filecmp
import os
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "support"))
from fuelly_export import fuelups  # noqa: E402


def logbook(build, path, n):
    """The consistent logbook that the benchmarks load, written by the same code that writes
    theirs: fill-ups with an oil change or a wash between them now and then, rising
    readings every other day through the real calendar."""
    subprocess.run([os.path.join(build, "bench/write_logbook"), str(n), path], check=True)


def timed(command, before=None):
    if before:
        before()
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000


def pairs(count, first, second, before=(None, None)):
    """before: what to do, untimed, ahead of each run of the first and of the second."""
    timed(first, before[0]), timed(second, before[1])  # warm the page cache and the binaries
    ratios, a_times, b_times = [], [], []
    for i in range(count):
        if i % 2 == 0:
            a = timed(first, before[0])
            b = timed(second, before[1])
        else:
            b = timed(second, before[1])
            a = timed(first, before[0])
        ratios.append(a / b)
        a_times.append(a)
        b_times.append(b)
    return min(ratios), statistics.median(ratios), statistics.median(a_times), statistics.median(b_times)


def main():
    build = os.path.abspath(sys.argv[1])
    entries = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    report = os.path.join(build, "src/report/odovo-report")
    importer = os.path.join(build, "src/import/odovo-import")
    ideal = os.path.join(build, "bench/ideal/ideal_report")
    with tempfile.TemporaryDirectory() as work:
        book = os.path.join(work, "logbook.txt")
        export = os.path.join(work, "fuelups.csv")
        imported = os.path.join(work, "imported.txt")
        converted = os.path.join(work, "converted.txt")
        logbook(build, book, entries)
        fuelups(export, entries)
        fields = [sys.executable, os.path.join(here, "report/logbook_fields.py")]
        convert = [sys.executable, os.path.join(here, "import/fuelly_convert.py"), export, converted]
        run_import = [importer, "fuelly", export, "--output", imported, "--units", ",USD,,gas"]

        def fresh(path):
            return lambda: os.path.exists(path) and os.remove(path)

        rows = [
            ("odovo-report / ideal loader process", pairs(count, [report, book], [ideal, book]), 1.5),
            ("odovo-report --json / Python script", pairs(count, [report, "--json", book], fields + ["json", book]), 0.2),
            ("odovo-report --csv / Python script", pairs(count, [report, "--csv", book], fields + ["csv", book]), 0.2),
            ("odovo-import / Python converter", pairs(count, run_import, convert, (fresh(imported), fresh(converted))), 0.3),
        ]
        if not filecmp.cmp(imported, converted, shallow=False):
            sys.exit("the converter's logbook differs from odovo-import's")
    print("\n%d entries (rows); %d interleaved pairs each, the order swapped every pair" % (entries, count))
    print("%-38s %10s %10s %8s %8s %7s" % ("pair", "first", "second", "min", "median", "target"))
    for name, (low, middle, a, b), target in rows:
        print("%-38s %7.1f ms %7.1f ms %7.2fx %7.2fx %6.1fx" % (name, a, b, low, middle, target))


if __name__ == "__main__":
    main()
