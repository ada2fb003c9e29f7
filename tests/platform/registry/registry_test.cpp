/*
 * Drives the registry calls against a real registry.reg in a temporary object-store folder and
 * checks both what the calls return and what reaches the disk. The fixture points the store at an
 * empty folder and loads from it; the tests then create keys, set and query values, and often
 * compare the file's bytes or load it again. The loaded registry and the store root are shared by
 * the whole process, so a test that plants its own file must trigger a fresh load before looking
 * at the result. Later tests put obstacles, foreign encodings and damaged text in the file's
 * place.
 */
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/files.h"
#include "platform/text/utf8.h"

namespace ce {
namespace {

namespace fs = std::filesystem;

// Typed as LONG, the return type of the registry calls, so EXPECT_EQ compares values of one
// signedness.
constexpr LONG kSuccess = ERROR_SUCCESS;

// Binary mode keeps line ends and encoding marks exact. A file that cannot be opened reads as an
// empty string, not as a failure.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces existing content. The stream is a temporary, so it is flushed and closed when the
// statement ends, before the next call can read the file.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Each test runs on its own object-store root, so the registry reloads from an empty one.
class RegistryTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs apart. Running a test again in the same
        // process gives the same path, hence the removal before the folder is made.
        root_ = fs::temp_directory_path() /
                ("odovo-registry-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        // The root has to be set before the load, which looks for registry.reg beneath it.
        SetObjectStoreRoot(root_);
        LoadRegistry();
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path file() const { return root_ / "registry.reg"; }

    // Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failure
    // the test therefore goes on with whatever the call left in key, null at the start. The caller
    // closes the handle.
    HKEY create(HKEY parent, const char16_t* path, DWORD* disposition = nullptr) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, 0, nullptr, &key, disposition),
                  kSuccess);
        return key;
    }

    // Kept so that a test which moves the store elsewhere can come back. Folders made below it go
    // with it in TearDown.
    fs::path root_;
};

// Holds zero bytes and one byte above 0x7F, so treating the data as text or sign-extending it
// would show in the comparisons.
const BYTE kGlobal[8] = {2, 0, 0, 0, 3, 0x80, 0, 0};

TEST_F(RegistryTest, CreateReportsWhetherTheKeyIsNewAndOpenFindsItInAnyCase) {
    DWORD disposition = 0;
    // None of the three levels exists yet, so this one call has to create the parents as well.
    HKEY key = create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quillmar\\Odovo", &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(RegCloseKey(key), kSuccess);

    // Every part of the path differs in case from the one created, so each level must be matched
    // without regard to case.
    key = create(HKEY_LOCAL_MACHINE, u"software\\QUILLMAR\\odovo", &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(RegCloseKey(key), kSuccess);

    HKEY opened = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Quillmar\\ODOVO", 0, KEY_READ, &opened), kSuccess);
    EXPECT_NE(opened, nullptr);
    EXPECT_EQ(RegCloseKey(opened), kSuccess);

    // The roots are separate trees; a missing key leaves the result null.
    opened = reinterpret_cast<HKEY>(std::uintptr_t{77});
    // The handle goes in as a non-null dummy, so the null checked next must have been written by
    // the failing call.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\Quillmar\\Odovo", 0, KEY_READ, &opened),
              static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows CE Services", 0, KEY_READ, &opened),
              static_cast<LONG>(ERROR_FILE_NOT_FOUND));
}

