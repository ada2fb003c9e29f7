/*
 * Drives the date picker with keys, typed digits and taps, then checks both the date it holds,
 * read with DTM_GETSYSTEMTIME, and the dates it reported to its parent with DTN_DATETIMECHANGE.
 * The local clock is fixed, so a new picker starts from a known date. A typical test sets a date,
 * selects a field, calls take() to drop earlier notifications, acts, and compares. The drop-down
 * calendar is a window of its own, found by its class, and its absence means that it is closed.
 */
#include "platform/controls/date_picker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "control_fixture.h"
#include "platform/controls/month_calendar.h"
#include "platform/time/time.h"

namespace ce::testing {
namespace {

constexpr int kId = 1000;

// The weekday is worked out from the date, counted from 0 for Sunday: 2026/12/22 gives 2.
SYSTEMTIME date(int y, int m, int d) {
    SYSTEMTIME t;
    t.wYear = static_cast<WORD>(y);
    t.wMonth = static_cast<WORD>(m);
    t.wDay = static_cast<WORD>(d);
    t.wDayOfWeek = static_cast<WORD>(dayOfWeek(y, m, d));
    return t;
}

// The date part alone, so that comparisons leave out the weekday and the time of day. The stream
// operator makes failed comparisons readable.
struct Ymd {
    int y, m, d;
    friend bool operator==(const Ymd&, const Ymd&) = default;
};
std::ostream& operator<<(std::ostream& out, const Ymd& v) { return out << v.y << "/" << v.m << "/" << v.d; }

class DatePickerTest : public ControlFixture {
protected:
    // The clock must be fixed before a picker is made, because a new picker takes its date and
    // time from it. The destructor removes the source so that the fixed time does not reach later
    // tests.
    DatePickerTest() {
        SetLocalTimeSource([] {
            SYSTEMTIME now = date(2026, 12, 22);
            now.wHour = 10;
            now.wMinute = 11;
            now.wSecond = 12;
            now.wMilliseconds = 13;
            return now;
        });
    }
    ~DatePickerTest() override { SetLocalTimeSource(nullptr); }

    // The entry bar's date field: 39 x 12 dialog units.
    HWND makePicker() { return create(DATETIMEPICK_CLASSW, WS_TABSTOP, 50, 0, 87, 28, kId); }
    SYSTEMTIME get(HWND picker) {
        SYSTEMTIME t;
        EXPECT_EQ(SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)), GDT_VALID);
        return t;
    }
    Ymd ymd(HWND picker) {
        const SYSTEMTIME t = get(picker);
        return Ymd{t.wYear, t.wMonth, t.wDay};
    }
    // The assertion ends this helper, not the calling test, which runs on with the old date after
    // a failure.
    void set(HWND picker, int y, int m, int d) {
        const SYSTEMTIME t = date(y, m, d);
        ASSERT_TRUE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t)));
    }
    // The dates reported, each checked for its header.
    std::vector<Ymd> changes(HWND picker) {
        // Reading the changes empties the fixture's queue, so a second call reports only what came
        // in between. Other WM_NOTIFY codes are passed over.
        std::vector<Ymd> out;
        for (const auto& n : take(WM_NOTIFY)) {
            if (n.code != DTN_DATETIMECHANGE) continue;
            EXPECT_EQ(n.from, picker);
            EXPECT_EQ(n.idFrom, static_cast<UINT_PTR>(kId));
            EXPECT_EQ(n.flags, static_cast<DWORD>(GDT_VALID));
            EXPECT_EQ(n.date.wDayOfWeek, dayOfWeek(n.date.wYear, n.date.wMonth, n.date.wDay));
            out.push_back(Ymd{n.date.wYear, n.date.wMonth, n.date.wDay});
        }
        return out;
    }
    // Focuses the picker with the field selected: 0 year, 1 month, 2 day (the first focus
    // selects the day; left moves toward the year).
    void selectField(HWND picker, int field) {
        // The count of key presses relies on the day being selected: the year takes two, the month
        // one, the day none. Call it once on a newly made picker, since a later call would start
        // from whichever field is selected then.
        SetFocus(picker);
        for (int i = 2; i > field; --i) session.key("left");
    }
    HWND calendar() { return FindWindowW(MONTHCAL_CLASSW, nullptr); }
    // A tap on the drop-down button at the picker's right end.
    void tapDropDown(HWND picker) {
        RECT client;
        GetClientRect(picker, &client);
        tapOn(picker, client.right - 5, client.bottom / 2);
    }
    void tapDay(int day) {
        // The rectangle is in the calendar's client coordinates. Its middle is converted to screen
        // coordinates and goes straight to the session, because the fixture's tap() would add kTop
        // a second time.
        const RECT r = monthCalendarDayRect(calendar(), day);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(calendar(), &p);
        session.tap(p.x, p.y);
    }
};

