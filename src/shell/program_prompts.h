// The program's answers when loading and saving meet the user: message boxes, and the Setup
// dialog on the first run.
#pragma once

#include "app_state/app_state.h"
#include "logbook/logbook_prompts.h"

namespace odovo {

class ProgramPrompts : public LogbookPrompts {
public:
    ProgramPrompts(const AppModel& model, const AppHandles& handles) : model_(model), handles_(handles) {}

    // No owner window, caption "Database Error", OK alone.
    void showDatabaseError(std::u16string_view text) override;
    // Dialog 144 over the main window; false when it ended without usable texts.
    bool runSetupDialog(LogbookHeader& header) override;
    // Owned by the main window, the program's caption, the information icon.
    void showAccessError(std::u16string_view text) override;

private:
    const AppModel& model_;
    const AppHandles& handles_;
};

}  // namespace odovo
