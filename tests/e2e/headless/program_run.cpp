// Runs a program of this project on the headless device as a separate process, with a
// script, and checks how it ended and what it showed:
//   e2e_program_run PROGRAM SCRIPT NAME WORKDIR
// The program gets a fresh object store in WORKDIR/NAME.root and writes its final frame to
// WORKDIR/NAME.png. The run passes when the program exits with 0 and the frame matches
// tests/data/reference/e2e_NAME.png (or, for a script without a reference yet, when the frame
// was written; ODOVO_UPDATE_REFERENCES=1 makes the reference).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/backend/headless/png.h"
#include "reference_image.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PROGRAM SCRIPT NAME WORKDIR\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1];
    const std::string script = argv[2];
    const std::string name = argv[3];
    const fs::path work = argv[4];
    const fs::path root = work / (name + ".root");
    const fs::path shot = work / (name + ".png");
    fs::remove_all(root);
    fs::create_directories(root);
    fs::remove(shot);
    const std::string command = "'" + program + "' --headless --root '" + root.string() + "' --script '" + script +
                                "' --screenshot '" + shot.string() + "'";
    const int status = std::system(command.c_str());
    if (status != 0) {
        std::fprintf(stderr, "%s: the program ended with status %d\n", name.c_str(), status);
        return 1;
    }
    std::string error;
    const auto frame = ce::backend::ReadPng(shot.string(), &error);
    if (!frame) {
        std::fprintf(stderr, "%s: no final screenshot: %s\n", name.c_str(), error.c_str());
        return 1;
    }
    const char* data = std::getenv("ODOVO_TEST_DATA_DIR");
    const fs::path reference = fs::path(data ? data : ODOVO_TEST_DATA_DIR) / "reference" / ("e2e_" + name + ".png");
    const char* update = std::getenv("ODOVO_UPDATE_REFERENCES");
    if (!fs::exists(reference) && !(update && std::string(update) == "1")) {
        std::printf("%s: ran; no reference picture yet (%s)\n", name.c_str(), reference.string().c_str());
        return 0;
    }
    const auto match = ce::testing::MatchesReference(frame->view(), "e2e_" + name);
    if (!match) {
        std::fprintf(stderr, "%s\n", match.message());
        return 1;
    }
    return 0;
}
