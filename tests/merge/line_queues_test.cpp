#include "merge/line_queues.h"

#include <gtest/gtest.h>

#include <random>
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

// Taking many lines at once, with their slots fetched ahead, hands out what a loop of
// takes does, the lines not wanted skipped: over random texts with many repeats, far more
// of them than are fetched ahead, and a queue of every line or of some.
TEST(LineQueues, TakingEachAtOnceIsALoopOfTakes) {
    std::mt19937 random(7);
    std::vector<std::string> owned, asked;
    for (int i = 0; i < 300; ++i) owned.push_back(std::to_string(random() % 60));
    for (int i = 0; i < 400; ++i) asked.push_back(std::to_string(random() % 70));
    const std::vector<std::string_view> texts(owned.begin(), owned.end());
    std::vector<bool> some(texts.size());
    for (std::size_t i = 0; i < some.size(); ++i) some[i] = random() % 3 != 0;
    for (const std::vector<bool>& included : {std::vector<bool>{}, some}) {
        LineQueues looped(texts, included), atOnce(texts, included);
        const auto wanted = [](std::size_t i) { return i % 5 != 2; };
        const std::uint32_t untaken = LineQueues::kNone - 1;  // neither a line nor none
        std::vector<std::uint32_t> byLoop(asked.size(), untaken), byEach(asked.size(), untaken);
        for (std::size_t i = 0; i < asked.size(); ++i) {
            if (wanted(i)) byLoop[i] = looped.take(asked[i]);
        }
        atOnce.takeEach(
            asked.size(), [&](std::size_t i) { return std::string_view(asked[i]); }, wanted,
            [&](std::size_t i, std::uint32_t line) { byEach[i] = line; });
        EXPECT_EQ(byEach, byLoop);
    }
}

}  // namespace
}  // namespace odovo::merge
