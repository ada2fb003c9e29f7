// Loading the logbook file into the model, with its consistency check, and the
// first-run path that creates a new logbook when there is none.
#pragma once

#include "logbook/logbook_lines.h"
#include "logbook/logbook_prompts.h"
#include "logbook/logbook_state.h"

namespace odovo {

// Rebuilds state.logbook, the header texts and loadPeakConsumption from the file at
// state.logbookPath. When no file exists it runs the Setup dialog and creates one that
// holds the header line alone. A file that exists but cannot be opened, or whose reading
// fails part way, is reported and locked against every save of this run. A load started while another runs does nothing.
// A given observer is told every line of the file as the load takes it.
void LoadLogbook(LogbookState& state, LogbookPrompts& prompts, LogbookLineObserver* lines = nullptr);

}  // namespace odovo
