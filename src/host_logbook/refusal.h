// Why a tool stops without doing what it was asked: one line for a person, and the exit
// status every tool gives for it. A refusal that names a line of an input says which.
// The tools' own code reports a failure by throwing a Refusal, which each tool's main()
// prints; a Result or Status from the layers below (platform/result.h) becomes one there.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace odovo::host_logbook {

// Arguments that cannot be used, or a file that cannot be read or written: nothing written.
inline constexpr int kRefusedStatus = 2;
// The output is written, but what the tool prints about it could not be (standard output
// full or closed): a status of its own, so that a script does not write it again.
inline constexpr int kSummaryLostStatus = 3;

class Refusal : public std::runtime_error {
public:
    // line 0: the file or the command as a whole.
    explicit Refusal(const std::string& reason, std::int64_t line = 0)
        : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + reason : reason),
          line_(line),
          reason_(reason) {}
    Refusal(std::int64_t line, const std::string& reason) : Refusal(reason, line) {}
    std::int64_t line() const { return line_; }
    const std::string& reason() const { return reason_; }

private:
    std::int64_t line_;
    std::string reason_;
};

// Prints "<tool>: <refusal>" as one line on stderr and returns kRefusedStatus.
int printRefusal(const char* tool, const Refusal& refusal);

// Writes summary to stdout and flushes it. When that fails, says on stderr that what
// was written is written and returns kSummaryLostStatus; otherwise 0.
int printSummary(const char* tool, const std::string& written, const std::string& summary);

}  // namespace odovo::host_logbook
