// Message boxes, made as a dialog from a template without controls: its procedure measures
// the text, places the icon, the text and the buttons in pixels, sizes the box and centres
// it, and ends it with the number of the button pressed.
#include "platform/dialogs/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/static.h"
#include "platform/device/sip.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/dialogs/message_box_icons.h"
#include "platform/gdi/tahoma.h"

namespace ce {
namespace {

constexpr int kMargin = 8;
constexpr int kIconGap = 8;
constexpr int kButtonGap = 6;
constexpr int kMinButtonWidth = 50;
// DT_NOPREFIX keeps an ampersand as a plain character. The text control is given SS_NOPREFIX to
// match, so the measured text and the shown text stay the same.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

struct Button {
    int id;
    const char16_t* label;
};

struct Request {
    // A view, not a copy: the caller's text must outlive the box. It does, because MessageBoxW
    // returns only after the modal dialog has ended.
    std::u16string_view text;
    UINT type = 0;
    std::vector<Button> buttons;
};

// The buttons stand in display order, which is also the order that the MB_DEFBUTTON values count
// in. A type outside the listed ones, such as 6, gets OK alone, so the list is never empty and
// layOut can rely on at least one button.
std::vector<Button> buttonsFor(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
        case MB_ABORTRETRYIGNORE: return {{IDABORT, u"Abort"}, {IDRETRY, u"Retry"}, {IDIGNORE, u"Ignore"}};
        case MB_YESNOCANCEL: return {{IDYES, u"Yes"}, {IDNO, u"No"}, {IDCANCEL, u"Cancel"}};
        case MB_YESNO: return {{IDYES, u"Yes"}, {IDNO, u"No"}};
        case MB_RETRYCANCEL: return {{IDRETRY, u"Retry"}, {IDCANCEL, u"Cancel"}};
        default: return {{IDOK, u"OK"}};
    }
}

HICON iconFor(UINT type) {
    // The first call makes all four icons, whichever type it asks for, and later boxes share them.
    // No box may destroy the handle it gets here.
    static const HICON information = CreateIconFromXpm(dialogs::kInformationIcon);
    static const HICON exclamation = CreateIconFromXpm(dialogs::kExclamationIcon);
    static const HICON error = CreateIconFromXpm(dialogs::kErrorIcon);
    static const HICON question = CreateIconFromXpm(dialogs::kQuestionIcon);
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND: return error;
        case MB_ICONQUESTION: return question;
        case MB_ICONEXCLAMATION: return exclamation;
        case MB_ICONASTERISK: return information;
        default: return nullptr;
    }
}

// What Escape and the close box mean: Cancel when the box has it, OK when OK stands alone.
int cancelResult(const Request& request) {
    for (const Button& b : request.buttons)
        if (b.id == IDCANCEL) return IDCANCEL;
    // The remaining sets, such as Yes and No, give 0. MessageBoxW then leaves out the close box,
    // and boxProcedure ignores IDCANCEL.
    if (request.buttons.size() == 1 && request.buttons[0].id == IDOK) return IDOK;
    return 0;
}

