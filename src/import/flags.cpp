/*
 * Reads cells as yes or no in two ways: against fixed word lists, or against the two values of one
 * column. For the second, a FlagValues pair is either parsed from text or decided from the
 * column's cells through the word lists, and then given to readFlagAs for each cell. Both sides
 * are trimmed and lowered before they are compared, so a pair built elsewhere must hold lowered
 * text.
 */
#include "import/flags.h"

#include <algorithm>

#include "import/numbers.h"
#include "import/refusal.h"

namespace odovo::import {

namespace {

// Entries must be in lower case: flagWord lowers the cell, not the list.
constexpr std::string_view kYes[] = {"1", "y", "yes", "true", "t", "x", "ja", "j", "si", "s\xC3\xAD", "oui",
                                     "tak", "on", "\xE6\x98\xAF", "\xE2\x9C\x93", "\xE2\x9C\x94"};
// The empty entry makes a blank cell a no.
constexpr std::string_view kNo[] = {"", "0", "n", "no", "false", "f", "nein", "nee", "nej", "nie", "non", "off", "-",
                                    "\xE5\x90\xA6"};

// Changes A to Z alone; the bytes of other letters pass through, so those match only in the case
// given.
std::string lower(std::string_view text) {
    std::string out;
    for (const char c : text) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

template <std::size_t N>
bool among(std::string_view word, const std::string_view (&words)[N]) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::optional<bool> flagWord(std::string_view cell) {
    const std::string_view trimmed = trimSpace(cell);
    // Most cells are a digit: no word to lower.
    if (trimmed.size() == 1 && trimmed[0] == '0') return false;
    if (trimmed.size() == 1 && trimmed[0] == '1') return true;
    const std::string word = lower(trimmed);
    if (among(word, kYes)) return true;
    if (among(word, kNo)) return false;
    return std::nullopt;
}

std::optional<FlagValues> parseFlagValues(std::string_view text) {
    const std::size_t slash = text.find('/');
    // Exactly one slash: "a/b/c" gives nothing, while "x/" gives yes "x" and an empty no.
    if (slash == std::string_view::npos || text.find('/', slash + 1) != std::string_view::npos) return std::nullopt;
    FlagValues values{lower(trimSpace(text.substr(0, slash))), lower(trimSpace(text.substr(slash + 1)))};
    if (values.yes == values.no) return std::nullopt;
    return values;
}

FlagValues decideFlagValues(const std::vector<std::string_view>& cells, std::string_view role,
                            std::string_view column) {
    // Kept in order of first appearance, the order in which the refusal lists them.
    std::vector<std::string> distinct;
    for (const std::string_view cell : cells) {
        std::string value = lower(trimSpace(cell));
        if (std::find(distinct.begin(), distinct.end(), value) == distinct.end()) distinct.push_back(std::move(value));
    }
    std::optional<std::string> yes, no;
    bool mapped = distinct.size() <= 2;
    for (const std::string& value : distinct) {
        const auto word = flagWord(value);
        std::optional<std::string>& side = word && *word ? yes : no;
        // An unknown word, or a second value on the same side, spoils the mapping: "yes" and "x"
        // are both yes-words, so they refuse.
        if (!word || side) mapped = false;
        side = value;
    }
    if (mapped) return {yes.value_or(""), no.value_or("")};
    std::string list;
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        list += (i == 0 ? "" : i + 1 == distinct.size() ? " and " : ", ") + flagValueText(distinct[i]);
    }
    throw Refusal(0, "the " + std::string(role) + " column " + quoted(column) + " holds " + list +
                         ", not a yes and a no; give them as --columns " + std::string(role) + "=" +
                         std::string(column) + ":YES/NO");
}

bool readFlagAs(const FlagValues& values, std::string_view cell, std::int64_t line, std::string_view what) {
    const std::string value = lower(trimSpace(cell));
    if (value == values.yes) return true;
    if (value == values.no) return false;
    throw Refusal(line, "the " + std::string(what) + " " + quoted(trimSpace(cell)) + " is neither " +
                            flagValueText(values.yes) + " nor " + flagValueText(values.no));
}

// Without quotes, so that a blank differs from a cell holding the word "empty".
std::string flagValueText(std::string_view value) { return value.empty() ? "empty" : quoted(value); }

}  // namespace odovo::import
