// The combo box's drop-down list.
//
// Index: geometry - painting - stylus - keys - opening and closing - class.
#include "platform/controls/combo_list.h"

#include <algorithm>

#include "platform/controls/bevel.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/control_support.h"

namespace ce::combo {

namespace {

// Opens, draws, runs and closes the drop-down list of a combo box. openList creates a pop-up
// window, stores the combo box's handle in it and gives it the capture, so listProc receives the
// stylus wherever it goes. Each handler computes a fresh ListGeometry from the window's client
// size and works on the shared ComboBox, where top is the scroll position and hot the highlight.
// Taking an item by tap or key first closes the list and then calls choose. Closing notifies the
// parent, which may destroy the combo box, so IsWindow is checked in between.
constexpr WCHAR kListClass[] = u"ComboLBox";
constexpr int kTextMargin = 3;
constexpr int kBorder = 1;  // WS_BORDER, each side

// ---- Geometry -----------------------------------------------------------------------------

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

// The largest value top may take, at which the last item stands in the last whole row. With 20
// items and 5 visible it is 15; when everything fits it is 0.
int maxTop(const ComboBox& c, const ListGeometry& g) { return std::max(0, count(c) - g.visible); }

// Takes the row count as a parameter because widthFor has to ask before the list window exists and
// can be measured.
bool hasScrollBar(HWND combo, const ComboBox& c, int rows) {
    return count(c) > rows || (controls::styleOf(combo) & CBS_DISABLENOSCROLL);
}

ListGeometry listGeometry(HWND combo, const ComboBox& c) {
    ListGeometry g;
    RECT client{};
    if (c.list) GetClientRect(c.list, &client);
    g.width = client.right;
    g.height = client.bottom;
    const int itemH = itemHeightOf(c);
    // At least 1, even without a window, when the client height is 0. The row height is a divisor
    // here and must not be 0.
    g.visible = std::max(1, g.height / itemH);
    g.scrollable = count(c) > g.visible;
    g.scrollBar = hasScrollBar(combo, c, g.visible);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    g.itemsRight = g.scrollBar ? std::max(0, g.width - bar) : g.width;
    if (g.scrollBar) {
        // In a very low list the arrows share the height: 20 pixels with a 13-pixel bar gives two
        // arrows of 10, an empty track and no thumb.
        const int arrow = std::min(bar, g.height / 2);
        g.upArrow = RECT{g.itemsRight, 0, g.width, arrow};
        g.downArrow = RECT{g.itemsRight, g.height - arrow, g.width, g.height};
        g.track = RECT{g.itemsRight, arrow, g.width, g.height - arrow};
        const int trackH = g.track.bottom - g.track.top;
        if (g.scrollable && trackH > 0) {
            // The thumb's share of the track is the visible share of the items. A 100-pixel track
            // with 5 of 20 items visible gives 25 pixels. The lower bound is 8 pixels, or the
            // whole track if that is shorter, which keeps the clamp's bounds in order.
            const int thumbH = std::clamp(trackH * g.visible / count(c), std::min(8, trackH), trackH);
            const int range = maxTop(c, g);
            // Spreads top over the pixels the thumb can travel. In the same example, 75 pixels of
            // travel and a range of 15 put the thumb 30 pixels down when top is 6.
            const int y = g.track.top + (range > 0 ? (trackH - thumbH) * c.top / range : 0);
            g.thumb = RECT{g.itemsRight, y, g.width, y + thumbH};
        }
    }
    return g;
}

// The rows the list shows: as many whole rows as the room the combo box was created with
// holds, at least one, no more than the items.
int rowsShown(const ComboBox& c) {
    const int itemH = itemHeightOf(c);
    // With a dropped height of 100, a field of 20 and rows of 15, the room is 78 pixels and 5 rows
    // fit. An empty list still gets one blank row.
    const int room = std::max(itemH, c.droppedHeight - c.fieldHeight - 2 * kBorder);
    return std::clamp(count(c), 1, std::max(1, room / itemH));
}

// The width that shows the widest item whole beside the scroll bar, and never less than the
// combo box's own width.
int widthFor(HWND combo, const ComboBox& c, int comboWidth, int rows) {
    // The list window is not created yet, so the texts are measured in a memory context, using the
    // same font paintList draws with.
    HDC hdc = CreateCompatibleDC(nullptr);
    HFONT old = SelectObject(hdc, controls::fontOrDefault(c.font));
    int widest = 0;
    for (const Item& item : c.items) {
        SIZE extent{0, 0};
        GetTextExtentPoint32W(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &extent);
        widest = std::max(widest, static_cast<int>(extent.cx));
    }
    SelectObject(hdc, old);
    DeleteDC(hdc);
    const int bar = hasScrollBar(combo, c, rows) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    return std::max(comboWidth, widest + 2 * kTextMargin + bar + 2 * kBorder);
}

// Returns -1 outside the item area, over the scroll bar and on blank space below the last item.
// With top 4 and rows of 15 pixels, y 32 lies in the third row, item 6.
int itemAt(const ComboBox& c, const ListGeometry& g, int x, int y) {
    if (x < 0 || x >= g.itemsRight || y < 0 || y >= g.height) return -1;
    const int index = c.top + y / itemHeightOf(c);
    return index < count(c) ? index : -1;
}

// Callers may pass a top beyond either end; it is clamped here. An unchanged top causes no
// repaint.
void scrollTo(HWND combo, ComboBox& c, int top) {
    const ListGeometry g = listGeometry(combo, c);
    const int next = std::clamp(top, 0, maxTop(c, g));
    if (next == c.top) return;
    c.top = next;
    if (c.list) InvalidateRect(c.list, nullptr, TRUE);
}

// ---- Painting -----------------------------------------------------------------------------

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
    // The thumb rectangle stays empty when all items fit, so a bar shown only because of
    // CBS_DISABLENOSCROLL has a bare track and disabled arrows.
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
        // DT_NOPREFIX makes an ampersand in an item appear as itself instead of underlining the
        // next letter.
        DrawTextW(hdc, t.c_str(), static_cast<int>(t.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    SelectObject(hdc, old);
    if (g.scrollBar) paintScrollBar(hdc, c, g);
    EndPaint(list, &ps);
}

// ---- Stylus -------------------------------------------------------------------------------

void listDown(HWND combo, ComboBox& c, int x, int y) {
    const ListGeometry g = listGeometry(combo, c);
    // The capture delivers taps from outside too, with coordinates that may be negative or beyond
    // the client size.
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
            // Remembers where on the thumb the stylus landed, so the thumb keeps that distance
            // during the drag instead of jumping its top to the stylus.
            c.thumbGrab = y - g.thumb.top;
        } else if (y < g.thumb.top) {
            // A tap on the track beside the thumb moves by one page of whole rows and leaves press
            // at None, so sliding or lifting afterwards does nothing more.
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
            // The inverse of the thumb position in listGeometry, with half the travel added to
            // round to the nearest item. An offset of 30 in 75 pixels of travel with a range of 15
            // gives (450 + 37) / 75 = 6.
            scrollTo(combo, c, (offset * maxTop(c, g) + travel / 2) / travel);
        }
        return;
    }
    // The press that opened the list may slide into it and pick an item there.
    if (c.press == ListPress::Items || c.openingPress) {
        const int item = itemAt(c, g, x, y);
        // Sliding off the items keeps the last highlight, but listUp goes by the release point and
        // not by hot.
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
    // While the list is open it holds the capture, so the release of the drop-down button arrives
    // here and its pressed look is ended here.
    releaseButton(combo, c);
    const ListGeometry g = listGeometry(combo, c);
    // Both are copied before being reset, because the decision below still needs to know what kind
    // of press has just ended.
    const ListPress press = c.press;
    const bool opening = c.openingPress;
    c.press = ListPress::None;
    c.openingPress = false;
    if (press == ListPress::ScrollUp || press == ListPress::ScrollDown) InvalidateRect(c.list, nullptr, TRUE);
    if (press != ListPress::Items && !opening) return;
    const int item = itemAt(c, g, x, y);
    if (item < 0) return;  // released elsewhere: the list stays open
    closeList(combo, c);
    if (IsWindow(combo)) choose(combo, c, item);
}

LRESULT listProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto combo = reinterpret_cast<HWND>(GetWindowLongPtrW(list, 0));
    ComboBox* c = combo ? comboOf(combo) : nullptr;
    // Default handling applies while the storage is still 0, during creation, and after closeList
    // or destroyList has cleared c.list, so late messages cannot act on a closed list.
    if (!c || c->list != list) return DefWindowProcW(list, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: paintList(list, combo, *c); return 0;
        // paintList covers the background itself, so erasing it first would only add flicker.
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: listDown(combo, *c, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_MOUSEMOVE: listMove(combo, *c, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_LBUTTONUP: listUp(combo, *c, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_CAPTURECHANGED:
            // lParam is the window gaining the capture. Losing it to another window closes the
            // list, since taps outside would no longer be seen.
            if (reinterpret_cast<HWND>(lParam) != list) closeList(combo, *c);
            return 0;
        default: return DefWindowProcW(list, message, wParam, lParam);
    }
}

}  // namespace

// ---- Keys ---------------------------------------------------------------------------------

bool listKey(HWND combo, ComboBox& c, WPARAM key) {
    if (!c.list) return false;
    switch (key) {
        case VK_UP:
        case VK_DOWN: {
            // An empty list still takes the key, so that it does not also act on the edit part.
            if (count(c) == 0) return true;
            const int from = c.hot;
            // With nothing highlighted, either key starts at the first item. At the ends the
            // highlight stays put and does not wrap.
            const int to = from < 0 ? 0 : std::clamp(from + (key == VK_UP ? -1 : 1), 0, count(c) - 1);
            ensureVisible(combo, c, to);
            return true;
        }
        case VK_RETURN:
        case VK_ACTION: {
            // Set before closeList, because the combo box may be gone afterwards. The WM_CHAR that
            // follows this key would otherwise reach the edit part.
            c.eatChar = 13;
            const int hot = c.hot;
            closeList(combo, c);  // CBN_CLOSEUP: the parent may destroy the box in its answer
            // The index is checked against the count again because the parent may have changed the
            // items while answering CBN_CLOSEUP.
            if (IsWindow(combo) && hot >= 0 && hot < count(c)) choose(combo, c, hot);
            return true;
        }
        case VK_ESCAPE:
        case VK_ESCAPE_BUTTON:
            c.eatChar = 27;
            closeList(combo, c);
            return true;
        default: return false;
    }
}

// ---- Opening and closing ------------------------------------------------------------------

void ensureVisible(HWND combo, ComboBox& c, int index) {
    if (!c.list || index < 0) return;
    const ListGeometry g = listGeometry(combo, c);
    c.hot = index;
    if (index < c.top) scrollTo(combo, c, index);
    else if (index >= c.top + g.visible) scrollTo(combo, c, index - g.visible + 1);
    InvalidateRect(c.list, nullptr, TRUE);
}

void openList(HWND combo, ComboBox& c) {
    if (c.list || !IsWindowEnabled(combo)) return;
    // Sent before anything is measured, so items the parent adds in its answer count towards the
    // list's rows and width.
    controls::notifyParent(combo, CBN_DROPDOWN);
    if (!IsWindow(combo)) return;
    RECT window;
    GetWindowRect(combo, &window);
    const int rows = rowsShown(c);
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int width = std::min(widthFor(combo, c, window.right - window.left, rows), screenW);
    const int height = rows * itemHeightOf(c) + 2 * kBorder;
    // Below the box, or above it when only there it fits; wider than the box, it keeps to
    // the screen by moving left.
    const int x = std::clamp(static_cast<int>(window.left), 0, screenW - width);
    int y = window.bottom;
    // When neither side has room for the whole list, it stays below the box.
    if (y + height > GetSystemMetrics(SM_CYSCREEN) && window.top - height >= 0) y = window.top - height;
    c.hot = c.curSel;
    c.top = 0;
    c.press = ListPress::None;
    c.list = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kListClass, u"", WS_POPUP | WS_BORDER, x, y,
                             width, height, combo, nullptr, nullptr, nullptr);
    if (!c.list) return;
    // From here on listProc can find the combo box; the messages sent during creation went to
    // default handling.
    SetWindowLongPtrW(c.list, 0, reinterpret_cast<LONG_PTR>(combo));
    if (c.curSel >= 0) {
        const ListGeometry g = listGeometry(combo, c);
        // Needs the created window's client size. It puts the selection near the middle: item 10
        // of 20 with 5 visible gives top 8.
        c.top = std::clamp(c.curSel - g.visible / 2, 0, maxTop(c, g));
    }
    // Shown without activation, so the keyboard focus stays where it is and keys keep coming
    // through listKey.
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
    // Comes last, when the state is already consistent, because the parent may reopen the list or
    // destroy the combo box in its answer. Callers check IsWindow before using c again.
    controls::notifyParent(combo, CBN_CLOSEUP);
}

// The list is a pop-up owned by the top-level window, not a child: the combo box takes it
// down itself.
void destroyList(ComboBox& c) {
    if (c.list) {
        const HWND list = c.list;
        // Cleared before the window goes, as in closeList, so that messages sent during
        // destruction find no open list.
        c.list = nullptr;
        DestroyWindow(list);
    }
}

// ---- Class --------------------------------------------------------------------------------

// The list keeps its combo box in its window storage.
bool registerListClass() { return controls::registerControlClass(kListClass, listProc); }

}  // namespace ce::combo
