// The program's changes to a logbook that other writers share: the lock, the check before
// each save that the file is the one last read or written, the reload and reapply, and the
// files that only look like the logbook the program writes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "logbook/store_change.h"
#include "logbook/writer_lock.h"
#include "logbook_fixture.h"
#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

namespace odovo {
namespace {

namespace fs = std::filesystem;

const std::string kHeader = "0000/00/00,km,\x80,liter,gas\r\n";
const std::string kFirst = "2003/04/03,001000,40.00,38.00,gas\r\n";
const std::string kSecond = "2003/04/13,001500,41.00,39.00,gas\r\n";
const std::string kOutside = "2003/04/20,001800,30.00,28.00,gas\r\n";
const std::string kTyped = "2003/04/23,002000,42.00,40.00,gas\r\n";
constexpr const char16_t* kChanged =
    u"The logbook had changed\r\noutside Odovo. Your change\r\nwas made to the logbook\r\nas it is now.";

std::unique_ptr<LogEntry> typedEntry() {
    auto entry = std::make_unique<LogEntry>();
    entry->date = ce::SYSTEMTIME{2003, 4, 0, 23};
    entry->odometer = 2000;
    entry->price = 42.0f;
    entry->volume = 40.0f;
    entry->category.assign(u"gas");
    return entry;
}

using StoreChange = testing::LogbookFixture;

// Another writer's change between the program's load and its store, however it looks from
// outside: the program's entry goes into the file as it is now, with a word, once.
TEST_F(StoreChange, AChangeFromOutsideIsReadAgainAndKept) {
    struct Outside {
        const char* name;
        std::string bytes;
        bool keepTime;  // the same size and time: only the bytes tell
    };
    const Outside cases[] = {
        {"an entry added", kHeader + kFirst + kOutside + kSecond, false},
        {"rewritten in place at the same size and time", kHeader + kOutside + kSecond, true},
    };
    for (const Outside& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.accessErrors.clear();
        load(kHeader + kFirst + kSecond);
        const auto time = fs::last_write_time(store.hostPath("Odovo.txt"));
        store.writeFile("Odovo.txt", c.bytes);
        if (c.keepTime) fs::last_write_time(store.hostPath("Odovo.txt"), time);

        ASSERT_TRUE(storeNewEntry(state, prompts, typedEntry()).has_value());
        EXPECT_EQ(store.readFile("Odovo.txt"), c.bytes + kTyped);
        EXPECT_EQ(prompts.accessErrors, std::vector<std::u16string>{kChanged});
        EXPECT_EQ(state.logbook.selected, state.logbook.tail);
        // The next store finds the file as this one wrote it, and says nothing.
        prompts.accessErrors.clear();
        ASSERT_TRUE(storeRemoval(state, prompts, state.logbook.tail));
        EXPECT_EQ(store.readFile("Odovo.txt"), c.bytes);
        EXPECT_TRUE(prompts.accessErrors.empty());
    }
}

TEST_F(StoreChange, ADeletionAfterAChangeFromOutsideRemovesTheEntryWhereverItIsNow) {
    load(kHeader + kFirst + kSecond);
    LogEntry* const second = state.logbook.tail;
    store.writeFile("Odovo.txt", kHeader + kFirst + kSecond + kTyped);
    EXPECT_TRUE(storeRemoval(state, prompts, second));
    EXPECT_EQ(store.readFile("Odovo.txt"), kHeader + kFirst + kTyped);
    EXPECT_EQ(prompts.accessErrors, std::vector<std::u16string>{kChanged});

    // Removed outside already: nothing more to do, and nothing else goes.
    LoadLogbook(state, prompts);
    store.writeFile("Odovo.txt", kHeader + kTyped);
    EXPECT_TRUE(storeRemoval(state, prompts, state.logbook.head));
    EXPECT_EQ(store.readFile("Odovo.txt"), kHeader + kTyped);
}

TEST_F(StoreChange, AnotherWritersLockRefusesTheStoreAndNamesTheHolder) {
    load(kHeader + kFirst);
    WriterLock other;
    ASSERT_EQ(other.acquire(u"\\Odovo.txt", u"odovo-import"), WriterLock::Outcome::Held);
    EXPECT_FALSE(storeNewEntry(state, prompts, typedEntry()).has_value());
    EXPECT_EQ(prompts.accessErrors, std::vector<std::u16string>{u"The logbook is in use by\r\nodovo-import, process " +
                                                                std::u16string(ce::fromUtf8(std::to_string(::getpid()))) +
                                                                u".\r\nNothing was stored;\r\nplease try again."});
    EXPECT_EQ(store.readFile("Odovo.txt"), kHeader + kFirst);
    EXPECT_EQ(state.logbook.count, 1);
    // Once it is free, the store goes through and frees it again.
    other.release();
    ASSERT_TRUE(storeNewEntry(state, prompts, typedEntry()).has_value());
    EXPECT_EQ(other.acquire(u"\\Odovo.txt", u"odovo-import", std::chrono::milliseconds(0)), WriterLock::Outcome::Held);
}

// As a PC editor's "Unicode" saves it, either byte order: read as text, and the first
// store keeps the original beside it and says so, once.
TEST_F(StoreChange, AUtf16LogbookIsReadAsTextAndItsOriginalKept) {
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        prompts.accessErrors.clear();
        const std::u16string text = ce::fromCodePage(kHeader + kFirst + kSecond);
        std::string original = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t unit : text) {
            const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
            original += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        load(original);
        ASSERT_EQ(state.logbook.count, 2);
        EXPECT_EQ(state.header.currency.view(), u"\u20AC");

        ASSERT_TRUE(storeNewEntry(state, prompts, typedEntry()).has_value());
        EXPECT_EQ(store.readFile("Odovo.txt"), kHeader + kFirst + kSecond + kTyped);
        EXPECT_EQ(store.readFile("Odovo.txt.utf16"), original);
        EXPECT_EQ(prompts.accessErrors,
                  std::vector<std::u16string>{u"The logbook was Unicode\r\ntext. It is stored as plain\r\ntext from now on; the\r\n"
                                              u"original is kept as Odovo.txt.utf16."});
        ASSERT_TRUE(storeRemoval(state, prompts, state.logbook.tail));
        EXPECT_EQ(prompts.accessErrors.size(), 1u);
        EXPECT_EQ(store.fileNames(), (std::vector<std::string>{"Odovo.txt", "Odovo.txt.utf16"}));
    }
}

// The device cannot replace a read-only file; the host's rename would need only the folder.
TEST_F(StoreChange, AReadOnlyLogbookIsNotReplaced) {
    load(kHeader + kFirst);
    ::chmod(store.hostPath("Odovo.txt").c_str(), 0444);
    EXPECT_FALSE(storeNewEntry(state, prompts, typedEntry()).has_value());
    EXPECT_EQ(prompts.accessErrors, std::vector<std::u16string>{u"Error with database access!"});
    EXPECT_EQ(store.readFile("Odovo.txt"), kHeader + kFirst);
    EXPECT_EQ(state.logbook.count, 1);
    EXPECT_EQ(store.fileNames(), std::vector<std::string>{"Odovo.txt"});
}

}  // namespace
}  // namespace odovo
