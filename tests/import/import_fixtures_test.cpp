// The import fixtures (see import_cases.h): each writes its logbook or refuses as its folder
// says, keeps the export's money, and agrees with the app's own economy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host_logbook/host_logbook.h"
#include "import/entries.h"
#include "import/formats.h"
#include "import/import_logbook.h"
#include "import/refusal.h"
#include "economy_agreement.h"
#include "import_cases.h"
#include "logbook_test_support.h"
#include "statistics/statistics.h"

namespace odovo::import {
namespace {

namespace fs = std::filesystem;
using testing::allCases;
using testing::ImportCase;
using testing::readFile;

class ImportFixture : public ::testing::TestWithParam<ImportCase> {
protected:
    void SetUp() override { odovo::testing::registerStrings(); }
    odovo::testing::TemporaryStore store;
};
using ImportWrites = ImportFixture;
using ImportKeepsMoney = ImportFixture;
using ImportRefuses = ImportFixture;

TEST_P(ImportRefuses, WithTheLineAndTheReasonAndWritesNothing) {
    const ImportCase& c = GetParam();
    try {
        runImport(c.request(store.hostPath("Odovo.txt")));
        ADD_FAILURE() << "the import was not refused";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(std::string(refusal.what()) + "\n", readFile(c.folder / "refused.txt"));
    }
    EXPECT_TRUE(store.fileNames().empty()) << "a refused import wrote a file";
}

TEST_P(ImportWrites, ItsLogbookByteForByte) {
    const ImportCase& c = GetParam();
    const fs::path output = store.hostPath("Odovo.txt");
    const std::string summary = importSummary(runImport(c.request(output)));
    EXPECT_EQ(readFile(output), readFile(c.folder / "logbook.txt"));
    if (fs::exists(c.folder / "summary.txt")) {
        std::string expected = readFile(c.folder / "summary.txt");
        const std::string marker = "OUTPUT";
        for (std::size_t at = expected.find(marker); at != std::string::npos; at = expected.find(marker, at)) {
            expected.replace(at, marker.size(), output.string());
            at += output.string().size();
        }
        EXPECT_EQ(summary, expected);
    }
}

TEST_P(ImportWrites, EconomyAgreesWithTheApp) {
    const ImportRequest request = GetParam().request(store.hostPath("Odovo.txt"));
    runImport(request);
    testing::expectEconomyAgreesWithTheApp(request);
}

std::int64_t cents(double amount) { return std::llround(amount * 100.0); }

// Whatever was carried, added together or left out as a copy, every cent of the export is
// in the logbook or named in the summary.
TEST_P(ImportKeepsMoney, ToTheCent) {
    const ImportCase& c = GetParam();
    const fs::path output = store.hostPath("Odovo.txt");
    const ImportResult result = runImport(c.request(output));
    LogbookState state;
    host_logbook::loadHostLogbook(output, state);
    std::int64_t held = 0;
    for (const LogEntry* e = state.logbook.head; e != nullptr; e = e->next) held += cents(e->price);
    for (const RowPlace& copy : result.entries.copiesLeftOut) held += cents(copy.price);
    EXPECT_EQ(held, cents(std::stod(readFile(c.folder / "money.txt"))));
}

INSTANTIATE_TEST_SUITE_P(Exports, ImportKeepsMoney, ::testing::ValuesIn(allCases(false, true)),
                         [](const auto& info) { return info.param.name(); });
INSTANTIATE_TEST_SUITE_P(Exports, ImportWrites, ::testing::ValuesIn(allCases(false)),
                         [](const auto& info) { return info.param.name(); });
INSTANTIATE_TEST_SUITE_P(Exports, ImportRefuses, ::testing::ValuesIn(allCases(true)),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
}  // namespace odovo::import
