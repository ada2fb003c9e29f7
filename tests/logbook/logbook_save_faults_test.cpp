// Saving must never lose the logbook: every failure in turn leaves the old file as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "logbook/logbook_reader.h"
#include "logbook/logbook_writer.h"
#include "logbook_fixture.h"
#include "platform/files/fault_injection.h"
#include "platform/files/files.h"

namespace odovo {
namespace {

using testing::RecordingPrompts;
using testing::TemporaryStore;

const std::string kHeader = "0000/00/00,km,\x80,liter,gas\r\n";

// The lines of a logbook long enough for a save to write it in several parts, so that a
// write can fail part way through; from the entry first on.
std::string entryLines(int first) {
    std::string lines;
    char line[64];
    for (int i = first; i < 20000; ++i) {
        std::snprintf(line, sizeof line, "%04d/%02d/%02d,%06d,40.00,38.00,gas\r\n", 2003 + i / 336, i / 28 % 12 + 1,
                      i % 28 + 1, 1000 + 500 * i);
        lines += line;
    }
    return lines;
}

const std::string kOld = kHeader + entryLines(0);
// The old logbook without its first entry, the change that the saves store.
const std::string kSaved = kHeader + entryLines(1);

const std::string kTemporary = testing::temporaryNameOf("Odovo.txt");

class SaveFaults : public testing::LogbookFixture {
protected:
    void SetUp() override {
        LogbookFixture::SetUp();
        load(kOld);
        state.logbook.unlink(state.logbook.head);  // the change that the save must store
        // Held as a tool holds it, so that the faults fall on the save's own calls.
        ASSERT_EQ(state.writerLock.acquire(u"\\Odovo.txt", u"test"), WriterLock::Outcome::Held);
    }
    void TearDown() override { ce::ResetFileFaults(); }

    // The caller arms the fault first and hands over an empty accessErrors, because exactly one
    // message is expected. The exact list of names also proves that the failed save removed its
    // temporary file.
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
    // The first write, one after part of the logbook was written, and the last one.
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
    // Without a fault the same save stores the change, in the three writes that the
    // faults fell on.
    prompts.accessErrors.clear();
    int writes = 0;
    ce::ObserveFileOperations([&](const ce::FileOperation& op) { writes += op.kind == ce::FileOperation::Kind::Write; });
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(writes, 3);
    EXPECT_TRUE(prompts.accessErrors.empty());
    EXPECT_EQ(store.readFile("Odovo.txt"), kSaved);
}

// Write 2 is the first entry line, so the header is already written when the disk fills up. The
// explicit error code must lead to the same message and clean-up as the default one.
TEST_F(SaveFaults, DiskFullDuringWriteFails) {
    ce::InjectFileFault(ce::FileFault::Write, 2, ce::ERROR_DISK_FULL);
    expectFailedSaveLeftOldLogbook();
}

TEST_F(SaveFaults, LeftoverTemporaryFileIsReplaced) {
    store.writeFile(kTemporary, "stale");
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.fileNames(), std::vector<std::string>{"Odovo.txt"});
}

TEST_F(SaveFaults, LeftoverTemporaryLinkIsNeverWrittenThrough) {
    namespace fs = std::filesystem;
    store.writeFile("elsewhere.txt", "keep me");
    fs::create_symlink("elsewhere.txt", store.hostPath(kTemporary));
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.readFile("elsewhere.txt"), "keep me");
    EXPECT_EQ(store.readFile("Odovo.txt"), kSaved);
    EXPECT_EQ(store.fileNames(), (std::vector<std::string>{"Odovo.txt", "elsewhere.txt"}));
}

TEST_F(SaveFaults, ReplacedLogbookKeepsItsPermissions) {
    namespace fs = std::filesystem;
    // This is mode 0640. The group bit is the telling one: the temporary file is written as 0600,
    // so the bit survives only if the save carries the old mode over to the new file.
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
    EXPECT_EQ(store.readFile("sync/Odovo.txt"), kSaved);
    EXPECT_EQ(store.fileNames(), (std::vector<std::string>{"Odovo.txt", "sync"}));
}

// Every fault of a save, alone or with others, at the device calls or at the host's calls
// under them: the file on disk, the message, and the next clean save.
struct Arm {
    // Device counts the calls of the emulated file functions, Host the system calls below them,
    // and Short makes a host write take only part of its bytes.
    enum Level { Device, Host, Short } level;
    int kind;  // a FileFault or a HostCall
    // Counted from 1, separately for each kind of call.
    int nth;
    // For Short this is no error code: arm() passes it on as the byte count, so {Short, 0, 1, 10}
    // cuts the first write to 10 bytes and ignores kind.
    int error = 0;  // 0: the usual one; an errno for host calls
    ce::FaultRepeat repeat = ce::FaultRepeat::Once;
};

