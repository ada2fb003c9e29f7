// The view settings between runs: one REG_BINARY value of 8 bytes in the registry.
#pragma once

#include "app_state/app_state.h"

namespace odovo {

// Reads value GLOBAL of HKEY_LOCAL_MACHINE\SOFTWARE\Quillmar\Odovo into settings. A missing
// key or value, or one of another size, leaves settings as they were; a stored number that
// names no graph reads as GraphKind::None.
void readViewSettings(ViewSettings& settings);
// Stores settings there, creating the key. Failures are silent.
void writeViewSettings(const ViewSettings& settings);
// A viewMode that names no GraphView becomes VIEW_TABLE; a graphKind that names no graph
// becomes GraphKind::None.
void validateViewSettings(ViewSettings& settings);

}  // namespace odovo
