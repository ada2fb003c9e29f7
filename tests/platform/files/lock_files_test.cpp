// Lock files in the user's runtime folder: one per file whatever path leads to it, none
// beside the file, and no lock that someone else could have put in the way.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "object_store_fixture.h"

namespace {

namespace fs = std::filesystem;

// Points XDG_RUNTIME_DIR into the test's own root, so that locks do not land in the real runtime
// folder, and puts the variable back afterwards.
class LockFiles : public ObjectStore {
protected:
    void SetUp() override {
        ObjectStore::SetUp();
        const char* before = std::getenv("XDG_RUNTIME_DIR");
        // Copied into a string because the setenv below may invalidate what getenv returned. No
        // value means that the variable was unset, which the teardown restores as such and not as
        // empty.
        if (before != nullptr) runtimeBefore_ = before;
        fs::create_directories(host("run"));
        fs::create_directories(host("data"));
        ::setenv("XDG_RUNTIME_DIR", host("run").c_str(), 1);
    }
    void TearDown() override {
        if (runtimeBefore_) {
            ::setenv("XDG_RUNTIME_DIR", runtimeBefore_->c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
        ObjectStore::TearDown();
    }
    // Worked out anew on every call, so it follows the current environment, root and links. The
    // folder of the book must exist, as there is no path to dereference otherwise.
    fs::path lockOfBook() const { return *ce::LockFilePathOf(u"\\data\\book.txt"); }

    std::optional<std::string> runtimeBefore_;
};

// The lock must depend neither on the identity of the file, which a replacement changes, nor on
// the path of its folder, which a rename or another root changes.
TEST_F(LockFiles, EveryPathToOneFileLeadsToOneLock) {
    put("data/book.txt", "old");
    // Taken once, before any change: the cases below are compared with this path.
    const fs::path lock = lockOfBook();
    EXPECT_EQ(lock.parent_path(), host("run") / "odovo");
    // The other file does not exist, yet it has a lock path, and a different one, in the same
    // folder.
    EXPECT_NE(*ce::LockFilePathOf(u"\\data\\other.txt"), lock);

    struct Case {
        const char* what;
        std::function<void()> change;
        const char16_t* path;
    };
    // The changes add up, so the order matters: the link still stands when the file is replaced,
    // and the last case sets the root back before it renames the folder that had become the root.
    const Case cases[] = {
        {"through a link", [&] { fs::create_symlink("data/book.txt", host("link.txt")); }, u"\\link.txt"},
        {"once replaced", [&] { put("data/new.txt", "new"); fs::rename(host("data/new.txt"), host("data/book.txt")); },
         u"\\data\\book.txt"},
        {"from another root", [&] { ce::SetObjectStoreRoot(host("data")); }, u"\\book.txt"},
        {"once its folder is renamed", [&] { ce::SetObjectStoreRoot(root_); fs::rename(host("data"), host("moved")); },
         u"\\moved\\book.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(ce::LockFilePathOf(c.path), lock);
    }
    // A missing file in an existing folder has a lock path, but a missing folder has none.
    EXPECT_FALSE(ce::LockFilePathOf(u"\\missing\\book.txt").has_value());
}

TEST_F(LockFiles, WithoutAnAbsoluteRuntimeFolderTheLocksLieInTheUsersFolderUnderTmp) {
    const fs::path underTmp = fs::path("/tmp") / ("odovo-" + std::to_string(::geteuid()));
    // The null pointer stands for an unset variable. Its cast gives the list one element type; a
    // bare nullptr beside string literals would not compile.
    for (const char* runtime : {static_cast<const char*>(nullptr), "", "relative/run"}) {
        SCOPED_TRACE(runtime == nullptr ? "unset" : runtime);
        if (runtime == nullptr) {
            ::unsetenv("XDG_RUNTIME_DIR");
        } else {
            ::setenv("XDG_RUNTIME_DIR", runtime, 1);
        }
        EXPECT_EQ(lockOfBook().parent_path(), underTmp);
    }
}

TEST_F(LockFiles, TheLockFileIsMadeTheUsersAloneAndNothingBesideTheFile) {
    put("data/book.txt", "old");
    const ce::HANDLE first = ce::OpenLockFileOf(u"\\data\\book.txt");
    ASSERT_NE(first, ce::INVALID_HANDLE_VALUE);
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_SUCCESS);
    // A second open succeeds and says that the lock file was there. Opening does not lock; the
    // exclusive range lock below does.
    const ce::HANDLE second = ce::OpenLockFileOf(u"\\data\\book.txt");
    ASSERT_NE(second, ce::INVALID_HANDLE_VALUE);
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_ALREADY_EXISTS);
    ce::OVERLAPPED whole;
    constexpr ce::DWORD kNow = ce::LOCKFILE_EXCLUSIVE_LOCK | ce::LOCKFILE_FAIL_IMMEDIATELY;
    // Both halves of the length are at their maximum, so the range covers the whole file.
    EXPECT_TRUE(ce::LockFileEx(first, kNow, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, &whole));
    // Both handles belong to this process, so the lock has to be held per handle and not per
    // process.
    EXPECT_FALSE(ce::LockFileEx(second, kNow, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, &whole));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_LOCK_VIOLATION);
    EXPECT_TRUE(ce::CloseHandle(first));
    EXPECT_TRUE(ce::CloseHandle(second));

