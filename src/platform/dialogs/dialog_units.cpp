#include "platform/dialogs/dialog_units.h"

#include "platform/dialogs/dialog_state.h"

namespace ce {
namespace dialogs {
namespace {

// a * b / c rounded half away from zero, as the device's MulDiv.
int mulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

int pointsToPixels(int points) { return mulDiv(points, 96, 72); }

SIZE fontBaseUnits(HFONT font) {
    const HDC hdc = CreateCompatibleDC(nullptr);
    const HFONT previous = SelectObject(hdc, font);
    const SIZE units = GetFontDialogBaseUnits(hdc);
    SelectObject(hdc, previous);
    DeleteDC(hdc);
    return units;
}

void mapDialogUnits(SIZE baseUnits, RECT& rect) {
    // Truncated: the program's entry bar (108 dialog units of Tahoma 12 point) then keeps
    // its last control on the 240-pixel screen.
    auto across = [&](LONG v) { return static_cast<LONG>(static_cast<long long>(v) * baseUnits.cx / 4); };
    auto down = [&](LONG v) { return static_cast<LONG>(static_cast<long long>(v) * baseUnits.cy / 8); };
    rect.left = across(rect.left);
    rect.right = across(rect.right);
    rect.top = down(rect.top);
    rect.bottom = down(rect.bottom);
}

}  // namespace dialogs

BOOL MapDialogRect(HWND dialog, RECT* rect) {
    const dialogs::DialogState* state = dialogs::dialogState(dialog);
    if (!state || !rect) return FALSE;
    dialogs::mapDialogUnits(state->baseUnits, *rect);
    return TRUE;
}

}  // namespace ce
