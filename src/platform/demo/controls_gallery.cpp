/*
 * Builds a sample form and a toolbar in one parent window and fills both with fixed content.
 * CreateControlsGallery creates the form from the in-memory template kForm; formProc fills the
 * controls while that call is still running, and the form is then centred at the top. Next the
 * toolbar gets its pictures from a strip that drawStrip paints once and later calls reuse, and
 * after that its place and its tips. If the form cannot be created its handle stays null and the
 * toolbar is still attempted.
 */
#include "platform/demo/controls_gallery.h"

#include <array>

#include "platform/controls/combo_box.h"
#include "platform/controls/date_picker.h"
#include "platform/controls/edit.h"
#include "platform/controls/static.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/track_bar.h"
#include "platform/dialogs/dialog.h"
#include "platform/gdi/gdi.h"

namespace ce::demo {

namespace {

constexpr DWORD kVisibleChild = WS_CHILD | WS_VISIBLE;

// Two rows in dialog units of Tahoma 12 point, in tab order; 106 units fit the screen's width.
const DialogItemTemplate kItems[] = {
    {WC_STATICW, u"Date", IDC_STATIC, kVisibleChild | SS_LEFT, 0, 0, 2, 17, 10},
    {DATETIMEPICK_CLASSW, u"", kFormDate, kVisibleChild | WS_TABSTOP, 0, 18, 0, 40, 12},
    {TRACKBAR_CLASSW, u"", kFormSlider, kVisibleChild | WS_TABSTOP, 0, 61, 0, 45, 12},
    {WC_EDITW, u"", kFormName, kVisibleChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 14, 34, 12},
    {WC_EDITW, u"", kFormAmount, kVisibleChild | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_RIGHT, 0, 36, 14, 22, 12},
    {WC_STATICW, u"kg", IDC_STATIC, kVisibleChild | SS_LEFT | SS_NOPREFIX, 0, 59, 16, 10, 8},
    {WC_COMBOBOXW, u"", kFormList,
     kVisibleChild | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DISABLENOSCROLL, 0, 70,
     14, 36, 90},
};

const DialogTemplate kForm{WS_CHILD | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 106, 26, u"", 12, u"Tahoma", kItems};

INT_PTR formProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    SetDlgItemTextW(dialog, kFormName, u"Quinces");
    SetDlgItemTextW(dialog, kFormAmount, u"250");
    // Nine items, more than the list shows at once, with descenders and a long one.
    for (const char16_t* item :
         {u"apple", u"cherry", u"grape", u"kiwi", u"lemon", u"mango", u"papaya", u"pomegranate", u"quince"}) {
        SendDlgItemMessageW(dialog, kFormList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    SendDlgItemMessageW(dialog, kFormList, CB_SETITEMHEIGHT, 0, 22);
    // Index 8 is the ninth item, quince; it can be selected only after the loop has added it.
    SendDlgItemMessageW(dialog, kFormList, CB_SETCURSEL, 8, 0);
    // The range goes first because TBM_SETPOS clamps to the range in force, and without a redraw
    // because the next message asks for one.
    SendDlgItemMessageW(dialog, kFormSlider, TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
    SendDlgItemMessageW(dialog, kFormSlider, TBM_SETPOS, TRUE, 3);
    return TRUE;
}

// Eight 26 x 26 pictures on the button face: simple shapes (bars, lines, columns, a chart,
// a grid, plus, cross, question mark).
HBITMAP drawStrip() {
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP strip = CreateCompatibleBitmap(hdc, 208, 26);
    HBITMAP old = SelectObject(hdc, strip);
    const RECT all{0, 0, 208, 26};
    // The same grey that the toolbar shows as the button face, so the pictures get no visible
    // background.
    HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(hdc, &all, face);
    DeleteObject(face);
    const std::array<COLORREF, 8> colours = {RGB(0, 128, 0),   RGB(128, 0, 0), RGB(0, 0, 128), RGB(0, 0, 128),
                                             RGB(0, 0, 128),   RGB(0, 0, 0),   RGB(128, 0, 0), RGB(0, 0, 0)};
    for (int i = 0; i < 8; ++i) {
        const int x = i * 26;
        HBRUSH ink = CreateSolidBrush(colours[i]);
        // Takes coordinates within the current picture; right and bottom are exclusive. For
        // picture 5, x is 130, so a box from 11 to 15 fills columns 141 to 144.
        auto box = [&](int l, int t, int r, int b) {
            const RECT rect{x + l, t, x + r, b};
            FillRect(hdc, &rect, ink);
        };
        switch (i) {
            case 0: box(4, 14, 8, 22); box(10, 8, 14, 22); box(16, 11, 20, 22); break;  // bars
            case 1: box(5, 5, 21, 9); box(5, 11, 21, 15); box(5, 17, 21, 21); break;    // lines
            case 2: box(4, 16, 7, 22); box(9, 10, 12, 22); box(14, 13, 17, 22); box(19, 6, 22, 22); break;
            case 3: box(4, 20, 22, 22); box(6, 12, 9, 20); box(12, 6, 15, 20); box(18, 10, 21, 20); break;
            case 4: box(4, 5, 22, 7); box(4, 11, 22, 12); box(4, 16, 22, 17); box(12, 5, 13, 22); break;
            case 5: box(11, 5, 15, 21); box(5, 11, 21, 15); break;                    // plus
            // Two diagonals of 2 x 2 squares, one pixel further down per step: from (6, 6) to (19,
            // 19), and from (18, 6) to (5, 19).
            case 6: for (int k = 0; k < 14; ++k) { box(6 + k, 6 + k, 8 + k, 8 + k); box(18 - k, 6 + k, 20 - k, 8 + k); } break;
            default: box(9, 5, 17, 8); box(15, 8, 18, 13); box(11, 12, 15, 15); box(11, 18, 15, 21); break;
        }
        DeleteObject(ink);
    }
    // The strip has to leave this DC before the DC is deleted and before it can be selected into
    // another.
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return strip;
}

// The buttons' command numbers; nothing handles them, the page only shows the toolbar.
enum : int { kShowBars = 601, kShowLines, kShowColumns, kAdd, kRemove, kHelp };

// The first number picks the picture, so pictures 3 and 4 are not used by a button. The entry
// count must match the 8 passed to CreateToolbarEx, and the six entries that are not separators
// take the six tips in order.
const TBBUTTON kButtons[] = {
    {0, kShowBars, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_BUTTON, 0, 0},
    {1, kShowLines, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
    {2, kShowColumns, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
    {0, 0, 0, TBSTYLE_SEP, 0, 0},
    {5, kAdd, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
    {6, kRemove, 0, TBSTYLE_BUTTON, 0, 0},  // disabled, to show that state
    {7, kHelp, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
    {0, 0, 0, TBSTYLE_SEP, 0, 0},
};

}  // namespace

ControlsGallery CreateControlsGallery(HWND parent) {
    ControlsGallery g;
    g.bar = CreateDialogIndirectParamW(nullptr, &kForm, parent, formProc, 0);
    if (g.bar) {
        RECT client, bar;
        GetClientRect(parent, &client);
        GetWindowRect(g.bar, &bar);
        // Only the form's width is used, as GetWindowRect gives screen coordinates. In a client
        // 240 wide, a form of 212 starts at 14; one wider than the parent starts at 0.
        const int x = std::max(0, static_cast<int>((client.right - (bar.right - bar.left)) / 2));
        SetWindowPos(g.bar, nullptr, x, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    // The strip lives as long as the program; the toolbar does not own a bitmap it is handed.
    static HBITMAP strip = drawStrip();
    g.toolbar = CreateToolbarEx(parent, WS_CHILD | WS_VISIBLE, 2, 8, nullptr, reinterpret_cast<std::uintptr_t>(strip),
                                kButtons, 8, 26, 26, 26, 26, sizeof(TBBUTTON));
    if (g.toolbar) {
        // Moved after creation, because without CCS_NORESIZE the toolbar places itself at the
        // parent's top, where the form is.
        SetWindowPos(g.toolbar, nullptr, 0, 62, 240, 34, SWP_NOZORDER);
        static const WCHAR* const kTips[] = {u"Bars", u"Lines", u"Columns", u"Add a row", u"Remove the row",
                                             u"Help"};
        SendMessageW(g.toolbar, TB_SETTOOLTIPS, 6, reinterpret_cast<LPARAM>(kTips));
    }
    return g;
}

}  // namespace ce::demo
