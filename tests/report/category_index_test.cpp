#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "report/category_index.h"

namespace odovo::report {
namespace {

// The number each category gets, entry by entry.
std::vector<std::size_t> numbersOf(const std::vector<std::u16string>& categories) {
    std::deque<LogEntry> entries;  // the index keeps the first entry of each category
    CategoryIndex index;
    std::vector<std::size_t> numbers;
    for (const std::u16string& category : categories) {
        entries.emplace_back().category.assign(category);
        numbers.push_back(index.of(entries.back()));
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(index.first(numbers[i]).category.view(), categories[i]) << "entry " << i;
    }
    return numbers;
}

TEST(CategoryIndex, NumbersEachCategoryInTheOrderItFirstAppears) {
    EXPECT_EQ(numbersOf({u"gas", u"gas", u"oil", u"gas", u"wash", u"oil"}),
              (std::vector<std::size_t>{0, 0, 1, 0, 2, 1}));
    // A text that begins another, and no text at all, are categories of their own.
    EXPECT_EQ(numbersOf({u"gas", u"gasoline", u"", u"gas", u"", u"gasoline"}),
              (std::vector<std::size_t>{0, 1, 2, 0, 2, 1}));
}

TEST(CategoryIndex, FindsManyCategoriesAgain) {
    std::vector<std::u16string> categories;
    std::vector<std::size_t> expected;
    constexpr std::size_t kMany = 40;
    for (std::size_t i = 0; i < kMany; ++i) {
        categories.push_back(u"cost " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
        expected.push_back(i);
    }
    for (std::size_t i = kMany; i-- > 0;) {
        categories.push_back(categories[i]);
        expected.push_back(i);
    }
    EXPECT_EQ(numbersOf(categories), expected);
}

}  // namespace
}  // namespace odovo::report
