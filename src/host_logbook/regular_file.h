// Opening a logbook for reading without ever blocking: a FIFO or a device put where the
// logbook was expected is refused on the opened handle itself, so swapping a link between
// a check and the open cannot hang the tool.
#pragma once

#include <filesystem>
#include <string>

namespace odovo::host_logbook {

class RegularFile {
public:
    // Opens without blocking and refuses anything but a regular file; see ok() and error().
    explicit RegularFile(const std::filesystem::path& file);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool ok() const { return descriptor_ >= 0; }
    // Why it failed: the errno of the open, or 0 when what was opened is no regular file.
    int error() const { return error_; }
    // Reads up to size bytes; 0 at the end, negative on failure.
    long read(char* buffer, unsigned long size);

private:
    int descriptor_ = -1;
    int error_ = 0;
};

}  // namespace odovo::host_logbook
