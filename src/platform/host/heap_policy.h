// The heap policy of a program on the device: what it frees stays with it for its next
// allocations, as on the device, instead of going back to the host system.
#pragma once

namespace ce::host {

// Called once at the start of a process, before the program allocates.
void KeepFreedHeapMemory();

}  // namespace ce::host
