// The explanation's numbers are the report's own, to the bit: the pass done again from the
// rows gives the very statistics, and every cell it explains prints as the table prints it.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/text/utf8.h"
#include "report/explain_text.h"
#include "report/explanation.h"
#include "report/report.h"
#include "app_resources/message_texts.h"

namespace odovo::report {
namespace {

// Comes from a macro the build has to define. Failure messages name each fixture by its path
// relative to this folder.
const std::filesystem::path kData = ODOVO_TEST_DATA_DIR;

// An empty piece between two separators is kept, but getline yields none after a last separator:
// "a\t\tb" gives three pieces, "a\t" only one, and an empty text none.
std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, at);) parts.push_back(part);
    return parts;
}

// The cell at a 1-based line and column of a table text.
std::string cellOf(const TableText& table, int line, int column) {
    // Just the upper ends are checked, so line and column must be at least 1. A number past the
    // end gives a text in brackets, which then shows up in the failure message instead of a crash.
    const auto lines = split(ce::toUtf8(table.view()), '\n');
    if (line > static_cast<int>(lines.size())) return "(no line)";
    const auto cells = split(lines[line - 1], '\t');
    return column <= static_cast<int>(cells.size()) ? cells[column - 1] : "(no cell)";
}

void expectSameBits(const LogStatistics& a, const LogStatistics& b, const std::string& name) {
    EXPECT_EQ(a.averageInterval, b.averageInterval) << name;
    EXPECT_EQ(a.distanceSum, b.distanceSum) << name;
    EXPECT_EQ(a.daysSum, b.daysSum) << name;
    EXPECT_EQ(a.trackedCount, b.trackedCount) << name;
    // The floats are listed by hand as member pointers, so a new float statistic is compared only
    // once it is added here.
    const float LogStatistics::*floats[] = {
        &LogStatistics::volumeSum,          &LogStatistics::priceSumAll,        &LogStatistics::priceSumCounted,
        &LogStatistics::minConsumption,     &LogStatistics::maxConsumption,     &LogStatistics::averageConsumption,
        &LogStatistics::minCostPerDistance, &LogStatistics::maxCostPerDistance, &LogStatistics::averageCostPerDistance};
    for (const auto field : floats) {
        // Comparing bits tells -0 from 0 and lets a NaN equal the same NaN; == would do neither.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.*field), std::bit_cast<std::uint32_t>(b.*field)) << name;
    }
}

// A key names the place where its figure is printed: "costs.2.3" is the third cell on the second
// line of the costs table, "prediction.price" a field of the prediction. Figures with other keys
// are passed over without a check.
void expectCellsAsPrinted(const Report& report, const Explanation& x, const std::string& name) {
    for (const Figure& f : x.figures) {
        const auto key = split(f.key, '.');
        if (key.size() == 3 && (key[0] == "costs" || key[0] == "economy")) {
            // The explanation may give such a figure only when the report holds that table, for
            // the optional is dereferenced unchecked.
            const TableText& table = key[0] == "costs" ? *report.costsTable : *report.economyTable;
            const std::string cell = cellOf(table, std::stoi(key[1]), std::stoi(key[2]));
            // An economy cell holds its number among units: "liter   6.5/100km", "1.20 €".
            bool found = cell == f.shown;
            // "liter   6.5/100km" splits at the spaces into "liter", two empty words and
            // "6.5/100km", and that at the slash into "6.5" and "100km", so a shown "6.5" is
            // found.
            for (const std::string& word : split(cell, ' ')) {
                for (const std::string& part : split(word, '/')) found = found || part == f.shown;
            }
            EXPECT_TRUE(found) << name << " " << f.key << ": " << f.shown << " not in " << cell;
        } else if (key[0] == "prediction") {
            const NextFillPrediction& p = *report.prediction;
            // Any field other than odometer and price is compared with the volume.
            const auto& text = key[1] == "odometer" ? p.odometer : key[1] == "price" ? p.price : p.volume;
            EXPECT_EQ(f.shown, ce::toUtf8(text.view())) << name << " " << f.key;
        }
    }
}

