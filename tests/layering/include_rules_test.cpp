// The layering: every include between folders of src/ and bench/ follows src/layers.txt, and
// the checker itself finds what it must.
#include "include_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace layering {
namespace {

// ---- The repository ------------------------------------------------------------------------

Rules repositoryRules() {
    // A file that cannot be opened gives an empty text, and so rules with neither rows nor errors.
    // That is why the first test also asks for a row known to be in the table.
    std::ifstream in(ODOVO_SOURCE_DIR "/src/layers.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return parseRules(text.str());
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

TEST(Layering, TheTableReadsAndHasNoCycle) {
    const Rules rules = repositoryRules();
    EXPECT_TRUE(rules.errors.empty()) << joined(rules.errors);
    EXPECT_TRUE(rules.allowed.contains("platform/window")) << "src/layers.txt not read";
    EXPECT_EQ(firstCycle(rules), "");
}

// The device stand-in holds no knowledge of the program: no row of it may name a folder
// outside the platform, whatever else the table grants.
TEST(Layering, ThePlatformAllowsNoApplicationFolder) {
    // Binding the loop to a member of the returned Rules keeps the whole temporary alive until the
    // loop ends.
    for (const auto& [folder, entries] : repositoryRules().allowed) {
        // The slash is part of the prefix, so a folder whose name merely begins with "platform" is
        // not meant.
        if (folder != "platform" && !folder.starts_with("platform/")) continue;
        for (const std::string& entry : entries) {
            // Groups are already expanded in the entries, so a folder that reached a platform row
            // through a group is caught as well.
            EXPECT_TRUE(entry == "platform" || entry.starts_with("platform/")) << folder << " -> " << entry;
        }
    }
}

// Folders without a row are reported here too, so a new folder with sources fails until the table
// has a row for it.
TEST(Layering, EveryIncludeBetweenFoldersIsAnAllowedEdge) {
    const std::vector<std::string> violations = checkTree(repositoryRules(), ODOVO_SOURCE_DIR, {"src", "bench"});
    EXPECT_TRUE(violations.empty()) << joined(violations);
}

// ---- The checker ---------------------------------------------------------------------------

constexpr std::string_view kTable = R"(
# A comment line, and a group used by later rows.
@base = top low          # a trailing comment
low:
top:
mid:      @base
high:     mid other/one.h
)";

// The file is given from the repository's root and the include as written between the quotes.
struct EdgeCase {
    const char* name;
    const char* file;
    const char* include;
    const char* expected;  // empty when allowed
};

// Named in test output by its case name, not its bytes.
void PrintTo(const EdgeCase& edge, std::ostream* out) { *out << edge.name; }

class Edges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(Edges, AreJudgedByTheirRow) {
    const Rules rules = parseRules(kTable);
    ASSERT_TRUE(rules.errors.empty()) << joined(rules.errors);
    EXPECT_EQ(violation(rules, GetParam().file, {7, GetParam().include}), GetParam().expected);
}

// The table lets high include mid, and mid include low through the group, yet high may not include
// low directly. "ANeighbourByBareName" passes although bench/x has no row, because a bare name is
// settled before the lookup. The grant for other/one.h opens neither other/two.h nor the folder
// other.
INSTANTIATE_TEST_SUITE_P(
    Layering, Edges,
    ::testing::Values(
        EdgeCase{"WithinAFolder", "src/low/a.cpp", "low/b.h", ""},
        EdgeCase{"ANeighbourByBareName", "bench/x/a.cpp", "b.h", ""},
        EdgeCase{"ThroughAGroup", "src/mid/a.cpp", "low/b.h", ""},
        EdgeCase{"AListedHeader", "src/high/a.cpp", "other/one.h", ""},
        EdgeCase{"UpwardsIsRefused", "src/low/a.h", "mid/m.h", "src/low/a.h:7: low -> mid (mid/m.h) is not an allowed edge"},
        EdgeCase{"EdgesAreNotTransitive", "src/high/a.cpp", "low/b.h",
                 "src/high/a.cpp:7: high -> low (low/b.h) is not an allowed edge"},
        EdgeCase{"AListedHeaderAllowsNoOther", "src/high/a.cpp", "other/two.h",
                 "src/high/a.cpp:7: high -> other (other/two.h) is not an allowed edge"},
        EdgeCase{"AFolderAllowsNotItsSubfolders", "src/mid/a.cpp", "top/sub/s.h",
                 "src/mid/a.cpp:7: mid -> top/sub (top/sub/s.h) is not an allowed edge"},
        EdgeCase{"ASubfolderHasARowOfItsOwn", "src/top/sub/a.cpp", "top/t.h",
                 "src/top/sub/a.cpp:7: top/sub has no row in the table"},
        EdgeCase{"ClimbingOut", "src/mid/a.cpp", "../low/b.h",
                 "src/mid/a.cpp:7: ../low/b.h climbs out of its folder; name it from src/"}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST(LayeringIncludes, AreFoundWithTheirLineNumbers) {
    const std::string source =
        "// #include \"in/comment.h\" is not one\n"
        "#include <vector>\n"
        "\n"
        "#include \"a/b.h\"\n"
        "  #  include \"c/d.h\"  // spaced\n"
        "#include_next \"e/f.h\"\n"
        "#include \"g.h\"";
    const std::vector<Include> found = quotedIncludes(source);
    ASSERT_EQ(found.size(), 3U);
    EXPECT_EQ(found[0].line, 4);
    EXPECT_EQ(found[0].path, "a/b.h");
    EXPECT_EQ(found[1].line, 5);
    EXPECT_EQ(found[1].path, "c/d.h");
    EXPECT_EQ(found[2].line, 7);
    EXPECT_EQ(found[2].path, "g.h");
}

// One bad line does not stop the reading: all three errors come from a single pass, in line order.
// The line feed at the end adds no fourth.
TEST(LayeringTable, ReportsTheLinesItCannotRead) {
    const Rules rules = parseRules("a: b\nno separator\nc: @missing\na: c\n");
    EXPECT_EQ(rules.errors, (std::vector<std::string>{
                                "line 2: expected \"folder: entries\" or \"@group = entries\"",
                                "line 3: unknown group @missing",
                                "line 4: a second row for a",
                            }));
}

// The entry c/x.h counts as an edge to the folder c, which closes the first cycle. In the second
// table a reaches c twice, through b and directly; c is already done the second time, and meeting
// it again must not pass for a cycle.
TEST(LayeringTable, FindsACycleThroughAListedHeader) {
    EXPECT_EQ(firstCycle(parseRules("a: b\nb: c/x.h\nc: a\n")), "a -> b -> c -> a");
    EXPECT_EQ(firstCycle(parseRules("a: b c/x.h\nb: c\nc:\n")), "");
}

TEST(LayeringTree, NamesEachBadIncludeAndEachFolderWithoutARowOnce) {
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "layering_tree";
    // Clears what an interrupted earlier run may have left, since any stray source file would add
    // to the result.
    std::filesystem::remove_all(root);
    const auto write = [&](const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("src/low/a.cpp", "#include \"low/a.h\"\n#include \"mid/m.h\"\n");
    // The same bad include in a file that is neither .h nor .cpp must go unnoticed.
    write("src/low/notes.txt", "#include \"mid/m.h\"\n");
    // Both files lie in a folder without a row. Only x.h, the first in path order, is named for
    // it, and the includes of the two are not judged at all.
    write("src/new/x.h", "#include \"low/a.h\"\n");
    write("src/new/y.cpp", "#include \"low/a.h\"\n");
    EXPECT_EQ(checkTree(parseRules(kTable), root, {"src"}), (std::vector<std::string>{
                                                                "src/low/a.cpp:2: low -> mid (mid/m.h) is not an allowed edge",
                                                                "src/new/x.h: new has no row in the table",
                                                            }));
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace layering
