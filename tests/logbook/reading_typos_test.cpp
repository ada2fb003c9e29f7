// The readings one slip away from a typed one, and those that fit between two others.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "logbook/reading_typos.h"

namespace odovo {

void PrintTo(const ReadingTypo& t, std::ostream* out) { *out << t.meant << " (" << typoText(t.how) << ")"; }

namespace {

struct FitCase {
    std::uint32_t typed, low, high, near;
    std::vector<ReadingTypo> first;  // the leading ones found, nearest first
};

class TyposBetween : public ::testing::TestWithParam<FitCase> {};

TEST_P(TyposBetween, NearestFirst) {
    const FitCase& c = GetParam();
    std::vector<ReadingTypo> found = readingTyposBetween(c.typed, c.low, c.high, c.near);
    if (found.size() > c.first.size()) found.resize(c.first.size());
    EXPECT_EQ(found, c.first);
}

INSTANTIATE_TEST_SUITE_P(
    Slips, TyposBetween,
    ::testing::Values(
        // A digit dropped: many fit a long stretch; the one nearest where the date puts it leads.
        FitCase{21690, 215677, 216872, 216200, {{216190, TypoKind::Dropped}, {216290, TypoKind::Dropped}}},
        FitCase{15100, 11000, 12000, 11500, {{11500, TypoKind::Swapped}}},
        FitCase{2166190, 216000, 217000, 216200, {{216190, TypoKind::Doubled}}},
        FitCase{2161907, 216000, 217000, 216185, {{216190, TypoKind::Added}}},
        // The neighbours themselves do not fit, nor does anything outside them.
        FitCase{1150, 11000, 11500, 11200, {}}, FitCase{1150, 11500, 12000, 11700, {}}));

TEST(ReadingTypos, EachReadingOnceAndNoneBeyondWhatALogbookHolds) {
    const std::vector<ReadingTypo> of1100 = readingTypos(1100);
    EXPECT_EQ(std::count(of1100.begin(), of1100.end(), ReadingTypo{11100, TypoKind::Dropped}), 1);
    EXPECT_EQ(std::count_if(of1100.begin(), of1100.end(), [](const ReadingTypo& t) { return t.meant == 1100; }), 0);
    for (const ReadingTypo& t : readingTypos(2147483647u)) EXPECT_LE(t.meant, 2147483647u);
    EXPECT_EQ(std::count_if(of1100.begin(), of1100.end(), [](const ReadingTypo& t) { return t.meant == 110; }), 1);
}

}  // namespace
}  // namespace odovo
