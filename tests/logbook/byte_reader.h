// The reference reader of the comparison tests: the logbook read one byte per ReadFile.
#pragma once

#include "logbook/logbook_prompts.h"
#include "logbook/logbook_state.h"

namespace odovo::testing {

// As LoadLogbook, with the same results, the slow way.
void LoadLogbookByteByByte(LogbookState& state, LogbookPrompts& prompts);

}  // namespace odovo::testing
