"""The Fuelly export the import's benchmarks time: one generator for every script that
writes it, so that they all measure and check the same rows."""
import datetime


def fuelups(path, n):
    """Fuelly's fuelups.csv, newest first, seventeen columns, a note with a comma now and then,
    a fill-up every other day so that a million rows stay within year 9999."""
    out = ["car_name, model, mpg, odometer, miles, gallons, price, city_percentage, fuelup_date, date_added, "
           "tags, notes, missed_fuelup, partial_fuelup, latitude, longitude, brand\n"]
    start = datetime.date(1950, 1, 1)
    for i in range(n):
        k = n - 1 - i
        d = (start + datetime.timedelta(days=2 * k)).isoformat()
        out.append("Civic, Civic, %d.%02d, %d, 400, %d.%03d, 3.%03d, 50, %s, %s, , %s, 0, 0, , , Shell\n" % (
            30 + i % 15, i % 100, 10000 + k * 400, 10 + i % 3, (i * 7) % 1000, (i * 13) % 1000, d, d,
            '"Notes, with a comma"' if i % 10 == 0 else ""))
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("".join(out))