TEST_F(DatePickerTest, StartsAtTodayWithTheClocksTimeOfDay) {
    HWND picker = makePicker();
    const SYSTEMTIME t = get(picker);
    EXPECT_EQ((Ymd{t.wYear, t.wMonth, t.wDay}), (Ymd{2026, 12, 22}));
    EXPECT_EQ(t.wDayOfWeek, 2);  // a Tuesday
    EXPECT_EQ(t.wHour, 10);
    EXPECT_EQ(t.wMinute, 11);
    EXPECT_EQ(t.wSecond, 12);
    EXPECT_EQ(t.wMilliseconds, 13);
}

TEST_F(DatePickerTest, SetSystemTimeKeepsTheTimeOfDayAndRefusesInvalidDates) {
    HWND picker = makePicker();
    SYSTEMTIME t = date(2003, 2, 28);
    t.wHour = 23;
    t.wMinute = 59;
    t.wSecond = 58;
    t.wMilliseconds = 999;
    t.wDayOfWeek = 0;  // wrong: the picker knows the weekday
    EXPECT_TRUE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t)));
    const SYSTEMTIME got = get(picker);
    EXPECT_EQ((Ymd{got.wYear, got.wMonth, got.wDay}), (Ymd{2003, 2, 28}));
    EXPECT_EQ(got.wDayOfWeek, 5);
    EXPECT_EQ(got.wHour, 23);
    EXPECT_EQ(got.wMinute, 59);
    EXPECT_EQ(got.wSecond, 58);
    EXPECT_EQ(got.wMilliseconds, 999);

    struct Bad {
        int y, m, d, hour;
    };
    // Each row breaks one rule: 29 February in a common year, month 13, month 0, 31 April, a year
    // before 1601, and hour 24.
    const Bad refused[] = {{2003, 2, 29, 0}, {2003, 13, 1, 0}, {2003, 0, 1, 0},
                           {2003, 4, 31, 0}, {1600, 1, 1, 0},  {2003, 1, 1, 24}};
    for (const Bad& b : refused) {
        // Starts from a valid date and overwrites the fields, so dayOfWeek is not called with an
        // impossible date.
        SYSTEMTIME bad = date(2003, 1, 1);
        bad.wYear = static_cast<WORD>(b.y);
        bad.wMonth = static_cast<WORD>(b.m);
        bad.wDay = static_cast<WORD>(b.d);
        bad.wHour = static_cast<WORD>(b.hour);
        EXPECT_FALSE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&bad)))
            << b.y << "/" << b.m << "/" << b.d << " " << b.hour;
    }
    // The date itself is valid here, so the refusal comes from GDT_NONE: this picker cannot be set
    // to "no date".
    const SYSTEMTIME none = date(2004, 1, 1);
    EXPECT_FALSE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_NONE, reinterpret_cast<LPARAM>(&none)));
    EXPECT_EQ(ymd(picker), (Ymd{2003, 2, 28}));
    EXPECT_TRUE(changes(picker).empty()) << "setting is not a change by the user";
}

