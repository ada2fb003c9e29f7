// The footer's facts of a logbook file: its SHA-256, size and first and last line, read in
// whichever text the file holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host_logbook/refusal.h"
#include "report/statement_provenance.h"

namespace odovo::report {
namespace {

std::filesystem::path written(const std::string& name, const std::string& bytes) {
    const auto path = std::filesystem::temp_directory_path() / ("odovo_provenance_" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(StatementProvenance, HashIsSha256OfTheBytes) {
    // The standard's own example, and a file longer than one chunk of the read.
    const Provenance abc = provenanceOf(written("abc", "abc"));
    EXPECT_EQ(abc.sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(abc.size, 3u);
    const Provenance million = provenanceOf(written("million", std::string(1000000, 'a')));
    EXPECT_EQ(million.sha256, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(million.size, 1000000u);
}

struct LinesCase {
    const char* name;
    std::string bytes;
    const char* first;
    const char* last;
};

class StatementLines : public testing::TestWithParam<LinesCase> {};

TEST_P(StatementLines, AreReadInTheFilesText) {
    const Provenance facts = provenanceOf(written(GetParam().name, GetParam().bytes));
    EXPECT_EQ(facts.firstLine, GetParam().first);
    EXPECT_EQ(facts.lastLine, GetParam().last);
}

// A long file whose kept end starts inside a UTF-8 character: its last line still reads as UTF-8.
std::string longUtf8() {
    std::string text = "0000/00/00,km,\xE2\x82\xAC,liter,gas\r\n";
    while (text.size() < 70000) text += "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\r\n";
    return text + "2024/01/02,000100,1.00,1.00,\xE2\x82\xAC" + "\r\n\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StatementLines,
    testing::Values(
        LinesCase{"codePage", "0000/00/00,km,\x80,liter,gas\r\n2024/01/02,000100,1.00,1.00,gas\r\n",
                  "0000/00/00,km,\xE2\x82\xAC,liter,gas", "2024/01/02,000100,1.00,1.00,gas"},
        LinesCase{"utf8WithMark", "\xEF\xBB\xBFhead \xE2\x82\xAC\nlast\n", "head \xE2\x82\xAC", "last"},
        LinesCase{"utf16", std::string("\xFF\xFEh\0\xAC\x20\r\0\n\0z\0", 12), "h\xE2\x82\xAC", "z"},
        LinesCase{"utf16BigEndian", std::string("\xFE\xFF\0h\0\n\0z", 8), "h", "z"},
        LinesCase{"noLineEnd", "only line", "only line", "only line"},
        LinesCase{"oldMacLineEnds", "one\rtwo\rthree\r", "one", "three"},
        LinesCase{"empty", "", "", ""},
        LinesCase{"longUtf8", longUtf8(), "0000/00/00,km,\xE2\x82\xAC,liter,gas",
                  "2024/01/02,000100,1.00,1.00,\xE2\x82\xAC"}),
    [](const testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

TEST(StatementProvenance, AMissingFileIsRefused) {
    EXPECT_THROW(provenanceOf("/nonexistent/odovo/logbook.txt"), host_logbook::Refusal);
}

}  // namespace
}  // namespace odovo::report
