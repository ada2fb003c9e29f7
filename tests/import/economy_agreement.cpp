#include "economy_agreement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host_logbook/host_logbook.h"
#include "import/entries.h"
#include "import/formats.h"
#include "import_cases.h"
#include "statistics/statistics.h"

namespace odovo::import::testing {

void expectEconomyAgreesWithTheApp(const ImportRequest& request) {
    const fs::path& output = request.output;
    std::vector<ExportFile> files;
    for (const auto& path : request.exports) files.push_back({path.string(), readFile(path)});
    ImportData data = formatReader(request.format)(files, request.read);
    const RowOptions rowOptions = prepareRows(data, request);
    LogbookState state;
    host_logbook::loadHostLogbook(output, state);
    EntrySummary summary;
    std::vector<std::string> skipped;
    const auto built = buildEntries(std::move(data.rows), data.texts, std::u16string(state.header.trackedCategory.view()),
                                    summary, request.read.skipBadRows ? &skipped : nullptr, rowOptions);
    LogStatistics statistics;
    StatisticsText text;
    computeStatistics(state, statistics, text);

    std::vector<std::int32_t> compared;
    bool eligible = false;  // an interval with the app's figure that neither app leaves out
    const LogEntry* previousFill = nullptr;
    std::uint32_t previous = 0;
    for (const LogEntry* e = state.logbook.head; e != nullptr; e = e->next) {
        if (!isTracked(*e, state.header)) continue;
        const auto source = std::find_if(built.begin(), built.end(), [&](const NewEntry& n) {
            return n.fill && n.odometer == e->odometer;
        });
        ASSERT_NE(source, built.end());
        const float distance = static_cast<float>(unsignedOdometer(*e) - previous);
        previous = unsignedOdometer(*e);
        const bool first = previousFill == nullptr;
        previousFill = e;
        if (first || !economyOf(*source) || source->missedBefore) continue;
        eligible = true;
        if (e->counted == 0) continue;
        const float consumption = (e->volume * 100) / distance;
        const double ours = economyOf(*source)->perHundred ? consumption : 100.0 / consumption;
        // Half a unit of the app's last digit, and the cents the logbook rounds volumes to.
        const double tolerance = 0.5 * std::pow(10.0, -economyOf(*source)->decimals) + ours * 0.001;
        EXPECT_NEAR(ours, economyOf(*source)->value, tolerance) << "interval ending at " << e->odometer;
        compared.push_back(e->odometer);
    }
    EXPECT_EQ(eligible, !compared.empty()) << "no interval was compared";
}

}  // namespace odovo::import::testing
