/*
 * Checks that the view mode and the graph kind survive the trip through one eight-byte registry
 * value, and that unusable values do no harm. Tests either plant raw bytes and read them as
 * settings, or write settings and fetch the raw bytes, so each direction is checked against the
 * byte layout and not just against the other. Every registry test starts from an empty registry
 * and so depends on no other test. The validation cases at the end work on settings in memory
 * alone.
 */
#include "shell/view_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "app_resources/commands.h"

namespace odovo {
namespace {

using ce::BYTE;
using ce::DWORD;

// Has to match the key that the settings code uses; otherwise planted values would not be found
// and written ones could not be fetched.
constexpr const char16_t* kKey = u"SOFTWARE\\Quillmar\\Odovo";

class ViewSettingsTest : public ::testing::Test {
protected:
    ViewSettingsTest() { ce::LoadRegistry(); }  // an empty registry, in memory

    // Creates the key if it is not there yet. A failed assertion ends only this helper, and the
    // calling test carries on.
    static void store(const BYTE* bytes, DWORD size) {
        ce::HKEY key = nullptr;
        ASSERT_EQ(ce::RegCreateKeyExW(ce::HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, ce::KEY_ALL_ACCESS, nullptr, &key,
                                      nullptr),
                  ce::ERROR_SUCCESS);
        ASSERT_EQ(ce::RegSetValueExW(key, u"GLOBAL", 0, ce::REG_BINARY, bytes, size), ce::ERROR_SUCCESS);
        ce::RegCloseKey(key);
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The size goes
    // in as the room in the buffer and comes back as the length of the value, so a shorter value
    // is caught by the check for 8.
    static std::array<BYTE, 8> stored(DWORD* type) {
        std::array<BYTE, 8> bytes{};
        ce::HKEY key = nullptr;
        EXPECT_EQ(ce::RegOpenKeyExW(ce::HKEY_LOCAL_MACHINE, kKey, 0, ce::KEY_READ, &key), ce::ERROR_SUCCESS);
        DWORD size = 8;
        EXPECT_EQ(ce::RegQueryValueExW(key, u"GLOBAL", nullptr, type, bytes.data(), &size), ce::ERROR_SUCCESS);
        EXPECT_EQ(size, 8u);
        ce::RegCloseKey(key);
        return bytes;
    }
};

TEST_F(ViewSettingsTest, NothingStoredKeepsTheStartValues) {
    ViewSettings settings;
    readViewSettings(settings);
    EXPECT_EQ(settings.viewMode, VIEW_BY_DISTANCE);
    EXPECT_EQ(settings.graphKind, GraphKind::None);
}

// The view mode fills the first four bytes and the graph's number the last four, each with its low
// byte first.
TEST_F(ViewSettingsTest, WritesEightLittleEndianBytesThatReadBack) {
    writeViewSettings(ViewSettings{VIEW_TABLE, GraphKind::Costs});
    DWORD type = 0;
    const std::array<BYTE, 8> expected{2, 0, 0, 0, 0x04, 0x80, 0, 0};  // 32772 = 0x8004
    EXPECT_EQ(stored(&type), expected);
    EXPECT_EQ(type, ce::REG_BINARY);
    // Starts from by-distance and no graph, both different from what was written, so the read must
    // really have replaced them.
    ViewSettings settings;
    readViewSettings(settings);
    EXPECT_EQ(settings.viewMode, VIEW_TABLE);
    EXPECT_EQ(settings.graphKind, GraphKind::Costs);
}

// Quitting through the About dialog writes twice; the second write changes nothing.
TEST_F(ViewSettingsTest, SecondWriteStoresTheSameBytes) {
    const ViewSettings settings{VIEW_BY_TIME, GraphKind::Economy};
    writeViewSettings(settings);
    DWORD type = 0;
    const auto first = stored(&type);
    writeViewSettings(settings);
    EXPECT_EQ(stored(&type), first);
}

// A value of the wrong size would fill half of the record: the previous values stay.
TEST_F(ViewSettingsTest, ValueOfAnotherSizeIsIgnored) {
    for (const DWORD size : {DWORD{4}, DWORD{12}}) {
        SCOPED_TRACE(size);
        // Only the first size bytes are stored. The first eight would make a valid record, by time
        // with the economy graph (0x8003), so a reader that accepted either length would visibly
        // change the table and costs set below.
        const BYTE bytes[12] = {1, 0, 0, 0, 0x03, 0x80, 0, 0, 9, 9, 9, 9};
        store(bytes, size);
        ViewSettings settings{VIEW_TABLE, GraphKind::Costs};
        readViewSettings(settings);
        EXPECT_EQ(settings.viewMode, VIEW_TABLE);
        EXPECT_EQ(settings.graphKind, GraphKind::Costs);
    }
}

// The stored number of each graph is the device's, in both directions; a number that
// names no graph reads as none.
struct StoredGraphCase {
    std::string name;
    std::uint32_t number;
    GraphKind graph;
    bool writtenBack;  // the graph writes this number again
};

class StoredGraphTest : public ViewSettingsTest, public ::testing::WithParamInterface<StoredGraphCase> {};

TEST_P(StoredGraphTest, ReadsAndWritesTheDevicesNumbers) {
    const StoredGraphCase& c = GetParam();
    // Lays the number out low byte first: 32771 is 0x8003 and becomes 03 80 00 00. The leading 1
    // is the by-time view.
    const BYTE bytes[8] = {1, 0, 0, 0, static_cast<BYTE>(c.number), static_cast<BYTE>(c.number >> 8),
                           static_cast<BYTE>(c.number >> 16), static_cast<BYTE>(c.number >> 24)};
    store(bytes, 8);
    ViewSettings settings;
    readViewSettings(settings);
    EXPECT_EQ(settings.viewMode, VIEW_BY_TIME);
    EXPECT_EQ(settings.graphKind, c.graph);
    writeViewSettings(settings);
    DWORD type = 0;
    const std::array<BYTE, 8> again = stored(&type);
    // A number that names no graph is not preserved: 5 reads as none, and none is written as 0, so
    // the bytes differ from those planted.
    EXPECT_EQ(std::equal(again.begin(), again.end(), bytes), c.writtenBack);
}

// The last case has 0x8003, the economy graph's number, in its low 16 bits; it reads as none only
// if all 32 bits are compared.
INSTANTIATE_TEST_SUITE_P(
    Numbers, StoredGraphTest,
    ::testing::Values(StoredGraphCase{"NoGraph", 0, GraphKind::None, true},
                      StoredGraphCase{"Economy", 32771, GraphKind::Economy, true},
                      StoredGraphCase{"Costs", 32772, GraphKind::Costs, true},
                      StoredGraphCase{"FiveIsNoGraph", 5, GraphKind::None, false},
                      StoredGraphCase{"ViewCommandIsNoGraph", CMD_VIEW, GraphKind::None, false},
                      StoredGraphCase{"HighBitsAreNoGraph", 0x00018003u, GraphKind::None, false}),
    [](const auto& info) { return info.param.name; });

struct ValidationCase {
    std::string name;
    ViewSettings stored;
    ViewSettings expected;
};

class ValidationTest : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ValidationTest, Validates) {
    ViewSettings settings = GetParam().stored;
    validateViewSettings(settings);
    EXPECT_EQ(settings.viewMode, GetParam().expected.viewMode);
    EXPECT_EQ(settings.graphKind, GetParam().expected.graphKind);
}

// A view mode out of range, above or below, turns into the table, not into the by-distance view
// that applies when nothing is stored. The graph kind passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Settings, ValidationTest,
    ::testing::Values(ValidationCase{"Valid", {VIEW_BY_TIME, GraphKind::Economy}, {VIEW_BY_TIME, GraphKind::Economy}},
                      ValidationCase{"CostsTable", {VIEW_TABLE, GraphKind::Costs}, {VIEW_TABLE, GraphKind::Costs}},
                      ValidationCase{"ViewSevenBecomesTable", {7, GraphKind::None}, {VIEW_TABLE, GraphKind::None}},
                      ValidationCase{"NegativeViewBecomesTable", {-1, GraphKind::None}, {VIEW_TABLE, GraphKind::None}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace odovo
