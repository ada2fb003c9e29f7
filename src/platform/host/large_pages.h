// Blocks of one large page of the host (2 MiB): a long list that lives in them costs a
// page fault per block on its first touch rather than one per 4 KiB, and its passes miss
// the address cache far less.
#pragma once

#include <cstddef>

namespace ce::host {

inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// kLargePageBytes aligned to their size, or nullptr when there is no room. The host is
// only advised to back them with a large page: without one free they are mapped as any.
void* AllocateLargePage();

// A block from AllocateLargePage; nullptr is allowed.
void FreeLargePage(void* block);

}  // namespace ce::host
