#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "merge/three_way.h"

namespace odovo::merge {
namespace {

// Logbooks as the merge sees them: a reading every 100 km, a line naming its reading and
// a price. A copy deletes, corrects (same reading, another price) and adds entries at random.
struct Book {
    std::vector<std::uint32_t> readings;
    std::vector<std::string> texts;
    MergeLines lines() const {
        MergeLines out;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            out.push_back({texts[i], readings[i], static_cast<std::int32_t>(readings[i])});
        }
        return out;
    }
};

std::string lineOf(std::uint32_t reading, int price) { return std::to_string(reading) + "," + std::to_string(price); }

Book randomBase(std::mt19937& random) {
    Book book;
    const int count = std::uniform_int_distribution<int>(0, 12)(random);
    for (int i = 0; i < count; ++i) {
        const std::uint32_t reading = 1000 + 100 * static_cast<std::uint32_t>(i);
        book.readings.push_back(reading);
        book.texts.push_back(lineOf(reading, 50));
    }
    return book;
}

// priceBase keeps the two sides' corrections and additions apart, or not.
Book randomEdit(const Book& base, std::mt19937& random, int priceBase) {
    Book copy;
    auto roll = [&] { return std::uniform_int_distribution<int>(0, 9)(random); };
    for (std::size_t i = 0; i <= base.texts.size(); ++i) {
        if (roll() == 0) {
            // Added between two base entries, at a reading of its own.
            const std::uint32_t reading = (i == 0 ? 1000 : base.readings[i - 1]) + 10 + static_cast<std::uint32_t>(roll());
            copy.readings.push_back(reading);
            copy.texts.push_back(lineOf(reading, priceBase + roll()));
        }
        if (i == base.texts.size()) break;
        const int action = roll();
        if (action == 1) continue;  // deleted
        copy.readings.push_back(base.readings[i]);
        copy.texts.push_back(action == 2 ? lineOf(base.readings[i], priceBase + roll()) : base.texts[i]);
    }
    return copy;
}

std::vector<std::string> textsOf(const ThreeWayResult& result, const Book& base, const Book& ours, const Book& theirs) {
    std::vector<std::string> texts;
    for (const Pick& p : result.merged) {
        const Book& from = p.side == Side::Base ? base : p.side == Side::Ours ? ours : theirs;
        texts.push_back(from.texts[p.index]);
    }
    return texts;
}

std::vector<std::string> merged(const Book& base, const Book& ours, const Book& theirs) {
    return textsOf(mergeThreeWay(base.lines(), ours.lines(), theirs.lines()), base, ours, theirs);
}

std::vector<std::string> sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

bool holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ThreeWayProperties, HoldForRandomLogbooks) {
    std::mt19937 random(19);
    for (int round = 0; round < 2000; ++round) {
        const Book base = randomBase(random);
        const Book a = randomEdit(base, random, 60);
        // Every third round the other side draws its prices as this one does, so that
        // some changes coincide.
        const Book b = randomEdit(base, random, round % 3 == 0 ? 60 : 70);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(merged(base, a, base), a.texts);
        ASSERT_EQ(merged(base, base, a), a.texts);
        ASSERT_EQ(merged(base, a, a), a.texts);
        const std::vector<std::string> ab = merged(base, a, b);
        ASSERT_EQ(sorted(ab), sorted(merged(base, b, a)));
        // Nothing one side holds is lost unless the other side removed it from the base.
        for (const auto* side : {&a, &b}) {
            const Book& other = side == &a ? b : a;
            for (const std::string& text : side->texts) {
                if (holds(base.texts, text) && !holds(other.texts, text)) continue;
                ASSERT_TRUE(holds(ab, text)) << text;
            }
        }
        // An entry both sides dropped from the base stays dropped.
        for (const std::string& text : base.texts) {
            if (!holds(a.texts, text) && !holds(b.texts, text)) {
                ASSERT_FALSE(holds(ab, text)) << text;
            }
        }
    }
}

}  // namespace
}  // namespace odovo::merge
