#include "logbook/unit_labels.h"

namespace odovo {
namespace {

// Bit 0x20 makes an ASCII capital lower-case.
char16_t lowered(char16_t c) { return static_cast<char16_t>(c | 0x20); }

}  // namespace

// An empty unit gives an empty label, not the space that the bit would make of the
// terminator.
ce::FixedText<3> distanceLabel(std::u16string_view unit) {
    char16_t label[2] = {};
    std::size_t length = 0;
    if (!unit.empty()) {
        label[length++] = lowered(unit[0]);
        if (unit.size() > 1 && unit[1] != u'i') label[length++] = unit[1];
    }
    return ce::FixedText<3>(std::u16string_view(label, length));
}

ce::FixedText<2> volumeLabel(std::u16string_view unit) {
    if (unit.empty()) return {};
    const char16_t label = lowered(unit[0]);
    return ce::FixedText<2>(std::u16string_view(&label, 1));
}

}  // namespace odovo
