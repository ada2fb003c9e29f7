// Message texts of the logbook's failures, loaded from the string table.
#pragma once

#include "logbook/logbook_prompts.h"
#include "platform/types.h"

namespace odovo {

// Loads string id and shows it as an access error.
void showAccessMessage(LogbookPrompts& prompts, ce::UINT id);

}  // namespace odovo
