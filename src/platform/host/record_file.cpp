/*
 * Streams paint-recording lines into a C file that the object owns until finish or the destructor
 * closes it. Both stop the recording before closing, because the callback installed by start
 * writes through the raw FILE pointer. Single writes go unchecked; finish reads the stream's error
 * flag and the result of closing instead.
 */
#include "platform/host/record_file.h"

#include <cerrno>
#include <cstring>

#include "platform/window/window.h"

namespace ce::host {

Result<std::unique_ptr<RecordFile>> RecordFile::Open(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return Failure{"cannot write the recording " + path + ": " + std::strerror(errno)};
    return std::unique_ptr<RecordFile>(new RecordFile(file, path));
}

RecordFile::~RecordFile() {
    if (file_) {
        StopPaintRecording();
        std::fclose(file_);
    }
}

void RecordFile::start() {
    std::FILE* file = file_;
    StartPaintRecording(nullptr, [file](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
    });
}

Status RecordFile::finish() {
    StopPaintRecording();
    // A failed write leaves the error flag set; closing flushes what is still buffered.
    const bool written = !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    // Keeps the destructor from stopping and closing again.
    file_ = nullptr;
    if (written && closed) return {};
    return Failure{"the recording " + path_ + " could not be written whole"};
}

}  // namespace ce::host
