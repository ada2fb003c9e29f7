#include "merge/conflict_copies.h"

#include <algorithm>
#include <regex>
#include <system_error>

namespace odovo::merge {

namespace {

bool plausibleDate(const std::string& year, const std::string& month, const std::string& day) {
    const int m = std::stoi(month), d = std::stoi(day);
    return std::stoi(year) >= 1970 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

bool plausibleTime(const std::string& time) {
    return std::stoi(time.substr(0, 2)) < 24 && std::stoi(time.substr(2, 2)) < 60 && std::stoi(time.substr(4, 2)) < 60;
}

}  // namespace

std::optional<CopyName> conflictCopyName(std::string_view name) {
    static const std::regex syncthing(R"(^(.+)\.sync-conflict-(\d{4})(\d{2})(\d{2})-(\d{6})-[A-Z0-9]{7}(\.[^.]+)?$)");
    static const std::regex dropbox(R"(^(.+) \((?:[^()]+'s )?conflicted copy (\d{4})-(\d{2})-(\d{2})\)(\.[^.]+)?$)");
    static const std::regex numbered(R"(^(.+) \([1-9]\d{0,2}\)(\.[^.]+)?$)");
    static const std::regex orig(R"(^(.+)\.orig$)");
    const std::string text(name);
    std::smatch m;
    if (std::regex_match(text, m, syncthing)) {
        if (!plausibleDate(m[2], m[3], m[4]) || !plausibleTime(m[5])) return std::nullopt;
        return CopyName{m[1].str() + m[6].str(), m[2].str() + m[3].str() + m[4].str() + m[5].str()};
    }
    if (std::regex_match(text, m, dropbox)) {
        if (!plausibleDate(m[2], m[3], m[4])) return std::nullopt;
        return CopyName{m[1].str() + m[5].str(), m[2].str() + m[3].str() + m[4].str()};
    }
    if (std::regex_match(text, m, numbered)) return CopyName{m[1].str() + m[2].str(), ""};
    if (std::regex_match(text, m, orig)) return CopyName{m[1].str(), ""};
    return std::nullopt;
}

std::vector<ConflictCopy> findConflictCopies(const std::filesystem::path& folder) {
    std::vector<ConflictCopy> copies;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (!item.is_regular_file(error)) continue;
        const std::optional<CopyName> name = conflictCopyName(item.path().filename().string());
        if (!name) continue;
        const std::filesystem::path logbook = folder / name->original;
        if (!std::filesystem::is_regular_file(logbook, error)) continue;
        copies.push_back({item.path(), logbook, name->stamp});
    }
    std::sort(copies.begin(), copies.end(), [](const ConflictCopy& a, const ConflictCopy& b) {
        return a.logbook != b.logbook ? a.logbook < b.logbook : a.file < b.file;
    });
    return copies;
}

}  // namespace odovo::merge
