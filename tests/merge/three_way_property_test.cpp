#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "merge/three_way.h"
#include "three_way_model.h"

namespace odovo::merge {
namespace {

// An entry of a random logbook; its line is what the merge sees. Few prices, volumes,
// days and categories, so that unrelated entries often share fields.
struct Entry {
    int day = 0;
    std::uint32_t reading = 0;
    int price = 0, volume = 0;
    std::string category;
    std::string line() const {
        char text[96];
        std::snprintf(text, sizeof text, "%04d/%02d/%02d,%06u,%d.%02d,%d.%02d,%s", 2024 + day / 336,
                      1 + day / 28 % 12, 1 + day % 28, reading, price / 100, price % 100, volume / 100, volume % 100,
                      category.c_str());
        return text;
    }
};
using Book = std::vector<Entry>;

class Draw {
public:
    explicit Draw(unsigned seed) : random_(seed) {}
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(int inTen) { return upTo(10) < inTen; }

    Entry entryNear(std::uint32_t reading, int day) {
        Entry e;
        e.reading = reading;
        e.day = day;
        const char* categories[] = {"gas", "gas", "oil", "parking", "wash"};
        e.category = categories[upTo(5)];
        e.price = 1000 + 500 * upTo(4);
        e.volume = e.category == "gas" ? 3000 + 500 * upTo(3) : 0;
        return e;
    }

    Book base() {
        Book book;
        std::uint32_t reading = 10000;
        int day = 0;
        const int count = upTo(10);
        for (int i = 0; i < count; ++i) {
            if (!book.empty() && chance(1)) {
                book.push_back(book.back());  // the same line twice
                continue;
            }
            reading += std::vector<std::uint32_t>{0, 0, 7, 150}[std::size_t(upTo(4))];
            day += upTo(3);
            book.push_back(entryNear(reading, day));
        }
        return book;
    }

    // One or two fields changed; a reading may move onto a neighbour's or past it.
    Entry corrected(const Book& book, std::size_t i) {
        Entry e = book[i];
        for (int changes = 1 + upTo(2); changes > 0; --changes) {
            switch (upTo(5)) {
            case 0: e.reading = movedReading(book, i); break;
            case 1: e.day = std::max(0, e.day + upTo(5) - 2); break;
            case 2: e.price += 100 * (1 + upTo(3)); break;
            case 3: e.volume = e.volume == 0 ? 2500 : e.volume - 100; break;
            default: e.category = e.category == "oil" ? "wash" : "oil"; break;
            }
        }
        return e;
    }

    std::uint32_t movedReading(const Book& book, std::size_t i) {
        const std::size_t other = std::size_t(upTo(int(book.size())));
        switch (upTo(3)) {
        case 0: return book[other].reading;  // onto another entry's reading
        case 1: return book[other].reading + 1 + std::uint32_t(upTo(40));  // just past it
        default: return book[i].reading > 30 ? book[i].reading - 1 - std::uint32_t(upTo(30)) : book[i].reading + 3;
        }
    }

