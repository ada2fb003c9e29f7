// What ties a printed statement to the file it came from: the file's name and size, the
// SHA-256 of its bytes, and its first and last line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace odovo::report {

struct Provenance {
    std::string name;       // the file's name, UTF-8 as the host gives it
    std::uint64_t size = 0;  // in bytes
    std::string sha256;     // 64 lowercase hexadecimal digits
    std::string firstLine;  // UTF-8, without its line end; cut after kLongestShownLine characters
    std::string lastLine;   // the last line that holds anything
};

inline constexpr std::size_t kLongestShownLine = 300;

// Reads the file once, a chunk at a time. A line is read as UTF-16 after a byte-order mark,
// as UTF-8 when it is that, and otherwise in the logbook's code page. Throws
// host_logbook::Refusal when the file cannot be read.
Provenance provenanceOf(const std::filesystem::path& file);

}  // namespace odovo::report
