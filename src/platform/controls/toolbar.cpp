// The toolbar. Index: state - layout - images - painting - stylus and tooltips - messages -
// class and creation.
#include "platform/controls/toolbar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/bevel.h"
#include "platform/controls/control_support.h"
#include "platform/controls/tooltip.h"
#include "platform/resources/resources.h"

namespace ce {

namespace {

// ---- State --------------------------------------------------------------------------------

constexpr COLORREF kImageBackground = RGB(192, 192, 192);
constexpr int kImagePadding = 6;     // a button is this much larger than its image
constexpr int kSeparatorWidth = 8;
constexpr int kDividerHeight = 2;
constexpr UINT_PTR kTooltipTimer = 1;
constexpr UINT kTooltipDelayMs = 500;

// One bitmap holding images side by side. count is the number the caller gave, not one measured
// from the bitmap, and it decides which image numbers fall in this strip.
struct Strip {
    HBITMAP bitmap = nullptr;
    bool owned = false;
    int count = 0;
};

// The state of one toolbar. tracked and hover are indexes into buttons; they stay valid because
// buttons are only ever appended. tracked keeps the button where the press began, while hover
// follows the stylus from button to button during the same press.
struct Toolbar {
    std::vector<TBBUTTON> buttons;
    std::vector<std::u16string> tooltips;  // in button order, separators skipped
    std::vector<Strip> strips;
    int bitmapWidth = 16;
    int bitmapHeight = 15;
    int buttonWidth = 23;
    int buttonHeight = 22;
    UINT structSize = sizeof(TBBUTTON);
    int tracked = -1;      // button index under the stylus-down, or -1
    bool inside = false;   // the stylus is over the tracked button
    int hover = -1;        // button index under the stylus while it is down
    HWND tooltip = nullptr;
};

bool isSeparator(const TBBUTTON& b) { return (b.fsStyle & TBSTYLE_SEP) != 0; }
bool isHidden(const TBBUTTON& b) { return (b.fsState & TBSTATE_HIDDEN) != 0; }
bool isEnabled(const TBBUTTON& b) { return (b.fsState & TBSTATE_ENABLED) != 0; }

// Separators are passed over, so a separator's idCommand can never answer for a button. Hidden
// buttons are found, which is what lets TB_HIDEBUTTON show them again. If two buttons share a
// command, the first one wins.
int indexOfCommand(const Toolbar& t, WPARAM command) {
    for (size_t i = 0; i < t.buttons.size(); ++i) {
        const TBBUTTON& b = t.buttons[i];
        if (!isSeparator(b) && b.idCommand == static_cast<int>(command)) return static_cast<int>(i);
    }
    return -1;
}

// ---- Layout -------------------------------------------------------------------------------

int buttonTop(HWND hwnd) {
    // The row of buttons starts below the divider when there is one. paint also takes a result
    // above 0 as the sign that the divider must be drawn.
    return (GetWindowLongW(hwnd, GWL_STYLE) & CCS_NODIVIDER) ? 0 : kDividerHeight;
}

// Positions are not stored but summed from the left on each call, so hiding or adding a button
// needs no layout step. With the default sizes, a button, a plain separator and a button span 0 to
// 23, 23 to 31 and 31 to 54. An index out of range gives an empty rectangle.
RECT itemRect(HWND hwnd, const Toolbar& t, int index) {
    int x = 0;
    const int top = buttonTop(hwnd);
    for (int i = 0; i < static_cast<int>(t.buttons.size()); ++i) {
        const TBBUTTON& b = t.buttons[i];
        int width = 0;
        // A separator has no image, so a positive iBitmap is its width in pixels instead. A hidden
        // item takes no width, and the items after it close up.
        if (!isHidden(b)) width = isSeparator(b) ? (b.iBitmap > 0 ? b.iBitmap : kSeparatorWidth) : t.buttonWidth;
        if (i == index) return RECT{x, top, x + width, top + t.buttonHeight};
        x += width;
    }
    return RECT{};
}

// Right and bottom edges are exclusive, so neighbours never both claim a pixel: x = 23 belongs to
// the second of two default buttons. Disabled buttons are returned too; callers check for that
// themselves.
int buttonAt(HWND hwnd, const Toolbar& t, int x, int y) {
    for (int i = 0; i < static_cast<int>(t.buttons.size()); ++i) {
        const TBBUTTON& b = t.buttons[i];
        if (isSeparator(b) || isHidden(b)) continue;
        const RECT r = itemRect(hwnd, t, i);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
    }
    return -1;
}

void redrawButton(HWND hwnd, const Toolbar& t, int index) {
    if (index < 0) return;
    const RECT r = itemRect(hwnd, t, index);
    InvalidateRect(hwnd, &r, TRUE);
}

void autoSize(HWND hwnd, const Toolbar& t) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    if (style & CCS_NORESIZE) return;
    RECT parent{};
    GetClientRect(GetParent(hwnd), &parent);
    // With the divider and default buttons this is 2 + 22 = 24 pixels. The width is that of the
    // parent's client area, so the message has to be sent again after the parent changes size.
    const int height = buttonTop(hwnd) + t.buttonHeight;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (style & CCS_NOMOVEY) flags |= SWP_NOMOVE;
    const int y = (style & CCS_BOTTOM) == CCS_BOTTOM ? parent.bottom - height : 0;
    SetWindowPos(hwnd, nullptr, 0, y, parent.right, height, flags);
}

// ---- Images -------------------------------------------------------------------------------

struct ImagePixels {
    // Points into the bitmap's own memory, so it is good only while the strip's bitmap exists.
    // Null means that there is no image to draw.
    const BYTE* bits = nullptr;
    int stride = 0;
    int left = 0;  // the image's first column in its strip
    int width = 0;
    int height = 0;
};

// Image numbers run on from one strip to the next. With strips of 3 and 5 images, image 4 skips
// the first strip, becomes image 1 of the second and starts at column 16 when images are 16 wide.
// A negative number or one past the last strip gives an empty result.
ImagePixels imagePixels(const Toolbar& t, int image) {
    if (image < 0) return {};
    for (const Strip& s : t.strips) {
        if (image >= s.count) {
            image -= s.count;
            continue;
        }
        BITMAP bm;
        // GetObjectW gives a pixel pointer only for a bitmap whose bits are directly accessible;
        // for others the button stays without an image.
        if (!GetObjectW(s.bitmap, sizeof bm, &bm) || !bm.bmBits) return {};
        ImagePixels p;
        p.bits = static_cast<const BYTE*>(bm.bmBits);
        p.stride = bm.bmWidthBytes;
        p.left = image * t.bitmapWidth;
        // Cuts the image to what the bitmap really has, since count is only the caller's word. In
        // a strip 40 pixels wide with 16-pixel images, image 2 starts at 32 and keeps 8 columns;
        // image 3 would start at 48, gets a negative width and is dropped below.
        p.width = std::min<int>(t.bitmapWidth, bm.bmWidth - p.left);
        p.height = std::min<int>(t.bitmapHeight, bm.bmHeight);
        if (p.width <= 0 || p.height <= 0) return {};
        return p;
    }
    return {};
}

COLORREF pixelAt(const ImagePixels& p, int x, int y) {
    // Pixels are three bytes each, read as red, green, blue, with row 0 first in memory. x and y
    // must lie within p.width and p.height, as the loops in drawImage ensure.
    const BYTE* px = p.bits + y * p.stride + (p.left + x) * 3;
    return RGB(px[0], px[1], px[2]);
}

// Dark pixels of an image make the embossed shape of a disabled button.
bool isInk(COLORREF c) { return GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11 < 160 * 100; }

// Pixels of exactly the background grey are skipped, so the button's face, plain or chequered,
// shows through around the shape. The face must therefore be painted first.
void drawImage(HDC hdc, const Toolbar& t, int image, int x, int y, bool enabled) {
    const ImagePixels p = imagePixels(t, image);
    if (!p.bits) return;
    if (enabled) {
        for (int row = 0; row < p.height; ++row) {
            for (int col = 0; col < p.width; ++col) {
                const COLORREF c = pixelAt(p, col, row);
                if (c != kImageBackground) SetPixel(hdc, x + col, y + row, c);
            }
        }
        return;
    }
    // Disabled: the shape in highlight, one pixel down and right, under the shape in shadow.
    const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    // The order of the passes matters where the two shapes overlap. With ink at (0,0) and (1,1),
    // the first pass lights (1,1) and (2,2), then the second puts shadow on (0,0) and (1,1),
    // leaving only (2,2) light. The other way round, highlight would cover the shadow.
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < p.height; ++row) {
            for (int col = 0; col < p.width; ++col) {
                const COLORREF c = pixelAt(p, col, row);
                // The brightness weights add up to 100, so the limit stands for a grey of 160.
                // Grey 128 gives 12800, below 16000, and counts as ink; white gives 25500 and is
                // left out.
                if (c == kImageBackground || !isInk(c)) continue;
                if (pass == 0) {
                    SetPixel(hdc, x + col + 1, y + row + 1, light);
                } else {
                    SetPixel(hdc, x + col, y + row, shadow);
                }
            }
        }
    }
}