struct SaveFaultCase {
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique and consist of letters and digits.
    const char* name;
    std::vector<Arm> arms;
    bool leftover;         // a temporary file of an interrupted save lies beside the logbook
    bool stored;           // the result of the save, and whether the file holds the new content
    // Exactly one message is expected in each case, even when the save succeeds.
    const char16_t* message;
    bool temporaryRemains;  // after the failed save
};

void arm(const Arm& a) {
    switch (a.level) {
        case Arm::Device:
            ce::InjectFileFault(static_cast<ce::FileFault>(a.kind), a.nth, static_cast<ce::DWORD>(a.error), a.repeat);
            break;
        case Arm::Host: ce::InjectHostError(static_cast<ce::HostCall>(a.kind), a.nth, a.error, a.repeat); break;
        case Arm::Short: ce::InjectShortWrite(a.nth, static_cast<std::size_t>(a.error)); break;
    }
}

// Arm keeps its kind as a plain int so that one field can hold values of either enum. The number
// alone does not tell which enum it came from; only level does.
constexpr int kCreate = static_cast<int>(ce::FileFault::Create), kWrite = static_cast<int>(ce::FileFault::Write),
              kFlush = static_cast<int>(ce::FileFault::Flush), kClose = static_cast<int>(ce::FileFault::Close),
              kDelete = static_cast<int>(ce::FileFault::Delete), kRename = static_cast<int>(ce::FileFault::Rename);
constexpr int kHostWrite = static_cast<int>(ce::HostCall::Write), kHostSync = static_cast<int>(ce::HostCall::Sync),
              kHostChmod = static_cast<int>(ce::HostCall::Chmod), kFolderSync = static_cast<int>(ce::HostCall::FolderSync);
constexpr const char16_t* kAccess = u"Error with database access!";
// Goes with a save that returns true: the rename is done, but syncing the folder failed.
constexpr const char16_t* kNotSynced = u"Stored, but not yet safe:\r\nthe change may be lost\r\nif the power fails now.";

class SaveFaultCases : public SaveFaults, public ::testing::WithParamInterface<SaveFaultCase> {};

TEST_P(SaveFaultCases, FileMessageAndNextSave) {
    const SaveFaultCase& c = GetParam();
    const std::string saved = kSaved;
    if (c.leftover) store.writeFile(kTemporary, "stale");
    for (const Arm& a : c.arms) arm(a);
    EXPECT_EQ(SaveLogbook(state, prompts), c.stored);
    ce::ResetFileFaults();
    EXPECT_EQ(store.readFile("Odovo.txt"), c.stored ? saved : kOld);
    EXPECT_EQ(prompts.accessErrors, std::vector<std::u16string>{c.message});
    EXPECT_EQ(store.exists(kTemporary), c.temporaryRemains);

    prompts.accessErrors.clear();
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_TRUE(prompts.accessErrors.empty());
    EXPECT_EQ(store.readFile("Odovo.txt"), saved);
    EXPECT_EQ(store.fileNames(), std::vector<std::string>{"Odovo.txt"});
}

