// The categories of a logbook's entries numbered 0, 1, 2, ... in the order each first
// appears, so that a pass summing per category indexes a vector rather than looking up a
// text for every entry.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "logbook/log_entry.h"

namespace odovo::report {

class CategoryIndex {
public:
    // The number of the entry's category; a category not met before gets the next one.
    // The entry must outlive the index: the first entry of each category names it.
    std::size_t of(const LogEntry& entry);

    std::size_t size() const { return firsts_.size(); }
    // The first entry of the category numbered category.
    const LogEntry& first(std::size_t category) const { return *firsts_[category]; }

private:
    std::size_t add(const LogEntry& entry);

    const LogEntry* previous_ = nullptr;  // entries come in runs of one category
    std::size_t previousNumber_ = 0;
    std::vector<const LogEntry*> firsts_;
    // Past the first few categories a text is found by its hash rather than by a walk.
    std::unordered_map<std::u16string_view, std::size_t> many_;
};

}  // namespace odovo::report
