/*
 * Checks moving and replacing files by comparing names, contents and permissions on the host
 * before and after. A plain move must leave an existing target alone, while a replacement takes
 * over the target's permissions and goes through links to the file they lead to. After the refused
 * moves the tests also look at the error code and, where it matters, at whether the source is
 * still intact.
 */
#include <sys/stat.h>

#include "object_store_fixture.h"

namespace {

using MoveFiles = ObjectStore;

// Follows links, so for a link it gives the permissions of the file behind it. The mask drops the
// file type and keeps the permission, set-id and sticky bits.
mode_t permissions(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

TEST_F(MoveFiles, MoveFileRefusesAnExistingTarget) {
    put("tmp", "new");
    put("book", "old");
    EXPECT_FALSE(ce::MoveFileW(u"tmp", u"book"));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_ALREADY_EXISTS);
    EXPECT_EQ(get("book"), "old");
    EXPECT_EQ(get("tmp"), "new");

    // A link that leads nowhere still occupies its name. A check that followed it would find
    // nothing and let the move overwrite the link.
    std::filesystem::create_symlink("nowhere", host("dangling"));
    EXPECT_FALSE(ce::MoveFileW(u"tmp", u"dangling"));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_ALREADY_EXISTS);
    // Without the replace flag the extended call is as strict as the plain one.
    EXPECT_FALSE(ce::MoveFileExW(u"tmp", u"book", 0));
}

TEST_F(MoveFiles, MoveFileRenamesIntoAFolder) {
    put("tmp", "new");
    std::filesystem::create_directory(host("My Documents"));
    EXPECT_TRUE(ce::MoveFileW(u"tmp", u"\\My Documents\\Odovo.txt"));
    EXPECT_EQ(get("My Documents/Odovo.txt"), "new");
    EXPECT_FALSE(exists("tmp"));
    // The source went away with the first move, so this is a missing file; below, the source
    // exists and the target's folder is what is missing, which has another code.
    EXPECT_FALSE(ce::MoveFileW(u"tmp", u"other"));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_FILE_NOT_FOUND);
    put("tmp", "x");
    EXPECT_FALSE(ce::MoveFileW(u"tmp", u"\\missing\\book"));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_PATH_NOT_FOUND);
}

TEST_F(MoveFiles, ReplaceKeepsTheReplacedFilesPermissions) {
    put("book", "old");
    ::chmod(host("book").c_str(), 0640);
    put("book.tmp", "new");
    ::chmod(host("book.tmp").c_str(), 0666);
    // The new file was open to everybody with 0666. Taking over the old 0640 keeps a save from
    // widening who may read the book.
    EXPECT_TRUE(ce::MoveFileExW(u"book.tmp", u"book", ce::MOVEFILE_REPLACE_EXISTING | ce::MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(get("book"), "new");
    EXPECT_EQ(permissions(host("book")), 0640u);
    EXPECT_FALSE(exists("book.tmp"));

    put("fresh.tmp", "first");  // no file to replace: a plain rename
    EXPECT_TRUE(ce::MoveFileExW(u"fresh.tmp", u"fresh", ce::MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(get("fresh"), "first");
}

TEST_F(MoveFiles, ReplacingThroughALinkReplacesItsTargetAndKeepsTheLink) {
    std::filesystem::create_directories(host("sync"));
    std::filesystem::create_directories(host("data"));
    put("data/book.txt", "old");
    ::chmod(host("data/book.txt").c_str(), 0600);
    std::filesystem::create_symlink("../data/book.txt", host("sync/Odovo.txt"));
    std::filesystem::create_symlink("Odovo.txt", host("sync/Again.txt"));  // a link to the link

    // The path follows both links, from Again.txt to Odovo.txt and on to data, the relative target
    // being resolved from the folder of the link. The temporary file thus lies in the real file's
    // folder, and the final rename stays within one file system.
    const std::u16string temporary = ce::TemporaryPathBeside(u"\\sync\\Again.txt");
    ASSERT_TRUE(temporary.starts_with(u"\\data\\book.txt."));
    ce::HANDLE file = open(temporary.c_str(), ce::GENERIC_WRITE, ce::CREATE_ALWAYS);
    ASSERT_TRUE(write(file, "new"));
    ASSERT_TRUE(ce::FlushFileBuffers(file));
    ASSERT_TRUE(ce::CloseHandle(file));
    // The target is still named by its link. Renaming onto that name directly would replace the
    // link and leave the old content in data.
    EXPECT_TRUE(ce::MoveFileExW(temporary.c_str(), u"\\sync\\Again.txt",
                                ce::MOVEFILE_REPLACE_EXISTING | ce::MOVEFILE_WRITE_THROUGH));

    EXPECT_TRUE(std::filesystem::is_symlink(host("sync/Odovo.txt")));
    EXPECT_TRUE(std::filesystem::is_symlink(host("sync/Again.txt")));
    EXPECT_EQ(get("sync/Again.txt"), "new");
    EXPECT_EQ(get("data/book.txt"), "new");
    EXPECT_EQ(permissions(host("data/book.txt")), 0600u);
    EXPECT_FALSE(exists("data/book.txt.tmp"));
}

TEST_F(MoveFiles, ALoopOfLinksIsReported) {
    std::filesystem::create_symlink("b", host("a"));
    std::filesystem::create_symlink("a", host("b"));
    put("tmp", "new");
    // The links point at each other, so there is no file to replace. The move must end with an
    // error and keep the source, which holds the new content.
    EXPECT_FALSE(ce::MoveFileExW(u"tmp", u"a", ce::MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(get("tmp"), "new");
}

}  // namespace
