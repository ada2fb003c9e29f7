// Index: the window's state / fitting to the input panel / shutdown / the procedure /
// class and creation.
#include "shell/main_window.h"

#include "display/keypad.h"
#include "display/main_window_paint.h"
#include "platform/device/sip.h"
#include "platform/dialogs/message_box.h"
#include "platform/resources/resources.h"
#include "platform/text/string_table.h"
#include "app_resources/dialogs.h"
#include "app_resources/message_texts.h"
#include "shell/command_dispatch.h"
#include "shell/view_settings.h"

namespace odovo {

namespace {

// Null until WM_NCCREATE has stored the pointer.
AppState* appOf(ce::HWND hwnd) { return reinterpret_cast<AppState*>(ce::GetWindowLongPtrW(hwnd, ce::GWLP_USERDATA)); }

// ---- Shutdown -----------------------------------------------------------------------------

void deleteTile(AppHandles& handles) {
    if (handles.tileDC) {
        // A bitmap cannot be deleted while a DC holds it, so the previous one goes back in first,
        // then the DC is deleted, then the tile bitmap.
        if (handles.tilePreviousBitmap) ce::SelectObject(handles.tileDC, handles.tilePreviousBitmap);
        ce::DeleteDC(handles.tileDC);
    }
    handles.tileBitmap.reset();
    handles.tileDC = nullptr;
    handles.tilePreviousBitmap = nullptr;
}

// Runs on WM_DESTROY, so both Quit and a start given up in startProgram pass through here. In the
// second case createTileContext has not run yet. The quit message ends runMessageLoop with exit
// code 0.
void shutDown(const AppView& view, AppHandles& handles) {
    deleteTile(handles);
    writeViewSettings(view.settings);
    ce::PostQuitMessage(0);
}

// ---- The procedure ------------------------------------------------------------------------

ce::LRESULT onActivate(ce::HWND hwnd, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
    // The high word tells whether the window is minimised, so only the low word may be compared.
    const ce::WORD state = ce::LOWORD(wParam);
    if (state == ce::WA_INACTIVE) return ce::DefWindowProcW(hwnd, message, wParam, lParam);
    if (state == ce::WA_ACTIVE || state == ce::WA_CLICKACTIVE) {
        fitToInputPanel(hwnd);
        // The lowest bit brings the window's owned windows (an open dialog) forward too.
        ce::SetForegroundWindow(reinterpret_cast<ce::HWND>(reinterpret_cast<std::uintptr_t>(hwnd) | 1));
    }
    return 0;
}

ce::LRESULT dispatch(AppState& app, ce::HWND hwnd, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
    switch (message) {
        // An answer of -1 would make CreateWindowExW fail. The toolbar is not made here but later,
        // by startProgram.
        case ce::WM_CREATE: return 0;
        case ce::WM_ACTIVATE: return onActivate(hwnd, message, wParam, lParam);
        case ce::WM_PAINT: paintMainWindow(app, false); return 0;
        case ce::WM_DESTROY: shutDown(app.view, app.handles); return 0;
        case ce::WM_WININICHANGE:
            // startProgram also sends this message itself, once, for the first fit after creation.
            if (wParam == ce::SPI_SETSIPINFO) fitToInputPanel(hwnd);
            return 0;
        case ce::WM_NOTIFY: return 0;
        case ce::WM_INITDIALOG: return 0;
        case ce::WM_COMMAND:
            // The high word, a control's notification code, is dropped: the number alone selects
            // the action.
            runCommand(app, ce::LOWORD(wParam));
            // Quit destroyed the window: nothing is left to paint.
            if (ce::IsWindow(hwnd)) paintMainWindow(app, true);
            return 0;
        case ce::WM_LBUTTONDOWN: handleKeypadTap(app.view.layout, app.handles, lParam); return 0;
        // With CS_DBLCLKS in the class style the second of two quick taps arrives here instead of
        // as another WM_LBUTTONDOWN, so the keypad has to be offered it again.
        case ce::WM_LBUTTONDBLCLK:
            // Two quick taps on one key are two digits typed; the statistics box is the
            // double tap anywhere else.
            if (!handleKeypadTap(app.view.layout, app.handles, lParam)) showStatistics(app.model, app.handles);
            return 0;
        default: return ce::DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void fitToInputPanel(ce::HWND hwnd) {
    if (ce::GetForegroundWindow() != hwnd) return;
    ce::SIPINFO info;
    // SipGetInfo recognises the structure by its size, so this is set before the call.
    info.cbSize = sizeof(ce::SIPINFO);
    int width = 0;
    int height = 0;
    if (ce::SipGetInfo(&info)) {
        // For example, a visible desktop from (0, 26) to (240, 214) gives a width of 240 and a
        // height of 188.
        width = info.rcVisibleDesktop.right - info.rcVisibleDesktop.left;
        height = info.rcVisibleDesktop.bottom - info.rcVisibleDesktop.top;
    } else {
        width = ce::GetSystemMetrics(ce::SM_CXSCREEN);
        height = ce::GetSystemMetrics(ce::SM_CYSCREEN);
    }
    // The flags make the null window and the two zeros count for nothing: only the size changes.
    ce::SetWindowPos(hwnd, nullptr, 0, 0, width, height, ce::SWP_NOZORDER | ce::SWP_NOMOVE);
}

void showStatistics(const AppModel& model, const AppHandles& handles) {
    char16_t caption[50];
    // The capacity is in characters and includes the terminator, so a caption of more than 49
    // characters is cut.
    ce::LoadStringW(handles.instance, IDS_INFORMATION_CAPTION, caption, static_cast<int>(std::size(caption)));
    ce::MessageBoxW(handles.mainWindow, model.statisticsText.c_str(), caption, ce::MB_OK);
}

ce::LRESULT MainWindowProc(ce::HWND hwnd, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
    // lpCreateParams is the AppState that createMainWindow passed in. It is stored before the
    // lookup below, so WM_NCCREATE itself already goes through dispatch.
    if (message == ce::WM_NCCREATE) {
        const auto* create = reinterpret_cast<const ce::CREATESTRUCTW*>(lParam);
        ce::SetWindowLongPtrW(hwnd, ce::GWLP_USERDATA, reinterpret_cast<ce::LONG_PTR>(create->lpCreateParams));
    }
    AppState* app = appOf(hwnd);
    if (!app) return ce::DefWindowProcW(hwnd, message, wParam, lParam);
    return dispatch(*app, hwnd, message, wParam, lParam);
}

bool registerMainWindowClass(const AppHandles& handles, const char16_t* className) {
    ce::WNDCLASSW windowClass;
    // The two redraw styles invalidate the whole client area when its size changes, so a fit to
    // the input panel that resizes the window also repaints it.
    windowClass.style = ce::CS_DBLCLKS | ce::CS_HREDRAW | ce::CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = handles.instance;
    windowClass.hIcon = ce::LoadIconW(handles.instance, ce::MAKEINTRESOURCEW(IDI_APP));
    windowClass.hbrBackground = static_cast<ce::HBRUSH>(ce::GetStockObject(ce::WHITE_BRUSH));
    windowClass.lpszClassName = className;
    return ce::RegisterClassW(&windowClass) != 0;
}

// The window keeps the address of app, so app must outlive it. mainWindow is assigned only after
// CreateWindowExW returns; code that runs for messages sent during creation has to use the hwnd it
// is given.
ce::HWND createMainWindow(AppState& app, const char16_t* className, const char16_t* caption) {
    app.handles.mainWindow =
        ce::CreateWindowExW(0, className, caption, ce::WS_VISIBLE, ce::CW_USEDEFAULT, ce::CW_USEDEFAULT,
                            ce::CW_USEDEFAULT, ce::CW_USEDEFAULT, nullptr, nullptr, app.handles.instance, &app);
    return app.handles.mainWindow;
}

}  // namespace odovo
