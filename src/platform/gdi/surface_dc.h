// Drawing contexts on a window system's surface. The window system hands these out from
// BeginPaint and GetDC and for its own drawing (the navigation bar). Free one with DeleteDC.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace ce {

// A drawing context whose logical (0, 0) lies at origin on target, and whose drawing is
// clipped to clip (in surface coordinates) and to the surface. The surface must outlive it.
HDC CreateSurfaceDC(Surface& target, POINT origin, const Region& clip);
// Replaces the clipping of a surface drawing context (surface coordinates).
void SetSurfaceDCClip(HDC hdc, const Region& clip);
// Same as DeleteDC; named for symmetry with CreateSurfaceDC.
BOOL ReleaseSurfaceDC(HDC hdc);

}  // namespace ce
