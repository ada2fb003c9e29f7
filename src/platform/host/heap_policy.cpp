#include "platform/host/heap_policy.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace ce::host {

// glibc hands the free top of its heap back to the system once 128 KiB lie there, so a
// program that frees a long list and at once builds it again, as a reload of the logbook
// does, has every page of the new list faulted in and zeroed afresh. Blocks up to 32 MiB
// come from the heap too, where glibc's adaptive limit settles after the first large free.
void KeepFreedHeapMemory() {
#if defined(M_TRIM_THRESHOLD) && defined(M_MMAP_THRESHOLD)  // glibc's tuning
    ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

}  // namespace ce::host
