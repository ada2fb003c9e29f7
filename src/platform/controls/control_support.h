// What the controls share: their per-window state, window procedure and class, telling the
// parent, asking the parent for colours, the font they were given, and the 3-D edges of the
// device's look.
#pragma once

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/window/window.h"

namespace ce::controls {

// Each control keeps a pointer to its state in the first bytes of its window storage.
inline constexpr int kStateBytes = static_cast<int>(sizeof(LONG_PTR));

template <typename State>
State* stateOf(HWND hwnd) {
    return reinterpret_cast<State*>(GetWindowLongPtrW(hwnd, 0));
}

// The window procedure of a control around its own handler, which thus always has a state.
// WM_NCCREATE attaches a fresh State before the handler sees it, so the handler fills it in
// there (from the CREATESTRUCTW, the clock); WM_NCDESTROY reaches the handler, to let go of
// the windows and objects the state holds, and then frees the state. A message that finds
// no state goes to DefWindowProcW.
template <typename State, LRESULT (*handle)(HWND, State&, UINT, WPARAM, LPARAM)>
LRESULT controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new State));
    State* state = stateOf<State>(hwnd);
    if (!state) return DefWindowProcW(hwnd, message, wParam, lParam);
    const LRESULT result = handle(hwnd, *state, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, 0, 0);
        delete state;
    }
    return result;
}

// Registers a control's class once, with a pointer's worth of window storage: true when the
// class is there, whether registered now or before.
bool registerControlClass(const WCHAR* name, WNDPROC proc, UINT style = 0);

// WM_COMMAND to the parent: the code in the high word, the control number in the low word,
// the control in lParam. The parent may destroy the control while it answers: callers must
// not touch the control's state afterwards without checking IsWindow.
void notifyParent(HWND control, WORD code);

// Prepares hdc with the defaults (text, background colour, opaque background), then asks the
// parent with message (a WM_CTLCOLOR*). Returns the parent's brush, or fallback when the
// parent answered 0 (its colours then stay as the parent left them).
HBRUSH askParentForColors(HWND control, HDC hdc, UINT message, COLORREF text, COLORREF back,
                          HBRUSH fallback);

// The window's style bits (GWL_STYLE).
DWORD styleOf(HWND hwnd);

// The window's text (WM_GETTEXT), whole.
std::u16string windowText(HWND hwnd);

// A font given with WM_SETFONT, or the system font.
HFONT fontOrDefault(HFONT font);

// The messages that a control drawn from its window text in its font answers alike (static
// text, buttons): the font kept in `font`, and a repaint after a new font, text or enabled
// state. Returns true, with the message's answer in result, when it took the message.
bool handleTextControlMessage(HWND hwnd, HFONT& font, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result);

// The device's 3-D look: a raised edge (white top-left, grey and black bottom-right), the
// same pressed in, and a plain 1-pixel frame.
void drawRaisedEdge(HDC hdc, const RECT& rect);
void drawPressedEdge(HDC hdc, const RECT& rect);
void drawFrame(HDC hdc, const RECT& rect, COLORREF color);
void fillSolid(HDC hdc, const RECT& rect, COLORREF color);

}  // namespace ce::controls
