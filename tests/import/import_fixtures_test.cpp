// The import fixtures (see import_cases.h): each writes its logbook or refuses as its folder
// says, keeps the export's money, and agrees with the app's own economy. With the
// environment variable ODOVO_UPDATE_EXPECTED=1 the cases' logbook.txt, refused.txt and
// summary.txt are rewritten from what the import does instead (an explicit mode that CI
// never runs); money.txt is the export's own sum and is never rewritten.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

bool updating() {
    const char* update = std::getenv("ODOVO_UPDATE_EXPECTED");
    return update != nullptr && std::string(update) == "1";
}

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.flush()) << "cannot write " << file;
}

// Each occurrence of what in text replaced by with.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// The summary names the logbook it wrote; its fixture says OUTPUT there.
const std::string kOutputMarker = "OUTPUT";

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
        const std::string refused = std::string(refusal.what()) + "\n";
        if (updating()) writeFile(c.folder / "refused.txt", refused);
        EXPECT_EQ(refused, readFile(c.folder / "refused.txt"));
    }
    EXPECT_TRUE(store.fileNames().empty()) << "a refused import wrote a file";
}

TEST_P(ImportWrites, ItsLogbookByteForByte) {
    const ImportCase& c = GetParam();
    const fs::path output = store.hostPath("Odovo.txt");
    const std::string summary = importSummary(runImport(c.request(output)));
    const bool hasSummary = fs::exists(c.folder / "summary.txt");
    if (updating()) {
        writeFile(c.folder / "logbook.txt", readFile(output));
        if (hasSummary) writeFile(c.folder / "summary.txt", replaced(summary, output.string(), kOutputMarker));
    }
    EXPECT_EQ(readFile(output), readFile(c.folder / "logbook.txt"));
    if (hasSummary) {
        EXPECT_EQ(summary, replaced(readFile(c.folder / "summary.txt"), kOutputMarker, output.string()));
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
