// The two commands that change the logbook: inserting the entry bar's values as a new entry,
// and deleting the selected entry. Each saves the whole logbook at once and tells the user
// the outcome in a message box over the main window.
#pragma once

#include "app_state/app_state.h"
#include "logbook/logbook_prompts.h"

namespace odovo {

// Reads the bar's fields; a field that would be lost or misread (a negative amount or
// volume, an empty category among them) is refused with a message that names it, and
// nothing changes. A doubtful entry (see entryDoubts) is stored only when the user answers
// Yes to each doubt. Otherwise the entry goes in by odometer (after equal readings) and is
// saved; a failed save takes it out again. A saved logbook is read back, so that the list
// and the statistics are those the next start gives, and the new entry is selected.
// "Stored!" only when it was stored. The fields keep their texts; after a store the
// odometer field has the focus, its text selected, otherwise the focus goes back where it was.
void insertEntry(AppState& app, LogbookPrompts& prompts);
// Removes the selected entry, while the Delete button is enabled (nothing otherwise), saves
// and reloads the logbook; "Deleted!" only when the save
// succeeded (after a failed one the reload brings the entry back). Delete ends disabled and
// the slider at the last entry in every case.
void deleteSelectedEntry(AppState& app, LogbookPrompts& prompts);

// The parts of the two commands before their message box, for the benchmarks that time the
// work without a user closing a box.
// Reads, links and saves the entry, reads the file back, selects the entry, enables Delete
// and moves the slider; false when it was refused or not saved (the user was told) and the
// list is as it was. It asks none of Insert's doubts.
bool storeTypedEntry(AppModel& model, const AppHandles& handles, LogbookPrompts& prompts);
// Unlinks the selected entry, saves and reloads; true when the save succeeded. False, with
// nothing done, when nothing is selected.
bool removeSelectedEntry(AppModel& model, LogbookPrompts& prompts);

}  // namespace odovo
