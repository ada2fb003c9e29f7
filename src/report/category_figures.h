// What the report tells of each category: its costs, and for the other costs the
// reminders, found in one walk of the list.
#pragma once

#include <vector>

#include "logbook/logbook.h"
#include "platform/time/time.h"
#include "report/category_costs.h"
#include "report/reminders.h"

namespace odovo::report {

struct CategoryFigures {
    std::vector<CategoryCosts> costs;   // in the order in which each category first appears
    std::vector<Reminder> reminders;    // the same order; fill-ups get none
};

// What is due is due by today.
CategoryFigures categoryFigures(const Logbook& logbook, const LogbookHeader& header, const ce::SYSTEMTIME& today);

}  // namespace odovo::report
