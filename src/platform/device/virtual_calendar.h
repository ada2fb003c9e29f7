// The calendar time shown on a virtual clock: a fixed moment (Saturday 1 February 2003,
// 09:30) advanced by the clock's milliseconds, so that headless runs look the same each time.
#pragma once

#include <cstdint>

#include "platform/time/time.h"

namespace ce::device {

SYSTEMTIME VirtualCalendarTime(std::uint64_t clockMs);

}  // namespace ce::device