// The size goes in as the buffer's capacity in bytes and comes out as the value's length, so it
// has to be set again before a query with another buffer.
TEST_F(RegistryTest, QueryFollowsTheSizeProtocol) {
    HKEY key = create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quillmar\\Odovo");
    ASSERT_EQ(RegSetValueExW(key, u"GLOBAL", 0, REG_BINARY, kGlobal, sizeof kGlobal), kSuccess);

    DWORD type = 0;
    DWORD size = 0;
    // Without a data buffer the query succeeds and only reports type and length, which is how a
    // caller learns how much to allocate.
    EXPECT_EQ(RegQueryValueExW(key, u"global", nullptr, &type, nullptr, &size), kSuccess);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 8u);

    BYTE small[4] = {9, 9, 9, 9};
    size = sizeof small;
    type = 0;
    // Four bytes of room for an eight-byte value: size rises from 4 to 8 and the type is filled
    // in, though the data is withheld.
    EXPECT_EQ(RegQueryValueExW(key, u"GLOBAL", nullptr, &type, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(small[0], 9);  // nothing copied

    BYTE buffer[16] = {};
    size = sizeof buffer;
    EXPECT_EQ(RegQueryValueExW(key, u"GLOBAL", nullptr, nullptr, buffer, &size), kSuccess);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(std::memcmp(buffer, kGlobal, 8), 0);

    size = sizeof buffer;
    EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, &type, buffer, &size), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    // A buffer without a size is refused, since the call could not know how much fits.
    EXPECT_EQ(RegQueryValueExW(key, u"GLOBAL", nullptr, &type, buffer, nullptr), static_cast<LONG>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(RegCloseKey(key), kSuccess);
}

TEST_F(RegistryTest, TextsAreStoredWithTheirTerminator) {
    HKEY key = create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows CE Services");
    const std::u16string path = u"\\My Documents";
    // Given without its terminator: one is added.
    ASSERT_EQ(RegSetValueExW(key, u"FileSyncPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.data()),
                             static_cast<DWORD>(path.size() * 2)),
              kSuccess);
    char16_t text[260] = {};
    // In bytes: 260 UTF-16 units of two bytes each.
    DWORD size = 520;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"FileSyncPath", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), kSuccess);
    EXPECT_EQ(type, REG_SZ);
    // The path has 13 units, so 26 bytes went in and 28 come back with the added terminator.
    EXPECT_EQ(size, (path.size() + 1) * 2);
    EXPECT_EQ(std::u16string(text), path);

    // Cut at the first terminator.
    const char16_t two[] = u"ab\0cd";
    // sizeof two is 12 bytes: a, b, a terminator, c, d and the literal's own terminator. Three
    // units stay, hence the 6 below.
    ASSERT_EQ(RegSetValueExW(key, u"Two", 0, REG_SZ, reinterpret_cast<const BYTE*>(two), sizeof two), kSuccess);
    size = 520;
    EXPECT_EQ(RegQueryValueExW(key, u"Two", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), kSuccess);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(std::u16string(text), u"ab");
    RegCloseKey(key);
}

