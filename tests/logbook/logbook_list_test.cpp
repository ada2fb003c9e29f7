#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "logbook/day_number.h"
#include "logbook/logbook.h"

namespace odovo {
namespace {

// Makes an entry that is not yet in a list. A sequence other than 0 makes nearestTrackedEntry stop
// at it.
std::unique_ptr<LogEntry> entryAt(std::int32_t odometer, std::int32_t sequence = 0) {
    auto entry = std::make_unique<LogEntry>();
    entry->odometer = odometer;
    entry->sequence = sequence;
    return entry;
}

// The readings from head to tail, checking both directions of the links and the count.
std::vector<std::int32_t> readings(const Logbook& logbook) {
    std::vector<std::int32_t> forward;
    // Starts as null, so the head must have no predecessor, and ends as the entry the tail must
    // point to, null again for an empty list.
    const LogEntry* last = nullptr;
    for (const LogEntry* e = logbook.head; e != nullptr; e = e->next) {
        EXPECT_EQ(e->prev, last);
        forward.push_back(e->odometer);
        last = e;
    }
    EXPECT_EQ(logbook.tail, last);
    EXPECT_EQ(static_cast<std::int32_t>(forward.size()), logbook.count);
    return forward;
}

// Many entries linked in one walk land exactly where one insert after another puts them:
// over lists out of order, readings that tie, and readings of the top bit (unsigned order).
TEST(LogbookList, InsertingAllAtOnceLinksAsInsertingEachInTurn) {
    std::mt19937 random(9);
    const auto reading = [&] {
        const auto r = static_cast<std::int32_t>(random() % 12);
        return r == 11 ? INT32_MIN + 3 : r;
    };
    const auto tagged = [](const Logbook& logbook) {
        std::vector<std::int32_t> tags;
        for (const LogEntry* e = logbook.head; e != nullptr; e = e->next) tags.push_back(e->sequence);
        return tags;
    };
    for (int trial = 0; trial < 500; ++trial) {
        Logbook eachInTurn;
        Logbook allAtOnce;
        const int old = static_cast<int>(random() % 12);
        const int added = static_cast<int>(random() % 12);
        int tag = 0;
        for (int i = 0; i < old; ++i, ++tag) {
            const std::int32_t r = reading();
            eachInTurn.append(entryAt(r, tag));
            allAtOnce.append(entryAt(r, tag));
        }
        std::vector<std::unique_ptr<LogEntry>> entries;
        for (int i = 0; i < added; ++i, ++tag) {
            const std::int32_t r = reading();
            eachInTurn.insertByOdometer(entryAt(r, tag));
            entries.push_back(entryAt(r, tag));
        }
        allAtOnce.insertAllByOdometer(std::move(entries));
        ASSERT_EQ(readings(allAtOnce), readings(eachInTurn)) << "trial " << trial;
        ASSERT_EQ(tagged(allAtOnce), tagged(eachInTurn)) << "trial " << trial;
    }
}

TEST(LogbookList, EmptyLogbookHasNothing) {
    Logbook logbook;
    EXPECT_EQ(logbook.head, nullptr);
    EXPECT_EQ(logbook.tail, nullptr);
    EXPECT_EQ(logbook.selected, nullptr);
    EXPECT_EQ(logbook.count, 0);
    // A null start is allowed, so callers may pass the tail of an empty logbook.
    EXPECT_EQ(nearestTrackedEntry(logbook.tail), nullptr);
    EXPECT_EQ(logbook.entryAt(0), nullptr);
}

TEST(LogbookList, AppendKeepsOrderAndEntryAtWalksFromHead) {
    Logbook logbook;
    for (int r : {5, 3, 9}) logbook.append(entryAt(r));
    EXPECT_EQ(readings(logbook), (std::vector<std::int32_t>{5, 3, 9}));
    EXPECT_EQ(logbook.entryAt(0)->odometer, 5);
    // A negative index gives the head, while an index equal to the count gives null.
    EXPECT_EQ(logbook.entryAt(-3)->odometer, 5);
    EXPECT_EQ(logbook.entryAt(2)->odometer, 9);
    EXPECT_EQ(logbook.entryAt(3), nullptr);
}

struct InsertCase {
    const char* name;
    std::vector<std::int32_t> before;
    std::int32_t inserted;
    std::int32_t position;
    std::vector<std::int32_t> after;
};

class InsertByOdometer : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertByOdometer, LinksAtItsPlace) {
    const InsertCase& c = GetParam();
    Logbook logbook;
    for (auto r : c.before) logbook.append(entryAt(r));
    auto owned = entryAt(c.inserted);
    owned->sequence = 99;  // marks the inserted entry among equal readings
    // Taken before the move, because the list owns the entry afterwards and the test still needs
    // its address.
    LogEntry* inserted = owned.get();
    EXPECT_EQ(logbook.insertByOdometer(std::move(owned)), c.position);
    EXPECT_EQ(readings(logbook), c.after);
    // Comparing addresses tells the new entry from others with the same reading, which the list of
    // readings cannot do.
    EXPECT_EQ(logbook.entryAt(c.position), inserted);
}

// The search runs from the tail and stops at the first reading that is not greater. For 4 into 1,
// 4, 4, 8 it passes 8, stops at index 2 and links at 3. For 5 into 10, 2, 30 it passes 30 and
// stops at 2, so the larger 10 further ahead is not looked at.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertByOdometer,
    ::testing::Values(
        InsertCase{"empty", {}, 7, 0, {7}},
        InsertCase{"greaterThanTail", {1, 2, 3}, 4, 3, {1, 2, 3, 4}},
        InsertCase{"equalToTail", {1, 2, 3}, 3, 3, {1, 2, 3, 3}},
        InsertCase{"smallerThanAll", {5, 6}, 1, 0, {1, 5, 6}},
        InsertCase{"equalInTheMiddleGoesAfter", {1, 4, 4, 8}, 4, 3, {1, 4, 4, 4, 8}},
        InsertCase{"outOfOrderStopsAtFirstNotGreaterFromTail", {10, 2, 30}, 5, 2, {10, 2, 5, 30}},
        // Compared as unsigned numbers: -1 is the largest reading.
        InsertCase{"negativeIsLarge", {1, -1}, 2, 1, {1, 2, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogbookList, UnlinkJoinsNeighboursAndDropsSelection) {
    Logbook logbook;
    for (int r : {1, 2, 3, 4}) logbook.append(entryAt(r));
    logbook.selected = logbook.entryAt(1);
    logbook.unlink(logbook.entryAt(1));  // middle and selected
    EXPECT_EQ(logbook.selected, nullptr);
    EXPECT_EQ(readings(logbook), (std::vector<std::int32_t>{1, 3, 4}));
    // Unlinking another entry leaves the selection alone; it is dropped only when the selected
    // tail itself goes below.
    logbook.selected = logbook.tail;
    logbook.unlink(logbook.head);
    EXPECT_EQ(logbook.selected, logbook.tail);
    EXPECT_EQ(readings(logbook), (std::vector<std::int32_t>{3, 4}));
    logbook.unlink(logbook.tail);
    logbook.unlink(logbook.tail);
    EXPECT_EQ(readings(logbook), std::vector<std::int32_t>{});
    EXPECT_EQ(logbook.head, nullptr);
    EXPECT_EQ(logbook.selected, nullptr);
}

TEST(LogbookList, ClearFreesEverything) {
    Logbook logbook;
    for (int r = 0; r < 100; ++r) logbook.append(entryAt(r));
    logbook.selected = logbook.entryAt(50);
    logbook.clear();
    EXPECT_EQ(logbook.head, nullptr);
    EXPECT_EQ(logbook.tail, nullptr);
    EXPECT_EQ(logbook.selected, nullptr);
    EXPECT_EQ(logbook.count, 0);
}

// Entries of the list's blocks beside entries allocated on their own: unlinking and
// clearing destroy each one once (the kept line it holds is let go), and a cleared list
// fills again.
TEST(LogbookList, EntriesOfBlocksAndSeparateEntriesAreReleased) {
    const auto kept = std::make_shared<const std::string>("kept\r\n");
    Logbook logbook;
    for (int round = 0; round < 2; ++round) {
        for (int r = 0; r < 200; ++r) {  // several blocks
            LogEntry* entry = logbook.allocateEntry();
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->category.view(), u"");
            entry->odometer = r * 10;
            entry->keptLine = kept;
            logbook.appendAllocated(entry);
        }
        // A copy of an entry of a block, as the merge makes one, is freed as an
        // allocation of its own: the list, not the copy, says how an entry was made.
        auto separate = std::make_unique<LogEntry>(*logbook.entryAt(7));
        separate->odometer = 2000;
        logbook.append(std::move(separate));
        auto inserted = entryAt(15);
        inserted->keptLine = kept;
        EXPECT_EQ(logbook.insertByOdometer(std::move(inserted)), 2);
        EXPECT_EQ(kept.use_count(), 203);
        EXPECT_FALSE(logbook.entryAt(7)->ownAllocation);
        EXPECT_TRUE(logbook.entryAt(2)->ownAllocation);
        EXPECT_TRUE(logbook.tail->ownAllocation);

        logbook.unlink(logbook.entryAt(2));   // the inserted one
        logbook.unlink(logbook.entryAt(100));  // one of a block
        logbook.unlink(logbook.tail);          // the appended one
        EXPECT_EQ(kept.use_count(), 200);
        const std::vector<std::int32_t> got = readings(logbook);
        ASSERT_EQ(got.size(), 199u);
        EXPECT_EQ(got[1], 10);
        EXPECT_EQ(got[99], 990);
        EXPECT_EQ(got[100], 1010);
        logbook.clear();
        EXPECT_EQ(kept.use_count(), 1);
        EXPECT_EQ(readings(logbook), std::vector<std::int32_t>{});
    }
}

// A list cleared for a reload keeps its blocks: the next entries take the old entries'
// places, each as fresh as a new one, and what the reload leaves unused goes back. Short
// lists live in blocks that double in size, long ones also in blocks of a large page.
TEST(LogbookList, AClearKeepingRoomFillsTheOldPlacesWithFreshEntries) {
    for (const int loaded : {200, 40000}) {
        SCOPED_TRACE(loaded);
        const int reloaded = loaded + loaded / 2;
        const auto kept = std::make_shared<const std::string>("kept\r\n");
        Logbook logbook;
        std::set<const LogEntry*> places;
        for (int r = 0; r < loaded; ++r) {  // several blocks
            LogEntry* entry = logbook.allocateEntry();
            entry->odometer = r + 1;
            entry->category.assign(u"gas");
            entry->counted = 1;
            entry->keptLine = kept;
            places.insert(entry);
            logbook.appendAllocated(entry);
        }
        ASSERT_EQ(places.size(), static_cast<std::size_t>(loaded));  // no place given twice
        logbook.append(entryAt(500));
        logbook.selected = logbook.entryAt(3);
        const std::uint32_t rebuilds = logbook.rebuilds;
        logbook.clearKeepingRoom();
        EXPECT_EQ(kept.use_count(), 1);
        EXPECT_EQ(logbook.head, nullptr);
        EXPECT_EQ(logbook.selected, nullptr);
        EXPECT_EQ(logbook.count, 0);
        EXPECT_GT(logbook.rebuilds, rebuilds);

        for (int r = 0; r < reloaded; ++r) {
            LogEntry* entry = logbook.allocateEntry();
            ASSERT_NE(entry, nullptr);
            if (r < loaded) {
                ASSERT_EQ(places.count(entry), 1u) << r;
            }
            ASSERT_EQ(entry->category.view(), u"");
            ASSERT_EQ(entry->odometer, 0);
            ASSERT_EQ(entry->counted, 0);
            ASSERT_EQ(entry->keptLine, nullptr);
            ASSERT_FALSE(entry->ownAllocation);
            entry->odometer = r;
            logbook.appendAllocated(entry);
        }
        logbook.releaseRoom();
        const std::vector<std::int32_t> got = readings(logbook);
        ASSERT_EQ(got.size(), static_cast<std::size_t>(reloaded));
        for (int r = 0; r < reloaded; ++r) ASSERT_EQ(got[r], r);
    }
}

// A load's entries (from blocks) and inserted ones (separate) both change owner; the
// selection still points into the list, and the emptied source frees nothing twice.
TEST(LogbookList, AMoveHandsOverEveryEntryAndTheSelection) {
    Logbook source;
    LogEntry* loaded = source.allocateEntry();
    ASSERT_NE(loaded, nullptr);
    loaded->odometer = 100;
    source.appendAllocated(loaded);
    source.insertByOdometer(entryAt(200));
    source.selected = source.tail;

    Logbook moved(std::move(source));
    EXPECT_EQ(readings(moved), (std::vector<std::int32_t>{100, 200}));
    EXPECT_EQ(moved.selected, moved.tail);
    EXPECT_EQ(readings(source), std::vector<std::int32_t>{});
    EXPECT_EQ(source.selected, nullptr);

    Logbook assigned;
    assigned.append(entryAt(5));
    assigned = std::move(moved);
    EXPECT_EQ(readings(assigned), (std::vector<std::int32_t>{100, 200}));
    EXPECT_EQ(readings(moved), std::vector<std::int32_t>{});
}

TEST(LogbookList, NearestTrackedEntryFollowsPrev) {
    Logbook logbook;
    logbook.append(entryAt(1, 0));
    logbook.append(entryAt(2, 1));
    logbook.append(entryAt(3, 0));
    logbook.append(entryAt(4, 0));
    // The walk passes 4 and 3, whose sequence is 0, and stops at 2. The starting entry counts too,
    // as the next check shows, and the head gives null because nothing comes before it.
    EXPECT_EQ(nearestTrackedEntry(logbook.tail)->odometer, 2);
    EXPECT_EQ(nearestTrackedEntry(logbook.entryAt(1))->odometer, 2);
    EXPECT_EQ(nearestTrackedEntry(logbook.head), nullptr);
}

ce::SYSTEMTIME date(int year, int month, int day) {
    ce::SYSTEMTIME t;
    t.wYear = static_cast<ce::WORD>(year);
    t.wMonth = static_cast<ce::WORD>(month);
    t.wDay = static_cast<ce::WORD>(day);
    return t;
}

struct DaysCase {
    ce::SYSTEMTIME start;
    ce::SYSTEMTIME end;
    std::int32_t daysBetween;
};

TEST(DayNumber, DaysBetweenCountsBothEnds) {
    // From 31 January to 1 March 2003 the day numbers differ by 29, and counting both ends gives
    // 30. In 2004 the leap day makes 28 February to 1 March 3 days instead of 2. An end before the
    // start gives 0, not a negative count.
    const DaysCase cases[] = {
        {date(2003, 4, 3), date(2003, 4, 3), 1},
        {date(2003, 1, 31), date(2003, 3, 1), 30},
        {date(2003, 3, 1), date(2003, 1, 31), 0},
        {date(2004, 2, 28), date(2004, 3, 1), 3},
        {date(2003, 2, 28), date(2003, 3, 1), 2},
        {date(1601, 1, 1), date(1601, 1, 2), 2},
        // Dates without a day number count no days.
        {date(2003, 13, 1), date(2004, 1, 1), 0},
        {date(2003, 1, 1), date(2003, 2, 30), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(daysBetween(c.start, c.end), c.daysBetween)
            << c.start.wYear << "/" << c.start.wMonth << "/" << c.start.wDay << " to "
            << c.end.wYear << "/" << c.end.wMonth << "/" << c.end.wDay;
    }
}

TEST(DayNumber, CountsWholeDaysSince1601AndIgnoresTimeOfDay) {
    // The result is an optional, so a date without a day number would fail here and not pass as
    // day 0.
    EXPECT_EQ(dayNumber(date(1601, 1, 1)), 0u);
    EXPECT_EQ(dayNumber(date(1601, 1, 2)), 1u);
    // 1 January 1970 is day 134774 of the file-time epoch.
    EXPECT_EQ(dayNumber(date(1970, 1, 1)), 134774u);
    ce::SYSTEMTIME late = date(2004, 3, 1);
    late.wHour = 23;
    late.wMinute = 59;
    EXPECT_EQ(dayNumber(late), dayNumber(date(2004, 3, 1)));
    EXPECT_EQ(*dayNumber(date(2004, 3, 1)) - *dayNumber(date(2004, 2, 28)), 2u);
}

TEST(DayNumber, UnconvertibleDatesHaveNone) {
    // Month 13, month 0 and day 0 are no calendar dates; 31 December 1600 is one, but lies a day
    // before the first day that can be counted.
    for (const auto& d : {date(2003, 13, 1), date(2003, 0, 1), date(2003, 4, 0), date(1600, 12, 31),
                          date(0, 0, 0)}) {
        EXPECT_FALSE(dayNumber(d).has_value()) << d.wYear << "/" << d.wMonth << "/" << d.wDay;
    }
}

// The cache of months answers as the conversion does, date after date: across months, at
// the days past the 28th, for months that are no month, and with a time of day.
TEST(DayNumber, DayNumbersOfSuccessiveDatesAreTheConversionsOwn) {
    ce::SYSTEMTIME late = date(2004, 2, 3);
    late.wHour = 23;
    const ce::SYSTEMTIME dates[] = {date(2004, 2, 1),  date(2004, 2, 28), date(2004, 2, 29), date(2004, 2, 30),
                                    date(2003, 2, 29), date(2003, 13, 5), date(2003, 13, 6), date(2003, 12, 31),
                                    date(1600, 12, 3), date(1601, 1, 3),  late,              date(2004, 2, 0)};
    DayNumbers days;
    for (const ce::SYSTEMTIME& d : dates) {
        std::uint32_t day = 7;
        const bool has = days.dayOf(d, day);
        const std::optional<std::uint32_t> expected = dayNumber(d);
        EXPECT_EQ(has, expected.has_value()) << d.wYear << "/" << d.wMonth << "/" << d.wDay;
        if (has) {
            EXPECT_EQ(day, *expected) << d.wYear << "/" << d.wMonth << "/" << d.wDay;
        }
    }
}

}  // namespace
}  // namespace odovo
