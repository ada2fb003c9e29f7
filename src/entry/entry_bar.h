// The entry bar: the modeless dialog 128 at the top of the main window, with its fields and
// the slider that browses the logbook.
#pragma once

#include <cstdint>

#include "display/app_state.h"

namespace odovo {

// Creates the bar over app.mainWindow; advances the layout cursor by 62 when it exists.
bool createEntryBar(AppState& app);
// The unit labels, the slider at the last entry and the category box (start-up).
void fillEntryBar(AppState& app);
void setSlider(AppState& app, std::int32_t count, std::int32_t position);
void setDeleteEnabled(AppState& app, bool enabled);

}  // namespace odovo
