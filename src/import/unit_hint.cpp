#include "import/unit_hint.h"

#include <string_view>

#include "platform/text/utf8.h"

namespace odovo::import {
namespace {

constexpr std::size_t kShownCurrency = 2;

struct ShortName {
    std::u16string_view name;
    std::u16string_view shown;
};

// Currency codes whose symbol the logbook's code page holds.
constexpr ShortName kCurrencySymbols[] = {{u"USD", u"$"}, {u"CAD", u"$"}, {u"AUD", u"$"}, {u"NZD", u"$"},
                                          {u"EUR", u"\u20AC"}, {u"GBP", u"\u00A3"}, {u"JPY", u"\u00A5"}};
constexpr ShortName kUnitNames[] = {{u"miles", u"mi"}, {u"gallons", u"gal"}};

template <std::size_t N>
std::u16string_view shortened(std::u16string_view text, const ShortName (&names)[N]) {
    for (const ShortName& n : names) {
        if (n.name == text) return n.shown;
    }
    return text;
}

}  // namespace

std::string unitsHint(const LogbookHeader& header) {
    const std::u16string_view currency = header.currency.view();
    if (currency.size() <= kShownCurrency) return "";
    const std::u16string_view symbol = shortened(currency, kCurrencySymbols);
    std::string line = "Currency: the device shows two characters of \"" + ce::toUtf8(currency) + "\"";
    if (symbol == currency) return line + "; a symbol or a two-letter name shows whole\n";
    std::u16string units(shortened(header.distanceUnit.view(), kUnitNames));
    units += u",";
    units += symbol;
    units += u",";
    units += shortened(header.volumeUnit.view(), kUnitNames);
    units += u",";
    units += header.trackedCategory.view();
    return line + "; for units it shows whole, import with --units '" + ce::toUtf8(units) + "'\n";
}

}  // namespace odovo::import
