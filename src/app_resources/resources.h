// The program's resources as the device's resource loader finds them: the string table,
// the dialog templates, the icon, the background tile and the toolbar's strip, registered by
// number.
#pragma once

namespace odovo {

// Registers every resource of the program. The program calls it once at start, before
// anything loads a resource; calling it again is harmless.
void registerResources();

}  // namespace odovo
