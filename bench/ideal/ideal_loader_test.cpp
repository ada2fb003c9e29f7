// The ideal loader against the program's load and statistics: the same count, peak and
// sums, bit for bit, or it is no fair floor.
#include "ideal_loader.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench/support/bench_logbook.h"
#include "logbook/logbook_reader.h"
#include "platform/files/files.h"
#include "app_resources/message_texts.h"
#include "statistics/statistics.h"

namespace odovo::bench {
namespace {

namespace fs = std::filesystem;

// Floats are compared as their bit patterns, so even a difference in the last place shows. As text
// rows, a mismatch is printed with its position: count, peak, four integers, then nine floats.
std::vector<std::string> bitsOf(std::int32_t count, float peak, const LogStatistics& s) {
    std::vector<std::string> rows{"count " + std::to_string(count), "peak " + std::to_string(std::bit_cast<std::uint32_t>(peak))};
    for (std::int32_t v : {s.averageInterval, s.distanceSum, s.daysSum, s.trackedCount}) rows.push_back(std::to_string(v));
    for (float v : {s.volumeSum, s.priceSumAll, s.priceSumCounted, s.minConsumption, s.maxConsumption,
                    s.averageConsumption, s.minCostPerDistance, s.maxCostPerDistance, s.averageCostPerDistance})
        rows.push_back(std::to_string(std::bit_cast<std::uint32_t>(v)));
    return rows;
}

struct LogbookCase {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::string bytes;
};

class IdealLoaderTest : public ::testing::TestWithParam<LogbookCase> {};

TEST_P(IdealLoaderTest, GivesTheProgramsSumsBitForBit) {
    // The process number keeps test processes that run at the same time out of each other's files.
    const fs::path folder = fs::temp_directory_path() / ("odovo-ideal-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded. Binary mode keeps each CR LF as written.
    std::ofstream(folder / "Odovo.txt", std::ios::binary) << GetParam().bytes;
    ce::SetObjectStoreRoot(folder);
    registerStringTable();

    LogbookState state;
    // The path is resolved under the object store root set above, so both loaders read the same
    // file.
    state.logbookPath.assign(u"\\Odovo.txt");
    QuietPrompts prompts;
    LoadLogbook(state, prompts);
    LogStatistics statistics;
    StatisticsText text;
    computeStatistics(state, statistics, text);
    // A message would mean the program warned about the logbook, a case that the ideal loader
    // refuses.
    ASSERT_EQ(prompts.messages, 0);

    for (const IdealSource source : {IdealSource::Mapped, IdealSource::Read}) {
        std::vector<char> buffer;
        std::vector<IdealInterval> intervals;
        // Buffer and array are new for each source, so nothing from the mapped run can help the
        // read one.
        const auto ideal = idealLoad((folder / "Odovo.txt").string(), buffer, intervals, source);
        ASSERT_TRUE(ideal.has_value());
        EXPECT_EQ(bitsOf(ideal->count, ideal->peakConsumption, ideal->statistics),
                  bitsOf(state.logbook.count, state.loadPeakConsumption, statistics));
    }
    fs::remove_all(folder);
}

// Sums whose floats depend on the order of every addition, an interval under half the peak
// left out, months and leap days between the fill-ups.
const char* const kHandMade =
    "0000/00/00,km,\x80,liter,diesel\r\n"
    "2023/12/30,010000,61.07,40.33,diesel\r\n"
    "2024/01/31,010420,19.99,0.00,oil\r\n"
    "2024/02/28,010733,58.91,39.07,diesel\r\n"
    "2024/02/29,010734,0.10,0.01,diesel\r\n"
    "2024/03/01,011312,77.77,55.55,diesel\r\n"
    "2025/03/01,021312,33.33,22.22,Diesel\r\n"
    "2025/03/02,021800,61.05,41.11,diesel\r\n";

// one_entry has no interval, so the averages stay at their initial values. In hand_made the diesel
// intervals are 733, 1, 578 and 10488 km, or about 5.33, 1.00, 9.61 and 0.39 liter per 100 km;
// half the peak is about 4.8, so the first and third count. "Diesel" differs in its first byte and
// is not tracked.
INSTANTIATE_TEST_SUITE_P(
    Logbooks, IdealLoaderTest,
    ::testing::Values(LogbookCase{"one_entry", consistentLogbook(1)}, LogbookCase{"two_entries", consistentLogbook(2)},
                      LogbookCase{"hand_made", kHandMade}, LogbookCase{"fifty_thousand", consistentLogbook(50000)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odovo::bench