TEST_F(DatePickerTest, RockerChangesTheSelectedField) {
    struct Case {
        Ymd start;
        int field;
        const char* key;
        Ymd expected;
    };
    const Case cases[] = {
        {{2026, 12, 22}, 2, "up", {2026, 12, 23}},
        {{2026, 12, 31}, 2, "up", {2026, 12, 1}},    // days wrap within the month
        {{2026, 12, 1}, 2, "down", {2026, 12, 31}},
        {{2024, 2, 29}, 2, "up", {2024, 2, 1}},
        {{2026, 1, 31}, 1, "up", {2026, 2, 28}},     // the day is cut to the new month
        {{2026, 12, 5}, 1, "up", {2026, 1, 5}},      // months wrap, the year stays
        {{2026, 1, 5}, 1, "down", {2026, 12, 5}},
        {{2024, 2, 29}, 0, "up", {2025, 2, 28}},
        {{2024, 2, 29}, 0, "down", {2023, 2, 28}},
    };
    for (const Case& c : cases) {
        HWND picker = makePicker();
        set(picker, c.start.y, c.start.m, c.start.d);
        selectField(picker, c.field);
        // Drops whatever setting the date and taking the focus sent, so that the key's own
        // notification is all that remains.
        take();
        session.key(c.key);
        EXPECT_EQ(ymd(picker), c.expected) << c.start << " field " << c.field << " " << c.key;
        // One key press must give exactly one notification, carrying the same date as the picker
        // now holds.
        EXPECT_EQ(changes(picker), std::vector<Ymd>{c.expected});
        // The next row makes its picker at the same place with the same number, so this one has to
        // go first.
        DestroyWindow(picker);
    }
}

// One year back from 1601 would be 1600, which the picker refuses. The key then leaves the date
// alone and sends no notification.
TEST_F(DatePickerTest, TheEarliestYearDoesNotGoBack) {
    HWND picker = makePicker();
    set(picker, 1601, 1, 1);
    selectField(picker, 0);
    take();
    session.key("down");
    EXPECT_EQ(ymd(picker), (Ymd{1601, 1, 1}));
    EXPECT_TRUE(changes(picker).empty());
}

TEST_F(DatePickerTest, LeftAndRightMoveBetweenTheFields) {
    HWND picker = makePicker();
    set(picker, 2026, 6, 15);
    SetFocus(picker);
    session.key("right");  // from the day, round to the year
    session.key("up");
    EXPECT_EQ(ymd(picker), (Ymd{2027, 6, 15}));
    // No new focus in between: the year is still selected after "up", so one step right reaches
    // the month.
    session.key("right");
    session.key("up");
    EXPECT_EQ(ymd(picker), (Ymd{2027, 7, 15}));
}

TEST_F(DatePickerTest, TypedDigitsSetTheField) {
    struct Case {
        Ymd start;
        int field;
        std::u16string digits;
        // One entry for each notification, in order. A digit that cannot stand as a value yet,
        // such as a leading 0, adds none.
        std::vector<Ymd> reported;
    };
    // A digit is reported at once if it is a valid value, and the next one may extend it: "31"
    // gives day 3, then 31. If the two together are no day, the second starts afresh: "45" gives
    // 4, then 5. In February "30" stops at 3, because neither 30 nor 0 is a day there. Two-digit
    // years are reported when complete, and 49 becomes 2049 while 50 becomes 1950.
    const Case cases[] = {
        {{2026, 12, 22}, 2, u"09", {{2026, 12, 9}}},
        {{2026, 12, 22}, 2, u"31", {{2026, 12, 3}, {2026, 12, 31}}},
        {{2026, 12, 22}, 2, u"5", {{2026, 12, 5}}},
        {{2026, 12, 22}, 2, u"45", {{2026, 12, 4}, {2026, 12, 5}}},  // 45 is no day: two entries
        {{2026, 2, 10}, 2, u"30", {{2026, 2, 3}}},                   // February has no 30th
        {{2026, 12, 22}, 1, u"3", {{2026, 3, 22}}},
        {{2026, 12, 22}, 1, u"11", {{2026, 1, 22}, {2026, 11, 22}}},
        {{2026, 3, 31}, 1, u"4", {{2026, 4, 30}}},
        // The entry bar's picker is too narrow for four digits of the year: it takes two.
        {{2026, 12, 22}, 0, u"31", {{2031, 12, 22}}},
        {{2024, 2, 29}, 0, u"25", {{2025, 2, 28}}},
        {{2026, 12, 22}, 0, u"4950", {{2049, 12, 22}, {1950, 12, 22}}},
    };
    for (const Case& c : cases) {
        HWND picker = makePicker();
        set(picker, c.start.y, c.start.m, c.start.d);
        selectField(picker, c.field);
        take();
        session.type(c.digits);
        EXPECT_EQ(changes(picker), c.reported) << c.start << " field " << c.field;
        DestroyWindow(picker);
    }
}

