// A stand-in for the main window's paint that notes what each call would have drawn.
#pragma once

#include <string>
#include <vector>

#include "app_state/app_state.h"

namespace odovo::testing {

struct PaintCall {
    bool invalidateFirst = false;
    const LogEntry* selected = nullptr;  // the entry the graphs would end at
    std::u16string statistics;           // the statistics text it would show
};

std::vector<PaintCall>& paintCalls();

}  // namespace odovo::testing
