/*
 * Creates a visible top-level window of a white class whose procedure leaves every message to
 * DefWindowProcW.
 */
#include "support/owner_window.h"

#include "platform/gdi/gdi.h"

namespace ce::testing {

namespace {

constexpr WCHAR kOwnerClass[] = u"TestOwnerWindow";

LRESULT ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

HWND createOwnerWindow(const WCHAR* caption) {
    WNDCLASSW wc;
    // The class outlives the windows made from it, so it is looked up first and registered only
    // when it is not there yet.
    if (!GetClassInfoW(nullptr, kOwnerClass, &wc)) {
        wc = WNDCLASSW{};
        wc.lpfnWndProc = ownerProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = kOwnerClass;
        RegisterClassW(&wc);
    }
    return CreateWindowExW(0, kOwnerClass, caption, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace ce::testing
