// Deleting the selected entry.
#include "app_state/toolbar_buttons.h"
#include "entry/command_message.h"
#include "entry/entry_bar.h"
#include "entry/logbook_commands.h"
#include "logbook/logbook_reader.h"
#include "logbook/store_change.h"
#include "platform/controls/toolbar.h"
#include "app_resources/commands.h"
#include "app_resources/message_texts.h"
#include "statistics/statistics.h"

namespace odovo {

bool removeSelectedEntry(AppModel& model, LogbookPrompts& prompts) {
    LogEntry* const entry = model.book.logbook.selected;
    if (!entry) return false;
    const bool saved = storeRemoval(model.book, prompts, entry);
    // After a failed save the file still holds the entry, and so does the list again.
    LoadLogbook(model.book, prompts);
    return saved;
}

namespace {

// The button is enabled only while the fields show the selected entry unchanged: a delete
// in any other state (a long Escape after an edit) would remove an entry nobody sees.
bool deleteButtonEnabled(const AppHandles& handles) {
    return hasButtonState(handles.toolbar, CMD_DELETE, ce::TBSTATE_ENABLED);
}

}  // namespace

void deleteSelectedEntry(AppState& app, LogbookPrompts& prompts) {
    // A command from the Database Error box's loop would change a list still being built.
    if (app.model.book.loadInProgress || !deleteButtonEnabled(app.handles)) return;
    const ce::HWND focus = ce::GetFocus();
    const bool removed = removeSelectedEntry(app.model, prompts);
    setDeleteEnabled(app.handles, false);
    const std::int32_t count = app.model.book.logbook.count;
    setSlider(app.handles, count, count - 1);
    computeStatistics(app.model.book, app.model.statistics, app.model.statisticsText);
    // The deleted entry's values would invite storing it again: the next fill-up instead.
    showNextFillUp(app.model, app.handles);
    if (removed) showCommandDone(app, IDS_DELETED);
    ce::SetFocus(focus);
}

}  // namespace odovo
