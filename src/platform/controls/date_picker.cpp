// The date picker. Index: state - fields - changes - layout - painting - stylus - keys and
// digits - calendar - messages - class.
#include "platform/controls/date_picker.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/controls/bevel.h"
#include "platform/controls/control_support.h"
#include "platform/controls/month_calendar.h"
#include "platform/text/format.h"
#include "platform/text/runtime.h"

namespace ce {

namespace {

// ---- State --------------------------------------------------------------------------------

enum Field { kYear = 0, kMonth = 1, kDay = 2, kFieldCount = 3 };

// Pixels left free before the text, and again before the button when layoutIn decides whether a
// four-digit year fits.
constexpr int kTextMargin = 3;
constexpr char16_t kSeparator[] = u"/";

// One per window, made and freed by controlProc. The date is filled in at WM_NCCREATE, and later
// changes pass isValidDate before they are stored. The typed digits belong to the selected field
// and are dropped when the selection moves. A null calendar means that the drop-down is closed.
// The font stays the property of whoever sent WM_SETFONT and is not deleted here.
struct DatePicker {
    SYSTEMTIME date;
    int field = kDay;
    std::u16string typed;  // digits typed into the selected field so far
    HFONT font = nullptr;
    bool focused = false;
    HWND calendar = nullptr;
    WPARAM eatChar = 0;  // the character of the key that just closed the calendar, not to be typed
};

// ---- Fields -------------------------------------------------------------------------------

int fieldValue(const SYSTEMTIME& d, int field) {
    switch (field) {
        case kYear: return d.wYear;
        case kMonth: return d.wMonth;
        default: return d.wDay;
    }
}

// The text of a field, or the digits typed into it so far while it is being typed.
std::u16string fieldText(const DatePicker& p, int field, bool shortYear) {
    // Unfinished digits stand in for the stored value: a year with 20 typed so far shows as 20,
    // while date still holds the old year.
    if (field == p.field && !p.typed.empty()) return p.typed;
    char16_t text[8];
    // The short form keeps the last two digits, so 2007 shows as 07.
    if (field == kYear && shortYear) {
        swprintf(text, 8, u"%02d", fieldValue(p.date, field) % 100);
    } else {
        swprintf(text, 8, field == kYear ? u"%04d" : u"%02d", fieldValue(p.date, field));
    }
    return text;
}

// Two typed digits of a year stand for one of the hundred years from 1950.
int yearOfTwoDigits(int yy) { return yy < 50 ? 2000 + yy : 1900 + yy; }

// Brings the dependent parts of a date into line after a change. The weekday is worked out here
// and not taken from the sender, so DTM_SETSYSTEMTIME may carry any value in that field.
void finishDate(SYSTEMTIME& d) {
    d.wDay = static_cast<WORD>(std::min<int>(d.wDay, daysInMonth(d.wYear, d.wMonth)));
    d.wDayOfWeek = static_cast<WORD>(dayOfWeek(d.wYear, d.wMonth, d.wDay));
}

// The fields are unsigned, so upper limits are enough.
bool validTime(const SYSTEMTIME& t) {
    return t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 && t.wMilliseconds < 1000;
}

// ---- Changes ------------------------------------------------------------------------------

void notifyChange(HWND hwnd, const DatePicker& p) {
    const HWND parent = GetParent(hwnd);
    if (!parent) return;
    NMDATETIMECHANGE n;
    n.nmhdr.hwndFrom = hwnd;
    n.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    n.nmhdr.code = DTN_DATETIMECHANGE;
    n.dwFlags = static_cast<DWORD>(GDT_VALID);
    n.st = p.date;
    // Sent, so the parent has finished with n before this stack frame goes; it must copy what it
    // wants to keep. It may also destroy the picker meanwhile, which is why userSets makes this
    // its last step.
    SendMessageW(parent, WM_NOTIFY, n.nmhdr.idFrom, reinterpret_cast<LPARAM>(&n));
}

void notifyCode(HWND hwnd, UINT code) {
    const HWND parent = GetParent(hwnd);
    if (!parent) return;
    NMHDR n;
    n.hwndFrom = hwnd;
    n.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    n.code = code;
    SendMessageW(parent, WM_NOTIFY, n.idFrom, reinterpret_cast<LPARAM>(&n));
}

// Takes a date the user made (the time of day untouched) and reports it when it differs.
void userSets(HWND hwnd, DatePicker& p, int year, int month, int day) {
    if (!isValidDate(year, month, day)) return;
    // Repaints even when the date turns out the same, because the caller may have cleared typed
    // digits that are still on the screen.
    InvalidateRect(hwnd, nullptr, TRUE);
    if (year == p.date.wYear && month == p.date.wMonth && day == p.date.wDay) return;
    p.date.wYear = static_cast<WORD>(year);
    p.date.wMonth = static_cast<WORD>(month);
    p.date.wDay = static_cast<WORD>(day);
    finishDate(p.date);
    notifyChange(hwnd, p);
}

// Sets one field; a day beyond the month's end becomes its last day.
void userSetsField(HWND hwnd, DatePicker& p, int field, int value) {
    int year = p.date.wYear;
    int month = p.date.wMonth;
    int day = p.date.wDay;
    switch (field) {
        case kYear: year = value; break;
        case kMonth: month = value; break;
        default: day = value; break;
    }
    // Changing 31 January 2023 to month 2 gives day 28, and changing 29 February 2024 to year 2023
    // gives 28 as well. A day given directly is not shortened; userSets checks it as it stands.
    // The month must already be 1 to 12 here.
    if (field != kDay) day = std::min(day, daysInMonth(year, month));
    userSets(hwnd, p, year, month, day);
}

void selectField(HWND hwnd, DatePicker& p, int field) {
    // A half-typed year is lost here and the date keeps its old one. A month or day digit of 1 or
    // more has already been applied.
    p.typed.clear();
    // Wraps at both ends: left of the year, -1 becomes 2 (the day), and right of the day, 3
    // becomes 0 (the year).
    p.field = (field + kFieldCount) % kFieldCount;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// ---- Layout -------------------------------------------------------------------------------

RECT buttonRect(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    // Lies inside the one-pixel frame. With a client 100 wide and a button 15 wide it runs from x
    // 84 up to 99; in a very narrow control the left edge stops at 1.
    return RECT{std::max(1, static_cast<int>(client.right) - 1 - width), 1, client.right - 1, client.bottom - 1};
}

// Used for both painting and hit testing, so that a tap lands on what is drawn. It is worked out
// afresh each time, since typed digits change the width of a field and shift those after it.
struct Layout {
    bool shortYear = false;  // the year shows two digits: four do not fit
    std::array<std::u16string, kFieldCount> texts;
    std::array<RECT, kFieldCount> fields{};  // the highlight of each field, client coordinates
    std::array<int, 2> separatorX{};
    int textTop = 0;
};

// Lays out "yyyy/mm/dd", or "yy/mm/dd" when that does not fit, from the left margin,
// vertically centred, measured in hdc's font.
Layout layoutIn(HWND hwnd, HDC hdc, const DatePicker& p) {
    Layout l;
    RECT client;
    GetClientRect(hwnd, &client);
    SIZE full{};
    // A fixed pattern is measured instead of the current text, so the year does not switch between
    // two and four digits while something is being typed.
    GetTextExtentPoint32W(hdc, u"0000/00/00", 10, &full);
    // The room is what lies between the two margins. With the button starting at x 80 it is 80 - 1
    // - 6 = 73 pixels, and a wider pattern selects the short year.
    l.shortYear = full.cx > buttonRect(hwnd).left - 1 - 2 * kTextMargin;
    TEXTMETRICW tm;
    GetTextMetricsW(hdc, &tm);
    l.textTop = (static_cast<int>(client.bottom) - tm.tmHeight) / 2;
    SIZE separator{};
    GetTextExtentPoint32W(hdc, kSeparator, 1, &separator);
    int x = 1 + kTextMargin;
    for (int f = 0; f < kFieldCount; ++f) {
        l.texts[f] = fieldText(p, f, l.shortYear);
        SIZE extent{};
        GetTextExtentPoint32W(hdc, l.texts[f].c_str(), static_cast<int>(l.texts[f].size()), &extent);
        l.fields[f] = RECT{x, l.textTop, x + extent.cx, l.textTop + tm.tmHeight};
        x += extent.cx;
        if (f < kFieldCount - 1) {
            l.separatorX[f] = x;
            x += separator.cx;
        }
    }
    return l;
}

// For callers outside WM_PAINT, which have no device context at hand. It selects the same font as
// paint, without which the positions would differ from those on the screen.
Layout measure(HWND hwnd, const DatePicker& p) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HFONT old = SelectObject(hdc, controls::fontOrDefault(p.font));
    Layout l = layoutIn(hwnd, hdc, p);
    // The old font goes back first, so that the picker's font is no longer selected when the
    // context is deleted.
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return l;
}

// ---- Painting -----------------------------------------------------------------------------

void paint(HWND hwnd, const DatePicker& p) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // WM_ERASEBKGND leaves the background alone, so the whole client area has to be covered here.
    FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
    controls::drawFrame(hdc, client, GetSysColor(COLOR_WINDOWFRAME));

