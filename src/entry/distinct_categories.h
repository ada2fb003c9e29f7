// The categories that the entry bar's box offers: the tracked one first, then every other
// category once, in the order of its first entry. Letters compare blind to case, as the
// box's own search does, so "Gas" is the same category as "gas".
#pragma once

#include <vector>

#include "logbook/logbook_state.h"

namespace odovo {

// The texts stay the header's and the entries' own: valid while the logbook is unchanged.
std::vector<const char16_t*> distinctCategories(const LogbookState& book);

}  // namespace odovo
