// The hardware keys: long presses of Action and Escape, the Escape character and the
// carriage return's focus cycle.
#include "entry/key_hook.h"

#include "platform/dialogs/modal_notice.h"
#include "app_resources/commands.h"
#include "app_resources/dialogs.h"

namespace odovo {
namespace {

using namespace ce;

void postCommand(const AppState& app, WORD command) {
    PostMessageW(app.handles.mainWindow, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// A modal loop takes the key-ups that would stop the timers: a timer left running would
// fire in the main loop once the box is closed, as a long press that never happened.
void stopTimers(void* context) {
    auto& app = *static_cast<AppState*>(context);
    KillTimer(app.handles.mainWindow, TIMER_LONG_ACTION);
    KillTimer(app.handles.mainWindow, TIMER_LONG_ESCAPE);
    app.handles.keys = HardwareKeys{};
    SetModalLoopNotice(nullptr, nullptr);
}

void startTimer(AppState& app, UINT_PTR timer, bool& timing) {
    timing = SetTimer(app.handles.mainWindow, timer, kLongPressMs, nullptr) != 0;
    if (timing) SetModalLoopNotice(stopTimers, &app);
}

void stopTimer(AppState& app, UINT_PTR timer, bool& timing) {
    KillTimer(app.handles.mainWindow, timer);
    timing = false;
    if (!app.handles.keys.actionTiming && !app.handles.keys.escapeTiming) SetModalLoopNotice(nullptr, nullptr);
}

void onKeyDown(AppState& app, WPARAM key) {
    if (key == VK_ACTION) startTimer(app, TIMER_LONG_ACTION, app.handles.keys.actionTiming);
    if (key == VK_ESCAPE_BUTTON) startTimer(app, TIMER_LONG_ESCAPE, app.handles.keys.escapeTiming);
}

void onKeyUp(AppState& app, WPARAM key) {
    if (key == VK_ACTION) stopTimer(app, TIMER_LONG_ACTION, app.handles.keys.actionTiming);
    if (key == VK_ESCAPE_BUTTON) {
        // A short press: the About that its character asked for.
        const bool about = app.handles.keys.escapeTiming && app.handles.keys.aboutHeld;
        app.handles.keys.aboutHeld = false;
        stopTimer(app, TIMER_LONG_ESCAPE, app.handles.keys.escapeTiming);
        if (about) postCommand(app, CMD_ABOUT);
    }
}

// A timer that no press is timing (nothing sets these numbers but the hook) posts nothing.
bool onTimer(AppState& app, WPARAM timer) {
    if (timer == TIMER_LONG_ACTION) {
        const bool pressed = app.handles.keys.actionTiming;
        stopTimer(app, TIMER_LONG_ACTION, app.handles.keys.actionTiming);
        if (pressed) postCommand(app, CMD_INSERT);
        return true;
    }
    if (timer == TIMER_LONG_ESCAPE) {
        const bool pressed = app.handles.keys.escapeTiming;
        app.handles.keys.aboutHeld = false;  // a long press deletes and opens nothing
        stopTimer(app, TIMER_LONG_ESCAPE, app.handles.keys.escapeTiming);
        if (pressed) postCommand(app, CMD_DELETE);
        return true;
    }
    return false;
}

WORD nextField(int focused) {
    switch (focused) {
        case IDC_CATEGORY: return IDC_SLIDER;  // the box's edit part has its number too
        case IDC_SLIDER: return IDC_DATE;
        case IDC_DATE: return IDC_ODOMETER;
        case IDC_ODOMETER: return IDC_PRICE;
        case IDC_PRICE: return IDC_VOLUME;
        default: return IDC_CATEGORY;
    }
}

bool onChar(AppState& app, WPARAM character) {
    if (character == 27) {
        // The character comes between the button's key-down and key-up; typed otherwise (the
        // input panel's Esc) it opens About at once.
        if (app.handles.keys.escapeTiming) {
            app.handles.keys.aboutHeld = true;
        } else {
            postCommand(app, CMD_ABOUT);
        }
        return true;
    }
    if (character == 13) {
        const HWND focus = GetFocus();
        const int focused = focus ? GetDlgCtrlID(focus) : 0;
        SetFocus(GetDlgItem(app.handles.entryBar, nextField(focused)));
        return true;
    }
    return false;
}

}  // namespace

bool keyHook(AppState& app, const MSG& message) {
    switch (message.message) {
        case WM_KEYDOWN: onKeyDown(app, message.wParam); return false;
        case WM_KEYUP: onKeyUp(app, message.wParam); return false;
        case WM_TIMER: return onTimer(app, message.wParam);
        case WM_CHAR: return onChar(app, message.wParam);
        default: return false;
    }
}

}  // namespace odovo
