// Runs a program of this project on the headless device as a separate process, with a
// script, and checks how it ended and what it showed:
//   e2e_program_run PROGRAM SCRIPT NAME WORKDIR
// The program runs in WORKDIR with a fresh object store in WORKDIR/NAME.root and writes its
// final frame to WORKDIR/NAME.png. Each "screenshot SHOT.png" line of the script (a plain
// file name, written in WORKDIR) is a picture along the way. The run passes when the program
// exits with 0 and every picture matches tests/data/reference/e2e_<its name>.png: the final
// frame e2e_NAME.png, the others e2e_SHOT.png. A picture without a reference yet only has to
// be written; ODOVO_UPDATE_REFERENCES=1 makes the references. A file NAME.store beside the
// script puts files into the fresh object store first: each line "FIXTURE FILE" copies
// tests/data/FIXTURE to FILE, a path under the store's root. A file NAME.expect beside it
// checks the store after the run: each line "FIXTURE FILE" wants FILE to hold exactly the
// bytes of FIXTURE, a file beside the script: what one script leaves is its own.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/headless/png.h"
#include "support/reference_image.h"

namespace fs = std::filesystem;

namespace {

bool updating() {
    const char* update = std::getenv("ODOVO_UPDATE_REFERENCES");
    return update && std::string(update) == "1";
}

fs::path dataDir() {
    const char* data = std::getenv("ODOVO_TEST_DATA_DIR");
    return fs::path(data ? data : ODOVO_TEST_DATA_DIR);
}

// Copies the fixtures that NAME.store names into the store; false (with a message) when one
// is missing or would land outside the root.
bool seedStore(const fs::path& store, const fs::path& root) {
    std::ifstream in(store);
    if (!in) return true;
    std::string fixture, file;
    while (in >> fixture >> file) {
        const fs::path target = root / file;
        if (fs::path(file).is_absolute() || file.find("..") != std::string::npos) {
            std::fprintf(stderr, "%s: %s is not a path under the store\n", store.string().c_str(), file.c_str());
            return false;
        }
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        if (!fs::copy_file(dataDir() / fixture, target, fs::copy_options::overwrite_existing, error)) {
            std::fprintf(stderr, "%s: cannot copy %s: %s\n", store.string().c_str(), fixture.c_str(),
                         error.message().c_str());
            return false;
        }
    }
    return true;
}

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The files that NAME.expect names, compared byte for byte; false (with a message) on the
// first difference.
bool storeMatches(const fs::path& expect, const fs::path& root) {
    std::ifstream in(expect);
    if (!in) return true;
    std::string fixture, file;
    bool allMatch = true;
    while (in >> fixture >> file) {
        const fs::path wanted = expect.parent_path() / fixture;
        if (!fs::exists(root / file)) {
            std::fprintf(stderr, "%s: the run left no %s\n", expect.string().c_str(), file.c_str());
            allMatch = false;
        } else if (!fs::is_regular_file(wanted)) {
            std::fprintf(stderr, "%s: no %s beside the script\n", expect.string().c_str(), fixture.c_str());
            allMatch = false;
        } else if (contentOf(root / file) != contentOf(wanted)) {
            std::fprintf(stderr, "%s: %s differs from %s:\n%s\n", expect.string().c_str(), file.c_str(),
                         fixture.c_str(), contentOf(root / file).c_str());
            allMatch = false;
        }
    }
    return allMatch;
}

fs::path referencePath(const std::string& name) {
    return dataDir() / "reference" / ("e2e_" + name + ".png");
}

// The file names of the script's screenshot lines; false (with a message) when one is not
// a plain name in the working folder, where the comparison looks for it.
bool scriptShots(const std::string& script, std::vector<std::string>* shots) {
    std::ifstream in(script);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the script\n", script.c_str());
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command, file;
        if (!(words >> command) || command != "screenshot") continue;
        words >> file;
        const fs::path path(file);
        if (path.has_parent_path() || path.extension() != ".png") {
            std::fprintf(stderr, "%s: screenshot %s is not a plain NAME.png\n", script.c_str(), file.c_str());
            return false;
        }
        shots->push_back(file);
    }
    return true;
}

// Compares one picture the run wrote with its reference, as the header says.
bool matches(const fs::path& shot, const std::string& name) {
    const auto frame = ce::backend::ReadPng(shot.string());
    if (!frame) {
        std::fprintf(stderr, "%s: no screenshot: %s\n", name.c_str(), frame.error().c_str());
        return false;
    }
    if (!fs::exists(referencePath(name)) && !updating()) {
        std::printf("%s: written; no reference picture yet (%s)\n", name.c_str(), referencePath(name).string().c_str());
        return true;
    }
    const auto match = ce::testing::MatchesReference(frame->view(), "e2e_" + name);
    if (!match) std::fprintf(stderr, "%s\n", match.message());
    return static_cast<bool>(match);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PROGRAM SCRIPT NAME WORKDIR\n", argv[0]);
        return 2;
    }
    // Absolute, because the program runs in the working folder.
    const std::string program = fs::absolute(argv[1]).string();
    const std::string script = fs::absolute(argv[2]).string();
    const std::string name = argv[3];
    const fs::path work = fs::absolute(argv[4]);
    const fs::path root = work / (name + ".root");
    const fs::path final = work / (name + ".png");
    std::vector<std::string> shots;
    if (!scriptShots(script, &shots)) return 1;
    fs::remove_all(root);
    fs::create_directories(root);
    if (!seedStore(fs::path(script).replace_extension(".store"), root)) return 1;
    fs::remove(final);
    for (const std::string& shot : shots) fs::remove(work / shot);
    const std::string command = "cd '" + work.string() + "' && '" + program + "' --headless --root '" + root.string() +
                                "' --script '" + script + "' --screenshot '" + final.string() + "'";
    const int status = std::system(command.c_str());
    if (status != 0) {
        std::fprintf(stderr, "%s: the program ended with status %d\n", name.c_str(), status);
        return 1;
    }
    bool allMatch = storeMatches(fs::path(script).replace_extension(".expect"), root);
    allMatch = matches(final, name) && allMatch;
    for (const std::string& shot : shots) allMatch = matches(work / shot, fs::path(shot).stem().string()) && allMatch;
    return allMatch ? 0 : 1;
}
