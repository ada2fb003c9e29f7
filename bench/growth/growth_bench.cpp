// How the cost of two list passes grows with the logbook: the clear after an insert (an
// entry of its own among entries of blocks) and the category list of the entry bar, each
// at 10,000, 100,000 and 1,000,000 entries. A linear cost grows 10x from each to the next;
// the summary that closes the run prints each growth and the cost per entry. The first
// step also leaves the caches (10,000 entries take 1.5 MB, 100,000 take 15 MB), so a cost
// per entry that rises there and then stays shows a linear pass over memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "entry/distinct_categories.h"
#include "bench/support/summary_reporter.h"
#include "logbook/logbook_state.h"

namespace {

constexpr int kSizes[] = {10000, 100000, 1000000};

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

BENCHMARK(BM_Clear)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearAfterInsert)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryList)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    odovo::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nGrowth from 10k to 100k to 1M entries (a linear cost grows 10x at each step)\n");
    std::printf("%-18s %10s %10s %10s %7s %7s %18s\n", "pass", "10k", "100k", "1M", "growth", "growth", "ns per entry");
    for (const char* name : {"BM_Clear", "BM_ClearAfterInsert", "BM_CategoryList"}) {
        double ms[3] = {};
        for (int i = 0; i < 3; ++i) ms[i] = reporter.time(std::string(name) + "/" + std::to_string(kSizes[i]));
        if (ms[0] == 0.0 || ms[1] == 0.0 || ms[2] == 0.0) continue;
        std::printf("%-18s %7.3f ms %7.3f ms %7.3f ms %6.1fx %6.1fx %5.1f %5.1f %5.1f\n", name + 3, ms[0], ms[1], ms[2],
                    ms[1] / ms[0], ms[2] / ms[1], ms[0] * 1e6 / kSizes[0], ms[1] * 1e6 / kSizes[1], ms[2] * 1e6 / kSizes[2]);
    }
    benchmark::Shutdown();
    return 0;
}
