// The combo box and its drop-down list.
//
// Index: state - items - edit part - list geometry - list painting - list stylus -
// opening and closing - combo box painting and layout - messages - classes.
//
// The list is a pop-up window made when it opens and destroyed when it closes; everything
// it shows lives in the combo box's state, so closing it from inside its own procedure
// loses nothing. While open it holds the stylus capture: a tap outside it closes it.
#include "platform/controls/combo_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/bevel.h"
#include "platform/controls/control_support.h"
#include "platform/controls/edit.h"

namespace ce {

namespace {

// ---- State --------------------------------------------------------------------------------

constexpr WCHAR kListClass[] = u"ComboLBox";
constexpr int kTextMargin = 3;
constexpr int kMaxItemHeight = 255;

struct Item {
    std::u16string text;
    LPARAM data = 0;
};

enum class ListPress { None, Items, ScrollUp, ScrollDown, Thumb };

struct ComboBox {
    std::vector<Item> items;
    int curSel = -1;
    HWND edit = nullptr;
    HWND list = nullptr;
    HFONT font = nullptr;
    int fieldHeight = 0;     // 0 until measured
    int itemHeight = 0;      // 0: from the font
    int droppedHeight = 0;   // the height the combo box was created with: edit part and list
    bool settingText = false;  // the edit part's EN_CHANGE comes from us, not from typing
    bool buttonDown = false;
    // The open list.
    int top = 0;             // first item shown
    int hot = -1;            // item under the stylus or the selection
    bool openingPress = false;  // the stylus that opened the list is still down
    ListPress press = ListPress::None;
    int thumbGrab = 0;       // stylus y minus the thumb's top when a thumb drag began
};

ComboBox* comboOf(HWND combo) { return controls::stateOf<ComboBox>(combo); }

DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

int count(const ComboBox& c) { return static_cast<int>(c.items.size()); }

// ---- Items --------------------------------------------------------------------------------

// Letter case folded for the Latin letters of code page 1252.
char16_t fold(char16_t ch) {
    if (ch >= u'A' && ch <= u'Z') return static_cast<char16_t>(ch + 32);
    if (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) return static_cast<char16_t>(ch + 32);
    return ch;
}

bool equalFolded(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

bool lessFolded(std::u16string_view a, std::u16string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char16_t x, char16_t y) { return fold(x) < fold(y); });
}

std::u16string_view textArg(LPARAM lParam) {
    const auto* text = reinterpret_cast<const char16_t*>(lParam);
    return text ? std::u16string_view(text) : std::u16string_view();
}

LRESULT insertItem(HWND combo, ComboBox& c, int index, std::u16string_view text) {
    if (index < 0 || index > count(c)) index = count(c);
    if (styleOf(combo) & CBS_SORT) {
        index = static_cast<int>(std::upper_bound(c.items.begin(), c.items.end(), text,
                                                  [](std::u16string_view t, const Item& item) {
                                                      return lessFolded(t, item.text);
                                                  }) - c.items.begin());
    }
    c.items.insert(c.items.begin() + index, Item{std::u16string(text), 0});
    if (c.curSel >= index) ++c.curSel;
    if (c.list) InvalidateRect(c.list, nullptr, TRUE);
    return index;
}

// Searches the items after `after` (-1: all from the first), wrapping round.
LRESULT findItem(const ComboBox& c, WPARAM after, std::u16string_view text, bool exact) {
    const int n = count(c);
    if (n == 0) return CB_ERR;
    int start = static_cast<int>(static_cast<LONG>(after));
    if (start < -1 || start >= n) start = -1;
    for (int k = 1; k <= n; ++k) {
        const int i = (start + k) % n;
        const std::u16string_view item = c.items[i].text;
        const bool match = exact ? equalFolded(item, text)
                                 : item.size() >= text.size() && equalFolded(item.substr(0, text.size()), text);
        if (match) return i;
    }
    return CB_ERR;
}

// ---- Edit part ----------------------------------------------------------------------------

void setEditText(ComboBox& c, std::u16string_view text) {
    if (!c.edit) return;
    const std::u16string copy(text);
    c.settingText = true;
    SetWindowTextW(c.edit, copy.c_str());
    c.settingText = false;
    SendMessageW(c.edit, EM_SETSEL, 0, -1);
}

std::u16string editText(const ComboBox& c) {
    if (!c.edit) return {};
    const int length = GetWindowTextLengthW(c.edit);
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(c.edit, text.data(), length + 1)));
    return text;
}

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