    HFONT old = SelectObject(hdc, controls::fontOrDefault(p.font));
    const Layout l = layoutIn(hwnd, hdc, p);
    SetBkMode(hdc, TRANSPARENT);
    const COLORREF ink = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    for (int f = 0; f < kFieldCount; ++f) {
        const bool highlighted = p.focused && f == p.field;
        if (highlighted) controls::fillSolid(hdc, l.fields[f], GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(hdc, highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ink);
        TextOutW(hdc, l.fields[f].left, l.textTop, l.texts[f].c_str(), static_cast<int>(l.texts[f].size()));
        if (f < kFieldCount - 1) {
            SetTextColor(hdc, ink);
            TextOutW(hdc, l.separatorX[f], l.textTop, kSeparator, 1);
        }
    }
    SelectObject(hdc, old);

    // The drop-down button last, over any text too wide for the field.
    bevel::arrowButton(hdc, buttonRect(hwnd), bevel::Arrow::Down, enabled, p.calendar != nullptr);
    EndPaint(hwnd, &ps);
}

// ---- Calendar -----------------------------------------------------------------------------

void closeCalendar(HWND hwnd, DatePicker& p) {
    if (!p.calendar) return;
    const HWND calendar = p.calendar;
    p.calendar = nullptr;  // first, so that the capture change finds it closed
    if (GetCapture() == calendar) ReleaseCapture();
    DestroyWindow(calendar);
    InvalidateRect(hwnd, nullptr, TRUE);
    // Comes last because the parent may destroy the picker, and p with it, while it answers.
    // calendarKey tests IsWindow after this call for the same reason.
    notifyCode(hwnd, DTN_CLOSEUP);
}

void openCalendar(HWND hwnd, DatePicker& p) {
    if (p.calendar) return;
    // The parent hears of the drop-down before it appears and may destroy the picker in its
    // answer, so p is not touched again until IsWindow has confirmed the window.
    notifyCode(hwnd, DTN_DROPDOWN);
    if (!IsWindow(hwnd)) return;
    RECT window;
    GetWindowRect(hwnd, &window);
    p.calendar = openMonthCalendar(hwnd, p.date, window.left, window.bottom);
    // The button is drawn pressed while p.calendar is set.
    InvalidateRect(hwnd, nullptr, TRUE);
}

void fromCalendar(HWND hwnd, DatePicker& p, const NMHDR* n) {
    // Notifications from a window other than the open calendar are ignored.
    if (!n || !p.calendar || n->hwndFrom != p.calendar) return;
    if (n->code == MCN_SELECT) {
        // Copied out before closeCalendar destroys the window that sent the record.
        const SYSTEMTIME picked = reinterpret_cast<const NMSELCHANGE*>(n)->stSelStart;
        closeCalendar(hwnd, p);
        p.typed.clear();
        userSets(hwnd, p, picked.wYear, picked.wMonth, picked.wDay);
    } else if (n->code == MCN_DISMISS) {
        closeCalendar(hwnd, p);
    }
}

// ---- Stylus -------------------------------------------------------------------------------

void stylusDown(HWND hwnd, DatePicker& p, int x, int y) {
    SetFocus(hwnd);
    // Moving the focus sends messages to other windows, whose handlers may destroy this one.
    if (!IsWindow(hwnd)) return;
    const RECT button = buttonRect(hwnd);
    if (x >= button.left && x < button.right && y >= button.top && y < button.bottom) {
        if (p.calendar) {
            closeCalendar(hwnd, p);
        } else {
            openCalendar(hwnd, p);
        }
        return;
    }
    // The nearest field: each one reaches halfway to its neighbours' separators.
    const Layout l = measure(hwnd, p);
    // The left edge of each separator is the boundary, so a tap on a slash selects the field after
    // it, and a tap in the free space to the right selects the day.
    int field = kDay;
    if (x < l.separatorX[0]) field = kYear;
    else if (x < l.separatorX[1]) field = kMonth;
    selectField(hwnd, p, field);
}

// ---- Keys and digits ----------------------------------------------------------------------

void stepField(HWND hwnd, DatePicker& p, int delta) {
    p.typed.clear();
    const int value = fieldValue(p.date, p.field) + delta;
    switch (p.field) {
        // The year stops at its limits, while month and day wrap around without carrying into the
        // next field.
        case kYear: userSetsField(hwnd, p, kYear, std::clamp(value, 1601, 9999)); break;
        // December plus one is 13, and (13 + 11) % 12 + 1 = 1; January minus one is 0, which gives
        // 12.
        case kMonth: userSetsField(hwnd, p, kMonth, (value + 11) % 12 + 1); break;
        default: {
            const int days = daysInMonth(p.date.wYear, p.date.wMonth);
            // In a month of 31 days, 32 gives (31 + 31) % 31 + 1 = 1, and 0 gives 30 % 31 + 1 =
            // 31.
            userSetsField(hwnd, p, kDay, (value - 1 + days) % days + 1);
            break;
        }
    }
}

// delta days from d, within the years the picker takes.
SYSTEMTIME addDays(SYSTEMTIME d, int delta) {
    // Walks one day at a time, so month ends and leap years come out of daysInMonth: 28 February
    // 2024 plus 7 passes the 29th and ends on 6 March. The steps are a week at most, so the loop
    // stays short.
    for (; delta > 0; --delta) {
        // At the last day the remaining steps are dropped: 28 December 9999 plus 7 ends on the
        // 31st. The loop below does the same at 1 January 1601.
        if (d.wYear == 9999 && d.wMonth == 12 && d.wDay == 31) break;
        if (d.wDay < daysInMonth(d.wYear, d.wMonth)) {
            ++d.wDay;
        } else {
            d.wDay = 1;
            if (++d.wMonth > 12) {
                d.wMonth = 1;
                ++d.wYear;
            }
        }
    }
    for (; delta < 0; ++delta) {
        if (d.wYear == 1601 && d.wMonth == 1 && d.wDay == 1) break;
        if (d.wDay > 1) {
            --d.wDay;
        } else {
            if (--d.wMonth < 1) {
                d.wMonth = 12;
                --d.wYear;
            }
            // Taken after the month has changed, so it is the length of the month just entered:
            // the day before 1 March 2023 is 28 February.
            d.wDay = static_cast<WORD>(daysInMonth(d.wYear, d.wMonth));
        }
    }
    return d;
}

// The keys of the open calendar: the arrows move its day (up and down by a week), Return
// and Action take that day, Escape closes it unchanged. True when the key was taken.
bool calendarKey(HWND hwnd, DatePicker& p, WPARAM key) {
    if (!p.calendar) return false;
    // Starts from the picker's own date, so day holds a proper date even if the calendar does not
    // fill it in.
    SYSTEMTIME day = p.date;
    SendMessageW(p.calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&day));
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: {
            const int delta = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : key == VK_UP ? -7 : 7;
            const SYSTEMTIME moved = addDays(day, delta);
            // Moves the calendar's highlight alone; p.date stays as it was until the day is taken.
            SendMessageW(p.calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&moved));
            return true;
        }
        case VK_RETURN:
        case VK_ACTION:
            // Set before closing, as the key's WM_CHAR is still to come and dialogCode and WM_CHAR
            // both look for it.
            p.eatChar = 13;
            closeCalendar(hwnd, p);
            if (!IsWindow(hwnd)) return true;
            p.typed.clear();
            // The day was read before the calendar was destroyed. The parent thus gets DTN_CLOSEUP
            // first, and then DTN_DATETIMECHANGE if the date differs.
            userSets(hwnd, p, day.wYear, day.wMonth, day.wDay);
            return true;
        case VK_ESCAPE:
        case VK_ESCAPE_BUTTON:
            p.eatChar = 27;
            closeCalendar(hwnd, p);
            return true;
        default: return false;
    }
}

