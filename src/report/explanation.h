// How every figure of the report is made from the intervals: each figure with where it
// shows, its working with the numbers put in, and which entries enter it. The numbers are
// computed again from the rows in the very order and precision of the statistics pass, the
// tables and the prediction, so that they are the report's own, to the bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/intervals.h"
#include "report/report.h"
#include "statistics/log_statistics.h"

namespace odovo::report {

// Which entries enter a figure.
enum FedBy : unsigned {
    kNothing = 0,
    kEveryEntry = 1u << 0,
    kFillUps = 1u << 1,
    kCounted = 1u << 2,      // the fill-ups that end a counted interval
    kEnds = 1u << 3,         // the first and the last entry of the list
    kLastFillUp = 1u << 4,
};

// One operand of a sum or of a choice of the smallest or largest, with its line and the
// running result once it has entered.
struct Term {
    std::int32_t line = 0;
    std::string value;
    std::string after;
};

struct Figure {
    std::string key;    // "statistics.volumeSum", "costs.2.3" (line, cell of the table), ...
    std::string place;  // where a person sees it
    std::string working;  // how it is made, with the numbers put in
    std::string shown;    // as the report prints it
    unsigned fedBy = kNothing;
    enum class Fold { None, Sum, Smallest, Largest } fold = Fold::None;
    // For a fold, the terms kept, in the order they enter: the first and the last few, or
    // a line's own with the one before it. A million terms are never held at once.
    std::vector<Term> terms;
    std::size_t termCount = 0;  // every term of the fold
    std::size_t firstKept = 0;  // the place of terms.front() among them
};

// Which terms of each fold an explanation keeps.
struct TermKeeping {
    static constexpr std::size_t kHead = 6, kTail = 5;
    // The line whose terms are kept, with the one before each; none for the whole logbook,
    // which keeps the first kHead and the last kTail.
    std::optional<std::int32_t> line;
};

struct Explanation {
    Intervals intervals;
    LogStatistics statistics;  // the pass again, from the rows
    std::vector<Figure> figures;
};

// Needs a computed report.
Explanation explainReport(const Report& report, TermKeeping keeping = {});

}  // namespace odovo::report