// The item the user chose, by tap or rocker: shown in the edit part and reported.
void choose(HWND combo, ComboBox& c, int index) {
    setCurSel(c, static_cast<WPARAM>(index));
    controls::notifyParent(combo, CBN_SELCHANGE);
}

void ensureVisible(HWND combo, ComboBox& c, int index);

// Up and down in the edit part step through the items. The step starts at the item the edit
// part shows, when it shows one, else at the selection.
void step(HWND combo, ComboBox& c, int delta) {
    if (count(c) == 0) return;
    const LRESULT shown = findItem(c, static_cast<WPARAM>(-1), editText(c), true);
    const int from = shown != CB_ERR ? static_cast<int>(shown) : c.curSel;
    const int to = from < 0 ? 0 : std::clamp(from + delta, 0, count(c) - 1);
    if (to == from) return;
    choose(combo, c, to);
    ensureVisible(combo, c, to);
}

WNDPROC& originalEditProc() {
    static WNDPROC proc = nullptr;
    return proc;
}

// The edit part's procedure in front of the edit control's: it takes the rocker for the
// combo box.
LRESULT editPartProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
        const HWND combo = GetParent(edit);
        if (ComboBox* c = comboOf(combo)) {
            step(combo, *c, wParam == VK_UP ? -1 : 1);
            return 0;
        }
    }
    return CallWindowProcW(originalEditProc(), edit, message, wParam, lParam);
}

void createEdit(HWND combo, ComboBox& c) {
    const DWORD style = styleOf(combo);
    DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_LEFT;
    if (style & CBS_AUTOHSCROLL) editStyle |= ES_AUTOHSCROLL;
    if (style & CBS_UPPERCASE) editStyle |= ES_UPPERCASE;
    if (style & CBS_LOWERCASE) editStyle |= ES_LOWERCASE;
    if (style & WS_DISABLED) editStyle |= WS_DISABLED;
    registerEditClass();
    const auto id = static_cast<std::uintptr_t>(GetDlgCtrlID(combo));
    c.edit = CreateWindowExW(0, WC_EDITW, u"", editStyle, 0, 0, 1, 1, combo, reinterpret_cast<HMENU>(id),
                             nullptr, nullptr);
    if (!c.edit) return;
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(c.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&editPartProc)));
    if (!originalEditProc()) originalEditProc() = previous;
}

// ---- List geometry ------------------------------------------------------------------------

int fontHeight(HFONT font) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HFONT old = SelectObject(hdc, controls::fontOrDefault(font));
    TEXTMETRICW tm;
    GetTextMetricsW(hdc, &tm);
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return tm.tmHeight;
}

int itemHeightOf(const ComboBox& c) { return c.itemHeight > 0 ? c.itemHeight : fontHeight(c.font) + 2; }

struct ListGeometry {
    int width = 0;
    int height = 0;
    int itemsRight = 0;  // items end here; the scroll bar, when shown, begins here
    bool scrollBar = false;
    bool scrollable = false;  // more items than fit
    int visible = 1;          // whole items that fit
    RECT upArrow{};
    RECT downArrow{};
    RECT track{};
    RECT thumb{};
};

int maxTop(const ComboBox& c, const ListGeometry& g) { return std::max(0, count(c) - g.visible); }

