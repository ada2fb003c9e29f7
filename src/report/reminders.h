// Reminders read from the logbook: for each other cost met at least three times (oil,
// tyres, inspection), its usual interval in distance and in days, the median of its gaps,
// and when the next one is due. Nothing is stored: they follow from the entries alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/logbook.h"
#include "platform/time/time.h"

namespace odovo::report {

inline constexpr std::int32_t kFewestForAReminder = 3;

struct Reminder {
    std::u16string category;
    std::int32_t entries = 0;
    const LogEntry* last = nullptr;  // the newest entry of the category
    // Medians of the gaps between successive entries whose reading rises, or whose date
    // does; none when fewer than two such gaps are known.
    std::optional<std::uint32_t> everyDistance;
    std::optional<std::uint32_t> everyDays;
    std::optional<std::uint32_t> dueReading;
    std::optional<ce::SYSTEMTIME> dueDate;
    bool overdueByDistance = false;  // the newest reading of the logbook has passed it
    bool overdueByDate = false;      // today has reached it
};

// The entries of one other cost, met one by one in list order: the gaps between them, and
// from them the reminder.
class ReminderTrail {
public:
    // day: the entry's day number, none for a date without one.
    void add(const LogEntry& entry, std::optional<std::uint32_t> day);
    // None for a category met fewer than kFewestForAReminder times, or without two gaps
    // of either kind. newestReading: the highest reading of the logbook below 2^31.
    std::optional<Reminder> reminder(std::u16string_view category, std::uint32_t newestReading,
                                     std::optional<std::uint32_t> today);

private:
    const LogEntry* last_ = nullptr;
    std::optional<std::uint32_t> lastDay_;
    std::int32_t entries_ = 0;
    std::vector<std::uint32_t> distances_;
    std::vector<std::uint32_t> days_;
};

// "oil: every ~15,000 km or ~12 months; last at 045210 on 2024/03/02; due at ~060200 or by
// 2025/03", with the overdue marked.
std::string reminderText(const Reminder& reminder, const LogbookHeader& header);

}  // namespace odovo::report
