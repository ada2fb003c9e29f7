/*
 * Changes one state bit by reading the button's whole state, altering it and writing it back,
 * since the toolbar's set message replaces all the bits at once.
 */
#include "app_state/toolbar_buttons.h"

#include "platform/controls/toolbar.h"

namespace odovo {

namespace {

// -1 when there is no such button.
ce::LRESULT buttonState(ce::HWND toolbar, int command) {
    return ce::SendMessageW(toolbar, ce::TB_GETSTATE, static_cast<ce::WPARAM>(command), 0);
}

}  // namespace

void setButtonState(ce::HWND toolbar, int command, ce::WORD flag, bool on) {
    const ce::LRESULT state = buttonState(toolbar, command);
    if (state == -1) return;
    auto bits = static_cast<ce::WORD>(state);
    bits = on ? static_cast<ce::WORD>(bits | flag) : static_cast<ce::WORD>(bits & ~flag);
    ce::SendMessageW(toolbar, ce::TB_SETSTATE, static_cast<ce::WPARAM>(command), ce::MAKELONG(bits, 0));
}

bool hasButtonState(ce::HWND toolbar, int command, ce::WORD flag) {
    const ce::LRESULT state = buttonState(toolbar, command);
    // The test for -1 must come first: -1 has every bit set, so a missing button would seem to
    // carry the flag.
    return state != -1 && (state & flag) != 0;
}

}  // namespace odovo
