// A gallery of the standard controls and of the dialog manager: labels in their three
// alignments, edit fields (plain, numeric, white on black, disabled), push buttons with a
// default one, group boxes, and buttons that open a modal dialog and a message box. For
// looking at them on the headless device and in the demo.
#pragma once

#include "platform/window/window.h"

namespace ce::demo {

// The gallery's control numbers, for tests that drive it.
inline constexpr int kGalleryText = 401;
inline constexpr int kGalleryNumber = 402;
inline constexpr int kGalleryInverse = 403;
inline constexpr int kGalleryDisabled = 404;
inline constexpr int kGalleryOpenDialog = 410;
inline constexpr int kGalleryOpenMessage = 411;
inline constexpr int kGalleryDisabledButton = 412;
// The modal dialog's fields.
inline constexpr int kGreetingName = 420;
inline constexpr int kGreetingPrice = 421;

// Creates the gallery as a child dialog at the top of parent's client area, 240 x 251
// pixels; it is destroyed with parent. nullptr when it cannot be made.
HWND CreateDialogsGallery(HWND parent);

}  // namespace ce::demo
