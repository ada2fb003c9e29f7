// The track bar. Index: state - geometry - notifications - painting - stylus - keys -
// messages - class.
//
// The range is kept as two LONGs with min <= max. TBM_SETRANGE's words are unsigned, as
// the device reads them, so a range of (0, N - 1) computed for an empty list (N = 0) gives
// the maximum 65535; a position outside the range, such as -1, is clamped to its ends.
#include "platform/controls/track_bar.h"

#include <algorithm>
#include <cstdint>

#include "platform/controls/bevel.h"
#include "platform/controls/control_support.h"

namespace ce {

namespace {

// ---- State --------------------------------------------------------------------------------

enum class Mode { Idle, Dragging, Paging };

// pos stays within min and max because its three writers, moveTo, setRange and TBM_SETPOS, each
// clamp it. Of these only moveTo notifies the parent, so changes made by message are silent.
struct TrackBar {
    LONG min = 0;
    LONG max = 100;
    LONG pos = 0;
    LONG pageSize = 0;  // 0: a fifth of the range
    LONG lineSize = 1;
    Mode mode = Mode::Idle;
    int dragOffset = 0;  // stylus x minus the thumb's centre when the drag began
    // -1 toward the minimum, 1 toward the maximum, 0 for a press above or below the thumb; fixed
    // at the press so that paging cannot turn back.
    int pageDirection = 0;
    int stylusX = 0;
    bool focused = false;
};

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;

// At least 1, so that a short range still pages: 0 to 3 gives 3 / 5 = 0, raised to 1.
LONG pageOf(const TrackBar& t) {
    if (t.pageSize > 0) return t.pageSize;
    return std::max<LONG>(1, (t.max - t.min) / 5);
}

LONG clampPos(const TrackBar& t, LONG pos) { return std::clamp(pos, t.min, t.max); }

// ---- Geometry -----------------------------------------------------------------------------

struct Geometry {
    int width = 0;
    int height = 0;
    int thumbWidth = 0;
    int thumbTop = 0;
    int thumbBottom = 0;   // exclusive, the tip of the point
    int channelLeft = 0;   // the thumb's centre at the minimum
    int channelRight = 0;  // the thumb's centre at the maximum
    int channelTop = 0;
};

// Worked example for a client of 100 x 24: the thumb is 9 wide (half 4) and covers rows 3 to 20,
// its centre travels from 6 to 93, and the channel starts at row (3 + 17) / 2 - 2 = 8. In a tiny
// window the max calls keep the thumb at least 4 high and the channel's right end from falling
// left of its left end.
Geometry geometryOf(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    Geometry g;
    g.width = client.right;
    g.height = client.bottom;
    // An odd width keeps the point symmetric; small bars get a slimmer thumb.
    g.thumbWidth = std::clamp((g.height * 2 / 5) | 1, 5, 11);
    g.thumbTop = std::min(3, g.height / 6);
    g.thumbBottom = std::max(g.thumbTop + 4, g.height - 3);
    const int half = g.thumbWidth / 2;
    g.channelLeft = half + 2;
    g.channelRight = std::max(g.channelLeft, g.width - half - 3);
    // The channel runs through the middle of the thumb's square part.
    const int bodyBottom = g.thumbBottom - half;
    g.channelTop = (g.thumbTop + bodyBottom) / 2 - 2;
    return g;
}

// Rounds to the nearest pixel by adding half the range before dividing. With the centre running
// from 6 to 93 and a range of 0 to 10, position 3 gives (3 * 87 + 5) / 10 = 26, so the centre is
// at 32. The 64-bit products leave room for wide ranges. An empty range puts the thumb at the left
// end.
int thumbCentre(const TrackBar& t, const Geometry& g) {
    if (t.max <= t.min) return g.channelLeft;
    const std::int64_t span = g.channelRight - g.channelLeft;
    const std::int64_t range = static_cast<std::int64_t>(t.max) - t.min;
    const std::int64_t offset = static_cast<std::int64_t>(t.pos) - t.min;
    return g.channelLeft + static_cast<int>((offset * span + range / 2) / range);
}

// The inverse of thumbCentre, rounded to the nearest position: in the same example x 32 gives (26
// * 10 + 43) / 87 = 3 again. Points beyond the channel's ends count as the ends, so a drag outside
// the window stops at the minimum or maximum.
LONG posAt(const TrackBar& t, const Geometry& g, int centreX) {
    const std::int64_t span = g.channelRight - g.channelLeft;
    if (span <= 0 || t.max <= t.min) return t.min;
    const std::int64_t x = std::clamp<std::int64_t>(centreX - g.channelLeft, 0, span);
    const std::int64_t range = static_cast<std::int64_t>(t.max) - t.min;
    return static_cast<LONG>(t.min + (x * range + span / 2) / span);
}

RECT thumbRect(const TrackBar& t, const Geometry& g) {
    const int cx = thumbCentre(t, g);
    const int half = g.thumbWidth / 2;
    return RECT{cx - half, g.thumbTop, cx + half + 1, g.thumbBottom};
}

// ---- Notifications ------------------------------------------------------------------------

void notify(HWND hwnd, WORD code, LONG pos) {
    // The position is cut to 16 bits here, so a parent using a larger range has to ask with
    // TBM_GETPOS.
    const WORD high = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? static_cast<WORD>(pos) : 0;
    SendMessageW(GetParent(hwnd), WM_HSCROLL, MAKEWPARAM(code, high), reinterpret_cast<LPARAM>(hwnd));
}

// Moves to pos and reports code when the position changed; true when it did.
bool moveTo(HWND hwnd, TrackBar& t, LONG pos, WORD code) {
    pos = clampPos(t, pos);
    if (pos == t.pos) return false;
    // Stored before the parent is told, because SendMessageW runs its handler at once and that
    // handler may ask for TBM_GETPOS.
    t.pos = pos;
    InvalidateRect(hwnd, nullptr, TRUE);
    notify(hwnd, code, pos);
    return true;
}

// ---- Painting -----------------------------------------------------------------------------

void paintThumb(HDC hdc, const RECT& r, bool pressed) {
    const COLORREF face = pressed ? GetSysColor(COLOR_3DLIGHT) : GetSysColor(COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    const int half = (r.right - r.left) / 2;
    const int bodyBottom = r.bottom - half;  // rows from here on narrow to the point
    for (int y = r.top; y < r.bottom; ++y) {
        // For a thumb 9 wide the last four rows are inset by 1 to 4, leaving 7, 5, 3 and 1 pixels.
        const int inset = y < bodyBottom ? 0 : y - bodyBottom + 1;
        const int left = r.left + inset;
        const int right = r.right - 1 - inset;  // inclusive
        for (int x = left; x <= right; ++x) SetPixel(hdc, x, y, face);
        if (y == r.top) {
            for (int x = left; x < right; ++x) SetPixel(hdc, x, y, light);
        }
        if (left > right) continue;
        SetPixel(hdc, left, y, light);
        SetPixel(hdc, right, y, dark);
        if (right - 1 > left && y > r.top) SetPixel(hdc, right - 1, y, shadow);
    }
}

void paint(HWND hwnd, TrackBar& t) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    const Geometry g = geometryOf(hwnd);
    RECT client{0, 0, g.width, g.height};

    // The parent chooses the background, as it does for static controls.
    LRESULT brush = SendMessageW(GetParent(hwnd), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc),
                                 reinterpret_cast<LPARAM>(hwnd));
    if (brush) {
        FillRect(hdc, &client, reinterpret_cast<HBRUSH>(brush));
    } else {
        FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    }

