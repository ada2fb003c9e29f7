// A hint, in the import's summary, for units that the entry bar's labels cannot show whole:
// what each label shows instead, and the short names that it shows whole.
#pragma once

#include <string>
#include <string_view>

#include "logbook/logbook_header.h"

namespace odovo::import {

enum class UnitLabel { distance, currency, volume };

// The characters of the unit that its label shows whole: the label's own text of the unit,
// as far as it fits the label's width in the bar's font.
std::u16string shownOnLabel(UnitLabel label, std::u16string_view unit);

// Nothing when every label shows its unit whole. Otherwise one line that says what each
// label shows of its unit and, where a short name of that unit shows whole (USD gives "$",
// liter "l"), gives --units with those names.
std::string unitsHint(const LogbookHeader& header);

}  // namespace odovo::import
