/*
 * Runs the About dialog as a modal window of the main one. The AppHandles pointer travels as the
 * creation parameter, is stored in the dialog when it is initialised, and is read back for later
 * commands. The handles must therefore outlive the dialog, which the modal call ensures.
 */
#include "shell/about_dialog.h"

#include <algorithm>

#include "platform/dialogs/message_box.h"
#include "platform/resources/resources.h"
#include "platform/text/string_table.h"
#include "app_resources/commands.h"
#include "app_resources/dialogs.h"
#include "app_resources/message_texts.h"

namespace odovo {

namespace {

// Gives null until WM_INITDIALOG has stored the pointer; other messages can reach a dialog before
// that one.
AppHandles* handlesOf(ce::HWND dialog) {
    return reinterpret_cast<AppHandles*>(ce::GetWindowLongPtrW(dialog, ce::DWLP_USER));
}

void centre(ce::HWND dialog, const AppHandles& handles) {
    ce::RECT client, outer;
    ce::GetClientRect(handles.mainWindow, &client);
    ce::GetWindowRect(dialog, &outer);
    const ce::POINT at = aboutDialogPosition(client.right - client.left, client.bottom - client.top,
                                             outer.right - outer.left, outer.bottom - outer.top);
    // The flags make the call ignore the null window and the zero size, so the dialog just moves.
    ce::SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, ce::SWP_NOSIZE | ce::SWP_NOZORDER);
}

void showHelp(ce::HWND dialog, const AppHandles& handles) {
    char16_t caption[50];
    char16_t help[300];
    ce::LoadStringW(handles.instance, IDS_INFORMATION_CAPTION, caption, static_cast<int>(std::size(caption)));
    ce::LoadStringW(handles.instance, IDS_HELP, help, static_cast<int>(std::size(help)));
    ce::MessageBoxW(dialog, help, caption, ce::MB_OK | ce::MB_ICONINFORMATION);
}

void onCommand(ce::HWND dialog, AppHandles& handles, ce::WORD id) {
    switch (id) {
        case ce::IDOK:
        // The id of the button becomes the result of the modal call.
        case ce::IDCANCEL: ce::EndDialog(dialog, id); break;
        // The main window's destruction takes the dialog with it, which ends the modal loop.
        case IDC_ABOUT_QUIT: ce::SendMessageW(handles.mainWindow, ce::WM_COMMAND, CMD_QUIT, 0); break;
        case IDC_ABOUT_INFO: showHelp(dialog, handles); break;
        default: break;
    }
}

}  // namespace

// Centres each axis by itself, and a dialog larger than the client area starts at 0 so that its
// top left corner stays in view. For a 240 by 268 area and a 200 by 300 dialog, x is 20 and y is
// max(0, -16) = 0.
ce::POINT aboutDialogPosition(int clientWidth, int clientHeight, int dialogWidth, int dialogHeight) {
    return ce::POINT{std::max(0, (clientWidth - dialogWidth) / 2), std::max(0, (clientHeight - dialogHeight) / 2)};
}

ce::INT_PTR AboutDialogProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
    if (message == ce::WM_INITDIALOG) {
        ce::SetWindowLongPtrW(dialog, ce::DWLP_USER, lParam);
        centre(dialog, *reinterpret_cast<AppHandles*>(lParam));
        return ce::TRUE;
    }
    AppHandles* handles = handlesOf(dialog);
    // FALSE leaves the message to the default dialog handling.
    if (message != ce::WM_COMMAND || !handles) return ce::FALSE;
    // After Quit the dialog may already be destroyed when this returns, so nothing may use it or
    // the handles' windows from here on.
    onCommand(dialog, *handles, ce::LOWORD(wParam));
    return ce::TRUE;
}

void runAboutDialog(AppHandles& handles) {
    // Taken before the dialog opens, because the dialog moves the focus to itself.
    const ce::HWND focus = ce::GetFocus();
    const auto* resource = ce::FindResourceW(handles.instance, ce::MAKEINTRESOURCEW(IDD_ABOUT), ce::RT_DIALOG);
    const auto* dialog =
        static_cast<const ce::DialogTemplate*>(ce::LockResource(ce::LoadResource(handles.instance, resource)));
    if (dialog)
        ce::DialogBoxIndirectParamW(handles.instance, dialog, handles.mainWindow, AboutDialogProc,
                                    reinterpret_cast<ce::LPARAM>(&handles));
    // After Quit the focus's window may be gone with the main window.
    if (ce::IsWindow(focus)) ce::SetFocus(focus);
}

}  // namespace odovo