// While the calendar is open (and for the character of the key that closed it) a dialog
// leaves every key to the picker.
LRESULT dialogCode(const DatePicker& p, LPARAM lParam) {
    // Without these a dialog would use the arrows to move between controls, and the picker could
    // not step its fields or take digits.
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    // The dialog passes the message it is about to handle, or null when it asks in general.
    // Claiming the closing key's character keeps a Return that took a day from also pressing the
    // dialog's default button.
    const bool eaten = msg && msg->message == WM_CHAR && p.eatChar && msg->wParam == p.eatChar;
    if (p.calendar || eaten) code |= DLGC_WANTALLKEYS;
    return code;
}

void keyDown(HWND hwnd, DatePicker& p, WPARAM key) {
    // A new key ends the wait for the earlier character, so one that did not arrive cannot swallow
    // a later one.
    p.eatChar = 0;
    // An open calendar has first call on the arrows, where up goes back a week; with it closed, up
    // raises the selected field by one.
    if (calendarKey(hwnd, p, key)) return;
    switch (key) {
        case VK_UP: stepField(hwnd, p, 1); break;
        case VK_DOWN: stepField(hwnd, p, -1); break;
        case VK_LEFT: selectField(hwnd, p, p.field - 1); break;
        case VK_RIGHT: selectField(hwnd, p, p.field + 1); break;
        default: break;
    }
}

