// A notice to the program right before a modal dialog or message box starts its own message
// loop. That loop takes every message of the thread until the box ends, so a program that
// gives meaning to messages in its own loop (key presses timed across several messages, say)
// learns here that the rest of such a sequence will not reach it.
#pragma once

namespace ce {

using ModalLoopNotice = void (*)(void* context);

// One notice for the thread; nullptr removes it. It runs before the dialog is made, once per
// modal dialog or message box, nested ones included.
void SetModalLoopNotice(ModalLoopNotice notice, void* context);

namespace dialogs {
// Called by the modal dialog code as it begins.
void noticeModalLoop();
}  // namespace dialogs

}  // namespace ce
