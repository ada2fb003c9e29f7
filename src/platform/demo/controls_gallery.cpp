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

// The entry bar's layout, in dialog units of Tahoma 12 point.
const DialogItemTemplate kItems[] = {
    {WC_COMBOBOXW, u"", 1001,
     kVisibleChild | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DISABLENOSCROLL, 0, 76,
     13, 31, 90},
    {WC_EDITW, u"", 1004, kVisibleChild | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_RIGHT, 0, 60, 0, 34, 12},
    {WC_EDITW, u"", 1005, kVisibleChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 40, 13, 28, 12},
    {DATETIMEPICK_CLASSW, u"", 1000, kVisibleChild | WS_TABSTOP, 0, 22, 0, 39, 12},
    {WC_STATICW, u"l", 1008, kVisibleChild | SS_LEFT | SS_NOPREFIX, 0, 69, 15, 8, 8},
    {WC_STATICW, u"km", 1007, kVisibleChild | SS_LEFT, 0, 95, 1, 11, 10},
    {WC_EDITW, u"", 1003, kVisibleChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 13, 29, 12},
    {WC_STATICW, u"\u20AC", 1006, kVisibleChild | SS_LEFT, 0, 29, 14, 11, 8},
    {TRACKBAR_CLASSW, u"", 1020, kVisibleChild | WS_TABSTOP, 0, 1, 0, 21, 12},
};

const DialogTemplate kBar{WS_CHILD | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 108, 26, u"", 12, u"Tahoma", kItems};

INT_PTR barProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    SetDlgItemTextW(dialog, 1004, u"012345");
    SetDlgItemTextW(dialog, 1003, u"45.30");
    SetDlgItemTextW(dialog, 1005, u"40.00");
    for (const char16_t* item : {u"gas", u"oil", u"wash", u"tyres", u"service", u"parking", u"toll", u"insurance", u"tax"}) {
        SendDlgItemMessageW(dialog, 1001, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    SendDlgItemMessageW(dialog, 1001, CB_SETITEMHEIGHT, 0, 22);
    SendDlgItemMessageW(dialog, 1001, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageW(dialog, 1020, TBM_SETRANGE, FALSE, MAKELPARAM(0, 9));
    SendDlgItemMessageW(dialog, 1020, TBM_SETPOS, TRUE, 6);
    return TRUE;
}

// Eight 26 x 26 pictures on the button face: simple shapes in the program's spirit (bars,
// a curve, a table, plus, cross, question mark).
HBITMAP drawStrip() {
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP strip = CreateCompatibleBitmap(hdc, 208, 26);
    HBITMAP old = SelectObject(hdc, strip);
    const RECT all{0, 0, 208, 26};
    HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(hdc, &all, face);
    DeleteObject(face);
    const std::array<COLORREF, 8> colours = {RGB(0, 128, 0),   RGB(128, 0, 0), RGB(0, 0, 128), RGB(0, 0, 128),
                                             RGB(0, 0, 128),   RGB(0, 0, 0),   RGB(128, 0, 0), RGB(0, 0, 0)};
    for (int i = 0; i < 8; ++i) {
        const int x = i * 26;
        HBRUSH ink = CreateSolidBrush(colours[i]);
        auto box = [&](int l, int t, int r, int b) {
            const RECT rect{x + l, t, x + r, b};
            FillRect(hdc, &rect, ink);
        };
        switch (i) {
            case 0: box(4, 14, 8, 22); box(10, 8, 14, 22); box(16, 11, 20, 22); break;  // economy bars
            case 1: box(5, 5, 21, 9); box(5, 11, 21, 15); box(5, 17, 21, 21); break;    // cost lines
            case 2: box(4, 16, 7, 22); box(9, 10, 12, 22); box(14, 13, 17, 22); box(19, 6, 22, 22); break;
            case 3: box(4, 20, 22, 22); box(6, 12, 9, 20); box(12, 6, 15, 20); box(18, 10, 21, 20); break;
            case 4: box(4, 5, 22, 7); box(4, 11, 22, 12); box(4, 16, 22, 17); box(12, 5, 13, 22); break;
            case 5: box(11, 5, 15, 21); box(5, 11, 21, 15); break;                    // plus
            case 6: for (int k = 0; k < 14; ++k) { box(6 + k, 6 + k, 8 + k, 8 + k); box(18 - k, 6 + k, 20 - k, 8 + k); } break;
            default: box(9, 5, 17, 8); box(15, 8, 18, 13); box(11, 12, 15, 15); box(11, 18, 15, 21); break;
        }
        DeleteObject(ink);
    }
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return strip;
}

const TBBUTTON kButtons[] = {
    {0, 32771, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_BUTTON, 0, 0},
    {1, 32772, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
    {2, 32773, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
    {0, 0, 0, TBSTYLE_SEP, 0, 0},
    {5, 32775, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
    {6, 32781, 0, TBSTYLE_BUTTON, 0, 0},  // disabled, as after start-up
    {7, 32784, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
    {0, 0, 0, TBSTYLE_SEP, 0, 0},
};

}  // namespace

ControlsGallery CreateControlsGallery(HWND parent) {
    ControlsGallery g;
    g.bar = CreateDialogIndirectParamW(nullptr, &kBar, parent, barProc, 0);
    if (g.bar) {
        RECT client, bar;
        GetClientRect(parent, &client);
        GetWindowRect(g.bar, &bar);
        const int x = std::max(0, static_cast<int>((client.right - (bar.right - bar.left)) / 2));
        SetWindowPos(g.bar, nullptr, x, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    // The strip lives as long as the program; the toolbar does not own a bitmap it is handed.
    static HBITMAP strip = drawStrip();
    g.toolbar = CreateToolbarEx(parent, WS_CHILD | WS_VISIBLE, 2, 8, nullptr, reinterpret_cast<std::uintptr_t>(strip),
                                kButtons, 8, 26, 26, 26, 26, sizeof(TBBUTTON));
    if (g.toolbar) {
        SetWindowPos(g.toolbar, nullptr, 0, 62, 240, 34, SWP_NOZORDER);
        static const WCHAR* const kTips[] = {u"Economy", u"Costs", u"View (3 types)", u"Insert this entry",
                                             u"Delete this entry", u"About - Exit"};
        SendMessageW(g.toolbar, TB_SETTOOLTIPS, 6, reinterpret_cast<LPARAM>(kTips));
    }
    return g;
}

}  // namespace ce::demo
