/*
 * One pass over the list sums entries and prices per category and finds the total and the day
 * span, and a second pass then derives the shares and monthly costs from these.
 */
#include "report/category_costs.h"

#include <algorithm>
#include <unordered_map>

#include "logbook/day_number.h"

namespace odovo::report {

std::vector<CategoryCosts> categoryCosts(const Logbook& logbook) {
    std::vector<CategoryCosts> costs;
    std::unordered_map<std::u16string, std::size_t> places;
    float allCosts = 0.0f;
    std::optional<std::uint32_t> first;
    std::optional<std::uint32_t> last;
    for (const LogEntry* e = logbook.head; e != nullptr; e = e->next) {
        std::u16string name(e->category.view());
        // The size is the index the new element will get; an index stays valid when the vector
        // grows, a pointer might not.
        const auto [place, added] = places.try_emplace(name, costs.size());
        if (added) {
            costs.emplace_back();
            costs.back().category = std::move(name);
        }
        CategoryCosts& found = costs[place->second];
        found.entries += 1;
        found.totalPrice += e->price;
        allCosts += e->price;
        // Dates without a day number (month 13) have no place in the span.
        if (const auto day = dayNumber(e->date)) {
            first = first ? std::min(*first, *day) : *day;
            last = last ? std::max(*last, *day) : *day;
        }
    }
    const float spanDays = first ? static_cast<float>(*last - *first) : 0.0f;
    for (CategoryCosts& c : costs) {
        if (allCosts != 0.0f) c.share = c.totalPrice / allCosts;
        // 120 spent over 60 days gives 120 / 60 * 30 = 60 a month.
        if (spanDays > 0.0f) c.perMonth = c.totalPrice / spanDays * 30.0f;
    }
    return costs;
}

}  // namespace odovo::report
