#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "logbook/line_diff.h"

namespace odovo {
namespace {

using Lines = std::vector<std::string_view>;

struct DiffCase {
    const char* name;
    Lines older, newer;
    std::vector<DiffHunk> hunks;
};

class LineDiff : public ::testing::TestWithParam<DiffCase> {};

TEST_P(LineDiff, FindsTheHunks) { EXPECT_EQ(diffLines(GetParam().older, GetParam().newer), GetParam().hunks); }

INSTANTIATE_TEST_SUITE_P(
    Cases, LineDiff,
    ::testing::Values(DiffCase{"Same", {"a", "b"}, {"a", "b"}, {}},
                      DiffCase{"BothEmpty", {}, {}, {}},
                      DiffCase{"Inserted", {"a", "c"}, {"a", "b", "c"}, {{1, 1, 1, 2}}},
                      DiffCase{"Deleted", {"a", "b", "c"}, {"a", "c"}, {{1, 2, 1, 1}}},
                      DiffCase{"Changed", {"a", "b", "c"}, {"a", "B", "c"}, {{1, 2, 1, 2}}},
                      DiffCase{"AllNew", {}, {"a", "b"}, {{0, 0, 0, 2}}},
                      // A line moved: the longer run stays, the moved line is removed and added.
                      DiffCase{"Moved", {"a", "b", "c", "d"}, {"b", "c", "d", "a"}, {{0, 1, 0, 0}, {4, 4, 3, 4}}},
                      DiffCase{"AroundAUniqueLine", {"x", "x", "y", "x"}, {"x", "y", "x", "x"},
                               {{1, 2, 1, 1}, {3, 3, 2, 3}}},
                      // No line is unique: matched exactly, not taken as replaced.
                      DiffCase{"Repeated", {"x", "y", "x", "y"}, {"y", "x", "y", "x"}, {{0, 1, 0, 0}, {4, 4, 3, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Random texts over few letters, so that most lines repeat: the hunks applied to the older
// text give the newer one, and what lies between them is equal.
TEST(LineDiffProperties, HunksTurnTheOlderIntoTheNewer) {
    static const std::string kLetters[] = {"a", "b", "c", "d", "e"};
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        auto text = [&] {
            Lines lines(std::uniform_int_distribution<std::size_t>(0, 14)(random));
            for (auto& line : lines) line = kLetters[std::uniform_int_distribution<int>(0, round % 2 ? 4 : 1)(random)];
            return lines;
        };
        const Lines older = text(), newer = text();
        Lines rebuilt;
        std::size_t o = 0;
        for (const DiffHunk& h : diffLines(older, newer)) {
            ASSERT_TRUE(h.oldBegin >= o && h.oldEnd >= h.oldBegin && h.newEnd >= h.newBegin);
            ASSERT_TRUE(h.oldEnd > h.oldBegin || h.newEnd > h.newBegin);
            ASSERT_EQ(h.oldBegin - o, h.newBegin - rebuilt.size()) << "unequal stretch before a hunk";
            rebuilt.insert(rebuilt.end(), older.begin() + static_cast<std::ptrdiff_t>(o),
                           older.begin() + static_cast<std::ptrdiff_t>(h.oldBegin));
            rebuilt.insert(rebuilt.end(), newer.begin() + static_cast<std::ptrdiff_t>(h.newBegin),
                           newer.begin() + static_cast<std::ptrdiff_t>(h.newEnd));
            o = h.oldEnd;
        }
        rebuilt.insert(rebuilt.end(), older.begin() + static_cast<std::ptrdiff_t>(o), older.end());
        ASSERT_EQ(rebuilt, newer) << "round " << round;
    }
}

}  // namespace
}  // namespace odovo
