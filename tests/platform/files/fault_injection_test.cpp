/*
 * Checks how the file calls report failures that are injected on purpose, either at the device's
 * own calls or at the host calls beneath them. A test arms a fault with a call number, runs an
 * ordinary sequence of open, write, flush, close and move, and then looks at the results, the last
 * error and what is left on disk. Because writes are buffered, a host failure shows up at a later
 * call than the write that supplied the bytes. Faults have to be armed before the calls they are
 * to hit, since counting starts at that moment.
 */
#include <cerrno>
#include <filesystem>
#include <vector>

#include "object_store_fixture.h"

namespace {

using FaultInjection = ObjectStore;

TEST_F(FaultInjection, TheNthWriteFailsAndBreaksTheHandle) {
    // The 2 picks the second write, so "first" passes and "second" fails. From then on the write,
    // the flush and the close on this handle all fail, though no further fault is armed.
    ce::InjectFileFault(ce::FileFault::Write, 2);
    ce::HANDLE file = open(u"tmp", ce::GENERIC_WRITE, ce::CREATE_ALWAYS);
    EXPECT_TRUE(write(file, "first"));
    // Starts at 9 so that the 0 checked below must have been stored by the failing call.
    ce::DWORD written = 9;
    EXPECT_FALSE(ce::WriteFile(file, "second", 6, &written, nullptr));
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_WRITE_FAULT);
    EXPECT_FALSE(write(file, "third"));  // the fault fired once, but the handle stays broken
    EXPECT_FALSE(ce::FlushFileBuffers(file));
    EXPECT_FALSE(ce::CloseHandle(file));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_WRITE_FAULT);

    file = open(u"tmp", ce::GENERIC_WRITE, ce::CREATE_ALWAYS);  // a new handle works again
    EXPECT_TRUE(write(file, "ok"));
    EXPECT_TRUE(ce::CloseHandle(file));
    EXPECT_EQ(get("tmp"), "ok");
}

TEST_F(FaultInjection, AFailedFlushIsReportedAgainAtTheClose) {
    ce::InjectFileFault(ce::FileFault::Flush, 1, ce::ERROR_DISK_FULL);
    ce::HANDLE file = open(u"tmp", ce::GENERIC_WRITE, ce::CREATE_ALWAYS);
    EXPECT_TRUE(write(file, "data"));
    EXPECT_FALSE(ce::FlushFileBuffers(file));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_DISK_FULL);
    // Clears the error left by the flush, so the check after the close shows that the close sets
    // it again itself.
    ce::SetLastError(0);
    EXPECT_FALSE(ce::CloseHandle(file));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_DISK_FULL);
}

TEST_F(FaultInjection, AFailedCloseStillReleasesTheHandle) {
    // The first close passes and the second fails. Closing the same handle once more gives
    // ERROR_INVALID_HANDLE, which shows that the failed close had released it. The buffered "lost"
    // did not reach the file, so b is empty.
    ce::InjectFileFault(ce::FileFault::Close, 2);
    ce::HANDLE first = open(u"a", ce::GENERIC_WRITE, ce::CREATE_ALWAYS);
    ce::HANDLE second = open(u"b", ce::GENERIC_WRITE, ce::CREATE_ALWAYS);
    EXPECT_TRUE(write(second, "lost"));
    EXPECT_TRUE(ce::CloseHandle(first));
    EXPECT_FALSE(ce::CloseHandle(second));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_WRITE_FAULT);
    EXPECT_FALSE(ce::CloseHandle(second));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_INVALID_HANDLE);
    EXPECT_EQ(get("b"), "");
}

