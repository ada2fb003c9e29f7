// The graph area's tests: an application state built from a small logbook file, the layout
// with both bars present, the background tile, and the paint recorded on a memory context.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_state/app_state.h"
#include "logbook_test_support.h"

namespace odovo::testing {

using Lines = std::vector<std::string>;

// One entry line of a logbook file (price and volume with two decimals).
std::string entryLine(int year, int month, int day, int odometer, double price, double volume,
                      const std::string& category = "gas");

class DisplayFixture : public ::testing::Test {
protected:
    DisplayFixture();
    ~DisplayFixture() override;

    // Loads the header "km, €, liter, gas" (or another) and the lines, then computes the
    // statistics, as start-up does.
    void load(const std::vector<std::string>& entries,
              const std::string& header = "0000/00/00,km,\x80,liter,gas");
    void loadFile(const std::string& testDataName);
    void view(std::int32_t viewMode, GraphKind graphKind);
    // The entry with this 0-based position in the list.
    LogEntry* entry(int position) const;

    // The whole paint's drawing on a 240 x 294 recording memory context.
    Lines paint();
    // Its graph area: every line before the keypad's fill.
    Lines paintGraphArea();

    TemporaryStore store;
    RecordingPrompts prompts;
    AppState app;
};

// The recorded lines that start with prefix, in order.
Lines linesStartingWith(const Lines& lines, const std::string& prefix);

}  // namespace odovo::testing
