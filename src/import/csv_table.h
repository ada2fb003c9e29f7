// A delimited table read as RFC 4180 describes: quoted fields may hold the delimiter, line
// ends and doubled quotes. Each record knows the line of the export on which it starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace odovo::import {

struct CsvOptions {
    char delimiter = ',';
    // Spaces after a delimiter belong to it (Fuelly writes ", " between fields).
    bool spaceAfterDelimiter = false;
    // A backslash in a quoted field takes the next character literally (Spritmonitor's \").
    bool backslashEscapes = false;
};

struct CsvRecord {
    std::int64_t line = 0;  // 1-based
    std::vector<std::string> cells;
};

// Records in file order; blank lines are left out. A UTF-8 byte-order mark is skipped.
// Throws Refusal for a quoted field that never ends.
std::vector<CsvRecord> readCsv(std::string_view text, const CsvOptions& options);

}  // namespace odovo::import
