// Flags as people write them in their own tables: Y/N, yes/no, TRUE/FALSE, x or nothing,
// ja/nein, 是/否. A column of such flags holds two values; which is yes is said by the user
// (full=NAME:YES/NO) or known from the words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odovo::import {

// True for a yes-word, false for a no-word or an empty cell, in any case of its letters;
// nothing for any other text.
std::optional<bool> flagWord(std::string_view cell);

// The two values of one flag column, compared without regard to the case of letters.
struct FlagValues {
    std::string yes;
    std::string no;
};

// "YES/NO"; nothing when it is not two values around one slash.
std::optional<FlagValues> parseFlagValues(std::string_view text);

// The values of a column (each cell once or more) as yes and no: at most two values that
// the words tell apart. Throws Refusal naming the values and the NAME:YES/NO form.
FlagValues decideFlagValues(const std::vector<std::string_view>& cells, std::string_view role,
                            std::string_view column);

// The cell as one of the two values; another refuses with the line.
bool readFlagAs(const FlagValues& values, std::string_view cell, std::int64_t line, std::string_view what);

// "yes", or "empty" for nothing, quoted for the summary.
std::string flagValueText(std::string_view value);

}  // namespace odovo::import