TEST(Explain, SumsAndCellsAreTheReportsOwnForEveryFixture) {
    registerStringTable();
    std::vector<std::filesystem::path> files;
    // The iterator does not descend into subfolders, so "check" is named on its own.
    for (const auto& folder : {kData, kData / "check"}) {
        for (const auto& item : std::filesystem::directory_iterator(folder)) {
            if (item.path().extension() == ".txt") files.push_back(item.path());
        }
    }
    // Each item here must be a folder holding a text file of its own name, as in
    // mixed_categories/mixed_categories.txt.
    for (const auto& item : std::filesystem::directory_iterator(kData / "report")) {
        files.push_back(item.path() / (item.path().filename().string() + ".txt"));
    }
    // With few or no fixtures found, the loop below would pass having tested next to nothing.
    ASSERT_GT(files.size(), 20u);
    for (const auto& file : files) {
        const std::string name = file.lexically_relative(kData).string();
        const std::unique_ptr<Report> loaded = loadReport(file, EntryLines::Keep);
        Report& report = *loaded;
        // Must come before explainReport and the comparisons, which read the computed statistics,
        // tables and prediction.
        computeReport(report);
        const Explanation x = explainReport(report);
        expectSameBits(x.statistics, report.statistics, name);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(x.intervals.threshold.peak),
                  std::bit_cast<std::uint32_t>(report.state.loadPeakConsumption))
            << name;
        // The check works both ways: a row explained as counted whose entry is not marked fails,
        // and so does a marked entry explained otherwise.
        for (const IntervalRow& row : x.intervals.rows) {
            EXPECT_EQ(row.verdict == IntervalVerdict::Counted, row.entry->counted == 1) << name << " line " << row.line;
        }
        expectCellsAsPrinted(report, x, name);
    }
}

// The interval of one line: its row, and each sum it enters with the running sum before it.
TEST(Explain, OneLineShowsItsStepInEachSum) {
    registerStringTable();
    const auto file = kData / "report" / "mixed_categories" / "mixed_categories.txt";
    const std::unique_ptr<Report> report = loadReport(file, EntryLines::Keep);
    computeReport(*report);
    const Explanation x = explainReport(*report, {5});
    const auto text = formatLineExplanation(*report, x, 5);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("Line 5 ends the interval from line 3."), std::string::npos) << *text;
    EXPECT_NE(text->find("across line 4, another category, which does not break it"), std::string::npos) << *text;
    EXPECT_NE(text->find("116.6 before it + 51.05 = 167.65"), std::string::npos) << *text;
    EXPECT_FALSE(formatLineExplanation(*report, x, 1).has_value());   // the header
    EXPECT_FALSE(formatLineExplanation(*report, x, 99).has_value());  // past the end
}

// Fourteen entries, each priced at its line number: a long fold shows its first six terms
// and its last five in the order they entered, and one line's step names its neighbours.
TEST(Explain, LongFoldsKeepTheirEndsAndOneLinesStep) {
    registerStringTable();
    const auto file = std::filesystem::temp_directory_path() / "odovo-explain-long-fold.txt";
    {
        // The braces close the stream, and so flush it, before loadReport opens the file. Binary
        // mode keeps "\r\n" as written on Windows too.
        std::ofstream out(file, std::ios::binary);
        out << "0000/00/00,km,\x80,liter,gas\r\n";
        for (int line = 2; line <= 15; ++line) {
            out << "2024/01/" << (line < 10 ? "0" : "") << line << "," << 10000 + line * 500 << "," << line
                << ".00,40.00,gas\r\n";
        }
    }
    const std::unique_ptr<Report> report = loadReport(file, EntryLines::Keep);
    // The file can go at once, since computing and explaining work from the loaded report.
    std::filesystem::remove(file);
    computeReport(*report);

    const std::string whole = formatExplanation(*report, explainReport(*report));
    EXPECT_NE(whole.find("the price of every entry of every category: 2 (line 2) + 3 (line 3) + 4 (line 4) + "
                         "5 (line 5) + 6 (line 6) + 7 (line 7) + … + 11 (line 11) + 12 (line 12) + 13 (line 13) + "
                         "14 (line 14) + 15 (line 15) (14 terms)\n"),
              std::string::npos)
        << whole;

    const auto line = formatLineExplanation(*report, explainReport(*report, {9}), 9);
    ASSERT_TRUE(line.has_value());
    EXPECT_NE(line->find("statistics line 5, the price of everything: 119\n      = 35 before it + 9 = 44; after "
                         "all 14 terms 119\n"),
              std::string::npos)
        << *line;
}

}  // namespace
}  // namespace odovo::report
