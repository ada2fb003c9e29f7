// What the report tool finds in one logbook: the loaded model, the statistics pass, the
// tables and the prediction, and every message the load would have shown.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host_logbook/refusal.h"
#include "logbook/logbook_state.h"
#include "platform/time/time.h"
#include "report/category_costs.h"
#include "report/line_warnings.h"
#include "report/reminders.h"
#include "statistics/log_statistics.h"
#include "statistics/prediction.h"
#include "statistics/tables.h"

namespace odovo::report {

inline constexpr std::size_t kMostDatabaseErrors = 1000;

struct Report {
    LogbookState state;
    LogStatistics statistics;
    StatisticsText statisticsText;
    std::optional<TableText> costsTable;    // only with two tracked entries, as on screen
    std::optional<TableText> economyTable;
    std::optional<NextFillPrediction> prediction;
    // In the order the load met them; past the first kMostDatabaseErrors only counted, so
    // that a logbook of broken readings does not make the report hold a text per entry.
    std::vector<std::u16string> databaseErrors;
    std::int64_t databaseErrorsNotListed = 0;
    std::vector<LineWarning> warnings;           // lines the load took although they are no entries
    // Each entry's line number in the file, in list order; kept only when asked for, as
    // the figures alone do not need them.
    std::vector<std::int32_t> entryLines;
    std::vector<CategoryCosts> categories;
    ce::SYSTEMTIME today;  // what is due is due by this date
    std::vector<Reminder> reminders;
};

// Loads the host file as the program would: the file's folder is the object store's root
// and the logbook is "\<file name>", the caption its base name, and checks its lines as the
// load takes them. Never creates or changes a file: a missing file, or one the program
// could not read, throws host_logbook::Refusal.
enum class EntryLines { Skip, Keep };
std::unique_ptr<Report> loadReport(const std::filesystem::path& logbookFile, EntryLines entryLines = EntryLines::Skip);

// The statistics pass, the tables and the prediction over a loaded logbook.
void computeReport(Report& report);

}  // namespace odovo::report
