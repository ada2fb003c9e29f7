// The single-line edit control.
//
// Index: state - measuring - layout and scrolling - editing - painting - stylus and keys -
// the window procedure.
//
// The text sits between margins of kMargin pixels, centred vertically. The caret is a
// 1-pixel line in the text colour in front of the character at the caret position, clear of
// the first character's glyph. The
// selection runs from the anchor to the caret; typing replaces it.
#include "platform/controls/edit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/control_support.h"

namespace ce {
namespace {

constexpr int kMargin = 3;

// ---- State -------------------------------------------------------------------------------

struct EditState {
    std::u16string text;
    int anchor = 0;  // selection start as set; equals caret when nothing is selected
    int caret = 0;
    int limit = kEditDefaultLimit;
    int scroll = 0;  // pixels of text scrolled out at the left (ES_AUTOHSCROLL)
    HFONT font = nullptr;
    bool focused = false;
    bool created = false;  // EN_CHANGE only once WM_CREATE has run
    bool tracking = false;  // the stylus is selecting
};

using controls::styleOf;

int selectionStart(const EditState& s) { return std::min(s.anchor, s.caret); }
int selectionEnd(const EditState& s) { return std::max(s.anchor, s.caret); }

// What is shown: the text, or stars for ES_PASSWORD.
std::u16string shownText(HWND hwnd, const EditState& s) {
    if (styleOf(hwnd) & ES_PASSWORD) return std::u16string(s.text.size(), u'*');
    return s.text;
}

// ---- Measuring ---------------------------------------------------------------------------

// A memory context with the field's font, for measuring whether or not the field is shown.
class Measure {
public:
    explicit Measure(const EditState& s) : hdc_(CreateCompatibleDC(nullptr)) {
        previous_ = SelectObject(hdc_, controls::fontOrDefault(s.font));
    }
    ~Measure() {
        SelectObject(hdc_, previous_);
        DeleteDC(hdc_);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    int width(const std::u16string& text, int count) const {
        if (count <= 0) return 0;
        SIZE size{0, 0};
        GetTextExtentPoint32W(hdc_, text.c_str(), count, &size);
        return size.cx;
    }
    int lineHeight() const {
        TEXTMETRICW tm;
        GetTextMetricsW(hdc_, &tm);
        return tm.tmHeight;
    }
    // The pixel offset of the end of each character.
    std::vector<int> ends(const std::u16string& text) const {
        std::vector<int> partial(text.size(), 0);
        if (!text.empty()) {
            SIZE size{0, 0};
            GetTextExtentExPointW(hdc_, text.c_str(), static_cast<int>(text.size()), 0, nullptr,
                                  partial.data(), &size);
        }
        return partial;
    }

private:
    HDC hdc_;
    HFONT previous_ = nullptr;
};

// ---- Layout and scrolling ----------------------------------------------------------------

RECT clientOf(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
}

// Room for text between the margins, keeping one pixel for the caret after the last
// character.
int roomFor(HWND hwnd) {
    const RECT c = clientOf(hwnd);
    return std::max(0, static_cast<int>(c.right - c.left) - 2 * kMargin - 1);
}

// The x of the text's first pixel.
int textOrigin(HWND hwnd, const EditState& s, int textWidth) {
    const DWORD style = styleOf(hwnd);
    const int room = roomFor(hwnd);
    if (textWidth > room) return kMargin - s.scroll;
    switch (style & (ES_CENTER | ES_RIGHT)) {
        case ES_RIGHT: return kMargin + room - textWidth;
        case ES_CENTER: return kMargin + (room - textWidth) / 2;
        default: return kMargin;
    }
}

// Keeps the caret within the margins when the text is wider than the field.
void scrollToCaret(HWND hwnd, EditState& s) {
    const Measure m(s);
    const std::u16string shown = shownText(hwnd, s);
    const int textWidth = m.width(shown, static_cast<int>(shown.size()));
    const int room = roomFor(hwnd);
    if (textWidth <= room) {
        s.scroll = 0;
        return;
    }
    const int caretX = m.width(shown, s.caret);
    if (caretX - s.scroll > room) s.scroll = caretX - room;
    if (caretX - s.scroll < 0) s.scroll = caretX;
    s.scroll = std::clamp(s.scroll, 0, textWidth - room);
}

// The caret position nearest to client x.
int positionAt(HWND hwnd, const EditState& s, int x) {
    const Measure m(s);
    const std::u16string shown = shownText(hwnd, s);
    const std::vector<int> ends = m.ends(shown);
    const int origin = textOrigin(hwnd, s, ends.empty() ? 0 : ends.back());
    int previousEnd = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const int middle = origin + (previousEnd + ends[i]) / 2;
        if (x < middle) return static_cast<int>(i);
        previousEnd = ends[i];
    }
    return static_cast<int>(shown.size());
}

// ---- Editing -----------------------------------------------------------------------------

void changed(HWND hwnd, EditState& s) {
    scrollToCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (!s.created) return;
    controls::notifyParent(hwnd, EN_UPDATE);
    if (!IsWindow(hwnd)) return;
    controls::notifyParent(hwnd, EN_CHANGE);
}

void moveCaret(HWND hwnd, EditState& s, int position, bool extend) {
    s.caret = std::clamp(position, 0, static_cast<int>(s.text.size()));
    if (!extend) s.anchor = s.caret;
    scrollToCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
}

char16_t applyCase(DWORD style, char16_t c) {
    if ((style & ES_UPPERCASE) && c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    if ((style & ES_LOWERCASE) && c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    return c;
}

// Whether text fits the field: always with ES_AUTOHSCROLL, else when it is no wider.
bool fitsWidth(HWND hwnd, const EditState& s, const std::u16string& text) {
    if (styleOf(hwnd) & ES_AUTOHSCROLL) return true;
    const Measure m(s);
    const std::u16string shown = (styleOf(hwnd) & ES_PASSWORD) ? std::u16string(text.size(), u'*') : text;
    return m.width(shown, static_cast<int>(shown.size())) <= roomFor(hwnd);
}

// Replaces the selection with as much of insert as the limit and the width allow.
// Returns false when some of it was refused. Sends nothing.
bool replaceSelection(HWND hwnd, EditState& s, std::u16string_view insert, bool& modified) {
    const int start = selectionStart(s);
    const int end = selectionEnd(s);
    std::u16string next = s.text.substr(0, static_cast<std::size_t>(start));
    const std::u16string tail = s.text.substr(static_cast<std::size_t>(end));
    const DWORD style = styleOf(hwnd);
    bool refused = false;
    int inserted = 0;
    for (const char16_t c : insert) {
        if (static_cast<int>(next.size() + tail.size()) >= s.limit) {
            refused = true;
            break;
        }
        std::u16string trial = next;
        trial.push_back(applyCase(style, c));
        if (!fitsWidth(hwnd, s, trial + tail)) {
            refused = true;
            break;
        }
        next = std::move(trial);
        ++inserted;
    }
    modified = inserted > 0 || start != end;
    if (modified) {
        s.text = next + tail;
        s.caret = s.anchor = static_cast<int>(next.size());
    }
    return !refused;
}

void typeCharacter(HWND hwnd, EditState& s, char16_t c) {
    if (styleOf(hwnd) & ES_READONLY) {
        MessageBeep(0);
        return;
    }
    if ((styleOf(hwnd) & ES_NUMBER) && (c < u'0' || c > u'9')) {
        MessageBeep(0);
        return;
    }
    bool modified = false;
    const bool complete = replaceSelection(hwnd, s, std::u16string_view(&c, 1), modified);
    if (!complete) {
        MessageBeep(0);
        if (!modified) {
            controls::notifyParent(hwnd, EN_MAXTEXT);
            return;
        }
    }
    if (modified) changed(hwnd, s);
}

// Removes the selection, or the character before (backward) or after the caret.
void erase(HWND hwnd, EditState& s, bool backward) {
    if (styleOf(hwnd) & ES_READONLY) return;
    int start = selectionStart(s);
    int end = selectionEnd(s);
    if (start == end) {
        if (backward && start > 0) --start;
        if (!backward && end < static_cast<int>(s.text.size())) ++end;
    }
    if (start == end) return;
    s.text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    s.caret = s.anchor = start;
    changed(hwnd, s);
}

void setText(HWND hwnd, EditState& s, const char16_t* text) {
    s.text = text ? std::u16string(text) : std::u16string();
    s.caret = s.anchor = 0;
    s.scroll = 0;
    changed(hwnd, s);
}

// ---- Painting ----------------------------------------------------------------------------

void paint(HWND hwnd, EditState& s) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return;
    const RECT client = clientOf(hwnd);
    const DWORD style = styleOf(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // As on the device, a field that cannot be typed into asks like a label does.
    const bool asStatic = !enabled || (style & ES_READONLY);
    const HBRUSH brush = controls::askParentForColors(
        hwnd, hdc, asStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, GetSysColor(COLOR_WINDOWTEXT),
        GetSysColor(COLOR_WINDOW), GetSysColorBrush(COLOR_WINDOW));
    FillRect(hdc, &client, brush);
    if (!enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));

    const HFONT previous = SelectObject(hdc, controls::fontOrDefault(s.font));
    TEXTMETRICW tm;
    GetTextMetricsW(hdc, &tm);
    const std::u16string shown = shownText(hwnd, s);
    SIZE extent{0, 0};
    if (!shown.empty()) GetTextExtentPoint32W(hdc, shown.c_str(), static_cast<int>(shown.size()), &extent);
    const int x = textOrigin(hwnd, s, extent.cx);
    const int y = (static_cast<int>(client.bottom - client.top) - tm.tmHeight) / 2;

    IntersectClipRect(hdc, client.left, client.top, client.right, client.bottom);
    const int count = static_cast<int>(shown.size());
    TextOutW(hdc, x, y, shown.c_str(), count);

    const int selStart = selectionStart(s);
    const int selEnd = selectionEnd(s);
    auto offsetOf = [&](int n) {
        SIZE sz{0, 0};
        if (n > 0) GetTextExtentPoint32W(hdc, shown.c_str(), n, &sz);
        return static_cast<int>(sz.cx);
    };
    if (selStart != selEnd && (s.focused || (style & ES_NOHIDESEL))) {
        const int left = x + offsetOf(selStart);
        const COLORREF text = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        const COLORREF back = SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
        const int mode = SetBkMode(hdc, OPAQUE);
        TextOutW(hdc, left, y, shown.c_str() + selStart, selEnd - selStart);
        SetBkMode(hdc, mode);
        SetBkColor(hdc, back);
        SetTextColor(hdc, text);
    }
    if (s.focused) {
        // In front of the first character the caret stands two pixels out, in the margin: a
        // glyph may start at its cell's first column, and a caret touching it reads as another
        // letter ("99" as "þ9"). After the last character, the glyph's own spacing keeps it clear.
        const int caretX = x + offsetOf(s.caret) - (s.caret == 0 ? 2 : 0);
        const RECT caret{caretX, y, caretX + 1, y + tm.tmHeight};
        controls::fillSolid(hdc, caret, GetTextColor(hdc));
    }
    SelectObject(hdc, previous);
    EndPaint(hwnd, &ps);
}

// ---- Stylus and keys ---------------------------------------------------------------------

bool shiftDown() { return (GetKeyState(static_cast<int>(VK_SHIFT)) & 0x8000) != 0; }

void keyDown(HWND hwnd, EditState& s, WPARAM key) {
    const bool extend = shiftDown();
    switch (key) {
        case VK_LEFT:
            if (!extend && s.anchor != s.caret) moveCaret(hwnd, s, selectionStart(s), false);
            else moveCaret(hwnd, s, s.caret - 1, extend);
            break;
        case VK_RIGHT:
            if (!extend && s.anchor != s.caret) moveCaret(hwnd, s, selectionEnd(s), false);
            else moveCaret(hwnd, s, s.caret + 1, extend);
            break;
        case VK_HOME: moveCaret(hwnd, s, 0, extend); break;
        case VK_END: moveCaret(hwnd, s, static_cast<int>(s.text.size()), extend); break;
        case VK_DELETE: erase(hwnd, s, false); break;
        default: break;
    }
}

void character(HWND hwnd, EditState& s, WPARAM c) {
    if (c == VK_BACK) {
        erase(hwnd, s, true);
        return;
    }
    // Return, Escape, Tab and the other control characters belong to the dialog.
    if (c < 0x20 || c > 0xFFFF) return;
    typeCharacter(hwnd, s, static_cast<char16_t>(c));
}

LRESULT getText(const EditState& s, WPARAM capacity, LPARAM buffer) {
    auto* out = reinterpret_cast<char16_t*>(buffer);
    if (!out || capacity == 0) return 0;
    const std::size_t n = std::min(s.text.size(), static_cast<std::size_t>(capacity) - 1);
    std::copy_n(s.text.data(), n, out);
    out[n] = u'\0';
    return static_cast<LRESULT>(n);
}

void setSelection(HWND hwnd, EditState& s, WPARAM wParam, LPARAM lParam) {
    const int length = static_cast<int>(s.text.size());
    const int start = static_cast<int>(static_cast<LONG>(wParam));
    const int end = static_cast<int>(static_cast<LONG>(lParam));
    if (start == -1) {
        s.anchor = s.caret;  // nothing selected; the caret stays
    } else {
        s.anchor = std::clamp(start, 0, length);
        s.caret = end < 0 ? length : std::min(end, length);
    }
    scrollToCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT getSelection(const EditState& s, WPARAM wParam, LPARAM lParam) {
    const auto start = static_cast<DWORD>(selectionStart(s));
    const auto end = static_cast<DWORD>(selectionEnd(s));
    if (auto* p = reinterpret_cast<DWORD*>(wParam)) *p = start;
    if (auto* p = reinterpret_cast<DWORD*>(lParam)) *p = end;
    return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
}

// ---- The window procedure ----------------------------------------------------------------

LRESULT editMessage(HWND hwnd, EditState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: {
            const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            if (cs && cs->lpszName) s.text = cs->lpszName;
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        case WM_CREATE:
            s.created = true;
            return 0;
        case WM_PAINT: paint(hwnd, s); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SETFONT:
            s.font = reinterpret_cast<HFONT>(wParam);
            scrollToCaret(hwnd, s);
            if (LOWORD(static_cast<std::uintptr_t>(lParam))) InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
        case WM_SIZE:
            scrollToCaret(hwnd, s);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
        case WM_SETTEXT: setText(hwnd, s, reinterpret_cast<const char16_t*>(lParam)); return TRUE;
        case WM_GETTEXT: return getText(s, wParam, lParam);
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s.text.size());
        case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_SETFOCUS:
            // As on the device, a field that takes the focus has its whole text selected, so
            // that typing replaces it; a tap then places the caret where it fell.
            s.focused = true;
            s.anchor = 0;
            s.caret = static_cast<int>(s.text.size());
            scrollToCaret(hwnd, s);
            InvalidateRect(hwnd, nullptr, FALSE);
            controls::notifyParent(hwnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            s.focused = false;
            s.tracking = false;
            InvalidateRect(hwnd, nullptr, FALSE);
            controls::notifyParent(hwnd, EN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetFocus(hwnd);
            if (!IsWindow(hwnd) || GetFocus() != hwnd) return 0;
            moveCaret(hwnd, s, positionAt(hwnd, s, GET_X_LPARAM(lParam)), shiftDown());
            s.tracking = true;
            SetCapture(hwnd);
            return 0;
        case WM_MOUSEMOVE:
            if (s.tracking) moveCaret(hwnd, s, positionAt(hwnd, s, GET_X_LPARAM(lParam)), true);
            return 0;
        case WM_LBUTTONUP:
            if (s.tracking) {
                s.tracking = false;
                ReleaseCapture();
            }
            return 0;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != hwnd) s.tracking = false;
            return 0;
        case WM_KEYDOWN: keyDown(hwnd, s, wParam); return 0;
        case WM_CHAR: character(hwnd, s, wParam); return 0;
        case WM_CLEAR: erase(hwnd, s, false); return 0;
        case EM_GETSEL: return getSelection(s, wParam, lParam);
        case EM_SETSEL: setSelection(hwnd, s, wParam, lParam); return 0;
        case EM_REPLACESEL: {
            const auto* text = reinterpret_cast<const char16_t*>(lParam);
            bool modified = false;
            replaceSelection(hwnd, s, text ? std::u16string_view(text) : std::u16string_view(), modified);
            if (modified) changed(hwnd, s);
            return 0;
        }
        case EM_LIMITTEXT:
            s.limit = wParam == 0 || wParam > static_cast<WPARAM>(kEditLargestLimit)
                          ? kEditLargestLimit
                          : static_cast<int>(wParam);
            return 0;
        case EM_GETLIMITTEXT: return s.limit;
        case EM_SETREADONLY: {
            const DWORD style = styleOf(hwnd);
            SetWindowLongW(hwnd, GWL_STYLE,
                           static_cast<LONG>(wParam ? (style | ES_READONLY) : (style & ~ES_READONLY)));
            InvalidateRect(hwnd, nullptr, FALSE);
            return TRUE;
        }
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

BOOL registerEditClass() {
    return controls::registerControlClass(WC_EDITW, controls::controlProc<EditState, editMessage>) ? TRUE : FALSE;
}

}  // namespace ce
