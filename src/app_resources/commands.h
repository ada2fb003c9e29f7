// The program's command numbers: the toolbar's buttons, the hardware keys and the About
// dialog's Quit button send them to the main window as WM_COMMAND.
#pragma once

#include "platform/types.h"

namespace odovo {

inline constexpr ce::WORD CMD_ECONOMY = 32771;
inline constexpr ce::WORD CMD_COSTS = 32772;
inline constexpr ce::WORD CMD_VIEW = 32773;
inline constexpr ce::WORD CMD_INSERT = 32775;
inline constexpr ce::WORD CMD_DELETE = 32781;
inline constexpr ce::WORD CMD_ABOUT = 32784;
inline constexpr ce::WORD CMD_QUIT = 1015;

// The toolbar's control number.
inline constexpr ce::WORD IDC_TOOLBAR = 2;

}  // namespace odovo
