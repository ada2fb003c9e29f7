/*
 * Hands out and frees blocks of one large page, aligned to their own size, and on Linux advises
 * the kernel to back them with huge pages.
 */
#include "platform/host/large_pages.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace ce::host {

void* AllocateLargePage() {
    void* block = ::operator new(kLargePageBytes, std::align_val_t{kLargePageBytes}, std::nothrow);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (block != nullptr) ::madvise(block, kLargePageBytes, MADV_HUGEPAGE);
#endif
    return block;
}

// The alignment must match the one used for allocation.
void FreeLargePage(void* block) { ::operator delete(block, std::align_val_t{kLargePageBytes}); }

}  // namespace ce::host
