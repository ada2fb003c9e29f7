// The Setup dialog's texts: which would not come back from the header line as written.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "logbook/setup_texts.h"

namespace odovo {
namespace {

// An expected nullopt means that the four texts are accepted as they stand.
struct BadFieldCase {
    const char* name;
    SetupTexts texts;
    std::optional<BadSetupField> expected;
};
// GoogleTest finds this by its name and the type's namespace; a failure then shows the case's name
// instead of raw bytes.
void PrintTo(const BadFieldCase& c, std::ostream* os) { *os << c.name; }

class FindBadSetupFieldTest : public ::testing::TestWithParam<BadFieldCase> {};

TEST_P(FindBadSetupFieldTest, NamesTheFirstFieldThatWouldBeMisread) {
    // Compares field and fault together, so the right field with the wrong fault fails too.
    EXPECT_EQ(findBadSetupField(GetParam().texts), GetParam().expected);
}

SetupTexts with(std::u16string_view currency, std::u16string_view distance, std::u16string_view volume,
                std::u16string_view category) {
    return SetupTexts{currency, distance, volume, category};
}

constexpr char16_t kLoneSurrogate[] = {0xD83D, u'\0'};

INSTANTIATE_TEST_SUITE_P(
    Texts, FindBadSetupFieldTest,
    ::testing::Values(
        BadFieldCase{"defaults", SetupTexts{}, std::nullopt},
        BadFieldCase{"pound_question_mark_and_undefined_byte", with(u"\u00A3", u"mi?", u"gal\u0081", u"Super+"), std::nullopt},
        BadFieldCase{"empty_currency", with(u"", u"km", u"liter", u"gas"), BadSetupField{SetupField::Currency, SetupFault::Empty}},
        BadFieldCase{"space", with(u"US $", u"km", u"liter", u"gas"), BadSetupField{SetupField::Currency, SetupFault::Delimiter}},
        BadFieldCase{"comma", with(u"\u20AC", u"k,m", u"liter", u"gas"), BadSetupField{SetupField::Distance, SetupFault::Delimiter}},
        BadFieldCase{"semicolon", with(u"\u20AC", u"km", u"liter", u"gas;"), BadSetupField{SetupField::Category, SetupFault::Delimiter}},
        BadFieldCase{"tab", with(u"\u20AC", u"km", u"li\tter", u"gas"), BadSetupField{SetupField::Volume, SetupFault::Delimiter}},
        BadFieldCase{"line_end", with(u"\u20AC", u"km\r\n", u"liter", u"gas"), BadSetupField{SetupField::Distance, SetupFault::Delimiter}},
        BadFieldCase{"rouble_sign", with(u"\u20BD", u"km", u"liter", u"gas"), BadSetupField{SetupField::Currency, SetupFault::NotInCodePage}},
        BadFieldCase{"lone_surrogate", with(u"\u20AC", u"km", u"liter", kLoneSurrogate), BadSetupField{SetupField::Category, SetupFault::NotInCodePage}},
        BadFieldCase{"tab_order_category_before_volume", with(u"\u20AC", u"km", u"", u""), BadSetupField{SetupField::Category, SetupFault::Empty}},
        BadFieldCase{"first_fault_of_a_field_wins", with(u"\u20BD x", u"", u"", u""), BadSetupField{SetupField::Currency, SetupFault::Delimiter}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odovo
