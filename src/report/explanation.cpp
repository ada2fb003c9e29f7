// Index: number texts, the pass again over the rows, the statistics text, the costs and
// economy tables, the prediction, explainReport.
#include "report/explanation.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host_logbook/shown_text.h"
#include "platform/text/format.h"
#include "platform/text/utf8.h"
#include "report/float_text.h"

namespace odovo::report {

namespace {

// ---- Number texts --------------------------------------------------------------------

std::string exact(float value) { return exactFloat(value); }

// Takes long long so that signed sums and unsigned distances both keep their value: a distance of
// 4294967286 prints as that, not as -10.
std::string integer(long long value) { return std::to_string(value); }

// As the device's formatter prints it, which is how the report shows it.
std::string printed(std::u16string_view format, ce::FormatArg value) {
    ce::FixedText<128> text;
    ce::swprintf(text, format, value);
    return ce::toUtf8(text.view());
}

// The explanation is printed for a person only: the logbook's texts in it are shown safely.
std::string shown(std::u16string_view text) { return host_logbook::shownText(ce::toUtf8(text)); }

// A line of 0 or less is no real line number, so the sentence says "an entry" instead.
std::string lineText(std::int32_t line) { return line > 0 ? "line " + integer(line) : "an entry"; }

// Adds as unsigned, where overflow is defined, and converts back. A wrapped distance therefore
// takes away what the reading fell by: 100 + 4294967286 gives 90. A plain signed addition would be
// undefined past 2147483647.
std::int32_t wrappingAdd(std::int32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + b);
}

// Starts a figure that collects terms. Its working and shown texts stay empty until
// statisticsFigures or averageFigures fills them, once the pass is over.
Figure fold(std::string key, std::string place, Figure::Fold kind, unsigned fedBy) {
    Figure f;
    f.key = std::move(key);
    f.place = std::move(place);
    f.fold = kind;
    f.fedBy = fedBy;
    return f;
}

// A figure with a ready sentence as its working. It gets no fold kind and no terms, so the
// sentence is printed as it stands.
Figure plain(std::string key, std::string place, std::string working, std::string shown, unsigned fedBy) {
    Figure f;
    f.key = std::move(key);
    f.place = std::move(place);
    f.working = std::move(working);
    f.shown = std::move(shown);
    f.fedBy = fedBy;
    return f;
}

// ---- The pass again ------------------------------------------------------------------

// The statistics' minima and maxima: 0 stands for none found yet.
void keepSmallest(float& kept, float value) {
    // The test for 0 lets the first value in: without it the starting 0 would beat every positive
    // value. The values 7, 5, 6 leave 7, 5, 5.
    if (kept == 0 || kept > value) kept = value;
}
void keepLargest(float& kept, float value) {
    if (kept < value) kept = value;
}

// The sums, minima and maxima of the pass, each written out term by term.
enum FoldName { kDays, kDistance, kVolume, kPriceCounted, kPriceAll, kMinConsumption, kMaxConsumption,
                // kFoldCount must stay last: it sizes kFolds and both arrays in Folds.
                kMinCost, kMaxCost, kFoldCount };

// What is known of a fold before the pass: its key, the words for its place, how terms combine,
// and which entries feed it. The fedBy bits must agree with where the pass adds the terms, since
// the one-line explanation chooses its figures by them.
struct FoldRow {
    const char* key;
    const char* place;
    Figure::Fold kind;
    unsigned fedBy;
};

// The rows stand in the order of FoldName, which is used as the index here and in Folds. Swapping
// two rows would compile and file the terms under the wrong figure.
constexpr FoldRow kFolds[kFoldCount] = {
    {"statistics.daysSum", "the days", Figure::Fold::Sum, kFillUps},
    {"statistics.distanceSum", "the distance of the counted intervals", Figure::Fold::Sum, kCounted},
    {"statistics.volumeSum", "the volume of the counted intervals", Figure::Fold::Sum, kCounted},
    {"statistics.priceSumCounted", "the price of the counted fill-ups", Figure::Fold::Sum, kCounted},
    {"statistics.priceSumAll", "the price of everything", Figure::Fold::Sum, kEveryEntry},
    {"statistics.minConsumption", "the lowest consumption", Figure::Fold::Smallest, kCounted},
    {"statistics.maxConsumption", "the highest consumption", Figure::Fold::Largest, kCounted},
    {"statistics.minCostPerDistance", "the lowest cost per distance", Figure::Fold::Smallest, kCounted},
    {"statistics.maxCostPerDistance", "the highest cost per distance", Figure::Fold::Largest, kCounted},
};

// Collects the terms of all the folds while storing only those that will be shown, so a long
// logbook does not grow the figures. Calls go in a fixed order: add for each term during the pass,
// finish once after the last, then the texts are set through operator[] and each figure is moved
// out. The previous term of each fold is held apart, as it may be needed after it was dropped from
// the figure.
class Folds {
public:
    explicit Folds(TermKeeping keeping) : keeping_(keeping) {
        for (int i = 0; i < kFoldCount; ++i) {
            all_[i] = fold(kFolds[i].key, kFolds[i].place, kFolds[i].kind, kFolds[i].fedBy);
        }
    }
    // Gives the figure itself, for its texts to be set and for it to be moved out. After the move
    // its content must not be read again.
    Figure& operator[](FoldName name) { return all_[name]; }

