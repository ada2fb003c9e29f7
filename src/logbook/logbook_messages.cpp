/*
 * Turns failures into string-table texts and hands them to the prompts, which decide how they
 * appear.
 */
#include "logbook/logbook_messages.h"

#include <string>

#include "platform/text/fixed_text.h"
#include "platform/text/format.h"
#include "platform/text/string_table.h"
#include "app_resources/message_texts.h"

namespace odovo {

void showAccessMessage(LogbookPrompts& prompts, ce::UINT id) {
    ce::FixedText<300> text;
    ce::LoadStringW(nullptr, id, text.data(), static_cast<int>(text.capacity));
    prompts.showAccessError(text.view());
}

void showLockRefusal(LogbookPrompts& prompts, WriterLock::Outcome outcome, std::u16string_view holder) {
    // Only Busy names a holder; every other outcome, even Held, gives the general access error, so
    // callers rule out Held first.
    if (outcome != WriterLock::Outcome::Busy) {
        showAccessMessage(prompts, IDS_DATABASE_ACCESS_ERROR);
        return;
    }
    ce::FixedText<300> format;
    ce::LoadStringW(nullptr, IDS_LOGBOOK_IN_USE_FORMAT, format.data(), static_cast<int>(format.capacity));
    // Copied because a view need not end in the terminator that the formatted string argument
    // relies on.
    const std::u16string who = holder.empty() ? u"another program" : std::u16string(holder);
    ce::FixedText<300> text;
    ce::swprintf(text, format.view(), who.c_str());
    prompts.showAccessError(text.view());
}

}  // namespace odovo