TEST_F(RegistryTest, ChangesSurviveARestartInTheExportSyntax) {
    HKEY key = create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quillmar\\Odovo");
    ASSERT_EQ(RegSetValueExW(key, u"GLOBAL", 0, REG_BINARY, kGlobal, sizeof kGlobal), kSuccess);
    const char16_t euro[] = u"€ü";
    // The six bytes passed include the terminator, which is part of the stored value but is not
    // written to the file's text.
    ASSERT_EQ(RegSetValueExW(key, u"Currency", 0, REG_SZ, reinterpret_cast<const BYTE*>(euro), sizeof euro), kSuccess);
    const DWORD answer = 42;
    ASSERT_EQ(RegSetValueExW(key, u"Answer", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&answer), 4), kSuccess);
    RegCloseKey(key);

    // Compares the whole file, so it also fixes the layout: values in the order they were set,
    // text as UTF-8, 42 as eight lowercase hex digits, and no section for the parent keys, which
    // hold no values.
    EXPECT_EQ(readText(file()),
              "REGEDIT4\n\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmar\\Odovo]\n"
              "\"GLOBAL\"=hex:02,00,00,00,03,80,00,00\n"
              "\"Currency\"=\"\xE2\x82\xAC\xC3\xBC\"\n"
              "\"Answer\"=dword:0000002a\n");
    // The temporary file is renamed into place, so none remains after a successful write.
    EXPECT_FALSE(fs::exists(root_ / "registry.reg.tmp"));

    // Drops what is in memory, so the values below can only come from the file. Handles do not
    // survive this, so the key is opened again.
    LoadRegistry();  // as at the next start
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quillmar\\Odovo", 0, KEY_READ, &key), kSuccess);
    BYTE global[8] = {};
    DWORD size = 8;
    EXPECT_EQ(RegQueryValueExW(key, u"GLOBAL", nullptr, nullptr, global, &size), kSuccess);
    EXPECT_EQ(std::memcmp(global, kGlobal, 8), 0);
    char16_t text[8] = {};
    size = sizeof text;
    EXPECT_EQ(RegQueryValueExW(key, u"currency", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), kSuccess);
    EXPECT_EQ(std::u16string(text), u"€ü");
    DWORD number = 0;
    size = 4;
    EXPECT_EQ(RegQueryValueExW(key, u"Answer", nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size), kSuccess);
    EXPECT_EQ(number, 42u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, AnotherRootsFileIsReadAtTheNextCall) {
    // The registry of this test's root is loaded (SetUp); then the host moves to another root.
    const fs::path other = root_ / "other";
    fs::create_directory(other);
    // In the file the path has a doubled backslash, which the reader turns into one. The
    // unreadable last line must not cost the value before it.
    writeText(other / "registry.reg",
              "REGEDIT4\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows CE Services]\n"
              "\"FileSyncPath\"=\"\\\\My Documents\"\n"
              "this line is garbage\n");
    // No LoadRegistry here: the open below has to notice the new root by itself.
    SetObjectStoreRoot(other);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows CE Services", 0, KEY_READ, &key),
              kSuccess);
    char16_t text[260] = {};
    DWORD size = 520;
    EXPECT_EQ(RegQueryValueExW(key, u"FileSyncPath", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), kSuccess);
    EXPECT_EQ(std::u16string(text), u"\\My Documents");
    RegCloseKey(key);

    // Back on the first root, its own (empty) registry is read again.
    SetObjectStoreRoot(root_);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows CE Services", 0, KEY_READ, &key),
              static_cast<LONG>(ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryTest, AFailedWriteLeavesFileAndValueAsTheyWere) {
    HKEY key = create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quillmar\\Odovo");
    ASSERT_EQ(RegSetValueExW(key, u"GLOBAL", 0, REG_BINARY, kGlobal, sizeof kGlobal), kSuccess);
    // Taken after a successful write, as the exact bytes the failed ones must leave behind.
    const std::string before = readText(file());

    // A folder in the temporary file's place makes the write fail before the rename.
    fs::create_directory(root_ / "registry.reg.tmp");
    const BYTE other[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    // The change is saved within the call, so a write error comes back from the call that made the
    // change.
    EXPECT_EQ(RegSetValueExW(key, u"GLOBAL", 0, REG_BINARY, other, sizeof other), static_cast<LONG>(ERROR_WRITE_FAULT));
    EXPECT_EQ(RegSetValueExW(key, u"New", 0, REG_BINARY, other, sizeof other), static_cast<LONG>(ERROR_WRITE_FAULT));
    HKEY sub = nullptr;
    // Two levels are asked for at once; neither may remain, which the open of Sub further down
    // checks.
    EXPECT_EQ(RegCreateKeyExW(key, u"Sub\\Deeper", 0, nullptr, 0, 0, nullptr, &sub, nullptr),
              static_cast<LONG>(ERROR_WRITE_FAULT));
    EXPECT_EQ(sub, nullptr);
    EXPECT_EQ(readText(file()), before);

    BYTE global[8] = {};
    DWORD size = 8;
    // An unchanged file is not enough: the value in memory must be put back too, or the next
    // successful write would save the refused change.
    EXPECT_EQ(RegQueryValueExW(key, u"GLOBAL", nullptr, nullptr, global, &size), kSuccess);
    EXPECT_EQ(std::memcmp(global, kGlobal, 8), 0);
    EXPECT_EQ(RegQueryValueExW(key, u"New", nullptr, nullptr, nullptr, &size), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RegOpenKeyExW(key, u"Sub", 0, 0, &sub), static_cast<LONG>(ERROR_FILE_NOT_FOUND));

    // Once the store is writable again, the next change is written in full.
    fs::remove(root_ / "registry.reg.tmp");
    EXPECT_EQ(RegSetValueExW(key, u"New", 0, REG_BINARY, other, sizeof other), kSuccess);
    EXPECT_NE(readText(file()).find("\"New\"=hex:01,01"), std::string::npos);
    RegCloseKey(key);
}

// A FIFO in the registry file's place is not waited on (the load would hang the program
// at start) and, as a file that cannot be read, is never replaced.
TEST_F(RegistryTest, AFifoInItsPlaceIsNeitherWaitedOnNorReplaced) {
    // Opening a FIFO for reading normally blocks until a writer appears. SetUp loaded before it
    // existed, so the load below is the first to meet it.
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    LoadRegistry();
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quillmar\\Odovo", 0, nullptr, 0, 0, nullptr, &key,
                              nullptr),
              static_cast<LONG>(ERROR_WRITE_FAULT));
    EXPECT_TRUE(fs::is_fifo(file()));
}