// ---- Painting -----------------------------------------------------------------------------

void paintCheckedFace(HDC hdc, const RECT& r) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
    for (int y = r.top; y < r.bottom; ++y) {
        // A one-pixel chequerboard: light where x + y is even, face colour where it is odd.
        for (int x = r.left; x < r.right; ++x) SetPixel(hdc, x, y, ((x + y) & 1) ? face : light);
    }
}

// Paints from the back to the front: face, edge, image. The caller leaves out separators and
// hidden buttons, for which neither the edge nor the image makes sense.
void paintButton(HWND hwnd, HDC hdc, const Toolbar& t, int index) {
    const TBBUTTON& b = t.buttons[index];
    const RECT r = itemRect(hwnd, t, index);
    const bool flat = (GetWindowLongW(hwnd, GWL_STYLE) & TBSTYLE_FLAT) != 0;
    const bool enabled = isEnabled(b);
    // A disabled button never looks pressed, even with the bit set, but it still looks checked.
    const bool pressed = enabled && (b.fsState & TBSTATE_PRESSED) != 0;
    const bool checked = (b.fsState & TBSTATE_CHECKED) != 0;
    controls::fillSolid(hdc, r, GetSysColor(COLOR_BTNFACE));
    if (pressed || checked) {
        // The pattern marks a checked button at rest; while it is held down the plain face shows.
        // The inset of 2 pixels leaves the border to the edge drawn next.
        if (checked && !pressed) {
            RECT inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
            paintCheckedFace(hdc, inner);
        }
        if (flat) {
            bevel::thinEdge(hdc, r, true);
        } else {
            controls::drawPressedEdge(hdc, r);
        }
    } else if (!flat) {
        controls::drawRaisedEdge(hdc, r);
    }
    // The image moves down and right by one pixel with the sunken edge. For a default button at x
    // = 0 the image stands at (23 - 16) / 2 = 3, and at 4 when pressed or checked.
    const int shift = (pressed || checked) ? 1 : 0;
    const int x = r.left + (r.right - r.left - t.bitmapWidth) / 2 + shift;
    const int y = r.top + (r.bottom - r.top - t.bitmapHeight) / 2 + shift;
    drawImage(hdc, t, b.iBitmap, x, y, enabled);
}