    // The next term of a fold, kept only if the explanation shows it.
    void add(FoldName name, Term term) {
        Figure& f = all_[name];
        // Every term is counted, kept or not, so termCount can tell how many there were. index is
        // the term's place from 0.
        const std::size_t index = f.termCount++;
        if (keeping_.line) {
            if (term.line == *keeping_.line) {
                // Keeps the line's own term and the one before it, whose running result foldStep
                // needs. If the line brings the fifth term, index is 4, firstKept becomes 3, and
                // the fourth and fifth are stored. A first term has no predecessor and is stored
                // alone.
                f.firstKept = index > 0 ? index - 1 : index;
                if (index > 0) f.terms.push_back(previous_[name]);
                f.terms.push_back(term);
            }
        } else if (f.terms.size() < TermKeeping::kHead + TermKeeping::kTail) {
            f.terms.push_back(term);
        } else {
            // The head stays as it is and the tail slots are reused in turn. With a head of 3 and
            // a tail of 2, say, index 5 goes to slot 3, index 6 to slot 4 and index 7 to slot 3
            // again, so the tail may end up out of order until finish.
            f.terms[TermKeeping::kHead + (index - TermKeeping::kHead) % TermKeeping::kTail] = term;
        }
        // Done for dropped terms as well, since the next call and lastResult rely on it. It comes
        // last because the term is moved from here.
        previous_[name] = std::move(term);
    }

    // The running result after the last term; empty for a fold without terms.
    const std::string& lastResult(FoldName name) const { return previous_[name].after; }

