// Entries' lines as the file holds them (entryLineOf), in the order appended, for the tools
// that compare whole logbooks line by line. The texts lie one after another in large blocks: a
// string each would cost its header and an allocation besides its bytes, as much again
// for a logbook of a million entries.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "logbook/log_entry.h"

namespace odovo::host_logbook {

class EntryTexts {
public:
    // Room for count lines, none held yet.
    explicit EntryTexts(std::size_t count) { views_.reserve(count); }
    // The entry's line after the others, for a walk of the list that takes more of each.
    void append(const LogEntry& entry);

    std::size_t size() const { return views_.size(); }
    std::string_view operator[](std::size_t i) const { return views_[i]; }
    // Each line, valid while this lives.
    const std::vector<std::string_view>& views() const { return views_; }

private:
    std::string_view kept(std::string_view line);

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;  // the room left in the last block
    std::size_t left_ = 0;
    std::vector<std::string_view> views_;
};

}  // namespace odovo::host_logbook
