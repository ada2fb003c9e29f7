// Saving the whole logbook: the header line, then one entry line per entry.
#pragma once

#include "logbook/logbook_prompts.h"
#include "logbook/logbook_state.h"

namespace odovo {

// Writes the logbook to a new file beside it, flushes that to storage and renames it over
// the logbook in one step, so that the logbook is always either the old or the new one.
// The result says whether the logbook file holds the new content: a caller confirms a
// change only when it is true. On a failure before the rename the logbook stays
// untouched, the new file is removed, "Error with database access!" is shown and the
// result is false. When the rename happened but the folder could not be synced, the
// result is true and a message of its own says that the change may not survive a power
// cut. A locked logbook, or a load under way, is never written.
// Entries loaded with a kept line are written as those bytes.
bool SaveLogbook(LogbookState& state, LogbookPrompts& prompts);

}  // namespace odovo