void paint(HWND hwnd, const Toolbar& t) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    // Covers the whole client area, including separators and the space after the last button.
    // WM_ERASEBKGND relies on this when it reports the erasing as done.
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (buttonTop(hwnd) > 0) {
        controls::fillSolid(hdc, RECT{0, 0, client.right, 1}, GetSysColor(COLOR_3DSHADOW));
        controls::fillSolid(hdc, RECT{0, 1, client.right, 2}, GetSysColor(COLOR_3DHIGHLIGHT));
    }
    for (int i = 0; i < static_cast<int>(t.buttons.size()); ++i) {
        const TBBUTTON& b = t.buttons[i];
        if (!isSeparator(b) && !isHidden(b)) paintButton(hwnd, hdc, t, i);
    }
    EndPaint(hwnd, &ps);
}

// ---- Stylus and tooltips ------------------------------------------------------------------

const std::u16string* tooltipOf(const Toolbar& t, int index) {
    // Turns a button index into an index into the texts by counting the buttons before it that are
    // not separators. For button, separator, button, index 2 takes text 1. Hidden buttons are
    // counted, so hiding one does not shift the texts of the others. Null when the list is too
    // short.
    size_t k = 0;
    for (int i = 0; i < index; ++i) {
        if (!isSeparator(t.buttons[i])) ++k;
    }
    return k < t.tooltips.size() ? &t.tooltips[k] : nullptr;
}

