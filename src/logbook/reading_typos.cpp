/*
 * Makes every text that one slip could explain from the decimal digits of a typed reading, and
 * turns each back into a number. readingTypos runs swaps, then insertions, then removals through
 * one helper, which rejects unusable values and keeps the first slip found for a number.
 * readingTyposBetween filters and sorts that list: 1243 between 1200 and 1250 leaves only 1234,
 * two digits swapped.
 */
#include "logbook/reading_typos.h"

#include <algorithm>
#include <string>

namespace odovo {

namespace {

constexpr unsigned long long kMostReading = 0x7FFFFFFFull;

// Subtracts the smaller from the larger, as an unsigned difference would wrap: 5 and 9 give 4
// either way round.
std::uint32_t distance(std::uint32_t a, std::uint32_t b) { return a > b ? a - b : b - a; }

}  // namespace

const char* typoText(TypoKind how) {
    switch (how) {
        case TypoKind::Swapped: return "two digits swapped";
        case TypoKind::Dropped: return "a digit dropped";
        case TypoKind::Added: return "a digit added";
        case TypoKind::Doubled: return "a digit doubled";
    }
    return "";
}

std::vector<ReadingTypo> readingTypos(std::uint32_t typed) {
    const std::string digits = std::to_string(typed);
    std::vector<ReadingTypo> found;
    const auto add = [&](const std::string& text, TypoKind how) {
        // Eleven digits are beyond any reading; an empty text is no reading at all.
        if (text.empty() || text.size() > 10) return;
        // Ten digits can exceed 32 bits, so the value is range-checked in the wider type before it
        // is narrowed. Leading zeros vanish here: 105 swapped to "015" counts as 15.
        const unsigned long long value = std::stoull(text);
        if (value == typed || value > kMostReading) return;
        const auto meant = static_cast<std::uint32_t>(value);
        if (std::none_of(found.begin(), found.end(), [meant](const ReadingTypo& t) { return t.meant == meant; })) {
            found.push_back({meant, how});
        }
    };
    for (std::size_t i = 0; i + 1 < digits.size(); ++i) {
        std::string swapped = digits;
        std::swap(swapped[i], swapped[i + 1]);
        add(swapped, TypoKind::Swapped);
    }
    // The index runs one past the last digit, so that a digit dropped at the end is found too. A
    // zero put in front gives typed itself, which add rejects.
    for (std::size_t i = 0; i <= digits.size(); ++i) {
        for (char d = '0'; d <= '9'; ++d) add(digits.substr(0, i) + d + digits.substr(i), TypoKind::Dropped);
    }
    // A digit typed once too often: a key pressed twice when it repeats its neighbour.
    for (std::size_t i = 0; i < digits.size() && digits.size() > 1; ++i) {
        // In 1223 either 2 can go, and both removals give 123, kept once as doubled; removing the
        // 1 gives 223, an added digit.
        const bool twice = (i > 0 && digits[i - 1] == digits[i]) || (i + 1 < digits.size() && digits[i + 1] == digits[i]);
        add(digits.substr(0, i) + digits.substr(i + 1), twice ? TypoKind::Doubled : TypoKind::Added);
    }
    return found;
}

std::vector<ReadingTypo> readingTyposBetween(std::uint32_t typed, std::uint32_t low, std::uint32_t high,
                                             std::uint32_t near) {
    std::vector<ReadingTypo> fitting;
    for (const ReadingTypo& typo : readingTypos(typed)) {
        // A reading equal to either bound does not fit, and low at or above high leaves nothing.
        if (typo.meant > low && typo.meant < high) fitting.push_back(typo);
    }
    std::stable_sort(fitting.begin(), fitting.end(), [near](const ReadingTypo& a, const ReadingTypo& b) {
        const std::uint32_t da = distance(a.meant, near);
        const std::uint32_t db = distance(b.meant, near);
        return da != db ? da < db : a.meant < b.meant;
    });
    return fitting;
}

}  // namespace odovo
