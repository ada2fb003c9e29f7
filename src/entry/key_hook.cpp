// The hardware keys: long presses of Action and Escape, the Escape character and the
// carriage return's focus cycle.
#include "entry/key_hook.h"

#include "platform/dialogs/modal_notice.h"
#include "app_resources/commands.h"
#include "app_resources/dialogs.h"

namespace odovo {
namespace {

using namespace ce;

void postCommand(const AppHandles& handles, WORD command) {
    PostMessageW(handles.mainWindow, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// A modal loop takes the key-ups that would stop the timers: a timer left running would
// fire in the main loop once the box is closed, as a long press that never happened.
void stopTimers(void* context) {
    auto& handles = *static_cast<AppHandles*>(context);
    KillTimer(handles.mainWindow, TIMER_LONG_ACTION);
    KillTimer(handles.mainWindow, TIMER_LONG_ESCAPE);
    handles.keys = HardwareKeys{};
    SetModalLoopNotice(nullptr, nullptr);
}

void startTimer(AppHandles& handles, UINT_PTR timer, bool& timing) {
    timing = SetTimer(handles.mainWindow, timer, kLongPressMs, nullptr) != 0;
    if (timing) SetModalLoopNotice(stopTimers, &handles);
}

void stopTimer(AppHandles& handles, UINT_PTR timer, bool& timing) {
    KillTimer(handles.mainWindow, timer);
    timing = false;
    if (!handles.keys.actionTiming && !handles.keys.escapeTiming) SetModalLoopNotice(nullptr, nullptr);
}

void onKeyDown(AppHandles& handles, WPARAM key) {
    if (key == VK_ACTION) startTimer(handles, TIMER_LONG_ACTION, handles.keys.actionTiming);
    if (key == VK_ESCAPE_BUTTON) startTimer(handles, TIMER_LONG_ESCAPE, handles.keys.escapeTiming);
}

void onKeyUp(AppHandles& handles, WPARAM key) {
    if (key == VK_ACTION) stopTimer(handles, TIMER_LONG_ACTION, handles.keys.actionTiming);
    if (key == VK_ESCAPE_BUTTON) {
        // A short press: the About that its character asked for.
        const bool about = handles.keys.escapeTiming && handles.keys.aboutHeld;
        handles.keys.aboutHeld = false;
        stopTimer(handles, TIMER_LONG_ESCAPE, handles.keys.escapeTiming);
        if (about) postCommand(handles, CMD_ABOUT);
    }
}

// A timer that no press is timing (nothing sets these numbers but the hook) posts nothing.
bool onTimer(AppHandles& handles, WPARAM timer) {
    if (timer == TIMER_LONG_ACTION) {
        const bool pressed = handles.keys.actionTiming;
        stopTimer(handles, TIMER_LONG_ACTION, handles.keys.actionTiming);
        if (pressed) postCommand(handles, CMD_INSERT);
        return true;
    }
    if (timer == TIMER_LONG_ESCAPE) {
        const bool pressed = handles.keys.escapeTiming;
        handles.keys.aboutHeld = false;  // a long press deletes and opens nothing
        stopTimer(handles, TIMER_LONG_ESCAPE, handles.keys.escapeTiming);
        if (pressed) postCommand(handles, CMD_DELETE);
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

bool onChar(AppHandles& handles, WPARAM character) {
    if (character == 27) {
        // The character comes between the button's key-down and key-up; typed otherwise (the
        // input panel's Esc) it opens About at once.
        if (handles.keys.escapeTiming) {
            handles.keys.aboutHeld = true;
        } else {
            postCommand(handles, CMD_ABOUT);
        }
        return true;
    }
    if (character == 13) {
        const HWND focus = GetFocus();
        const int focused = focus ? GetDlgCtrlID(focus) : 0;
        SetFocus(GetDlgItem(handles.entryBar, nextField(focused)));
        return true;
    }
    return false;
}

}  // namespace

bool keyHook(AppHandles& handles, const MSG& message) {
    switch (message.message) {
        case WM_KEYDOWN: onKeyDown(handles, message.wParam); return false;
        case WM_KEYUP: onKeyUp(handles, message.wParam); return false;
        case WM_TIMER: return onTimer(handles, message.wParam);
        case WM_CHAR: return onChar(handles, message.wParam);
        default: return false;
    }
}

}  // namespace odovo
