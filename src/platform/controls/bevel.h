// Small drawing helpers that the common controls share, so that their frames, drop-down
// buttons and arrows look alike: raised and sunken 3-D edges in the system colours and the
// small solid triangles of scroll and drop-down buttons.
#pragma once

#include "platform/gdi/gdi.h"

namespace ce::bevel {

enum class Arrow { Up, Down, Left, Right };

void fill(HDC hdc, const RECT& rect, COLORREF color);
// A one-pixel frame just inside rect.
void frame(HDC hdc, const RECT& rect, COLORREF color);
// A two-pixel raised edge (highlight and light top-left, dark shadow and shadow bottom-right)
// just inside rect; the face is left alone.
void raisedEdge(HDC hdc, const RECT& rect);
// The pressed-in counterpart: shadow and dark shadow top-left, light and highlight bottom-right.
void sunkenEdge(HDC hdc, const RECT& rect);
// A one-pixel edge: highlight top-left and shadow bottom-right, or the reverse when sunken.
void thinEdge(HDC hdc, const RECT& rect, bool sunken);
// A raised (or, when pressed, flat-sunken) push face filling rect: face colour and edge.
void pushFace(HDC hdc, const RECT& rect, bool pressed);
// A solid triangle centred in rect, size pixels along its base (an odd size keeps it crisp).
void arrow(HDC hdc, const RECT& rect, Arrow direction, int size, COLORREF color);

}  // namespace ce::bevel
