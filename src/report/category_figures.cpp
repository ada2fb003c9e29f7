#include "report/category_figures.h"

#include <algorithm>
#include <optional>

#include "logbook/day_number.h"
#include "report/category_index.h"
#include "report/energies.h"

namespace odovo::report {

namespace {

// What one category gathers entry by entry.
struct CategoryTrail {
    bool energy = false;  // the fill-ups, or another energy: no reminder is due for either
    CategoryCosts costs;
    ReminderTrail reminder;  // other costs only
};

// Share of all costs, and costs per month of 30 days over the span of all entries.
void share(CategoryCosts& costs, float allCosts, float spanDays) {
    if (allCosts != 0.0f) costs.share = costs.totalPrice / allCosts;
    if (spanDays > 0.0f) costs.perMonth = costs.totalPrice / spanDays * 30.0f;
}

}  // namespace

CategoryFigures categoryFigures(const Logbook& logbook, const LogbookHeader& header, const ce::SYSTEMTIME& today) {
    CategoryIndex index;
    std::vector<CategoryTrail> trails;
    DayNumbers days;
    float allCosts = 0.0f;  // summed in list order in 32-bit floats, as the statistics sum
    std::optional<std::uint32_t> first;
    std::optional<std::uint32_t> last;
    std::uint32_t newestReading = 0;
    for (const LogEntry* e = logbook.head; e != nullptr; e = e->next) {
        const std::size_t category = index.of(*e);
        if (category == trails.size()) trails.emplace_back().energy = energyOf(e->category.view(), header).has_value();
        CategoryTrail& trail = trails[category];
        trail.costs.entries += 1;
        trail.costs.totalPrice += e->price;
        allCosts += e->price;
        if (unsignedOdometer(*e) < 0x80000000u) newestReading = std::max(newestReading, unsignedOdometer(*e));
        // Dates without a day number (month 13) have no place in the span, nor in a gap.
        std::uint32_t number = 0;
        const std::optional<std::uint32_t> day = days.dayOf(e->date, number) ? std::optional(number) : std::nullopt;
        if (day) {
            first = first ? std::min(*first, *day) : *day;
            last = last ? std::max(*last, *day) : *day;
        }
        if (!trail.energy) trail.reminder.add(*e, day);
    }

    const float spanDays = first ? static_cast<float>(*last - *first) : 0.0f;
    const std::optional<std::uint32_t> todayNumber = dayNumber(today);
    CategoryFigures figures;
    figures.costs.reserve(trails.size());
    for (std::size_t i = 0; i < trails.size(); ++i) {
        CategoryTrail& trail = trails[i];
        const std::u16string_view name = index.first(i).category.view();
        trail.costs.category = name;
        share(trail.costs, allCosts, spanDays);
        figures.costs.push_back(std::move(trail.costs));
        if (trail.energy) continue;
        if (auto reminder = trail.reminder.reminder(name, newestReading, todayNumber)) {
            figures.reminders.push_back(std::move(*reminder));
        }
    }
    return figures;
}

}  // namespace odovo::report
