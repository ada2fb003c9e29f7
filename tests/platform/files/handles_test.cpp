/*
 * Drives file handles through opening, reading, writing, flushing and closing, and compares what
 * the calls report with the host files beneath them. The tests plant and inspect host files with
 * the fixture's put and get while working on the same names through open, write and the ce calls,
 * so a difference between the two views shows what a handle still buffers. One fixture makes the
 * host's writes fail, to show at which call a buffered error comes out. The last group checks
 * which kinds of file are refused and what permissions a new file gets. The last error is read
 * right after the call under test, before another call can replace it.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>

#include "object_store_fixture.h"
#include "platform/files/fault_injection.h"

namespace {

using FileHandles = ObjectStore;

// Collects the file in pieces until a read delivers no byte, which is how the end shows itself.
// The count starts at zero on every pass, so a failed read that leaves it untouched also ends the
// loop instead of repeating the last piece.
std::string readAll(ce::HANDLE file, ce::DWORD chunk) {
    std::string out;
    std::string buffer(chunk, '\0');
    for (;;) {
        ce::DWORD got = 0;
        EXPECT_TRUE(ce::ReadFile(file, buffer.data(), chunk, &got, nullptr));
        if (got == 0) return out;
        // Takes just the bytes delivered, because the buffer keeps its full size: 196625 bytes
        // read with a chunk of 200000 leave 3375 bytes behind them that are not the file's.
        out.append(buffer, 0, got);
    }
}

// The first term repeats after 256 bytes, so the second shifts it by one every 251 bytes. Byte 0
// is 0, byte 256 is 1 and byte 65536 is 5, so a block that is delivered twice, skipped or swapped
// shows up in the comparison.
std::string pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    return bytes;
}

// Takes the creation dispositions through existing and missing names. The last error is part of
// the result even when the open succeeds, so it is checked in both cases.
TEST_F(FileHandles, Dispositions) {
    put("book", "content");
    // CREATE_NEW never truncates an existing file.
    EXPECT_EQ(open(u"book", ce::GENERIC_WRITE, ce::CREATE_NEW), ce::INVALID_HANDLE_VALUE);
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_FILE_EXISTS);
    EXPECT_EQ(get("book"), "content");

    ce::HANDLE file = open(u"book", ce::GENERIC_READ, ce::OPEN_ALWAYS);
    ASSERT_NE(file, ce::INVALID_HANDLE_VALUE);
    // Success with this code tells the caller that the file was there before, while ERROR_SUCCESS
    // further down stands for a file just made.
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(ce::CloseHandle(file));
    EXPECT_EQ(get("book"), "content");

    // Reports the same code as OPEN_ALWAYS although the old content is gone, so the code alone
    // does not say whether the content survived.
    file = open(u"book", ce::GENERIC_WRITE, ce::CREATE_ALWAYS);
    ASSERT_NE(file, ce::INVALID_HANDLE_VALUE);
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(ce::CloseHandle(file));
    EXPECT_EQ(get("book"), "");

    file = open(u"new", ce::GENERIC_WRITE, ce::CREATE_NEW);
    ASSERT_NE(file, ce::INVALID_HANDLE_VALUE);
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_SUCCESS);
    EXPECT_TRUE(write(file, "abc"));
    EXPECT_TRUE(ce::CloseHandle(file));
    EXPECT_EQ(get("new"), "abc");

    file = open(u"new", ce::GENERIC_WRITE, ce::TRUNCATE_EXISTING);
    ASSERT_NE(file, ce::INVALID_HANDLE_VALUE);
    EXPECT_TRUE(ce::CloseHandle(file));
    EXPECT_EQ(get("new"), "");
    // Truncating changes the file, so asking for it with read access is a contradiction in the
    // arguments and not a matter of permission.
    EXPECT_EQ(open(u"new", ce::GENERIC_READ, ce::TRUNCATE_EXISTING), ce::INVALID_HANDLE_VALUE);
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(open(u"new", ce::GENERIC_READ, 99), ce::INVALID_HANDLE_VALUE);

    EXPECT_EQ(open(u"missing", ce::GENERIC_READ, ce::OPEN_EXISTING), ce::INVALID_HANDLE_VALUE);
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_FILE_NOT_FOUND);
    // A failed truncation must not leave an empty file behind, hence the look at the host
    // afterwards.
    EXPECT_EQ(open(u"missing", ce::GENERIC_WRITE, ce::TRUNCATE_EXISTING), ce::INVALID_HANDLE_VALUE);
    EXPECT_FALSE(exists("missing"));
    // A missing folder has a code of its own: a caller can tell it from a missing file, which
    // CREATE_ALWAYS would simply have created.
    EXPECT_EQ(open(u"\\no folder\\book", ce::GENERIC_WRITE, ce::CREATE_ALWAYS), ce::INVALID_HANDLE_VALUE);
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_PATH_NOT_FOUND);
    std::filesystem::create_directory(host("folder"));
    // The name exists, so the answer is a refusal and not that nothing was found.
    EXPECT_EQ(open(u"folder", ce::GENERIC_READ, ce::OPEN_EXISTING), ce::INVALID_HANDLE_VALUE);
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_ACCESS_DENIED);
}

TEST_F(FileHandles, ByteByByteReadsDeliverTheWholeFile) {
    // 196625 bytes: the 17 beyond three times 65536 make the last piece a short one.
    const std::string bytes = pattern(3 * 65536 + 17);  // crosses several buffer refills
    put("big", bytes);
    ce::HANDLE file = open(u"big", ce::GENERIC_READ, ce::OPEN_EXISTING);
    ASSERT_NE(file, ce::INVALID_HANDLE_VALUE);
    EXPECT_EQ(readAll(file, 1), bytes);
    // Preset to a wrong value, so that the zero below must come from the call itself.
    ce::DWORD got = 99;
    char byte = 0;
    EXPECT_TRUE(ce::ReadFile(file, &byte, 1, &got, nullptr));  // the end: success with no byte
    EXPECT_EQ(got, 0u);
    EXPECT_TRUE(ce::CloseHandle(file));

    // 7 does not divide 65536, so some reads straddle such a boundary; 65536 meets it exactly;
    // 200000 asks for more than the whole file holds.
    for (ce::DWORD chunk : {7u, 65536u, 200000u}) {
        file = open(u"big", ce::GENERIC_READ, ce::OPEN_EXISTING);
        EXPECT_EQ(readAll(file, chunk), bytes) << chunk;
        EXPECT_TRUE(ce::CloseHandle(file));
    }
}

TEST_F(FileHandles, ReadsAreServedFromTheReadAhead) {
    put("book", "abcdef");
    ce::HANDLE file = open(u"book", ce::GENERIC_READ, ce::OPEN_EXISTING);
    char byte = 0;
    ce::DWORD got = 0;
    ASSERT_TRUE(ce::ReadFile(file, &byte, 1, &got, nullptr));
    // The new content is as long as the old, so a read that went to the file now would return an X
    // at offset 1 and not the end.
    put("book", "XXXXXX");  // rewrites the same file in place
    ASSERT_TRUE(ce::ReadFile(file, &byte, 1, &got, nullptr));
    EXPECT_EQ(byte, 'b');  // the first read fetched the rest already
    EXPECT_TRUE(ce::CloseHandle(file));
}

TEST_F(FileHandles, WritesAreBufferedUntilFlushOrClose) {
    ce::HANDLE file = open(u"out", ce::GENERIC_WRITE, ce::CREATE_ALWAYS);
    const std::string bytes = pattern(150000);
    for (std::size_t i = 0; i < bytes.size(); i += 1000) ASSERT_TRUE(write(file, bytes.substr(i, 1000)));
    // Asks for less and not for nothing, since 150000 bytes are more than the buffer takes and
    // part of them may have gone out already.
    EXPECT_LT(get("out").size(), bytes.size());
    EXPECT_TRUE(ce::FlushFileBuffers(file));
    EXPECT_EQ(get("out"), bytes);
    EXPECT_TRUE(write(file, "tail"));
    // An empty write succeeds and adds nothing, so the tail stays the last thing in the file.
    EXPECT_TRUE(write(file, ""));
    // There is no flush after the tail: the close itself has to bring it to the file.
    EXPECT_TRUE(ce::CloseHandle(file));
    EXPECT_EQ(get("out"), bytes + "tail");
}

TEST_F(FileHandles, AWriteBackHandsTheBufferToTheFileAndChangesNothingElse) {
    ce::HANDLE file = open(u"out", ce::GENERIC_WRITE, ce::CREATE_ALWAYS);
    ASSERT_TRUE(write(file, "head"));
    // The write reported success, yet the host file is still empty: the four bytes are in the
    // buffer.
    EXPECT_EQ(get("out"), "");
    // A range of length zero still hands over everything buffered, so the range does not select
    // which buffered bytes go out.
    EXPECT_TRUE(ce::BeginWriteBack(file, 0, 0));
    EXPECT_EQ(get("out"), "head");
    ASSERT_TRUE(write(file, "tail"));
    // Ranges of every kind are hints: within, past the end, beyond any offset the host has.
    for (const auto& [offset, length] : {std::pair<std::uint64_t, std::uint64_t>{0, 4}, {4, 1000}, {1ull << 40, 10},
                                         {~0ull, 1}}) {
        // The last pair wraps around when its end is computed, as the largest 64-bit offset plus 1
        // is 0. The call must accept it like the others and leave the content alone.
        EXPECT_TRUE(ce::BeginWriteBack(file, offset, length)) << offset;
    }
    EXPECT_TRUE(ce::FlushFileBuffers(file));
    EXPECT_TRUE(ce::CloseHandle(file));
    EXPECT_EQ(get("out"), "headtail");

    // A closed handle and one without write access fail with different codes, so a caller can tell
    // a stale handle from a wrong one.
    EXPECT_FALSE(ce::BeginWriteBack(file, 0, 0));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_INVALID_HANDLE);
    ce::HANDLE reader = open(u"out", ce::GENERIC_READ, ce::OPEN_EXISTING);
    EXPECT_FALSE(ce::BeginWriteBack(reader, 0, 0));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_ACCESS_DENIED);
    EXPECT_TRUE(ce::CloseHandle(reader));
}

TEST_F(FileHandles, ReadingAndWritingOneHandleKeepsThePosition) {
    put("book", "0123456789");
    ce::HANDLE file = open(u"book", ce::GENERIC_READ | ce::GENERIC_WRITE, ce::OPEN_EXISTING);
    char two[2];
    ce::DWORD got = 0;
    ASSERT_TRUE(ce::ReadFile(file, two, 2, &got, nullptr));
    // The first read may have fetched the whole file ahead, but the position of the handle is 2.
    // The write must land there and cover offsets 2 and 3, so the next read starts at 4 and the
    // file becomes 01ab456789.
    EXPECT_TRUE(write(file, "ab"));
    ASSERT_TRUE(ce::ReadFile(file, two, 2, &got, nullptr));
    EXPECT_EQ(std::string(two, got), "45");
    EXPECT_TRUE(ce::CloseHandle(file));
    EXPECT_EQ(get("book"), "01ab456789");
}

TEST_F(FileHandles, AccessRightsAndStaleHandles) {
    put("book", "x");
    ce::HANDLE reader = open(u"book", ce::GENERIC_READ, ce::OPEN_EXISTING);
    EXPECT_FALSE(write(reader, "y"));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_ACCESS_DENIED);
    // Flushing counts as writing: a handle opened for reading alone fails here even with nothing
    // to flush.
    EXPECT_FALSE(ce::FlushFileBuffers(reader));
    EXPECT_TRUE(ce::CloseHandle(reader));
    EXPECT_FALSE(ce::CloseHandle(reader));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_INVALID_HANDLE);
    char byte;
    // Preset so that the zero below proves that a failed read clears the count, which keeps
    // callers from using bytes that never came.
    ce::DWORD got = 5;
    EXPECT_FALSE(ce::ReadFile(reader, &byte, 1, &got, nullptr));
    EXPECT_EQ(got, 0u);
    EXPECT_FALSE(ce::ReadFile(ce::INVALID_HANDLE_VALUE, &byte, 1, &got, nullptr));
    EXPECT_FALSE(ce::CloseHandle(nullptr));

    ce::HANDLE writer = open(u"book", ce::GENERIC_WRITE, ce::OPEN_EXISTING);
    EXPECT_FALSE(ce::ReadFile(writer, &byte, 1, &got, nullptr));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_ACCESS_DENIED);
    EXPECT_TRUE(ce::CloseHandle(writer));
}

// Closing frees a place that the next open may take. The old handle value must then fail and not
// reach the new file, or a late read would quietly return another file's bytes.
TEST_F(FileHandles, AStaleHandleFailsAfterItsSlotIsReused) {
    put("a", "first");
    put("b", "second");
    ce::HANDLE stale = open(u"a", ce::GENERIC_READ, ce::OPEN_EXISTING);
    ASSERT_TRUE(ce::CloseHandle(stale));
    ce::HANDLE live = open(u"b", ce::GENERIC_READ, ce::OPEN_EXISTING);  // takes the freed place
    ASSERT_NE(live, ce::INVALID_HANDLE_VALUE);
    // The two values differ although the place is the same, which is what lets the calls tell them
    // apart.
    EXPECT_NE(live, stale);
    char byte = 0;
    ce::DWORD got = 5;
    for (int i = 0; i < 2; ++i) {  // before and after the live handle has read ahead
        EXPECT_FALSE(ce::ReadFile(stale, &byte, 1, &got, nullptr));
        EXPECT_EQ(ce::GetLastError(), ce::ERROR_INVALID_HANDLE);
        EXPECT_EQ(got, 0u);
        ASSERT_TRUE(ce::ReadFile(live, &byte, 1, &got, nullptr));
        // The pass number picks the first two bytes of "second": s, then e. The failed stale read
        // in between must not have moved the live handle's position.
        EXPECT_EQ(byte, "se"[i]);
    }
    EXPECT_FALSE(ce::CloseHandle(stale));
    // The handle is live here, so the missing buffer is what gets reported, unlike the stale reads
    // above.
    EXPECT_FALSE(ce::ReadFile(live, nullptr, 1, &got, nullptr));  // no buffer for the byte
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(ce::CloseHandle(live));
    EXPECT_FALSE(ce::ReadFile(live, &byte, 1, &got, nullptr));
    EXPECT_FALSE(ce::ReadFile(reinterpret_cast<ce::HANDLE>(&byte), &byte, 1, &got, nullptr));  // foreign
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_INVALID_HANDLE);
}

TEST_F(FileHandles, OneByteReadsAfterAWriteSeeIt) {
    put("book", "0123");
    ce::HANDLE file = open(u"book", ce::GENERIC_READ | ce::GENERIC_WRITE, ce::OPEN_EXISTING);
    char byte = 0;
    ce::DWORD got = 0;
    ASSERT_TRUE(ce::ReadFile(file, &byte, 1, &got, nullptr));
    // The read has taken 0 and may have fetched 123 ahead. The write replaces the 1 at offset 1,
    // and the next read must give the 2 at offset 2, not a byte that was fetched for an earlier
    // position.
    EXPECT_TRUE(write(file, "x"));
    ASSERT_TRUE(ce::ReadFile(file, &byte, 1, &got, nullptr));
    EXPECT_EQ(byte, '2');
    EXPECT_TRUE(ce::CloseHandle(file));
    EXPECT_EQ(get("book"), "0x23");
}

// A full disk: every write(2) under the handle fails with "no space", as on a real one.
class FullDisk : public ObjectStore {
protected:
    // The file is made before the fault is set, and the tests open it with OPEN_EXISTING. The
    // fault repeats, so a later attempt to write the same buffer fails as well.
    void SetUp() override {
        ObjectStore::SetUp();
        put("full", "");
        ce::InjectHostError(ce::HostCall::Write, 1, ENOSPC, ce::FaultRepeat::Always);
    }
};

TEST_F(FullDisk, AFailedBufferedWriteSurfacesAtTheClose) {
    ce::HANDLE file = open(u"full", ce::GENERIC_WRITE, ce::OPEN_EXISTING);
    ASSERT_NE(file, ce::INVALID_HANDLE_VALUE);
    // Success means no more than that the buffer took the bytes. The error comes out at the close,
    // so a caller who ignores its result loses the data without notice.
    EXPECT_TRUE(write(file, "small"));  // still in the buffer
    EXPECT_FALSE(ce::CloseHandle(file));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_DISK_FULL);
    EXPECT_FALSE(ce::CloseHandle(file));  // released all the same
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_INVALID_HANDLE);
}

TEST_F(FullDisk, AFailedFlushBreaksTheHandle) {
    ce::HANDLE file = open(u"full", ce::GENERIC_WRITE, ce::OPEN_EXISTING);
    EXPECT_TRUE(write(file, "small"));
    EXPECT_FALSE(ce::FlushFileBuffers(file));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_DISK_FULL);
    // Cleared so that the code after the next write must have been set by that write.
    ce::SetLastError(0);
    // Nine bytes in all would still fit in the buffer, so the refusal comes from the earlier
    // failure that the handle remembers. The flush and the close report it again.
    EXPECT_FALSE(write(file, "more"));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_DISK_FULL);
    EXPECT_FALSE(ce::FlushFileBuffers(file));
    EXPECT_FALSE(ce::CloseHandle(file));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_DISK_FULL);
}

TEST_F(FullDisk, AWriteBackReportsTheFailedBufferedWriteAndTheFlushStillDoes) {
    ce::HANDLE file = open(u"full", ce::GENERIC_WRITE, ce::OPEN_EXISTING);
    EXPECT_TRUE(write(file, "small"));
    // Unlike the range, which is a hint, a failure to write the buffered bytes is reported, and
    // the later flush and close must not hide it.
    EXPECT_FALSE(ce::BeginWriteBack(file, 0, 0));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_DISK_FULL);
    ce::SetLastError(0);
    EXPECT_FALSE(ce::FlushFileBuffers(file));
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_DISK_FULL);
    EXPECT_FALSE(ce::CloseHandle(file));
}

TEST_F(FullDisk, AWriteThatFillsTheBufferFailsAtOnce) {
    ce::HANDLE file = open(u"full", ce::GENERIC_WRITE, ce::OPEN_EXISTING);
    // 40000 bytes fit in the buffer and 80000 do not, so the second write has to go to the host
    // and meets the full disk.
    const std::string chunk(40000, 'x');
    EXPECT_TRUE(write(file, chunk));
    ce::DWORD written = 7;
    // Calls WriteFile directly to see the count, which must drop from the preset 7 to 0 on
    // failure.
    EXPECT_FALSE(ce::WriteFile(file, chunk.data(), static_cast<ce::DWORD>(chunk.size()), &written, nullptr));
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(ce::GetLastError(), ce::ERROR_DISK_FULL);
    EXPECT_FALSE(ce::CloseHandle(file));
}

}  // namespace

namespace {

using OnlyRegularFiles = ObjectStore;

// A FIFO would block open(2) until a writer came, and a device is no logbook: both are
// refused at once, through a link too.
TEST_F(OnlyRegularFiles, FifosAndDevicesAreRefusedWithoutBlocking) {
    ASSERT_EQ(::mkfifo(host("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("fifo", host("link"));
    std::filesystem::create_symlink("/dev/null", host("device"));
    for (const char16_t* path : {u"fifo", u"link", u"device"}) {
        // Both directions matter: opening a FIFO to write waits for a reader just as opening it to
        // read waits for a writer.
        for (ce::DWORD access : {ce::GENERIC_READ, ce::GENERIC_WRITE}) {
            EXPECT_EQ(open(path, access, ce::OPEN_EXISTING), ce::INVALID_HANDLE_VALUE);
            EXPECT_EQ(ce::GetLastError(), ce::ERROR_ACCESS_DENIED);
        }
    }
}

// The object store is one user's: whatever the umask, a new file is its owner's alone.
TEST_F(OnlyRegularFiles, NewFilesAreCreatedForTheOwnerAlone) {
    ::umask(0);
    for (const ce::DWORD flags : {ce::FILE_ATTRIBUTE_TEMPORARY, ce::FILE_ATTRIBUTE_NORMAL}) {
        // CREATE_NEW fails on an existing file, so the second pass needs the first one's file
        // gone. On the first pass there may be nothing to delete, and the result is ignored.
        ce::DeleteFileW(u"new");
        ce::HANDLE file = ce::CreateFileW(u"new", ce::GENERIC_WRITE, 0, nullptr, ce::CREATE_NEW, flags, nullptr);
        ASSERT_NE(file, ce::INVALID_HANDLE_VALUE);
        // With a umask of 0 nothing is masked away, so the narrow permissions must come from the
        // creation itself.
        EXPECT_EQ(std::filesystem::status(host("new")).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_TRUE(ce::CloseHandle(file));
    }
    ::umask(022);
}

}  // namespace
