/*
 * Tests that a save clears away temporary files that ended writers left beside the logbook,
 * reports each by name and leaves the rest alone. A leftover's name carries a process number, so
 * real children are forked: one already reaped, whose number no longer runs, and one parked for
 * the length of the test. The fixture loads a logbook first; each test then places its files,
 * saves, and compares the store and the reported names.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "logbook/logbook_reader.h"
#include "logbook/logbook_writer.h"
#include "logbook_test_support.h"

namespace odovo {
namespace {

using odovo::testing::TemporaryStore;

// Leftovers and lookalikes get this content too, so only name, kind, age and process number tell
// them apart.
const std::string kLogbook = "0000/00/00,km,EUR,liter,gas\r\n2024/01/05,012000,68.00,40.00,gas\r\n";

class NotingPrompts : public odovo::testing::RecordingPrompts {
public:
    void noteLeftoversRemoved(const std::vector<std::u16string>& names) override {
        removed.insert(removed.end(), names.begin(), names.end());
    }
    std::vector<std::u16string> removed;
};

// A process number that ran and no longer does.
pid_t endedProcess() {
    // The child is reaped before its number is returned; a zombie would still count as an existing
    // process.
    const pid_t pid = ::fork();
    // _exit skips the exit handlers and buffered output inherited from the test process.
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// A process that runs until the test ends.
class RunningProcess {
public:
    RunningProcess() : pid_(::fork()) {
        if (pid_ == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    // SIGKILL ends the paused child at once, and the wait keeps it from staying behind as a
    // zombie.
    ~RunningProcess() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_;
};

class LeftoverTemporaries : public ::testing::Test {
protected:
    void SetUp() override {
        odovo::testing::registerStrings();
        store.writeFile("Odovo.txt", kLogbook);
        odovo::testing::prepareState(state);
        LoadLogbook(state, prompts);
    }
    // "old" sets the file's time back 24 * 365 * 20 = 175200 hours, well before the running child
    // started; any other age keeps the time of writing.
    std::string leftover(pid_t pid, const char* age) {
        const std::string name = "Odovo.txt." + std::to_string(pid) + ".tmp";
        store.writeFile(name, kLogbook);
        if (std::string(age) == "old") {
            std::filesystem::last_write_time(store.hostPath(name), std::filesystem::file_time_type::clock::now() -
                                                                        std::chrono::hours(24 * 365 * 20));
        }
        return name;
    }

    TemporaryStore store;
    LogbookState state;
    NotingPrompts prompts;
};

// Only the logbook's own pattern, as a regular file, of a writer that ended or whose number
// a process started since carries, is removed; each one removed is said.
TEST_F(LeftoverTemporaries, TheNextSaveRemovesThoseOfWritersThatNoLongerRunAndSaysSo) {
    const RunningProcess running;
    const std::string ended = std::to_string(endedProcess());
    const std::string gone = leftover(std::stoi(ended), "new");
    const std::string reused = leftover(running.pid(), "old");
    // Each name breaks the pattern in one place: a leading zero, a letter after the number, no
    // number, another file, a further suffix, a prefix.
    const std::vector<std::string> others = {"Odovo.txt.0" + ended + ".tmp", "Odovo.txt." + ended + "x.tmp",
                                             "Odovo.txt..tmp", "Other.txt." + ended + ".tmp",
                                             "Odovo.txt." + ended + ".tmp.bak", "xOdovo.txt." + ended + ".tmp"};
    for (const std::string& name : others) store.writeFile(name, kLogbook);
    store.writeFile("target", "kept");
    // The link and the folder below carry the right name and an ended process, so only their kind
    // can spare them.
    const std::string link = "Odovo.txt." + std::to_string(endedProcess()) + ".tmp";
    std::filesystem::create_symlink("target", store.hostPath(link));
    const std::string folder = "Odovo.txt." + std::to_string(endedProcess()) + ".tmp";
    std::filesystem::create_directory(store.hostPath(folder));
    ASSERT_TRUE(SaveLogbook(state, prompts));
    EXPECT_FALSE(store.exists(gone));
    EXPECT_FALSE(store.exists(reused));
    EXPECT_EQ(prompts.accessErrors.size(), 0u);
    std::vector<std::string> said;
    for (const std::u16string& name : prompts.removed) said.emplace_back(name.begin(), name.end());
    // Sorted on both sides, as the order of removal is not part of the check.
    std::sort(said.begin(), said.end());
    std::vector<std::string> expected{gone, reused};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(said, expected);
    for (const std::string& name : others) EXPECT_TRUE(store.exists(name)) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(store.hostPath(link)));
    EXPECT_EQ(store.readFile("target"), "kept");
    EXPECT_TRUE(std::filesystem::is_directory(store.hostPath(folder)));
}

TEST_F(LeftoverTemporaries, OneOfAProcessThatMayStillWriteIsKept) {
    const RunningProcess running;
    // Written after the child started, so it could be that child's own unfinished save.
    const std::string recent = leftover(running.pid(), "new");
    const std::string gone = leftover(endedProcess(), "new");
    ASSERT_TRUE(SaveLogbook(state, prompts));
    EXPECT_TRUE(store.exists(recent));
    EXPECT_FALSE(store.exists(gone));
}

}  // namespace
}  // namespace odovo
