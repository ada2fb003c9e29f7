// The categories the entry bar offers: the tracked one first, each other one once in the
// order of its first entry, letters compared blind to case.
#include "entry/distinct_categories.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace odovo {
namespace {

struct CategoriesCase {
    const char* name;
    std::u16string_view tracked;
    std::vector<std::u16string_view> entries;
    std::vector<std::u16string> listed;
};
void PrintTo(const CategoriesCase& c, std::ostream* os) { *os << c.name; }

class DistinctCategoriesTest : public ::testing::TestWithParam<CategoriesCase> {};

TEST_P(DistinctCategoriesTest, ListsEachCategoryOnceInTheOrderFirstSeen) {
    const CategoriesCase& c = GetParam();
    LogbookState book;
    book.header.trackedCategory.assign(c.tracked);
    for (std::u16string_view category : c.entries) {
        auto entry = std::make_unique<LogEntry>();
        entry->category.assign(category);
        book.logbook.append(std::move(entry));
    }
    std::vector<std::u16string> listed;
    for (const char16_t* text : distinctCategories(book)) listed.emplace_back(text);
    EXPECT_EQ(listed, c.listed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DistinctCategoriesTest,
    ::testing::Values(
        CategoriesCase{"no_entries", u"diesel", {}, {u"diesel"}},
        CategoriesCase{"tracked_once", u"gas", {u"gas", u"GAS", u"Gas"}, {u"gas"}},
        CategoriesCase{"first_spelling_stays",
                       u"gas",
                       {u"Oil", u"wash", u"oil", u"", u"OIL", u"Wash", u"tyres"},
                       {u"gas", u"Oil", u"wash", u"tyres"}},
        // A category that comes back after others is still listed once.
        CategoriesCase{"returning", u"gas", {u"oil", u"gas", u"wash", u"gas", u"oil"}, {u"gas", u"oil", u"wash"}},
        // Folding covers the letters beyond ASCII that the box folds.
        CategoriesCase{"latin1_and_greek",
                       u"gas",
                       {u"\u00c9tape", u"\u00e9tape", u"\u0394", u"\u03b4"},
                       {u"gas", u"\u00c9tape", u"\u0394"}},
        CategoriesCase{"empty_tracked", u"", {u"", u"oil"}, {u"", u"oil"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odovo
