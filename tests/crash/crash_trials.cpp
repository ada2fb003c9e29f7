// Kill trials: runs a writer of a 2,000-entry logbook and kills it with SIGKILL at a random
// moment, again and again. After each kill the logbook must be byte for byte the content
// before or after one change, never torn, missing or empty, the writers' lock must be free
// again, and the next run must work whatever the kill left behind and leave no temporary
// file beside the logbook: the killed writer's leftover is removed by the next one.
//   save   save_loop saves again and again; every other trial reaches the logbook through
//          a symbolic link;
//   import odovo-import --append adds one entry of an export;
//   merge  odovo-merge LOGBOOK OTHER --output LOGBOOK adds the other copy's one entry.
// Arguments: the mode, its program, the number of trials, and optionally a seed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/files.h"
#include "platform/text/utf8.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The two contents a save may leave: the logbook as made, and with save_loop's extra entry.
struct Contents {
    std::string made, withExtra;
};

Contents makeLogbook(const std::string& currency) {
    Contents c;
    c.made = "0000/00/00,km," + currency + ",liter,gas\r\n";
    for (int i = 0; i < 2000; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%04d/%02d/%02d,%06d,%d.%02d,%d.%02d,%s\r\n", 2000 + i / 336, 1 + i / 28 % 12,
                      1 + i % 28, 1000 + i * 450, 30 + i % 40, i % 100, 25 + i % 20, (i * 7) % 100,
                      i % 9 == 0 ? "wash" : "gas");
        c.made += line;
    }
    c.withExtra = c.made + "2010/01/01,999999,1.00,1.00,extra\r\n";
    return c;
}

// Starts save_loop and returns its pid once it reports that it is ready; -1 on failure.
pid_t start(const std::string& program, const fs::path& folder, const char* devicePath, bool once) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execl(program.c_str(), program.c_str(), folder.c_str(), devicePath, once ? "--once" : nullptr, nullptr);
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    char ready[6] = {};
    const bool ok = ::read(pipeEnds[0], ready, sizeof ready) == sizeof ready;
    ::close(pipeEnds[0]);
    return ok ? pid : -1;
}

