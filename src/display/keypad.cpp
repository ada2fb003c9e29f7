// Index: the drawing objects, drawKeypad, handleKeypadTap.
#include "display/keypad.h"

#include <algorithm>
#include <string_view>

#include "display/keypad_keys.h"
#include "display/saved_context.h"
#include "platform/controls/edit.h"
#include "platform/window/messages.h"
#include "app_resources/dialogs.h"

namespace odovo {

namespace {

constexpr ce::COLORREF kKeypadGreen = ce::RGB(0x80, 0xFF, 0x80);
constexpr ce::DWORD kFlashMs = 150;

// The labels place the digits under their cells through the spaces alone.
constexpr const char16_t* kRowLabels[] = {u" 1     2     3    <-", u"4     5     6     0",
                                          u"7     8     9     ."};

ce::HFONT createKeypadFont() {
    ce::LOGFONTW description;
    description.lfHeight = 34;  // positive: the cell height
    description.lfWeight = ce::FW_NORMAL;
    description.lfPitchAndFamily = ce::FF_SWISS;
    const std::u16string_view face = u"Tahoma";
    std::copy(face.begin(), face.end(), description.lfFaceName);
    return ce::CreateFontIndirectW(&description);
}

void drawLine(ce::HDC hdc, int x0, int y0, int x1, int y1) {
    const ce::POINT line[] = {{x0, y0}, {x1, y1}};
    ce::Polyline(hdc, line, 2);
}

// The digits and the point are for the numeric fields. In the category box they would
// replace the fuel's name, on the slider they do nothing, and in the date picker a digit
// sets the day only for the picker to undo a wrong one: they go to the odometer field
// instead, its text selected so that the taps type a new reading. Backspace stays where the
// focus is.
ce::HWND keypadTarget(ce::HWND entryBar, char16_t character) {
    const ce::HWND focus = ce::GetFocus();
    if (!focus || character == u'\b' || !entryBar || !ce::IsChild(entryBar, focus)) return focus;
    const int id = ce::GetDlgCtrlID(focus);
    if (id != IDC_CATEGORY && id != IDC_SLIDER && id != IDC_DATE) return focus;
    const ce::HWND odometer = ce::GetDlgItem(entryBar, IDC_ODOMETER);
    if (!odometer) return focus;
    ce::SetFocus(odometer);
    ce::SendMessageW(odometer, ce::EM_SETSEL, 0, -1);
    return odometer;
}

}  // namespace

void drawKeypad(const ScreenLayout& layout, ce::HDC hdc) {
    const int top = layout.keypadTop;
    const ce::OwnedObject brush(ce::CreateSolidBrush(kKeypadGreen));
    const ce::OwnedObject pen(ce::CreatePen(ce::PS_SOLID, 2, ce::RGB(0, 0, 0)));
    const ce::OwnedObject font(createKeypadFont());
    SavedContext saved(hdc);  // deselects the pen and the font before they are deleted
    ce::SetBkMode(hdc, ce::TRANSPARENT);
    const ce::RECT area{0, top, kKeypadWidth, top + kKeypadHeight};
    ce::FillRect(hdc, &area, brush.get());

    saved.select(pen);
    for (int y = 0; y <= kKeypadHeight; y += kKeyHeight) {
        drawLine(hdc, 0, top + y, kKeypadWidth, top + y);
    }
    for (int x = 0; x <= kKeypadWidth; x += kKeyWidth) {
        drawLine(hdc, x, top, x, top + kKeypadHeight);
    }

    saved.select(font);
    for (int row = 0; row < 3; ++row) {
        // Centred across 239 pixels, not 240.
        ce::RECT rect{0, top + kKeyHeight * row, kKeypadWidth - 1, top + kKeyHeight * (row + 1)};
        ce::DrawTextW(hdc, kRowLabels[row], -1, &rect,
                      ce::DT_SINGLELINE | ce::DT_VCENTER | ce::DT_CENTER);
    }
}

bool handleKeypadTap(const ScreenLayout& layout, const AppHandles& handles, ce::LPARAM lParam) {
    const auto key = keypadKeyAt(layout.keypadTop, ce::GET_X_LPARAM(lParam), ce::GET_Y_LPARAM(lParam));
    if (!key) return false;
    const ce::HDC hdc = ce::GetDC(handles.mainWindow);
    ce::PatBlt(hdc, key->block.left, key->block.top, key->block.right - key->block.left,
               key->block.bottom - key->block.top, ce::BLACKNESS);
    // Sent, not posted: the field has taken the character before the flash ends.
    if (const ce::HWND target = keypadTarget(handles.entryBar, key->character)) {
        ce::SendMessageW(target, ce::WM_CHAR, key->character, 0);
    }
    ce::Sleep(kFlashMs);
    // The next paint redraws the keys there, which ends the flash.
    ce::InvalidateRect(handles.mainWindow, &key->repaint, ce::TRUE);
    ce::ReleaseDC(handles.mainWindow, hdc);
    return true;
}

}  // namespace odovo
