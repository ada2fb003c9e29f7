#!/usr/bin/env python3
"""How the desktop tools grow with the logbook: each command as a whole process on the
benchmark logbook of 100,000 and of 1,000,000 entries (the very bytes the benchmark
programs load, written by write_logbook), and odovo-import on a Fuelly export of as many
rows. Each run times the 100 k command and then the 1 M one, so that a busy moment of the
machine falls on both; RUNS runs give the growth's median and range. Prints one table: the
median times, the growth from 100 k to 1 M (target 11x), the largest peak resident memory at
1 M and its bytes an entry (target 300; for --diff and the merge an entry of every input
file), each against its target, met or missed, and for a miss what bounds it.

The dates run far past today, so --check finds a date in the future on most lines; with
--today 9999/12/31 it finds nothing. odovo-report --html is measured when the build has it.
Pin it to quiet cores for steadier times: taskset -c 12-13 tools_growth.py BUILD ...

    tools_growth.py BUILD-DIR [RUNS]        (default 3)
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from fuelly_export import fuelups  # noqa: E402

SIZES = (100000, 1000000)
GROWTH_TARGET = 11.0
BYTES_TARGET = 300

# What bounds each kind of command's memory and time, printed where a figure misses.
BOUNDS = {
    "load": ("the loaded logbook: its entries (about 150 B each) and their lines",
             "the load's passes over the entries, which fit the cache at 100 k and not at 1 M"),
    "check": ("the load, the intervals' 48-byte rows and the entries' and lines' arrays",
              "the rules' passes over the entries and the intervals, beyond the cache at 1 M"),
    "diff": ("two loads, their lines in blocks and the line diff's table of 8-byte slots",
             "two loads and their page faults; the line diff's table (16 MiB at 1 M) is fetched ahead"),
    "statement": ("the load, and beside the report the check's facts and the periods' rows",
                  "the periods' sharing (src/report/periods.cpp, Calendar::stretches), which walks every "
                  "period's start for each interval: intervals times years"),
    "merge": ("three loads, their lines in blocks and the matching's indexes of each copy",
              "the line queues' tables, 32 MiB a copy at 1 M, and three loads"),
    "import": ("the export's text with its rows, then the logbook it writes",
               "the export's parse and the save's write"),
}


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


def has_html(report):
    shown = subprocess.run([report, "--help"], capture_output=True, text=True)
    return "--html" in shown.stdout + shown.stderr


def commands(build, work):
    """(name, input files an entry counts for, bound, command for the size's inputs)."""
    report = os.path.join(build, "src/report/odovo-report")
    merge = os.path.join(build, "src/merge/odovo-merge")
    importer = os.path.join(build, "src/import/odovo-import")
    out = os.path.join(work, "out.txt")
    listed = [
        ("odovo-report (text)", 1, "load", lambda i: [report, i["a"]]),
        ("odovo-report --json", 1, "load", lambda i: [report, "--json", i["a"]]),
        ("odovo-report --csv", 1, "load", lambda i: [report, "--csv", i["a"]]),
        ("--check, nothing found", 1, "check", lambda i: [report, "--check", "--today", "9999/12/31", i["a"]]),
        ("--check, most lines found", 1, "check", lambda i: [report, "--check", i["a"]]),
        ("--explain", 1, "load", lambda i: [report, "--explain", i["a"]]),
        ("--explain LINE", 1, "load", lambda i: [report, "--explain", "50001", i["a"]]),
        ("--diff A B", 2, "diff", lambda i: [report, "--diff", i["a"], i["b"]]),
        ("odovo-merge --base", 3, "merge", lambda i: [merge, "--base", i["a"], i["a"], i["b"], "--output", out]),
        ("odovo-import (Fuelly)", 1, "import",
         lambda i: [importer, "fuelly", i["fuelups"], "--output", out, "--units", ",USD,,gas"]),
    ]
    if has_html(report):
        listed.insert(7, ("odovo-report --html", 1, "statement",
                          lambda i: [report, "--html", "--output", os.path.join(work, "out.html"), i["a"]]))
    return listed, out


def measured(command, inputs, out, runs):
    """Per size the median time, and the peak; the growth of each run's pair."""
    times = {n: [] for n in SIZES}
    peaks = {n: 0 for n in SIZES}
    growths = []
    for _ in range(runs):
        for n in SIZES:
            if os.path.exists(out):
                os.remove(out)  # the merge and the import write no file over another
            elapsed, peak = run(command(inputs[n]))
            times[n].append(elapsed)
            peaks[n] = max(peaks[n], peak)
        growths.append(times[SIZES[1]][-1] / times[SIZES[0]][-1])
    return [statistics.median(times[n]) for n in SIZES], peaks[SIZES[1]], growths


def write_inputs(build, work):
    for n in SIZES:
        book = os.path.join(work, "a%d.txt" % n)
        subprocess.run([os.path.join(build, "bench/write_logbook"), str(n), book], check=True)
        edited(book, os.path.join(work, "b%d.txt" % n))
        fuelups(os.path.join(work, "fuelups%d.csv" % n), n)


def main():
    if sys.argv[1] == "--inputs":
        write_inputs(sys.argv[2], sys.argv[3])
        return
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    with tempfile.TemporaryDirectory() as work:
        # Written by a process of their own: a child starts with its parent's resident
        # memory as its peak, and this one would hold the inputs' texts.
        subprocess.run([sys.executable, os.path.abspath(__file__), "--inputs", build, work], check=True)
        inputs = {n: {"a": os.path.join(work, "a%d.txt" % n), "b": os.path.join(work, "b%d.txt" % n),
                      "fuelups": os.path.join(work, "fuelups%d.csv" % n)} for n in SIZES}
        listed, out = commands(build, work)
        print("%d runs; targets: growth <= %.0fx, <= %d bytes an entry (of every input for --diff and the merge)"
              % (runs, GROWTH_TARGET, BYTES_TARGET))
        print("%-27s %9s %9s %7s %13s %6s %10s %7s %6s  %s" % (
            "command", "100 k", "1 M", "growth", "range", "target", "peak 1 M", "B/entry", "target", "met"))
        misses = []
        for name, files, bound, command in listed:
            (small, large), peak, growths = measured(command, inputs, out, runs)
            growth = statistics.median(growths)
            per_entry = peak / (files * SIZES[1])
            missed = []
            if growth > GROWTH_TARGET:
                missed.append("growth, bound by " + BOUNDS[bound][1])
            if per_entry > BYTES_TARGET:
                missed.append("memory, bound by " + BOUNDS[bound][0])
            print("%-27s %6.0f ms %6.0f ms %6.2fx %5.2f-%5.2fx %5.0fx %6.0f MiB %7.0f %6d  %s" % (
                name, small, large, growth, min(growths), max(growths), GROWTH_TARGET, peak / 2**20, per_entry,
                BYTES_TARGET, "missed" if missed else "met"))
            misses += ["  %s: %s" % (name, m) for m in missed]
        if misses:
            print("missed, and what bounds each:")
            print("\n".join(misses))


main()
