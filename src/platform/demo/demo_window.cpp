// Index: key names / the window procedure / DemoMain.
#include "platform/demo/demo_window.h"

#include "platform/demo/demo_screens.h"
#include "platform/text/format.h"
#include "platform/window/window.h"

namespace ce::demo {

namespace {

constexpr const char16_t* kClassName = u"OdovoPlatformDemo";
constexpr const char16_t* kCaption = u"Platform demo";

DemoState gState;

std::u16string keyName(UINT key) {
    switch (key) {
        case VK_ACTION: return u"Action";
        case VK_ESCAPE_BUTTON: return u"Escape";
        case VK_LEFT: return u"Left";
        case VK_RIGHT: return u"Right";
        case VK_UP: return u"Up";
        case VK_DOWN: return u"Down";
        case VK_BACK: return u"Backspace";
        case VK_TAB: return u"Tab";
        case VK_DELETE: return u"Delete";
        case VK_HOME: return u"Home";
        case VK_END: return u"End";
        default: {
            char16_t text[16];
            ce::swprintf(text, 16, u"0x%02x", static_cast<unsigned>(key));
            return text;
        }
    }
}

void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const auto screens = DemoScreens();
    screens[gState.screen % screens.size()].paint(hdc, client, gState);
    EndPaint(hwnd, &ps);
}

void onTap(HWND hwnd, LPARAM lParam) {
    gState.addTap({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    gState.flashing = true;
    SetTimer(hwnd, kFlashTimer, kFlashMs, nullptr);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void onTimer(HWND hwnd, WPARAM id) {
    if (id == kTickTimer) {
        ++gState.ticks;
        InvalidateRect(hwnd, &kTickerRect, TRUE);
    } else if (id == kFlashTimer) {
        KillTimer(hwnd, kFlashTimer);
        gState.flashing = false;
        InvalidateRect(hwnd, &kTapCounterRect, TRUE);
    }
}

void onKey(HWND hwnd, WPARAM key) {
    gState.lastKey = keyName(static_cast<UINT>(key));
    if (key == VK_ACTION) ++gState.screen;
    InvalidateRect(hwnd, nullptr, TRUE);
}

void onChar(HWND hwnd, WPARAM character) {
    // Carriage return and Escape come from the hardware buttons; backspace edits.
    if (character == 8) {
        if (!gState.typed.empty()) gState.typed.pop_back();
    } else if (character >= 0x20) {
        gState.typed.push_back(static_cast<char16_t>(character));
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT demoWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: SetTimer(hwnd, kTickTimer, kTickMs, nullptr); return 0;
        case WM_PAINT: paint(hwnd); return 0;
        case WM_LBUTTONDOWN: onTap(hwnd, lParam); return 0;
        case WM_TIMER: onTimer(hwnd, wParam); return 0;
        case WM_KEYDOWN: onKey(hwnd, wParam); return 0;
        case WM_CHAR: onChar(hwnd, wParam); return 0;
        case WM_DESTROY:
            KillTimer(hwnd, kTickTimer);
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int DemoMain(HINSTANCE instance, int showCommand) {
    gState = DemoState{};
    WNDCLASSW windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = demoWindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClassName;
    if (RegisterClassW(&windowClass) == 0) return 1;
    HWND hwnd = CreateWindowExW(0, kClassName, kCaption, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (hwnd == nullptr) return 1;
    ShowWindow(hwnd, showCommand);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    UnregisterClassW(kClassName, instance);
    return static_cast<int>(msg.wParam);
}

}  // namespace ce::demo