int exitStatus(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Whether another writer could take the logbook's lock now.
bool lockIsFree(const fs::path& logbook) {
    ce::SetObjectStoreRoot(logbook.parent_path());
    const std::optional<fs::path> lock = ce::LockFilePathOf(u"\\" + ce::fromUtf8(logbook.filename().string()));
    ce::SetObjectStoreRoot({});
    if (!lock) return false;
    const int descriptor = ::open(lock->c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0) return errno == ENOENT;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    const bool free = ::fcntl(descriptor, F_OFD_SETLK, &whole) == 0;
    ::close(descriptor);
    return free;
}

// The temporary files beside the logbook, which a killed writer may leave, and any lock
// file there, which no writer may leave.
int temporaryFiles(const fs::path& folder) {
    int count = 0;
    for (const auto& item : fs::directory_iterator(folder)) {
        count += item.path().extension() == ".tmp" || item.path().extension() == ".lock";
    }
    return count;
}

// What a kill may leave: the logbook old or new, whole, and the lock free. The number of
// faults found, each said.
int faultsAfterKill(int trial, const fs::path& logbook, const Contents& contents, const char* how) {
    int faults = 0;
    const std::string after = readFile(logbook);
    if (after != contents.made && after != contents.withExtra) {
        std::fprintf(stderr, "trial %d%s: the logbook is torn: %zu bytes\n", trial, how, after.size());
        ++faults;
    }
    if (!lockIsFree(logbook)) {
        std::fprintf(stderr, "trial %d: the lock is still held after the kill\n", trial);
        ++faults;
    }
    return faults;
}

// Starts a tool with its output silenced; the clock starts at once.
pid_t startTool(const std::vector<std::string>& arguments) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// Kill trials of a tool that changes the logbook once per run: arguments run it, and
// prepare puts the files in place before each trial.
int toolTrials(const std::vector<std::string>& arguments, const fs::path& logbook, const Contents& contents,
               int trials, std::mt19937& random, const std::function<void()>& prepare) {
    int failures = 0;
    int leftovers = 0;
    for (int trial = 0; trial < trials && failures == 0; ++trial) {
        prepare();
        const pid_t pid = startTool(arguments);
        // One run on this logbook takes some milliseconds; the kill falls anywhere in it.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(random)));
        ::kill(pid, SIGKILL);
        exitStatus(pid);
        failures += faultsAfterKill(trial, logbook, contents, "");
        const int left = temporaryFiles(logbook.parent_path());
        leftovers += left > 0;
        // The next run works whatever the kill left behind, and removes the leftover.
        prepare();
        const int status = exitStatus(startTool(arguments));
        if (status != 0 || readFile(logbook) != contents.withExtra) {
            std::fprintf(stderr, "trial %d: the run after the kill failed (status %d)\n", trial, status);
            ++failures;
        } else if (temporaryFiles(logbook.parent_path()) > 0) {
            std::fprintf(stderr, "trial %d: a temporary file is left after the next run\n", trial);
            ++failures;
        }
    }
    std::printf("%d killed while a temporary file existed; ", leftovers);
    return failures;
}

// The kill trials of the program's save, through save_loop.
int saveTrials(const std::string& program, const fs::path& folder, const Contents& contents, int trials,
               std::mt19937& random) {
    int leftovers = 0;
    int failures = 0;
    fs::create_directories(folder / "sync");
    for (int trial = 0; trial < trials && failures == 0; ++trial) {
        const bool throughLink = trial % 2 == 1;
        const fs::path logbook = throughLink ? folder / "sync" / "Odovo.txt" : folder / "Odovo.txt";
        const char* devicePath = throughLink ? "\\Linked.txt" : "\\Odovo.txt";
        if (trial < 2) {
            std::ofstream(logbook, std::ios::binary) << contents.made;
            if (throughLink) fs::create_symlink("sync/Odovo.txt", folder / "Linked.txt");
        }
        const pid_t pid = start(program, folder, devicePath, false);
        if (pid < 0) {
            std::fprintf(stderr, "trial %d: save_loop did not start\n", trial);
            return failures + 1;
        }
        // A save of this logbook takes about a millisecond or more; the kill falls anywhere
        // in the first few.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(random)));
        ::kill(pid, SIGKILL);
        exitStatus(pid);

        failures += faultsAfterKill(trial, logbook, contents, throughLink ? " (through a link)" : " (direct)");
        if (throughLink && !fs::is_symlink(fs::symlink_status(folder / "Linked.txt"))) {
            std::fprintf(stderr, "trial %d: the link was replaced\n", trial);
            ++failures;
        }
        const int left = temporaryFiles(logbook.parent_path());
        leftovers += left > 0;
        // The next save works, whatever the kill left behind, and leaves nothing of its own.
        const pid_t once = start(program, folder, devicePath, true);
        if (once < 0 || exitStatus(once) != 0) {
            std::fprintf(stderr, "trial %d: the save after the kill failed\n", trial);
            ++failures;
        } else if (temporaryFiles(logbook.parent_path()) > 0) {
            std::fprintf(stderr, "trial %d: a temporary file is left after the next save\n", trial);
            ++failures;
        }
    }
    std::printf("%d killed while a temporary file existed; ", leftovers);
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: crash_trials save|import|merge PROGRAM TRIALS [SEED]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string program = argv[2];
    const int trials = std::atoi(argv[3]);
    const unsigned seed = argc > 4 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)) : std::random_device{}();
    std::mt19937 random(seed);

    const fs::path folder = fs::temp_directory_path() / ("odovo-crash-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path logbook = folder / "Odovo.txt";
    int failures = 0;
    if (mode == "save") {
        failures = saveTrials(program, folder, makeLogbook("\x80"), trials, random);
    } else if (mode == "import") {
        const Contents contents = makeLogbook("EUR");
        std::ofstream(folder / "export.csv") << "date,km,litres,total,kind\n2010-01-01,999999,1.00,1.00,extra\n";
        const std::vector<std::string> arguments = {
            program, "csv", (folder / "export.csv").string(), "--columns",
            "date=date,odometer=km,volume=litres,total=total,category=kind", "--units", "km,EUR,liter,gas",
            "--output", logbook.string(), "--append"};
        failures = toolTrials(arguments, logbook, contents, trials, random,
                              [&] { std::ofstream(logbook, std::ios::binary) << contents.made; });
    } else if (mode == "merge") {
        const Contents contents = makeLogbook("EUR");
        std::ofstream(folder / "Other.txt", std::ios::binary) << contents.withExtra;
        const std::vector<std::string> arguments = {program, logbook.string(), (folder / "Other.txt").string(),
                                                    "--output", logbook.string()};
        failures = toolTrials(arguments, logbook, contents, trials, random,
                              [&] { std::ofstream(logbook, std::ios::binary) << contents.made; });
    } else {
        std::fprintf(stderr, "crash_trials: no mode \"%s\"\n", mode.c_str());
        return 2;
    }
    fs::remove_all(folder);
    std::printf("%s: %d trials (seed %u), %d failures\n", mode.c_str(), trials, seed, failures);
    return failures == 0 ? 0 : 1;
}
