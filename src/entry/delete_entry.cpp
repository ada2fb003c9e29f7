// Deleting the selected entry.
#include "entry/command_message.h"
#include "entry/entry_bar.h"
#include "entry/logbook_commands.h"
#include "logbook/logbook_reader.h"
#include "logbook/logbook_writer.h"
#include "resources/string_table.h"
#include "statistics/statistics.h"

namespace odovo {

bool removeSelectedEntry(AppState& app, LogbookPrompts& prompts) {
    Logbook& logbook = app.book.logbook;
    LogEntry* const entry = logbook.selected;
    if (!entry) return false;
    logbook.unlink(entry);
    const bool saved = SaveLogbook(app.book, prompts);
    // After a failed save the file still holds the entry, and so does the list again.
    LoadLogbook(app.book, prompts);
    return saved;
}

void deleteSelectedEntry(AppState& app, LogbookPrompts& prompts) {
    // A command from the Database Error box's loop would change a list still being built.
    if (app.book.loadInProgress) return;
    const ce::HWND focus = ce::GetFocus();
    if (removeSelectedEntry(app, prompts)) showCommandString(app, IDS_DELETED);
    setDeleteEnabled(app, false);
    const std::int32_t count = app.book.logbook.count;
    setSlider(app, count, count - 1);
    computeStatistics(app.book, app.statistics, app.statisticsText);
    ce::SetFocus(focus);
}

}  // namespace odovo
