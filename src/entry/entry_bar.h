// The entry bar: the modeless dialog 128 at the top of the main window, with its fields and
// the slider that browses the logbook.
//
// The bar finds the application's state through its dialog storage (DWLP_USER), which it
// takes from the creation parameter when it opens.
#pragma once

#include <cstdint>

#include "app_state/app_state.h"
#include "platform/dialogs/dialog.h"

namespace odovo {

// Creates the bar over app.handles.mainWindow and keeps it in app.handles.entryBar; advances the layout
// cursor by 62 when it exists.
bool createEntryBar(AppState& app);
// The unit labels, the slider at the last entry and the category box (start-up).
void fillEntryBar(const AppModel& model, const AppHandles& handles);
// The prediction of the next fill-up into the odometer, price and volume fields; the three
// empty when the logbook holds no tracked entry. Start-up runs it right after fillEntryBar,
// once the statistics are computed.
void writePrediction(const AppModel& model, const AppHandles& handles);
// Every field as at start-up: today's date, the tracked category and the prediction. What a
// delete leaves, so that nothing of the deleted entry is stored again by a later insert.
void showNextFillUp(const AppModel& model, const AppHandles& handles);
void setSlider(const AppHandles& handles, std::int32_t count, std::int32_t position);
void setDeleteEnabled(const AppHandles& handles, bool enabled);

// The entry's values in the fields: odometer, price, volume, date and category. Setting the
// texts raises EN_CHANGE, which disables Delete: enable it afterwards where it applies.
void showEntry(const AppHandles& handles, const LogEntryData& entry);
// Selects the entry at the slider's position, shows it and enables Delete; repaints the graph
// area when the entry is another than the one browsed last, or the list was rebuilt since.
void browseToSlider(AppState& app, ce::HWND slider);
// At the end of a browse: a reading with more digits than the odometer field shows is said
// in full, once for each entry.
void tellReadingBeyondField(const AppModel& model, AppHandles& handles);

ce::INT_PTR EntryBarDialogProc(ce::HWND bar, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

}  // namespace odovo
