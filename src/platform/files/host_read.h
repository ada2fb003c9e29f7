// A whole host file read for the host's own use (an export, a script, the registry file):
// opened without blocking, refused unless the opened handle is a regular file, and bounded,
// so that a FIFO cannot hang the reader and a device such as /dev/zero cannot fill memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace ce {

// More than any export, script or registry file holds.
inline constexpr std::uint64_t kMostHostFileBytes = 256ull << 20;

enum class HostReadResult { Read, Missing, Folder, NotRegular, TooLarge, Failed };

struct HostRead {
    HostReadResult result = HostReadResult::Failed;
    int error = 0;            // the errno of Failed
    std::uint64_t size = 0;   // of TooLarge
};

// Reads the whole file into text (emptied first) when it holds at most limit bytes.
HostRead ReadHostFile(const std::filesystem::path& path, std::string& text,
                      std::uint64_t limit = kMostHostFileBytes);

// Why the read failed, for a person: named is the file as the message names it ("the
// script run.txt"): "<named> is a folder", "symbolic link loop: <named>", ...
std::string DescribeHostRead(const HostRead& read, const std::string& named,
                             std::uint64_t limit = kMostHostFileBytes);

}  // namespace ce
