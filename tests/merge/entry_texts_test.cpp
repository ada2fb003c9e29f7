#include "host_logbook/entry_texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host_logbook/host_logbook.h"

namespace odovo::host_logbook {
namespace {

// Enough lines to fill several blocks, and kept lines longer than a block among them: each
// text is the entry's line, whichever block it lies in, and stays put as more are added.
TEST(EntryTexts, HoldsEachEntrysLineAcrossBlocks) {
    std::vector<LogEntry> entries(120'000);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        LogEntry& e = entries[i];
        e.date.wYear = static_cast<ce::WORD>(1990 + i / 400);
        e.date.wMonth = static_cast<ce::WORD>(1 + i % 12);
        e.date.wDay = static_cast<ce::WORD>(1 + i % 28);
        e.odometer = static_cast<std::int32_t>(1000 + 7 * i);
        e.price = static_cast<float>(i % 97);
        e.volume = static_cast<float>(i % 53) / 4;
        e.category.assign(i % 3 == 0 ? u"gas" : u"wash");
        if (i % 40'000 == 39'999) {
            e.keptLine = std::make_shared<const std::string>(std::string(1'500'000, 'k') + "\r\n");
        }
        if (i == 5) e.keptLine = std::make_shared<const std::string>("");
    }
    EntryTexts texts(entries.size());
    for (const LogEntry& e : entries) texts.append(e);
    ASSERT_EQ(texts.size(), entries.size());
    ASSERT_EQ(texts.views().size(), entries.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) differing += texts[i] == entryLineOf(entries[i]) ? 0 : 1;
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(texts[39'999].size(), 1'500'000u);
    EXPECT_EQ(texts[5], "");
}

}  // namespace
}  // namespace odovo::host_logbook
