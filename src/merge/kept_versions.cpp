/*
 * Picks the version in the .stversions folder beside the logbook that can serve as base for a
 * three-way merge. It goes by the stamps in the file names and opens none of the files. Without a
 * stamp on the copy, or without a fitting version, the result is empty and the caller merges as
 * the union.
 */
#include "merge/kept_versions.h"

#include <regex>
#include <string>
#include <system_error>

namespace odovo::merge {

std::optional<std::filesystem::path> lastCommonState(const ConflictCopy& copy) {
    if (copy.stamp.empty()) return std::nullopt;
    const std::filesystem::path versions = copy.logbook.parent_path() / ".stversions";
    const std::string stem = copy.logbook.stem().string(), extension = copy.logbook.extension().string();
    const std::regex form(R"(^(\d{8})-(\d{6})$)");
    std::optional<std::filesystem::path> best;
    std::string bestStamp;
    std::error_code error;
    // When the folder is missing the error is set and the loop has nothing to visit.
    for (const auto& item : std::filesystem::directory_iterator(versions, error)) {
        const std::string name = item.path().filename().string();
        // The length is tested first, so that the compares and the substr below stay within the
        // name. For Odovo.txt a name needs more than 5 + 1 + 4 = 10 characters.
        if (!item.is_regular_file(error) || name.size() <= stem.size() + 1 + extension.size() ||
            name.compare(0, stem.size() + 1, stem + "~") != 0 ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
            continue;
        }
        std::smatch m;
        const std::string when = name.substr(stem.size() + 1, name.size() - stem.size() - 1 - extension.size());
        if (!std::regex_match(when, m, form)) continue;
        const std::string stamp = m[1].str() + m[2].str();
        // A copy stamped with its day only may follow any version of that day.
        if (stamp.compare(0, copy.stamp.size(), copy.stamp) > 0) continue;
        // Stamps have fourteen digits, largest unit first, so comparing them as text compares them
        // by time.
        if (!best || stamp > bestStamp) {
            best = item.path();
            bestStamp = stamp;
        }
    }
    return best;
}

}  // namespace odovo::merge
