// The gallery program's window: the page on show, and the button that turns the page. The
// message loop hands the page's messages to the dialog manager, so that Tab, Return and
// Escape work in it as in any modeless dialog.
#include "platform/demo/gallery_window.h"

#include "platform/controls/button.h"
#include "platform/controls/common_controls.h"
#include "platform/demo/controls_gallery.h"
#include "platform/demo/dialogs_gallery.h"
#include "platform/dialogs/dialog.h"
#include "platform/window/window.h"

namespace ce::demo {
namespace {

constexpr const char16_t* kClassName = u"OdovoPlatformGallery";
// Given to the button as its child number, which comes back in the low word of WM_COMMAND when it
// is pressed.
constexpr int kTurnButton = 900;

struct Gallery {
    HWND window = nullptr;
    // Only a handle: the window belongs to its parent and may be gone, so the message loop checks
    // it with IsWindow before use.
    HWND page = nullptr;  // the page's modeless dialog, for the dialog keys
    HWND turn = nullptr;
    int pageNumber = 0;
};
Gallery gGallery;

// Clears the window by walking its children instead of destroying the page handle, because for the
// common controls that handle is only one member of what CreateControlsGallery returns. The button
// is the one child that stays.
void showPage(HWND window, int number) {
    for (HWND c = GetWindow(window, GW_CHILD); c;) {
        // Read before the destroy, since a destroyed window can no longer tell its next sibling.
        const HWND next = GetWindow(c, GW_HWNDNEXT);
        if (c != gGallery.turn) DestroyWindow(c);
        c = next;
    }
    // Callers pass the current number plus one and the remainder wraps it: 0 leads to 1, and 1
    // leads to 2 % 2 = 0.
    gGallery.pageNumber = number % 2;
    if (gGallery.pageNumber == 0) {
        gGallery.page = CreateDialogsGallery(window);
        SetWindowTextW(window, u"Gallery: dialogs");
    } else {
        gGallery.page = CreateControlsGallery(window).bar;
        SetWindowTextW(window, u"Gallery: common controls");
    }
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT galleryWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            RECT client;
            GetClientRect(hwnd, &client);
            // Must be stored before the first showPage, which destroys every child that is not
            // this button. An 84 x 26 button placed 88 from the right and 30 from the bottom
            // leaves a margin of 4 on both sides.
            gGallery.turn = CreateWindowExW(0, WC_BUTTONW, u"Next page", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                            client.right - 88, client.bottom - 30, 84, 26, hwnd,
                                            reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kTurnButton)),
                                            nullptr, nullptr);
            SendMessageW(gGallery.turn, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), FALSE);
            return 0;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == kTurnButton) showPage(hwnd, gGallery.pageNumber + 1);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int GalleryMain(HINSTANCE instance, int showCommand) {
    // Comes before the window is created, because WM_CREATE stores the button in it; a later reset
    // would lose that handle.
    gGallery = Gallery{};
    INITCOMMONCONTROLSEX init;
    init.dwICC = ICC_DATE_CLASSES | ICC_BAR_CLASSES;
    InitCommonControlsEx(&init);
    WNDCLASSW windowClass;
    windowClass.lpfnWndProc = galleryWindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    windowClass.lpszClassName = kClassName;
    if (RegisterClassW(&windowClass) == 0) return 1;
    const HWND hwnd = CreateWindowExW(0, kClassName, u"Gallery", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!hwnd) return 1;
    gGallery.window = hwnd;
    showPage(hwnd, 0);
    ShowWindow(hwnd, showCommand);
    MSG msg;
    // GetMessageW returns 0 for WM_QUIT and -1 for an error, so the test ends the loop on both.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // The Escape button turns the page; in the page, the dialog keys work.
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE_BUTTON) {
            // Done before the dialog manager sees the key, which it would otherwise turn into an
            // IDCANCEL command for the page. A modal dialog runs its own loop, so there Escape
            // still cancels.
            showPage(hwnd, gGallery.pageNumber + 1);
            continue;
        }
        // A true result means that the message has been dealt with in full; dispatching it again
        // would handle the same key or tap twice.
        if (gGallery.page && IsWindow(gGallery.page) && IsDialogMessageW(gGallery.page, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Lets a later call in the same process register the class again, which would fail while the
    // name is taken.
    UnregisterClassW(kClassName, instance);
    // After WM_QUIT, wParam holds the code given to PostQuitMessage, here 0.
    return static_cast<int>(msg.wParam);
}

}  // namespace ce::demo