void setPressed(HWND hwnd, Toolbar& t, int index, bool pressed) {
    if (index < 0) return;
    BYTE& state = t.buttons[index].fsState;
    const BYTE next = pressed ? (state | TBSTATE_PRESSED) : (state & ~TBSTATE_PRESSED);
    // stylusMove calls this for every move, so an unchanged state must not cause a repaint.
    if (next == state) return;
    state = next;
    redrawButton(hwnd, t, index);
}

void hoverOver(HWND hwnd, Toolbar& t, int index) {
    // Moving about within one button neither restarts the delay nor hides a tooltip already shown.
    // A change of button hides the tooltip and starts the delay afresh, as SetTimer with the same
    // number replaces the running timer.
    if (index == t.hover) return;
    t.hover = index;
    if (t.tooltip) hideTooltip(t.tooltip);
    if (index >= 0) {
        SetTimer(hwnd, kTooltipTimer, kTooltipDelayMs, nullptr);
    } else {
        KillTimer(hwnd, kTooltipTimer);
    }
}

void showHoverTooltip(HWND hwnd, Toolbar& t) {
    // A window timer keeps firing until it is killed, and one tick is enough here.
    KillTimer(hwnd, kTooltipTimer);
    if (t.hover < 0) return;
    const std::u16string* text = tooltipOf(t, t.hover);
    if (!text || text->empty()) return;
    // The tooltip window is made the first time a text has to be shown, then kept and reused for
    // all the buttons.
    if (!t.tooltip) t.tooltip = createTooltipWindow(hwnd);
    if (!t.tooltip) return;
    const RECT r = itemRect(hwnd, t, t.hover);
    // Just below the button, in client coordinates until the next line. For a first default button
    // under the divider this is (2, 26): the button ends at 2 + 22 = 24.
    POINT anchor{r.left + 2, r.bottom + 2};
    ClientToScreen(hwnd, &anchor);
    showTooltip(t.tooltip, *text, anchor);
}

void stylusDown(HWND hwnd, Toolbar& t, int x, int y) {
    const int index = buttonAt(hwnd, t, x, y);
    if (index < 0) return;
    // With the capture, moves and the release reach the toolbar even when the stylus has left it,
    // so a press that has begun can be ended properly.
    SetCapture(hwnd);
    // A disabled button is tracked as well, so its tooltip can appear; it is not drawn pressed,
    // and stylusUp does not run its command.
    t.tracked = index;
    t.inside = true;
    if (isEnabled(t.buttons[index])) setPressed(hwnd, t, index, true);
    hoverOver(hwnd, t, index);
}

void stylusMove(HWND hwnd, Toolbar& t, int x, int y) {
    if (t.tracked < 0) return;
    const int index = buttonAt(hwnd, t, x, y);
    t.inside = index == t.tracked;
    // Only the button where the press began goes down and up as the stylus leaves it and returns.
    // Sliding onto another button changes the tooltip but does not press that button.
    if (isEnabled(t.buttons[t.tracked])) setPressed(hwnd, t, t.tracked, t.inside);
    hoverOver(hwnd, t, index);
}

// Ends a press; a press released over its enabled button runs the button's command.
void stylusUp(HWND hwnd, Toolbar& t, bool cancelled) {
    if (t.tracked < 0) return;
    const int index = t.tracked;
    // Decided now, because the lines below clear the tracking it depends on.
    const bool fire = !cancelled && t.inside && isEnabled(t.buttons[index]);
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED, which can
    // come back into this function, and that inner call must find nothing tracked and return at
    // once.
    t.tracked = -1;
    t.inside = false;
    hoverOver(hwnd, t, -1);
    setPressed(hwnd, t, index, false);
    if (GetCapture() == hwnd) ReleaseCapture();
    if (!fire) return;
    TBBUTTON& b = t.buttons[index];
    if (b.fsStyle & TBSTYLE_CHECK) {
        // The check changes before the command goes out, so a parent that asks TB_ISBUTTONCHECKED
        // while handling it gets the new state.
        b.fsState ^= TBSTATE_CHECKED;
        redrawButton(hwnd, t, index);
    }
    // The command may open a modal dialog, so the press is over before it is sent.
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(b.idCommand), 0),
                 reinterpret_cast<LPARAM>(hwnd));
}

