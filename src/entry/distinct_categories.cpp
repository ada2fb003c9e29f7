#include "entry/distinct_categories.h"

#include <deque>
#include <string_view>
#include <unordered_set>

#include "platform/text/case_fold.h"

namespace odovo {
namespace {

// The folded text of a category, the key under which it is known.
CategoryText folded(std::u16string_view text) {
    CategoryText key;
    char16_t* out = key.data();
    for (std::size_t i = 0; i < text.size() && i + 1 < CategoryText::capacity; ++i) out[i] = ce::text::foldCase(text[i]);
    return key;
}

}  // namespace

std::vector<const char16_t*> distinctCategories(const LogbookState& book) {
    std::vector<const char16_t*> list{book.header.trackedCategory.c_str()};
    // One look-up per entry, so that the list costs the same per entry however many
    // categories there are; the keys live in a deque, which never moves them.
    std::deque<CategoryText> keys{folded(book.header.trackedCategory.view())};
    std::unordered_set<std::u16string_view> seen{keys.back().view()};
    const LogEntry* previous = nullptr;
    for (const LogEntry* entry = book.logbook.head; entry; entry = entry->next) {
        if (entry->category.empty()) continue;
        // Runs of one category are the rule: the entry before answers most of them.
        if (previous != nullptr && entry->category.view() == previous->category.view()) continue;
        previous = entry;
        const CategoryText key = folded(entry->category.view());
        if (seen.contains(key.view())) continue;
        keys.push_back(key);
        seen.insert(keys.back().view());
        list.push_back(entry->category.c_str());
    }
    return list;
}

}  // namespace odovo