TEST_F(DatePickerTest, AWidePickerShowsAndTakesFourDigitsOfTheYear) {
    struct Case {
        std::u16string digits;
        std::vector<Ymd> reported;
    };
    // All four digits are needed before the year is reported, so "203" gives nothing. In "99999"
    // the first four make 9999 and the fifth begins an entry that stays incomplete.
    const Case cases[] = {
        {u"2031", {{2031, 12, 22}}},
        {u"203", {}},   // not yet complete
        {u"0999", {}},  // before 1601: refused
        {u"99999", {{9999, 12, 22}}},
    };
    for (const Case& c : cases) {
        // 140 pixels wide instead of the 87 of makePicker(), which leaves room for the full year.
        HWND picker = create(DATETIMEPICK_CLASSW, WS_TABSTOP, 50, 0, 140, 28, kId);
        selectField(picker, 0);
        take();
        session.type(c.digits);
        EXPECT_EQ(changes(picker), c.reported) << "typed " << c.digits.size() << " digits";
        DestroyWindow(picker);
    }
}

TEST_F(DatePickerTest, TapSelectsTheFieldUnderTheStylus) {
    HWND picker = makePicker();
    set(picker, 2026, 6, 15);
    // "26/06/15": the year at the left, the day at the right of the text.
    tapOn(picker, 8, 14);
    take();
    session.key("up");
    EXPECT_EQ(ymd(picker), (Ymd{2027, 6, 15}));
    // The month starts after "26/", from the text's left margin of 4 pixels.
    HDC hdc = GetDC(picker);
    // Measured in the font that create() gave the picker, so the width agrees with the text on the
    // screen.
    HFONT old = SelectObject(hdc, font);
    SIZE year{};
    GetTextExtentPoint32W(hdc, u"26/", 3, &year);
    SelectObject(hdc, old);
    ReleaseDC(picker, hdc);
    // The left margin plus the width of "26/" is where the month begins; 3 pixels more lands on
    // its first digit.
    tapOn(picker, 4 + year.cx + 3, 14);
    session.key("up");
    EXPECT_EQ(ymd(picker), (Ymd{2027, 7, 15}));
    EXPECT_EQ(GetFocus(), picker);
}

TEST_F(DatePickerTest, ACalendarPickIsAChange) {
    HWND picker = makePicker();  // today, 2026/12/22 at 10:11
    tapDropDown(picker);
    ASSERT_NE(calendar(), nullptr);
    EXPECT_EQ(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0), reinterpret_cast<LRESULT>(calendar()));
    // Discards anything sent while the calendar opened, so that exactly one change is left to
    // expect from the pick.
    take();
    tapDay(3);
    EXPECT_EQ(calendar(), nullptr) << "a pick closes the calendar";
    EXPECT_EQ(ymd(picker), (Ymd{2026, 12, 3}));
    EXPECT_EQ(changes(picker), (std::vector<Ymd>{{2026, 12, 3}}));
    EXPECT_EQ(get(picker).wHour, 10) << "the time of day stays";
}

TEST_F(DatePickerTest, TheCalendarTurnsToTheNextMonth) {
    HWND picker = makePicker();
    set(picker, 2026, 12, 22);
    tapDropDown(picker);
    ASSERT_NE(calendar(), nullptr);
    RECT r;
    GetWindowRect(calendar(), &r);
    // The window rectangle is already in screen coordinates, so the tap goes to the session
    // directly.
    session.tap(r.right - 8, r.top + 8);  // the title's right arrow
    ASSERT_NE(calendar(), nullptr);
    take();
    // The same calendar now shows January, so picking day 5 must carry the year over as well:
    // 2026/12 becomes 2027/1.
    tapDay(5);
    EXPECT_EQ(ymd(picker), (Ymd{2027, 1, 5}));
    EXPECT_EQ(changes(picker), (std::vector<Ymd>{{2027, 1, 5}}));
}

TEST_F(DatePickerTest, TappingOutsideTheCalendarClosesItUnchanged) {
    HWND picker = makePicker();
    set(picker, 2026, 12, 22);
    tapDropDown(picker);
    ASSERT_NE(calendar(), nullptr);
    take();
    // Near the bottom left of the window, well below the picker, which ends at y 28.
    tap(5, 280);
    EXPECT_EQ(calendar(), nullptr);
    EXPECT_EQ(ymd(picker), (Ymd{2026, 12, 22}));
    EXPECT_TRUE(changes(picker).empty());
}

