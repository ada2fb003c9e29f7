// A gallery of the common controls in a small form of its own: a labelled date picker and a
// slider over a text field, a number field with its unit and a drop-down list, and under
// them a toolbar of eight drawn images, one button disabled and one checked. For looking at
// the controls on the headless device and in the demo.
#pragma once

#include "platform/window/window.h"

namespace ce::demo {

// The form's control numbers, for tests that drive it.
inline constexpr int kFormDate = 501;
inline constexpr int kFormSlider = 502;
inline constexpr int kFormName = 503;
inline constexpr int kFormAmount = 504;
inline constexpr int kFormList = 505;

struct ControlsGallery {
    HWND bar = nullptr;      // the form, a child dialog at the top of parent
    HWND toolbar = nullptr;  // under it
};

// Creates the gallery in parent's client area; its windows are destroyed with parent.
ControlsGallery CreateControlsGallery(HWND parent);

}  // namespace ce::demo
