/*
 * Turns the text of a date cell into year, month and day, and settles the order of a column's
 * numbers. splitDate cuts the text into three numbers without judging their meaning, and readDate,
 * beginsWithYear and DateOrderDecision all build on it, so they agree on what has the shape of a
 * date. A decision takes the dates through add before order is asked; readDate then assigns the
 * numbers by such an order and checks them against the calendar.
 */
#include "import/dates.h"

#include <cstdio>

#include "import/numbers.h"
#include "import/refusal.h"

namespace odovo::import {

namespace {

// The numbers in text order with their digit counts, leading zeros included: "1.03.24" gives 1, 3,
// 24 and widths 1, 2, 2.
struct Fields {
    int values[3] = {0, 0, 0};
    int widths[3] = {0, 0, 0};
};

bool isDateSeparator(char c) { return c == '/' || c == '.' || c == '-'; }

// A date in the form most exports write, "2024-03-01", perhaps with a time after it: its
// fields without the loop over each character. None for any other form.
std::optional<Fields> splitYearFirstDate(std::string_view text) {
    if (text.size() < 10 || !isDateSeparator(text[4]) || !isDateSeparator(text[7])) return std::nullopt;
    // A longer last number goes to splitDate's loop; here it would be cut to two digits.
    if (text.size() > 10 && text[10] != ' ' && text[10] != '\t' && text[10] != 'T') return std::nullopt;
    int digits[8];
    constexpr int kAt[8] = {0, 1, 2, 3, 5, 6, 8, 9};
    for (int k = 0; k < 8; ++k) {
        digits[k] = text[kAt[k]] - '0';
        if (digits[k] < 0 || digits[k] > 9) return std::nullopt;
    }
    Fields fields;
    fields.values[0] = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    fields.values[1] = digits[4] * 10 + digits[5];
    fields.values[2] = digits[6] * 10 + digits[7];
    fields.widths[0] = 4;
    fields.widths[1] = 2;
    fields.widths[2] = 2;
    return fields;
}

std::optional<Fields> splitDate(std::string_view text) {
    text = trimSpace(text);
    if (const auto yearFirst = splitYearFirstDate(text)) return yearFirst;
    Fields fields;
    int count = 0;
    int width = 0;
    // Runs one step past the text, so that the end closes the last number as a separator would.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // A time after the date ends it: "2024-03-01 12:00", "2024-03-01T12:00".
        const bool atEnd = i == text.size() || text[i] == ' ' || text[i] == '\t' || text[i] == 'T';
        const char c = atEnd ? '\0' : text[i];
        if (!atEnd && c >= '0' && c <= '9') {
            if (count == 3 || ++width > 4) return std::nullopt;
            fields.values[count] = fields.values[count] * 10 + (c - '0');
            continue;
        }
        // Also refuses an empty text and a separator after the third number.
        if (width == 0) return std::nullopt;  // a separator without a number before it
        fields.widths[count++] = width;
        width = 0;
        if (atEnd) break;
        if (!isDateSeparator(c)) return std::nullopt;
    }
    if (count != 3) return std::nullopt;
    return fields;
}

bool valid(const Date& d) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.year < 1601 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    // February has 29 in the table and is cut to 28 outside leap years: 2000 is one, 1900 is not.
    // The month was checked above, before it serves as an index.
    return d.day <= (d.month == 2 && !leap ? 28 : kDays[d.month - 1]);
}

// The width decides, not the value: "24" becomes 2024 and "70" 1970, but "0024" stays 24, which
// valid refuses.
int fullYear(int value, int width) {
    if (width > 2) return value;
    return value < 70 ? 2000 + value : 1900 + value;
}

std::string quoted(std::string_view text) { return quotedCell(text); }

}  // namespace

// Repeats and other characters are skipped. A small "m" does not count as the month, so the
// minutes of "HH:mm" do no harm, but "dd/mm/yyyy" yields "dy" and no order.
std::optional<DateOrder> parseDateFormat(std::string_view pattern) {
    std::string order;
    for (const char c : pattern) {
        const char k = c == 'D' ? 'd' : c == 'Y' ? 'y' : c;
        if ((k == 'd' || k == 'M' || k == 'y') && order.find(k) == std::string::npos) order += k;
    }
    if (order == "yMd") return DateOrder::YearMonthDay;
    if (order == "dMy") return DateOrder::DayMonthYear;
    if (order == "Mdy") return DateOrder::MonthDayYear;
    return std::nullopt;
}

Date readDate(std::string_view text, DateOrder order, std::int64_t line) {
    const auto fields = splitDate(text);
    if (!fields) throw Refusal(line, "the date " + quoted(text) + " is no date");
    const auto& v = fields->values;
    const auto& w = fields->widths;
    Date date;
    // A year in front is unambiguous whatever the rest of the column does.
    if (w[0] == 4) order = DateOrder::YearMonthDay;
    // "03/04/24" is 3 April 2024 with the day first and 4 March 2024 with the month first.
    switch (order) {
    case DateOrder::YearMonthDay: date = {fullYear(v[0], w[0]), v[1], v[2]}; break;
    case DateOrder::DayMonthYear: date = {fullYear(v[2], w[2]), v[1], v[0]}; break;
    case DateOrder::MonthDayYear: date = {fullYear(v[2], w[2]), v[0], v[1]}; break;
    }
    // Catches what splits well but is not in the calendar, such as "31/02/2024".
    if (!valid(date)) throw Refusal(line, "the date " + quoted(text) + " is no date");
    return date;
}

bool beginsWithYear(std::string_view text) {
    const auto fields = splitDate(text);
    return fields && fields->widths[0] == 4;
}

void DateOrderDecision::add(std::int64_t line, std::string_view text) {
    const auto fields = splitDate(text);
    if (!fields) throw Refusal(line, "the date " + quoted(text) + " is no date");
    any_ = true;
    if (fields->widths[0] == 4) return;
    allYearFirst_ = false;
    // Keeps the first line that gives evidence, for the message in order. "25/04/2024" shows day
    // first, "04/25/2024" month first, and "03/04/2024" shows neither.
    if (fields->values[0] > 12 && !dayFirst_) dayFirst_ = line;
    if (fields->values[1] > 12 && !monthFirst_) monthFirst_ = line;
}

// The contradiction is tested first; otherwise day first would win over it unnoticed.
DateOrder DateOrderDecision::order() const {
    if (dayFirst_ && monthFirst_) {
        throw Refusal(*monthFirst_, "the dates put the day first on line " + std::to_string(*dayFirst_) +
                                        " and the month first here; give --date-format");
    }
    if (dayFirst_) return DateOrder::DayMonthYear;
    if (monthFirst_) return DateOrder::MonthDayYear;
    // A column without dates lands here too, so it is not refused as ambiguous.
    if (!any_ || allYearFirst_) return DateOrder::YearMonthDay;
    throw Refusal(0, "every date could be day/month or month/day; give --date-format");
}

DateOrder decideDateOrder(const std::vector<std::pair<std::int64_t, std::string>>& column) {
    DateOrderDecision decision;
    for (const auto& [line, text] : column) decision.add(line, text);
    return decision.order();
}

// The zero padding makes these texts sort by date for four-digit years.
std::string isoDate(const Date& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

}  // namespace odovo::import
