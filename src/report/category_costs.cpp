#include "report/category_costs.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "logbook/day_number.h"

namespace odovo::report {

std::vector<CategoryCosts> categoryCosts(const Logbook& logbook) {
    std::vector<CategoryCosts> costs;
    // Each category is found by its index: the entry before answers a run of one category,
    // and the map, keyed by the text of the category's first entry, the rest, so that no
    // entry makes a string.
    std::unordered_map<std::u16string_view, std::size_t> places;
    const LogEntry* previous = nullptr;
    std::size_t place = 0;
    DayNumbers days;
    float allCosts = 0.0f;
    std::optional<std::uint32_t> first;
    std::optional<std::uint32_t> last;
    for (const LogEntry* e = logbook.head; e != nullptr; e = e->next) {
        if (previous == nullptr || e->category.view() != previous->category.view()) {
            const auto [found, added] = places.try_emplace(e->category.view(), costs.size());
            if (added) {
                costs.emplace_back();
                costs.back().category = std::u16string(e->category.view());
            }
            place = found->second;
            previous = e;
        }
        CategoryCosts& costsOfEntry = costs[place];
        costsOfEntry.entries += 1;
        costsOfEntry.totalPrice += e->price;
        allCosts += e->price;
        // Dates without a day number (month 13) have no place in the span.
        if (std::uint32_t day = 0; days.dayOf(e->date, day)) {
            first = first ? std::min(*first, day) : day;
            last = last ? std::max(*last, day) : day;
        }
    }
    const float spanDays = first ? static_cast<float>(*last - *first) : 0.0f;
    for (CategoryCosts& c : costs) {
        if (allCosts != 0.0f) c.share = c.totalPrice / allCosts;
        if (spanDays > 0.0f) c.perMonth = c.totalPrice / spanDays * 30.0f;
    }
    return costs;
}

}  // namespace odovo::report
