// The writers' lock leaves nothing beside the logbook, and clears the lock file that an
// older version kept there once no writer of that version holds it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "logbook/writer_lock.h"
#include "logbook_test_support.h"
#include "platform/files/files.h"
#include "platform/text/utf8.h"

namespace odovo {
namespace {

using odovo::testing::TemporaryStore;

// A record as the older version wrote it: the holder's line padded to 80 bytes.
std::string olderRecord() {
    // The text takes 19 bytes, so the resize adds 60 spaces to reach 79, and the line feed
    // returned after it makes the 80th.
    std::string record = "Odovo, process 4711";
    record.resize(79, ' ');
    return record + '\n';
}

// The lock on the logbook is expected to succeed in all four cases, even while an older writer
// holds the file beside it; the cases differ in whether that file goes or stays.
TEST(WriterLockTest, TheLockBesideTheLogbookOfAnOlderVersionGoesOnceFree) {
    struct Case {
        const char* what;
        std::string content;
        bool heldByOlderWriter;
        bool removed;
    };
    const Case cases[] = {
        {"a free record", olderRecord(), false, true},
        {"a free lock without a record", "", false, true},
        {"a record an older writer holds", olderRecord(), true, false},
        {"a file of someone else's", "my notes\n", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryStore store;
        store.writeFile("Odovo.txt", "0000/00/00,km,EUR,liter,gas\r\n");
        store.writeFile("Odovo.txt.lock", c.content);
        ce::HANDLE older = ce::INVALID_HANDLE_VALUE;
        if (c.heldByOlderWriter) {
            // Share mode 0 and a lock on a range far longer than the record stand in for the older
            // writer at work. The handle must stay open until the checks are done, as closing it
            // would give up the lock.
            older = ce::CreateFileW(u"\\Odovo.txt.lock", ce::GENERIC_READ | ce::GENERIC_WRITE, 0, nullptr,
                                    ce::OPEN_EXISTING, ce::FILE_ATTRIBUTE_NORMAL, nullptr);
            ce::OVERLAPPED whole;
            ASSERT_TRUE(ce::LockFileEx(older, ce::LOCKFILE_EXCLUSIVE_LOCK, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, &whole));
        }
        WriterLock lock;
        ASSERT_EQ(lock.acquire(u"\\Odovo.txt", u"Odovo"), WriterLock::Outcome::Held);
        EXPECT_EQ(store.exists("Odovo.txt.lock"), !c.removed);
        // A file that stays must also keep its bytes, so a record written over it would fail here.
        if (!c.removed) {
            EXPECT_EQ(store.readFile("Odovo.txt.lock"), c.content);
        }
        if (older != ce::INVALID_HANDLE_VALUE) ce::CloseHandle(older);
    }
}

TEST(WriterLockTest, AHeldLockLeavesOnlyTheLogbookInItsFolderAndNamesItsHolder) {
    TemporaryStore store;
    store.writeFile("Odovo.txt", "0000/00/00,km,EUR,liter,gas\r\n");
    WriterLock held;
    ASSERT_EQ(held.acquire(u"\\Odovo.txt", u"odovo-merge"), WriterLock::Outcome::Held);
    EXPECT_EQ(store.fileNames(), std::vector<std::string>{"Odovo.txt"});
    WriterLock waiting;
    // A wait of zero milliseconds makes the second try answer at once. Both locks live in this
    // process, so they exclude each other per object, and the holder's process number is the
    // test's own.
    EXPECT_EQ(waiting.acquire(u"\\Odovo.txt", u"Odovo", std::chrono::milliseconds(0)), WriterLock::Outcome::Busy);
    EXPECT_EQ(waiting.holder(), u"odovo-merge, process " + ce::fromUtf8(std::to_string(ce::GetCurrentProcessId())));
}

}  // namespace
}  // namespace odovo
