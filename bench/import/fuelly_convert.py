#!/usr/bin/env python3
"""The floor of odovo-import for a Fuelly export of full fill-ups: a plain converter that
reads fuelups.csv with the csv module and writes the logbook odovo-import writes for it
(--units ,USD,,gas), byte for byte, through a temporary file, fsync and rename.

    fuelly_convert.py FUELUPS.CSV LOGBOOK
"""
import csv
import os
import struct
import sys


def single(value):
    """The value as the logbook holds it: a 32-bit float."""
    return struct.unpack("f", struct.pack("f", value))[0]


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f, skipinitialspace=True))
    entries = []
    for r in rows:
        date = r["fuelup_date"].split(" ")[0].replace("-", "/")
        volume = float(r["gallons"])
        entries.append((int(r["odometer"]), date, float(r["price"]) * volume, volume))
    entries.sort(key=lambda e: (e[0], e[1]))
    lines = ["0000/00/00,miles,USD,gallons,gas\r\n"]
    for odometer, date, price, volume in entries:
        lines.append("%s,%06d,%.2f,%.2f,gas\r\n" % (date, odometer, single(price), single(volume)))
    temporary = target + ".tmp"
    with open(temporary, "w", encoding="cp1252", newline="") as out:
        out.write("".join(lines))
        out.flush()
        os.fsync(out.fileno())
    os.rename(temporary, target)
    folder = os.open(os.path.dirname(os.path.abspath(target)), os.O_RDONLY)
    os.fsync(folder)
    os.close(folder)


main()