// ---- Messages -----------------------------------------------------------------------------

// With a null instance the number is a bitmap handle, as on the device; a value that can only
// be a resource number (below 65536) is still loaded as a resource rather than trusted.
HBITMAP loadStrip(HINSTANCE instance, std::uintptr_t id, bool* owned) {
    const LPCWSTR name = reinterpret_cast<LPCWSTR>(id);
    *owned = instance != nullptr || IS_INTRESOURCE(name);
    // A handle passed in is used as it is and not marked as owned, so the toolbar will not delete
    // it.
    if (!*owned) return reinterpret_cast<HBITMAP>(id);
    return LoadBitmapW(instance, name);
}

LRESULT addBitmap(Toolbar& t, WPARAM count, LPARAM lParam) {
    const auto* add = reinterpret_cast<const TBADDBITMAP*>(lParam);
    if (!add || count == 0) return -1;
    Strip s;
    s.bitmap = loadStrip(add->hInst, add->nID, &s.owned);
    if (!s.bitmap) return -1;
    s.count = static_cast<int>(count);
    int first = 0;
    for (const Strip& other : t.strips) first += other.count;
    t.strips.push_back(s);
    // The number of the strip's first image, which callers add to their own image numbers for
    // iBitmap. After strips of 3 and 5 images, the next one returns 8. A failure returns -1, since
    // 0 is a valid answer for the first strip.
    return first;
}