RECT visibleDesktop() {
    SIPINFO info;
    // SipGetInfo expects the structure's size to be filled in before the call. If the call fails,
    // the whole screen stands in for the visible desktop.
    info.cbSize = sizeof(SIPINFO);
    if (SipGetInfo(&info)) return info.rcVisibleDesktop;
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// For a child window the menu parameter carries the control's number, which comes back in
// WM_COMMAND. The box's font is passed on because layOut measured with it; in another font the
// labels and the text might not fit their rectangles.
HWND createChild(HWND box, const WCHAR* className, const WCHAR* text, DWORD style, const RECT& r, int id) {
    const HWND child = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                       r.right - r.left, r.bottom - r.top, box,
                                       reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    if (child) SendMessageW(child, WM_SETFONT, SendMessageW(box, WM_GETFONT, 0, 0), FALSE);
    return child;
}

SIZE textExtent(HDC hdc, const char16_t* text) {
    SIZE size{0, 0};
    GetTextExtentPoint32W(hdc, text, static_cast<int>(std::u16string_view(text).size()), &size);
    return size;
}

// Places everything and sizes the box; returns the default button.
HWND layOut(HWND box, const Request& request) {
    const HDC hdc = CreateCompatibleDC(nullptr);
    // Measuring needs the font that the controls will use, so the box's font is selected into the
    // memory DC. The earlier font is kept, to be put back before the DC is deleted.
    const HFONT previous = SelectObject(hdc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm;
    GetTextMetricsW(hdc, &tm);

    const DWORD style = static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE));
    // Adjusting an empty client rectangle leaves just the borders and the caption, so its width
    // and height are what the frame adds around any client area.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    const RECT desk = visibleDesktop();
    const int maxClientWidth = (desk.right - desk.left) - frameWidth;
    const int maxClientHeight = (desk.bottom - desk.top) - frameHeight;

    const HICON icon = iconFor(request.type);
    SIZE iconSize{0, 0};
    if (icon) GetIconSize(icon, &iconSize);
    const int textLeft = kMargin + (icon ? iconSize.cx + kIconGap : 0);

    const std::u16string text(request.text);
    // The lower bound of 1 keeps the wrapping width positive on a very narrow desktop. DT_CALCRECT
    // draws nothing: it sets the rectangle's right and bottom to the size of the wrapped text.
    RECT textRect{0, 0, std::max(1, maxClientWidth - textLeft - kMargin), 0};
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &textRect, kTextFormat | DT_CALCRECT);

    // All buttons share the width of the widest label plus 16, but at least 50. A label of 30
    // pixels gives 46 and so 50; one of 40 gives 56. Three buttons of 50 make a row of 3 * 50 + 2
    // * 6 = 162.
    int buttonWidth = kMinButtonWidth;
    for (const Button& b : request.buttons)
        buttonWidth = std::max(buttonWidth, static_cast<int>(textExtent(hdc, b.label).cx) + 16);
    const int buttonHeight = tm.tmHeight + 9;
    const int count = static_cast<int>(request.buttons.size());
    const int rowWidth = count * buttonWidth + (count - 1) * kButtonGap;

    // The caption bar draws in its own bold face, wider than the text's: measured with it, the
    // caption is never cut where the text would fit.
    WCHAR caption[128] = {};
    // The count includes the terminator, so a caption longer than 127 characters is measured by
    // its first 127.
    GetWindowTextW(box, caption, 128);
    const HFONT bold = captionFont();
    SelectObject(hdc, bold);
    const int captionWidth = textExtent(hdc, caption).cx + GetSystemMetrics(SM_CYCAPTION) + 2 * kMargin;
    // A font must not be deleted while it is selected into a DC, so the earlier one goes back
    // first.
    SelectObject(hdc, previous);
    DeleteObject(bold);

    SelectObject(hdc, previous);
    DeleteDC(hdc);

    const int contentHeight = std::max(static_cast<int>(iconSize.cy), static_cast<int>(textRect.bottom));
    // The widest of text, button row and caption decides, up to what the desktop holds. Text of
    // 100 pixels without an icon needs 8 + 100 + 8 = 116, two buttons of 50 need 106 + 16 = 122,
    // so with a short caption the client area is 122 wide.
    const int clientWidth = std::min(
        maxClientWidth, std::max({textLeft + static_cast<int>(textRect.right) + kMargin, rowWidth + 2 * kMargin, captionWidth}));
    const int clientHeight =
        std::min(maxClientHeight, kMargin + contentHeight + kMargin + buttonHeight + kMargin);

    // Counted up from the bottom edge, so the buttons stay inside the box when the height was cut
    // to the desktop. With content of 32 and buttons of 22, the client height is 8 + 32 + 8 + 22 +
    // 8 = 78 and the buttons start at 48.
    const int buttonTop = clientHeight - kMargin - buttonHeight;
    if (icon) {
        const int top = kMargin + (contentHeight - iconSize.cy) / 2;
        const HWND picture = createChild(box, WC_STATICW, u"", SS_ICON, RECT{kMargin, top, kMargin + iconSize.cx, top + iconSize.cy}, IDC_STATIC);
        if (picture) SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
    // The lower of icon and text is centred against the higher. Beside an icon of 32, text of 13
    // starts at 8 + (32 - 13) / 2 = 17. Text too tall for the box ends 4 pixels above the buttons
    // instead of running under them.
    const int textTop = kMargin + (contentHeight - textRect.bottom) / 2;
    const int textBottom = std::min(textTop + static_cast<int>(textRect.bottom), buttonTop - kMargin / 2);
    createChild(box, WC_STATICW, text.c_str(), SS_LEFT | SS_NOPREFIX,
                RECT{textLeft, textTop, std::min(clientWidth - kMargin / 2, textLeft + static_cast<int>(textRect.right)), textBottom},
                IDC_STATIC);

    // The mask's bits shifted down give an index from 0: MB_DEFBUTTON2 is 0x100 and gives 1. An
    // index past the end falls back to the last button, so MB_DEFBUTTON3 in a box of two also
    // gives 1.
    const int defaultIndex = std::min(count - 1, static_cast<int>((request.type & MB_DEFMASK) >> 8));
    HWND defaultButton = nullptr;
    int x = (clientWidth - rowWidth) / 2;
    for (int i = 0; i < count; ++i) {
        const Button& b = request.buttons[static_cast<std::size_t>(i)];
        const HWND button = createChild(box, WC_BUTTONW, b.label,
                                        WS_TABSTOP | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                                        RECT{x, buttonTop, x + buttonWidth, buttonTop + buttonHeight}, b.id);
        if (i == defaultIndex) defaultButton = button;
        x += buttonWidth + kButtonGap;
    }

    const int width = clientWidth + frameWidth;
    const int height = clientHeight + frameHeight;
    // The desktop's own left and top are added because the visible area need not begin at 0, 0. On
    // a desktop 240 wide, a box of 126 starts 57 pixels from its left edge.
    SetWindowPos(box, nullptr, desk.left + ((desk.right - desk.left) - width) / 2,
                 desk.top + ((desk.bottom - desk.top) - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    return defaultButton;
}

INT_PTR boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto* request = reinterpret_cast<Request*>(lParam);
            // Kept in the dialog's own slot so that WM_COMMAND can find the request, which lives
            // on the stack of MessageBoxW for as long as the box runs.
            SetWindowLongPtrW(box, DWLP_USER, lParam);
            if (HWND button = layOut(box, *request)) {
                // Return presses the button the dialog knows as its default, so the number is
                // registered in addition to the button's style and the focus.
                SendMessageW(box, DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID(button)), 0);
                dialogs::focusControl(box, button);
            }
            return FALSE;  // the focus is set
        }
        case WM_COMMAND: {
            const auto* request = reinterpret_cast<const Request*>(GetWindowLongPtrW(box, DWLP_USER));
            // A command that arrives before WM_INITDIALOG has stored the request finds null here.
            if (!request) return TRUE;
            const int id = LOWORD(wParam);
            // Escape and the close box arrive as IDCANCEL too, even where no such button exists,
            // so this number goes through cancelResult: a box with OK alone ends with IDOK.
            if (id == IDCANCEL) {
                if (const int result = cancelResult(*request)) EndDialog(box, result);
                return TRUE;
            }
            // Only a number from the request's own list ends the box; commands from other controls
            // are swallowed.
            for (const Button& b : request->buttons)
                if (b.id == id) EndDialog(box, id);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

}  // namespace

int MessageBoxW(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type) {
    Request request;
    request.text = text ? std::u16string_view(text) : std::u16string_view();
    request.type = type;
    request.buttons = buttonsFor(type);

    // Boxes whose buttons give no way to cancel have no close box.
    const bool closable = cancelResult(request) != 0;
    DialogTemplate box;
    // DS_SETFONT makes the dialog use the face and size set below, which layOut then reads back
    // with WM_GETFONT. No size or position is set here, since layOut works them out.
    box.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | (closable ? WS_SYSMENU : 0);
    box.caption = caption ? std::u16string_view(caption) : std::u16string_view(u"Error");
    box.pointSize = 8;
    box.faceName = u"Tahoma";
    const INT_PTR result = DialogBoxIndirectParamW(nullptr, &box, owner, boxProcedure,
                                                   reinterpret_cast<LPARAM>(&request));
    // Failure to show the dialog comes back as 0 or -1; both become 0, which is no button's
    // number.
    return result > 0 ? static_cast<int>(result) : 0;
}

}  // namespace ce
