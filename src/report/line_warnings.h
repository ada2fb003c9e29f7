// The lines of a logbook file that the load takes as entries although they are none, and
// a text encoding the device would misread. The load itself takes every line as it always
// has; these are only told to the person reading the report.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace odovo::report {

struct LineWarning {
    std::int64_t line = 0;  // 1-based; 0 for the file as a whole
    std::string text;       // UTF-8, one line
};

// Checks one entry line (without its line end): a date that is no date, a reading, price
// or volume that is not a number, missing fields. Empty when the line is sound.
std::vector<std::string> checkEntryLine(std::string_view line);

// Reads the file line by line as the load does (LF ends a line, a CR in front of it is
// dropped, lines shorter than the load's shortest line are skipped, the first line that
// counts is the header) and checks each entry line. A file whose bytes are valid UTF-8
// with multi-byte characters gets one warning of its own. After the first 100 problems
// one last warning (line 0) tells how many more there are.
std::vector<LineWarning> checkLogbookLines(const std::filesystem::path& file);

}  // namespace odovo::report
