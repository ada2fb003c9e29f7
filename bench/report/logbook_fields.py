#!/usr/bin/env python3
"""The floor of odovo-report --csv and --json: what a user who knows Python writes in a few
lines. The csv module reads the rows; a first pass finds the peak consumption that decides
which intervals count, a second prints the same fields per entry (date, reading, price,
volume, category, fill-up, days, interval distance, consumption, cost per distance, counted)
as it goes, keeping the file's own text wherever it is already the output's: the JSON with
the json module's C encoder, the CSV with the csv module's writer.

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
    peak, previous = 0.0, None
    for _, odometer, _, volume, category in rows[1:]:
        if category == tracked:
            odometer = int(odometer)
            if previous is not None:
                peak = max(peak, float(volume) * 100 / (odometer - previous))
            previous = odometer
    half = peak / 2

    def intervals():
        """Each row with its interval: None, or days, distance, consumption, cost per distance."""
        previous = None
        for date, odometer, price, volume, category in rows[1:]:
            odometer, interval = int(odometer), None
            if category == tracked:
                day = datetime.date.fromisoformat(date.replace("/", "-")).toordinal()
                if previous is not None:
                    distance = odometer - previous[0]
                    interval = (day - previous[1], distance, float(volume) * 100 / distance, float(price) / distance)
                previous = (odometer, day)
            yield date, odometer, price, volume, category, interval

    if mode == "csv":
        w = csv.writer(sys.stdout, lineterminator="\r\n")
        w.writerow(["date", "odometer", "price", "volume", "category", "fill-up", "days since previous fill-up",
                    "interval distance", "consumption", "cost per distance", "counted"])
        w.writerows([date.replace("/", "-"), odometer, price, volume, category, int(category == tracked)]
                    + (list(i) + [int(i[2] > half)] if i else ["", "", "", "", ""])
                    for date, odometer, price, volume, category, i in intervals())
    else:
        # Each entry's text made at once: json's own encoder, for the category, and float's
        # repr, which is what json writes for a float, without a dict for every row.
        text = json.encoder.encode_basestring
        out = []
        for date, odometer, price, volume, category, i in intervals():
            item = (f'{{"date": [{int(date[0:4])}, {int(date[5:7])}, {int(date[8:10])}], "odometer": {odometer}, '
                    f'"price": {float(price)!r}, "volume": {float(volume)!r}, "category": {text(category)}, '
                    f'"fillUp": {"true" if category == tracked else "false"}')
            if i:
                item += (f', "daysSincePrevious": {i[0]}, "distance": {i[1]}, "consumption": {i[2]!r}, '
                         f'"costPerDistance": {i[3]!r}, "counted": {int(i[2] > half)}')
            out.append(item + "}")
        sys.stdout.write('{"entries": [' + ", ".join(out) + "]}\n")


main()
