#include "object_store_fixture.h"

namespace {

using FaultInjection = ObjectStore;

TEST_F(FaultInjection, TheNthWriteFailsAndBreaksTheHandle) {
    ce::InjectFileFault(ce::FileFault::Write, 2);
    ce::HANDLE file = open(u"tmp", ce::GENERIC_WRITE, ce::CREATE_ALWAYS);
    EXPECT_TRUE(write(file, "first"));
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
    ce::SetLastError(0);
    EXPECT_FALSE(ce::CloseHandle(file));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_DISK_FULL);
}

TEST_F(FaultInjection, AFailedCloseStillReleasesTheHandle) {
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
    ce::InjectFileFault(ce::FileFault::Write, 3);
    EXPECT_TRUE(ce::FlushFileBuffers(file));  // other kinds do not count
    EXPECT_TRUE(write(file, "b"));
    EXPECT_TRUE(write(file, "c"));
    EXPECT_FALSE(write(file, "d"));
    EXPECT_FALSE(ce::CloseHandle(file));
    EXPECT_EQ(get("tmp"), "a");  // what a broken handle still buffered is lost, as the close said
}

}  // namespace
