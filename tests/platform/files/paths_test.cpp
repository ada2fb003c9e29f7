/*
 * Device paths, which are UTF-16 text with backslashes, are mapped to host paths below a root
 * folder here, and the file calls are checked for what they do when a path cannot be mapped. The
 * tests build files and folders on the host side through the fixture's root_, put and host, then
 * look at them through the ce calls. GetLastError is read straight after the failing call it
 * belongs to, before another call can replace it. The later tests cover the names derived from a
 * path, for temporaries and locks, and end with deletion.
 */
#include <unistd.h>

#include <string>

#include "object_store_fixture.h"
#include "platform/text/utf8.h"

namespace {

using ObjectStorePaths = ObjectStore;

TEST_F(ObjectStorePaths, DevicePathsMapInsideTheRoot) {
    EXPECT_EQ(ce::HostPathOf(u"tmp"), root_ / "tmp");
    EXPECT_EQ(ce::HostPathOf(u"\\tmp"), root_ / "tmp");
    EXPECT_EQ(ce::HostPathOf(u"\\My Documents\\Odovo.txt"), root_ / "My Documents" / "Odovo.txt");
    EXPECT_EQ(ce::HostPathOf(u"\\.\\a\\.\\\\b\\"), root_ / "a" / "b");
    EXPECT_EQ(ce::HostPathOf(u"\\"), root_);
    // Host names are UTF-8: U+20AC becomes the three bytes E2 82 AC.
    EXPECT_EQ(ce::HostPathOf(u"\\\u20ac"), root_ / "\xe2\x82\xac");
}

TEST_F(ObjectStorePaths, PathsThatCouldLeaveTheRootAreRefused) {
    // The error is what GetLastError must give after the path is opened for reading.
    struct Case { std::u16string path; ce::DWORD error; };
    // The file that an escape would create beside the root: named after the root, so that no
    // other file of that host folder can stand in for it.
    const std::string outside = root_.filename().string() + "-outside";
    // Widens char by char, which gives the right name only while the root's folder name is ASCII.
    const std::u16string outside16(outside.begin(), outside.end());
    // A ".." is refused wherever it stands, even in a\.. which would only lead back to the root. A
    // forward slash makes the path invalid instead, and that error wins over the ".." in the fifth
    // row. The explicit length 5 keeps the NUL and the two dots behind it in the string, and a
    // lone surrogate such as 0xd800 has no UTF-8 form.
    const Case cases[] = {
        {u"..", ce::ERROR_ACCESS_DENIED},
        {u"\\..\\etc\\passwd", ce::ERROR_ACCESS_DENIED},
        {u"a\\..\\..\\" + outside16, ce::ERROR_ACCESS_DENIED},
        {u"a\\..", ce::ERROR_ACCESS_DENIED},
        {u"a/../../" + outside16, ce::ERROR_INVALID_PARAMETER},
        {u"/etc/passwd", ce::ERROR_INVALID_PARAMETER},
        {std::u16string(u"ok\0..", 5), ce::ERROR_INVALID_PARAMETER},
        {u"\xd800", ce::ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ce::toUtf8(c.path));
        EXPECT_FALSE(ce::HostPathOf(c.path).has_value());
        // Through the file calls, which see the text up to its first NUL.
        if (c.path.find(u'\0') != std::u16string::npos) continue;
        EXPECT_EQ(open(c.path.c_str(), ce::GENERIC_READ, ce::OPEN_EXISTING), ce::INVALID_HANDLE_VALUE);
        EXPECT_EQ(ce::GetLastError(), c.error);
        // CREATE_ALWAYS would leave a file behind if an escape got through, which the check after
        // the loop looks for.
        EXPECT_EQ(open(c.path.c_str(), ce::GENERIC_WRITE, ce::CREATE_ALWAYS), ce::INVALID_HANDLE_VALUE);
        EXPECT_FALSE(ce::DeleteFileW(c.path.c_str()));
        EXPECT_FALSE(ce::MoveFileW(u"tmp", c.path.c_str()));
        EXPECT_EQ(ce::GetFileAttributesW(c.path.c_str()), ce::INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_FALSE(std::filesystem::exists(root_.parent_path() / outside));
    EXPECT_TRUE(ce::HostPathOf(u"a..b\\...").has_value());  // only ".." itself is special
}

TEST_F(ObjectStorePaths, EveryCallFailsWhileNoRootIsSet) {
    // An empty path takes the root away.
    ce::SetObjectStoreRoot({});
    EXPECT_FALSE(ce::HostPathOf(u"tmp").has_value());
    EXPECT_EQ(open(u"tmp", ce::GENERIC_WRITE, ce::CREATE_ALWAYS), ce::INVALID_HANDLE_VALUE);
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_PATH_NOT_FOUND);
    // A mapping that fell back to the working directory would have created this file there.
    EXPECT_FALSE(std::filesystem::exists("tmp"));
}

// The second lookup misses only on a host file system that tells upper from lower case.
TEST_F(ObjectStorePaths, NamesKeepTheHostsCase) {
    put("Odovo.txt", "x");
    EXPECT_NE(ce::GetFileAttributesW(u"Odovo.txt"), ce::INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ce::GetFileAttributesW(u"odovo.txt"), ce::INVALID_FILE_ATTRIBUTES);
}

TEST_F(ObjectStorePaths, AttributesAndMissingFilesOrFolders) {
    put("file", "x");
    std::filesystem::create_directory(host("folder"));
    EXPECT_EQ(ce::GetFileAttributesW(u"file"), ce::FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ce::GetFileAttributesW(u"\\folder"), ce::FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(ce::GetFileAttributesW(u"\\"), ce::FILE_ATTRIBUTE_DIRECTORY);
    ::chmod(host("file").c_str(), 0444);
    // Without any write bit (mode 0444) the file reports READONLY alone, no longer NORMAL.
    EXPECT_EQ(ce::GetFileAttributesW(u"file"), ce::FILE_ATTRIBUTE_READONLY);

    EXPECT_EQ(ce::GetFileAttributesW(u"missing"), ce::INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_FILE_NOT_FOUND);
    // A missing last component is a missing file, but a missing folder on the way to it is a
    // missing path.
    EXPECT_EQ(ce::GetFileAttributesW(u"\\no folder\\file"), ce::INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_PATH_NOT_FOUND);
}

// The process number: no two running programs share a temporary name.
std::u16string ownSuffix() { return u"." + ce::fromUtf8(std::to_string(::getpid())) + u".tmp"; }

TEST_F(ObjectStorePaths, TemporaryBesideAPlainFileIsItsNameWithTheProcessAndTmp) {
    // In process 1234 the result would end in Odovo.txt.1234.tmp. The path keeps the form it was
    // given in, with or without the leading backslash.
    EXPECT_EQ(ce::TemporaryPathBeside(u"\\My Documents\\Odovo.txt"), u"\\My Documents\\Odovo.txt" + ownSuffix());
    EXPECT_EQ(ce::TemporaryPathBeside(u"Odovo.txt"), u"Odovo.txt" + ownSuffix());
    EXPECT_EQ(ce::PathBeside(u"Odovo.txt", u".lock"), u"Odovo.txt.lock");
    // An empty string reports failure: this path is refused, and the root below has no file name
    // to extend.
    EXPECT_EQ(ce::TemporaryPathBeside(u"..\\Odovo.txt"), u"");
    EXPECT_EQ(ce::TemporaryPathBeside(u"\\"), u"");
}

TEST_F(ObjectStorePaths, TemporaryBesideALinkLiesBesideItsTarget) {
    std::filesystem::create_directories(host("sync"));
    std::filesystem::create_directories(host("data/real"));
    put("data/real/book.txt", "old");
    // The link's target is relative to the folder of the link, so it resolves from sync to
    // data/real/book.txt.
    std::filesystem::create_symlink("../data/real/book.txt", host("sync/Odovo.txt"));
    EXPECT_EQ(ce::TemporaryPathBeside(u"\\sync\\Odovo.txt"), u"\\data\\real\\book.txt" + ownSuffix());
    EXPECT_EQ(ce::PathBeside(u"\\sync\\Odovo.txt", u".lock"), u"\\data\\real\\book.txt.lock");

    // A target outside the object store has no device path: the temporary stays beside the link.
    std::filesystem::create_symlink("/nonexistent-outside/book.txt", host("sync/Outside.txt"));
    EXPECT_EQ(ce::TemporaryPathBeside(u"\\sync\\Outside.txt"), u"\\sync\\Outside.txt" + ownSuffix());
}

TEST_F(ObjectStorePaths, DeleteFile) {
    put("old", "x");
    EXPECT_TRUE(ce::DeleteFileW(u"\\old"));
    EXPECT_FALSE(exists("old"));
    EXPECT_FALSE(ce::DeleteFileW(u"\\old"));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_FILE_NOT_FOUND);
    std::filesystem::create_directory(host("folder"));
    // A folder is refused with another error than a missing file, even when it is empty.
    EXPECT_FALSE(ce::DeleteFileW(u"folder"));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_ACCESS_DENIED);
}

}  // namespace
