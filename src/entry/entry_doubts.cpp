#include "entry/entry_doubts.h"

#include <tuple>

#include "logbook/logbook.h"
#include "platform/text/format.h"
#include "platform/text/string_table.h"
#include "app_resources/dialogs.h"
#include "app_resources/message_texts.h"

namespace odovo {
namespace {

constexpr std::uint64_t kFarIntervals = 10;

const LogEntry* newestFillUp(const LogbookState& book) {
    for (const LogEntry* entry = book.logbook.tail; entry; entry = entry->prev) {
        if (isTracked(*entry, book.header)) return entry;
    }
    return nullptr;
}

// The calendar day alone: the picker's time of day says nothing about the order.
auto dayOf(const ce::SYSTEMTIME& date) { return std::tie(date.wYear, date.wMonth, date.wDay); }

template <typename... Args>
std::u16string formatted(ce::UINT format, const Args&... args) {
    ce::FixedText<300> pattern;
    ce::LoadStringW(nullptr, format, pattern.data(), static_cast<int>(pattern.capacity));
    ce::FixedText<300> text;
    ce::swprintf(text, pattern.view(), args...);
    return std::u16string(text.view());
}

std::u16string loaded(ce::UINT id) {
    ce::FixedText<300> text;
    ce::LoadStringW(nullptr, id, text.data(), static_cast<int>(text.capacity));
    return std::u16string(text.view());
}

}  // namespace

std::vector<EntryDoubt> entryDoubts(const LogEntry& typed, const LogbookState& book,
                                    const LogStatistics& statistics) {
    std::vector<EntryDoubt> doubts;
    const bool fillUp = isTracked(typed, book.header);
    if (const LogEntry* newest = newestFillUp(book)) {
        const std::uint32_t reading = unsignedOdometer(typed);
        const std::uint32_t newestReading = unsignedOdometer(*newest);
        // Another cost at the reading of the last fill-up (a wash on the way out) is usual;
        // a second fill-up there is an interval of no distance.
        const bool notAbove = reading < newestReading || (fillUp && reading == newestReading);
        const bool earlier = dayOf(typed.date) < dayOf(newest->date);
        if (notAbove && !earlier) {
            doubts.push_back({formatted(IDS_DOUBT_READING_NOT_ABOVE_FORMAT, typed.odometer, newest->odometer,
                                        newest->date.wYear, newest->date.wMonth, newest->date.wDay),
                              IDC_ODOMETER});
        }
        // The newest reading on an older date: a date left from an earlier entry, or a typo.
        if (reading > newestReading && earlier) doubts.push_back({loaded(IDS_DOUBT_DATE_BEFORE_NEWEST), IDC_DATE});
        const std::uint32_t beyond = reading - newestReading;
        const auto usual = static_cast<std::uint32_t>(statistics.averageInterval);
        if (reading > newestReading && statistics.averageInterval > 0 &&
            std::uint64_t{beyond} > std::uint64_t{usual} * kFarIntervals) {
            doubts.push_back({formatted(IDS_DOUBT_READING_FAR_FORMAT, typed.odometer,
                                        static_cast<std::int32_t>(beyond), book.header.distanceUnit,
                                        statistics.averageInterval, book.header.distanceUnit),
                              IDC_ODOMETER});
        }
    }
    if (fillUp && (typed.price == 0.0f || typed.volume == 0.0f)) {
        doubts.push_back({formatted(IDS_DOUBT_EMPTY_FILL_UP_FORMAT, typed.category, typed.price, typed.volume),
                          typed.price == 0.0f ? IDC_PRICE : IDC_VOLUME});
    }
    return doubts;
}

}  // namespace odovo