    // Puts the last few terms in the order they entered; the last ones overwrote the
    // oldest of them in turn.
    void finish() {
        // With one line kept, the predecessor and the term already stand in order.
        if (keeping_.line) return;
        for (Figure& f : all_) {
            // Up to this many terms no slot was reused, so nothing needs turning.
            if (f.termCount <= TermKeeping::kHead + TermKeeping::kTail) continue;
            const auto tail = f.terms.begin() + TermKeeping::kHead;
            // The remainder is the slot that would be overwritten next, which holds the oldest
            // kept term. With a head of 3, a tail of 2 and 8 terms, the tail holds the terms at
            // index 7 and 6; (8 - 3) % 2 = 1, and turning by one gives 6, 7. A second call would
            // turn them again.
            std::rotate(tail, tail + static_cast<std::ptrdiff_t>((f.termCount - TermKeeping::kHead) % TermKeeping::kTail),
                        f.terms.end());
        }
    }

private:
    // Decides in add and finish which terms stay; it must not change between them.
    TermKeeping keeping_;
    Figure all_[kFoldCount];
    // The latest term of each fold, whether or not its figure kept it.
    Term previous_[kFoldCount];
};

// Takes one counted interval into the statistics. Each value is first added to its sum or compared
// with its extreme, then recorded with the result after it, so the order within each pair matters:
// recording first would show the result before the term. The caller has already raised counted for
// this row, so it is at least 1 and can be divided by.
void addCounted(const IntervalRow& row, LogStatistics& s, std::int32_t counted, Folds& folds) {
    const LogEntry& e = *row.entry;
    s.volumeSum += e.volume;
    folds.add(kVolume, {row.line, exact(e.volume), exact(s.volumeSum)});
    s.priceSumCounted += e.price;
    folds.add(kPriceCounted, {row.line, exact(e.price), exact(s.priceSumCounted)});
    s.distanceSum = wrappingAdd(s.distanceSum, row.distance);
    folds.add(kDistance, {row.line, integer(row.distance), integer(s.distanceSum)});
    // Whole-number division that drops the fraction: 1537 over 3 intervals gives 512. It is redone
    // at each counted row, and the value from the last one stays.
    s.averageInterval = s.distanceSum / counted;
    keepSmallest(s.minConsumption, row.consumption);
    folds.add(kMinConsumption, {row.line, exact(row.consumption), exact(s.minConsumption)});
    keepLargest(s.maxConsumption, row.consumption);
    folds.add(kMaxConsumption, {row.line, exact(row.consumption), exact(s.maxConsumption)});
    keepSmallest(s.minCostPerDistance, row.costPerDistance);
    folds.add(kMinCost, {row.line, exact(row.costPerDistance), exact(s.minCostPerDistance)});
    keepLargest(s.maxCostPerDistance, row.costPerDistance);
    folds.add(kMaxCost, {row.line, exact(row.costPerDistance), exact(s.maxCostPerDistance)});
}

// Returns the number of counted intervals.
std::int32_t passOverRows(const Report& report, const Intervals& intervals, LogStatistics& s,
                          Folds& folds) {
    std::int32_t counted = 0;
    // Every fill-up adds to the count and the days, the first one and the uncounted ones included.
    // Only counted rows reach the volumes, distances and extremes.
    for (const IntervalRow& row : intervals.rows) {
        s.trackedCount += 1;
        // The cast keeps a negative number of days working as a subtraction: 10 days and then -3
        // give 7.
        s.daysSum = wrappingAdd(s.daysSum, static_cast<std::uint32_t>(row.entry->daysSincePrevious));
        folds.add(kDays, {row.line, integer(row.entry->daysSincePrevious), integer(s.daysSum)});
        if (row.verdict == IntervalVerdict::Counted) {
            addCounted(row, s, ++counted, folds);
        }
    }
    std::size_t n = 0;
    // A second walk, over the logbook and not the rows, because this sum takes in entries of all
    // categories. n follows the entry so that lineOfEntry can name its line.
    for (const LogEntry* e = report.state.logbook.head; e != nullptr; e = e->next, ++n) {
        s.priceSumAll += e->price;
        folds.add(kPriceAll, {lineOfEntry(report, n), exact(e->price), exact(s.priceSumAll)});
    }
    return counted;
}

// ---- The statistics text and the averages ----------------------------------------------

struct Context {
    // Refers to the report and to the statistics inside the Explanation being built, so a Context
    // must not outlive either.
    const Report& report;
    const LogStatistics& s;
    // Filled by position in explainReport, already made fit for showing. All four are strings, so
    // a changed order here would compile and swap the units.
    std::string currency, distance, volume, fuel;
    std::int32_t counted = 0;
    std::int32_t firstLine = 0, lastLine = 0;
};

void statisticsFigures(const Context& c, Folds& folds, std::vector<Figure>& out) {
    const Logbook& logbook = c.report.state.logbook;
    const std::string shownDays = integer(c.s.daysSum);
    if (logbook.count < 2) {
        out.push_back(plain("text", "statistics", "the logbook holds " + integer(logbook.count) +
                                                      (logbook.count == 1 ? " entry" : " entries") +
                                                      "; the statistics need two",
                            "Not enough entries", kEveryEntry));
    } else {
        // Comes from the caption alone, so no entry feeds it and the one-line explanation leaves
        // it out.
        out.push_back(plain("text.1", "statistics line 1, the name",
                            "the logbook file's name without its extension",
                            "STATISTIC for " + shown(c.report.state.caption.view()), kNothing));
        out.push_back(plain("text.2.entries", "statistics line 2, the entries",
                            "every entry of every category, " + lineText(c.firstLine) + " to " +
                                lineText(c.lastLine),
                            integer(logbook.count), kEveryEntry));
        // The line numbers are put in front only here, where the text has those lines. This must
        // come before the folds are moved out below.
        folds[kDays].place = "statistics line 2, " + folds[kDays].place;
        folds[kPriceCounted].place = "statistics line 4, " + folds[kPriceCounted].place;
        folds[kPriceAll].place = "statistics line 5, " + folds[kPriceAll].place;
        folds[kDays].working = "each fill-up's days since the fill-up before it";
        folds[kDays].shown = shownDays;
        out.push_back(std::move(folds[kDays]));
        // Takes the ends of the whole logbook, whatever their category, hence kEnds and not the
        // bits of the fill-ups.
        out.push_back(plain("text.3", "statistics line 3, the readings",
                            "the reading of the first entry (" + lineText(c.firstLine) +
                                ") and of the last (" + lineText(c.lastLine) + "), of any category",
                            printed(u"%06d", logbook.head->odometer) + " to " +
                                printed(u"%06d", logbook.tail->odometer),
                            kEnds));
    }
    folds[kPriceCounted].working = "the price of each fill-up that ends a counted interval";
    // The shown price has no decimals while the terms are exact, so terms adding up to 123.45
    // stand under a shown 123.
    folds[kPriceCounted].shown = printed(u"%.0f", c.s.priceSumCounted);
    out.push_back(std::move(folds[kPriceCounted]));
    out.push_back(plain("statistics.trackedCount", logbook.count < 2 ? "the fills" : "statistics line 4, the fills",
                        "every fill-up, the first one included", integer(c.s.trackedCount), kFillUps));
    folds[kPriceAll].working = "the price of every entry of every category";
    folds[kPriceAll].shown = printed(u"%.0f", c.s.priceSumAll);
    out.push_back(std::move(folds[kPriceAll]));
}

// Moves out the folds that statisticsFigures left and adds the averages. The average values are
// read from the statistics and only their workings are written here, so explainReport must have
// set them already.
void averageFigures(const Context& c, Folds& folds, std::vector<Figure>& out) {
    const LogStatistics& s = c.s;
    folds[kDistance].working = "the distance of each counted interval";
    folds[kDistance].shown = integer(s.distanceSum);
    out.push_back(std::move(folds[kDistance]));
    folds[kVolume].working = "the volume of each fill-up that ends a counted interval";
    folds[kVolume].shown = exact(s.volumeSum);
    out.push_back(std::move(folds[kVolume]));
    // The quotient is cut to a whole number, which the working says, as 1537 / 3 would not seem to
    // give 512.
    out.push_back(plain("statistics.averageInterval", "the usual interval (" + c.distance + ")",
                        c.counted == 0 ? "no interval counts: 0"
                                       : integer(s.distanceSum) + " / " + integer(c.counted) +
                                             " counted intervals, a whole number",
                        integer(s.averageInterval), kCounted));
    folds[kMinConsumption].working = folds[kMaxConsumption].working = "consumption of the counted intervals";
    folds[kMinCost].working = folds[kMaxCost].working = "cost per distance of the counted intervals";
    for (const FoldName name : {kMinConsumption, kMaxConsumption, kMinCost, kMaxCost}) {
        Figure& f = folds[name];
        // The result after the last term is the extreme itself. It is read from the Folds because
        // the figure may not have kept that term, and termCount is read before the move.
        f.shown = f.termCount == 0 ? "0" : folds.lastResult(name);
        out.push_back(std::move(f));
    }
    const std::string sums = c.counted == 0 ? "no interval counts: 0" : "";
    // The working repeats the formula in explainReport: a volume of 120 over a distance of 1500
    // gives 120 × 100 / 1500 = 8.
    out.push_back(plain("statistics.averageConsumption",
                        "the average consumption (" + c.volume + "/100" + c.distance + ")",
                        c.counted == 0 ? sums
                                       : exact(s.volumeSum) + " × 100 / " + integer(s.distanceSum),
                        exact(s.averageConsumption), kCounted));
    out.push_back(plain("statistics.averageCostPerDistance",
                        "the average cost per distance (" + c.currency + "/" + c.distance + ")",
                        c.counted == 0 ? sums : exact(s.priceSumCounted) + " / " + integer(s.distanceSum),
                        exact(s.averageCostPerDistance), kCounted));
}

// ---- The tables --------------------------------------------------------------------------

Figure cell(std::string table, int line, int column, std::string place, std::string working,
            float value, std::u16string_view format, unsigned fedBy) {
    // The key is the table with its line and column, such as costs.2.3. The working ends in the
    // exact value and the shown text has the rounded one, so a reader can see what the rounding
    // took away.
    return plain(table + "." + integer(line) + "." + integer(column), std::move(place),
                 std::move(working) + " = " + exact(value), printed(format, value), fedBy);
}

// Works out the costs table by day, by month and by distance, each for the fuel, the rest and the
// total. The fuel part takes only counted fill-ups, so the price of an uncounted one, such as the
// first, falls under the rest. It reads the first and last entries and needs a logbook that is not
// empty.
void costsFigures(const Context& c, std::vector<Figure>& out) {
    const LogStatistics& s = c.s;
    const Logbook& logbook = c.report.state.logbook;
    const std::string in = "costs table, " + c.currency;
    // The per-day cells multiply by this rounded factor instead of dividing each sum, and the
    // workings show the same steps. Dividing directly could change the last digits.
    const float dayFactor = 1 / static_cast<float>(s.daysSum);
    const unsigned perDay = kFillUps;
    out.push_back(plain("costs.dayFactor", in + "/day", "1 / " + integer(s.daysSum) + " days",
                        exact(dayFactor), perDay));
    const float fuelDay = dayFactor * s.priceSumCounted;
    const float allDay = dayFactor * s.priceSumAll;
    // The rest is never summed on its own: with a total of 3.5 and fuel of 2.25 a day it is 1.25.
    const float restDay = allDay - fuelDay;
    out.push_back(cell("costs", 2, 2, in + "/day, " + c.fuel,
                       exact(dayFactor) + " × " + exact(s.priceSumCounted), fuelDay, u"%.2f", perDay | kCounted));
    out.push_back(cell("costs", 2, 3, in + "/day, rest", exact(allDay) + " − " + exact(fuelDay), restDay,
                       u"%.2f", perDay | kEveryEntry));
    out.push_back(cell("costs", 2, 4, in + "/day, total", exact(dayFactor) + " × " + exact(s.priceSumAll),
                       allDay, u"%.2f", perDay | kEveryEntry));
    // The empty name stands for the fuel's own name, put in by the loop.
    const std::pair<const char*, float> days[] = {{"", fuelDay}, {"rest", restDay}, {"total", allDay}};
    for (int column = 2; const auto& [name, value] : days) {
        // A month is 30 days, taken from the unrounded daily value: 1.25 a day becomes 37.50.
        // Column 2 is the fuel, fed by counted intervals; the others take in every entry's price.
        out.push_back(cell("costs", 3, column, in + "/m, " + (*name ? name : c.fuel),
                           exact(value) + " a day × 30", value * 30, u"%.2f",
                           perDay | (column == 2 ? kCounted : kEveryEntry)));
        ++column;
    }
    const float fuelDistance = s.priceSumCounted / static_cast<float>(s.distanceSum);
    // Unsigned, so a last reading below the first wraps around instead of going negative. It runs
    // from the first entry to the last of any category, while the fuel's cost above is spread over
    // the counted distance only.
    const std::uint32_t span = unsignedOdometer(*logbook.tail) - unsignedOdometer(*logbook.head);
    const float allDistance = s.priceSumAll / static_cast<float>(span);
    const std::string per = in + "/" + c.distance;
    out.push_back(cell("costs", 4, 2, per + ", " + c.fuel,
                       exact(s.priceSumCounted) + " / " + integer(s.distanceSum) + " counted", fuelDistance,
                       u"%.2f", kCounted));
    // The difference of two rates with different distances: fuel 90 over 900 is 0.10, everything
    // 300 over 1200 is 0.25, and the rest comes to 0.15. Being fed by both, it carries the bits of
    // both.
    out.push_back(cell("costs", 4, 3, per + ", rest", exact(allDistance) + " − " + exact(fuelDistance),
                       allDistance - fuelDistance, u"%.2f", kCounted | kEveryEntry | kEnds));
    out.push_back(cell("costs", 4, 4, per + ", total",
                       exact(s.priceSumAll) + " / " + integer(span) + " from the first entry's reading (" +
                           lineText(c.firstLine) + ") to the last's (" + lineText(c.lastLine) + ")",
                       allDistance, u"%.2f", kEveryEntry | kEnds));
}

// Works out the economy table from the counted intervals alone, so all its figures carry kCounted.
// Some cells divide and others multiply by the rounded factor 1 / volume; each working names the
// steps really taken, and the two must be changed together.
void economyFigures(const Context& c, std::vector<Figure>& out) {
    const LogStatistics& s = c.s;
    const float distance = static_cast<float>(s.distanceSum);
    const float volumeFactor = 1 / s.volumeSum;
    const std::string in = "economy table, ";
    out.push_back(cell("economy", 2, 1, in + c.volume + "/100" + c.distance,
                       exact(s.volumeSum) + " × 100 / " + integer(s.distanceSum),
                       (s.volumeSum * 100) / distance, u"%.1f", kCounted));
    out.push_back(cell("economy", 2, 2, in + "total " + c.volume, "the counted volume", s.volumeSum, u"%.0f",
                       kCounted));
    out.push_back(plain("economy.volumeFactor", in + "per " + c.volume, "1 / " + exact(s.volumeSum),
                        exact(volumeFactor), kCounted));
    out.push_back(cell("economy", 2, 3, in + c.currency + " per " + c.volume,
                       exact(volumeFactor) + " × " + exact(s.priceSumCounted), volumeFactor * s.priceSumCounted,
                       u"%.2f", kCounted));
    // The inverse view of the consumption: a distance of 1500 on a volume of 120 gives 12.5 for
    // each unit of volume.
    out.push_back(cell("economy", 3, 1, in + c.distance + " per " + c.volume,
                       exact(volumeFactor) + " × " + integer(s.distanceSum), volumeFactor * distance, u"%.1f",
                       kCounted));
    // A plain figure, since the distance is a whole number and cell would print it as a float.
    out.push_back(plain("economy.3.2", in + "total " + c.distance, "the counted distance",
                        integer(s.distanceSum), kCounted));
    out.push_back(cell("economy", 3, 3, in + c.currency + " per " + c.distance,
                       exact(s.priceSumCounted) + " / " + integer(s.distanceSum), s.priceSumCounted / distance,
                       u"%.2f", kCounted));
}

// ---- The prediction ------------------------------------------------------------------------

void predictionFigures(const Context& c, std::vector<Figure>& out) {
    const LogStatistics& s = c.s;
    const LogEntry* base = nearestTrackedEntry(static_cast<const LogEntry*>(c.report.state.logbook.tail));
    // Without a fill-up to start from there is no prediction, and none of its three figures is
    // made.
    if (base == nullptr) return;
    // Added as unsigned, so a reading near the limit wraps around with no undefined overflow.
    const auto odometer = static_cast<std::int32_t>(static_cast<std::uint32_t>(base->odometer) +
                                                    static_cast<std::uint32_t>(s.averageInterval));
    out.push_back(plain("prediction.odometer", "next fill-up, odometer",
                        "the last fill-up's reading " + integer(base->odometer) + " + the usual interval " +
                            integer(s.averageInterval),
                        printed(u"%06d", odometer), kLastFillUp | kCounted));
    const float interval = static_cast<float>(s.averageInterval);
    // Uses the whole-number interval, not the exact mean: 500 at 0.12 for each unit of distance
    // gives 60.00.
    const float price = interval * s.averageCostPerDistance;
    out.push_back(plain("prediction.price", "next fill-up, price",
                        integer(s.averageInterval) + " × " + exact(s.averageCostPerDistance) + " = " + exact(price),
                        printed(u"%.2f", price), kCounted));
    // Consumption is per 100 of distance, so the product is scaled back: 500 × 8 × 0.01 = 40. The
    // multiplication by 0.01f is kept in this order because a division by 100 could round
    // differently.
    const float volume = (interval * s.averageConsumption) * 0.01f;
    out.push_back(plain("prediction.volume", "next fill-up, volume",
                        integer(s.averageInterval) + " × " + exact(s.averageConsumption) + " × 0.01 = " +
                            exact(volume),
                        printed(u"%.2f", volume), kCounted));
}

}  // namespace

