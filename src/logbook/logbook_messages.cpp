/*
 * Loads a message text into a fixed buffer and hands it to the prompts as an access error.
 */
#include "logbook/logbook_messages.h"

#include "platform/text/fixed_text.h"
#include "platform/text/string_table.h"

namespace odovo {

void showAccessMessage(LogbookPrompts& prompts, ce::UINT id) {
    ce::FixedText<300> text;
    ce::LoadStringW(nullptr, id, text.data(), static_cast<int>(text.capacity));
    prompts.showAccessError(text.view());
}

}  // namespace odovo