TEST_F(RegistryTest, ALeftoverTemporaryLinkIsNeverWrittenThrough) {
    writeText(root_ / "elsewhere.txt", "keep me");
    // The target is relative and resolves against the link's own folder, so the link points at the
    // file just written.
    fs::create_symlink("elsewhere.txt", root_ / "registry.reg.tmp");
    HKEY key = create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quillmar\\Odovo");
    EXPECT_EQ(RegSetValueExW(key, u"GLOBAL", 0, REG_BINARY, kGlobal, sizeof kGlobal), kSuccess);
    RegCloseKey(key);
    // Writing through the link would have replaced this text. Renaming the link itself would have
    // made registry.reg a link, which the next check rules out.
    EXPECT_EQ(readText(root_ / "elsewhere.txt"), "keep me");
    EXPECT_FALSE(fs::is_symlink(file()));
    EXPECT_NE(readText(file()).find("\"GLOBAL\"=hex:02,00"), std::string::npos);
    // symlink_status looks at the link itself; a plain exists would follow it and report a
    // dangling link as absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root_ / "registry.reg.tmp")));
}

TEST_F(RegistryTest, BadHandlesAndArgumentsAreRefused) {
    HKEY key = create(HKEY_CURRENT_USER, u"Test");
    ASSERT_EQ(RegCloseKey(key), kSuccess);
    const auto invalidHandle = static_cast<LONG>(ERROR_INVALID_HANDLE);
    const auto invalidParameter = static_cast<LONG>(ERROR_INVALID_PARAMETER);
    DWORD size = 0;
    // key still holds the old handle value after the close, so this and the next calls show that a
    // closed handle is recognised rather than used.
    EXPECT_EQ(RegCloseKey(key), invalidHandle);
    EXPECT_EQ(RegQueryValueExW(key, u"x", nullptr, nullptr, nullptr, &size), invalidHandle);
    EXPECT_EQ(RegSetValueExW(key, u"x", 0, REG_BINARY, nullptr, 0), invalidHandle);
    HKEY other = nullptr;
    EXPECT_EQ(RegOpenKeyExW(key, nullptr, 0, 0, &other), invalidHandle);
    EXPECT_EQ(RegCreateKeyExW(nullptr, u"x", 0, nullptr, 0, 0, nullptr, &other, nullptr), invalidHandle);
    // The handle and path are good here; only the missing place for the result is wrong.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Test", 0, 0, nullptr), invalidParameter);

    key = create(HKEY_CURRENT_USER, u"Test");
    const DWORD number = 7;
    // A REG_DWORD of three bytes is refused instead of being padded.
    EXPECT_EQ(RegSetValueExW(key, u"Short", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 3), invalidParameter);
    // Null data is refused only with a length above zero; with length 0 it is a valid empty value,
    // as shown below.
    EXPECT_EQ(RegSetValueExW(key, u"Null", 0, REG_BINARY, nullptr, 4), invalidParameter);
    // The file holds one value per line, so a line break in a name would split its entry. Key
    // names are refused for the same reason.
    EXPECT_EQ(RegSetValueExW(key, u"Line\nbreak", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), invalidParameter);
    // One byte over the limit, the smallest size that must fail; the key name below likewise has
    // one character too many.
    std::vector<BYTE> huge(kMaxRegValueBytes + 1);
    EXPECT_EQ(RegSetValueExW(key, u"Huge", 0, REG_BINARY, huge.data(), static_cast<DWORD>(huge.size())), invalidParameter);
    EXPECT_EQ(RegCreateKeyExW(key, u"Bad\nName", 0, nullptr, 0, 0, nullptr, &other, nullptr), invalidParameter);
    const std::u16string longName(kMaxRegKeyNameLength + 1, u'k');
    EXPECT_EQ(RegCreateKeyExW(key, longName.c_str(), 0, nullptr, 0, 0, nullptr, &other, nullptr), invalidParameter);
    // An empty binary value and the default value are fine.
    EXPECT_EQ(RegSetValueExW(key, nullptr, 0, REG_BINARY, nullptr, 0), kSuccess);
    // Set with a null name and read with an empty one: both mean the key's default value.
    EXPECT_EQ(RegQueryValueExW(key, u"", nullptr, nullptr, nullptr, &size), kSuccess);
    EXPECT_EQ(size, 0u);
    RegCloseKey(key);

    // A reload invalidates every handle opened before it.
    key = create(HKEY_CURRENT_USER, u"Test");
    // This handle was never closed, so only the reload can have made it invalid.
    LoadRegistry();
    EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, &size), invalidHandle);
}

