// Saving must never lose the logbook: every failure in turn leaves the old file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "logbook/logbook_reader.h"
#include "logbook/logbook_writer.h"
#include "logbook_fixture.h"
#include "platform/files/fault_injection.h"
#include "platform/files/files.h"

namespace odovo {
namespace {

using testing::RecordingPrompts;
using testing::TemporaryStore;

const std::string kOld =
    "0000/00/00,km,\x80,liter,gas\r\n"
    "2003/04/03,001000,40.00,38.00,gas\r\n"
    "2003/04/13,001500,41.00,39.00,gas\r\n"
    "2003/04/23,002000,42.00,40.00,gas\r\n";

class SaveFaults : public testing::LogbookFixture {
protected:
    void SetUp() override {
        LogbookFixture::SetUp();
        load(kOld);
        state.logbook.unlink(state.logbook.head);  // the change that the save must store
    }
    void TearDown() override { ce::ResetFileFaults(); }

    void expectFailedSaveLeftOldLogbook() {
        EXPECT_FALSE(SaveLogbook(state, prompts));
        ce::ResetFileFaults();
        EXPECT_EQ(store.readFile("Odovo.txt"), kOld);
        EXPECT_EQ(store.fileNames(), std::vector<std::string>{"Odovo.txt"});
        EXPECT_EQ(prompts.accessErrors, std::vector<std::u16string>{u"Error with database access!"});
    }
};

TEST_F(SaveFaults, EachFailingStepLeavesTheOldLogbook) {
    struct Fault {
        ce::FileFault kind;
        int nth;
    };
    // Three writes: the header line and two entry lines.
    const Fault faults[] = {{ce::FileFault::Create, 1}, {ce::FileFault::Write, 1},
                            {ce::FileFault::Write, 2},  {ce::FileFault::Write, 3},
                            {ce::FileFault::Flush, 1},  {ce::FileFault::Close, 1},
                            {ce::FileFault::Rename, 1}};
    for (const Fault& fault : faults) {
        SCOPED_TRACE("fault kind " + std::to_string(static_cast<int>(fault.kind)) + " call " +
                     std::to_string(fault.nth));
        prompts.accessErrors.clear();
        ce::InjectFileFault(fault.kind, fault.nth);
        expectFailedSaveLeftOldLogbook();
    }
    // Without a fault the same save stores the change.
    prompts.accessErrors.clear();
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_TRUE(prompts.accessErrors.empty());
    EXPECT_EQ(store.readFile("Odovo.txt"), kOld.substr(0, 28) + kOld.substr(63));
}

TEST_F(SaveFaults, DiskFullDuringWriteFails) {
    ce::InjectFileFault(ce::FileFault::Write, 2, ce::ERROR_DISK_FULL);
    expectFailedSaveLeftOldLogbook();
}

TEST_F(SaveFaults, LeftoverTemporaryFileIsReplaced) {
    store.writeFile("Odovo.txt.tmp", "stale");
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.fileNames(), std::vector<std::string>{"Odovo.txt"});
}

TEST_F(SaveFaults, LeftoverTemporaryLinkIsNeverWrittenThrough) {
    namespace fs = std::filesystem;
    store.writeFile("elsewhere.txt", "keep me");
    fs::create_symlink("elsewhere.txt", store.hostPath("Odovo.txt.tmp"));
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.readFile("elsewhere.txt"), "keep me");
    EXPECT_EQ(store.readFile("Odovo.txt"), kOld.substr(0, 28) + kOld.substr(63));
    EXPECT_EQ(store.fileNames(), (std::vector<std::string>{"Odovo.txt", "elsewhere.txt"}));
}

TEST_F(SaveFaults, ReplacedLogbookKeepsItsPermissions) {
    namespace fs = std::filesystem;
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(store.hostPath("Odovo.txt"), mode);
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(fs::status(store.hostPath("Odovo.txt")).permissions(), mode);
}

TEST_F(SaveFaults, LogbookBehindASymbolicLinkIsReplacedWhereTheLinkPoints) {
    namespace fs = std::filesystem;
    fs::create_directory(store.hostPath("sync"));
    fs::rename(store.hostPath("Odovo.txt"), store.hostPath("sync/Odovo.txt"));
    fs::create_symlink("sync/Odovo.txt", store.hostPath("Odovo.txt"));
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(store.hostPath("Odovo.txt"))));
    EXPECT_EQ(store.readFile("sync/Odovo.txt"), kOld.substr(0, 28) + kOld.substr(63));
    EXPECT_EQ(store.fileNames(), (std::vector<std::string>{"Odovo.txt", "sync"}));
}

// The first run never leaves a logbook without its header line behind.
TEST(FirstRunFaults, FailedHeaderWriteRemovesTheNewFile) {
    testing::registerStrings();
    for (ce::FileFault kind : {ce::FileFault::Write, ce::FileFault::Flush, ce::FileFault::Close}) {
        TemporaryStore store;
        LogbookState state;
        testing::prepareState(state);
        RecordingPrompts prompts;
        ce::InjectFileFault(kind, 1);
        LoadLogbook(state, prompts);
        ce::ResetFileFaults();
        EXPECT_EQ(prompts.accessErrors, std::vector<std::u16string>{u"Error writing database!"});
        EXPECT_TRUE(store.fileNames().empty());
        // The next start asks again.
        LoadLogbook(state, prompts);
        EXPECT_EQ(prompts.setupRuns, 2);
        EXPECT_EQ(store.fileNames(), std::vector<std::string>{"Odovo.txt"});
    }
}

TEST(FirstRunFaults, ExistingFileIsNeverTruncated) {
    // The logbook appears between the check and the creation: CREATE_NEW refuses.
    testing::registerStrings();
    TemporaryStore store;
    LogbookState state;
    testing::prepareState(state);
    struct CreatingPrompts : RecordingPrompts {
        TemporaryStore* store = nullptr;
        bool runSetupDialog(LogbookHeader& header) override {
            store->writeFile("Odovo.txt", "precious");
            return RecordingPrompts::runSetupDialog(header);
        }
    } creating;
    creating.store = &store;
    LoadLogbook(state, creating);
    EXPECT_EQ(store.readFile("Odovo.txt"), "precious");
    EXPECT_EQ(creating.accessErrors, std::vector<std::u16string>{u"Error with database access!"});
    // This run never read that file, so no later save may replace it with its own list.
    auto entry = std::make_unique<LogEntry>();
    entry->category.assign(u"gas");
    state.logbook.append(std::move(entry));
    EXPECT_FALSE(SaveLogbook(state, creating));
    EXPECT_EQ(store.readFile("Odovo.txt"), "precious");
    EXPECT_EQ(store.fileNames(), std::vector<std::string>{"Odovo.txt"});
}

}  // namespace
}  // namespace odovo
