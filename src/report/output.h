// Where a report goes: a string (tests) or a stream written piece by piece (the tool), so
// that the report of a large logbook is never held whole in memory.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace odovo::report {

class Output {
public:
    virtual ~Output() = default;
    virtual void write(std::string_view text) = 0;
};

class StringOutput : public Output {
public:
    void write(std::string_view text) override { text_ += text; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Remembers the first failed write, with its errno, and writes nothing after it.
class FileOutput : public Output {
public:
    explicit FileOutput(std::FILE* file) : file_(file) {}
    void write(std::string_view text) override;
    // Flushes; false when any write or the flush failed.
    bool finish();
    int error() const { return error_; }

private:
    std::FILE* file_;
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace odovo::report