// Keys on the open calendar: the arrows move its day (a week for up and down, into the
// months around), Action takes the day, Escape closes it unchanged.
struct CalendarKeys {
    const char* name;
    Ymd start;
    std::vector<std::string> keys;
    bool open;          // still open after the keys
    // Compared only if the calendar is still open; rows that close it leave this empty.
    Ymd highlighted;    // the calendar's day, while open
    Ymd after;          // the picker's date
};
// GoogleTest uses this to print the parameter, which would otherwise show as raw bytes.
void PrintTo(const CalendarKeys& c, std::ostream* os) { *os << c.name; }

class DatePickerCalendarKeys : public DatePickerTest, public ::testing::WithParamInterface<CalendarKeys> {};

TEST_P(DatePickerCalendarKeys, MoveTakeOrClose) {
    const CalendarKeys& c = GetParam();
    HWND picker = makePicker();
    set(picker, c.start.y, c.start.m, c.start.d);
    tapDropDown(picker);
    ASSERT_NE(calendar(), nullptr);
    take();
    for (const std::string& key : c.keys) session.key(key);
    // Has to stop the test on a mismatch, because the next step sends a message to the calendar
    // window.
    ASSERT_EQ(calendar() != nullptr, c.open);
    if (c.open) {
        SYSTEMTIME shown;
        SendMessageW(calendar(), MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&shown));
        EXPECT_EQ((Ymd{shown.wYear, shown.wMonth, shown.wDay}), c.highlighted);
    }
    EXPECT_EQ(ymd(picker), c.after);
    // Moving the highlight is not a change. A notification is expected only if the picker's own
    // date differs from the start, as after Action.
    const bool changed = !(c.after == c.start);
    EXPECT_EQ(changes(picker), changed ? std::vector<Ymd>{c.after} : std::vector<Ymd>{});
    // Holds for the open calendar too: the picker keeps the focus, and the keys reach the calendar
    // while it does.
    EXPECT_EQ(GetFocus(), picker);
}

// A week after 28 December is day 35, less 31 gives 4 January 2027. The day before 1 March 2026 is
// 28 February, as 2026 is a common year. The last argument takes each test's name from its row.
INSTANTIATE_TEST_SUITE_P(
    Keys, DatePickerCalendarKeys,
    ::testing::Values(
        CalendarKeys{"RightMovesTheDay", {2026, 12, 22}, {"right"}, true, {2026, 12, 23}, {2026, 12, 22}},
        CalendarKeys{"LeftIntoThePreviousMonth", {2026, 3, 1}, {"left"}, true, {2026, 2, 28}, {2026, 3, 1}},
        CalendarKeys{"DownIsAWeekLaterIntoTheNextYear", {2026, 12, 28}, {"down"}, true, {2027, 1, 4}, {2026, 12, 28}},
        CalendarKeys{"UpIsAWeekEarlier", {2026, 12, 22}, {"up"}, true, {2026, 12, 15}, {2026, 12, 22}},
        CalendarKeys{"ActionTakesTheDay", {2026, 12, 22}, {"right", "right", "action"}, false, {}, {2026, 12, 24}},
        CalendarKeys{"EscapeClosesUnchanged", {2026, 12, 22}, {"right", "escape"}, false, {}, {2026, 12, 22}}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs no window or session, so it is a plain test. The years cover the leap rule: 1900 divides
// by 100 but not by 400 and has 28 days in February, while 2000 divides by 400 and has 29. A month
// that does not exist has 0 days.
TEST(CalendarArithmetic, WeekdaysAndMonthLengths) {
    EXPECT_EQ(dayOfWeek(2003, 2, 1), 6);   // a Saturday
    EXPECT_EQ(dayOfWeek(2000, 1, 1), 6);
    EXPECT_EQ(dayOfWeek(1601, 1, 1), 1);   // a Monday
    EXPECT_EQ(dayOfWeek(2024, 2, 29), 4);
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_EQ(daysInMonth(2026, 4), 30);
    EXPECT_EQ(daysInMonth(2026, 13), 0);
}

}  // namespace
}  // namespace ce::testing
