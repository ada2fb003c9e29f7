// The first run: no logbook exists yet, so ask for the units and create a logbook that
// holds the header line alone.
#pragma once

#include "logbook/logbook_prompts.h"
#include "logbook/logbook_state.h"

namespace odovo {

// Never replaces a file: the logbook is created only when the path is free, and one that
// appeared meanwhile is locked against every save of this run. A logbook
// whose header line could not be written completely is removed again, so that the next
// start asks anew instead of reading a logbook without units.
void createFirstLogbook(LogbookState& state, LogbookPrompts& prompts);

// A logbook file that holds no header line, an empty one above all, is no logbook yet:
// the Setup dialog asks for the units as on a first run, and a save replaces the file with
// the header line. Declining the dialog leaves the file as it is.
void replaceHeaderlessLogbook(LogbookState& state, LogbookPrompts& prompts);

}  // namespace odovo
