/*
 * Matches currency spellings against one constant table of codes and signs. Texts are compared
 * whole and without trimming, and only the case of ASCII letters is ignored. A sign shared by
 * several rows is not resolved to one of them: sameCurrency looks for a row that takes both texts,
 * and narrower compares how many rows take each.
 */
#include "import/currency.h"

#include <initializer_list>

namespace odovo::import {

namespace {

// The lists refer to arrays that live as long as the table because its rows are initialised in
// place; a list assigned later would dangle.
struct Spellings {
    std::string_view code;
    std::initializer_list<std::string_view> signs;
};

// The signs people and apps write for each code; a sign in several rows ("$", "kr", "¥")
// names each of them.
const Spellings kCurrencies[] = {
    {"EUR", {"\xE2\x82\xAC", "Euro"}},
    {"USD", {"$", "US$"}},
    {"CAD", {"$", "C$", "CA$"}},
    {"AUD", {"$", "A$", "AU$"}},
    {"NZD", {"$", "NZ$"}},
    {"MXN", {"$", "MX$"}},
    {"GBP", {"\xC2\xA3"}},
    {"JPY", {"\xC2\xA5", "\xE5\x86\x86"}},
    {"CNY", {"\xC2\xA5", "\xE5\x85\x83", "RMB"}},
    {"PLN", {"z\xC5\x82"}},
    {"CHF", {"Fr.", "SFr."}},
    {"SEK", {"kr"}},
    {"NOK", {"kr"}},
    {"DKK", {"kr"}},
    {"ISK", {"kr"}},
    {"CZK", {"K\xC4\x8D"}},
    {"HUF", {"Ft"}},
    {"RON", {"lei"}},
    {"RUB", {"\xE2\x82\xBD"}},
    {"UAH", {"\xE2\x82\xB4"}},
    {"TRY", {"\xE2\x82\xBA", "TL"}},
    {"INR", {"\xE2\x82\xB9", "Rs"}},
    {"KRW", {"\xE2\x82\xA9"}},
    {"BRL", {"R$"}},
    {"ZAR", {"R"}},
    {"ILS", {"\xE2\x82\xAA"}},
    {"THB", {"\xE0\xB8\xBF"}},
    {"VND", {"\xE2\x82\xAB"}},
    {"PHP", {"\xE2\x82\xB1"}},
};

// UTF-8 bytes pass unchanged, so "kč" matches "Kč" but "KČ" does not.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

bool spells(const Spellings& currency, std::string_view text) {
    if (equalIgnoringCase(currency.code, text)) return true;
    for (const std::string_view sign : currency.signs) {
        if (equalIgnoringCase(sign, text)) return true;
    }
    return false;
}

// Capitals only: "eur" is recognised through the table instead, and an unlisted "abc" is not.
bool isCode(std::string_view text) {
    if (text.size() != 3) return false;
    for (const char c : text) {
        if (c < 'A' || c > 'Z') return false;
    }
    return true;
}

// How many currencies the text may name; a code the table lacks names one.
std::size_t currenciesSpelled(std::string_view text) {
    std::size_t count = 0;
    for (const Spellings& currency : kCurrencies) {
        if (spells(currency, text)) ++count;
    }
    // "$" counts 5 and "USD" 1; an unlisted code left at 0 would rank as narrower than "USD".
    return count == 0 ? 1 : count;
}

}  // namespace

bool narrower(std::string_view a, std::string_view b) { return currenciesSpelled(a) < currenciesSpelled(b); }

bool isCurrency(std::string_view text) {
    if (isCode(text)) return true;
    for (const Spellings& currency : kCurrencies) {
        if (spells(currency, text)) return true;
    }
    return false;
}

// Not transitive: "$" matches both "USD" and "CAD", which do not match each other.
bool sameCurrency(std::string_view a, std::string_view b) {
    if (equalIgnoringCase(a, b)) return true;
    for (const Spellings& currency : kCurrencies) {
        if (spells(currency, a) && spells(currency, b)) return true;
    }
    return false;
}

}  // namespace odovo::import
