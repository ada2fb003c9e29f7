// Loading the logbook file into the model, with its consistency check, and the
// first-run path that creates a new logbook when there is none.
#pragma once

#include <cstddef>

#include "logbook/logbook_prompts.h"
#include "logbook/logbook_state.h"

namespace odovo {

// The reader's line buffer holds every line the writer produces: a header line of up to
// 100 characters and an entry line of up to 299 bytes with its CR LF. Of a longer line the
// first 299 bytes are kept and the rest up to its LF is dropped.
inline constexpr std::size_t kLineBufferBytes = 300;
// Lines of fewer characters (line end cut) are ignored wherever they stand.
inline constexpr std::size_t kShortestLine = 18;

// Rebuilds state.logbook, the header texts and loadPeakConsumption from the file at
// state.logbookPath. When no file exists it runs the Setup dialog and creates one that
// holds the header line alone. A file that exists but cannot be opened, or whose reading
// fails part way, is reported and locked against every save of this run. A load started while another runs does nothing.
void LoadLogbook(LogbookState& state, LogbookPrompts& prompts);

}  // namespace odovo
