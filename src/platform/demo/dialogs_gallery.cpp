// The dialogs gallery: a modeless child dialog from a template, whose procedure opens a
// modal dialog and a message box and paints one field white on black.
#include "platform/demo/dialogs_gallery.h"

#include "platform/controls/button.h"
#include "platform/controls/common_controls.h"
#include "platform/controls/edit.h"
#include "platform/controls/static.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/message_box.h"

namespace ce::demo {
namespace {

constexpr DWORD kControl = WS_CHILD | WS_VISIBLE;
constexpr DWORD kField = kControl | WS_BORDER | WS_TABSTOP;

// Each row gives class, text, control number, style, extended style, then x, y, width and height
// in dialog units. The order of the rows is also the Tab order, so moving a field's row moves its
// turn. The disabled field has a tab stop from kField but is passed over while it stays disabled.
constexpr DialogItemTemplate kGalleryItems[] = {
    {WC_STATICW, u"Left", IDC_STATIC, kControl | SS_LEFT, 0, 8, 12, 28, 9},
    {WC_STATICW, u"Centre", IDC_STATIC, kControl | SS_CENTER, 0, 38, 12, 30, 9},
    {WC_STATICW, u"Right", IDC_STATIC, kControl | SS_RIGHT, 0, 70, 12, 28, 9},
    {WC_EDITW, u"Fiat Panda", kGalleryText, kField | ES_AUTOHSCROLL, 0, 8, 38, 44, 12},
    {WC_EDITW, u"1234", kGalleryNumber, kField | ES_NUMBER | ES_RIGHT, 0, 56, 38, 42, 12},
    {WC_EDITW, u"012345", kGalleryInverse, kField | ES_NUMBER | ES_RIGHT, 0, 8, 54, 44, 12},
    {WC_EDITW, u"disabled", kGalleryDisabled, kField | WS_DISABLED, 0, 56, 54, 42, 12},
    {WC_BUTTONW, u"Dialog", kGalleryOpenDialog, kControl | WS_TABSTOP | BS_PUSHBUTTON, 0, 7, 84, 29, 15},
    {WC_BUTTONW, u"Message", kGalleryOpenMessage, kControl | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 38, 84, 32, 15},
    {WC_BUTTONW, u"Off", kGalleryDisabledButton, kControl | WS_DISABLED | BS_PUSHBUTTON, 0, 72, 84, 27, 15},
    {WC_BUTTONW, u"Labels", IDC_STATIC, kControl | BS_GROUPBOX, 0, 2, 2, 102, 22},
    {WC_BUTTONW, u"Fields", IDC_STATIC, kControl | BS_GROUPBOX, 0, 2, 28, 102, 44},
    {WC_BUTTONW, u"Buttons", IDC_STATIC, kControl | BS_GROUPBOX, 0, 2, 74, 102, 30},
};

// WS_CHILD puts the gallery inside the parent's client area and has it destroyed with the parent.
// The group boxes set the size: the widest ends at 2 + 102 = 104 units and the lowest at 74 + 30 =
// 104, which leaves a margin of 2 within 106.
constexpr DialogTemplate kGallery{
    .style = WS_CHILD | WS_VISIBLE | DS_SETFONT,
    .cx = 106,
    .cy = 106,
    .caption = u"",
    .pointSize = 12,
    .faceName = u"Tahoma",
    .items = kGalleryItems,
};

constexpr DialogItemTemplate kGreetingItems[] = {
    {WC_STATICW, u"Name", IDC_STATIC, kControl | SS_LEFT, 0, 8, 10, 34, 9},
    {WC_EDITW, u"Ada", kGreetingName, kField | ES_AUTOHSCROLL, 0, 46, 8, 38, 12},
    {WC_STATICW, u"Price", IDC_STATIC, kControl | SS_LEFT, 0, 8, 25, 34, 9},
    {WC_EDITW, u"9 \u20AC", kGreetingPrice, kField | ES_AUTOHSCROLL, 0, 46, 23, 38, 12},
    {WC_BUTTONW, u"OK", IDOK, kControl | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 8, 42, 36, 14},
    {WC_BUTTONW, u"Cancel", IDCANCEL, kControl | WS_TABSTOP | BS_PUSHBUTTON, 0, 48, 42, 36, 14},
};

// DS_CENTER places the dialog, so the template gives a size but no position.
constexpr DialogTemplate kGreeting{
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER,
    .cx = 92,
    .cy = 62,
    .caption = u"Greeting",
    .pointSize = 12,
    .faceName = u"Tahoma",
    .items = kGreetingItems,
};

constexpr char16_t kHelp[] =
    u"Action\t\tpresses OK\nEscape\t\tcloses too\nTab\t\tnext field\nRocker\t\tmoves\n"
    u"Tap\t\tfocus\nStylus, \n then Action\tClose\n";

// Both buttons end the dialog, with their own number as the result. The Escape key needs no case
// here, since the dialog manager reports it as IDCANCEL. TRUE for WM_INITDIALOG lets the dialog
// manager give the focus to the first field.
INT_PTR greetingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// Made at the first call and then shared. The edit field asks for its brush whenever it paints,
// and whoever returns the brush still owns it, so a new one for each request would pile up GDI
// objects.
HBRUSH blackBrush() {
    static const HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
    return brush;
}

INT_PTR galleryProcedure(HWND gallery, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return FALSE;  // a gallery takes no focus of its own
        case WM_CTLCOLOREDIT:
            // Edit fields send this before they paint, with their DC in wParam and their window in
            // lParam. FALSE leaves the other fields their default colours.
            if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != kGalleryInverse) return FALSE;
            SetBkColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
            SetBkMode(reinterpret_cast<HDC>(wParam), OPAQUE);
            SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
            // The colour messages are an exception among dialog messages: the procedure's return
            // value is itself the brush, not a mere handled flag. The brush fills the field around
            // the text, while the background colour set above fills the cells behind the
            // characters, so both must be black.
            return reinterpret_cast<INT_PTR>(blackBrush());
        case WM_COMMAND:
            if (LOWORD(wParam) == kGalleryOpenDialog) {
                // Does not return until greetingProcedure calls EndDialog, so this WM_COMMAND
                // stays in progress while the dialog is open. The result is ignored.
                DialogBoxIndirectParamW(nullptr, &kGreeting, gallery, greetingProcedure, 0);
            } else if (LOWORD(wParam) == kGalleryOpenMessage) {
                MessageBoxW(gallery, kHelp, u"Demo - Information", MB_OK | MB_ICONINFORMATION);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

HWND CreateDialogsGallery(HWND parent) {
    // Must come first: the template names its controls by window class, and an item whose class is
    // not registered cannot be created.
    RegisterStandardControlClasses();
    return CreateDialogIndirectParamW(nullptr, &kGallery, parent, galleryProcedure, 0);
}

}  // namespace ce::demo
