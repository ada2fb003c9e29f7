// The host strip beneath the screen: buttons for the Action and Escape keys and for the
// input panel, for hosts that have no such keys. Drawn into the host frame.
#pragma once

#include "platform/gdi/surface.h"

namespace ce::device {

enum class StripButton { None, Action, Escape, Panel };

// The button under a point of the host frame.
StripButton StripButtonAt(int x, int y);
// Draws the strip into frame (rows kScreenHeight and below).
void DrawHostStrip(Surface& frame, StripButton pressed, bool panelUp);

}  // namespace ce::device
