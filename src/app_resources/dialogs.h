// The program's dialog templates (About 100, entry bar 128, Setup 144), the numbers of their
// controls, and the call that registers them with the module's resources.
#pragma once

#include <span>

#include "platform/resources/dialog_template.h"

namespace odovo {

inline constexpr ce::WORD IDD_ABOUT = 100;
inline constexpr ce::WORD IDD_ENTRY_BAR = 128;
inline constexpr ce::WORD IDD_SETUP = 144;
inline constexpr ce::WORD IDI_APP = 128;
// The graph area's background tile (resources/tile_bitmap.h).
inline constexpr ce::WORD IDB_TILE = 141;

// The entry bar.
inline constexpr ce::WORD IDC_DATE = 1000;
inline constexpr ce::WORD IDC_CATEGORY = 1001;
inline constexpr ce::WORD IDC_PRICE = 1003;
inline constexpr ce::WORD IDC_ODOMETER = 1004;
inline constexpr ce::WORD IDC_VOLUME = 1005;
inline constexpr ce::WORD IDC_CURRENCY_LABEL = 1006;
inline constexpr ce::WORD IDC_DISTANCE_LABEL = 1007;
inline constexpr ce::WORD IDC_VOLUME_LABEL = 1008;
inline constexpr ce::WORD IDC_SLIDER = 1020;

// The Setup dialog.
inline constexpr ce::WORD IDC_SETUP_CURRENCY = 1010;
inline constexpr ce::WORD IDC_SETUP_DISTANCE = 1011;
inline constexpr ce::WORD IDC_SETUP_VOLUME = 1012;
inline constexpr ce::WORD IDC_SETUP_CATEGORY = 1013;

// The About dialog. Quit sends its number, the command CMD_QUIT, to the main window.
inline constexpr ce::WORD IDC_ABOUT_QUIT = 1015;
inline constexpr ce::WORD IDC_ABOUT_INFO = 57666;

const ce::DialogTemplate& aboutDialog();
const ce::DialogTemplate& entryBarDialog();
const ce::DialogTemplate& setupDialog();

// Every template with its number, for registering and for the test that checks them all.
struct NumberedDialog {
    ce::WORD id;
    const ce::DialogTemplate* dialog;
};
std::span<const NumberedDialog> programDialogs();

// Registers the three templates as dialog resources.
void registerDialogTemplates();

}  // namespace odovo
