// A hint, in the import's summary, for a currency that the device cannot show whole: its
// entry bar has room for two characters and its graphs abbreviate to two.
#pragma once

#include <string>

#include "logbook/logbook_header.h"

namespace odovo::import {

// Nothing when the currency has at most two characters. Otherwise one line that says so and
// gives --units with the currency's symbol (USD gives "$") and the short names of miles and
// gallons ("mi", "gal"), which the device shows whole.
std::string unitsHint(const LogbookHeader& header);

}  // namespace odovo::import
