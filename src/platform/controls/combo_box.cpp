// The combo box's field: the items, the edit part, the drop-down button, and the messages.
//
// Index: items - edit part - painting and layout - messages - classes.
#include "platform/controls/combo_box.h"

#include <algorithm>
#include <string>

#include "platform/controls/bevel.h"
#include "platform/controls/combo_box_state.h"
#include "platform/controls/combo_list.h"
#include "platform/controls/control_support.h"
#include "platform/controls/edit.h"
#include "platform/text/case_fold.h"

namespace ce::combo {

// The result can be null, so a caller that may run without the combo box's state has to test it,
// as editPartProc does.
ComboBox* comboOf(HWND combo) { return controls::stateOf<ComboBox>(combo); }

// Measures in a memory device context, so no window is needed. The old font is selected back
// before DeleteDC, so that the caller's font is not left selected in a context being deleted.
int fontHeight(HFONT font) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HFONT old = SelectObject(hdc, controls::fontOrDefault(font));
    TEXTMETRICW tm;
    GetTextMetricsW(hdc, &tm);
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return tm.tmHeight;
}

// An itemHeight of 0 means that none was set. The height then follows the font at each call: a
// font 13 pixels high gives rows of 15.
int itemHeightOf(const ComboBox& c) { return c.itemHeight > 0 ? c.itemHeight : fontHeight(c.font) + 2; }

