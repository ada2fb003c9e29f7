// The page's text: escaping, tables from cells, and the text report's aligned sections read
// back into tables without losing a word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/statement_aligned_text.h"
#include "report/statement_html.h"

namespace odovo::report {
namespace {

TEST(StatementHtml, EscapesEveryCharacterMarkupReads) {
    EXPECT_EQ(htmlText(R"(<script>&amp;"q'</script>)"), "&lt;script&gt;&amp;amp;&quot;q&#39;&lt;/script&gt;");
    // Control characters are shown escaped, quotes as written.
    EXPECT_EQ(htmlShown(std::string_view("a\x1B[2J\"b\"")), "a\\x1B[2J&quot;b&quot;");
}

TEST(StatementHtml, TableSetsFiguresRightAndSpansShortRows) {
    const std::string table = htmlTable("NAME\tKM\tl/100km\ngas\t120\t5.0\noil\tcannot tell");
    EXPECT_NE(table.find("<thead><tr><th>NAME</th><th class=\"n\">KM</th><th class=\"n\">l/<wbr>100km</th></tr></thead>"),
              std::string::npos) << table;
    EXPECT_NE(table.find("<tr><td>oil</td><td colspan=\"2\">cannot tell</td></tr>"), std::string::npos) << table;
}

struct AlignedCase {
    const char* name;
    const char* text;
    std::vector<const char*> expected;  // in this order
    std::vector<const char*> absent;
};

class AlignedText : public testing::TestWithParam<AlignedCase> {};

TEST_P(AlignedText, ReadsTablesAndKeepsTheRest) {
    const std::string html = alignedTextHtml(GetParam().text);
    std::size_t at = 0;
    for (const char* part : GetParam().expected) {
        const std::size_t found = html.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << " in\n" << html;
        at = found;
    }
    for (const char* part : GetParam().absent) EXPECT_EQ(html.find(part), std::string::npos) << part << " in\n" << html;
}

INSTANTIATE_TEST_SUITE_P(
    Sections, AlignedText,
    testing::Values(
        AlignedCase{"tableThenProse",
                    "Energies:\n  ENERGY  UNIT  PER 100km\n  cng     kg    4.34\n  all together: 0.090 EUR/km\n",
                    {"<p class=\"lead\">Energies:</p>", "<th>ENERGY</th><th>UNIT</th><th class=\"n\">PER 100km</th>",
                     "<td>cng</td><td>kg</td><td class=\"n\">4.34</td>", "<p class=\"prose\">all together: 0.090 EUR/km</p>"},
                    {"<td>all"}},
        AlignedCase{"rowRunsPastItsColumns",
                    "Split:\n  ENERGY     PER 100km  SHARE\n  cng        4.56 kg    95.3%\n  petrol(l)  cannot tell: wider than the figure\n",
                    {"<td>petrol(l)</td><td colspan=\"2\">cannot tell: wider than the figure</td>"},
                    {}},
        // Characters, not bytes, make the columns: "€" is one.
        AlignedCase{"columnsCountCharacters",
                    "Costs:\n  €/km  TOTAL\n  0.10  5.00\n",
                    {"<th class=\"n\">€/<wbr>km</th><th class=\"n\">TOTAL</th>", "<td class=\"n\">0.10</td><td class=\"n\">5.00</td>"},
                    {}},
        // A name with two spaces in it stays one cell.
        AlignedCase{"doubleSpaceInAName",
                    "Names:\n  ENERGY          UNIT\n  my  car(l)      l\n",
                    {"<td>my  car(l)</td><td>l</td>"},
                    {}},
        AlignedCase{"noTableWithoutALead",
                    "  how sure: 4.34 (4.01 to 4.66)\n  kg  per  100km\n",
                    {"<p class=\"prose\">how sure: 4.34 (4.01 to 4.66)<br>kg  per  100km</p>"},
                    {"<table"}},
        AlignedCase{"markupInTheText",
                    "Names:\n  ENERGY         UNIT\n  <b>&amp;(l)    l\n",
                    {"<td>&lt;b&gt;&amp;amp;(l)</td>"},
                    {"<b>"}}),
    [](const testing::TestParamInfo<AlignedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odovo::report
