// The toolbar under the entry bar: its creation, its initial states, and the checked look
// of the graph buttons that follows graphKind.
#pragma once

#include "app_state/app_state.h"

namespace odovo {

// Creates the toolbar at the layout cursor and advances the cursor by its height; without
// a toolbar nothing else happens.
bool createToolbar(AppHandles& handles, AppView& view);
// After the load: Delete disabled, the settings validated, View's image and the checked
// graph button from the settings.
void setInitialToolbarStates(const AppHandles& handles, AppView& view);
// Sets (or clears) TBSTATE_CHECKED on the button of that command, other bits unchanged.
void setButtonChecked(const AppHandles& handles, int command, bool checked);
bool isButtonChecked(const AppHandles& handles, int command);
// The View button's image for the current viewMode.
void showViewMode(const AppHandles& handles, const AppView& view);

}  // namespace odovo