namespace {

using controls::styleOf;

// The upper bound that setItemHeight accepts, for the field as well as for the items.
constexpr int kMaxItemHeight = 255;

// ---- Items --------------------------------------------------------------------------------

std::u16string_view textArg(LPARAM lParam) {
    // A null pointer becomes an empty text. The view borrows the sender's memory, so it has to be
    // copied to outlive the message, as insertItem does.
    const auto* text = reinterpret_cast<const char16_t*>(lParam);
    return text ? std::u16string_view(text) : std::u16string_view();
}

// An index outside 0..count appends, which is how CB_ADDSTRING uses it with -1. Returns the index
// where the item really landed.
LRESULT insertItem(HWND combo, ComboBox& c, int index, std::u16string_view text) {
    if (index < 0 || index > count(c)) index = count(c);
    // The sorted place replaces the index worked out above. upper_bound relies on the items being
    // in folded order already, and puts a new text after those equal to it, so equal texts stay in
    // the order of their arrival.
    if (styleOf(combo) & CBS_SORT) {
        index = static_cast<int>(std::upper_bound(c.items.begin(), c.items.end(), text,
                                                  [](std::u16string_view t, const Item& item) {
                                                      return text::lessFolded(t, item.text);
                                                  }) - c.items.begin());
    }
    c.items.insert(c.items.begin() + index, Item{std::u16string(text), 0});
    // Keeps the selection on the same item: with curSel 2, an insertion at 1 makes it 3. No
    // selection (-1) is below any index here and stays as it is.
    if (c.curSel >= index) ++c.curSel;
    if (c.list) InvalidateRect(c.list, nullptr, TRUE);
    return index;
}

// Searches the items after `after` (-1: all from the first), wrapping round.
LRESULT findItem(const ComboBox& c, WPARAM after, std::u16string_view text, bool exact) {
    const int n = count(c);
    if (n == 0) return CB_ERR;
    // The cast through LONG brings a -1 packed in the unsigned WPARAM back as -1. Anything out of
    // range also starts from the top.
    int start = static_cast<int>(static_cast<LONG>(after));
    if (start < -1 || start >= n) start = -1;
    // The item at start is tried last: with 3 items and start 1 the order is 2, 0, 1, and with
    // start -1 it is 0, 1, 2.
    for (int k = 1; k <= n; ++k) {
        const int i = (start + k) % n;
        const std::u16string_view item = c.items[i].text;
        // Without exact, a match on the beginning of the item is enough. The length is tested
        // first, so that an item shorter than the text is not taken for a match.
        const bool match = exact ? text::equalFolded(item, text)
                                 : item.size() >= text.size() && text::equalFolded(item.substr(0, text.size()), text);
        if (match) return i;
    }
    return CB_ERR;
}

// ---- Edit part ----------------------------------------------------------------------------

void setEditText(ComboBox& c, std::u16string_view text) {
    if (!c.edit) return;
    // The copy gives SetWindowTextW the terminating zero that a view does not promise, and keeps
    // the text apart from the item it may have come from.
    const std::u16string copy(text);
    // The edit control reports the change while SetWindowTextW is still running. The flag makes
    // fromEdit drop those reports, so the parent does not take text set here for typing.
    c.settingText = true;
    SetWindowTextW(c.edit, copy.c_str());
    c.settingText = false;
    SendMessageW(c.edit, EM_SETSEL, 0, -1);
}

std::u16string editText(const ComboBox& c) { return c.edit ? controls::windowText(c.edit) : std::u16string(); }

// An index out of range, -1 included, clears the selection and the edit part and returns CB_ERR,
// even when clearing was what the caller wanted. The parent is not told; choose does that.
LRESULT setCurSel(ComboBox& c, WPARAM wParam) {
    const int index = static_cast<int>(static_cast<LONG>(wParam));
    if (index < 0 || index >= count(c)) {
        c.curSel = -1;
        setEditText(c, u"");
        return CB_ERR;
    }
    c.curSel = index;
    c.hot = index;
    setEditText(c, c.items[index].text);
    if (c.list) InvalidateRect(c.list, nullptr, TRUE);
    return index;
}

// Up and down in the edit part step through the items. The step starts at the item the edit
// part shows, when it shows one, else at the selection.
void step(HWND combo, ComboBox& c, int delta) {
    if (count(c) == 0) return;
    // The text is looked up first because typing and WM_SETTEXT change the edit part without
    // touching curSel.
    const LRESULT shown = findItem(c, static_cast<WPARAM>(-1), editText(c), true);
    const int from = shown != CB_ERR ? static_cast<int>(shown) : c.curSel;
    // With nothing to start from, either direction goes to item 0. Otherwise the ends hold: with 5
    // items, down from 4 clamps 5 back to 4, and the parent gets no CBN_SELCHANGE.
    const int to = from < 0 ? 0 : std::clamp(from + delta, 0, count(c) - 1);
    if (to == from) return;
    choose(combo, c, to);
    ensureVisible(combo, c, to);
}

// One procedure is shared by the edit parts of all combo boxes, since they are of the same class.
// It is null until createEdit has made the first one; the reference lets createEdit fill it in.
WNDPROC& originalEditProc() {
    static WNDPROC proc = nullptr;
    return proc;
}

// The edit part's procedure in front of the edit control's: it takes the rocker for the
// combo box, and while the list is open every key (a dialog then leaves Return and Escape
// to it), with the character of the key that closed it.
LRESULT editPartProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND combo = GetParent(edit);
    ComboBox* c = comboOf(combo);
    if (!c) return CallWindowProcW(originalEditProc(), edit, message, wParam, lParam);
    switch (message) {
        case WM_GETDLGCODE: {
            LRESULT code = CallWindowProcW(originalEditProc(), edit, message, wParam, lParam);
            const auto* msg = reinterpret_cast<const MSG*>(lParam);
            // The list is already closed when the character of the closing key arrives, so c->list
            // alone would let the dialog have it. The MSG pointer may be null when the code is
            // asked for without a message.
            const bool eaten = msg && msg->message == WM_CHAR && c->eatChar && msg->wParam == c->eatChar;
            if (c->list || eaten) code |= DLGC_WANTALLKEYS;
            return code;
        }
        case WM_KEYDOWN:
            // Cleared before anything else, so that a character still waiting from an earlier key
            // cannot swallow one typed later.
            c->eatChar = 0;
            // The list has first call on the key; up and down reach step when listKey has not
            // taken them.
            if (listKey(combo, *c, wParam)) return 0;
            if (wParam == VK_UP || wParam == VK_DOWN) {
                step(combo, *c, wParam == VK_UP ? -1 : 1);
                return 0;
            }
            break;
        case WM_CHAR:
            // Swallows the character once; the next one of the same kind goes through to the edit
            // control.
            if (c->eatChar && wParam == c->eatChar) {
                c->eatChar = 0;
                return 0;
            }
            break;
        default: break;
    }
    return CallWindowProcW(originalEditProc(), edit, message, wParam, lParam);
}

