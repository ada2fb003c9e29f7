// Reaching a dialog's controls by number, and the tab order.
#include <string>
#include <vector>

#include "platform/dialogs/dialog.h"

namespace ce {

UINT GetDlgItemTextW(HWND dialog, int id, WCHAR* buffer, int capacity) {
    if (!buffer || capacity <= 0) return 0;
    buffer[0] = u'\0';
    const HWND control = GetDlgItem(dialog, id);
    if (!control) return 0;
    const int copied = GetWindowTextW(control, buffer, capacity);
    return copied > 0 ? static_cast<UINT>(copied) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, const WCHAR* text) {
    const HWND control = GetDlgItem(dialog, id);
    if (!control) return FALSE;
    return SetWindowTextW(control, text);
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageW(control, message, wParam, lParam) : 0;
}

namespace {

// The control's own styles decide, so that the order can be walked while the dialog is
// still hidden (WM_INITDIALOG).
bool tabStop(HWND control) {
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The dialog's own control that holds window: itself, or the control whose part it is (the
// edit part of a combo box has the focus for its box).
HWND dialogControlOf(HWND dialog, HWND window) {
    while (window && GetParent(window) != dialog) window = GetParent(window);
    return window;
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog)) return nullptr;
    control = dialogControlOf(dialog, control);
    // The controls in creation order, which is the tab order.
    std::vector<HWND> order;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) order.push_back(c);
    if (order.empty()) return nullptr;
    const std::size_t count = order.size();
    std::size_t start = count;  // no starting control: begin before the first (or after the last)
    for (std::size_t i = 0; i < count; ++i)
        if (order[i] == control) start = i;
    for (std::size_t step = 1; step <= count; ++step) {
        std::size_t index;
        if (start == count) {
            index = previous ? count - step : step - 1;
        } else {
            index = previous ? (start + count - step) % count : (start + step) % count;
        }
        if (tabStop(order[index])) return order[index];
    }
    return nullptr;
}

}  // namespace ce
