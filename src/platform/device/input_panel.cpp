/*
 * Holds the on-screen keyboard as a list of keys with screen rectangles, built once. Hit-testing
 * and drawing walk the same list, and a key's index in it is what callers keep to name the pressed
 * key.
 */
#include "platform/device/input_panel.h"

#include "platform/device/drawing.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/tahoma.h"
#include "platform/window/messages.h"

namespace ce::device {

namespace {

constexpr int kCell = 24;
constexpr int kRow = 20;

std::vector<PanelKey> layout() {
    std::vector<PanelKey> keys;
    const char* const rows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
    for (int r = 0; r < 4; ++r) {
        int c = 0;
        for (const char* p = rows[r]; *p; ++p, ++c) {
            const char ch = *p;
            // Virtual keys for letters are the capitals' character codes and those for digits the
            // digits' own, so 'q' gives 'Q' while its label stays small.
            const UINT vk = (ch >= 'a' && ch <= 'z') ? static_cast<UINT>(ch - 'a' + 'A') : static_cast<UINT>(ch);
            // The 'e', row 1 and column 2, gets x 48 to 72 and y 260 to 280.
            const int top = kPanelRect.top + r * kRow;
            keys.push_back(PanelKey{RECT{c * kCell, top, (c + 1) * kCell, top + kRow}, vk,
                                    std::u16string(1, static_cast<char16_t>(ch))});
        }
    }
    const int row2 = kPanelRect.top + 2 * kRow;
    const int row3 = kPanelRect.top + 3 * kRow;
    // The last two letter rows are shorter than ten cells. Nine letters leave column 9 for
    // backspace; seven leave columns 7 and 8 for the space key, x 168 to 216, and 9 for Enter.
    keys.push_back(PanelKey{RECT{9 * kCell, row2, 10 * kCell, row2 + kRow}, VK_BACK, u"<-"});
    keys.push_back(PanelKey{RECT{7 * kCell, row3, 9 * kCell, row3 + kRow}, VK_SPACE, u"space"});
    keys.push_back(PanelKey{RECT{9 * kCell, row3, 10 * kCell, row3 + kRow}, VK_RETURN, u"Ent"});
    return keys;
}

}  // namespace

const std::vector<PanelKey>& PanelKeys() {
    static const std::vector<PanelKey> keys = layout();
    return keys;
}

int PanelKeyAt(int x, int y) {
    const auto& keys = PanelKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const RECT& r = keys[i].rect;
        // Right and bottom edges are left out, so a point on a shared edge belongs to one key: x
        // 24 is in the second column.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return static_cast<int>(i);
    }
    return -1;
}

void DrawInputPanel(Surface& screen, int pressedKey) {
    HDC dc = CreateSurfaceDC(screen, POINT{0, 0}, Region(kPanelRect));
    Fill(dc, kPanelRect, RGB(0xC0, 0xC0, 0xC0));
    HFONT font = tahomaFont(-11);
    const auto& keys = PanelKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const RECT& r = keys[i].rect;
        // Each key is drawn a pixel larger so that its outline falls on its neighbour's and the
        // two make one line. The last column isn't widened, as it would leave the panel, and the
        // bottom row's extra pixel is cut off by the clip region.
        Button(dc, RECT{r.left, r.top, r.right + (r.right < kPanelRect.right ? 1 : 0), r.bottom + 1}, keys[i].label,
               static_cast<int>(i) == pressedKey, font);
    }
    DeleteObject(font);
    ReleaseSurfaceDC(dc);
}

}  // namespace ce::device