    const int half = g.thumbWidth / 2;
    // Half a thumb longer at both ends than the centre's travel, so the thumb at either extreme
    // still lies over the channel.
    RECT channel{g.channelLeft - half, g.channelTop, g.channelRight + half + 1, g.channelTop + 4};
    bevel::sunkenWell(hdc, channel);
    paintThumb(hdc, thumbRect(t, g), t.mode == Mode::Dragging);

    if (t.focused) DrawFocusRect(hdc, &client);
    EndPaint(hwnd, &ps);
}

// ---- Stylus -------------------------------------------------------------------------------

// One page toward the stylus, unless the thumb has reached it.
void pageTowardStylus(HWND hwnd, TrackBar& t) {
    const Geometry g = geometryOf(hwnd);
    const RECT thumb = thumbRect(t, g);
    // The thumb is measured afresh on each call, so paging stops once it covers or passes the
    // stylus; stylusX may have changed since the press.
    if (t.pageDirection < 0 && t.stylusX < thumb.left) {
        moveTo(hwnd, t, t.pos - pageOf(t), TB_PAGEUP);
    } else if (t.pageDirection > 0 && t.stylusX >= thumb.right) {
        moveTo(hwnd, t, t.pos + pageOf(t), TB_PAGEDOWN);
    }
}

void stylusDown(HWND hwnd, TrackBar& t, int x, int y) {
    SetFocus(hwnd);
    const Geometry g = geometryOf(hwnd);
    const RECT thumb = thumbRect(t, g);
    // Capture keeps moves and the release coming here when the stylus leaves the window; without
    // it tracking might not end.
    SetCapture(hwnd);
    t.stylusX = x;
    if (x >= thumb.left && x < thumb.right && y >= thumb.top && y < thumb.bottom) {
        t.mode = Mode::Dragging;
        // Remembering where the thumb was gripped keeps it from jumping: gripped at 35 with its
        // centre at 32, the offset is 3, and a move to 45 asks for centre 42.
        t.dragOffset = x - thumbCentre(t, g);
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    t.mode = Mode::Paging;
    t.pageDirection = x < thumb.left ? -1 : (x >= thumb.right ? 1 : 0);
    pageTowardStylus(hwnd, t);
    // The first wait is longer so that a short tap pages once; repeatPaging then sets the same
    // timer to the shorter interval.
    SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
}

void stylusMove(HWND hwnd, TrackBar& t, int x) {
    t.stylusX = x;
    if (t.mode != Mode::Dragging) return;
    moveTo(hwnd, t, posAt(t, geometryOf(hwnd), x - t.dragOffset), TB_THUMBTRACK);
}

void endTracking(HWND hwnd, TrackBar& t) {
    const Mode was = t.mode;
    if (was == Mode::Idle) return;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED and so re-enters this function;
    // the check above then returns and the parent is not notified twice.
    t.mode = Mode::Idle;
    KillTimer(hwnd, kRepeatTimer);
    if (GetCapture() == hwnd) ReleaseCapture();
    InvalidateRect(hwnd, nullptr, TRUE);
    if (was == Mode::Dragging) notify(hwnd, TB_THUMBPOSITION, t.pos);
    notify(hwnd, TB_ENDTRACK, t.pos);
}

void repeatPaging(HWND hwnd, TrackBar& t) {
    // The parent's handler can end tracking during a page, before the timer is set, so a tick may
    // arrive when no paging is going on.
    if (t.mode != Mode::Paging) {
        KillTimer(hwnd, kRepeatTimer);
        return;
    }
    pageTowardStylus(hwnd, t);
    SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
}

// ---- Keys ---------------------------------------------------------------------------------

bool isNavigationKey(WPARAM key) {
    switch (key) {
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
        case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
            return true;
        default:
            return false;
    }
}

void keyDown(HWND hwnd, TrackBar& t, WPARAM key) {
    switch (key) {
        case VK_LEFT: case VK_UP: moveTo(hwnd, t, t.pos - t.lineSize, TB_LINEUP); break;
        case VK_RIGHT: case VK_DOWN: moveTo(hwnd, t, t.pos + t.lineSize, TB_LINEDOWN); break;
        case VK_PRIOR: moveTo(hwnd, t, t.pos - pageOf(t), TB_PAGEUP); break;
        case VK_NEXT: moveTo(hwnd, t, t.pos + pageOf(t), TB_PAGEDOWN); break;
        case VK_HOME: moveTo(hwnd, t, t.min, TB_TOP); break;
        case VK_END: moveTo(hwnd, t, t.max, TB_BOTTOM); break;
        default: break;
    }
}

// ---- Messages -----------------------------------------------------------------------------

void setRange(HWND hwnd, TrackBar& t, LONG min, LONG max, bool redraw) {
    t.min = min;
    // A maximum below the minimum is raised to it, since std::clamp needs ordered bounds. The
    // position is clamped after both ends are in place.
    t.max = std::max(min, max);
    t.pos = clampPos(t, t.pos);
    if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT trackBarMessage(HWND hwnd, TrackBar& t, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: paint(hwnd, t); return 0;
        case WM_ERASEBKGND: return 1;  // the paint fills everything
        case WM_SETFOCUS: t.focused = true; InvalidateRect(hwnd, nullptr, TRUE); return 0;
        case WM_KILLFOCUS:
            t.focused = false;
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
        case WM_SIZE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            stylusDown(hwnd, t, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_MOUSEMOVE: stylusMove(hwnd, t, GET_X_LPARAM(lParam)); return 0;
        case WM_LBUTTONUP: endTracking(hwnd, t); return 0;
        case WM_CAPTURECHANGED:
            // lParam names the window that gains the capture; setting it again on this one must
            // not end the tracking.
            if (reinterpret_cast<HWND>(lParam) != hwnd) endTracking(hwnd, t);
            return 0;
        case WM_TIMER:
            if (wParam == kRepeatTimer) repeatPaging(hwnd, t);
            return 0;
        case WM_KEYDOWN: keyDown(hwnd, t, wParam); return 0;
        case WM_KEYUP:
            if (isNavigationKey(wParam)) notify(hwnd, TB_ENDTRACK, t.pos);
            return 0;
        case TBM_GETPOS: return t.pos;
        case TBM_GETRANGEMIN: return t.min;
        case TBM_GETRANGEMAX: return t.max;
        case TBM_SETPOS:
            t.pos = clampPos(t, static_cast<LONG>(lParam));
            if (wParam) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case TBM_SETRANGE: {
            const auto range = static_cast<std::uintptr_t>(lParam);
            setRange(hwnd, t, LOWORD(range), HIWORD(range), wParam != 0);
            return 0;
        }
        // A minimum above the maximum pulls it up: 0 to 10 with a new minimum of 20 becomes 20 to
        // 20, and the position 20.
        case TBM_SETRANGEMIN: setRange(hwnd, t, static_cast<LONG>(lParam), t.max, wParam != 0); return 0;
        case TBM_SETRANGEMAX:
            setRange(hwnd, t, t.min, std::max(t.min, static_cast<LONG>(lParam)), wParam != 0);
            return 0;
        case TBM_SETPAGESIZE: {
            // The effective page is returned, so an unset size over 0 to 100 reports 20. Storing 0
            // or less brings the fifth back.
            const LONG old = pageOf(t);
            t.pageSize = static_cast<LONG>(lParam);
            return old;
        }
        case TBM_GETPAGESIZE: return pageOf(t);
        case TBM_SETLINESIZE: {
            const LONG old = t.lineSize;
            // A step below 1 would make the arrow keys do nothing or move backwards.
            t.lineSize = std::max<LONG>(1, static_cast<LONG>(lParam));
            return old;
        }
        case TBM_GETLINESIZE: return t.lineSize;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// ---- Class --------------------------------------------------------------------------------

bool registerTrackBarClass() {
    // CS_DBLCLKS makes the second of two quick taps arrive as WM_LBUTTONDBLCLK, which
    // trackBarMessage handles as a press, so quick tapping on the channel keeps paging.
    return controls::registerControlClass(TRACKBAR_CLASSW, controls::controlProc<TrackBar, trackBarMessage>,
                                          CS_DBLCLKS);
}

}  // namespace ce
