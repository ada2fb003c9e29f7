#!/usr/bin/env python3
"""The floor of odovo-report --csv and --json: a plain, lean script that reads the logbook
with the csv module and prints the same fields per entry (date, reading, price, volume,
category, fill-up, days, interval distance, consumption, cost per distance, counted), the
JSON with the json module's C encoder, the CSV with the csv module's writer.

    logbook_fields.py csv|json LOGBOOK
"""
import csv
import datetime
import json
import sys


def main():
    mode, path = sys.argv[1], sys.argv[2]
    with open(path, newline="", encoding="cp1252") as f:
        rows = list(csv.reader(f))
    tracked = rows[0][4]
    entries = []
    previous = None
    peak = 0.0
    for date, odometer, price, volume, category in rows[1:]:
        odometer, price, volume = int(odometer), float(price), float(volume)
        y, m, d = int(date[0:4]), int(date[5:7]), int(date[8:10])
        fill = category == tracked
        interval = None
        if fill:
            day = datetime.date(y, m, d).toordinal()
            if previous is not None:
                distance = odometer - previous[0]
                consumption = volume * 100 / distance
                interval = [day - previous[1], distance, consumption, price / distance]
                peak = max(peak, consumption)
            previous = (odometer, day)
        entries.append(((y, m, d), odometer, price, volume, category, fill, interval))
    half = peak / 2
    out = sys.stdout
    if mode == "csv":
        w = csv.writer(out, lineterminator="\r\n")
        w.writerow(["date", "odometer", "price", "volume", "category", "fill-up", "days since previous fill-up",
                    "interval distance", "consumption", "cost per distance", "counted"])
        for (y, m, d), odometer, price, volume, category, fill, interval in entries:
            row = ["%04d-%02d-%02d" % (y, m, d), odometer, "%.2f" % price, "%.2f" % volume, category, int(fill)]
            row += interval + [int(interval[2] > half)] if interval else ["", "", "", "", ""]
            w.writerow(row)
    else:
        items = []
        for date, odometer, price, volume, category, fill, interval in entries:
            item = {"date": date, "odometer": odometer, "price": price, "volume": volume, "category": category,
                    "fillUp": fill}
            if interval:
                item.update(daysSincePrevious=interval[0], distance=interval[1], consumption=interval[2],
                            costPerDistance=interval[3], counted=int(interval[2] > half))
            items.append(item)
        out.write(json.dumps({"entries": items}))
        out.write("\n")


main()
