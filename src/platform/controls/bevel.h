// Drawing helpers of the common controls beyond the shared edges of control_support.h: the
// sunken well of a channel or a field, a thin one-pixel edge, the small solid triangles of
// scroll and drop-down buttons, and such a button whole.
#pragma once

#include "platform/gdi/gdi.h"

namespace ce::bevel {

enum class Arrow { Up, Down, Left, Right };

// A two-pixel well just inside rect: shadow and highlight outside, dark shadow and light
// inside, as a channel or a sunken field has; the inside is left alone.
void sunkenWell(HDC hdc, const RECT& rect);
// A one-pixel edge: highlight top-left and shadow bottom-right, or the reverse when sunken.
void thinEdge(HDC hdc, const RECT& rect, bool sunken);
// A solid triangle centred in rect, size pixels along its base (an odd size keeps it crisp).
void arrow(HDC hdc, const RECT& rect, Arrow direction, int size, COLORREF color);
// A scroll or drop-down button filling rect: raised, or flat and framed with its arrow one
// pixel down and right while pressed; the arrow is grey when the button is disabled.
void arrowButton(HDC hdc, const RECT& rect, Arrow direction, bool enabled, bool pressed);

}  // namespace ce::bevel
