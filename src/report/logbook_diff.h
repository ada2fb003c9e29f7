// Two versions of a logbook as a person reads a change: the entries added, removed and
// corrected (field by field), each with its line in both files, then how the figures
// moved: the statistics text's lines side by side, the averages and the prediction.
#pragma once

#include <string>

#include "report/report.h"

namespace odovo::report {

struct DiffSide {
    const Report& report;  // loaded and computed
    std::string name;      // as the person named the file
};

std::string formatLogbookDiff(const DiffSide& older, const DiffSide& newer);

}  // namespace odovo::report