// Handles are separate, but the key behind them is shared: a value set through one is seen through
// the other, and closing one leaves the other usable.
TEST_F(RegistryTest, AKeyOpenedTwiceSeesTheSameValues) {
    HKEY first = create(HKEY_CLASSES_ROOT, u"Shared");
    HKEY second = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"SHARED", 0, 0, &second), kSuccess);
    EXPECT_NE(first, second);
    const DWORD number = 5;
    ASSERT_EQ(RegSetValueExW(first, u"N", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), kSuccess);
    DWORD back = 0;
    DWORD size = 4;
    EXPECT_EQ(RegQueryValueExW(second, u"n", nullptr, nullptr, reinterpret_cast<BYTE*>(&back), &size), kSuccess);
    EXPECT_EQ(back, 5u);
    EXPECT_EQ(RegCloseKey(first), kSuccess);
    // size still holds 4 from the query before, which is also the capacity needed here.
    EXPECT_EQ(RegQueryValueExW(second, u"n", nullptr, nullptr, reinterpret_cast<BYTE*>(&back), &size), kSuccess);
    EXPECT_EQ(RegCloseKey(second), kSuccess);
}

}  // namespace
}  // namespace ce

namespace ce {
namespace {

// Puts the byte order mark first, then each UTF-16 unit as two bytes. The euro sign, 0x20AC,
// becomes 20 AC in big-endian order and AC 20 in little-endian.
std::string utf16Of(const std::string& utf8, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : fromUtf8(utf8)) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        // The braces matter: they make a string of these two characters, whereas parentheses would
        // mean a count and a fill character.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// Differs from what the registry writes itself: another header line and CRLF line ends. The euro
// sign shows whether the encoding was really decoded.
const std::string kExport =
    "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmar\\Odovo]\r\n"
    "\"FileSyncPath\"=\"\\\\My Documents \xE2\x82\xAC\"\r\n";

// As the desktop's editor exports it: UTF-16 with a mark in either order, or UTF-8.
TEST_F(RegistryTest, AnExportInUtf16OrUtf8IsRead) {
    for (const std::string& bytes : {utf16Of(kExport, false), utf16Of(kExport, true), "\xEF\xBB\xBF" + kExport}) {
        writeText(file(), bytes);
        LoadRegistry();
        // An empty warning means that nothing in the file was skipped.
        EXPECT_TRUE(RegistryLoadWarning().empty()) << RegistryLoadWarning();
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quillmar\\Odovo", 0, KEY_READ, &key), kSuccess);
        char16_t text[32] = {};
        DWORD size = sizeof text;
        EXPECT_EQ(RegQueryValueExW(key, u"FileSyncPath", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
                  kSuccess);
        EXPECT_EQ(std::u16string(text), u"\\My Documents \u20AC");
        RegCloseKey(key);
        EXPECT_FALSE(fs::exists(root_ / "registry.reg.bad"));
    }
}

// What cannot be read would be lost at the next write: the file is kept first, and said so.
TEST_F(RegistryTest, AFileThatCannotBeReadInFullIsKeptAsBad) {
    // Three kinds of damage: no header at all, a good export with one bad value line, and a UTF-16
    // mark followed by a single byte, half a unit.
    const std::string cases[] = {"\x01\x02 binary\r\n", kExport + "\"Broken\"=what\r\n", std::string("\xFF\xFE\x41", 3)};
    for (const std::string& bytes : cases) {
        // Removes the copy from the previous case, so the one checked below must come from this
        // load.
        fs::remove(root_ / "registry.reg.bad");
        writeText(file(), bytes);
        LoadRegistry();
        EXPECT_NE(RegistryLoadWarning().find("registry.reg.bad"), std::string::npos) << RegistryLoadWarning();
        EXPECT_EQ(readText(root_ / "registry.reg.bad"), bytes);
        // Creating the key and setting a value rewrite registry.reg without the unreadable part;
        // the last check shows that these writes leave the kept copy alone.
        HKEY key = create(HKEY_CURRENT_USER, u"Software\\Odovo");
        const DWORD one = 1;
        EXPECT_EQ(RegSetValueExW(key, u"One", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), kSuccess);
        RegCloseKey(key);
        EXPECT_EQ(readText(root_ / "registry.reg.bad"), bytes);
    }
}

}  // namespace
}  // namespace ce
