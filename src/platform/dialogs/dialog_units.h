// Dialog units: a template's positions and sizes, in quarters of the font's average letter
// width and eighths of its cell height.
#pragma once

#include "platform/gdi/gdi.h"

namespace ce::dialogs {

// Pixels of a font of that many points on the 96-dpi screen, rounded.
int pointsToPixels(int points);
// The base units of font: the average width of the 52 letters and the cell height.
SIZE fontBaseUnits(HFONT font);
// x * cx / 4 and y * cy / 8, truncated toward zero.
void mapDialogUnits(SIZE baseUnits, RECT& rect);

}  // namespace ce::dialogs
