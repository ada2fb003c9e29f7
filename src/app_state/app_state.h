// The program's state for the life of a run, in three parts: the model (the logbook and its
// statistics), the view (settings and layout) and the handles (windows, drawing objects, the
// key hook's timers). The program's entry owns one and passes it by reference; tests build
// their own. It has a folder of its own,
// under every application layer that reads it, so that each of them can reach it.
#pragma once

#include <cstdint>

#include "app_state/graph_kind.h"
#include "app_state/graph_view.h"
#include "app_state/screen_layout.h"
#include "logbook/logbook_state.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/owned_object.h"
#include "platform/window/window.h"
#include "statistics/log_statistics.h"

namespace odovo {

// Stored in the registry as 8 bytes: viewMode, then graphKind's number, little-endian.
struct ViewSettings {
    std::int32_t viewMode = VIEW_BY_DISTANCE;  // a GraphView once validated
    GraphKind graphKind = GraphKind::None;
};

// What the key hook remembers between the messages of a press of the two hardware keys.
struct HardwareKeys {
    bool actionTiming = false;  // TIMER_LONG_ACTION runs
    bool escapeTiming = false;  // TIMER_LONG_ESCAPE runs
    // The Escape character came while the Escape button was down: About opens at its key-up,
    // unless the press turned out long and deleted instead.
    bool aboutHeld = false;
};

// What the program knows of the car: the logbook and the figures drawn from it. Changed by
// the commands that edit the logbook; read by every paint.
struct AppModel {
    LogbookState book;  // the logbook, its header, the path and the message-box caption
    LogStatistics statistics;
    StatisticsText statisticsText;
};

// How the model is shown: the stored view settings and where each part of the screen lies.
struct AppView {
    ViewSettings settings;
    ScreenLayout layout;
};

// The windows and drawing objects the program owns, and what its controls remember between
// messages. None of it is the logbook's or is stored.
struct AppHandles {
    ce::HINSTANCE instance = nullptr;
    ce::HWND mainWindow = nullptr;
    ce::HWND entryBar = nullptr;
    ce::HWND toolbar = nullptr;

    // The memory drawing context that holds bitmap 141, the graph area's background tile.
    ce::HDC tileDC = nullptr;
    ce::OwnedObject<ce::HBITMAP> tileBitmap;
    ce::HGDIOBJ tilePreviousBitmap = nullptr;

    // The entry bar's brush behind the odometer field.
    ce::OwnedObject<ce::HBRUSH> blackBrush;
    // The entry for which browsing last redrew the graph area. A rebuilt list may hand a
    // freed entry's address to a new one, so the address counts only with the list's
    // rebuild count of that moment.
    struct BrowsedEntry {
        const LogEntry* entry = nullptr;
        std::uint32_t rebuild = 0;
        bool operator==(const BrowsedEntry&) const = default;
    };
    BrowsedEntry lastBrowsed;
    // The entry whose reading, longer than its field shows, was last said in full.
    BrowsedEntry longReadingTold;

    HardwareKeys keys;
};

// The three parts together, as the program's entry owns them and the window procedures reach
// them. A function is given the part it reads; only those that join the parts take this.
struct AppState {
    AppModel model;
    AppView view;
    AppHandles handles;
};

}  // namespace odovo