// The records are this system's TBBUTTON; TB_BUTTONSTRUCTSIZE is kept for callers that
// send it, as the device's do, but there is only one layout.
LRESULT addButtons(HWND hwnd, Toolbar& t, WPARAM count, LPARAM lParam) {
    const auto* added = reinterpret_cast<const TBBUTTON*>(lParam);
    // A null array with a count of 0 is accepted, and CreateToolbarEx depends on that to make an
    // empty toolbar.
    if (!added && count > 0) return FALSE;
    for (WPARAM i = 0; i < count; ++i) {
        TBBUTTON b = added[i];
        // The records are copied, so the caller's array may go afterwards. The pressed bit is
        // dropped so that a new button starts out raised.
        b.fsState &= ~TBSTATE_PRESSED;
        t.buttons.push_back(b);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT setTooltips(Toolbar& t, WPARAM count, LPARAM lParam) {
    const auto* texts = reinterpret_cast<const WCHAR* const*>(lParam);
    t.tooltips.clear();
    // Replaces the whole list with copies. A null entry becomes an empty text instead of being
    // left out, which keeps the later texts in line with their buttons; showHoverTooltip shows
    // nothing for it. A null array just clears the list.
    for (WPARAM i = 0; texts && i < count; ++i) t.tooltips.emplace_back(texts[i] ? texts[i] : u"");
    return TRUE;
}

// Sets or clears bits of the button of command; FALSE when there is none.
LRESULT changeState(HWND hwnd, Toolbar& t, WPARAM command, BYTE bits, bool set) {
    const int i = indexOfCommand(t, command);
    if (i < 0) return FALSE;
    BYTE& state = t.buttons[i].fsState;
    // Touches only the bits given: disabling a checked button leaves it checked.
    state = set ? (state | bits) : (state & ~bits);
    InvalidateRect(hwnd, nullptr, TRUE);  // hiding moves the buttons after it
    return TRUE;
}

LRESULT stateBit(const Toolbar& t, WPARAM command, BYTE bit) {
    const int i = indexOfCommand(t, command);
    // An unknown command answers FALSE, just like a button whose bit is clear. TB_COMMANDTOINDEX
    // tells the two apart.
    return i >= 0 && (t.buttons[i].fsState & bit) ? TRUE : FALSE;
}

// The bitmaps the toolbar loaded itself; those it was handed stay their owner's.
void deleteOwnedStrips(const Toolbar& t) {
    for (const Strip& s : t.strips) {
        if (s.owned) DeleteObject(s.bitmap);
    }
}

LRESULT toolbarMessage(HWND hwnd, Toolbar& t, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCDESTROY:
            // This is the last message a window receives, so no painting can need the bitmaps
            // after this.
            deleteOwnedStrips(t);
            return DefWindowProcW(hwnd, message, wParam, lParam);
        case WM_PAINT: paint(hwnd, t); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN:
        // The class has CS_DBLCLKS, so the second of two quick taps arrives as a double click
        // instead of a button-down. Treating both alike keeps fast tapping from losing every other
        // press.
        case WM_LBUTTONDBLCLK:
            stylusDown(hwnd, t, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_MOUSEMOVE: stylusMove(hwnd, t, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_LBUTTONUP: stylusUp(hwnd, t, false); return 0;
        case WM_CAPTURECHANGED:
            // lParam is the window that gains the capture. When it is another one, or none, the
            // press is called off without a command. After an ordinary release nothing is tracked
            // any more, and the call does nothing.
            if (reinterpret_cast<HWND>(lParam) != hwnd) stylusUp(hwnd, t, true);
            return 0;
        case WM_TIMER:
            if (wParam == kTooltipTimer) showHoverTooltip(hwnd, t);
            return 0;
        case TB_BUTTONSTRUCTSIZE: t.structSize = static_cast<UINT>(wParam); return 0;
        case TB_SETBITMAPSIZE:
            t.bitmapWidth = std::max<int>(1, LOWORD(static_cast<std::uintptr_t>(lParam)));
            t.bitmapHeight = std::max<int>(1, HIWORD(static_cast<std::uintptr_t>(lParam)));
            // Buttons only grow here. A 16-pixel image needs 22 and leaves the default width of 23
            // alone; a 24-pixel image raises it to 30.
            t.buttonWidth = std::max(t.buttonWidth, t.bitmapWidth + kImagePadding);
            t.buttonHeight = std::max(t.buttonHeight, t.bitmapHeight + kImagePadding);
            return TRUE;
        case TB_SETBUTTONSIZE:
            // Unlike TB_SETBITMAPSIZE this can also make buttons smaller, but never smaller than
            // the image with its padding. With 16 by 15 images, a request for 20 by 20 gives 22 by
            // 21.
            t.buttonWidth = std::max<int>(LOWORD(static_cast<std::uintptr_t>(lParam)), t.bitmapWidth + kImagePadding);
            t.buttonHeight = std::max<int>(HIWORD(static_cast<std::uintptr_t>(lParam)), t.bitmapHeight + kImagePadding);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case TB_AUTOSIZE: autoSize(hwnd, t); return 0;
        case TB_ADDBITMAP: return addBitmap(t, wParam, lParam);
        case TB_ADDBUTTONSW: return addButtons(hwnd, t, wParam, lParam);
        case TB_SETTOOLTIPS: return setTooltips(t, wParam, lParam);
        case TB_BUTTONCOUNT: return static_cast<LRESULT>(t.buttons.size());
        case TB_COMMANDTOINDEX: return indexOfCommand(t, wParam);
        case TB_GETITEMRECT: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            // wParam is unsigned, so an index of -1 arrives as a huge number and is refused by the
            // same test.
            if (!rect || wParam >= t.buttons.size()) return FALSE;
            *rect = itemRect(hwnd, t, static_cast<int>(wParam));
            return TRUE;
        }
        case TB_GETSTATE: {
            const int i = indexOfCommand(t, wParam);
            return i < 0 ? -1 : t.buttons[i].fsState;
        }
        case TB_SETSTATE: {
            const int i = indexOfCommand(t, wParam);
            if (i < 0) return FALSE;
            // Replaces the whole state, whereas the messages that go through changeState alter one
            // bit.
            t.buttons[i].fsState = static_cast<BYTE>(LOWORD(static_cast<std::uintptr_t>(lParam)));
            // Disabling the button under a press takes the command away from that press, even if
            // the button is enabled again before the release, unless a stylus move over it comes
            // in between.
            if (i == t.tracked && !isEnabled(t.buttons[i])) t.inside = false;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case TB_CHANGEBITMAP: {
            const int i = indexOfCommand(t, wParam);
            if (i < 0) return FALSE;
            t.buttons[i].iBitmap = LOWORD(static_cast<std::uintptr_t>(lParam));
            // One button is enough: the index is never a separator's, so the new iBitmap cannot
            // change a width and move its neighbours.
            redrawButton(hwnd, t, i);
            return TRUE;
        }
        case TB_GETBITMAP: {
            const int i = indexOfCommand(t, wParam);
            return i < 0 ? -1 : t.buttons[i].iBitmap;
        }
        case TB_ENABLEBUTTON: return changeState(hwnd, t, wParam, TBSTATE_ENABLED, LOWORD(lParam) != 0);
        case TB_CHECKBUTTON: return changeState(hwnd, t, wParam, TBSTATE_CHECKED, LOWORD(lParam) != 0);
        case TB_PRESSBUTTON: return changeState(hwnd, t, wParam, TBSTATE_PRESSED, LOWORD(lParam) != 0);
        case TB_HIDEBUTTON: return changeState(hwnd, t, wParam, TBSTATE_HIDDEN, LOWORD(lParam) != 0);
        case TB_ISBUTTONENABLED: return stateBit(t, wParam, TBSTATE_ENABLED);
        case TB_ISBUTTONCHECKED: return stateBit(t, wParam, TBSTATE_CHECKED);
        case TB_ISBUTTONPRESSED: return stateBit(t, wParam, TBSTATE_PRESSED);
        case TB_ISBUTTONHIDDEN: return stateBit(t, wParam, TBSTATE_HIDDEN);
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// ---- Class and creation -------------------------------------------------------------------

bool registerToolbarClass() {
    return controls::registerControlClass(TOOLBARCLASSNAMEW, controls::controlProc<Toolbar, toolbarMessage>,
                                          CS_DBLCLKS) &&
           registerTooltipClass();
}

// Makes the window and then sets it up through the same messages that a caller could send. Null
// when the arguments, the window or the bitmap strip fail.
HWND CreateToolbarEx(HWND parent, DWORD style, UINT id, int nBitmaps, HINSTANCE hBMInst,
                     std::uintptr_t wBMID, const TBBUTTON* buttons, int numButtons, int dxButton,
                     int dyButton, int dxBitmap, int dyBitmap, UINT structSize) {
    if (!registerToolbarClass() || numButtons < 0 || (numButtons > 0 && !buttons)) return nullptr;
    // Created with no size; TB_AUTOSIZE at the end gives it one.
    HWND hwnd = CreateWindowExW(0, TOOLBARCLASSNAMEW, u"", style | WS_CHILD, 0, 0, 0, 0, parent,
                                reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    if (!hwnd) return nullptr;
    SendMessageW(hwnd, TB_BUTTONSTRUCTSIZE, structSize, 0);
    // The image size goes first because TB_SETBUTTONSIZE uses it for its lower limit. A size with
    // a part that is zero or negative is not sent, and the defaults stay.
    if (dxBitmap > 0 && dyBitmap > 0) {
        SendMessageW(hwnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(static_cast<WORD>(dxBitmap), static_cast<WORD>(dyBitmap)));
    }
    if (dxButton > 0 && dyButton > 0) {
        SendMessageW(hwnd, TB_SETBUTTONSIZE, 0, MAKELPARAM(static_cast<WORD>(dxButton), static_cast<WORD>(dyButton)));
    }
    if (nBitmaps > 0) {
        TBADDBITMAP strip{hBMInst, wBMID};
        if (SendMessageW(hwnd, TB_ADDBITMAP, static_cast<WPARAM>(nBitmaps), reinterpret_cast<LPARAM>(&strip)) < 0) {
            // A toolbar without its images is not handed out; destroying the window here leaves
            // the caller nothing to tidy up.
            DestroyWindow(hwnd);
            return nullptr;
        }
    }
    SendMessageW(hwnd, TB_ADDBUTTONSW, static_cast<WPARAM>(numButtons), reinterpret_cast<LPARAM>(buttons));
    // Last, because the height comes from the button size settled above.
    SendMessageW(hwnd, TB_AUTOSIZE, 0, 0);
    return hwnd;
}

}  // namespace ce
