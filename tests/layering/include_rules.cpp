/*
 * Reads a table of allowed include edges and holds source files against it. The table becomes a
 * map from folder to permitted folders and headers, with groups already expanded. That map serves
 * both the cycle search, which looks at the table alone, and the tree check, which extracts the
 * quoted includes of each file and judges them one by one. Folders are plain strings compared
 * exactly, so a grant covers neither subfolders nor what the granted folder may itself include.
 * Unreadable table lines are collected instead of thrown, so a caller has to look at the errors
 * before relying on the rows.
 */
#include "include_rules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace layering {

namespace {

// The result points into the text passed in and lives only as long as that does. The carriage
// return counts as blank, so files with CRLF line ends read the same as those with LF.
std::string_view trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = s.find_first_not_of(" \t\r", i);
        if (b == std::string_view::npos) break;
        auto e = s.find_first_of(" \t\r", b);
        if (e == std::string_view::npos) e = s.size();
        out.push_back(s.substr(b, e - b));
        i = e;
    }
    return out;
}

// A path without a slash gives an empty string.
std::string dirName(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// An entry names one header when it ends in ".h"; the edge then goes to that header's folder.
std::string entryFolder(const std::string& entry) {
    return entry.ends_with(".h") ? dirName(entry) : entry;
}

std::string lineError(int line, std::string_view why) { return "line " + std::to_string(line) + ": " + std::string(why); }

}  // namespace

// Works line by line in one pass, so a group must stand above the rows that use it. Its entries
// are copied into each row, and defining the group again affects only the rows below.
Rules parseRules(std::string_view table) {
    Rules rules;
    std::map<std::string, std::set<std::string>> groups;
    int number = 0;
    std::size_t at = 0;
    // Runs once more when the position equals the size, which is the empty rest behind a final
    // line feed and is skipped as blank. The position then moves past the size and ends the loop.
    while (at <= table.size()) {
        auto end = table.find('\n', at);
        if (end == std::string_view::npos) end = table.size();
        std::string_view line = table.substr(at, end - at);
        at = end + 1;
        ++number;
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;

        const bool isGroup = line.front() == '@';
        const auto split = line.find(isGroup ? '=' : ':');
        if (split == std::string_view::npos) {
            rules.errors.push_back(lineError(number, "expected \"folder: entries\" or \"@group = entries\""));
            continue;
        }
        // A group keeps its @ in the name, so "@base = top low" is stored as "@base", just as a
        // row's word "@base" looks it up.
        const std::string name(trim(line.substr(0, split)));
        std::set<std::string> entries;
        for (const std::string_view word : words(line.substr(split + 1))) {
            if (word.front() != '@') {
                entries.emplace(word);
                continue;
            }
            const auto group = groups.find(std::string(word));
            if (group == groups.end()) {
                // Only this word is dropped; the row is still stored with its other entries.
                rules.errors.push_back(lineError(number, "unknown group " + std::string(word)));
                continue;
            }
            entries.insert(group->second.begin(), group->second.end());
        }
        if (name.empty() || name == "@") {
            rules.errors.push_back(lineError(number, "a row or group without a name"));
        } else if (isGroup) {
            // A repeated group replaces the earlier one, whereas a repeated row is an error and
            // leaves the first row in force.
            groups[name] = std::move(entries);
        } else if (!rules.allowed.emplace(name, std::move(entries)).second) {
            rules.errors.push_back(lineError(number, "a second row for " + name));
        }
    }
    return rules;
}

std::vector<Include> quotedIncludes(std::string_view source) {
    std::vector<Include> out;
    int number = 0;
    std::size_t at = 0;
    while (at < source.size()) {
        auto end = source.find('\n', at);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = trim(source.substr(at, end - at));
        at = end + 1;
        ++number;
        // A line that begins with // fails this test, so a commented-out include is not counted.
        if (!line.starts_with('#')) continue;
        line = trim(line.substr(1));
        // This also lets "include_next" through, but its rest then begins with "_next" and fails
        // the test for a quote below.
        if (!line.starts_with("include")) continue;
        line = trim(line.substr(7));
        if (!line.starts_with('"')) continue;
        const auto close = line.find('"', 1);
        if (close == std::string_view::npos) continue;
        out.push_back({number, std::string(line.substr(1, close - 1))});
    }
    return out;
}

