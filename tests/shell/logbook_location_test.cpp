/*
 * Checks how the logbook's path and the window caption are made from the sync folder and the
 * program's file name, and which fault is reported when one of them does not fit. The table feeds
 * strings straight to locateLogbook, so its cases need no device state. The last test goes through
 * locateLogbookOnDevice, which takes the folder from the registry.
 */
#include "shell/logbook_location.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/files.h"
#include "platform/registry/registry.h"

namespace odovo {
namespace {

// In the fault cases both path and caption are expected empty, so a caller never gets a shortened
// name.
struct LocationCase {
    std::string name;
    std::u16string syncFolder;
    std::u16string programFile;
    LocationFault fault;
    std::u16string path;
    std::u16string caption;
};

class LocationTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(LocationTest, Locates) {
    const LocationCase& c = GetParam();
    const LogbookLocation location = locateLogbook(c.syncFolder, c.programFile);
    EXPECT_EQ(location.fault, c.fault);
    EXPECT_EQ(location.path.view(), c.path);
    EXPECT_EQ(location.caption.view(), c.caption);
}

// The longest caption that fits; one more character makes the fault.
const std::u16string k99(99, u'b');
// The backslash and 255 letters make 256 characters.
const std::u16string kFolder256 = u"\\" + std::u16string(255, u'f');

// With a.exe the path would need 262 characters, one too many. In the last case the path of 1 +
// 100 + 4 = 105 fits easily, so the fault can only come from the caption.
INSTANTIATE_TEST_SUITE_P(
    Logbook, LocationTest,
    ::testing::Values(
        LocationCase{"SyncFolder", u"\\My Documents", u"\\Windows\\Odovo.exe", LocationFault::None,
                     u"\\My Documents\\Odovo.txt", u"Odovo"},
        LocationCase{"NoSyncFolderIsTheRoot", u"", u"\\Windows\\Odovo.exe", LocationFault::None, u"\\Odovo.txt",
                     u"Odovo"},
        LocationCase{"RenamedProgramRenamesTheLogbook", u"\\Sync", u"\\Windows\\Car2.exe", LocationFault::None,
                     u"\\Sync\\Car2.txt", u"Car2"},
        LocationCase{"CutAtTheLastDot", u"", u"\\Apps\\my.car.exe", LocationFault::None, u"\\my.car.txt", u"my.car"},
        // 256 + "\" + 0 + ".txt" = 261: the path's capacity exactly.
        LocationCase{"PathAtItsCapacity", kFolder256, u"\\W\\.exe", LocationFault::None, kFolder256 + u"\\.txt", u""},
        LocationCase{"PathOneTooLong", kFolder256, u"\\W\\a.exe", LocationFault::PathTooLong, u"", u""},
        LocationCase{"CaptionAtItsCapacity", u"", u"\\W\\" + k99 + u".exe", LocationFault::None,
                     u"\\" + k99 + u".txt", k99},
        LocationCase{"CaptionOneTooLong", u"", u"\\W\\" + k99 + u"b.exe", LocationFault::CaptionTooLong, u"", u""}),
    [](const auto& info) { return info.param.name; });

TEST(LocationOnDeviceTest, ReadsTheSyncFolderFromTheRegistry) {
    ce::LoadRegistry();
    // No sync folder is set yet, so the logbook lies in the root.
    EXPECT_EQ(locateLogbookOnDevice(nullptr).path.view(), u"\\Odovo.txt");

    ce::HKEY key = nullptr;
    ASSERT_EQ(ce::RegCreateKeyExW(ce::HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows CE Services", 0, nullptr, 0,
                                  ce::KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ce::ERROR_SUCCESS);
    // An array and not a pointer, so that sizeof gives the bytes of the whole string with its
    // terminating zero, as REG_SZ data needs: 14 characters, 28 bytes.
    const char16_t folder[] = u"\\My Documents";
    ce::RegSetValueExW(key, u"FileSyncPath", 0, ce::REG_SZ, reinterpret_cast<const ce::BYTE*>(folder), sizeof folder);
    ce::RegCloseKey(key);
    // The second call must see the new value, so the folder has to be read anew on each call and
    // not kept from the first.
    const LogbookLocation location = locateLogbookOnDevice(nullptr);
    EXPECT_EQ(location.path.view(), u"\\My Documents\\Odovo.txt");
    EXPECT_EQ(location.caption.view(), u"Odovo");
}

}  // namespace
}  // namespace odovo
