#!/usr/bin/env python3
"""The floor of odovo-import for the benchmark's Fuelly export (full fill-ups, newest first,
strictly falling readings): what a user writes with the csv module to get the logbook
odovo-import writes for it (--units ,USD,,gas), byte for byte, in one write through a
temporary file, fsync, rename and fsync of the folder, as the save does.
convert_matches.py holds it to odovo-import's bytes.

    fuelly_convert.py FUELUPS.CSV LOGBOOK
"""
import array
import csv
import gc
import os
import sys
from itertools import repeat

# Nothing here makes cycles; the collector would walk every row kept, again and again.
gc.disable()
source, target = sys.argv[1], sys.argv[2]
dates, readings, gallons, prices = [], [], [], []
with open(source, newline="") as f:
    rows = csv.reader(f, skipinitialspace=True)
    next(rows)
    for r in rows:
        dates.append(r[8])
        readings.append(r[3])
        gallons.append(r[5])
        prices.append(r[6])
# The logbook holds the total and the volume as 32-bit floats: an array of them rounds both.
volume = list(map(float, gallons))
total = array.array("f", map(float.__mul__, map(float, prices), volume))
volume = array.array("f", volume)
# Newest first with falling readings: turned, they are in the logbook's order. Only the
# dates hold a "-", each to become a "/".
lines = map("%s,%s,%.2f,%.2f,gas\r\n".__mod__,
            zip(reversed(dates), map(str.zfill, reversed(readings), repeat(6)), reversed(total), reversed(volume)))
text = "0000/00/00,miles,USD,gallons,gas\r\n" + "".join(lines).replace("-", "/")
with open(target + ".tmp", "w", newline="") as out:
    out.write(text)
    out.flush()
    os.fsync(out.fileno())
os.rename(target + ".tmp", target)
folder = os.open(os.path.dirname(os.path.abspath(target)), os.O_RDONLY)
os.fsync(folder)
os.close(folder)
