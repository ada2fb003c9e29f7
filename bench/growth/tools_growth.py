#!/usr/bin/env python3
"""How the desktop tools grow with the logbook: each command as a whole process on the
benchmark logbook of 100,000 and of 1,000,000 entries (the very bytes the benchmark
programs load, written by write_logbook), the median wall time of RUNS runs and the peak
resident memory of the process. Prints one table: the time's growth from 100 k to 1 M
(target 11x) and the peak in bytes an entry at 1 M (target 300; for --diff and the merge
an entry of every input file).

The dates run far past today, so --check finds a date in the future on most lines; with
--today 9999/12/31 it finds nothing.

    tools_growth.py BUILD-DIR [RUNS]        (default 3)
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

SIZES = (100000, 1000000)


def run(command):
    """Wall time in ms and peak resident memory in bytes of one run, output dropped."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) not in (0, 1):  # --check and --diff say 1 for "found"
        sys.exit("failed: " + " ".join(command))
    return elapsed, usage.ru_maxrss * 1024


def edited(source, target):
    """The logbook with every 997th entry's category changed and every 1999th line gone."""
    with open(source, "rb") as f:
        lines = f.read().split(b"\n")
    out = []
    for number, line in enumerate(lines, 1):
        if number % 1999 == 0:
            continue
        out.append(line.replace(b"gas", b"Gas") if number > 1 and number % 997 == 0 else line)
    with open(target, "wb") as f:
        f.write(b"\n".join(out))


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    report = os.path.join(build, "src/report/odovo-report")
    merge = os.path.join(build, "src/merge/odovo-merge")
    with tempfile.TemporaryDirectory() as work:
        books = {}
        for n in SIZES:
            book, other = os.path.join(work, "a%d.txt" % n), os.path.join(work, "b%d.txt" % n)
            subprocess.run([os.path.join(build, "bench/write_logbook"), str(n), book], check=True)
            edited(book, other)
            books[n] = (book, other)
        merged = os.path.join(work, "merged.txt")
        commands = [
            ("odovo-report (text)", 1, lambda a, b: [report, a]),
            ("odovo-report --json", 1, lambda a, b: [report, "--json", a]),
            ("odovo-report --csv", 1, lambda a, b: [report, "--csv", a]),
            ("--check, nothing found", 1, lambda a, b: [report, "--check", "--today", "9999/12/31", a]),
            ("--check, most lines found", 1, lambda a, b: [report, "--check", a]),
            ("--explain", 1, lambda a, b: [report, "--explain", a]),
            ("--explain LINE", 1, lambda a, b: [report, "--explain", "50001", a]),
            ("--diff A B", 2, lambda a, b: [report, "--diff", a, b]),
            ("odovo-merge --base", 3, lambda a, b: [merge, "--base", a, a, b, "--output", merged]),
        ]
        print("%-28s %10s %10s %7s %10s %8s" % ("command", "100 k", "1 M", "growth", "peak 1 M", "B/entry"))
        for name, files, command in commands:
            times, peaks = [], []
            for n in SIZES:
                measured = []
                for _ in range(runs):
                    if os.path.exists(merged):
                        os.remove(merged)
                    measured.append(run(command(*books[n])))
                times.append(statistics.median(t for t, _ in measured))
                peaks.append(max(p for _, p in measured))
            print("%-28s %7.0f ms %7.0f ms %6.1fx %6.0f MiB %8.0f" % (
                name, times[0], times[1], times[1] / times[0], peaks[1] / 2**20, peaks[1] / (files * SIZES[1])))
    print("targets: growth <= 11x, <= 300 bytes an entry")


main()
