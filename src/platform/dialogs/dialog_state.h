// What the dialog manager keeps for each dialog, in the dialog window's storage after the
// three slots that the program may use (DWLP_MSGRESULT, DWLP_DLGPROC, DWLP_USER).
#pragma once

#include "platform/dialogs/dialog.h"

namespace ce::dialogs {

struct DialogState {
    DLGPROC procedure = nullptr;
    HFONT font = nullptr;      // the controls' font
    bool ownsFont = false;     // made from the template: deleted with the dialog
    SIZE baseUnits{4, 8};      // of font: pixels per 4 horizontal / 8 vertical dialog units
    bool modal = false;
    bool ownerDisabled = false;  // a modal dialog disabled its owner, which EndDialog enables
    bool ended = false;
    INT_PTR result = 0;
    WORD defaultId = 0;        // 0: none
    HWND focus = nullptr;      // the control to focus when the dialog is next activated
};

// What CreateWindowExW carries to the dialog's WM_NCCREATE, where the window takes the
// state over; attached tells the creator whether it still owns the state.
struct DialogCreation {
    DialogState* state = nullptr;
    bool attached = false;
};

inline constexpr int kStateSlot = 3 * static_cast<int>(sizeof(LONG_PTR));
inline constexpr int kDialogExtraBytes = 4 * static_cast<int>(sizeof(LONG_PTR));

// The state of a window of the dialog class; nullptr for any other window, a dead one, or a
// dialog in its last messages.
DialogState* dialogState(HWND hwnd);

// Registers the dialog window class (once).
void registerDialogClass();

// Calls the dialog's procedure and applies the result rules: the answer for WM_CTLCOLOR*
// and WM_INITDIALOG directly, DWLP_MSGRESULT for anything else handled. handled says
// whether the procedure answered TRUE. The dialog may be gone afterwards.
LRESULT callProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

// Makes a dialog from a template (dialog_box.cpp): the controls, the font, WM_INITDIALOG
// and the focus it asks for. A modal dialog stays hidden for its caller to show.
HWND createDialog(HINSTANCE instance, const DialogTemplate* dialog, HWND parent, DLGPROC procedure,
                  LPARAM initParam, bool modal);

// Gives the focus to control, selecting all of an edit field's text as the dialog manager
// does when it moves the focus.
void focusControl(HWND dialog, HWND control);

}  // namespace ce::dialogs
