// The lines of a logbook file that the load takes as entries although they are none, and
// a text encoding the device would misread. The load itself takes every line as it always
// has; these are only told to the person reading the report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/logbook_lines.h"

namespace odovo::report {

struct LineWarning {
    std::int64_t line = 0;  // 1-based; 0 for the file as a whole
    std::string text;       // UTF-8, one line
};

// Checks one entry line (without its line end): a date that is no date, a reading, price
// or volume that is not a number, missing fields. Empty when the line is sound.
std::vector<std::string> checkEntryLine(std::string_view line);

// Told each line by the load itself, so that the header and the entries are the ones the
// load takes, and checks each entry line. A file whose bytes are valid UTF-8 with
// multi-byte characters gets one warning of its own. After the first 100 problems one last
// warning (line 0) tells how many more there are.
class LineCheck : public LogbookLineObserver {
public:
    void observe(const LogbookLine& line) override;
    // The warnings of the lines observed so far, in the order of the file.
    std::vector<LineWarning> warnings() const;

private:
    // The date of a line in the writer's form, whose date columns the load read as digits.
    bool writtenDateIsDate(std::string_view text);
    // The general check, which the lines outside the writer's form need.
    void check(const LogbookLine& line);

    std::vector<LineWarning> warnings_;
    bool utf8Lines_ = false;   // a line with bytes beyond ASCII that is valid UTF-8
    bool otherLines_ = false;  // one that is not
    std::int64_t untold_ = 0;  // problems beyond the ones listed
    // Whether the year of the last written date looked at has day numbers.
    bool yearChecked_ = false;
    int checkedYear_ = 0;
    bool yearIsDate_ = false;
};

}  // namespace odovo::report
