// The date picker ("SysDateTimePick32"): a date shown as yyyy/mm/dd with a drop-down arrow,
// or as yy/mm/dd when the field is too narrow for four digits of the year (two typed digits
// then name a year from 1950 to 2049). It starts at today's local date and the clock's time
// of day. A tap selects the year, month or day field (the day is selected at first); the
// rocker changes the selected field (up adds one, down takes one; months and days wrap round,
// and a day is cut to the length of its month), digits typed set it, and left and right move
// between the fields. The arrow drops a month calendar down, on which a tap picks a day;
// while it is open, the arrows move its day (up and down by a week), Return and Action take
// that day, and Escape closes it unchanged.
// Every change the user makes is reported to the parent as WM_NOTIFY with
// DTN_DATETIMECHANGE; DTM_SETSYSTEMTIME reports nothing.
#pragma once

#include "platform/controls/common_controls.h"
#include "platform/time/time.h"
#include "platform/window/window.h"

namespace ce {

inline constexpr WCHAR DATETIMEPICK_CLASSW[] = u"SysDateTimePick32";

// Styles; the short date format is the one offered, the others are accepted.
inline constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
inline constexpr DWORD DTS_UPDOWN = 0x0001;
inline constexpr DWORD DTS_SHOWNONE = 0x0002;
inline constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;
inline constexpr DWORD DTS_TIMEFORMAT = 0x0009;
inline constexpr DWORD DTS_APPCANPARSE = 0x0010;
inline constexpr DWORD DTS_RIGHTALIGN = 0x0020;

inline constexpr LRESULT GDT_ERROR = -1;
inline constexpr LRESULT GDT_VALID = 0;
inline constexpr LRESULT GDT_NONE = 1;

// Messages.
inline constexpr UINT DTM_FIRST = 0x1000;
inline constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 1;  // lParam SYSTEMTIME*; GDT_VALID
// wParam GDT_VALID, lParam const SYSTEMTIME*: all eight fields are kept, the weekday made
// to match the date. Nonzero on success; 0 for an invalid date or time, or GDT_NONE.
inline constexpr UINT DTM_SETSYSTEMTIME = DTM_FIRST + 2;
inline constexpr UINT DTM_GETMONTHCAL = DTM_FIRST + 8;    // the open calendar, or nullptr

// Notifications (WM_NOTIFY codes).
inline constexpr UINT DTN_FIRST = static_cast<UINT>(-760);
inline constexpr UINT DTN_DATETIMECHANGE = DTN_FIRST + 1;  // -759, with NMDATETIMECHANGE
inline constexpr UINT DTN_CLOSEUP = DTN_FIRST + 7;         // the calendar closed
inline constexpr UINT DTN_DROPDOWN = DTN_FIRST + 6;        // the calendar opened

struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags = 0;  // GDT_VALID
    SYSTEMTIME st;
};

// Registers the classes of the date picker and its calendar; true when they are registered
// (also when they were already).
bool registerDatePickerClass();

}  // namespace ce
