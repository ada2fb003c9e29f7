// Whether a file that is to be written over, or merged, holds a logbook at all: a CSV
// export or any other text given where a logbook was meant would otherwise be read as one
// and rewritten in its form, its own content lost.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "logbook/logbook_lines.h"

namespace odovo::host_logbook {

// Watches one load's lines, and passes each on to next, when given.
class LogbookShape : public LogbookLineObserver {
public:
    explicit LogbookShape(LogbookLineObserver* next = nullptr) : next_(next) {}
    void observe(const LogbookLine& line) override;

    // Throws Refusal, saying what the file looks like, when its first line is no header
    // of the logbook's form, or most of its other lines are no entries. A file with no
    // line at all passes: there is nothing in it to lose.
    void refuseUnlessLogbook(const std::filesystem::path& file) const;

private:
    LogbookLineObserver* next_;
    bool seen_ = false;         // a line that is not blank
    bool headerFits_ = false;
    std::string firstLine_;     // the first line that is not blank, as read
    bool zeroBytes_ = false;    // in that line
    std::int32_t entries_ = 0;  // lines after it that are entries
    std::int32_t others_ = 0;   // and lines that are not
    std::int32_t firstOther_ = 0;
    std::string firstOtherText_;
};

}  // namespace odovo::host_logbook
