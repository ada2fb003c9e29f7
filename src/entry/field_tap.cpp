#include "entry/field_tap.h"

#include "platform/controls/edit.h"

namespace odovo {
namespace {

using namespace ce;

// The edit control's own procedure; every field hooked shares its class.
WNDPROC editProc = nullptr;

LRESULT fieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool tap = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK;
    if (!tap || GetFocus() == field) return CallWindowProcW(editProc, field, message, wParam, lParam);
    // The control takes the focus, selecting all, then places the caret under the tap and
    // follows the stylus. Once the focus has arrived the whole text is selected again, and
    // the drag ends, so that a stylus that slides a little keeps the selection whole.
    const LRESULT result = CallWindowProcW(editProc, field, message, wParam, lParam);
    if (IsWindow(field) && GetFocus() == field) {
        SendMessageW(field, EM_SETSEL, 0, -1);
        if (GetCapture() == field) ReleaseCapture();
    }
    return result;
}

}  // namespace

void selectAllOnFocusingTap(HWND field) {
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&fieldProc)));
    if (previous != nullptr && previous != &fieldProc) editProc = previous;
}

}  // namespace odovo
