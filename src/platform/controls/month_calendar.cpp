// The month calendar. Index: calendar arithmetic - state - geometry - painting - stylus -
// messages - class and opening.
#include "platform/controls/month_calendar.h"

#include <algorithm>
#include <string>

#include "platform/controls/bevel.h"
#include "platform/controls/control_support.h"
#include "platform/text/format.h"

namespace ce {

// ---- Calendar arithmetic ------------------------------------------------------------------

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A month outside 1 to 12 gives 0 days, so range checks built on this function reject every day of
// it.
int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The result runs from 0 for Sunday to 6 for Saturday, which is also the column in the grid. For
// 29 February 2024 the year drops to 2023, and 2023 + 505 - 20 + 5 + 3 + 29 = 2545, which leaves 4
// after division by 7: a Thursday.
int dayOfWeek(int year, int month, int day) {
    // Sakamoto's method: counts from a March-based year so that the leap day comes last.
    static constexpr int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) --year;
    const int w = (year + year / 4 - year / 100 + year / 400 + kOffsets[(month + 11) % 12] + day) % 7;
    // The remainder takes the sign of the dividend, so a negative year could give a negative
    // weekday; adding 7 brings it back into 0 to 6.
    return w < 0 ? w + 7 : w;
}

// These bounds limit both what can be picked and what MCM_SETCURSEL accepts. showMonth keeps the
// same range of years.
bool isValidDate(int year, int month, int day) {
    return year >= 1601 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

namespace {

// ---- State --------------------------------------------------------------------------------

constexpr const char16_t* kMonthNames[12] = {u"January", u"February", u"March",     u"April",
                                             u"May",     u"June",     u"July",      u"August",
                                             u"September", u"October", u"November", u"December"};
// Sunday comes first, in step with the 0 that dayOfWeek returns for it.
constexpr char16_t kWeekdayLetters[] = u"SMTWTFS";
// Five rows are not always enough: a 31-day month that starts on a Saturday needs 6 + 31 = 37
// cells.
constexpr int kCells = 42;  // six weeks
constexpr int kMargin = 3;

struct MonthCalendar {
    // The last date picked or set. Browsing with the arrows changes only year and month below, so
    // this date may lie outside the month shown.
    SYSTEMTIME selected;
    int year = 2000;   // the month shown
    int month = 1;
    // Borrowed from whoever sent WM_SETFONT and not deleted here. While it is null, fontOrDefault
    // supplies the font.
    HFONT font = nullptr;
    // The cell under the stylus during a press, or -1 when no day is held. While it is set, it
    // takes the highlight away from the selected date.
    int pressedCell = -1;
    // Told of picks and dismissals. A pop-up's owner is always a top-level window, so the
    // date picker that opened the calendar is kept here.
    HWND notify = nullptr;
};

MonthCalendar* stateOf(HWND hwnd) { return controls::stateOf<MonthCalendar>(hwnd); }

struct Date {
    int year;
    int month;
    int day;
};

// Turns a cell number, 0 to 41, into its date, running over into the months on either side. March
// 2024 starts on a Friday (5), so cell 0 gives day -4, which becomes 25 February; cell 5 is 1
// March, and cell 36 gives day 32, which becomes 1 April. One month's step either way is enough,
// since day stays between -5 and 42.
Date cellDate(const MonthCalendar& c, int cell) {
    int year = c.year;
    int month = c.month;
    int day = cell - dayOfWeek(year, month, 1) + 1;
    if (day < 1) {
        if (--month < 1) {
            month = 12;
            --year;
        }
        day += daysInMonth(year, month);
    } else if (day > daysInMonth(year, month)) {
        day -= daysInMonth(year, month);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return Date{year, month, day};
}

// Accepts a month one step outside the year, 0 or 13, and carries it into the neighbouring year.
// It does not normalise larger steps. At the ends of the range the month shown simply stays.
void showMonth(MonthCalendar& c, int year, int month) {
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    if (year < 1601 || year > 9999) return;
    c.year = year;
    c.month = month;
}

// ---- Geometry -----------------------------------------------------------------------------

struct Geometry {
    int cellWidth = 20;
    int cellHeight = 16;
    int titleHeight = 20;
    RECT title{};
    RECT previous{};
    RECT next{};
    int weekdaysTop = 0;
    int daysTop = 0;
    int width = 0;
    int height = 0;
};

// Everything is derived from the font, and painting, hit testing and window sizing all call this,
// so they agree as long as they pass the same font. With digits 12 wide and a text height of 13,
// cells are 20 by 14, the title is 19 high, the days start at 36 and the whole is 146 by 123.
Geometry geometryFor(HFONT font) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HFONT old = SelectObject(hdc, controls::fontOrDefault(font));
    TEXTMETRICW tm;
    GetTextMetricsW(hdc, &tm);
    SIZE digits{};
    GetTextExtentPoint32W(hdc, u"30", 2, &digits);
    // The font has to be out of the DC before the DC is deleted; the caller still owns it.
    SelectObject(hdc, old);
    DeleteDC(hdc);
    Geometry g;
    g.cellWidth = std::max<int>(digits.cx + 8, 18);
    g.cellHeight = tm.tmHeight + 1;
    g.titleHeight = tm.tmHeight + 6;
    g.width = 7 * g.cellWidth + 2 * kMargin;
    g.title = RECT{0, 0, g.width, g.titleHeight};
    const int button = g.titleHeight - 4;
    g.previous = RECT{kMargin, 2, kMargin + button, 2 + button};
    g.next = RECT{g.width - kMargin - button, 2, g.width - kMargin, 2 + button};
    g.weekdaysTop = g.titleHeight + 1;
    g.daysTop = g.weekdaysTop + g.cellHeight + 2;
    g.height = g.daysTop + 6 * g.cellHeight + kMargin;
    return g;
}

RECT cellRect(const Geometry& g, int cell) {
    const int x = kMargin + (cell % 7) * g.cellWidth;
    const int y = g.daysTop + (cell / 7) * g.cellHeight;
    return RECT{x, y, x + g.cellWidth, y + g.cellHeight};
}

// The inverse of cellRect, with -1 for a point outside the day grid. The bounds are tested first
// because integer division rounds towards zero and would count a point just left of the margin as
// column 0. With 20 by 14 cells and days from 36, the point (65, 55) is row 1, column 3: cell 10.
int cellAt(const Geometry& g, int x, int y) {
    if (x < kMargin || x >= kMargin + 7 * g.cellWidth || y < g.daysTop || y >= g.daysTop + 6 * g.cellHeight) {
        return -1;
    }
    return (y - g.daysTop) / g.cellHeight * 7 + (x - kMargin) / g.cellWidth;
}

// ---- Painting -----------------------------------------------------------------------------

void drawCentred(HDC hdc, std::u16string_view text, RECT r) {
    DrawTextW(hdc, text.data(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

void paintTitle(HDC hdc, const MonthCalendar& c, const Geometry& g) {
    controls::fillSolid(hdc, g.title, GetSysColor(COLOR_ACTIVECAPTION));
    for (const RECT& r : {g.previous, g.next}) {
        controls::fillSolid(hdc, r, GetSysColor(COLOR_BTNFACE));
        controls::drawRaisedEdge(hdc, r);
    }
    bevel::arrow(hdc, g.previous, bevel::Arrow::Left, 7, GetSysColor(COLOR_BTNTEXT));
    bevel::arrow(hdc, g.next, bevel::Arrow::Right, 7, GetSysColor(COLOR_BTNTEXT));
    char16_t title[32];
    swprintf(title, 32, u"%s %d", kMonthNames[c.month - 1], c.year);
    SetTextColor(hdc, GetSysColor(COLOR_CAPTIONTEXT));
    drawCentred(hdc, title, g.title);
}

void paintDays(HDC hdc, const MonthCalendar& c, const Geometry& g) {
    SYSTEMTIME today;
    GetLocalTime(&today);
    for (int cell = 0; cell < kCells; ++cell) {
        const Date d = cellDate(c, cell);
        const RECT r = cellRect(g, cell);
        // A press previews the choice by moving the highlight; c.selected itself changes only in
        // stylusUp.
        const bool selected = c.pressedCell >= 0
                                  ? cell == c.pressedCell
                                  : d.year == c.selected.wYear && d.month == c.selected.wMonth && d.day == c.selected.wDay;
        // Comparing the month without the year is enough, because the grid reaches no further than
        // the adjacent months.
        COLORREF text = GetSysColor(d.month == c.month ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        if (selected) {
            const RECT mark{r.left + 1, r.top, r.right - 1, r.bottom};
            controls::fillSolid(hdc, mark, GetSysColor(COLOR_HIGHLIGHT));
            text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        // Drawn after the highlight, so that today's frame stays visible when today is also
        // selected.
        if (d.year == today.wYear && d.month == today.wMonth && d.day == today.wDay) {
            const RECT mark{r.left + 1, r.top, r.right - 1, r.bottom};
            controls::drawFrame(hdc, mark, RGB(255, 0, 0));
        }
        char16_t number[4];
        swprintf(number, 4, u"%d", d.day);
        SetTextColor(hdc, text);
        drawCentred(hdc, number, r);
    }
}

void paint(HWND hwnd, const MonthCalendar& c) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    const Geometry g = geometryFor(c.font);
    RECT client;
    GetClientRect(hwnd, &client);
    // The whole client area is filled here because WM_ERASEBKGND reports the erasing as done
    // without drawing anything.
    FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
    HFONT old = SelectObject(hdc, controls::fontOrDefault(c.font));
    SetBkMode(hdc, TRANSPARENT);
    paintTitle(hdc, c, g);
    SetTextColor(hdc, GetSysColor(COLOR_ACTIVECAPTION));
    for (int i = 0; i < 7; ++i) {
        const RECT r{kMargin + i * g.cellWidth, g.weekdaysTop, kMargin + (i + 1) * g.cellWidth, g.weekdaysTop + g.cellHeight};
        drawCentred(hdc, std::u16string_view(&kWeekdayLetters[i], 1), r);
    }
    // A one-pixel line in the two-pixel gap that geometryFor leaves between the weekday letters
    // and the first row of days.
    const RECT rule{kMargin, g.daysTop - 2, g.width - kMargin, g.daysTop - 1};
    controls::fillSolid(hdc, rule, GetSysColor(COLOR_3DSHADOW));
    paintDays(hdc, c, g);
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
}

// ---- Stylus -------------------------------------------------------------------------------

void notifyOwner(HWND hwnd, UINT code, const MonthCalendar& c, bool withDate) {
    const HWND owner = c.notify ? c.notify : GetParent(hwnd);
    if (!owner) return;
    NMSELCHANGE n;
    n.nmhdr.hwndFrom = hwnd;
    n.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    n.nmhdr.code = code;
    if (withDate) n.stSelStart = n.stSelEnd = c.selected;
    SendMessageW(owner, WM_NOTIFY, n.nmhdr.idFrom, reinterpret_cast<LPARAM>(&n));
}

// With the capture held, taps outside the window arrive here too, with coordinates that may be
// negative, and count as a dismissal. The arrows act at once on the press. A tap on the title or
// the weekday letters leaves pressedCell at -1, so the later move and lift do nothing.
void stylusDown(HWND hwnd, MonthCalendar& c, int x, int y) {
    const Geometry g = geometryFor(c.font);
    if (x < 0 || y < 0 || x >= g.width || y >= g.height) {
        notifyOwner(hwnd, MCN_DISMISS, c, false);  // the owner may destroy us: touch nothing after
        return;
    }
    if (inside(g.previous, x, y) || inside(g.next, x, y)) {
        showMonth(c, c.year, c.month + (inside(g.previous, x, y) ? -1 : 1));
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    c.pressedCell = cellAt(g, x, y);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void stylusMove(HWND hwnd, MonthCalendar& c, int x, int y) {
    if (c.pressedCell < 0) return;
    const int cell = cellAt(geometryFor(c.font), x, y);
    // Outside the grid the last cell stays highlighted, and the press can still be resumed by
    // moving back in.
    if (cell >= 0 && cell != c.pressedCell) {
        c.pressedCell = cell;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

// The pick is made on lifting, so the stylus can slide to another day first, or off the grid to
// cancel.
void stylusUp(HWND hwnd, MonthCalendar& c, int x, int y) {
    const int pressed = c.pressedCell;
    c.pressedCell = -1;
    if (pressed < 0) return;
    InvalidateRect(hwnd, nullptr, TRUE);
    if (cellAt(geometryFor(c.font), x, y) != pressed) return;
    const Date d = cellDate(c, pressed);
    // The grid can show days beyond the valid years: January 1601 starts on a Monday, so its cell
    // 0 is 31 December 1600, which is refused.
    if (!isValidDate(d.year, d.month, d.day)) return;
    // Only the date fields are replaced; the time of day stays as it was. The month shown does not
    // change either, even when a grey day is picked.
    c.selected.wYear = static_cast<WORD>(d.year);
    c.selected.wMonth = static_cast<WORD>(d.month);
    c.selected.wDay = static_cast<WORD>(d.day);
    c.selected.wDayOfWeek = static_cast<WORD>(dayOfWeek(d.year, d.month, d.day));
    notifyOwner(hwnd, MCN_SELECT, c, true);
}

// ---- Messages -----------------------------------------------------------------------------

bool select(MonthCalendar& c, const SYSTEMTIME* date) {
    if (!date || !isValidDate(date->wYear, date->wMonth, date->wDay)) return false;
    c.selected = *date;
    c.year = date->wYear;
    c.month = date->wMonth;
    return true;
}

LRESULT calendarMessage(HWND hwnd, MonthCalendar& c, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            // Starts with today, so that the selection and the month shown are valid before any
            // MCM_SETCURSEL arrives.
            GetLocalTime(&c.selected);
            c.year = c.selected.wYear;
            c.month = c.selected.wMonth;
            return DefWindowProcW(hwnd, message, wParam, lParam);
        case WM_PAINT: paint(hwnd, c); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SETFONT: c.font = reinterpret_cast<HFONT>(wParam); return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(c.font);
        // A quick second tap arrives as a double click; treating it as a press keeps rapid taps on
        // the arrows from being lost.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: stylusDown(hwnd, c, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_MOUSEMOVE: stylusMove(hwnd, c, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_LBUTTONUP: stylusUp(hwnd, c, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_CAPTURECHANGED:
            // lParam is the window gaining the capture. A pop-up that loses it would no longer
            // hear of taps outside, so it asks to be dismissed; a calendar without WS_POPUP stays.
            if (reinterpret_cast<HWND>(lParam) != hwnd && (GetWindowLongW(hwnd, GWL_STYLE) & WS_POPUP)) {
                notifyOwner(hwnd, MCN_DISMISS, c, false);
            }
            return 0;
        case MCM_GETCURSEL:
            if (auto* out = reinterpret_cast<SYSTEMTIME*>(lParam)) *out = c.selected;
            return TRUE;
        case MCM_SETCURSEL:
            if (!select(c, reinterpret_cast<const SYSTEMTIME*>(lParam))) return FALSE;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// ---- Class and opening --------------------------------------------------------------------

bool registerMonthCalendarClass() {
    return controls::registerControlClass(MONTHCAL_CLASSW, controls::controlProc<MonthCalendar, calendarMessage>);
}

// Returns the shown calendar, or null if the class or window could not be made. Picks and
// dismissals only notify the owner; closing the window is left to it.
HWND openMonthCalendar(HWND owner, const SYSTEMTIME& date, int x, int y) {
    if (!registerMonthCalendarClass()) return nullptr;
    const auto font = reinterpret_cast<HFONT>(SendMessageW(owner, WM_GETFONT, 0, 0));
    const Geometry g = geometryFor(font);
    RECT frame{0, 0, g.width, g.height};
    const DWORD style = WS_POPUP | WS_BORDER;
    const DWORD exStyle = WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    // Grows the client size by the border, so that the grid keeps its full width and height.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Keeps the window on the screen: 148 wide on a 240-wide screen, x = 150 becomes 92. The inner
    // max stops the upper bound from falling below 0, which std::clamp does not allow.
    x = std::clamp(x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
    y = std::clamp(y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - height));
    HWND calendar = CreateWindowExW(exStyle, MONTHCAL_CLASSW, u"", style, x, y, width, height, owner, nullptr,
                                    nullptr, nullptr);
    if (!calendar) return nullptr;
    if (MonthCalendar* c = stateOf(calendar)) c->notify = owner;
    // The same font that sized the window; another one would make the grid painted differ from the
    // room given to it.
    SendMessageW(calendar, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    // An invalid date is refused, which leaves the calendar on today from WM_NCCREATE.
    SendMessageW(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&date));
    // Shown without activation, so the owner's window stays active. The capture that follows is
    // what brings in taps outside the calendar.
    ShowWindow(calendar, SW_SHOWNA);
    SetCapture(calendar);
    return calendar;
}

// In client coordinates, for a day of the month shown, not of the selected one. In March 2024 day
// 1 is cell 5 and day 31 is cell 35. A day the month lacks gives an empty rectangle.
RECT monthCalendarDayRect(HWND calendar, int day) {
    const MonthCalendar* c = stateOf(calendar);
    if (!c || day < 1 || day > daysInMonth(c->year, c->month)) return RECT{};
    return cellRect(geometryFor(c->font), dayOfWeek(c->year, c->month, 1) + day - 1);
}

}  // namespace ce