ListGeometry listGeometry(HWND combo, const ComboBox& c) {
    ListGeometry g;
    RECT client{};
    if (c.list) GetClientRect(c.list, &client);
    g.width = client.right;
    g.height = client.bottom;
    const int itemH = itemHeightOf(c);
    g.visible = std::max(1, g.height / itemH);
    g.scrollable = count(c) > g.visible;
    g.scrollBar = g.scrollable || (styleOf(combo) & CBS_DISABLENOSCROLL);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    g.itemsRight = g.scrollBar ? std::max(0, g.width - bar) : g.width;
    if (g.scrollBar) {
        const int arrow = std::min(bar, g.height / 2);
        g.upArrow = RECT{g.itemsRight, 0, g.width, arrow};
        g.downArrow = RECT{g.itemsRight, g.height - arrow, g.width, g.height};
        g.track = RECT{g.itemsRight, arrow, g.width, g.height - arrow};
        const int trackH = g.track.bottom - g.track.top;
        if (g.scrollable && trackH > 0) {
            const int thumbH = std::clamp(trackH * g.visible / count(c), std::min(8, trackH), trackH);
            const int range = maxTop(c, g);
            const int y = g.track.top + (range > 0 ? (trackH - thumbH) * c.top / range : 0);
            g.thumb = RECT{g.itemsRight, y, g.width, y + thumbH};
        }
    }
    return g;
}

// The list's height for the items: no more than the room the combo box was created with,
// at least one item.
int listHeightFor(const ComboBox& c) {
    const int itemH = itemHeightOf(c);
    const int room = std::max(itemH, c.droppedHeight - c.fieldHeight - 2);
    const int wanted = std::max(1, count(c)) * itemH;
    return std::min(wanted, room);
}

int itemAt(const ComboBox& c, const ListGeometry& g, int x, int y) {
    if (x < 0 || x >= g.itemsRight || y < 0 || y >= g.height) return -1;
    const int index = c.top + y / itemHeightOf(c);
    return index < count(c) ? index : -1;
}

void scrollTo(HWND combo, ComboBox& c, int top) {
    const ListGeometry g = listGeometry(combo, c);
    const int next = std::clamp(top, 0, maxTop(c, g));
    if (next == c.top) return;
    c.top = next;
    if (c.list) InvalidateRect(c.list, nullptr, TRUE);
}

void ensureVisible(HWND combo, ComboBox& c, int index) {
    if (!c.list || index < 0) return;
    const ListGeometry g = listGeometry(combo, c);
    c.hot = index;
    if (index < c.top) scrollTo(combo, c, index);
    else if (index >= c.top + g.visible) scrollTo(combo, c, index - g.visible + 1);
    InvalidateRect(c.list, nullptr, TRUE);
}

bool inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// ---- List painting ------------------------------------------------------------------------

void paintScrollBar(HDC hdc, const ComboBox& c, const ListGeometry& g) {
    const bool enabled = g.scrollable;
    bevel::arrowButton(hdc, g.upArrow, bevel::Arrow::Up, enabled && c.top > 0, c.press == ListPress::ScrollUp);
    bevel::arrowButton(hdc, g.downArrow, bevel::Arrow::Down, enabled && c.top < maxTop(c, g),
                       c.press == ListPress::ScrollDown);
    // The track in the dotted light grey of the device's scroll bars.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
    for (int y = g.track.top; y < g.track.bottom; ++y) {
        for (int x = g.track.left; x < g.track.right; ++x) SetPixel(hdc, x, y, ((x + y) & 1) ? face : light);
    }
    if (enabled && g.thumb.bottom > g.thumb.top) {
        controls::fillSolid(hdc, g.thumb, face);
        controls::drawRaisedEdge(hdc, g.thumb);
    }
}

