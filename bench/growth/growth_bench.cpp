// How the cost of two list passes grows with the logbook: the clear after an insert (an
// entry of its own among entries of blocks) and the category list of the entry bar, each
// at 10,000 and 1,000,000 entries. A linear cost grows 100x between the two; the summary
// that closes the run prints each growth.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "entry/distinct_categories.h"
#include "bench/support/summary_reporter.h"
#include "logbook/logbook_state.h"

namespace {

constexpr int kSmall = 10000;
constexpr int kLarge = 1000000;

// A loaded list: every entry from the list's blocks, fill-ups with an oil change or a
// wash between them now and then, and a few categories in two spellings.
void fill(odovo::LogbookState& book, int entries) {
    book.header.trackedCategory.assign(u"gas");
    static const char16_t* const kOthers[] = {u"oil", u"wash", u"Oil", u"tyres", u"Wash", u"parking"};
    for (int i = 0; i < entries; ++i) {
        odovo::LogEntry* entry = book.logbook.allocateEntry();
        entry->odometer = 1000 + i * 3;
        entry->category.assign(i % 7 == 3 ? kOthers[(i / 7) % 6] : u"gas");
        book.logbook.appendAllocated(entry);
    }
}

// An insert in the middle, as the insert command makes it.
void insertOne(odovo::Logbook& logbook, int entries) {
    auto inserted = std::make_unique<odovo::LogEntry>();
    inserted->odometer = 1000 + entries / 2 * 3 + 1;
    logbook.insertByOdometer(std::move(inserted));
}

void clearRun(benchmark::State& run, bool afterInsert) {
    const int entries = static_cast<int>(run.range(0));
    for (auto _ : run) {
        run.PauseTiming();
        auto book = std::make_unique<odovo::LogbookState>();
        fill(*book, entries);
        if (afterInsert) insertOne(book->logbook, entries);
        run.ResumeTiming();
        book->logbook.clear();
        benchmark::DoNotOptimize(book->logbook.head);
        run.PauseTiming();
        book.reset();
        run.ResumeTiming();
    }
    run.SetItemsProcessed(run.iterations() * entries);
}

void BM_Clear(benchmark::State& run) { clearRun(run, false); }
void BM_ClearAfterInsert(benchmark::State& run) { clearRun(run, true); }

void BM_CategoryList(benchmark::State& run) {
    const int entries = static_cast<int>(run.range(0));
    odovo::LogbookState book;
    fill(book, entries);
    for (auto _ : run) {
        const std::vector<const char16_t*> list = odovo::distinctCategories(book);
        if (list.size() != 5) run.SkipWithError("not the five categories");
        benchmark::DoNotOptimize(list.data());
    }
    run.SetItemsProcessed(run.iterations() * entries);
}

BENCHMARK(BM_Clear)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearAfterInsert)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryList)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    odovo::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nGrowth from %d to %d entries (a linear cost grows %dx)\n", kSmall, kLarge, kLarge / kSmall);
    std::printf("%-22s %12s %12s %9s\n", "pass", "10k", "1M", "growth");
    for (const char* name : {"BM_Clear", "BM_ClearAfterInsert", "BM_CategoryList"}) {
        const double small = reporter.time(std::string(name) + "/" + std::to_string(kSmall));
        const double large = reporter.time(std::string(name) + "/" + std::to_string(kLarge));
        if (small == 0.0 || large == 0.0) continue;
        std::printf("%-22s %9.3f ms %9.3f ms %8.1fx\n", name + 3, small, large, large / small);
    }
    benchmark::Shutdown();
    return 0;
}
