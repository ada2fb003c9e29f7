// What the controls share: their per-window state, telling the parent, asking the parent for
// colours, the font they were given, and the 3-D edges of the device's look.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/window/window.h"

namespace ce::controls {

// Each control keeps a pointer to its state in the first bytes of its window storage.
inline constexpr int kStateBytes = static_cast<int>(sizeof(LONG_PTR));

template <typename State>
State* stateOf(HWND hwnd) {
    return reinterpret_cast<State*>(GetWindowLongPtrW(hwnd, 0));
}
template <typename State>
void attachState(HWND hwnd, State* state) {
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
}
// Frees the state on WM_NCDESTROY; later messages find none.
template <typename State>
void releaseState(HWND hwnd) {
    delete stateOf<State>(hwnd);
    SetWindowLongPtrW(hwnd, 0, 0);
}

// WM_COMMAND to the parent: the code in the high word, the control number in the low word,
// the control in lParam. The parent may destroy the control while it answers: callers must
// not touch the control's state afterwards without checking IsWindow.
void notifyParent(HWND control, WORD code);

// Prepares hdc with the defaults (text, background colour, opaque background), then asks the
// parent with message (a WM_CTLCOLOR*). Returns the parent's brush, or fallback when the
// parent answered 0 (its colours then stay as the parent left them).
HBRUSH askParentForColors(HWND control, HDC hdc, UINT message, COLORREF text, COLORREF back,
                          HBRUSH fallback);

// A font given with WM_SETFONT, or the system font.
HFONT fontOrDefault(HFONT font);

// The device's 3-D look: a raised edge (white top-left, grey and black bottom-right), the
// same pressed in, and a plain 1-pixel frame.
void drawRaisedEdge(HDC hdc, const RECT& rect);
void drawPressedEdge(HDC hdc, const RECT& rect);
void drawFrame(HDC hdc, const RECT& rect, COLORREF color);
void fillSolid(HDC hdc, const RECT& rect, COLORREF color);

}  // namespace ce::controls
