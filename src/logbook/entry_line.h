// The text of one entry line of the logbook file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "logbook/log_entry.h"
#include "platform/text/fixed_text.h"

namespace odovo {

// Each line is formatted into 300 UTF-16 units and converted into 300 bytes.
inline constexpr std::size_t kEntryLineCapacity = 300;
using EntryLineFormat = ce::FixedText<kEntryLineCapacity>;

// The entry format from the string table.
EntryLineFormat loadEntryLineFormat();

// Formats entry with format into bytes (the device's code page, CR LF, no terminator
// counted) and returns the number of bytes.
std::size_t formatEntryLine(const EntryLineFormat& format, const LogEntry& entry,
                            char (&bytes)[kEntryLineCapacity]);

// Formats the lines of many entries with one format, each as formatEntryLine does. A save
// formats every entry: whether the format has the short way is decided once, and the bytes
// of the last category that is not plain ASCII are kept, as entries in a row share theirs.
// The format must outlive the formatter.
class EntryLineFormatter {
public:
    explicit EntryLineFormatter(const EntryLineFormat& format);
    // Formats entry into out, which has room for kEntryLineCapacity bytes, and returns the
    // number of bytes.
    std::size_t format(const LogEntry& entry, char* out);

private:
    char* putYearAndMonth(const ce::SYSTEMTIME& date, char* out);
    char* putCategory(const CategoryText& category, char* out, const char* end);

    const EntryLineFormat& format_;
    bool shortWay_;
    // The year and month of the last line whose date has the usual widths, and their text;
    // at first those of year 0, month 0.
    std::uint32_t lastMonth_ = 0;
    char lastMonthText_[8] = {'0', '0', '0', '0', '/', '0', '0', '/'};
    CategoryText lastCategory_;
    char lastCategoryBytes_[CategoryText::capacity] = {};
    std::size_t lastCategorySize_ = 0;
};

// The column where the tokens of every line begin; the date columns lie in front of it.
inline constexpr std::size_t kFirstTokenColumn = 11;

// Reads an entry line into the fields of a zero-filled entry. The line is tokenised in
// place.
void readEntryLine(char* line, LogEntry& entry);

// Reads a line that has the very form the writer gives every entry it can reproduce:
// "YYYY/MM/DD," and a reading of 6 digits (or of 7 to 9 without a leading zero), two
// amounts each of 1 to 5 digits without a leading zero, "." and 2 digits, and a category of
// 1 to 39 bytes, one "," between fields and nothing after. Such a line sets the fields as
// readEntryLine does, and writes back as read (writesBackAsRead holds): an amount below
// 100000 lies within half a hundredth of its float, so its two decimals print back. Any
// other line gives false and sets nothing. The line is length bytes, then a terminator.
bool readWrittenEntryLine(const char* line, std::size_t length, LogEntry& entry);

// True when the line that the writer makes of entry reads back as the same entry, with
// the same bytes on every later save: the same date, odometer and category, and prices
// and volumes that keep their two decimals. A date wider than its columns, for one, does
// not: its digits run into the fields after it.
bool writesBackAsRead(const EntryLineFormat& format, const LogEntry& entry);

}  // namespace odovo
