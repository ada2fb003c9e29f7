// Message texts of the logbook's failures, loaded from the string table.
#pragma once

#include <string_view>

#include "logbook/logbook_prompts.h"
#include "logbook/writer_lock.h"
#include "platform/types.h"

namespace odovo {

// Loads string id and shows it as an access error.
void showAccessMessage(LogbookPrompts& prompts, ce::UINT id);
// Why a writer's lock could not be had: who holds it, or the access error.
void showLockRefusal(LogbookPrompts& prompts, WriterLock::Outcome outcome, std::u16string_view holder);

}  // namespace odovo