TEST_F(FaultInjection, AFailedRenameOrDeleteChangesNothing) {
    put("tmp", "new");
    put("book", "old");
    // Faults of different kinds can be armed side by side. Both fire once, so the same move
    // succeeds when it is repeated below.
    ce::InjectFileFault(ce::FileFault::Rename, 1);
    ce::InjectFileFault(ce::FileFault::Delete, 1);
    EXPECT_FALSE(ce::MoveFileExW(u"tmp", u"book", ce::MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_ACCESS_DENIED);
    EXPECT_FALSE(ce::DeleteFileW(u"tmp"));
    EXPECT_EQ(get("book"), "old");
    EXPECT_EQ(get("tmp"), "new");
    EXPECT_TRUE(ce::MoveFileExW(u"tmp", u"book", ce::MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(get("book"), "new");
}

TEST_F(FaultInjection, CreateFaultsAndReset) {
    ce::InjectFileFault(ce::FileFault::Create, 1);
    EXPECT_EQ(open(u"tmp", ce::GENERIC_WRITE, ce::CREATE_ALWAYS), ce::INVALID_HANDLE_VALUE);
    EXPECT_FALSE(exists("tmp"));

    // Without the reset, this fault would hit the first write below.
    ce::InjectFileFault(ce::FileFault::Write, 1);
    ce::ResetFileFaults();
    ce::HANDLE file = open(u"tmp", ce::GENERIC_WRITE, ce::CREATE_ALWAYS);
    ASSERT_NE(file, ce::INVALID_HANDLE_VALUE);
    EXPECT_TRUE(write(file, "x"));
    EXPECT_TRUE(ce::CloseHandle(file));
}

TEST_F(FaultInjection, CountsPerKindFromTheMomentItIsArmed) {
    ce::HANDLE file = open(u"tmp", ce::GENERIC_WRITE, ce::CREATE_ALWAYS);
    EXPECT_TRUE(write(file, "a"));
    // The write of "a" came before the arming and does not count: "b" is 1, "c" is 2 and "d" is 3,
    // which fails. The flush in between has put "a" on disk, while "b" and "c" are still in the
    // buffer.
    ce::InjectFileFault(ce::FileFault::Write, 3);
    EXPECT_TRUE(ce::FlushFileBuffers(file));  // other kinds do not count
    EXPECT_TRUE(write(file, "b"));
    EXPECT_TRUE(write(file, "c"));
    EXPECT_FALSE(write(file, "d"));
    EXPECT_FALSE(ce::CloseHandle(file));
    EXPECT_EQ(get("tmp"), "a");  // what a broken handle still buffered is lost, as the close said
}

}  // namespace

namespace {

using HostFaults = ObjectStore;

TEST_F(HostFaults, AlwaysFailsFromTheNthCallUntilReset) {
    put("book", "x");
    // Deleting a is call 1 and passes. Deleting b and book are calls 2 and 3 and both fail,
    // because Always keeps the fault in force until the reset.
    ce::InjectFileFault(ce::FileFault::Delete, 2, 0, ce::FaultRepeat::Always);
    put("a", "");
    put("b", "");
    EXPECT_TRUE(ce::DeleteFileW(u"a"));
    EXPECT_FALSE(ce::DeleteFileW(u"b"));
    EXPECT_FALSE(ce::DeleteFileW(u"book"));
    EXPECT_TRUE(exists("b") && exists("book"));
    ce::ResetFileFaults();
    EXPECT_TRUE(ce::DeleteFileW(u"b"));
}

// The host's own calls fail where the host would report them: a write(2) of the buffer
// surfaces at the flush, not at the WriteFile that only filled the buffer.
struct HostCase {
    // One row: the host call to fail, the errno it gives, the device error expected from it, and
    // which device calls report it. flushFails covers the close as well, because a failed flush is
    // reported again there.
    const char* name;
    ce::HostCall call;
    int hostError;
    ce::DWORD error;
    bool writeFails, flushFails, moveFails;
    const char* book;  // after the move
};

class HostFaultCases : public ObjectStore, public ::testing::WithParamInterface<HostCase> {};

TEST_P(HostFaultCases, SurfaceAtTheirDeviceCall) {
    const HostCase& c = GetParam();
    put("book", "old");
    // Armed before the open, so the count of 1 means the first call of this kind in the whole
    // sequence.
    ce::InjectHostError(c.call, 1, c.hostError);
    ce::HANDLE file = ce::CreateFileW(u"tmp", ce::GENERIC_WRITE, 0, nullptr, ce::CREATE_NEW,
                                      ce::FILE_ATTRIBUTE_TEMPORARY, nullptr);
    ASSERT_NE(file, ce::INVALID_HANDLE_VALUE);
    EXPECT_EQ(write(file, "new"), !c.writeFails);
    const bool flushed = ce::FlushFileBuffers(file);
    EXPECT_EQ(flushed, !c.flushFails);
    if (!flushed) {
        EXPECT_EQ(ce::GetLastError(), c.error);
    }
    EXPECT_EQ(ce::CloseHandle(file), !c.flushFails);
    // After a failed flush the content is incomplete, so the sequence stops before the move and
    // the row's book is not compared.
    if (c.flushFails) return;
    const bool moved = ce::MoveFileExW(u"tmp", u"book", ce::MOVEFILE_REPLACE_EXISTING | ce::MOVEFILE_WRITE_THROUGH);
    EXPECT_EQ(moved, !c.moveFails);
    if (!moved) {
        EXPECT_EQ(ce::GetLastError(), c.error);
    }
    EXPECT_EQ(get("book"), c.book);
}

// The errno arrives translated: ENOSPC as ERROR_DISK_FULL, EIO as ERROR_WRITE_FAULT, EPERM as
// ERROR_ACCESS_DENIED. No row fails at the write itself. A failed move does not always mean an
// unchanged target: the last row reports an error, yet book already holds "new".
INSTANTIATE_TEST_SUITE_P(
    Calls, HostFaultCases,
    ::testing::Values(
        HostCase{"diskFullAtTheBufferedWrite", ce::HostCall::Write, ENOSPC, ce::ERROR_DISK_FULL, false, true, false, "old"},
        HostCase{"ioErrorAtTheWrite", ce::HostCall::Write, EIO, ce::ERROR_WRITE_FAULT, false, true, false, "old"},
        HostCase{"fsyncFails", ce::HostCall::Sync, EIO, ce::ERROR_WRITE_FAULT, false, true, false, "old"},
        HostCase{"chmodFailsBeforeTheRename", ce::HostCall::Chmod, EPERM, ce::ERROR_ACCESS_DENIED, false, false, true, "old"},
        // The rename has happened; only its sync is reported.
        HostCase{"folderSyncFailsAfterTheRename", ce::HostCall::FolderSync, EIO, ce::ERROR_WRITE_FAULT, false, false, true, "new"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostFaults, AShortWriteGoesOnWithTheRest) {
    // The first host write takes 3 of the 10 bytes, so the other 7 need a further write; the
    // caller sees plain success.
    ce::InjectShortWrite(1, 3);
    ce::HANDLE file = open(u"tmp", ce::GENERIC_WRITE, ce::CREATE_ALWAYS);
    EXPECT_TRUE(write(file, "0123456789"));
    EXPECT_TRUE(ce::CloseHandle(file));
    EXPECT_EQ(get("tmp"), "0123456789");

    // A short write followed by a full disk fails at the close, and says so.
    ce::InjectShortWrite(1, 4);
    // Host write 1 takes 4 bytes, and write 2, for the remaining 6, meets the full disk. WriteFile
    // has succeeded by then, which leaves the close to report it.
    ce::InjectHostError(ce::HostCall::Write, 2, ENOSPC);
    file = open(u"tmp", ce::GENERIC_WRITE, ce::CREATE_ALWAYS);
    EXPECT_TRUE(write(file, "0123456789"));
    EXPECT_FALSE(ce::CloseHandle(file));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_DISK_FULL);
}

TEST_F(HostFaults, TheObserverSeesEveryHostOperationOfAReplacement) {
    put("book", "old");
    std::vector<std::string> seen;
    ce::ObserveFileOperations([&](const ce::FileOperation& op) {
        // An entry reads kind, last part of the path, bytes, as in "1:tmp:new". The kind is the
        // enumerator's number, so reordering that enum changes the expected list.
        seen.push_back(std::to_string(static_cast<int>(op.kind)) + ":" +
                       std::filesystem::path(op.path).filename().string() + ":" + op.bytes);
    });
    ce::HANDLE file = open(u"tmp", ce::GENERIC_WRITE, ce::CREATE_NEW);
    EXPECT_TRUE(write(file, "new"));
    EXPECT_TRUE(ce::FlushFileBuffers(file));
    EXPECT_TRUE(ce::CloseHandle(file));
    EXPECT_TRUE(ce::MoveFileExW(u"tmp", u"book", ce::MOVEFILE_REPLACE_EXISTING | ce::MOVEFILE_WRITE_THROUGH));
    EXPECT_TRUE(ce::DeleteFileW(u"book"));
    const std::string root = root_.filename().string();
    // The order is the point: the new content is written and the handle closed before the move
    // touches anything. The move's entries name the source tmp and then the store's own folder,
    // and the last entry is the deletion of book.
    EXPECT_EQ(seen, (std::vector<std::string>{"0:tmp:", "1:tmp:new", "2:tmp:", "3:tmp:", "6:tmp:", "5:tmp:",
                                              "7:" + root + ":", "4:book:"}));
}

}  // namespace
