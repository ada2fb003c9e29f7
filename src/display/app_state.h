// The program's state for the life of a run: the logbook and its statistics, the view
// settings, the layout and the window handles. The program's entry owns one and passes it
// by reference; tests build their own. It lives here, in the lowest layer that reads all of
// it (the paint), so that the entry bar and the shell above can share it.
#pragma once

#include <cstdint>

#include "logbook/logbook_state.h"
#include "platform/gdi/gdi.h"
#include "platform/window/window.h"
#include "statistics/log_statistics.h"

namespace odovo {

inline constexpr std::int32_t VIEW_BY_DISTANCE = 0;
inline constexpr std::int32_t VIEW_BY_TIME = 1;
inline constexpr std::int32_t VIEW_TABLE = 2;

// Stored in the registry as 8 bytes: viewMode, then graphKind, little-endian.
struct ViewSettings {
    std::int32_t viewMode = VIEW_BY_DISTANCE;
    std::int32_t graphKind = 0;  // 0, CMD_ECONOMY or CMD_COSTS
};

// The main window's client area, top to bottom: entry bar, toolbar, graph area, keypad.
struct ScreenLayout {
    int layoutCursor = 0;  // the y of the next bar; advances only for a bar that exists
    int graphTop = 0;
    int graphBottom = 0;
    int graphLeft = 0;
    int graphRight = 239;
    int keypadTop = 0;  // set by every keypad drawing
};

// What the key hook remembers between the messages of a press of the two hardware keys.
struct HardwareKeys {
    bool actionTiming = false;  // TIMER_LONG_ACTION runs
    bool escapeTiming = false;  // TIMER_LONG_ESCAPE runs
    // The Escape character came while the Escape button was down: About opens at its key-up,
    // unless the press turned out long and deleted instead.
    bool aboutHeld = false;
};

struct AppState {
    LogbookState book;  // the logbook, its header, the path and the message-box caption
    LogStatistics statistics;
    StatisticsText statisticsText;
    ViewSettings settings;
    ScreenLayout layout;

    ce::HINSTANCE instance = nullptr;
    ce::HWND mainWindow = nullptr;
    ce::HWND entryBar = nullptr;
    ce::HWND toolbar = nullptr;

    // The memory drawing context that holds bitmap 141, the graph area's background tile.
    ce::HDC tileDC = nullptr;
    ce::HBITMAP tileBitmap = nullptr;
    ce::HGDIOBJ tilePreviousBitmap = nullptr;

    // The entry bar's brush behind the odometer field, and the entry for which browsing
    // last redrew the graph area (compared by identity; forgotten when the list is rebuilt).
    ce::HBRUSH blackBrush = nullptr;
    const LogEntry* lastBrowsedEntry = nullptr;

    HardwareKeys keys;
};

}  // namespace odovo
