/*
 * Finds conflict copies by their file names and pairs them with the logbook they name; no file's
 * content is read here. findConflictCopies walks one folder without its subfolders, hands a name
 * to conflictCopyName, and keeps a match when the named logbook is a regular file in that same
 * folder. A copy of a copy, or a link leading outside, stays in the list with leftAlone filled, so
 * that the caller can report it instead of reading it.
 */
#include "merge/conflict_copies.h"

#include <algorithm>
#include <regex>
#include <system_error>

namespace odovo::merge {

namespace {

// The patterns let through digits alone and few of them, so std::stoi has nothing to throw on. The
// day is not checked against the month's length: 20240231 passes, 20241301 does not.
bool plausibleDate(const std::string& year, const std::string& month, const std::string& day) {
    const int m = std::stoi(month), d = std::stoi(day);
    return std::stoi(year) >= 1970 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

bool plausibleTime(const std::string& time) {
    return std::stoi(time.substr(0, 2)) < 24 && std::stoi(time.substr(2, 2)) < 60 && std::stoi(time.substr(4, 2)) < 60;
}

bool isLogbookBeside(const std::filesystem::path& folder, const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / name, error);
}

// Where a symbolic link leads when that lies outside folder; nothing when it stays inside.
// A link to nothing is judged by the path it names.
std::optional<std::filesystem::path> targetOutside(const std::filesystem::path& link,
                                                   const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path target = std::filesystem::read_symlink(link, error);
    // A link that cannot be read counts as leading outside, so the copy is left alone and not
    // followed.
    if (error) return link;
    // A relative target starts from the link's own folder, not from the working directory.
    if (target.is_relative()) target = link.parent_path() / target;
    target = std::filesystem::weakly_canonical(target, error);
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error) return target;
    // Both paths are resolved first, so a folder that is itself reached through a link still
    // compares as the same place. With root /a/log, the target /a/log/x.txt gives "x.txt" and
    // stays inside; /a/x.txt gives "../x.txt" and is outside.
    const std::filesystem::path inside = target.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") return target;
    return std::nullopt;
}

}  // namespace

std::optional<CopyName> conflictCopyName(std::string_view name) {
    static const std::regex syncthing(R"(^(.+)\.sync-conflict-(\d{4})(\d{2})(\d{2})-(\d{6})-[A-Z0-9]{7}(\.[^.]+)?$)");
    // Dropbox's form, and Nextcloud's with the time of day after the date.
    static const std::regex dropbox(
        R"(^(.+) \((?:[^()]+'s )?conflicted copy (\d{4})-(\d{2})-(\d{2})(?: (\d{6}))?\)(\.[^.]+)?$)");
    // One to three digits without a leading zero: "Odovo (12).txt" matches, while "Odovo
    // (2024).txt" keeps its year as part of an ordinary name.
    static const std::regex numbered(R"(^(.+) \([1-9]\d{0,2}\)(\.[^.]+)?$)");
    static const std::regex orig(R"(^(.+)\.orig$)");
    const std::string text(name);
    std::smatch m;
    if (std::regex_match(text, m, syncthing)) {
        // An impossible date or time ends the search here; the looser patterns below are not
        // tried.
        if (!plausibleDate(m[2], m[3], m[4]) || !plausibleTime(m[5])) return std::nullopt;
        return CopyName{m[1].str() + m[6].str(), m[2].str() + m[3].str() + m[4].str() + m[5].str()};
    }
    if (std::regex_match(text, m, dropbox)) {
        if (!plausibleDate(m[2], m[3], m[4]) || (m[5].matched && !plausibleTime(m[5]))) return std::nullopt;
        // Without a time of day m[5] adds nothing, so "conflicted copy 2024-03-01" gives the eight
        // digits 20240301.
        return CopyName{m[1].str() + m[6].str(), m[2].str() + m[3].str() + m[4].str() + m[5].str()};
    }
    if (std::regex_match(text, m, numbered)) return CopyName{m[1].str() + m[2].str(), ""};
    if (std::regex_match(text, m, orig)) return CopyName{m[1].str(), ""};
    return std::nullopt;
}

std::vector<ConflictCopy> findConflictCopies(const std::filesystem::path& folder) {
    std::vector<ConflictCopy> copies;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        // is_symlink looks at the link itself and is_regular_file follows it, so a link to nothing
        // gets past this test and is judged below.
        const bool link = item.is_symlink(error);
        if (!link && !item.is_regular_file(error)) continue;
        const std::optional<CopyName> name = conflictCopyName(item.path().filename().string());
        if (!name || !isLogbookBeside(folder, name->original)) continue;
        ConflictCopy copy{item.path(), folder / name->original, name->stamp, {}};
        if (const std::optional<CopyName> outer = conflictCopyName(name->original);
            outer && isLogbookBeside(folder, outer->original)) {
            copy.leftAlone = "a copy of the conflict copy " + name->original + ", not of a logbook";
        } else if (link) {
            if (const std::optional<std::filesystem::path> target = targetOutside(item.path(), folder)) {
                copy.leftAlone = "a symbolic link leading out of the folder, to " + target->string();
            } else if (!item.is_regular_file(error)) {
                continue;
            }
        }
        copies.push_back(std::move(copy));
    }
    // The iterator's order is unspecified. Sorting also puts the copies of one logbook side by
    // side, which resolveConflictCopies needs for its headings.
    std::sort(copies.begin(), copies.end(), [](const ConflictCopy& a, const ConflictCopy& b) {
        return a.logbook != b.logbook ? a.logbook < b.logbook : a.file < b.file;
    });
    return copies;
}

}  // namespace odovo::merge
