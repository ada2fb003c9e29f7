#include "report/energies.h"

namespace odovo::report {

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
    return Energy{std::u16string(category), std::u16string(unit), false};
}

}  // namespace odovo::report
