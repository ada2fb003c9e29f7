// Each rule of the logbook check against a fixture that shows it and one that looks close
// but is fine (tests/data/check/<rule>.shows.txt and .fine.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <tuple>
#include <string>

#include "json_parser.h"
#include "report/check_output.h"
#include "report/logbook_check.h"
#include "report/reminders.h"
#include "report/report.h"
#include "report/report_options.h"
#include "app_resources/message_texts.h"

namespace odovo::report {
namespace {

const std::filesystem::path kData = ODOVO_TEST_DATA_DIR;

std::unique_ptr<Report> computed(const std::filesystem::path& file, const char* today) {
    registerStringTable();
    std::unique_ptr<Report> report = loadReport(file, EntryLines::Keep);
    // Set before the report is computed, so that no result depends on the day the tests run. The
    // text has to be a valid date, since the parsed value is used directly.
    report->today = *parseDate(today);
    computeReport(*report);
    return report;
}

struct RuleCase {
    const char* fixture;  // in tests/data/check, without .shows.txt
    const char* rule;
    std::int32_t line;
};

class CheckRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(CheckRule, ShowsInOneFixtureAndNotInItsCloseTwin) {
    const RuleCase& c = GetParam();
    // Gives the lines of this one rule's findings; a fixture may set off other rules as well
    // without failing.
    const auto rulesAt = [&](const std::string& name) {
        std::vector<std::int32_t> lines;
        const auto report = computed(kData / "check" / name, "2025/06/01");
        if (!report) return lines;
        for (const Finding& f : checkLogbook(*report, report->today)) {
            if (f.rule == c.rule) lines.push_back(f.line);
        }
        return lines;
    };
    EXPECT_EQ(rulesAt(std::string(c.fixture) + ".shows.txt"), std::vector<std::int32_t>{c.line});
    // Turns reading-typo-dropped into reading-typo, so both share one fine file. Without
    // "-dropped" find returns npos and the name stays whole.
    const std::string base = std::string(c.fixture).substr(0, std::string(c.fixture).find("-dropped"));
    EXPECT_EQ(rulesAt(base + ".fine.txt"), std::vector<std::int32_t>{});
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CheckRule,
    ::testing::Values(RuleCase{"reading-falls", "reading-falls", 4}, RuleCase{"date-falls", "date-falls", 4},
                      RuleCase{"duplicate", "duplicate", 4}, RuleCase{"same-reading", "same-reading", 4},
                      RuleCase{"long-interval", "long-interval", 6},
                      RuleCase{"volume-too-large", "volume-too-large", 5},
                      RuleCase{"reading-typo", "reading-typo", 5},
                      RuleCase{"reading-typo-dropped", "reading-typo", 5}, RuleCase{"zero-price", "zero-price", 4},
                      RuleCase{"zero-volume", "zero-volume", 4}, RuleCase{"future-date", "future-date", 4},
                      RuleCase{"date-long-before", "date-long-before", 2},
                      RuleCase{"category-variant", "category-variant", 4},
                      RuleCase{"kept-conflict", "kept-conflict", 4}),
    [](const auto& info) {
        std::string name = info.param.fixture;
        // GoogleTest takes no dashes in test names: date-long-before becomes datelongbefore.
        std::erase(name, '-');
        return name;
    });

// Errors come before warnings, whatever their lines; a typo explains its long interval.
TEST(Check, MostSeriousFirstAndATypoIsNotAlsoAMissedFillUp) {
    const auto report = computed(kData / "check" / "reading-typo.shows.txt", "2025/06/01");
    ASSERT_NE(report, nullptr);
    std::vector<std::string> rules;
    for (const Finding& f : checkLogbook(*report, report->today)) rules.push_back(f.rule);
    // The whole list is compared, so a long-interval finding for the same typo would fail here.
    EXPECT_EQ(rules, (std::vector<std::string>{"reading-falls", "reading-typo"}));
}

TEST(Check, JsonGivesTheSameList) {
    const auto report = computed(kData / "check" / "category-variant.shows.txt", "2025/06/01");
    ASSERT_NE(report, nullptr);
    const auto findings = checkLogbook(*report, report->today);
    const testing::Json json = testing::parseJson(formatCheckJson(findings));
    ASSERT_EQ(json["findings"].items.size(), findings.size());
    const testing::Json& first = json["findings"].items.front();
    EXPECT_EQ(first.keys(), (std::vector<std::string>{"line", "severity", "rule", "what", "fix"}));
    EXPECT_EQ(first["line"].text, "4");
    EXPECT_EQ(first["severity"].text, "error");
    EXPECT_EQ(first["what"].text, findings.front().what);
    EXPECT_EQ(testing::parseJson(formatCheckJson(std::vector<Finding>{}))["findings"].items.size(), 0u);
}

// A logbook of random lines has a finding on most lines: the text and the JSON list the
// first ones and say how many more, unless every one is asked for.
TEST(Check, ListsTheFirstThousandFindingsUnlessAllAreAsked) {
    struct Case {
        std::size_t findings;
        bool all;
        std::size_t listed;
        const char* more;  // the text's last line
    };
    // The limit itself cuts nothing, one above it gives the singular and more the plural. A null
    // text means that no such line follows.
    const Case cases[] = {
        {kMostFindings, false, kMostFindings, nullptr},
        {kMostFindings + 1, false, kMostFindings, "  ... and 1 more finding; --all lists every one\n"},
        {kMostFindings + 250, false, kMostFindings, "  ... and 250 more findings; --all lists every one\n"},
        {kMostFindings + 250, true, kMostFindings + 250, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<Finding> findings(c.findings, Finding{7, Severity::Warning, "zero-price", "what", "fix"});
        const std::string text = formatCheckText(findings, c.all);
        std::size_t lines = 0;
        for (std::size_t at = text.find("\n  line 7: "); at != std::string::npos; at = text.find("\n  line 7: ", at + 1)) {
            ++lines;
        }
        EXPECT_EQ(lines, c.listed) << c.findings;
        // The heading gives the full number, even where the list is cut.
        EXPECT_TRUE(text.starts_with(std::to_string(c.findings) + " findings, most serious first:\n"));
        // The text ends with a line break, so the search for the one before starts two from the
        // end; what follows it is the last line.
        const std::string tail = text.substr(text.rfind('\n', text.size() - 2) + 1);
        EXPECT_EQ(tail, c.more ? c.more : "    likely fix: fix\n") << c.findings;

        const testing::Json json = testing::parseJson(formatCheckJson(findings, c.all));
        EXPECT_EQ(json["findings"].items.size(), c.listed);
        EXPECT_EQ(json["findingsNotListed"].text, std::to_string(c.findings - c.listed));
    }
}

TEST(Check, SoundLogbooksListNothing) {
    for (const char* name : {"report/worked_example/worked_example.txt", "graph_example.txt", "forty_entries.txt"}) {
        const auto report = computed(kData / name, "2027/01/01");
        ASSERT_NE(report, nullptr);
        const auto findings = checkLogbook(*report, report->today);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(findings.empty()) << name << ": " << findings.front().what;
    }
}

// Findings of every severity on many lines, with a kept conflict that replaces what its
// lines set off: the list that keeps only the most serious few keeps the very ones that
// head the whole list, in its order, and counts every one.
TEST(Check, KeepingTheMostSeriousFewHeadsTheWholeList) {
    const auto file = std::filesystem::temp_directory_path() / "odovo-check-most-serious.txt";
    {
        std::ofstream out(file, std::ios::binary);
        out << "0000/00/00,km,\x80,liter,gas\r\n";
        int reading = 10000;
        for (int i = 1; i <= 60; ++i) {
            // Every 11th reading falls by 300, every 5th entry lies in 2030 and so after the
            // 2025/06/01 taken as today, and every 7th has the price 0.00. Days run from 1 to 28:
            // i = 8 gives 09, and i = 9 gives 10, the first without a leading zero.
            reading += i % 11 == 0 ? -300 : 500;
            out << (i % 5 == 0 ? "2030" : "2024") << "/03/" << (i % 28 < 9 ? "0" : "") << i % 28 + 1 << ","
                << reading << "," << (i % 7 == 0 ? "0.00" : "60.00") << ",40.00,gas\r\n";
            // Entry 30 is dated 2030/03/03 with the price 60.00; this one differs from it in the
            // price alone, which makes the two a kept conflict.
            if (i == 30) out << "2030/03/03," << reading << ",61.00,40.00,gas\r\n";  // a second version
        }
    }
    const auto report = computed(file, "2025/06/01");
    std::filesystem::remove(file);
    const std::vector<Finding> every = checkLogbook(*report, report->today);
    ASSERT_GT(every.size(), 30u);
    ASSERT_TRUE(std::any_of(every.begin(), every.end(), [](const Finding& f) { return f.rule == "kept-conflict"; }));
    const auto key = [](const Finding& f) { return std::to_string(f.line) + " " + f.rule + " " + f.what; };
    // The sizes go from nothing to one more than there is. With 0 the list is empty, yet the count
    // is still that of all findings.
    for (const std::size_t most : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{25}, every.size() + 1}) {
        const CheckedLogbook kept = checkLogbook(*report, report->today, most);
        EXPECT_EQ(kept.count, every.size()) << most;
        std::vector<std::string> got, wanted;
        for (const Finding& f : kept.findings) got.push_back(key(f));
        for (std::size_t i = 0; i < std::min(most, every.size()); ++i) wanted.push_back(key(every[i]));
        EXPECT_EQ(got, wanted) << most;
    }
}

// Many entries at one reading and on one day, of a few categories, in random logbooks:
// duplicates, second readings and kept versions found as a plain search over every pair
// finds them. Readings and dates never fall, so the list keeps the file's order.
TEST(Check, EntriesMetTwiceAsAPlainSearchFindsThem) {
    struct Line {
        int day, reading;
        std::string price, volume, category;
    };
    const auto file = std::filesystem::temp_directory_path() / "odovo-check-met-twice.txt";
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // The standard fixes what mt19937 gives for a seed, and the remainder in pick adds nothing
        // of a library's own, so a failing seed gives the same logbook again anywhere.
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::vector<Line> lines;
        int day = 1, reading = 10000;
        for (int i = 0; i < 400; ++i) {
            // About one time in four a new day begins, and one time in three the reading stays;
            // otherwise it grows by 1, 401 or 801. That leaves many entries to meet on one day or
            // at one reading.
            day += pick(4) == 0 ? 1 : 0;
            reading += pick(3) == 0 ? 0 : 1 + pick(3) * 400;
            lines.push_back({day, reading, std::to_string(50 + pick(3)) + ".00", std::to_string(30 + pick(3)) + ".00",
                             std::vector<std::string>{"gas", "oil", "wash"}[static_cast<std::size_t>(pick(3))]});
        }
        {
            std::ofstream out(file, std::ios::binary);
            out << "0000/00/00,km,\x80,liter,gas\r\n";
            for (const Line& l : lines) {
                // Each month is given 28 days, so the dates exist and keep their order: day 29
                // becomes 2024/02/01.
                const int month = (l.day - 1) / 28 + 1, dayOfMonth = (l.day - 1) % 28 + 1;
                out << "2024/" << (month < 10 ? "0" : "") << month << "/" << (dayOfMonth < 10 ? "0" : "")
                    << dayOfMonth << "," << l.reading << ","
                    << l.price << "," << l.volume << "," << l.category << "\r\n";
            }
        }
        // (rule, its line, the other line it names), lines counted from the header's 1.
        std::set<std::tuple<std::string, int, int>> wanted, got;
        std::set<int> paired;
        // A second version has the same day and category as the first, so the search for pairs
        // stays within such a group.
        std::map<std::pair<int, std::string>, std::vector<std::size_t>> ofDay;
        for (std::size_t i = 0; i < lines.size(); ++i) ofDay[{lines[i].day, lines[i].category}].push_back(i);
        for (const auto& [key, group] : ofDay) {
            // An entry goes into one pair at most; the earliest free partner gets it.
            std::vector<bool> taken(group.size(), false);
            for (std::size_t a = 0; a < group.size(); ++a) {
                for (std::size_t b = a + 1; b < group.size() && !taken[a]; ++b) {
                    const Line &x = lines[group[a]], &y = lines[group[b]];
                    // Of reading, price and volume, one or two may differ in a pair. With none it
                    // is a duplicate, with all three another entry.
                    const int differing = (x.reading != y.reading) + (x.price != y.price) + (x.volume != y.volume);
                    if (taken[b] || differing < 1 || differing > 2) continue;
                    taken[a] = taken[b] = true;
                    const int i = static_cast<int>(group[a]) + 2, j = static_cast<int>(group[b]) + 2;
                    paired.insert({i, j});
                    wanted.insert({"kept-conflict", j, i});
                }
            }
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            for (std::size_t first = 0; first < i; ++first) {
                const Line &x = lines[first], &y = lines[i];
                // The first earlier entry with this reading and category decides, even from
                // another day; the break below ends the search there.
                if (x.reading != y.reading || x.category != y.category) continue;
                const bool same = x.day == y.day && x.price == y.price && x.volume == y.volume;
                const int line = static_cast<int>(i) + 2;
                // An entry that belongs to a kept conflict is not told as a second reading as
                // well, but an exact duplicate is told in any case.
                if (same || paired.count(line) == 0) {
                    wanted.insert({same ? "duplicate" : "same-reading", line, static_cast<int>(first) + 2});
                }
                break;
            }
        }
        const auto report = computed(file, "2030/01/01");
        ASSERT_NE(report, nullptr);
        // The other entry is known only from the finding's wording, as the first "line N" in it.
        const std::regex named("line ([0-9]+)");
        for (const Finding& f : checkLogbook(*report, report->today)) {
            // The random lines may set off other rules, which the plain search does not look for.
            if (f.rule != "duplicate" && f.rule != "same-reading" && f.rule != "kept-conflict") continue;
            std::smatch other;
            // The match keeps positions in this string, so it has to be a variable that lives
            // until other[1] is read.
            const std::string text = f.what + " " + f.fix;
            ASSERT_TRUE(std::regex_search(text, other, named)) << text;
            got.insert({f.rule, f.line, std::stoi(other[1])});
        }
        EXPECT_EQ(got, wanted) << "seed " << seed;
        // Two empty sets would be equal as well, so the logbook has to have something to find.
        ASSERT_FALSE(wanted.empty());
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace odovo::report