// Makes the edit part with the combo box's own control id and the edit styles matching its CBS_
// styles. The 1 x 1 size is provisional: layout sets the real one.
void createEdit(HWND combo, ComboBox& c) {
    const DWORD style = styleOf(combo);
    DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_LEFT;
    if (style & CBS_AUTOHSCROLL) editStyle |= ES_AUTOHSCROLL;
    if (style & CBS_UPPERCASE) editStyle |= ES_UPPERCASE;
    if (style & CBS_LOWERCASE) editStyle |= ES_LOWERCASE;
    if (style & WS_DISABLED) editStyle |= WS_DISABLED;
    registerEditClass();
    const auto id = static_cast<std::uintptr_t>(GetDlgCtrlID(combo));
    // c.edit is still null while the window is being created, so a WM_COMMAND sent during that
    // time fails the comparison in comboWindowMessage and is ignored.
    c.edit = CreateWindowExW(0, WC_EDITW, u"", editStyle, 0, 0, 1, 1, combo, reinterpret_cast<HMENU>(id),
                             nullptr, nullptr);
    if (!c.edit) return;
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(c.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&editPartProc)));
    // Stored the first time and kept, as later edit parts have the same procedure beneath
    // editPartProc.
    if (!originalEditProc()) originalEditProc() = previous;
}

// ---- Painting and layout --------------------------------------------------------

RECT buttonRect(HWND combo) {
    RECT client;
    GetClientRect(combo, &client);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    // Lies inside the one-pixel frame: a client area of 100 x 20 with a 13-pixel scroll bar width
    // gives left 86, top 1, right 99, bottom 19. In a very narrow box the left edge stops at 1, so
    // the frame is not covered.
    return RECT{std::max(1, static_cast<int>(client.right) - 1 - width), 1, client.right - 1, client.bottom - 1};
}

void layout(HWND combo, ComboBox& c) {
    if (!c.edit) return;
    RECT client;
    GetClientRect(combo, &client);
    const RECT button = buttonRect(combo);
    // The edit part runs from the frame up to the button: with the button's left edge at 86 it is
    // 85 wide and ends exactly there. The max calls keep a tiny box from giving negative sizes.
    MoveWindow(c.edit, 1, 1, std::max(0, static_cast<int>(button.left) - 1), std::max(0, static_cast<int>(client.bottom) - 2),
               TRUE);
}

// The edit part's height: that of a standard field of 12 dialog units in the font (the cell
// height is the vertical base unit), truncated as dialog units are, so that the box lines
// up with the edit fields beside it.
int fieldHeightFor(const ComboBox& c) { return 12 * fontHeight(c.font) / 8; }

