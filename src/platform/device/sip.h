// The input panel: its state as the program asks for it, and raising or lowering it.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace ce {

inline constexpr DWORD SIPF_OFF = 0x00000000;
inline constexpr DWORD SIPF_ON = 0x00000001;
inline constexpr DWORD SIPF_DOCKED = 0x00000002;
inline constexpr DWORD SIPF_LOCKED = 0x00000004;

// 48 bytes, as on the device: the input method's private data is not offered here, so its
// pointer is kept as a 32-bit zero and the record keeps the device's size on a 64-bit host.
struct SIPINFO {
    DWORD cbSize = 0;  // must be 48
    DWORD fdwFlags = 0;
    RECT rcVisibleDesktop;
    RECT rcSipRect;
    DWORD dwImDataSize = 0;
    std::uint32_t pvImData = 0;
};
static_assert(sizeof(SIPINFO) == 48);

// Fails (FALSE) for a null record or a size field other than 48.
BOOL SipGetInfo(SIPINFO* info);
// SIPF_ON raises the panel, SIPF_OFF lowers it; a change is broadcast to the top-level
// windows as WM_WININICHANGE with SPI_SETSIPINFO.
BOOL SipShowIM(DWORD flags);

}  // namespace ce
