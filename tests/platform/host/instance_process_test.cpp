// Two real processes on one object store: the probe program (instance_probe.cpp) started a
// second time hands over to the first and ends; the first brings its window forward.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Waits that only guard against a hang: on a loaded machine a run takes longer, never fails.
constexpr std::chrono::seconds kPatience{60};

class InstanceProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        work_ = fs::temp_directory_path() /
                ("odovo-instance-run-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work_);
        fs::create_directories(root());
        // The first probe waits in real time; its script only keeps the headless run from
        // ending, which it would do as soon as a script is over.
        std::ofstream(work_ / "long.script") << "wait 3600000\n";
        std::ofstream(work_ / "short.script") << "wait 10\n";
    }
    void TearDown() override {
        for (const pid_t pid : running_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        fs::remove_all(work_);
    }

    fs::path root() const { return work_ / "root"; }

    pid_t start(const std::string& script, const std::vector<std::string>& environment = {}) {
        std::vector<std::string> args = {ODOVO_INSTANCE_PROBE, "--headless", "--root", root().string(), "--script",
                                         (work_ / script).string()};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env(environment);
        for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
        running_.push_back(pid);
        return pid;
    }

    // The exit code, or -1 when the process did not end normally in time.
    int finish(pid_t pid) {
        const Clock::time_point deadline = Clock::now() + kPatience;
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0) {
            if (Clock::now() > deadline) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::erase(running_, pid);
        return ended == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Whether the file appeared, by the time the process ended at the latest. The process
    // is left to finish() to collect.
    bool appears(const fs::path& file, pid_t pid) {
        const Clock::time_point deadline = Clock::now() + kPatience;
        while (!fs::exists(file)) {
            siginfo_t info{};
            const bool ended = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
                               info.si_pid != 0;
            if (ended) return fs::exists(file);
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    fs::path work_;
    std::vector<pid_t> running_;
};

struct SecondStart {
    const char* name;
    // When the second start comes: once the first shows its windows, or while it is still
    // starting (it owns the store but takes a while before creating them).
    bool whileStarting;
};
void PrintTo(const SecondStart& c, std::ostream* os) { *os << c.name; }

class InstanceSecondStart : public InstanceProcessTest, public ::testing::WithParamInterface<SecondStart> {};

TEST_P(InstanceSecondStart, EndsWithZeroAndBringsTheFirstWindowForward) {
    const bool whileStarting = GetParam().whileStarting;
    const pid_t first = start("long.script", whileStarting ? std::vector<std::string>{"PROBE_START_DELAY_MS=300"}
                                                           : std::vector<std::string>{});
    ASSERT_GT(first, 0);
    ASSERT_TRUE(appears(whileStarting ? root() / "instance.sock" : root() / "probe-ready", first));

    const pid_t second = start("short.script");
    ASSERT_GT(second, 0);
    EXPECT_EQ(finish(second), 0) << "3: the request was refused; 10: it did not find the first";
    EXPECT_EQ(finish(first), 0) << "4: the first never came forward";
    EXPECT_TRUE(fs::exists(root() / "probe-raised"));
}

INSTANTIATE_TEST_SUITE_P(Cases, InstanceSecondStart,
                         ::testing::Values(SecondStart{"FirstShowsItsWindows", false},
                                           SecondStart{"FirstStillStarting", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstanceProcessTest, AKilledFirstLeavesNothingThatStopsTheNextStart) {
    const pid_t first = start("long.script");
    ASSERT_GT(first, 0);
    ASSERT_TRUE(appears(root() / "probe-ready", first));
    ::kill(first, SIGKILL);
    EXPECT_EQ(finish(first), -1);
    fs::remove(root() / "probe-ready");
    ASSERT_TRUE(fs::exists(root() / "instance.sock")) << "a killed owner leaves its socket behind";

    const pid_t next = start("short.script");
    ASSERT_GT(next, 0);
    EXPECT_TRUE(appears(root() / "probe-ready", next)) << "the next start shows its own windows";
    EXPECT_EQ(finish(next), 5) << "its script ended and closed it";
}

}  // namespace
