// The entry bar's tests run on the headless device: a main window with a toolbar that holds
// the Delete button, the bar created over it, and a logbook built entry by entry.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app_state/app_state.h"
#include "paint_spy.h"
#include "support/headless_session.h"

namespace odovo::testing {

class EntryBarFixture : public ::testing::Test {
public:
    EntryBarFixture();
    ~EntryBarFixture() override;

    // Appends an entry of 2003/04/<day>.
    LogEntry& addEntry(std::int32_t odometer, float price, float volume, std::u16string_view category,
                       ce::WORD day = 1);
    void setUnits(std::u16string_view distance, std::u16string_view currency, std::u16string_view volume,
                  std::u16string_view tracked);

    ce::HWND control(int id) const;
    std::u16string text(int id) const;
    // The Delete button's whole state, and its enabled bit.
    ce::LRESULT deleteState() const;
    bool deleteEnabled() const;
    // The slider moved to position, then told to its bar as the track bar tells it.
    void browseTo(int position, ce::WORD code = 4 /* TB_THUMBPOSITION */);

    ce::device::HeadlessSession session;
    ce::HBITMAP toolbarStrip = nullptr;
    AppState app;
};

}  // namespace odovo::testing
