// Kill trials: runs save_loop on a 2,000-entry logbook and kills it with SIGKILL at a
// random moment, again and again. After each kill the logbook must be byte for byte the
// content before or after one change, never torn, missing or empty, and the next save
// must work whatever the kill left behind. Every other trial reaches the logbook through
// a symbolic link.
// Arguments: the save_loop program, the number of trials, and optionally a seed.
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

Contents makeLogbook() {
    Contents c;
    c.made = "0000/00/00,km,\x80,liter,gas\r\n";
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: crash_trials SAVE-LOOP TRIALS [SEED]\n");
        return 2;
    }
    const std::string program = argv[1];
    const int trials = std::atoi(argv[2]);
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : std::random_device{}();
    std::mt19937 random(seed);
    const Contents contents = makeLogbook();

    const fs::path folder = fs::temp_directory_path() / ("odovo-crash-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "sync");
    int leftovers = 0;
    int failures = 0;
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
            return 2;
        }
        // A save of this logbook takes about a millisecond or more; the kill falls anywhere
        // in the first few.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(random)));
        ::kill(pid, SIGKILL);
        exitStatus(pid);

        const std::string after = readFile(logbook);
        if (after != contents.made && after != contents.withExtra) {
            std::fprintf(stderr, "trial %d (%s): the logbook is torn: %zu bytes\n", trial,
                         throughLink ? "through a link" : "direct", after.size());
            ++failures;
            break;
        }
        if (throughLink && !fs::is_symlink(fs::symlink_status(folder / "Linked.txt"))) {
            std::fprintf(stderr, "trial %d: the link was replaced\n", trial);
            ++failures;
        }
        if (fs::exists(fs::symlink_status(logbook.string() + ".tmp"))) ++leftovers;
        // The next save works, whatever the kill left behind, and leaves nothing behind.
        const pid_t once = start(program, folder, devicePath, true);
        if (once < 0 || exitStatus(once) != 0) {
            std::fprintf(stderr, "trial %d: the save after the kill failed\n", trial);
            ++failures;
        } else if (fs::exists(fs::symlink_status(logbook.string() + ".tmp"))) {
            std::fprintf(stderr, "trial %d: the save after the kill left its temporary file\n", trial);
            ++failures;
        }
    }
    fs::remove_all(folder);
    std::printf("%d trials (seed %u), %d killed while a temporary file existed, %d failures\n", trials, seed,
                leftovers, failures);
    return failures == 0 ? 0 : 1;
}