    std::mt19937& engine() { return random_; }

private:
    std::mt19937 random_;
};

// What one round lets both sides choose from, so that edits coincide: two corrections of
// each base entry and a few additions.
struct Plans {
    std::vector<Entry> first, second, additions;
};

Plans plansFor(const Book& base, Draw& draw) {
    Plans plans;
    for (std::size_t i = 0; i < base.size(); ++i) {
        plans.first.push_back(draw.corrected(base, i));
        plans.second.push_back(draw.corrected(base, i));
    }
    for (int n = 0; n < 2; ++n) {
        const Entry& near = base.empty() ? Entry{0, 10000, 0, 0, ""} : base[std::size_t(draw.upTo(int(base.size())))];
        plans.additions.push_back(draw.entryNear(near.reading + std::uint32_t(draw.upTo(2) * draw.upTo(30)),
                                                 near.day + draw.upTo(2)));
    }
    // Another entry at the first one's reading and day.
    plans.additions.push_back(draw.entryNear(plans.additions[0].reading, plans.additions[0].day));
    return plans;
}

// A side's copy as the logbook leaves it: kept entries in place, the rest inserted by reading,
// or, now and then, a correction written where the entry stood.
std::vector<std::string> edited(const Book& base, const Plans& plans, Draw& draw) {
    Book copy;
    std::vector<Entry> inserted;
    const bool inPlace = draw.chance(2);
    for (std::size_t i = 0; i < base.size(); ++i) {
        const int action = draw.upTo(20);
        if (action < 9) {
            copy.push_back(base[i]);
        } else if (action < 16) {
            const Entry& e = action < 13 ? plans.first[i] : plans.second[i];
            if (inPlace) {
                copy.push_back(e);
            } else {
                inserted.push_back(e);
            }
        }  // else deleted
    }
    for (const Entry& e : plans.additions) {
        if (draw.chance(3)) inserted.push_back(e);
    }
    if (draw.chance(3)) inserted.push_back(draw.entryNear(10000 + std::uint32_t(draw.upTo(700)), draw.upTo(12)));
    std::shuffle(inserted.begin(), inserted.end(), draw.engine());
    for (const Entry& e : inserted) {
        auto at = copy.end();
        while (at != copy.begin() && (at - 1)->reading > e.reading) --at;
        copy.insert(at, e);
    }
    std::vector<std::string> lines;
    for (const Entry& e : copy) lines.push_back(e.line());
    return lines;
}

std::vector<std::string> linesOf(const Book& book) {
    std::vector<std::string> lines;
    for (const Entry& e : book) lines.push_back(e.line());
    return lines;
}

std::vector<std::string> textsOf(const std::vector<Pick>& merged, const MergeLines& base, const MergeLines& ours,
                                 const MergeLines& theirs) {
    std::vector<std::string> texts;
    for (const Pick& p : merged) {
        texts.emplace_back((p.side == Side::Base ? base : p.side == Side::Ours ? ours : theirs)[p.index].text);
    }
    return texts;
}

std::vector<std::string> sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

int rounds() {
    const char* longMode = std::getenv("ODOVO_LONG_TESTS");
    return longMode != nullptr && *longMode != '\0' && std::string(longMode) != "0" ? 10000 : 500;
}

TEST(ThreeWayProperties, FollowTheModelForRandomEdits) {
    Draw draw(2719);
    for (int round = 0, total = rounds(); round < total; ++round) {
        const Book book = draw.base();
        const Plans plans = plansFor(book, draw);
        const std::vector<std::string> baseTexts = linesOf(book), a = edited(book, plans, draw),
                                       b = edited(book, plans, draw);
        const MergeLines base = model::mergeLinesOf(baseTexts), ours = model::mergeLinesOf(a),
                         theirs = model::mergeLinesOf(b);
        SCOPED_TRACE("round " + std::to_string(round));
        const ThreeWayResult result = mergeThreeWay(base, ours, theirs);
        const std::vector<std::string> merged = textsOf(result.merged, base, ours, theirs);
        ASSERT_EQ(model::normalised(result), model::referenceMerge(base, ours, theirs))
            << ::testing::PrintToString(merged);

        // The base's readings ascend, and so do the merged ones, whatever the copies' order.
        std::vector<std::uint32_t> readings;
        for (const std::string& text : merged) readings.push_back(model::mergeLineOf(text).reading);
        ASSERT_TRUE(std::is_sorted(readings.begin(), readings.end()));
        // The sides swapped give the same entries and conflicts.
        const ThreeWayResult swapped = mergeThreeWay(base, theirs, ours);
        ASSERT_EQ(sorted(textsOf(swapped.merged, base, theirs, ours)), sorted(merged));
        ASSERT_EQ(swapped.conflicts.size(), result.conflicts.size());
        // A side that changed nothing takes the other's copy, as a set, without conflict.
        const ThreeWayResult one = mergeThreeWay(base, ours, base);
        ASSERT_EQ(sorted(textsOf(one.merged, base, ours, base)), sorted(a));
        ASSERT_TRUE(one.conflicts.empty());
        // Every line new to the base on either side arrives.
        for (const auto* side : {&a, &b}) {
            for (const std::string& text : *side) {
                if (std::find(baseTexts.begin(), baseTexts.end(), text) != baseTexts.end()) continue;
                ASSERT_NE(std::find(merged.begin(), merged.end(), text), merged.end()) << text;
            }
        }
    }
}

}  // namespace
}  // namespace odovo::merge
