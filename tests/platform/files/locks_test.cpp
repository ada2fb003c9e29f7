// Read-only files, byte-range locks and what an open file tells of itself.
#include <sys/wait.h>
#include <unistd.h>

#include "object_store_fixture.h"

namespace {

using FileLocks = ObjectStore;

// Creates the file when it is missing, so the first of two callers needs no preparation. The share
// mode of 0 does not keep a second open out: the tests hold two handles on one file.
ce::HANDLE openReadWrite(const char16_t* path) {
    return ce::CreateFileW(path, ce::GENERIC_READ | ce::GENERIC_WRITE, 0, nullptr, ce::OPEN_ALWAYS,
                           ce::FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Fails at once on a conflict. Without that flag the call would wait for the holder, and a test
// that holds both handles would hang.
bool lockWhole(ce::HANDLE file) {
    ce::OVERLAPPED whole;
    return ce::LockFileEx(file, ce::LOCKFILE_EXCLUSIVE_LOCK | ce::LOCKFILE_FAIL_IMMEDIATELY, 0, 0xFFFFFFFFu,
                          0xFFFFFFFFu, &whole);
}

// Without write permission for its owner a file is read-only, as on the device: the host
// would let the folder's owner (or the administrator) replace or remove it anyway.
TEST_F(FileLocks, AFileItsOwnerMayNotWriteIsReadOnly) {
    put("book.txt", "old");
    put("new.txt", "new");
    ::chmod(host("book.txt").c_str(), 0444);
    EXPECT_EQ(ce::GetFileAttributesW(u"book.txt"), ce::FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(ce::CreateFileW(u"book.txt", ce::GENERIC_WRITE, 0, nullptr, ce::OPEN_EXISTING, 0, nullptr),
              ce::INVALID_HANDLE_VALUE);
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_ACCESS_DENIED);
    // The source may be written and the folder too; the read-only target alone makes the
    // replacement fail.
    EXPECT_FALSE(ce::MoveFileExW(u"new.txt", u"book.txt", ce::MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_ACCESS_DENIED);
    EXPECT_FALSE(ce::DeleteFileW(u"book.txt"));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_ACCESS_DENIED);
    EXPECT_EQ(get("book.txt"), "old");
    // Others' missing write permission is no read-only attribute.
    ::chmod(host("book.txt").c_str(), 0644);
    EXPECT_EQ(ce::GetFileAttributesW(u"book.txt"), ce::FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileLocks, TwoHandlesConflictAndACloseReleases) {
    ce::HANDLE first = openReadWrite(u"lock");
    ce::HANDLE second = openReadWrite(u"lock");
    ASSERT_TRUE(lockWhole(first));
    EXPECT_FALSE(lockWhole(second));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_LOCK_VIOLATION);
    // Closes without unlocking first, so the success of the next lock shows that the close
    // released the range.
    ASSERT_TRUE(ce::CloseHandle(first));
    EXPECT_TRUE(lockWhole(second));
    ce::OVERLAPPED whole;
    // Unlocks the same range that lockWhole took.
    EXPECT_TRUE(ce::UnlockFileEx(second, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, &whole));
    EXPECT_TRUE(ce::CloseHandle(second));
}

// A lock held by a program that ended without a word is free again.
TEST_F(FileLocks, TheEndOfTheHolderReleasesItsLock) {
    // The pipe tells the parent when the child has tried for the lock; without it the parent could
    // lock first and the check below would fail by chance.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // Opened after the fork, so the lock belongs to a handle that the parent does not share.
        const bool locked = lockWhole(openReadWrite(u"lock"));
        (void)!::write(ready[1], locked ? "y" : "n", 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    // Waits here until the child has answered, with y if it holds the lock.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    ce::HANDLE file = openReadWrite(u"lock");
    EXPECT_FALSE(lockWhole(file));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The wait before this matters: a signal is sent before the child is gone, and the lock is
    // free for certain once the child has been reaped.
    EXPECT_TRUE(lockWhole(file));
    ce::CloseHandle(file);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(FileLocks, AnOpenFileTellsItsIdentitySizeAndTime) {
    ce::HANDLE file = openReadWrite(u"book.txt");
    ce::DWORD written = 0;
    ASSERT_TRUE(ce::WriteFile(file, "12345", 5, &written, nullptr));
    ce::BY_HANDLE_FILE_INFORMATION information;
    ASSERT_TRUE(ce::GetFileInformationByHandle(file, &information));
    EXPECT_EQ(information.nFileSizeLow, 5u);  // the buffered bytes count
    struct stat host_info {};
    // Asked before the close, so that nothing the close might write can change the time being
    // compared.
    ASSERT_EQ(::stat(host("book.txt").c_str(), &host_info), 0);
    // The low half holds the lower 32 bits of the inode number, hence the narrowing cast.
    EXPECT_EQ(information.nFileIndexLow, static_cast<ce::DWORD>(host_info.st_ino));
    const std::uint64_t time = (std::uint64_t{information.ftLastWriteTime.dwHighDateTime} << 32) |
                               information.ftLastWriteTime.dwLowDateTime;
    // File times count steps of 100 nanoseconds from 1601, and the constant is the distance from
    // there to 1970. A second adds 10000000 steps, and 250 nanoseconds add 2, the rest being
    // dropped.
    EXPECT_EQ(time, 116444736000000000ull + static_cast<std::uint64_t>(host_info.st_mtim.tv_sec) * 10000000ull +
                        static_cast<std::uint64_t>(host_info.st_mtim.tv_nsec) / 100);
    ce::CloseHandle(file);
}

}  // namespace
