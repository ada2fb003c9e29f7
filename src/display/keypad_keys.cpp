/*
 * Finds a tapped key by dividing the point into 30-pixel rows and 60-pixel columns, after a bounds
 * check that keeps the row within 0 to 2 and the column within 0 to 3.
 */
#include "display/keypad_keys.h"

namespace odovo {

namespace {

// The fourth column: backspace, 0 and the full stop, whatever the regional settings.
constexpr char16_t kFourthColumn[] = {u'\b', u'0', u'.'};

}  // namespace

std::optional<KeypadKey> keypadKeyAt(int keypadTop, int x, int y) {
    if (x < 0 || x >= kKeypadWidth || y < keypadTop || y >= keypadTop + kKeypadHeight) {
        return std::nullopt;
    }
    const int row = (y - keypadTop) / kKeyHeight;
    const int column = x / kKeyWidth;
    KeypadKey key;
    // Row 1, column 2 gives '1' + 3 + 2, which is '6'.
    key.character = column == 3 ? kFourthColumn[row] : static_cast<char16_t>(u'1' + 3 * row + column);
    const int top = keypadTop + kKeyHeight * row;
    const int left = (kKeyWidth - column / 2) * column;
    key.block = {left, top, left + kKeyWidth, top + kKeyHeight};
    key.repaint = {left, top, kKeyWidth * (column + 1), top + kKeyHeight};
    return key;
}

}  // namespace odovo
