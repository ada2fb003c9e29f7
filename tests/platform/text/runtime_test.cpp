#include "platform/text/runtime.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(Atoi, RunTimeLibraryRules) {
    struct Case { const char* text; int expected; };
    const Case cases[] = {
        {"12345", 12345}, {"012345", 12345}, {" \t\n\v\f\r42", 42}, {"-17", -17}, {"+17", 17},
        {"2003/04/05", 2003}, {"04/05", 4}, {"", 0}, {"gas", 0}, {"-", 0}, {"+-5", 0},
        {"- 5", 0}, {"12 34", 12}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"4294967297", 1},            // wraps modulo 2^32
        {"3000000000", -1294967296},  // a reading above 2^31 keeps its unsigned bits
        {"99999999999999999999999", -159383553},  // 10^23 - 1 modulo 2^32
    };
    for (const Case& c : cases) EXPECT_EQ(ce::atoi(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(ce::atoi(nullptr), 0);
}

TEST(Atoi, WideReaderMatches) {
    EXPECT_EQ(ce::_wtol(u"  -123abc"), -123);
    EXPECT_EQ(ce::_wtol(u"4294967297"), 1);
    EXPECT_EQ(ce::_wtol(u"\u0661"), 0);  // only ASCII digits count
    EXPECT_EQ(ce::_wtol(nullptr), 0);
}

TEST(Atof, RunTimeLibraryRules) {
    struct Case { const char* text; double expected; };
    const Case cases[] = {
        {"45.67", 45.67}, {"  38.5", 38.5}, {"-2.5e3", -2500.0}, {"1e-2", 0.01}, {"1E+2", 100.0},
        {"1e", 1.0}, {"1e+", 1.0}, {"3.", 3.0}, {".5", 0.5}, {"+.5x", 0.5}, {"12,5", 12.0},
        {"gas", 0.0}, {"", 0.0}, {".", 0.0}, {"-", 0.0}, {"--5", 0.0}, {"0x1p3", 0.0},
        {"1e400", INFINITY}, {"-1e400", -INFINITY}, {"1e-400", 0.0}, {"0.000001e-400", 0.0},
        {"inf", INFINITY}, {"-Infinity", -INFINITY},
    };
    for (const Case& c : cases) EXPECT_EQ(ce::atof(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_TRUE(std::isnan(ce::atof("nan")));
    EXPECT_EQ(ce::atof(nullptr), 0.0);
    // Exactly the double nearest the text, as strtod gives it.
    EXPECT_EQ(ce::atof("0.1"), 0.1);
    EXPECT_EQ(static_cast<float>(ce::atof("38.46")), 38.46f);
}

TEST(Atof, PlainDecimalsReadAsStrtodReadsThem) {
    // Short plain decimals take a quicker path than the rest; both must give the nearest double.
    const char* texts[] = {"45.67", "38.50", "0.1", "0.3", "1.005", "123456789.012345", "999999999999999",
                           "1234567890123456", "9007199254740993", "0.00000000000001", "0.000000000000001",
                           "0.0000000000000001", "2.2250738585072014", "00000000000000012.5", "5."};
    for (const char* text : texts) {
        EXPECT_EQ(ce::atof(text), std::strtod(text, nullptr)) << text;
        const std::string negative = std::string("-") + text;
        EXPECT_EQ(ce::atof(negative.c_str()), std::strtod(negative.c_str(), nullptr)) << negative;
    }
    EXPECT_TRUE(std::signbit(ce::atof("-0.00")));
}

// The host's own reader, strtod, stops at the "." under a decimal-comma locale; the
// logbook's numbers must read the same on every host.
class HostLocale {
public:
    explicit HostLocale(const char* name) : saved_(std::setlocale(LC_NUMERIC, nullptr)) {
        ::setenv("LOCPATH", ODOVO_TEST_LOCALE_DIR, 1);
        active_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~HostLocale() {
        std::setlocale(LC_NUMERIC, saved_.c_str());
        ::unsetenv("LOCPATH");
    }
    bool active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

TEST(Atof, IgnoresTheHostLocale) {
    const HostLocale comma("decimal_comma");
    ASSERT_TRUE(comma.active());
    ASSERT_EQ(std::strtod("45.67", nullptr), 45.0) << "the host reads a decimal comma";
    EXPECT_EQ(ce::atof("45.67"), 45.67);
    EXPECT_EQ(ce::atof("1.5e2"), 150.0);
    EXPECT_EQ(ce::atof("45,67"), 45.0);
}

std::vector<std::string> tokens(std::string text, const char* delimiters) {
    std::vector<std::string> out;
    char* context = nullptr;
    for (char* t = ce::strtok(text.data(), delimiters, &context); t; t = ce::strtok(nullptr, delimiters, &context))
        out.emplace_back(t);
    return out;
}

TEST(Strtok, SplitsLikeC) {
    using V = std::vector<std::string>;
    EXPECT_EQ(tokens("012345,45.67,38.50,gas", ";,\t "), (V{"012345", "45.67", "38.50", "gas"}));
    EXPECT_EQ(tokens(",,;a,, \tb;", ";,\t "), (V{"a", "b"}));
    EXPECT_EQ(tokens(",45.00,30.00,gas", ";,\t "), (V{"45.00", "30.00", "gas"}));
    EXPECT_EQ(tokens("", ","), V{});
    EXPECT_EQ(tokens(",,,", ","), V{});
    EXPECT_EQ(tokens("whole", ""), V{"whole"});
    EXPECT_EQ(tokens("a\x80" "b\xff" "c d", "\x80\xff"), (V{"a", "b", "c d"}));  // bytes above 0x7F
}

// The tokeniser may remember the delimiters of its last call; a different list, a list
// too long to remember, or new delimiters in the same buffer must never split by old ones.
TEST(Strtok, NeverSplitsByTheDelimitersOfAnEarlierCall) {
    using V = std::vector<std::string>;
    char delimiters[] = ",";
    EXPECT_EQ(tokens("a,b;c", delimiters), (V{"a", "b;c"}));
    delimiters[0] = ';';  // same buffer, new content
    EXPECT_EQ(tokens("a,b;c", delimiters), (V{"a,b", "c"}));
    const char* longList = "abcdefghijklmnopqrstuvwxyz;";  // longer than any remembered copy
    EXPECT_EQ(tokens("1a2;3", longList), (V{"1", "2", "3"}));
    EXPECT_EQ(tokens("1a2;3", ","), V{"1a2;3"});
    EXPECT_EQ(tokens("1a2;3", longList), (V{"1", "2", "3"}));
}

TEST(Strtok, WritesTerminatorsAndIsReentrant) {
    char a[] = "x,y";
    char b[] = "1;2";
    char* ca = nullptr;
    char* cb = nullptr;
    EXPECT_STREQ(ce::strtok(a, ",", &ca), "x");
    EXPECT_STREQ(ce::strtok(b, ";", &cb), "1");
    EXPECT_STREQ(ce::strtok(nullptr, ",", &ca), "y");
    EXPECT_STREQ(ce::strtok(nullptr, ";", &cb), "2");
    EXPECT_EQ(ce::strtok(nullptr, ",", &ca), nullptr);
    EXPECT_EQ(ce::strtok(nullptr, ",", &ca), nullptr);  // stays at the end
    EXPECT_EQ(std::memcmp(a, "x\0y", 4), 0);
}

TEST(Wcstok, SplitsUtf16) {
    char16_t line[] = u"0000/00/00,US $,\u20ac;liter\tgas";
    char16_t* context = nullptr;
    std::vector<std::u16string> out;
    for (char16_t* t = ce::wcstok(line + 11, u";,\t ", &context); t; t = ce::wcstok(nullptr, u";,\t ", &context))
        out.emplace_back(t);
    EXPECT_EQ(out, (std::vector<std::u16string>{u"US", u"$", u"\u20ac", u"liter", u"gas"}));

    // A delimiter beyond 0xFF; a unit that shares its low byte with a delimiter is no delimiter.
    char16_t units[] = u"a\u20acb\u012cc,d";
    out.clear();
    for (char16_t* t = ce::wcstok(units, u"\u20ac,", &context); t; t = ce::wcstok(nullptr, u"\u20ac,", &context))
        out.emplace_back(t);
    EXPECT_EQ(out, (std::vector<std::u16string>{u"a", u"b\u012cc", u"d"}));
}

}  // namespace
