// The texts the entry bar's labels make of the logbook's units, for the bar itself and for
// whoever judges what the device will show of a unit.
#pragma once

#include <string_view>

#include "platform/text/fixed_text.h"

namespace odovo {

// Two characters at most, the first lowered; "mi..." shows as "m" alone.
ce::FixedText<3> distanceLabel(std::u16string_view unit);
// The first character, lowered.
ce::FixedText<2> volumeLabel(std::u16string_view unit);

}  // namespace odovo