    struct stat info {};
    ASSERT_EQ(::stat(lockOfBook().parent_path().c_str(), &info), 0);
    // The mask keeps the set-id and sticky bits too, so a stray one would fail the comparison.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat(lockOfBook().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // The one entry is the book itself: no lock file was put beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(host("data")), fs::directory_iterator()), 1);
}

TEST_F(LockFiles, ALockThatAnotherCouldHavePlacedIsRefused) {
    put("data/book.txt", "old");
    put("elsewhere", "");
    struct Case {
        const char* what;
        std::function<void()> plant;
        ce::DWORD error;  // ERROR_SUCCESS: it opens
    };
    // Each plant puts one obstacle where the lock folder or the lock file belongs. The cases that
    // need the folder create it first, since the loop has just removed it.
    const Case cases[] = {
        {"the runtime folder is a link", [&] { fs::create_directory_symlink(host("data"), host("run/odovo")); },
         ce::ERROR_ACCESS_DENIED},
        {"the lock file is a link",
         [&] { fs::create_directory(host("run/odovo")); fs::create_symlink(host("elsewhere"), lockOfBook()); },
         ce::ERROR_ACCESS_DENIED},
        {"the lock file is a FIFO", [&] { fs::create_directory(host("run/odovo")); ::mkfifo(lockOfBook().c_str(), 0600); },
         ce::ERROR_ACCESS_DENIED},
        // A folder of one's own that others may enter is merely closed to them.
        {"the runtime folder is open to others",
         [&] { fs::create_directory(host("run/odovo")); ::chmod(host("run/odovo").c_str(), 0755); }, ce::ERROR_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes a link itself and not what it points to, so the data folder survives the first
        // case.
        fs::remove_all(host("run/odovo"));
        c.plant();
        const ce::HANDLE lock = ce::OpenLockFileOf(u"\\data\\book.txt");
        if (c.error == ce::ERROR_SUCCESS) {
            EXPECT_NE(lock, ce::INVALID_HANDLE_VALUE);
            EXPECT_TRUE(ce::CloseHandle(lock));
            struct stat info {};
            ASSERT_EQ(::stat(host("run/odovo").c_str(), &info), 0);
            // The folder was planted with 0755, and opening the lock has narrowed it to 0700.
            EXPECT_EQ(info.st_mode & 07777, 0700u);
        } else {
            EXPECT_EQ(lock, ce::INVALID_HANDLE_VALUE);
            EXPECT_EQ(ce::GetLastError(), c.error);
        }
        // Had a planted link been followed, a write would show in this file, or a lock file would
        // stand as a second entry in the data folder.
        EXPECT_EQ(get("elsewhere"), "");
        EXPECT_EQ(std::distance(fs::directory_iterator(host("data")), fs::directory_iterator()), 1);
    }
}

}  // namespace