// Repeats the report's calculation over the intervals and keeps the steps. The order is fixed: the
// pass fills the sums, finish orders the kept terms, the averages are made from the sums, and only
// then are the figures written, since they read all of these. The figures stand in the vector in
// the order they are printed.
Explanation explainReport(const Report& report, TermKeeping keeping) {
    Explanation x;
    x.intervals = intervalsOf(report);
    Folds folds(keeping);
    // Refers into the Explanation, so what the pass and the averages store here is what the caller
    // receives.
    LogStatistics& s = x.statistics;
    const std::int32_t counted = passOverRows(report, x.intervals, s, folds);
    folds.finish();
    // With no counted interval there is nothing to divide by, so the averages keep their initial
    // values and their workings say that no interval counts.
    if (counted > 0) {
        const float distance = static_cast<float>(s.distanceSum);
        s.averageCostPerDistance = s.priceSumCounted / distance;
        s.averageConsumption = (s.volumeSum * 100) / distance;
    }
    const LogbookHeader& h = report.state.header;
    Context c{report, s, shown(h.currency.view()), shown(h.distanceUnit.view()), shown(h.volumeUnit.view()),
              shown(h.trackedCategory.view())};
    c.counted = counted;
    c.firstLine = lineOfEntry(report, 0);
    // The check keeps count - 1 from going below the first entry when the logbook is empty.
    c.lastLine = report.state.logbook.count > 0 ? lineOfEntry(report, report.state.logbook.count - 1) : 0;
    statisticsFigures(c, folds, x.figures);
    averageFigures(c, folds, x.figures);
    // Each table and the prediction is explained only if the report has it, so no working appears
    // for a figure the reader cannot find.
    if (report.costsTable) costsFigures(c, x.figures);
    if (report.economyTable) economyFigures(c, x.figures);
    if (report.prediction) predictionFigures(c, x.figures);
    return x;
}

}  // namespace odovo::report
