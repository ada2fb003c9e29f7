// A power cut loses what the kernel had not yet written: the file operations of one save,
// recorded through the file services' seam, are replayed on a model that forgets whatever no
// fsync covered. A cut after any operation must leave the old or the new logbook.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "file_system_model.h"
#include "logbook/logbook_writer.h"
#include "logbook_fixture.h"
#include "platform/files/fault_injection.h"

namespace odovo {
namespace {

const std::string kOld =
    "0000/00/00,km,\x80,liter,gas\r\n"
    "2003/04/03,001000,40.00,38.00,gas\r\n"
    "2003/04/13,001500,41.00,39.00,gas\r\n";

class PowerLoss : public testing::LogbookFixture {
protected:
    void SetUp() override {
        LogbookFixture::SetUp();
        // Held before, so that the faults and the record are the logbook's own operations.
        ASSERT_EQ(state.writerLock.acquire(u"\\Odovo.txt", u"test"), WriterLock::Outcome::Held);
    }
    void TearDown() override { ce::ResetFileFaults(); }

    // The operations of one save that drops the first entry; the new content in saved.
    std::vector<ce::FileOperation> recordSave(std::string& saved) {
        load(kOld);
        state.logbook.unlink(state.logbook.head);
        std::vector<ce::FileOperation> operations;
        ce::ObserveFileOperations([&](const ce::FileOperation& op) { operations.push_back(op); });
        EXPECT_TRUE(SaveLogbook(state, prompts));
        ce::ObserveFileOperations(nullptr);
        saved = store.readFile("Odovo.txt");
        return operations;
    }

    // The first cut, as "after operation N", that leaves neither content; empty if none.
    std::string firstBadCut(const std::vector<ce::FileOperation>& operations, const std::string& saved) const {
        const std::string path = store.hostPath("Odovo.txt").string();
        testing::FileSystemModel model;
        model.putDurable(path, kOld);
        for (std::size_t cut = 0; cut <= operations.size(); ++cut) {
            if (cut > 0) model.apply(operations[cut - 1]);
            for (const std::optional<std::string>& state : model.statesAfterPowerCut(path)) {
                if (state != kOld && state != saved) {
                    return "after operation " + std::to_string(cut) + ": " +
                           (state ? std::to_string(state->size()) + " bytes" : std::string("no logbook"));
                }
            }
        }
        return {};
    }
};

TEST_F(PowerLoss, EveryCutLeavesTheOldOrTheNewLogbook) {
    std::string saved;
    // Several writes, so that dropped and reordered ones are tried.
    ce::InjectShortWrite(1, 20);
    const std::vector<ce::FileOperation> operations = recordSave(saved);
    ASSERT_NE(saved, kOld);
    ASSERT_EQ(std::count_if(operations.begin(), operations.end(),
                            [](const ce::FileOperation& op) { return op.kind == ce::FileOperation::Kind::Write; }),
              2);
    EXPECT_EQ(firstBadCut(operations, saved), "");
}

// The model must catch a save that renames its new file before the file is on storage.
TEST_F(PowerLoss, ASaveWithoutItsFsyncIsCaught) {
    std::string saved;
    std::vector<ce::FileOperation> operations = recordSave(saved);
    std::erase_if(operations, [](const ce::FileOperation& op) { return op.kind == ce::FileOperation::Kind::Sync; });
    // Once the rename is durable, the new name may stand for a file with none of its bytes.
    const std::string bad = firstBadCut(operations, saved);
    EXPECT_NE(bad.find(": 0 bytes"), std::string::npos) << bad;
}

}  // namespace
}  // namespace odovo
