// Looking up a registered class by name or atom (window folder only).
#pragma once

#include <memory>

#include "platform/window/state.h"

namespace ce::wm {

std::shared_ptr<WindowClass> findClass(const WCHAR* name);

}  // namespace ce::wm
