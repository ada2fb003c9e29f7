// The currency a money cell is written in, by its sign or its code: "€", "EUR" and "eur"
// name one currency, "$" names each dollar, "zł" the zloty.
#pragma once

#include <string_view>

namespace odovo::import {

// A sign or code that names a currency: one the table knows, or three capital letters.
bool isCurrency(std::string_view text);

// Whether two spellings may name one currency: the same text up to the case of its
// letters, or a sign and a code of one currency ("$" and "CAD"; not "USD" and "CAD").
bool sameCurrency(std::string_view a, std::string_view b);

// Whether a names fewer currencies than b: "USD" fewer than "$", which names each dollar.
bool narrower(std::string_view a, std::string_view b);

}  // namespace odovo::import
