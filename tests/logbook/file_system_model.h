// An in-memory file system that forgets what no fsync covered, for the power-loss tests:
// file operations recorded through the file services' seam are replayed on it, and a power
// cut after any of them yields every state that storage may then hold.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files/fault_injection.h"

namespace odovo::testing {

class FileSystemModel {
public:
    // A file that storage already holds in full, as before the recording started.
    void putDurable(const std::string& path, const std::string& bytes);
    void apply(const ce::FileOperation& operation);

    // Every content that path may hold after a power cut now (nothing: no file there).
    // Names changed in a folder that was not synced since survive as a prefix of their
    // order, as a journal keeps them; writes to a file that was not synced since survive
    // as any subset, so dropped and reordered writes are both covered.
    std::set<std::optional<std::string>> statesAfterPowerCut(const std::string& path) const;

private:
    struct Write {
        bool truncate = false;
        std::size_t offset = 0;
        std::string bytes;
    };
    struct File {
        std::string bytes;          // as the program sees it
        std::string durable;        // as storage holds it
        std::vector<Write> pending;  // since the last fsync, in order
    };
    struct NameChange {
        std::string path;
        std::optional<int> file;  // nothing: the name is removed
    };

    static void applyWrite(std::string& bytes, const Write& write);
    int fileAt(const std::string& path) const;
    void changeName(const std::string& path, std::optional<int> file);

    std::vector<File> files_;
    std::map<std::string, int> names_;          // as the program sees them
    std::map<std::string, int> durableNames_;   // as storage holds them
    std::vector<NameChange> pendingNames_;      // since the folder's last fsync
};

}  // namespace odovo::testing
