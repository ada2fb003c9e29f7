// The copies of a logbook that sync tools leave beside it when two devices changed it at
// once, known by their names:
//   Syncthing   Odovo.sync-conflict-20240301-101500-ABCDEF2.txt
//   Dropbox     Odovo (conflicted copy 2024-03-01).txt, Odovo (Laptop's conflicted copy 2024-03-01).txt
//   Nextcloud   Odovo (conflicted copy 2024-03-01 101500).txt
//   numbered    Odovo (1).txt
//   editors     Odovo.txt.orig
// A name counts only when the logbook it names stands beside it and is no copy itself:
// "Odovo (1).txt" beside "Odovo.txt" is a copy, never also the logbook of "Odovo (1).txt.orig".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odovo::merge {

struct CopyName {
    std::string original;  // the logbook's file name
    std::string stamp;     // "YYYYMMDDHHMMSS", "YYYYMMDD" or empty: when the tool made the copy
};

// What a file name says, when it is a conflict copy's name; nothing for any other name.
std::optional<CopyName> conflictCopyName(std::string_view name);

struct ConflictCopy {
    std::filesystem::path file;
    std::filesystem::path logbook;
    std::string stamp;
    // Why the copy is not to be read at all (a link out of the folder, a copy of a copy);
    // empty for a copy to compare and merge.
    std::string leftAlone;
};

// The conflict copies among the files of folder, ordered by logbook, then by name: each
// regular file, and each symbolic link, which is left alone when it leads out of the folder.
std::vector<ConflictCopy> findConflictCopies(const std::filesystem::path& folder);

}  // namespace odovo::merge
