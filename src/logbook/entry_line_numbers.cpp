/*
 * Keeps the numbers of both kinds of entry line, then passes every line on.
 */
#include "logbook/entry_line_numbers.h"

namespace odovo {

void EntryLineNumbers::observe(const LogbookLine& line) {
    if (line.kind == LineKind::Entry || line.kind == LineKind::WrittenEntry) numbers_.push_back(line.number);
    if (next_ != nullptr) next_->observe(line);
}

}  // namespace odovo
