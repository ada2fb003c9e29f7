// Why an import stops: a row that cannot be read, named by its line in the export.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace odovo::import {

class Refusal : public std::runtime_error {
public:
    // line 0: the file or the command as a whole.
    Refusal(std::int64_t line, const std::string& reason)
        : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + reason : reason),
          line_(line),
          reason_(reason) {}
    std::int64_t line() const { return line_; }
    const std::string& reason() const { return reason_; }

private:
    std::int64_t line_;
    std::string reason_;
};

}  // namespace odovo::import
