#include "report/energies.h"

namespace odovo::report {

namespace {

// The units an energy is bought in, as people write them; letter case aside, so that
// "home(kwh)" is an energy too (the check says it differs from "kWh"). A text in
// parentheses that is no such unit, as in "oil(5W30)", leaves the category a cost.
bool isEnergyUnit(std::u16string_view unit) {
    static constexpr std::u16string_view kUnits[] = {
        u"l",   u"liter", u"liters", u"litre",  u"litres", u"ltr", u"gal", u"gallon", u"gallons", u"usgal",
        u"impgal", u"kg", u"lb",    u"lbs",    u"m3",     u"m\u00b3", u"nm3", u"kwh", u"wh",   u"mwh", u"mj"};
    for (const std::u16string_view known : kUnits) {
        if (known.size() != unit.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < unit.size() && same; ++i) {
            const char16_t c = unit[i] >= u'A' && unit[i] <= u'Z' ? static_cast<char16_t>(unit[i] - u'A' + u'a') : unit[i];
            same = c == known[i];
        }
        if (same) return true;
    }
    return false;
}

}  // namespace

std::optional<Energy> energyOf(std::u16string_view category, const LogbookHeader& header) {
    if (category == header.trackedCategory.view()) {
        return Energy{std::u16string(category), std::u16string(header.volumeUnit.view()), true};
    }
    if (!category.ends_with(u')')) return std::nullopt;
    const std::size_t open = category.rfind(u'(');
    // A name before the unit, and a unit of its own: "(kg)" or "cng()" names no energy.
    if (open == std::u16string_view::npos || open == 0 || open + 2 >= category.size()) return std::nullopt;
    const std::u16string_view unit = category.substr(open + 1, category.size() - open - 2);
    if (unit.find_first_of(u"()") != std::u16string_view::npos) return std::nullopt;
    if (!isEnergyUnit(unit) && unit != header.volumeUnit.view()) return std::nullopt;
    return Energy{std::u16string(category), std::u16string(unit), false};
}

}  // namespace odovo::report
