// Saving the whole logbook: the header line, then one entry line per entry.
#pragma once

#include "logbook/logbook_prompts.h"
#include "logbook/logbook_state.h"

namespace odovo {

// Writes the logbook to a new file beside it, flushes that to storage and renames it over
// the logbook in one step, so that the logbook is always either the old or the new one.
// On any failure the logbook stays untouched, the new file is removed, "Error with
// database access!" is shown and the result is false: a caller confirms a change only
// when this returns true. A locked logbook, or a load under way, is never written.
bool SaveLogbook(LogbookState& state, LogbookPrompts& prompts);

}  // namespace odovo
