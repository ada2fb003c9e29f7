// The host's --record FILE: the paint recording of every window for the whole run, written
// to FILE line by line as each drawing context is released (see StartPaintRecording).
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/result.h"

namespace ce::host {

class RecordFile {
public:
    // Opens path for writing, emptying it; the reason when it cannot.
    static Result<std::unique_ptr<RecordFile>> Open(const std::string& path);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Starts recording every window into the file; call it once the device runs.
    void start();
    // Stops the recording and closes the file; the reason when a write failed.
    Status finish();

private:
    RecordFile(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}

    std::FILE* file_;
    std::string path_;
};

}  // namespace ce::host