// Holds the window at the field's height whatever size it is given. A box created 120 high with a
// field of 19 keeps 120 as droppedHeight and shrinks to 19.
void fitHeight(HWND combo, ComboBox& c) {
    RECT window;
    GetWindowRect(combo, &window);
    const int height = window.bottom - window.top;
    // Zero means not worked out yet; WM_SETFONT and CB_SETITEMHEIGHT set it directly.
    if (c.fieldHeight == 0) c.fieldHeight = fieldHeightFor(c);
    if (height != c.fieldHeight) {
        // Any other height is the room for the edit part and the open list together.
        if (height > c.fieldHeight) c.droppedHeight = height;
        // The resize brings another WM_SIZE, and so a second call here that finds the height right
        // and does the layout; hence the return without one.
        SetWindowPos(combo, nullptr, 0, 0, window.right - window.left, c.fieldHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    layout(combo, c);
}

void paintCombo(HWND combo, const ComboBox& c) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(combo, &ps);
    RECT client;
    GetClientRect(combo, &client);
    const bool enabled = IsWindowEnabled(combo) != FALSE;
    // The frame and the button are all there is to draw: the edit part paints itself and fills the
    // space between them, which is why WM_ERASEBKGND can report the background as done.
    controls::drawFrame(hdc, client, GetSysColor(COLOR_WINDOWFRAME));
    bevel::arrowButton(hdc, buttonRect(combo), bevel::Arrow::Down, enabled, c.buttonDown);
    EndPaint(combo, &ps);
}

void comboDown(HWND combo, ComboBox& c, int x, int y) {
    if (c.edit) SetFocus(c.edit);
    // SetFocus sends notifications to the parent, which may destroy the combo box in its answer,
    // so the window is tested before it is used again. A press beside the button just moves the
    // focus.
    if (!IsWindow(combo) || !inside(buttonRect(combo), x, y)) return;
    if (c.list) {
        closeList(combo, c);
        return;
    }
    // Set before openList so that the button counts as pressed while the list opens, and taken
    // back if no list came of it.
    c.buttonDown = true;
    openList(combo, c);
    if (c.list) {
        c.openingPress = true;
    } else {
        c.buttonDown = false;
    }
    InvalidateRect(combo, nullptr, TRUE);
}

// ---- Messages -----------------------------------------------------------------------------

LRESULT fromEdit(HWND combo, ComboBox& c, WPARAM wParam) {
    switch (HIWORD(wParam)) {
        case EN_CHANGE:
            if (!c.settingText) controls::notifyParent(combo, CBN_EDITCHANGE);
            break;
        case EN_UPDATE:
            if (!c.settingText) controls::notifyParent(combo, CBN_EDITUPDATE);
            break;
        case EN_SETFOCUS: controls::notifyParent(combo, CBN_SETFOCUS); break;
        case EN_KILLFOCUS:
            // Closed first, so that the parent hears CBN_KILLFOCUS with the list already gone.
            closeList(combo, c);
            controls::notifyParent(combo, CBN_KILLFOCUS);
            break;
        default: break;
    }
    return 0;
}

// The buffer must hold the length from CB_GETLBTEXTLEN plus one for the terminating zero, which
// the returned length leaves out. An index of -1 is huge as a WPARAM and fails the range test.
LRESULT getLbText(const ComboBox& c, WPARAM index, LPARAM buffer) {
    if (index >= c.items.size() || !buffer) return CB_ERR;
    const std::u16string& text = c.items[index].text;
    auto* out = reinterpret_cast<char16_t*>(buffer);
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = u'\0';
    return static_cast<LRESULT>(text.size());
}

LRESULT setItemHeight(HWND combo, ComboBox& c, WPARAM which, LPARAM height) {
    if (height <= 0 || height > kMaxItemHeight) return CB_ERR;
    // -1 means the field, which is resized at once. Any other value sets the one height that all
    // items share.
    if (static_cast<LONG>(which) == -1) {
        c.fieldHeight = static_cast<int>(height);
        fitHeight(combo, c);
    } else {
        c.itemHeight = static_cast<int>(height);
        if (c.list) InvalidateRect(c.list, nullptr, TRUE);
    }
    return CB_OKAY;
}

LRESULT comboMessage(HWND combo, ComboBox& c, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case CB_ADDSTRING: return insertItem(combo, c, -1, textArg(lParam));
        case CB_INSERTSTRING: return insertItem(combo, c, static_cast<int>(static_cast<LONG>(wParam)), textArg(lParam));
        case CB_DELETESTRING:
            if (wParam >= c.items.size()) return CB_ERR;
            c.items.erase(c.items.begin() + static_cast<std::ptrdiff_t>(wParam));
            // Deleting the selected item leaves no selection; deleting one before it moves the
            // selection down with its item, so curSel 3 becomes 2 when item 1 goes.
            if (c.curSel == static_cast<int>(wParam)) c.curSel = -1;
            else if (c.curSel > static_cast<int>(wParam)) --c.curSel;
            if (c.list) InvalidateRect(c.list, nullptr, TRUE);
            return count(c);
        case CB_RESETCONTENT:
            // The list closes before the items go, so that it is not open over an emptied set.
            closeList(combo, c);
            c.items.clear();
            c.curSel = -1;
            setEditText(c, u"");
            return CB_OKAY;
        case CB_GETCOUNT: return count(c);
        case CB_GETCURSEL: return c.curSel;
        case CB_SETCURSEL: return setCurSel(c, wParam);
        case CB_GETLBTEXT: return getLbText(c, wParam, lParam);
        case CB_GETLBTEXTLEN: return wParam < c.items.size() ? static_cast<LRESULT>(c.items[wParam].text.size()) : CB_ERR;
        case CB_FINDSTRINGEXACT: return findItem(c, wParam, textArg(lParam), true);
        case CB_FINDSTRING: return findItem(c, wParam, textArg(lParam), false);
        case CB_SELECTSTRING: {
            const LRESULT found = findItem(c, wParam, textArg(lParam), false);
            // A miss leaves the selection and the text as they were, whereas passing CB_ERR on to
            // setCurSel would clear both.
            return found == CB_ERR ? CB_ERR : setCurSel(c, static_cast<WPARAM>(found));
        }
        case CB_GETITEMDATA: return wParam < c.items.size() ? c.items[wParam].data : CB_ERR;
        case CB_SETITEMDATA:
            if (wParam >= c.items.size()) return CB_ERR;
            c.items[wParam].data = lParam;
            return TRUE;
        case CB_SETITEMHEIGHT: return setItemHeight(combo, c, wParam, lParam);
        case CB_GETITEMHEIGHT: return static_cast<LONG>(wParam) == -1 ? c.fieldHeight : itemHeightOf(c);
        case CB_SHOWDROPDOWN:
            if (wParam) openList(combo, c);
            else closeList(combo, c);
            return TRUE;
        case CB_GETDROPPEDSTATE: return c.list ? TRUE : FALSE;
        case CB_GETDROPPEDCONTROLRECT: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            if (!rect) return CB_ERR;
            GetWindowRect(combo, rect);
            // Gives the closed box's top with the full height below it: top 50 and droppedHeight
            // 120 make bottom 170. The max keeps the rectangle at least as high as the field.
            rect->bottom = rect->top + std::max(c.droppedHeight, c.fieldHeight);
            return TRUE;
        }
        case CB_LIMITTEXT: return c.edit ? SendMessageW(c.edit, EM_LIMITTEXT, wParam, 0) : FALSE;
        case CB_GETEDITSEL: return c.edit ? SendMessageW(c.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
        case CB_SETEDITSEL:
            if (!c.edit) return CB_ERR;
            // The start is in the low word and the end in the high word. Going through short turns
            // 0xFFFF into -1, so 0xFFFF0000 becomes 0 and -1, which selects the whole text.
            SendMessageW(c.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                         static_cast<short>(HIWORD(lParam)));
            return TRUE;
        default: return DefWindowProcW(combo, message, wParam, lParam);
    }
}

