// Where each loaded entry stands in its file: told the lines by the load, it keeps the
// line number of each entry, in the order of the list, so that a tool can name an entry
// by its line. Another observer may be told every line as well.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "logbook/logbook_lines.h"

namespace odovo {

class EntryLineNumbers : public LogbookLineObserver {
public:
    explicit EntryLineNumbers(LogbookLineObserver* next = nullptr) : next_(next) {}
    void observe(const LogbookLine& line) override;
    const std::vector<std::int32_t>& numbers() const { return numbers_; }
    std::vector<std::int32_t> take() { return std::move(numbers_); }

private:
    LogbookLineObserver* next_;
    std::vector<std::int32_t> numbers_;
};

}  // namespace odovo
