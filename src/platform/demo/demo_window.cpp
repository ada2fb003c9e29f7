// Index: turning pages / the window procedure / the message loop / DemoMain.
#include "platform/demo/demo_window.h"

#include "platform/controls/button.h"
#include "platform/controls/common_controls.h"
#include "platform/demo/demo_pages.h"
#include "platform/demo/drawing_page.h"
#include "platform/dialogs/dialog.h"
#include "platform/text/format.h"
#include "platform/window/window.h"

namespace ce::demo {

namespace {

constexpr const char16_t* kClassName = u"OdovoPlatformDemo";

struct Demo {
    HWND window = nullptr;
    PageWindows shown;
    std::size_t page = 0;
};
Demo gDemo;

// ---- Turning pages ------------------------------------------------------------------------

void showCaption(std::size_t page) {
    const auto pages = DemoPages();
    char16_t caption[64];
    ce::swprintf(caption, std::size(caption), u"%s (%d/%d)", pages[page].caption, static_cast<int>(page + 1),
                 static_cast<int>(pages.size()));
    SetWindowTextW(gDemo.window, caption);
}

// A page with a dialog starts with the focus in its first field, so that its keys work at
// once; a page without one has taken the focus itself.
void focusPage(const PageWindows& shown) {
    if (!shown.dialog) return;
    const HWND focus = GetFocus();
    if (focus && IsChild(shown.dialog, focus)) return;
    if (const HWND first = GetNextDlgTabItem(shown.dialog, nullptr, FALSE)) SetFocus(first);
}

void showPage(std::size_t page) {
    if (gDemo.shown.page) DestroyWindow(gDemo.shown.page);
    gDemo.page = page % DemoPages().size();
    gDemo.shown = DemoPages()[gDemo.page].create(gDemo.window);
    showCaption(gDemo.page);
    focusPage(gDemo.shown);
}

void nextPage() { showPage(gDemo.page + 1); }

// ---- The window procedure -----------------------------------------------------------------

// Made first, so that it stays above every page in the z-order.
void createNextPageButton(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    const HWND button = CreateWindowExW(0, WC_BUTTONW, u"Next page", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                        client.right - 88, client.bottom - 30, 84, 26, window,
                                        reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kNextPageCommand)),
                                        nullptr, nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), FALSE);
}

LRESULT demoWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: createNextPageButton(hwnd); return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == kNextPageCommand) nextPage();
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// ---- The message loop ---------------------------------------------------------------------

// The Escape button turns the page, except while a dropped list or calendar holds the
// stylus: that closes first. Modal dialogs and message boxes run loops of their own, where
// Escape cancels them.
bool turnsPage(const MSG& msg) {
    return msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE_BUTTON && GetCapture() == nullptr;
}

int runLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (turnsPage(msg)) {
            nextPage();
            continue;
        }
        const HWND dialog = gDemo.shown.dialog;
        if (dialog && IsWindow(dialog) && IsDialogMessageW(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

bool registerDemoClass(HINSTANCE instance) {
    WNDCLASSW windowClass;
    windowClass.lpfnWndProc = demoWindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClassName;
    return RegisterClassW(&windowClass) != 0;
}

}  // namespace

int DemoMain(HINSTANCE instance, int showCommand) {
    gDemo = Demo{};
    ResetDrawingPage();
    INITCOMMONCONTROLSEX init;
    init.dwICC = ICC_DATE_CLASSES | ICC_BAR_CLASSES;
    InitCommonControlsEx(&init);
    if (!registerDemoClass(instance)) return 1;
    gDemo.window = CreateWindowExW(0, kClassName, u"Platform demo", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!gDemo.window) return 1;
    showPage(0);
    ShowWindow(gDemo.window, showCommand);
    const int exitCode = runLoop();
    UnregisterClassW(kClassName, instance);
    return exitCode;
}

}  // namespace ce::demo