LRESULT comboWindowMessage(HWND combo, ComboBox& c, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            // The height asked for at creation is the room for field and list together; it is
            // noted before fitHeight shrinks the window.
            c.droppedHeight = cs ? cs->cy : 0;
            createEdit(combo, c);
            // Returning -1 makes the creation of the combo box fail when there is no edit part.
            return c.edit ? 0 : -1;
        }
        case WM_NCDESTROY:
            destroyList(c);
            return DefWindowProcW(combo, message, wParam, lParam);
        case WM_SIZE: fitHeight(combo, c); return 0;
        case WM_PAINT: paintCombo(combo, c); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SETFONT:
            c.font = reinterpret_cast<HFONT>(wParam);
            if (c.edit) SendMessageW(c.edit, WM_SETFONT, wParam, lParam);
            // The new font's height replaces any field height set before, and fitHeight then
            // applies it to the window.
            c.fieldHeight = fieldHeightFor(c);
            fitHeight(combo, c);
            return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(c.font);
        case WM_SETTEXT: {
            if (!c.edit) return FALSE;
            // Guarded as in setEditText, but curSel stays and the text is not selected.
            c.settingText = true;
            const LRESULT done = SendMessageW(c.edit, WM_SETTEXT, wParam, lParam);
            c.settingText = false;
            return done;
        }
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH: return c.edit ? SendMessageW(c.edit, message, wParam, lParam) : 0;
        case WM_SETFOCUS:
            if (c.edit) {
                // The combo box does not keep the focus itself; the parent learns of it through
                // the edit part's EN_SETFOCUS.
                SetFocus(c.edit);
                SendMessageW(c.edit, EM_SETSEL, 0, -1);
            }
            return 0;
        case WM_ENABLE:
            // A disabled box must not keep an open list. The repaint below turns the arrow grey or
            // back.
            if (!wParam) closeList(combo, c);
            if (c.edit) EnableWindow(c.edit, static_cast<BOOL>(wParam));
            InvalidateRect(combo, nullptr, TRUE);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: comboDown(combo, c, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_COMMAND:
            // The second test matters when lParam is 0, as from a menu: it would equal a null
            // c.edit.
            if (reinterpret_cast<HWND>(lParam) == c.edit && c.edit) return fromEdit(combo, c, wParam);
            return 0;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            // The edit part's colours are the combo box's parent's to choose.
            return SendMessageW(GetParent(combo), message, wParam, lParam);
        default: break;
    }
    return comboMessage(combo, c, message, wParam, lParam);
}

}  // namespace

// The selection and the edit text are in place before the parent is told, so a handler that asks
// for CB_GETCURSEL gets the new index.
void choose(HWND combo, ComboBox& c, int index) {
    setCurSel(c, static_cast<WPARAM>(index));
    controls::notifyParent(combo, CBN_SELCHANGE);
}

}  // namespace ce::combo

namespace ce {

// ---- Classes ------------------------------------------------------------------------------

bool registerComboBoxClass() {
    registerEditClass();
    // CS_DBLCLKS makes the second of two quick presses arrive as WM_LBUTTONDBLCLK, which
    // comboWindowMessage treats like a first press, so quick taps on the button go on opening and
    // closing the list.
    return combo::registerListClass() &&
           controls::registerControlClass(WC_COMBOBOXW,
                                          controls::controlProc<combo::ComboBox, combo::comboWindowMessage>,
                                          CS_DBLCLKS);
}

}  // namespace ce
