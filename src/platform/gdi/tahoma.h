// The device's one face at a given height, for the platform's own painting, the demo, the
// benchmarks and the tests. Heights follow LOGFONTW: negative is the character height in
// pixels, positive the cell height.
#pragma once

#include "platform/gdi/gdi.h"

namespace ce {

LOGFONTW tahomaDescription(LONG height, LONG weight = FW_NORMAL);
// A new font; the caller deletes it with DeleteObject.
HFONT tahomaFont(LONG height, LONG weight = FW_NORMAL);
// The bold face of caption bars: whoever sizes a window to its caption measures with it.
inline HFONT captionFont() { return tahomaFont(-12, FW_BOLD); }

}  // namespace ce