std::string folderOf(std::string_view file) {
    if (file.starts_with("src/")) file.remove_prefix(4);
    return dirName(file);
}

// The order of the checks matters: a bare name or a header of the file's own folder passes before
// the row is looked up, so neither needs an entry in the table.
std::string violation(const Rules& rules, std::string_view file, const Include& include) {
    const std::string where = std::string(file) + ":" + std::to_string(include.line) + ": ";
    const std::string& path = include.path;
    if (path.find("..") != std::string::npos) return where + path + " climbs out of its folder; name it from src/";
    // A bare name is the including file's neighbour.
    if (path.find('/') == std::string::npos) return {};
    const std::string from = folderOf(file);
    const std::string to = dirName(path);
    if (to == from) return {};
    const auto row = rules.allowed.find(from);
    if (row == rules.allowed.end()) return where + from + " has no row in the table";
    // An entry may grant the whole folder or just this one header, so both spellings are looked
    // up.
    if (row->second.contains(to) || row->second.contains(path)) return {};
    return where + from + " -> " + to + " (" + path + ") is not an allowed edge";
}

// A depth-first search. A folder is OnPath while its edges are being followed and Done once they
// led to no cycle; meeting an OnPath folder again closes a cycle. The map's sorted order makes the
// answer the same on every run.
std::string firstCycle(const Rules& rules) {
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::string cycle;
    const std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        marks[folder] = Mark::OnPath;
        path.push_back(folder);
        if (const auto row = rules.allowed.find(folder); row != rules.allowed.end()) {
            for (const std::string& entry : row->second) {
                const std::string next = entryFolder(entry);
                // A folder that lists itself or one of its own headers is not a cycle.
                if (next == folder) continue;
                // A folder not met before is inserted here as Unseen, the enumerator with value
                // zero; Unseen has to stay first.
                const Mark mark = marks[next];
                if (mark == Mark::OnPath) {
                    // The path may have a lead-in that is not part of the cycle, so the text
                    // starts at the repeated folder. With the path x, a, b and an edge from b to
                    // a, it reads "a -> b -> a".
                    const auto start = std::find(path.begin(), path.end(), next);
                    for (auto it = start; it != path.end(); ++it) cycle += *it + " -> ";
                    cycle += next;
                    return true;
                }
                if (mark == Mark::Unseen && visit(next)) return true;
            }
        }
        path.pop_back();
        marks[folder] = Mark::Done;
        return false;
    };
    for (const auto& [folder, entries] : rules.allowed) {
        if (marks[folder] == Mark::Unseen && visit(folder)) return cycle;
    }
    return {};
}

std::vector<std::string> checkTree(const Rules& rules, const std::filesystem::path& root,
                                   const std::vector<std::string>& dirs) {
    std::vector<std::string> files;
    for (const std::string& dir : dirs) {
        for (const auto& item : std::filesystem::recursive_directory_iterator(root / dir)) {
            const auto extension = item.path().extension();
            if (!item.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            // Forward slashes on every platform, since the folder functions split only at those.
            files.push_back(std::filesystem::relative(item.path(), root).generic_string());
        }
    }
    // Directory iteration has no specified order; sorting keeps the report stable and settles
    // which file speaks for a folder without a row.
    std::sort(files.begin(), files.end());

    std::vector<std::string> out;
    std::set<std::string> rowless;
    for (const std::string& file : files) {
        const std::string folder = folderOf(file);
        if (!rules.allowed.contains(folder)) {
            // Once per folder: every file of it would say the same.
            if (rowless.insert(folder).second) out.push_back(file + ": " + folder + " has no row in the table");
            continue;
        }
        std::ifstream in(root / file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        for (const Include& include : quotedIncludes(text.str())) {
            if (std::string why = violation(rules, file, include); !why.empty()) out.push_back(std::move(why));
        }
    }
    return out;
}

}  // namespace layering
