// odovo-import --append as a real process among other writers of one logbook: runs at the
// same time lose no entry, and a writer that holds the lock too long is named.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host_logbook/host_logbook.h"
#include "logbook/writer_lock.h"
#include "platform/files/files.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps each CR LF as stored, which the searches and byte counts below rely on.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test a logbook and a folder for locks of its own.
class Writers : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "odovo-writers-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        logbook_ = folder_ / "Odovo.txt";
        // The locks of these logbooks, apart from the user's own: the tools started here inherit it.
        std::string runtime = (fs::temp_directory_path() / "odovo-writers-run-XXXXXX").string();
        ASSERT_NE(::mkdtemp(runtime.data()), nullptr);
        runtime_ = runtime;
        ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        // Large enough that one append takes a while: about a megabyte.
        std::string logbook = "0000/00/00,km,EUR,liter,gas\r\n";
        // A year takes 336 lines, 12 months of 28 days, so every date is valid. The last line, i =
        // 29999, is 2079/04/12 at 300990, below the appended entries in both date and reading.
        for (int i = 0; i < 30000; ++i) {
            char line[64];
            std::snprintf(line, sizeof line, "%04d/%02d/%02d,%06d,40.00,30.00,gas\r\n", 1990 + i / 336,
                          1 + i / 28 % 12, 1 + i % 28, 1000 + i * 10);
            logbook += line;
        }
        // The temporary stream closes at the end of this statement, so the logbook is complete
        // before a tool starts.
        std::ofstream(logbook_, std::ios::binary) << logbook;
    }
    void TearDown() override {
        ::unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(folder_);
        fs::remove_all(runtime_);
    }

    // Starts an import that appends one fill-up at odometer reading; its standard error goes
    // to errors when given.
    pid_t startAppend(int reading, int errors = -1) const {
        // Named by the reading, so that runs at the same time don't overwrite each other's table.
        const fs::path table = folder_ / ("export-" + std::to_string(reading) + ".csv");
        std::ofstream(table) << "date,km,litres,total,kind\n2099-01-01," << reading << ",30.00,60.00,gas\n";
        // The child only redirects its output and becomes the tool; if that fails it leaves with
        // 127, without running the test's own cleanup. The caller must pass the pid to exitStatus
        // to reap it.
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            if (errors >= 0) ::dup2(errors, STDERR_FILENO);
            ::execl(ODOVO_IMPORT_TOOL, ODOVO_IMPORT_TOOL, "csv", table.c_str(), "--columns",
                    "date=date,odometer=km,volume=litres,total=total,category=kind", "--units", "km,EUR,liter,gas",
                    "--output", logbook_.c_str(), "--append", nullptr);
            ::_exit(127);
        }
        return pid;
    }

    fs::path folder_;
    fs::path logbook_;
    fs::path runtime_;
};

// Waits for the process to end. A signal's death becomes 128 plus its number, 137 for SIGKILL, so
// it can't pass for success.
int exitStatus(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(Writers, AppendsAtTheSameTimeKeepEveryEntry) {
    std::vector<int> readings;
    for (int run = 0; run < 6; ++run) readings.push_back(9000000 + run);
    std::vector<pid_t> runs;
    // All six are started before the first is waited for, so that their appends can overlap.
    for (const int reading : readings) runs.push_back(startAppend(reading));
    for (const pid_t pid : runs) EXPECT_EQ(exitStatus(pid), 0);
    const std::string after = readFile(logbook_);
    for (const int reading : readings) {
        EXPECT_NE(after.find("2099/01/01," + std::to_string(reading) + ",60.00,30.00,gas\r\n"), std::string::npos)
            << "the entry at " << reading << " was lost";
    }
    // Each appended line has 36 bytes. The first one starting 216 bytes before the end leaves room
    // for just the six found above: no duplicate, and nothing after them.
    EXPECT_EQ(after.find("2099/01/01,"), after.size() - 6 * 36);
    std::vector<std::string> leftovers;
    for (const auto& item : fs::directory_iterator(folder_)) {
        if (item.path().extension() != ".csv" && item.path() != logbook_) leftovers.push_back(item.path().filename().string());
    }
    // Beside the logbook and the input tables, no other file may remain.
    EXPECT_TRUE(leftovers.empty());
}

TEST_F(Writers, ALockThatCannotBeTakenIsNamedWithTheReason) {
    ce::SetObjectStoreRoot(folder_);
    // With the root set to folder_, this device path names the same file as logbook_, so the lock
    // is the one lockHostLogbook will try.
    const fs::path lock = *ce::LockFilePathOf(u"\\Odovo.txt");
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so the lock's path is
        // passed in.
        void (*plant)(const fs::path& lock);
        std::string said;
    };
    const Case cases[] = {
        {"a directory at the lock", [](const fs::path& at) { fs::create_directories(at); },
         ": the lock " + lock.string() + " is a directory; nothing written"},
        {"a link as the folder for locks", [](const fs::path& at) { fs::create_directory_symlink("/tmp", at.parent_path()); },
         ": the folder for locks " + lock.parent_path().string() + " is not a folder of this user's own; nothing written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case planted. A symbolic link is removed itself, not followed,
        // so /tmp stays untouched.
        fs::remove_all(lock.parent_path());
        c.plant(lock);
        // Stays empty if the lock is taken after all, and the search below then fails the case.
        std::string message;
        try {
            odovo::host_logbook::lockHostLogbook(logbook_, u"odovo-import");
        } catch (const odovo::host_logbook::Refusal& refusal) {
            message = refusal.what();
        }
        EXPECT_NE(message.find(c.said), std::string::npos) << message;
    }
    fs::remove_all(lock.parent_path());
    ce::SetObjectStoreRoot({});
}

TEST_F(Writers, AnAppendWaitsForAHeldLockThenNamesItsHolderAndWritesNothing) {
    const std::string before = readFile(logbook_);
    ce::SetObjectStoreRoot(folder_);
    odovo::WriterLock held;
    // The test process itself is the holder, hence its own pid in the expected message.
    ASSERT_EQ(held.acquire(u"\\Odovo.txt", u"Odovo"), odovo::WriterLock::Outcome::Held);

    int errors[2];
    ASSERT_EQ(::pipe(errors), 0);
    const pid_t pid = startAppend(9000000, errors[1]);
    ::close(errors[1]);
    std::string message;
    char chunk[256];
    // Ends once every write end is closed: the parent's copy above, the child's when it exits.
    // Reading before waiting also keeps the child from blocking on a full pipe.
    for (ssize_t n; (n = ::read(errors[0], chunk, sizeof chunk)) > 0;) message.append(chunk, static_cast<std::size_t>(n));
    ::close(errors[0]);
    EXPECT_EQ(exitStatus(pid), 2);
    EXPECT_NE(message.find("is in use by Odovo, process " + std::to_string(::getpid()) + "; nothing written"),
              std::string::npos)
        << message;
    // A plain comparison, so that a failure doesn't print two megabyte-long texts.
    EXPECT_TRUE(readFile(logbook_) == before);
    held.release();
    ce::SetObjectStoreRoot({});
}

}  // namespace
