/*
 * Shows load and save problems to the user; owner window and caption, where a box uses them, are
 * read through the references when it opens, so values set after construction count.
 */
#include "shell/program_prompts.h"

#include <string>

#include "platform/dialogs/message_box.h"
#include "shell/setup_dialog.h"

namespace odovo {

void ProgramPrompts::showDatabaseError(std::u16string_view text) {
    // A string_view need not end in a null character, which MessageBoxW relies on.
    const std::u16string terminated(text);
    ce::MessageBoxW(nullptr, terminated.c_str(), u"Database Error", ce::MB_OK);
}

bool ProgramPrompts::runSetupDialog(LogbookHeader& header) {
    return odovo::runSetupDialog(handles_.instance, handles_.mainWindow, model_.book.caption.c_str(), header);
}

void ProgramPrompts::showAccessError(std::u16string_view text) {
    const std::u16string terminated(text);
    ce::MessageBoxW(handles_.mainWindow, terminated.c_str(), model_.book.caption.c_str(),
                    ce::MB_OK | ce::MB_ICONINFORMATION);
}

}  // namespace odovo