// Month and day take up to two digits: a digit that could not begin a longer valid value
// completes the field, so the next digit starts afresh. The year takes as many digits as it
// shows and changes when the last is typed.
void typeDigit(HWND hwnd, DatePicker& p, char16_t digit) {
    const int d = digit - u'0';
    if (p.field == kYear) {
        // Asks the layout how many digits the year shows now, as that decides when typing is
        // complete.
        const bool shortYear = measure(hwnd, p).shortYear;
        p.typed.push_back(digit);
        if (p.typed.size() < (shortYear ? 2u : 4u)) {
            InvalidateRect(hwnd, nullptr, TRUE);
            return;
        }
        const int typed = ce::_wtol(p.typed.c_str());
        // In the short form 49 becomes 2049 and 50 becomes 1950; in the long form the four digits
        // are the year itself.
        const int year = shortYear ? yearOfTwoDigits(typed) : typed;
        p.typed.clear();
        // The same lower limit as in stepField and addDays. Typing 0999 gives 999, which is
        // dropped, and the repaint brings back the old year.
        if (year >= 1601) {
            userSetsField(hwnd, p, kYear, year);
        } else {
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return;
    }
    // The limit for days follows the current month and year, so in a 28-day February a 3 completes
    // the field at once, while in a 31-day month it waits for a second digit.
    const int largest = p.field == kMonth ? 12 : daysInMonth(p.date.wYear, p.date.wMonth);
    int value = d;
    if (p.typed.size() == 1) {
        const int combined = (p.typed[0] - u'0') * 10 + d;
        // If the pair is out of range, the new digit counts alone: for a month, 1 then 2 gives 12,
        // but 1 then 5 gives 5.
        if (combined >= 1 && combined <= largest) value = combined;
    }
    // For a month, 2 is complete because 20 exceeds 12, while 1 waits because 10 does not.
    const bool complete = value * 10 > largest || value >= 10;
    // Stored before the date is set, since the notification that follows may destroy p.
    p.typed = complete ? std::u16string() : std::u16string(1, digit);
    // A first digit of 1 is applied at once, so typing month 12 can report January and then
    // December. A leading 0 changes nothing yet and just waits for the next digit.
    if (value >= 1) {
        userSetsField(hwnd, p, p.field, value);
    } else {
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

// ---- Messages -----------------------------------------------------------------------------

LRESULT setSystemTime(HWND hwnd, DatePicker& p, WPARAM flag, LPARAM lParam) {
    const auto* time = reinterpret_cast<const SYSTEMTIME*>(lParam);
    // The picker has no empty state, so a flag other than GDT_VALID is refused.
    if (static_cast<LRESULT>(flag) != GDT_VALID || !time) return FALSE;
    // Both checks come before the first assignment, so a refused time leaves the picker as it was.
    if (!isValidDate(time->wYear, time->wMonth, time->wDay) || !validTime(*time)) return FALSE;
    // Takes the time of day too, which changes by the user leave alone. No DTN_DATETIMECHANGE is
    // sent for a date set by the program.
    p.date = *time;
    finishDate(p.date);
    p.typed.clear();
    // Keeps the highlight of an open calendar on the new date.
    if (p.calendar) SendMessageW(p.calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&p.date));
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT datePickerMessage(HWND hwnd, DatePicker& p, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            GetLocalTime(&p.date);
            if (!isValidDate(p.date.wYear, p.date.wMonth, p.date.wDay)) {
                // The third value is the weekday, which finishDate works out below.
                p.date = SYSTEMTIME{2000, 1, 0, 1, 0, 0, 0, 0};
            }
            finishDate(p.date);
            return DefWindowProcW(hwnd, message, wParam, lParam);
        case WM_NCDESTROY:
            // Destroyed directly and not through closeCalendar, so no DTN_CLOSEUP goes out while
            // the picker is being taken down. controlProc frees p after this message.
            if (p.calendar) DestroyWindow(p.calendar);
            return DefWindowProcW(hwnd, message, wParam, lParam);
        case WM_PAINT: paint(hwnd, p); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SETFONT:
            p.font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(static_cast<std::uintptr_t>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(p.font);
        case WM_SETFOCUS: p.focused = true; InvalidateRect(hwnd, nullptr, TRUE); return 0;
        case WM_KILLFOCUS:
            p.focused = false;
            p.typed.clear();
            // May notify the parent, so nothing after it touches p.
            closeCalendar(hwnd, p);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_ENABLE:
            // A disabled picker must not keep a calendar open that could still change its date.
            if (!wParam) closeCalendar(hwnd, p);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETDLGCODE: return dialogCode(p, lParam);
        case WM_LBUTTONDOWN:
        // The class has CS_DBLCLKS, so the second of two quick taps arrives as a double click;
        // treating it as a plain tap lets the button open and close at any pace.
        case WM_LBUTTONDBLCLK: stylusDown(hwnd, p, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_KEYDOWN: keyDown(hwnd, p, wParam); return 0;
        case WM_CHAR:
            if (p.eatChar && wParam == p.eatChar) {
                p.eatChar = 0;
            } else if (wParam >= u'0' && wParam <= u'9') {
                typeDigit(hwnd, p, static_cast<char16_t>(wParam));
            }
            return 0;
        case WM_NOTIFY: fromCalendar(hwnd, p, reinterpret_cast<const NMHDR*>(lParam)); return 0;
        case DTM_GETSYSTEMTIME:
            if (auto* out = reinterpret_cast<SYSTEMTIME*>(lParam)) {
                *out = p.date;
                return GDT_VALID;
            }
            // A null record is answered with an error, as there is nowhere to put the date.
            return GDT_ERROR;
        case DTM_SETSYSTEMTIME: return setSystemTime(hwnd, p, wParam, lParam);
        case DTM_GETMONTHCAL: return reinterpret_cast<LRESULT>(p.calendar);
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// ---- Class --------------------------------------------------------------------------------

bool registerDatePickerClass() {
    // The calendar's class comes first, as the drop-down depends on it; if that fails, the
    // picker's class is not registered and the result is false.
    return registerMonthCalendarClass() &&
           controls::registerControlClass(DATETIMEPICK_CLASSW, controls::controlProc<DatePicker, datePickerMessage>,
                                          CS_DBLCLKS);
}

}  // namespace ce