void paintList(HWND list, HWND combo, ComboBox& c) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(list, &ps);
    const ListGeometry g = listGeometry(combo, c);
    const RECT items{0, 0, g.itemsRight, g.height};
    FillRect(hdc, &items, GetSysColorBrush(COLOR_WINDOW));
    HFONT old = SelectObject(hdc, controls::fontOrDefault(c.font));
    SetBkMode(hdc, TRANSPARENT);
    const int itemH = itemHeightOf(c);
    for (int i = c.top; i < count(c); ++i) {
        const int y = (i - c.top) * itemH;
        if (y >= g.height) break;
        RECT row{0, y, g.itemsRight, y + itemH};
        const bool highlighted = i == c.hot;
        if (highlighted) FillRect(hdc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text{row.left + kTextMargin, row.top, row.right - kTextMargin, row.bottom};
        const std::u16string& t = c.items[i].text;
        DrawTextW(hdc, t.c_str(), static_cast<int>(t.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    SelectObject(hdc, old);
    if (g.scrollBar) paintScrollBar(hdc, c, g);
    EndPaint(list, &ps);
}

// ---- List stylus --------------------------------------------------------------------------

void closeList(HWND combo, ComboBox& c);

void listDown(HWND combo, ComboBox& c, int x, int y) {
    const ListGeometry g = listGeometry(combo, c);
    if (x < 0 || y < 0 || x >= g.width || y >= g.height) {
        closeList(combo, c);  // a tap outside the list only closes it
        return;
    }
    c.openingPress = false;
    if (g.scrollBar && x >= g.itemsRight) {
        if (!g.scrollable) return;
        if (inside(g.upArrow, x, y)) {
            c.press = ListPress::ScrollUp;
            scrollTo(combo, c, c.top - 1);
        } else if (inside(g.downArrow, x, y)) {
            c.press = ListPress::ScrollDown;
            scrollTo(combo, c, c.top + 1);
        } else if (inside(g.thumb, x, y)) {
            c.press = ListPress::Thumb;
            c.thumbGrab = y - g.thumb.top;
        } else if (y < g.thumb.top) {
            scrollTo(combo, c, c.top - g.visible);
        } else {
            scrollTo(combo, c, c.top + g.visible);
        }
        InvalidateRect(c.list, nullptr, TRUE);
        return;
    }
    c.press = ListPress::Items;
    c.hot = itemAt(c, g, x, y);
    InvalidateRect(c.list, nullptr, TRUE);
}

void listMove(HWND combo, ComboBox& c, int x, int y) {
    const ListGeometry g = listGeometry(combo, c);
    if (c.press == ListPress::Thumb) {
        const int trackH = g.track.bottom - g.track.top;
        const int thumbH = g.thumb.bottom - g.thumb.top;
        const int travel = trackH - thumbH;
        if (travel > 0) {
            const int offset = std::clamp(y - c.thumbGrab - static_cast<int>(g.track.top), 0, travel);
            scrollTo(combo, c, (offset * maxTop(c, g) + travel / 2) / travel);
        }
        return;
    }
    // The press that opened the list may slide into it and pick an item there.
    if (c.press == ListPress::Items || c.openingPress) {
        const int item = itemAt(c, g, x, y);
        if (item >= 0 && item != c.hot) {
            c.hot = item;
            InvalidateRect(c.list, nullptr, TRUE);
        }
    }
}

void releaseButton(HWND combo, ComboBox& c) {
    if (!c.buttonDown) return;
    c.buttonDown = false;
    InvalidateRect(combo, nullptr, TRUE);
}

void listUp(HWND combo, ComboBox& c, int x, int y) {
    releaseButton(combo, c);
    const ListGeometry g = listGeometry(combo, c);
    const ListPress press = c.press;
    const bool opening = c.openingPress;
    c.press = ListPress::None;
    c.openingPress = false;
    if (press == ListPress::ScrollUp || press == ListPress::ScrollDown) InvalidateRect(c.list, nullptr, TRUE);
    if (press != ListPress::Items && !opening) return;
    const int item = itemAt(c, g, x, y);
    if (item < 0) return;  // released elsewhere: the list stays open
    closeList(combo, c);
    choose(combo, c, item);
}

LRESULT listProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto combo = reinterpret_cast<HWND>(GetWindowLongPtrW(list, 0));
    ComboBox* c = combo ? comboOf(combo) : nullptr;
    if (!c || c->list != list) return DefWindowProcW(list, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: paintList(list, combo, *c); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: listDown(combo, *c, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_MOUSEMOVE: listMove(combo, *c, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_LBUTTONUP: listUp(combo, *c, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != list) closeList(combo, *c);
            return 0;
        default: return DefWindowProcW(list, message, wParam, lParam);
    }
}

// ---- Opening and closing ------------------------------------------------------------------

void openList(HWND combo, ComboBox& c) {
    if (c.list || !IsWindowEnabled(combo)) return;
    controls::notifyParent(combo, CBN_DROPDOWN);
    if (!IsWindow(combo)) return;
    RECT window;
    GetWindowRect(combo, &window);
    const int width = window.right - window.left;
    const int height = listHeightFor(c) + 2;  // the border
    int y = window.bottom;
    if (y + height > GetSystemMetrics(SM_CYSCREEN) && window.top - height >= 0) y = window.top - height;
    c.hot = c.curSel;
    c.top = 0;
    c.press = ListPress::None;
    c.list = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kListClass, u"", WS_POPUP | WS_BORDER,
                             window.left, y, width, height, combo, nullptr, nullptr, nullptr);
    if (!c.list) return;
    SetWindowLongPtrW(c.list, 0, reinterpret_cast<LONG_PTR>(combo));
    if (c.curSel >= 0) {
        const ListGeometry g = listGeometry(combo, c);
        c.top = std::clamp(c.curSel - g.visible / 2, 0, maxTop(c, g));
    }
    ShowWindow(c.list, SW_SHOWNA);
    SetCapture(c.list);
    InvalidateRect(combo, nullptr, TRUE);
}

void closeList(HWND combo, ComboBox& c) {
    if (!c.list) return;
    const HWND list = c.list;
    c.list = nullptr;  // first, so that the capture change below finds it closed
    c.press = ListPress::None;
    c.openingPress = false;
    c.buttonDown = false;
    if (GetCapture() == list) ReleaseCapture();
    DestroyWindow(list);
    InvalidateRect(combo, nullptr, TRUE);
    controls::notifyParent(combo, CBN_CLOSEUP);
}

// ---- Combo box painting and layout --------------------------------------------------------

RECT buttonRect(HWND combo) {
    RECT client;
    GetClientRect(combo, &client);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    return RECT{std::max(1, static_cast<int>(client.right) - 1 - width), 1, client.right - 1, client.bottom - 1};
}

void layout(HWND combo, ComboBox& c) {
    if (!c.edit) return;
    RECT client;
    GetClientRect(combo, &client);
    const RECT button = buttonRect(combo);
    MoveWindow(c.edit, 1, 1, std::max(0, static_cast<int>(button.left) - 1), std::max(0, static_cast<int>(client.bottom) - 2),
               TRUE);
}

// The edit part's height: that of a standard field of 12 dialog units in the font (the cell
// height is the vertical base unit), truncated as dialog units are, so that the box lines
// up with the edit fields beside it.
int fieldHeightFor(const ComboBox& c) { return 12 * fontHeight(c.font) / 8; }

void fitHeight(HWND combo, ComboBox& c) {
    RECT window;
    GetWindowRect(combo, &window);
    const int height = window.bottom - window.top;
    if (c.fieldHeight == 0) c.fieldHeight = fieldHeightFor(c);
    if (height != c.fieldHeight) {
        // Any other height is the room for the edit part and the open list together.
        if (height > c.fieldHeight) c.droppedHeight = height;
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
    controls::drawFrame(hdc, client, GetSysColor(COLOR_WINDOWFRAME));
    bevel::arrowButton(hdc, buttonRect(combo), bevel::Arrow::Down, enabled, c.buttonDown);
    EndPaint(combo, &ps);
}

void comboDown(HWND combo, ComboBox& c, int x, int y) {
    if (c.edit) SetFocus(c.edit);
    if (!IsWindow(combo) || !inside(buttonRect(combo), x, y)) return;
    if (c.list) {
        closeList(combo, c);
        return;
    }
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
            closeList(combo, c);
            controls::notifyParent(combo, CBN_KILLFOCUS);
            break;
        default: break;
    }
    return 0;
}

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
    if (static_cast<LONG>(which) == -1) {
        c.fieldHeight = static_cast<int>(height);
        fitHeight(combo, c);
    } else {
        c.itemHeight = static_cast<int>(height);
        if (c.list) InvalidateRect(c.list, nullptr, TRUE);
    }
    return CB_OKAY;
}

// The list is a pop-up owned by the top-level window, not a child: the combo box takes it
// down itself.
void destroyList(ComboBox& c) {
    if (c.list) {
        const HWND list = c.list;
        c.list = nullptr;
        DestroyWindow(list);
    }
}

LRESULT comboMessage(HWND combo, ComboBox& c, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case CB_ADDSTRING: return insertItem(combo, c, -1, textArg(lParam));
        case CB_INSERTSTRING: return insertItem(combo, c, static_cast<int>(static_cast<LONG>(wParam)), textArg(lParam));
        case CB_DELETESTRING:
            if (wParam >= c.items.size()) return CB_ERR;
            c.items.erase(c.items.begin() + static_cast<std::ptrdiff_t>(wParam));
            if (c.curSel == static_cast<int>(wParam)) c.curSel = -1;
            else if (c.curSel > static_cast<int>(wParam)) --c.curSel;
            if (c.list) InvalidateRect(c.list, nullptr, TRUE);
            return count(c);
        case CB_RESETCONTENT:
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
            rect->bottom = rect->top + std::max(c.droppedHeight, c.fieldHeight);
            return TRUE;
        }
        case CB_LIMITTEXT: return c.edit ? SendMessageW(c.edit, EM_LIMITTEXT, wParam, 0) : FALSE;
        case CB_GETEDITSEL: return c.edit ? SendMessageW(c.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
        case CB_SETEDITSEL:
            if (!c.edit) return CB_ERR;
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
            c.droppedHeight = cs ? cs->cy : 0;
            createEdit(combo, c);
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
            c.fieldHeight = fieldHeightFor(c);
            fitHeight(combo, c);
            return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(c.font);
        case WM_SETTEXT: {
            if (!c.edit) return FALSE;
            c.settingText = true;
            const LRESULT done = SendMessageW(c.edit, WM_SETTEXT, wParam, lParam);
            c.settingText = false;
            return done;
        }
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH: return c.edit ? SendMessageW(c.edit, message, wParam, lParam) : 0;
        case WM_SETFOCUS:
            if (c.edit) {
                SetFocus(c.edit);
                SendMessageW(c.edit, EM_SETSEL, 0, -1);
            }
            return 0;
        case WM_ENABLE:
            if (!wParam) closeList(combo, c);
            if (c.edit) EnableWindow(c.edit, static_cast<BOOL>(wParam));
            InvalidateRect(combo, nullptr, TRUE);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: comboDown(combo, c, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_COMMAND:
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

// ---- Classes ------------------------------------------------------------------------------

bool registerComboBoxClass() {
    registerEditClass();
    // The list keeps its combo box in its window storage.
    return controls::registerControlClass(kListClass, listProc) &&
           controls::registerControlClass(WC_COMBOBOXW, controls::controlProc<ComboBox, comboWindowMessage>,
                                          CS_DBLCLKS);
}

}  // namespace ce
