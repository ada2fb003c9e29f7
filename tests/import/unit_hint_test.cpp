// What the entry bar's labels show of a unit, by the widths of the bar's own font, and the
// summary's hint built from it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "import/unit_hint.h"

namespace odovo::import {
namespace {

// Two tables of cases drive the checks. The first gives shownOnLabel a label and a unit and
// compares the text that remains visible. The second fills a LogbookHeader with three units and a
// fuel, and compares the whole line unitsHint makes of it, which is empty when nothing is cut.
struct Shown {
    UnitLabel label;
    std::u16string unit;
    std::u16string shown;
};

class LabelShows : public ::testing::TestWithParam<Shown> {};

// The distance and currency labels are 24 pixels wide, the volume label 18: "MM" (12 + 12)
// just fits, "WW" (14 + 14) does not.
TEST_P(LabelShows, WhatFitsItsWidth) {
    const Shown& c = GetParam();
    EXPECT_EQ(shownOnLabel(c.label, c.unit), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelShows,
    ::testing::Values(Shown{UnitLabel::distance, u"km", u"km"}, Shown{UnitLabel::distance, u"KM", u"kM"},
                      Shown{UnitLabel::distance, u"mi", u"m"}, Shown{UnitLabel::distance, u"miles", u"m"},
                      Shown{UnitLabel::distance, u"mm", u"m"}, Shown{UnitLabel::distance, u"ft", u"ft"},
                      Shown{UnitLabel::currency, u"\u20AC", u"\u20AC"}, Shown{UnitLabel::currency, u"$", u"$"},
                      Shown{UnitLabel::currency, u"R$", u"R$"}, Shown{UnitLabel::currency, u"EUR", u"EU"},
                      Shown{UnitLabel::currency, u"MM", u"MM"}, Shown{UnitLabel::currency, u"WW", u"W"},
                      Shown{UnitLabel::currency, u"&$", u"$"}, Shown{UnitLabel::currency, u"", u""},
                      Shown{UnitLabel::volume, u"l", u"l"}, Shown{UnitLabel::volume, u"liter", u"l"},
                      Shown{UnitLabel::volume, u"gal", u"g"}, Shown{UnitLabel::volume, u"W", u"w"},
                      Shown{UnitLabel::volume, u"&", u"&"}));

struct Hint {
    const char16_t* distance;
    const char16_t* currency;
    const char16_t* volume;
    std::string line;
};

class UnitsHint : public ::testing::TestWithParam<Hint> {};

TEST_P(UnitsHint, SuggestsOnlyNamesShownWhole) {
    const Hint& c = GetParam();
    LogbookHeader header;
    header.distanceUnit = ce::FixedText<10>(std::u16string_view(c.distance));
    header.currency = ce::FixedText<20>(std::u16string_view(c.currency));
    header.volumeUnit = ce::FixedText<20>(std::u16string_view(c.volume));
    // The fuel is the fourth field of the --units argument the hint suggests, which is why each
    // suggestion below ends in "gas".
    header.trackedCategory = decltype(header.trackedCategory)(std::u16string_view(u"gas"));
    EXPECT_EQ(unitsHint(header), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, UnitsHint,
    ::testing::Values(
        Hint{u"km", u"\u20AC", u"l", ""},
        Hint{u"mi", u"USD", u"gal",
             "Labels: the device shows \"mi\" as \"m\", \"USD\" as \"US\" and \"gal\" as \"g\"; import with "
             "--units 'mi,$,gal,gas' to show \"$\" whole\n"},
        Hint{u"km", u"EUR", u"liter",
             "Labels: the device shows \"EUR\" as \"EU\" and \"liter\" as \"l\"; import with --units "
             "'km,\u20AC,l,gas' to show \"\u20AC\" and \"l\" whole\n"},
        Hint{u"KM", u"GBP", u"l",
             "Labels: the device shows \"KM\" as \"kM\" and \"GBP\" as \"GB\"; import with --units "
             "'km,\u00A3,l,gas' to show \"km\" and \"\u00A3\" whole\n"},
        Hint{u"km", u"CHF", u"l", "Labels: the device shows \"CHF\" as \"CH\"\n"}));

}  // namespace
}  // namespace odovo::import
