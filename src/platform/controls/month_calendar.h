// The month calendar that drops down from the date picker, and the calendar arithmetic that
// both use. The calendar shows one month, weeks starting on Sunday: a title with the month,
// the year and arrows to the previous and next month, the weekdays, and six weeks of days.
// A tap on a day picks it; a tap outside the calendar dismisses it. It tells its owner
// with WM_NOTIFY either way, and the owner closes it.
#pragma once

#include "platform/controls/common_controls.h"
#include "platform/time/time.h"
#include "platform/window/window.h"

namespace ce {

// ---- Calendar arithmetic ------------------------------------------------------------------

bool isLeapYear(int year);
// 28 to 31; 0 for a month outside 1 to 12.
int daysInMonth(int year, int month);
// 0 for Sunday to 6 for Saturday, in the proleptic Gregorian calendar.
int dayOfWeek(int year, int month, int day);
// A year from 1601 to 9999, a month and a day that the month has.
bool isValidDate(int year, int month, int day);

// ---- The drop-down calendar ---------------------------------------------------------------

inline constexpr WCHAR MONTHCAL_CLASSW[] = u"SysMonthCal32";

inline constexpr UINT MCM_FIRST = 0x1000;
inline constexpr UINT MCM_GETCURSEL = MCM_FIRST + 1;  // lParam SYSTEMTIME*; TRUE
inline constexpr UINT MCM_SETCURSEL = MCM_FIRST + 2;  // lParam const SYSTEMTIME*; FALSE for an invalid date

inline constexpr UINT MCN_FIRST = static_cast<UINT>(-750);
// A day was picked: NMSELCHANGE with the date (time of day as the calendar was given it).
inline constexpr UINT MCN_SELECT = MCN_FIRST + 4;
// The calendar was tapped outside and wants to be closed: a plain NMHDR.
inline constexpr UINT MCN_DISMISS = MCN_FIRST + 10;

struct NMSELCHANGE {
    NMHDR nmhdr;
    SYSTEMTIME stSelStart;
    SYSTEMTIME stSelEnd;
};

// Registers the window class; true when it is registered (also when it was already).
bool registerMonthCalendarClass();

// Opens a calendar pop-up owned by owner, showing date's month with date selected, in
// owner's font, with its top-left at (x, y) on the screen (moved to stay on the screen). The
// calendar takes the stylus capture; the owner destroys it when told.
HWND openMonthCalendar(HWND owner, const SYSTEMTIME& date, int x, int y);

// Where day `day` of the month shown stands, in the calendar's client coordinates; an empty
// rectangle for a day that month does not have. For tests that tap a day.
RECT monthCalendarDayRect(HWND calendar, int day);

}  // namespace ce
