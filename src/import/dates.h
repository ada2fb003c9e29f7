// Dates as exports write them, and the decision of their order. A date is the numbers in
// front of its first space or "T" ("2013-03-11 3:14 PM" is 2013-03-11); a two-digit year
// is one of 1970 to 2069.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace odovo::import {

enum class DateOrder { YearMonthDay, DayMonthYear, MonthDayYear };

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const Date&) const = default;
};

// A pattern such as "DD.MM.YYYY", "MM/dd/yyyy", "yyyy-MM-dd HH:mm" or "M/D/YY": the order
// of its first d, M and y. Nothing when it names no such order.
std::optional<DateOrder> parseDateFormat(std::string_view pattern);

// The date in the given order, or year first when it begins with four digits; throws
// Refusal naming the line when it is no date.
Date readDate(std::string_view text, DateOrder order, std::int64_t line);

// Decides the order of the dates that do not begin with a year, from a whole column (line
// and text of each date): a first number above 12 means day first, a second one above 12
// month first. A column with both is refused; so is one that leaves it open, asking for
// --date-format. A column of year-first dates alone is year-month-day.
DateOrder decideDateOrder(const std::vector<std::pair<std::int64_t, std::string>>& column);

// A date that begins with its four-digit year: read so in any order, and no sign of one.
bool beginsWithYear(std::string_view text);

// A date as the summaries and refusals write it: 2024-03-01.
std::string isoDate(const Date& date);

// The same decision taken one date at a time, for a column that is not held whole.
class DateOrderDecision {
public:
    // Refuses a text that is no date.
    void add(std::int64_t line, std::string_view text);
    DateOrder order() const;

private:
    std::optional<std::int64_t> dayFirst_;  // the line that shows it
    std::optional<std::int64_t> monthFirst_;
    bool any_ = false;
    bool allYearFirst_ = true;
};

}  // namespace odovo::import
