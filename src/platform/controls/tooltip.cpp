/*
 * Keeps one line of text for a popup window and draws it in the system's info colours.
 * createTooltipWindow makes the window hidden and one pixel in size; showTooltip then stores the
 * text, measures it, and sizes, places and shows the window. Painting happens from the stored
 * copy, so paint and showTooltip have to agree on the font and the padding. hideTooltip leaves the
 * window in place, ready to be shown again with another text.
 */
#include "platform/controls/tooltip.h"

#include <algorithm>
#include <string>

#include "platform/controls/bevel.h"
#include "platform/controls/control_support.h"

namespace ce {

namespace {

constexpr int kPaddingX = 3;
constexpr int kPaddingY = 1;

struct Tooltip {
    std::u16string text;
};

Tooltip* stateOf(HWND hwnd) { return controls::stateOf<Tooltip>(hwnd); }

HFONT tooltipFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

void paint(HWND hwnd, const Tooltip& t) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_INFOBK));
    HFONT old = SelectObject(hdc, tooltipFont());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
    RECT text{client.left + kPaddingX, client.top + kPaddingY, client.right - kPaddingX, client.bottom - kPaddingY};
    DrawTextW(hdc, t.text.c_str(), static_cast<int>(t.text.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
}

LRESULT tooltipMessage(HWND hwnd, Tooltip& t, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: paint(hwnd, t); return 0;
        // Reporting the background as erased avoids a flash, since paint fills the whole client
        // area.
        case WM_ERASEBKGND: return 1;
        case WM_NCHITTEST: return HTTRANSPARENT;  // a tap goes to what lies beneath
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

bool registerTooltipClass() {
    return controls::registerControlClass(TOOLTIPS_CLASSW, controls::controlProc<Tooltip, tooltipMessage>);
}

HWND createTooltipWindow(HWND owner) {
    if (!registerTooltipClass()) return nullptr;
    return CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, TOOLTIPS_CLASSW, u"", WS_POPUP | WS_BORDER, 0, 0,
                           1, 1, owner, nullptr, nullptr, nullptr);
}

void showTooltip(HWND tooltip, std::u16string_view text, POINT anchor) {
    Tooltip* t = stateOf(tooltip);
    if (!t) return;
    t->text.assign(text);
    HDC hdc = GetDC(tooltip);
    HFONT old = SelectObject(hdc, tooltipFont());
    SIZE extent{};
    GetTextExtentPoint32W(hdc, t->text.c_str(), static_cast<int>(t->text.size()), &extent);
    TEXTMETRICW metrics;
    GetTextMetricsW(hdc, &metrics);
    SelectObject(hdc, old);
    ReleaseDC(tooltip, hdc);
    // The client area the text needs: an extent of 40 with a font height of 13 gives 46 x 15.
    // AdjustWindowRectEx then adds the border, so its styles must match those in
    // createTooltipWindow.
    RECT frame{0, 0, extent.cx + 2 * kPaddingX, metrics.tmHeight + 2 * kPaddingY};
    AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOPMOST | WS_EX_NOACTIVATE);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The inner max keeps the upper bound from falling below zero when the box is larger than the
    // screen. On a screen 240 wide, a box of 60 anchored at 200 moves to 180.
    const int x = std::clamp<int>(anchor.x, 0, std::max(0, screenWidth - width));
    const int y = std::clamp<int>(anchor.y, 0, std::max(0, screenHeight - height));
    SetWindowPos(tooltip, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // A new text of the same size at the same place would not by itself cause a repaint.
    InvalidateRect(tooltip, nullptr, TRUE);
}

void hideTooltip(HWND tooltip) {
    if (IsWindowVisible(tooltip)) ShowWindow(tooltip, SW_HIDE);
}

}  // namespace ce
