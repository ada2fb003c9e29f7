#include "merge/line_queues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace odovo::merge {
namespace {

// Each text's lines come out first to last, only the included ones, then none; texts that
// share a slot's neighbourhood (a table of 16 slots for 8 lines) stay apart.
TEST(LineQueues, HandsOutEachTextsLinesInFileOrder) {
    const std::vector<std::string> owned = {"b", "a", "b", "c", "a", "b", "d", "a"};
    const std::vector<std::string_view> texts(owned.begin(), owned.end());
    LineQueues all(texts, {});
    std::vector<std::uint32_t> taken;
    for (const char* text : {"b", "a", "b", "x", "b", "b", "a", "a", "a", "d", "c"}) taken.push_back(all.take(text));
    const std::uint32_t none = LineQueues::kNone;
    EXPECT_EQ(taken, (std::vector<std::uint32_t>{0, 1, 2, none, 5, none, 4, 7, none, 6, 3}));

    LineQueues some(texts, {true, false, false, true, true, true, false, false});
    EXPECT_EQ(some.take("a"), 4u);
    EXPECT_EQ(some.take("a"), none);
    EXPECT_EQ(some.take("b"), 0u);
    EXPECT_EQ(some.take("b"), 5u);
    EXPECT_EQ(some.take("d"), none);
}

}  // namespace
}  // namespace odovo::merge
