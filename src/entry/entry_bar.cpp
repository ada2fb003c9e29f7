// The entry bar's window: creating it from dialog 128 and its dialog procedure.
#include "entry/entry_bar.h"

#include "entry/field_reading.h"
#include "entry/field_tap.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/common_controls.h"
#include "platform/controls/date_picker.h"
#include "platform/controls/edit.h"
#include "platform/controls/track_bar.h"
#include "platform/resources/resources.h"
#include "app_resources/dialogs.h"

namespace odovo {
namespace {

using namespace ce;

// The height the layout reserves for the bar.
constexpr int kEntryBarHeight = 62;

AppState* appOf(HWND bar) { return reinterpret_cast<AppState*>(GetWindowLongPtrW(bar, DWLP_USER)); }

// Centred across the top of the main window's client area, at its template size, shown.
void placeBar(HWND bar) {
    RECT own;
    if (!GetWindowRect(bar, &own)) return;
    RECT client{0, 0, 0, 0};
    GetClientRect(GetParent(bar), &client);
    int x = ((client.right - client.left) - (own.right - own.left)) / 2;
    if (x < 0) x = 0;
    const int y = client.top < 0 ? 0 : client.top;
    SetWindowPos(bar, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
}

INT_PTR openBar(HWND bar, LPARAM initParam) {
    auto* app = reinterpret_cast<AppState*>(initParam);
    SetWindowLongPtrW(bar, DWLP_USER, initParam);
    placeBar(bar);
    // A digit or character beyond what an entry holds is not taken, rather than dropped at
    // the insert without a trace.
    SendDlgItemMessageW(bar, IDC_ODOMETER, EM_LIMITTEXT, kOdometerDigits, 0);
    SendDlgItemMessageW(bar, IDC_CATEGORY, CB_LIMITTEXT, kCategoryLength, 0);
    for (const int id : {IDC_ODOMETER, IDC_PRICE, IDC_VOLUME}) selectAllOnFocusingTap(GetDlgItem(bar, id));
    if (app) app->handles.blackBrush.reset(CreateSolidBrush(RGB(0, 0, 0)));
    return TRUE;  // the focus goes to the first tab stop, the category box
}

bool isFieldEdit(WORD id, WORD code) {
    switch (id) {
        case IDC_PRICE:
        case IDC_ODOMETER:
        case IDC_VOLUME: return code == EN_CHANGE;
        case IDC_CATEGORY: return code == CBN_SELCHANGE || code == CBN_EDITCHANGE;
        default: return false;
    }
}

bool isDateEdit(LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    return header && header->idFrom == IDC_DATE && header->code == DTN_DATETIMECHANGE;
}

// The odometer field is white on black; every other field keeps the platform's colours.
INT_PTR colourField(const AppHandles& handles, HDC hdc, HWND field) {
    if (GetDlgCtrlID(field) != IDC_ODOMETER) return 0;
    SetBkColor(hdc, RGB(0, 0, 0));
    SetBkMode(hdc, OPAQUE);
    SetTextColor(hdc, RGB(255, 255, 255));
    return reinterpret_cast<INT_PTR>(handles.blackBrush.get());
}

}  // namespace

bool createEntryBar(AppState& app) {
    const HRSRC found = FindResourceW(app.handles.instance, MAKEINTRESOURCEW(IDD_ENTRY_BAR), RT_DIALOG);
    const auto* dialog = static_cast<const DialogTemplate*>(LoadResource(app.handles.instance, found));
    if (!dialog) return false;
    const HWND bar = CreateDialogIndirectParamW(app.handles.instance, dialog, app.handles.mainWindow,
                                                EntryBarDialogProc, reinterpret_cast<LPARAM>(&app));
    if (!bar) return false;
    app.handles.entryBar = bar;
    app.view.layout.layoutCursor += kEntryBarHeight;
    return true;
}

INT_PTR EntryBarDialogProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return openBar(bar, lParam);
    AppState* app = appOf(bar);
    if (!app) return FALSE;  // messages of the controls' creation, before the bar opened
    switch (message) {
        case WM_HSCROLL:
            browseToSlider(*app, reinterpret_cast<HWND>(lParam));
            // Not while the thumb is dragged: a box then would stop the drag under the stylus.
            if (LOWORD(wParam) == TB_ENDTRACK) tellReadingBeyondField(app->model, app->handles);
            return FALSE;
        case WM_COMMAND:
            if (isFieldEdit(LOWORD(wParam), HIWORD(wParam))) setDeleteEnabled(app->handles, false);
            return FALSE;
        case WM_NOTIFY:
            if (isDateEdit(lParam)) setDeleteEnabled(app->handles, false);
            return FALSE;
        case WM_CTLCOLOREDIT:
            return colourField(app->handles, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_DESTROY:
            // The brush lives as long as the bar.
            app->handles.blackBrush.reset();
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace odovo
