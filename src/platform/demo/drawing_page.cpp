// Index: key names / input handlers / the window procedure / creating the page.
#include "platform/demo/drawing_page.h"

#include "platform/demo/demo_pages.h"
#include "platform/demo/drawing_screen.h"
#include "platform/text/format.h"

namespace ce::demo {

namespace {

constexpr const char16_t* kClassName = u"OdovoDemoDrawingPage";
constexpr UINT_PTR kTickTimer = 1;   // every second: the ticker
constexpr UINT_PTR kFlashTimer = 2;  // once, 150 ms after a tap: the flash ends
constexpr unsigned kTickMs = 1000;
constexpr unsigned kFlashMs = 150;

// Kept outside the window, because a page turn destroys the window and the next visit has to find
// the same taps and text. Every window of this class would share it.
DemoState gState;

// Keys without a name here are shown by their code in hexadecimal, so 0x41 gives "0x41". The
// buffer of 16 holds the longest result: two characters of prefix, eight digits and the
// terminator.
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

// Paints the whole screen each time, but the DC from BeginPaint is clipped to the invalid part, so
// a tick changes only the ticker's pixels. BeginPaint also marks the window as valid; without it
// WM_PAINT would keep coming.
void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    PaintDrawingScreen(hdc, client, gState);
    EndPaint(hwnd, &ps);
}

void onTap(HWND hwnd, LPARAM lParam) {
    gState.addTap({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    gState.flashing = true;
    // Setting a timer that is already running starts it afresh, so quick taps make one longer
    // flash: taps at 0 and 100 ms end it at 250 ms.
    SetTimer(hwnd, kFlashTimer, kFlashMs, nullptr);
    // The whole page, since the new dot may lie anywhere and the ninth tap also removes the first
    // one's dot.
    InvalidateRect(hwnd, nullptr, TRUE);
}

void onTimer(HWND hwnd, WPARAM id) {
    if (id == kTickTimer) {
        ++gState.ticks;
        InvalidateRect(hwnd, &kTickerRect, TRUE);
    } else if (id == kFlashTimer) {
        // Timers repeat until they are killed; this makes the flash timer fire once per tap.
        KillTimer(hwnd, kFlashTimer);
        gState.flashing = false;
        InvalidateRect(hwnd, &kTapCounterRect, TRUE);
    }
}

void onKey(HWND hwnd, WPARAM key) {
    gState.lastKey = keyName(static_cast<UINT>(key));
    InvalidateRect(hwnd, nullptr, TRUE);
    // Posted, so that the page is not destroyed inside its own key handling.
    if (key == VK_ACTION) PostMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(kNextPageCommand, 0), 0);
}

void onChar(HWND hwnd, WPARAM character) {
    // Carriage return and Escape come from the hardware buttons; backspace edits.
    if (character == 8) {
        // pop_back on an empty string is undefined, so a backspace with nothing typed must be
        // skipped.
        if (!gState.typed.empty()) gState.typed.pop_back();
    } else if (character >= 0x20) {
        gState.typed.push_back(static_cast<char16_t>(character));
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Runs at each page turn. The ticks stop here and go on from the same count when WM_CREATE starts
// the timer again.
void onDestroy(HWND hwnd) {
    KillTimer(hwnd, kTickTimer);
    KillTimer(hwnd, kFlashTimer);
    // A flash cut short by a page turn must not stay on for the next visit.
    gState.flashing = false;
}

LRESULT drawingPageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: SetTimer(hwnd, kTickTimer, kTickMs, nullptr); return 0;
        case WM_PAINT: paint(hwnd); return 0;
        case WM_LBUTTONDOWN: onTap(hwnd, lParam); return 0;
        case WM_TIMER: onTimer(hwnd, wParam); return 0;
        case WM_KEYDOWN: onKey(hwnd, wParam); return 0;
        case WM_CHAR: onChar(hwnd, wParam); return 0;
        case WM_DESTROY: onDestroy(hwnd); return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

bool registerDrawingPageClass() {
    WNDCLASSW existing;
    // The class outlives the page's window, and registering the same name twice fails. Without
    // this check the second visit to the page would get no window.
    if (GetClassInfoW(nullptr, kClassName, &existing)) return true;
    WNDCLASSW windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = drawingPageProc;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClassName;
    return RegisterClassW(&windowClass) != 0;
}

}  // namespace

HWND CreateDrawingPage(HWND parent) {
    if (!registerDrawingPageClass()) return nullptr;
    RECT client;
    GetClientRect(parent, &client);
    const HWND page = CreateWindowExW(0, kClassName, u"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom,
                                      parent, nullptr, nullptr, nullptr);
    // The page has no controls or dialog to take the focus, and key messages go only to the window
    // that has it. WM_CREATE has already run inside CreateWindowExW, so the ticker is started by
    // now.
    if (page) SetFocus(page);
    return page;
}

// Changes the state only: a page on show keeps its old picture until something invalidates it.
void ResetDrawingPage() { gState = DemoState{}; }

}  // namespace ce::demo
