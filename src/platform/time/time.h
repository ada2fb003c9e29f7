// Time services: the system-time record, its conversion to a file time, and the local clock.
#pragma once

#include <functional>

#include "platform/types.h"

namespace ce {

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;
    WORD wDayOfWeek = 0;
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
    friend bool operator==(const SYSTEMTIME&, const SYSTEMTIME&) = default;
};

// Fails, as the device's does, for a month outside 1-12, a day that the month does not
// have (29 February only in leap years of the proleptic Gregorian calendar), a year before
// 1601 or after 30827, or a time-of-day field out of range (hour 0-23, minute and second
// 0-59, milliseconds 0-999). wDayOfWeek is ignored. *fileTime is untouched on failure.
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, FILETIME* fileTime);
// The host's local time, day of week (0 is Sunday) and milliseconds included, or what the
// source set below delivers.
void GetLocalTime(SYSTEMTIME* localTime);

// The source GetLocalTime reads: the host clock unless a host or a test replaces it
// (the headless backend runs on a virtual clock). An empty function restores the host clock.
void SetLocalTimeSource(std::function<SYSTEMTIME()> source);

}  // namespace ce
