/*
 * Reads captions and texts through the window functions, and finds a box's message and icon by
 * walking its direct children for static controls.
 */
#include "support/message_box_reading.h"

#include "platform/controls/static.h"

namespace odovo::testing {

using namespace ce;

namespace {

bool isStaticOfType(HWND child, bool icon) {
    WCHAR name[16] = {};
    GetClassNameW(child, name, 16);
    if (std::u16string_view(name) != WC_STATICW) return false;
    // The static's type is a number in the masked bits, not a flag, so it is compared whole.
    const bool isIcon = (static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE)) & SS_TYPEMASK) == SS_ICON;
    return isIcon == icon;
}

}  // namespace

std::u16string captionOf(HWND window) { return textOf(window); }

std::u16string textOf(HWND control) {
    // Holds 255 characters and the terminator; a longer text comes back cut.
    WCHAR text[256] = {};
    GetWindowTextW(control, text, 256);
    return text;
}

// Takes the first match in z-order, and gives an empty string if there is none.
std::u16string messageOf(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (isStaticOfType(child, false)) return textOf(child);
    return {};
}

bool hasIcon(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (isStaticOfType(child, true)) return true;
    return false;
}

}  // namespace odovo::testing
