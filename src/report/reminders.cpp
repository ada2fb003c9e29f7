// Index: due dates, ReminderTrail, the rounded texts, reminderText.
#include "report/reminders.h"

#include <chrono>
#include <cmath>

#include "logbook/day_number.h"
#include "platform/text/format.h"
#include "platform/text/utf8.h"
#include "report/median.h"

namespace odovo::report {

namespace {

std::optional<std::uint32_t> medianGap(std::vector<std::uint32_t>& gaps) {
    // Three entries leave at most two gaps, so the threshold is 3 - 1 = 2. Gaps that add left out
    // count against it, and a category with enough entries can still have no median of one kind.
    if (gaps.size() < static_cast<std::size_t>(kFewestForAReminder - 1)) return std::nullopt;
    return medianOf(gaps);
}

// The date a number of days after 1 January 1601, the day numbers' first day.
std::optional<ce::SYSTEMTIME> dateOfDay(std::uint64_t day) {
    using namespace std::chrono;
    const year_month_day date{sys_days{year{1601} / January / 1} + days{static_cast<long>(day)}};
    // SYSTEMTIME ends with the year 30827, so a later day gives no date.
    if (static_cast<int>(date.year()) > 30827) return std::nullopt;
    ce::SYSTEMTIME out;
    out.wYear = static_cast<ce::WORD>(static_cast<int>(date.year()));
    out.wMonth = static_cast<ce::WORD>(static_cast<unsigned>(date.month()));
    out.wDay = static_cast<ce::WORD>(static_cast<unsigned>(date.day()));
    return out;
}

}  // namespace

// Keeps the address of the entry, not a copy: the entries must stay in place while the trail, or a
// Reminder made from it, is in use.
void ReminderTrail::add(const LogEntry& entry, std::optional<std::uint32_t> day) {
    if (last_ != nullptr) {
        // Only a rise counts, so the unsigned subtraction cannot wrap. Readings 30000, 45000,
        // 45000, 60000 leave the gaps 15000 and 15000.
        if (unsignedOdometer(entry) > unsignedOdometer(*last_)) {
            distances_.push_back(unsignedOdometer(entry) - unsignedOdometer(*last_));
        }
        if (day && lastDay_ && *day > *lastDay_) days_.push_back(*day - *lastDay_);
    }
    last_ = &entry;
    // Also overwritten by none: after an entry without a day number the next one has nothing to
    // measure from, so no gap in days spans the undated entry.
    lastDay_ = day;
    ++entries_;
}

std::optional<Reminder> ReminderTrail::reminder(std::u16string_view category, std::uint32_t newestReading,
                                                std::optional<std::uint32_t> today) {
    if (entries_ < kFewestForAReminder) return std::nullopt;
    Reminder r;
    r.category = category;
    r.entries = entries_;
    r.last = last_;
    r.everyDistance = medianGap(distances_);
    r.everyDays = medianGap(days_);
    if (!r.everyDistance && !r.everyDays) return std::nullopt;
    if (r.everyDistance) {
        // Counted from the last entry even when its own reading did not rise: 45210 with a median
        // of 15000 is due at 60210, and a newest reading of exactly 60210 is already overdue.
        r.dueReading = unsignedOdometer(*r.last) + *r.everyDistance;
        r.overdueByDistance = newestReading >= *r.dueReading;
    }
    // The interval can be known while the last entry has no day number; then everyDays is set but
    // dueDate stays empty.
    if (r.everyDays && lastDay_) {
        // Added in 64 bits so that the sum of two 32-bit values cannot wrap.
        r.dueDate = dateOfDay(std::uint64_t{*lastDay_} + *r.everyDays);
        r.overdueByDate = today && r.dueDate && *today >= *dayNumber(*r.dueDate);
    }
    return r;
}

namespace {

// 15000 -> "15,000": two significant digits, with thousands set apart.
std::string roughDistance(std::uint32_t distance) {
    std::uint64_t step = 1;
    while (distance / step >= 100) step *= 10;
    // For 14620 the step grows to 1000, and (14620 + 500) / 1000 * 1000 gives 15000. The 64-bit
    // step keeps the added half from overflowing.
    const std::uint64_t rounded = (distance + step / 2) / step * step;
    std::string digits = std::to_string(rounded);
    // Works from the right and stops at three digits or fewer, so no comma ever leads: 1234000
    // becomes 1234,000 and then 1,234,000.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

// A reading rounded to the third digit of the interval: 060210 -> 060200 for 15,000.
std::string roughReading(std::uint32_t reading, std::uint32_t interval) {
    // The step comes from the interval, not the reading: 15000 gives 100, so 60210 becomes 60200.
    // An interval below 1000 leaves the reading exact.
    std::uint64_t step = 1;
    while (interval / step >= 1000) step *= 10;
    const auto rounded = static_cast<std::uint32_t>((reading + step / 2) / step * step);
    ce::FixedText<32> text;
    ce::swprintf(text, u"%06d", static_cast<std::int32_t>(rounded));
    return ce::toUtf8(text.view());
}

std::string roughDays(std::uint32_t days) {
    if (days < 60) return "~" + std::to_string(days) + (days == 1 ? " day" : " days");
    // 30.4375 is 365.25 / 12, the mean month. 60 days already round to 2, so the plural always
    // fits; 365 days give 12.
    return "~" + std::to_string(static_cast<long>(std::lround(days / 30.4375))) + " months";
}

std::string dateText(const ce::SYSTEMTIME& date, bool withDay) {
    ce::FixedText<32> text;
    if (withDay) {
        ce::swprintf(text, u"%04d/%02d/%02d", date.wYear, date.wMonth, date.wDay);
    } else {
        ce::swprintf(text, u"%04d/%02d", date.wYear, date.wMonth);
    }
    return ce::toUtf8(text.view());
}

}  // namespace

// Expects a Reminder as ReminderTrail::reminder returns it: last is set, at least one interval is
// known, and dueReading is present whenever everyDistance is.
std::string reminderText(const Reminder& r, const LogbookHeader& header) {
    const std::string unit = ce::toUtf8(header.distanceUnit.view());
    std::string every, due;
    if (r.everyDistance) {
        every = "~" + roughDistance(*r.everyDistance) + " " + unit;
        due = "at ~" + roughReading(*r.dueReading, *r.everyDistance);
    }
    if (r.everyDays) {
        every += (every.empty() ? "" : " or ") + roughDays(*r.everyDays);
        if (r.dueDate) due += (due.empty() ? "by " : " or by ") + dateText(*r.dueDate, false);
    }
    ce::FixedText<32> reading;
    ce::swprintf(reading, u"%06d", r.last->odometer);
    std::string text = ce::toUtf8(r.category) + ": every " + every + "; last at " + ce::toUtf8(reading.view()) +
                       " on " + dateText(r.last->date, true) + "; due " + due;
    if (r.overdueByDistance || r.overdueByDate) {
        text += std::string("; OVERDUE by ") +
                (r.overdueByDistance ? (r.overdueByDate ? "distance and date" : "distance") : "date");
    }
    return text;
}

}  // namespace odovo::report
