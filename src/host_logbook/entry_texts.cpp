#include "host_logbook/entry_texts.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host_logbook/host_logbook.h"

namespace odovo::host_logbook {

namespace {

// Large enough that the blocks are few, small enough that the last one wastes little.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

}  // namespace

void EntryTexts::append(const LogEntry& entry) { views_.push_back(kept(entryLineOf(entry))); }

std::string_view EntryTexts::kept(std::string_view line) {
    if (line.size() > left_) {
        // A line longer than a block (a kept line may hold anything) gets one of its own.
        const std::size_t size = std::max(kBlockBytes, line.size());
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        free_ = blocks_.back().get();
        left_ = size;
    }
    char* at = free_;
    if (!line.empty()) std::memcpy(at, line.data(), line.size());
    free_ += line.size();
    left_ -= line.size();
    return {at, line.size()};
}

}  // namespace odovo::host_logbook
