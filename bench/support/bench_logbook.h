// What the benchmarks share: a consistent logbook of any size, and prompts that count what
// such a logbook must never produce.
#pragma once

#include <string>
#include <string_view>

#include "logbook/logbook_prompts.h"

namespace odovo::bench {

class QuietPrompts : public LogbookPrompts {
public:
    void showDatabaseError(std::u16string_view) override { ++messages; }
    bool runSetupDialog(LogbookHeader&) override {
        ++messages;
        return false;
    }
    void showAccessError(std::u16string_view) override { ++messages; }
    int messages = 0;
};

// The file's bytes: the header, then rising readings every three days, fill-ups with an
// oil change or a wash between them now and then.
std::string consistentLogbook(int entries);

}  // namespace odovo::bench
