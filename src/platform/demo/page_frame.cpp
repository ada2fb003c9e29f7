/*
 * Makes the plain child window that holds a gallery page, registering its window class on first
 * use and sizing it to the parent's client area at that moment.
 */
#include "platform/demo/page_frame.h"

namespace ce::demo {

namespace {

constexpr const char16_t* kClassName = u"OdovoDemoPageFrame";

bool registerPageFrameClass() {
    WNDCLASSW existing;
    // The class outlives any one page, so later pages find it here instead of registering the name
    // again.
    if (GetClassInfoW(nullptr, kClassName, &existing)) return true;
    WNDCLASSW windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    windowClass.lpszClassName = kClassName;
    return RegisterClassW(&windowClass) != 0;
}

}  // namespace

HWND CreatePageFrame(HWND parent) {
    if (!registerPageFrameClass()) return nullptr;
    RECT client;
    GetClientRect(parent, &client);
    return CreateWindowExW(0, kClassName, u"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom, parent,
                           nullptr, nullptr, nullptr);
}

}  // namespace ce::demo
