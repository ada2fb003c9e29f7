// The demo's pages, in the order that the "Next page" button and the Escape button turn
// them: the drawing page, the standard controls with the dialog manager, the common
// controls. A page is one child window filling its parent's client area; a new page is a
// create function added to the table in demo_pages.cpp.
#pragma once

#include <span>
#include <string_view>

#include "platform/window/window.h"

namespace ce::demo {

// The command (WM_COMMAND, low word) by which a page or the button asks the program's
// window to show the next page.
inline constexpr int kNextPageCommand = 900;

struct PageWindows {
    HWND page = nullptr;    // destroyed when the page is turned
    HWND dialog = nullptr;  // the page's modeless dialog, which gets the dialog keys; or none
};

struct DemoPage {
    std::u16string_view caption;  // shown in the navigation bar
    PageWindows (*create)(HWND parent);
};

std::span<const DemoPage> DemoPages();

}  // namespace ce::demo
