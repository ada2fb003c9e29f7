// The doubts about a typed entry that Insert asks the user about before it stores it: the
// mistakes that would be stored without a word and would then spoil the statistics. Pure:
// nothing here touches a window.
#pragma once

#include <string>
#include <vector>

#include "logbook/logbook_state.h"
#include "platform/types.h"
#include "statistics/log_statistics.h"

namespace odovo {

struct EntryDoubt {
    std::u16string text;
    ce::WORD field;  // the entry bar's field that a No leaves the user in, to correct it
};

// The doubts to ask, in order, each naming its doubt; none for an ordinary entry:
// - a reading below that of the newest fill-up (or, for a fill-up, equal to it) while the
//   date is not before that fill-up's: a typo, or a fill-up typed twice;
// - a reading above that of the newest fill-up on a date before that fill-up's;
// - a reading beyond the newest fill-up's by more than ten times the average interval;
// - a fill-up with an amount or a volume of 0 (an empty field).
std::vector<EntryDoubt> entryDoubts(const LogEntry& typed, const LogbookState& book,
                                        const LogStatistics& statistics);

}  // namespace odovo
