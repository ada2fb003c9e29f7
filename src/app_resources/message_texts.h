// The program's message texts by number, and the call that makes them its string table.
#pragma once

#include "platform/types.h"

namespace odovo {

inline constexpr ce::UINT IDS_APP_NAME = 128;              // window class, caption
inline constexpr ce::UINT IDS_DATABASE_ACCESS_ERROR = 61204;
inline constexpr ce::UINT IDS_STORED = 61205;
inline constexpr ce::UINT IDS_DATABASE_WRITE_ERROR = 61208;
inline constexpr ce::UINT IDS_INFORMATION_CAPTION = 61214;
inline constexpr ce::UINT IDS_DELETED = 61218;
inline constexpr ce::UINT IDS_HELP = 61219;
inline constexpr ce::UINT IDS_ENTRY_FORMAT = 61222;
inline constexpr ce::UINT IDS_STATISTICS_FORMAT = 61224;
inline constexpr ce::UINT IDS_COSTS_FORMAT = 61225;
inline constexpr ce::UINT IDS_ECONOMY_FORMAT = 61226;
inline constexpr ce::UINT IDS_NOT_ENOUGH_ENTRIES = 61227;
inline constexpr ce::UINT IDS_DATABASE_ERROR_FORMAT = 61228;
// The program's own texts, beyond those of the device's string table.
inline constexpr ce::UINT IDS_KEPT_LINES_FORMAT = 61240;
inline constexpr ce::UINT IDS_STORED_NOT_SYNCED = 61241;
// What Insert refuses, and the doubts it asks about before it stores.
inline constexpr ce::UINT IDS_NEGATIVE_PRICE = 61242;
inline constexpr ce::UINT IDS_NEGATIVE_VOLUME = 61243;
inline constexpr ce::UINT IDS_EMPTY_CATEGORY = 61244;
inline constexpr ce::UINT IDS_DOUBT_READING_NOT_ABOVE_FORMAT = 61245;
inline constexpr ce::UINT IDS_DOUBT_READING_FAR_FORMAT = 61246;
inline constexpr ce::UINT IDS_DOUBT_EMPTY_FILL_UP_FORMAT = 61247;
inline constexpr ce::UINT IDS_LOGBOOK_IN_USE_FORMAT = 61248;
inline constexpr ce::UINT IDS_CHANGED_OUTSIDE = 61249;
inline constexpr ce::UINT IDS_ORIGINAL_KEPT_FORMAT = 61250;
// A browsed reading longer than the odometer field shows.
inline constexpr ce::UINT IDS_READING_BEYOND_FIELD_FORMAT = 61251;
// Two fill-ups whose dates contradict their readings, met by a load.
inline constexpr ce::UINT IDS_DATE_FALLS_BACK_FORMAT = 61252;
// Insert's doubt about a reading beyond the newest fill-up's on an earlier date.
inline constexpr ce::UINT IDS_DOUBT_DATE_BEFORE_NEWEST = 61253;

// Makes the texts above the module's string table. Safe to call more than once.
void registerStringTable();

}  // namespace odovo
