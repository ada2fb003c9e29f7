// The allowed include edges between folders (src/layers.txt) and the check of a source tree
// against them. A folder is named by its path below src/ ("platform/window", "logbook"), or
// from the repository's root outside src/ ("bench/platform").
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace layering {

struct Rules {
    // Each folder with a row, and the folders and single headers it may include.
    std::map<std::string, std::set<std::string>> allowed;
    // Lines of the table that could not be read, as "line N: why".
    std::vector<std::string> errors;
};

Rules parseRules(std::string_view table);

struct Include {
    int line = 0;
    std::string path;  // as written between the quotes
};

// Every #include "..." of a source text, with its line number (from 1).
std::vector<Include> quotedIncludes(std::string_view source);

// The folder of a file given from the repository's root: "src/logbook/x.cpp" is "logbook",
// "bench/platform/x.cpp" is "bench/platform".
std::string folderOf(std::string_view file);

// Why that include of that file breaks the rules, as "FILE:LINE: FROM -> TO (PATH) ...";
// empty when it is allowed.
std::string violation(const Rules& rules, std::string_view file, const Include& include);

// The first cycle among the folders' edges, as "a -> b -> a"; empty when there is none.
std::string firstCycle(const Rules& rules);

// Every violation in the .h and .cpp files under root/<each of dirs>, in path order.
std::vector<std::string> checkTree(const Rules& rules, const std::filesystem::path& root,
                                   const std::vector<std::string>& dirs);

}  // namespace layering
