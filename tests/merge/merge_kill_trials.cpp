// Kill trials for the merges that write a logbook: odovo-merge --base ... --output LOGBOOK
// and odovo-merge --conflicts FOLDER --apply run on 2,000-entry logbooks and are killed
// with SIGKILL at random moments. After each kill the logbook must be byte for byte the
// old or the merged content, and a copy kept of it the old content whole, or absent.
// Arguments: the odovo-merge program, the number of trials of each, optionally a seed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Every step-th entry of 2,000 changed (price + 1) and every skip-th left out.
std::string logbook(int step, int skip) {
    std::string text = "0000/00/00,km,EUR,liter,gas\r\n";
    for (int i = 0; i < 2000; ++i) {
        if (skip > 0 && i % skip == skip - 1) continue;
        char line[64];
        std::snprintf(line, sizeof line, "%04d/%02d/%02d,%06d,%d.00,30.00,gas\r\n", 2000 + i / 336, 1 + i / 28 % 12,
                      1 + i % 28, 1000 + i * 450, 40 + (step > 0 && i % step == 0 ? 1 : 0));
        text += line;
    }
    return text;
}

// Runs the program with args in folder; kills it after delay unless it ends first.
int run(const std::string& program, const std::vector<std::string>& args, const fs::path& folder,
        std::chrono::microseconds delay) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    if (delay.count() >= 0) {
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

struct Trial {
    const char* name;
    std::vector<std::string> args;
    void (*prepare)(const fs::path& folder);
    fs::path logbook;  // relative to the folder
};

const std::string kOurs = logbook(7, 0), kTheirs = logbook(0, 11), kBase = logbook(0, 0);

void prepareOutput(const fs::path& folder) {
    writeFile(folder / "base.txt", kBase);
    writeFile(folder / "ours.txt", kOurs);
    writeFile(folder / "theirs.txt", kTheirs);
}

void prepareApply(const fs::path& folder) {
    fs::create_directories(folder / ".stversions");
    writeFile(folder / ".stversions/Odovo~20240101-000000.txt", kBase);
    writeFile(folder / "Odovo.txt", kOurs);
    writeFile(folder / "Odovo.sync-conflict-20240102-000000-ABCDEF2.txt", kTheirs);
}

int mergedCount = 0;  // trials that left the merged content, to show kills fell on both sides

bool trialHolds(const std::string& program, const Trial& trial, const fs::path& folder, const std::string& merged,
                std::chrono::microseconds delay) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    trial.prepare(folder);
    run(program, trial.args, folder, delay);
    const std::string now = readFile(folder / trial.logbook);
    if (now != kOurs && now != merged) {
        std::fprintf(stderr, "%s: killed after %lld us, the logbook is neither old nor merged (%zu bytes)\n", trial.name,
                     static_cast<long long>(delay.count()), now.size());
        return false;
    }
    mergedCount += now == merged ? 1 : 0;
    const fs::path kept = folder / (trial.logbook.string() + ".before-merge");
    if (fs::exists(kept) && readFile(kept) != kOurs) {
        std::fprintf(stderr, "%s: killed after %lld us, the copy kept is torn\n", trial.name,
                     static_cast<long long>(delay.count()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: merge_kill_trials ODOVO-MERGE TRIALS [SEED]\n");
        return 2;
    }
    const std::string program = fs::absolute(argv[1]).string();
    const int trials = std::atoi(argv[2]);
    std::mt19937 random(argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : std::random_device{}());
    const fs::path folder = fs::temp_directory_path() / ("odovo_merge_kill_" + std::to_string(::getpid()));
    const Trial kinds[] = {
        {"--output", {"--base", "base.txt", "ours.txt", "theirs.txt", "--output", "ours.txt"}, prepareOutput, "ours.txt"},
        {"--apply", {"--conflicts", ".", "--apply"}, prepareApply, "Odovo.txt"},
    };
    int failures = 0;
    for (const Trial& trial : kinds) {
        // One run to its end gives the merged content and how long a run takes.
        fs::remove_all(folder);
        fs::create_directories(folder);
        trial.prepare(folder);
        const auto start = std::chrono::steady_clock::now();
        run(program, trial.args, folder, std::chrono::microseconds(-1));
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        const std::string merged = readFile(folder / trial.logbook);
        if (merged == kOurs) {
            std::fprintf(stderr, "%s: the run changed nothing\n", trial.name);
            ++failures;
            continue;
        }
        std::uniform_int_distribution<long long> moment(0, took.count() + took.count() / 4);
        for (int i = 0; i < trials; ++i) {
            if (!trialHolds(program, trial, folder, merged, std::chrono::microseconds(moment(random)))) ++failures;
        }
    }
    fs::remove_all(folder);
    std::printf("%d trials of each, %d left the merged logbook, %d failures\n", trials, mergedCount, failures);
    return failures == 0 ? 0 : 1;
}
