// The page's text: escaping, and tables from cells.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace odovo::report
