// The input panel's small keyboard: four rows of ten cells over the bottom 80 rows of the
// screen. Digits; q to p; a to l and backspace; z to m, a double-width space and Enter.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/surface.h"

namespace ce::device {

struct PanelKey {
    RECT rect;  // screen coordinates
    UINT virtualKey;
    std::u16string label;
};

const std::vector<PanelKey>& PanelKeys();
inline constexpr RECT kPanelRect{0, 240, 240, 320};
// The key under the point, or -1.
int PanelKeyAt(int x, int y);
void DrawInputPanel(Surface& screen, int pressedKey);

}  // namespace ce::device
