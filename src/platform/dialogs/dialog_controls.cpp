// Reaching a dialog's controls by number, and the tab order.
#include <string>
#include <vector>

#include "platform/dialogs/dialog.h"
#include "platform/text/format.h"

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

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    const HWND control = GetDlgItem(dialog, id);
    if (!control) return 0;
    const int length = GetWindowTextLengthW(control);
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));

    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    if (isSigned && i < text.size() && text[i] == u'-') {
        negative = true;
        ++i;
    }
    if (i == text.size()) return 0;
    unsigned long long value = 0;
    const unsigned long long limit = isSigned ? (negative ? 0x80000000ULL : 0x7FFFFFFFULL) : 0xFFFFFFFFULL;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return 0;
        value = value * 10 + static_cast<unsigned>(text[i] - u'0');
        if (value > limit) return 0;
    }
    if (translated) *translated = TRUE;
    const unsigned long long result = negative ? (0x100000000ULL - value) & 0xFFFFFFFFULL : value;
    return static_cast<UINT>(result);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char16_t text[16];
    if (isSigned) {
        swprintf(text, 16, u"%d", static_cast<int>(value));
    } else {
        swprintf(text, 16, u"%u", value);
    }
    return SetDlgItemTextW(dialog, id, text);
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
