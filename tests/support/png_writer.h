// Writes a surface as a PNG, so a test can show what it drew.
#pragma once

#include <string>

#include "platform/gdi/surface.h"

namespace ce::test {

bool writePng(const Surface& surface, const std::string& path);

}  // namespace ce::test
