// The program's changes to a logbook that other writers share: the lock, the check before
// each save that the file is the one last read or written, the reload and reapply, and the
// files that only look like the logbook the program writes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "logbook/file_identity.h"
#include "logbook/store_change.h"
#include "logbook/writer_lock.h"
#include "logbook_fixture.h"
#include "platform/files/fault_injection.h"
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

// The load takes the file's identity as it reads; whatever the file's lines look like, a
// logbook that nobody changed is stored without a word and nothing of it is lost.
TEST_F(StoreChange, ALogbookNobodyChangedIsStoredWithoutAWord) {
    struct Shape {
        const char* name;
        std::string bytes;
    };
    const std::string longLine = "2003/04/05,001200,1.00,0.00,wash " + std::string(400, 'x') + "\r\n";
    const Shape cases[] = {
        {"as the writer makes it", kHeader + kFirst + kSecond},
        {"a line longer than the line buffer", kHeader + kFirst + longLine + kSecond},
        {"byte-order marks and bare line feeds", "\xEF\xBB\xBF" + kHeader.substr(0, kHeader.size() - 2) + "\n" + kFirst},
        {"a last line without its line end", kHeader + kFirst + kSecond.substr(0, kSecond.size() - 2)},
    };
    for (const Shape& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.accessErrors.clear();
        load(c.bytes);
        ASSERT_TRUE(state.fileSeen.known);
        EXPECT_EQ(state.fileSeen, identifyFile(state.logbookPath.c_str()).identity);
        ASSERT_TRUE(storeNewEntry(state, prompts, typedEntry()).has_value());
        EXPECT_TRUE(prompts.accessErrors.empty());
    }
}

// The hash is of the bytes alone: the same however they come in parts, and another for
// any byte changed, added or taken away.
TEST(ContentHashTest, TellsBytesApartHoweverTheyAreCut) {
    std::string bytes;
    for (int i = 0; i < 301; ++i) bytes.push_back(static_cast<char>((i * 131) % 251));
    const auto whole = [](const std::string& text) {
        ContentHash hash;
        hash.add(text.data(), text.size());
        return hash.value();
    };
    for (std::size_t part : {1u, 3u, 7u, 8u, 31u, 32u, 33u, 64u, 100u}) {
        SCOPED_TRACE(part);
        ContentHash cut;
        for (std::size_t at = 0; at < bytes.size(); at += part) cut.add(bytes.data() + at, std::min(part, bytes.size() - at));
        EXPECT_EQ(cut.value(), whole(bytes));
    }
    std::string changed = bytes;
    changed[200] ^= 1;
    EXPECT_NE(whole(changed), whole(bytes));
    EXPECT_NE(whole(bytes + '\0'), whole(bytes));
    EXPECT_NE(whole(bytes.substr(1)), whole(bytes));
    EXPECT_NE(whole(std::string(32, '\0')), whole(std::string(31, '\0')));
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

// A writer that stores again finds its own record in the lock file and leaves it as it is:
// only the logbook is synced, and another writer kept waiting still learns who holds it.
TEST_F(StoreChange, AStoreAfterTheFirstLeavesTheLockRecordAlone) {
    load(kHeader + kFirst);
    ASSERT_TRUE(storeNewEntry(state, prompts, typedEntry()).has_value());
    std::vector<std::string> synced;
    ce::ObserveFileOperations([&](const ce::FileOperation& op) {
        if (op.kind == ce::FileOperation::Kind::Sync) synced.push_back(fs::path(op.path).filename().string());
    });
    ASSERT_TRUE(storeRemoval(state, prompts, state.logbook.tail));
    ce::ResetFileFaults();
    EXPECT_EQ(std::count_if(synced.begin(), synced.end(), [](const std::string& name) { return name.ends_with(".lock"); }), 0);
    EXPECT_FALSE(synced.empty());

    const WriterLockScope held(state.writerLock, state.logbookPath.view(), state.writerName.view());
    ASSERT_EQ(held.outcome(), WriterLock::Outcome::Held);
    WriterLock other;
    EXPECT_EQ(other.acquire(u"\\Odovo.txt", u"odovo-import", std::chrono::milliseconds(0)), WriterLock::Outcome::Busy);
    EXPECT_NE(other.holder().find(u"process"), std::u16string::npos) << std::string(ce::toUtf8(other.holder()));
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
