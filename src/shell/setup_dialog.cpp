/*
 * Asks for four header texts in a modal dialog that stays open until all of them are usable.
 * runSetupDialog keeps a SetupRun on its stack and hands its address to SetupDialogProc, which
 * stores it with the dialog. closeWithTexts fetches it again, checks the boxes and either reports
 * a bad one or fills the header, sets taken and ends the dialog. The caller's answer comes from
 * taken, not from the button pressed.
 */
#include "shell/setup_dialog.h"

#include "logbook/setup_texts.h"
#include "platform/controls/edit.h"
#include "platform/dialogs/message_box.h"
#include "platform/resources/resources.h"
#include "platform/text/format.h"
#include "app_resources/dialogs.h"

namespace odovo {
namespace {

using namespace ce;

// What one run of the dialog reads and writes.
struct SetupRun {
    // Both pointers are borrowed from the caller of runSetupDialog, which waits while the modal
    // dialog uses them.
    LogbookHeader* header = nullptr;
    const WCHAR* caption = nullptr;
    // Becomes true only after the header has been written, so a dialog that never opened also
    // counts as not taken.
    bool taken = false;
};

SetupRun* runOf(HWND dialog) { return reinterpret_cast<SetupRun*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

// Centred on the size of the owner's client area. The owner's place on the screen is not
// added, so the dialog stands a little above the middle of the main window.
void centre(HWND dialog) {
    RECT own;
    if (!GetWindowRect(dialog, &own)) return;
    RECT parent{0, 0, 0, 0};
    GetClientRect(GetParent(dialog), &parent);
    // A client area 240 wide and a dialog 200 wide give x = 20. A dialog 260 wide gives -10, which
    // is raised to 0 below so that its left edge stays in view.
    int x = ((parent.right - parent.left) - (own.right - own.left)) / 2;
    int y = ((parent.bottom - parent.top) - (own.bottom - own.top)) / 2;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

WORD controlOf(SetupField field) {
    switch (field) {
        case SetupField::Currency: return IDC_SETUP_CURRENCY;
        case SetupField::Distance: return IDC_SETUP_DISTANCE;
        case SetupField::Category: return IDC_SETUP_CATEGORY;
        case SetupField::Volume: return IDC_SETUP_VOLUME;
    }
    // Reached only by a value outside the enum.
    return IDC_SETUP_CURRENCY;
}

// Two of the boxes have no label, so the message says what each one is for.
const char16_t* nameOf(SetupField field) {
    switch (field) {
        case SetupField::Currency: return u"currency";
        case SetupField::Distance: return u"distance unit";
        case SetupField::Category: return u"fuel category (bottom left box)";
        case SetupField::Volume: return u"volume unit (bottom right box)";
    }
    return u"";
}

FixedText<160> messageFor(const BadSetupField& bad) {
    const char16_t* format = u"";
    switch (bad.fault) {
        case SetupFault::Empty: format = u"Please enter the %s."; break;
        case SetupFault::Delimiter: format = u"The %s may not contain spaces, commas, semicolons or tabs."; break;
        case SetupFault::NotInCodePage: format = u"The %s contains a character that the logbook cannot store."; break;
    }
    // The longest message, with the fuel category's name put in, comes to 87 characters, well
    // within the 160.
    FixedText<160> text;
    swprintf(text, format, nameOf(bad.field));
    return text;
}

// The four boxes, each cut to its header text's capacity.
struct BoxTexts {
    FixedText<20> currency;
    FixedText<10> distance;
    FixedText<20> volume;
    FixedText<40> category;
};

// N is deduced from the target and passed as the limit, terminator included, so the distance box,
// with N = 10, yields at most 9 characters.
template <std::size_t N>
void readBox(HWND dialog, int id, FixedText<N>& text) {
    GetDlgItemTextW(dialog, id, text.data(), static_cast<int>(N));
}

// OK, Escape and the close box all take the texts, once every one of them is usable.
void closeWithTexts(HWND dialog, WORD command) {
    SetupRun* run = runOf(dialog);
    BoxTexts boxes;
    readBox(dialog, IDC_SETUP_CURRENCY, boxes.currency);
    readBox(dialog, IDC_SETUP_DISTANCE, boxes.distance);
    readBox(dialog, IDC_SETUP_VOLUME, boxes.volume);
    readBox(dialog, IDC_SETUP_CATEGORY, boxes.category);
    const SetupTexts texts{boxes.currency, boxes.distance, boxes.volume, boxes.category};
    // On a bad field the function returns before the header is touched, and the boxes keep what
    // was typed.
    if (const auto bad = findBadSetupField(texts)) {
        MessageBoxW(dialog, messageFor(*bad).c_str(), run ? run->caption : nullptr, MB_OK | MB_ICONEXCLAMATION);
        const HWND box = GetDlgItem(dialog, controlOf(bad->field));
        SetFocus(box);
        // The range 0 to -1 selects the whole text, so the next character typed replaces it.
        SendMessageW(box, EM_SETSEL, 0, -1);
        return;
    }
    if (run) {
        applySetupTexts(*run->header, texts);
        run->taken = true;
    }
    EndDialog(dialog, command);
}

}  // namespace

INT_PTR SetupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // closeWithTexts can reach the header only through this pointer; without it the dialog
            // would close and store nothing.
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            centre(dialog);
            SetDlgItemTextW(dialog, IDC_SETUP_CURRENCY, kSetupDefaultCurrency.data());
            SetDlgItemTextW(dialog, IDC_SETUP_DISTANCE, kSetupDefaultDistance.data());
            SetDlgItemTextW(dialog, IDC_SETUP_VOLUME, kSetupDefaultVolume.data());
            SetDlgItemTextW(dialog, IDC_SETUP_CATEGORY, kSetupDefaultCategory.data());
            return TRUE;
        case WM_COMMAND: {
            const WORD command = LOWORD(wParam);
            // Other commands, such as the edit boxes' change notifications, are left unhandled.
            if (command != IDOK && command != IDCANCEL) return FALSE;
            closeWithTexts(dialog, command);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

bool runSetupDialog(HINSTANCE instance, HWND owner, const WCHAR* caption, LogbookHeader& header) {
    const HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(IDD_SETUP), RT_DIALOG);
    const auto* dialog = static_cast<const DialogTemplate*>(LoadResource(instance, found));
    if (!dialog) return false;
    SetupRun run{&header, caption};
    // Returns only after the dialog has ended, so the address of the local run stays valid
    // throughout. The result is ignored because OK and Cancel both take the texts.
    DialogBoxIndirectParamW(instance, dialog, owner, SetupDialogProc, reinterpret_cast<LPARAM>(&run));
    return run.taken;
}

}  // namespace odovo
