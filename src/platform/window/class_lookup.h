// Looking up a registered class by name or atom (window folder only).
#pragma once

#include <memory>

#include "platform/window/state.h"

namespace ce::wm {

std::shared_ptr<WindowClass> findClass(const WCHAR* name);
// Class names compare without regard to the case of ASCII letters.
bool sameClassName(std::u16string_view a, std::u16string_view b);
// Names below 0x10000 are atoms, as on the device.
bool isAtom(const WCHAR* name);

}  // namespace ce::wm
