/*
 * Gives the controls their common plumbing: class registration with room for a state pointer,
 * messages to the parent, and drawing helpers. A control registers its procedure here, and from
 * then on reads its state back from the window storage reserved at registration. Messages to the
 * parent are sent, not posted, so the parent's code runs before the helper returns. The drawing
 * helpers keep nothing between calls: each brush they create is deleted again before they return.
 */
#include "platform/controls/control_support.h"

namespace ce::controls {

bool registerControlClass(const WCHAR* name, WNDPROC proc, UINT style) {
    WNDCLASSW wc;
    // The query fills wc when the class exists, so wc is reset below before it describes the new
    // class.
    if (GetClassInfoW(nullptr, name, &wc)) return true;
    wc = WNDCLASSW{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    // stateOf reads the pointer at offset 0 of this storage; without it there would be nowhere to
    // attach the state.
    wc.cbWndExtra = kStateBytes;
    wc.lpszClassName = name;
    return RegisterClassW(&wc) != 0;
}

void notifyParent(HWND control, WORD code) {
    const HWND parent = GetParent(control);
    if (!parent) return;
    const WORD id = static_cast<WORD>(GetDlgCtrlID(control));
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

HBRUSH askParentForColors(HWND control, HDC hdc, UINT message, COLORREF text, COLORREF back,
                          HBRUSH fallback) {
    // The defaults go in before the parent is asked, so that colours it sets on hdc replace them
    // and not the other way round.
    SetTextColor(hdc, text);
    SetBkColor(hdc, back);
    SetBkMode(hdc, OPAQUE);
    const HWND parent = GetParent(control);
    if (!parent) return fallback;
    const LRESULT answer = SendMessageW(parent, message, reinterpret_cast<WPARAM>(hdc),
                                        reinterpret_cast<LPARAM>(control));
    if (answer == 0) return fallback;
    // The answer is a brush handle, as the device's WM_CTLCOLOR* contract has it.
    return reinterpret_cast<HBRUSH>(answer);
}

DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

std::u16string windowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    // One place more than the length, for the terminating null that GetWindowTextW writes; the
    // resize to the copied count drops it again.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
    return text;
}

HFONT fontOrDefault(HFONT font) {
    return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

bool handleTextControlMessage(HWND hwnd, HFONT& font, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) {
    switch (message) {
        case WM_SETFONT:
            font = reinterpret_cast<HFONT>(wParam);
            // The low word of lParam is the sender's wish for an immediate redraw.
            if (LOWORD(static_cast<std::uintptr_t>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
            result = 0;
            return true;
        case WM_GETFONT:
            result = reinterpret_cast<LRESULT>(font);
            return true;
        case WM_SETTEXT:
            // DefWindowProcW stores the new text first, so the repaint finds it.
            result = DefWindowProcW(hwnd, message, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return true;
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            result = 0;
            return true;
        default:
            return false;
    }
}

void fillSolid(HDC hdc, const RECT& rect, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void drawFrame(HDC hdc, const RECT& rect, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    FrameRect(hdc, &rect, brush);
    DeleteObject(brush);
}

namespace {

// Two L-shaped 1-pixel lines: one along the top and left edges, one along the bottom and
// right edges, each inset by `inset`.
void drawEdgePair(HDC hdc, const RECT& r, int inset, COLORREF topLeft, COLORREF bottomRight) {
    const int left = r.left + inset;
    const int top = r.top + inset;
    const int right = r.right - 1 - inset;
    const int bottom = r.bottom - 1 - inset;
    // A rectangle too small for two separate lines gets none.
    if (right <= left || bottom <= top) return;
    fillSolid(hdc, RECT{left, top, right, top + 1}, topLeft);
    fillSolid(hdc, RECT{left, top, left + 1, bottom}, topLeft);
    // The bottom and right lines own the shared corners. For a 10 by 10 rectangle at 0,0 with
    // inset 0, the top line covers x 0 to 8 and this one x 0 to 9.
    fillSolid(hdc, RECT{left, bottom, right + 1, bottom + 1}, bottomRight);
    fillSolid(hdc, RECT{right, top, right + 1, bottom}, bottomRight);
}

}  // namespace

// Two nested rings, so the edge takes two pixels on each side of rect.
void drawRaisedEdge(HDC hdc, const RECT& rect) {
    drawEdgePair(hdc, rect, 0, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    drawEdgePair(hdc, rect, 1, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DSHADOW));
}

void drawPressedEdge(HDC hdc, const RECT& rect) {
    drawEdgePair(hdc, rect, 0, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
    drawEdgePair(hdc, rect, 1, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DLIGHT));
}

}  // namespace ce::controls