// Deletes are numbered with the leftover's first, and that call counts even when there is no
// leftover. In cleanUpAfterFailedWriteFails, delete 1 thus finds nothing, write 2 fails, and
// delete 2, the clean-up, fails as well, so the temporary file remains. In createAfterLeftover the
// leftover is deleted before the create fails, so nothing remains. In shortWriteThenDiskFull the
// first host write takes 10 bytes and the call for the rest meets the full disk.
INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaultCases,
    ::testing::Values(
        // The deletes: of a leftover, and the clean-up after a failure.
        SaveFaultCase{"leftoverCannotBeDeleted", {{Arm::Device, kDelete, 1}}, true, false, kAccess, true},
        SaveFaultCase{"leftoverNeverDeletable", {{Arm::Device, kDelete, 1, 0, ce::FaultRepeat::Always}}, true, false, kAccess, true},
        SaveFaultCase{"cleanUpAfterFailedWriteFails", {{Arm::Device, kWrite, 2}, {Arm::Device, kDelete, 2}}, false, false, kAccess, true},
        SaveFaultCase{"cleanUpAfterFailedRenameFails", {{Arm::Device, kRename, 1}, {Arm::Device, kDelete, 2}}, true, false, kAccess, true},
        // Two faults in one save.
        SaveFaultCase{"writeAndClose", {{Arm::Device, kWrite, 3}, {Arm::Device, kClose, 1}}, false, false, kAccess, false},
        SaveFaultCase{"flushAndRename", {{Arm::Device, kFlush, 1}, {Arm::Device, kRename, 1}}, false, false, kAccess, false},
        SaveFaultCase{"createAfterLeftover", {{Arm::Device, kCreate, 1}}, true, false, kAccess, false},
        // Every call from the n-th on.
        SaveFaultCase{"writesFailFromTheSecond", {{Arm::Device, kWrite, 2, 0, ce::FaultRepeat::Always}}, false, false, kAccess, false},
        SaveFaultCase{"everyHostWriteFails", {{Arm::Host, kHostWrite, 1, ENOSPC, ce::FaultRepeat::Always}}, false, false, kAccess, false},
        // The host's own calls.
        SaveFaultCase{"hostWriteDiskFull", {{Arm::Host, kHostWrite, 1, ENOSPC}}, false, false, kAccess, false},
        SaveFaultCase{"hostWriteIoError", {{Arm::Host, kHostWrite, 1, EIO}}, false, false, kAccess, false},
        SaveFaultCase{"hostFsync", {{Arm::Host, kHostSync, 1, EIO}}, false, false, kAccess, false},
        SaveFaultCase{"hostChmod", {{Arm::Host, kHostChmod, 1, EPERM}}, false, false, kAccess, false},
        SaveFaultCase{"shortWriteThenDiskFull", {{Arm::Short, 0, 1, 10}, {Arm::Host, kHostWrite, 2, ENOSPC}}, false, false, kAccess, false},
        // The rename has happened: the file holds the new content, but may lose it.
        SaveFaultCase{"folderSyncAfterTheRename", {{Arm::Host, kFolderSync, 1, EIO}}, false, true, kNotSynced, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFaults, AShortWriteStillStoresEverything) {
    ce::InjectShortWrite(1, 7);
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.readFile("Odovo.txt"), kSaved);
    EXPECT_TRUE(prompts.accessErrors.empty());
}

TEST_F(SaveFaults, TheTemporaryFileIsPrivateUntilTheRename) {
    namespace fs = std::filesystem;
    const auto shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(store.hostPath("Odovo.txt"), shared);
    std::vector<fs::perms> seen;
    ce::ObserveFileOperations([&](const ce::FileOperation& op) {
        if (op.kind == ce::FileOperation::Kind::Write) seen.push_back(fs::status(op.path).permissions());
    });
    EXPECT_TRUE(SaveLogbook(state, prompts));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), fs::perms::owner_read | fs::perms::owner_write),
              static_cast<std::ptrdiff_t>(seen.size()));
    EXPECT_EQ(fs::status(store.hostPath("Odovo.txt")).permissions(), shared);
}

// A logbook that is a FIFO would block the load for ever in open; it is one that cannot
// be opened, and no save replaces it.
TEST(NoRegularFile, FifoLogbookIsRefusedAndLocked) {
    testing::registerStrings();
    TemporaryStore store;
    // Must succeed before going on: with no file there, the load would run the first-run setup
    // instead.
    ASSERT_EQ(::mkfifo(store.hostPath("Odovo.txt").c_str(), 0600), 0);
    LogbookState state;
    testing::prepareState(state);
    RecordingPrompts prompts;
    LoadLogbook(state, prompts);
    // A logbook that exists but cannot be opened must not be taken for a missing one, which would
    // start the setup.
    EXPECT_EQ(prompts.setupRuns, 0);
    EXPECT_EQ(prompts.accessErrors, std::vector<std::u16string>{u"Error with database access!"});
    EXPECT_FALSE(SaveLogbook(state, prompts));
    EXPECT_TRUE(std::filesystem::is_fifo(store.hostPath("Odovo.txt")));
}

// The first run never leaves a logbook without its header line behind.
TEST(FirstRunFaults, FailedHeaderWriteRemovesTheNewFile) {
    testing::registerStrings();
    // Each kind gets a new store, state and prompts, so every round is a true first run. Create is
    // absent from the list because it would leave no new file to remove.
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
        // The same prompts serve both loads: one run for the failed attempt and one for this load,
        // which finds no file again.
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
    // Writing the file from inside the dialog places it exactly between the check for a logbook
    // and its creation.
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
    // Gives the list something to store, so that the refusal below does not come from an empty
    // list.
    entry->category.assign(u"gas");
    state.logbook.append(std::move(entry));
    EXPECT_FALSE(SaveLogbook(state, creating));
    EXPECT_EQ(store.readFile("Odovo.txt"), "precious");
    EXPECT_EQ(store.fileNames(), std::vector<std::string>{"Odovo.txt"});
}

}  // namespace
}  // namespace odovo
