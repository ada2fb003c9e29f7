// Names and logbook texts in what the tools print: shown so that a terminal only shows
// them, in every message and every text output, while the outputs for programs keep them.
#include <gtest/gtest.h>

#include <string>

#include "host_logbook/refusal.h"
#include "host_logbook/shown_text.h"
#include "logbook_test_support.h"
#include "report/check_output.h"
#include "report/logbook_diff.h"
#include "report/report.h"
#include "report/text_report.h"

namespace odovo::report {
namespace {

using host_logbook::escapedControls;
using host_logbook::quotedText;
using host_logbook::shownText;
using odovo::testing::TemporaryStore;

struct ShownCase {
    const char* text;
    const char* shown;
    const char* controlsEscaped;
};

TEST(ShownText, EscapesWhatATerminalActsOnAndQuotesOnlyThen) {
    const ShownCase cases[] = {
        {"diesel", "diesel", "diesel"},
        {"\xE2\x82\xAC km", "\xE2\x82\xAC km", "\xE2\x82\xAC km"},  // a euro sign is shown as it is
        {"a\nb\rc\td", "\"a\\nb\\rc\\td\"", "a\\nb\\rc\\td"},
        {"x\x1B[2J", "\"x\\x1B[2J\"", "x\\x1B[2J"},
        {"del\x7F", "\"del\\x7F\"", "del\\x7F"},
        {"c1\xC2\x85\xC2\x9B", "\"c1\\u0085\\u009B\"", "c1\\u0085\\u009B"},
        {"\xC2\xA0nbsp", "\xC2\xA0nbsp", "\xC2\xA0nbsp"},              // past the C1 block
        {"bad\xFF\xC3", "\"bad\\xFF\\xC3\"", "bad\\xFF\\xC3"},        // no UTF-8: its bytes
        {"\xED\xA0\x80", "\"\\xED\\xA0\\x80\"", "\\xED\\xA0\\x80"},  // a surrogate
        {"say \"hi\"", "\"say \\\"hi\\\"\"", "say \"hi\""},
        {"back\\slash", "\"back\\\\slash\"", "back\\slash"},
        {"", "", ""},
    };
    for (const ShownCase& c : cases) {
        EXPECT_EQ(shownText(c.text), c.shown) << c.text;
        EXPECT_EQ(escapedControls(c.text), c.controlsEscaped) << c.text;
    }
    EXPECT_EQ(quotedText("gas"), "\"gas\"");
}

const std::string kLogbook =
    "0000/00/00,km,EUR,liter,gas\r\n2024/01/05,012000,68.00,40.00,gas\r\n2024/01/19,012650,65.45,38.50,gas\r\n";

std::unique_ptr<Report> computed(const std::filesystem::path& file) {
    std::unique_ptr<Report> report = loadReport(file, EntryLines::Keep);
    computeReport(*report);
    return report;
}

// A file's name reaches the caption, the statistics text and every message about it.
TEST(ShownNames, AFileNameWithControlsIsEscapedInTheReportTheDiffAndTheRefusals) {
    odovo::testing::registerStrings();
    TemporaryStore store;
    const std::string name = "car\x1B]0;owned\x07\nline.txt";
    store.writeFile(name, kLogbook);
    const auto report = computed(store.hostPath(name));
    const std::string text = formatTextReport(*report);
    EXPECT_EQ(text.substr(0, text.find('\n')), "Logbook \"car\\x1B]0;owned\\x07\\nline\": 2 entries");
    EXPECT_NE(text.find("  STATISTIC for car\\x1B]0;owned\\x07\\nline\n"), std::string::npos) << text;

    const std::string diff = formatLogbookDiff({*report, "a/" + name}, {*report, "b/" + name});
    EXPECT_EQ(diff.substr(0, diff.find('\n')), "--- \"a/car\\x1B]0;owned\\x07\\nline.txt\": 2 entries");
    EXPECT_NE(diff.find("Figures (\"a/car\\x1B]0;owned\\x07\\nline.txt\" | \"b/"), std::string::npos) << diff;
    for (const std::string* out : {&text, &diff}) {
        EXPECT_EQ(out->find_first_of("\x1B\x07"), std::string::npos);
    }

    const std::string missing = "gone\"\r.txt";
    try {
        loadReport(store.hostPath(missing));
        FAIL() << "a missing logbook was loaded";
    } catch (const host_logbook::Refusal& refusal) {
        EXPECT_EQ(std::string(refusal.what()),
                  "no such logbook: \"" + store.folder().string() + "/gone\\\"\\r.txt\"");
    }
}

// The findings quote categories with escapes in the text, and keep them in the JSON.
TEST(ShownTexts, CheckTextEscapesAndItsJsonKeepsTheCategory) {
    const std::vector<Finding> findings{
        {4, Severity::Note, "category-variant", "the category \"Gas\x1B[2J\" differs", "rename \"Gas\x1B[2J\""}};
    EXPECT_EQ(formatCheckText(findings),
              "1 finding:\n  line 4: note: the category \"Gas\\x1B[2J\" differs\n"
              "    likely fix: rename \"Gas\\x1B[2J\"\n");
    EXPECT_NE(formatCheckJson(findings).find("\"what\": \"the category \\\"Gas\\u001b[2J\\\" differs\""),
              std::string::npos)
        << formatCheckJson(findings);
}

}  // namespace
}  // namespace odovo::report
