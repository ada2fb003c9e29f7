// A gallery of the common controls as the program lays them out: a strip in the shape of the
// entry bar (slider, date picker, fields with their labels, category box) and under it a
// toolbar of eight drawn images, one button disabled and one checked. For looking at the
// controls on the headless device and in the demo.
#pragma once

#include "platform/window/window.h"

namespace ce::demo {

struct ControlsGallery {
    HWND bar = nullptr;      // the entry-bar-like dialog, at the top of parent
    HWND toolbar = nullptr;  // under it
};

// Creates the gallery in parent's client area; its windows are destroyed with parent.
ControlsGallery CreateControlsGallery(HWND parent);

}  // namespace ce::demo
