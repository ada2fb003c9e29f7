/*
 * Numbers categories through a cache of the last entry asked about, then a walk over the first
 * sixteen categories, then a hash map that holds just the ones after those.
 */
#include "report/category_index.h"

namespace odovo::report {

namespace {

// Few logbooks hold more categories than this: gas, oil, wash, tyres, parking and so on.
constexpr std::size_t kWalkedCategories = 16;

}  // namespace

std::size_t CategoryIndex::of(const LogEntry& entry) {
    if (previous_ == nullptr || !sameCategoryText(entry.category.c_str(), previous_->category.c_str())) {
        previousNumber_ = add(entry);
        previous_ = &entry;
    }
    return previousNumber_;
}

std::size_t CategoryIndex::add(const LogEntry& entry) {
    const std::size_t walked = std::min(firsts_.size(), kWalkedCategories);
    for (std::size_t i = 0; i < walked; ++i) {
        if (sameCategoryText(entry.category.c_str(), firsts_[i]->category.c_str())) return i;
    }
    if (firsts_.size() > kWalkedCategories) {
        const auto found = many_.find(entry.category.view());
        if (found != many_.end()) return found->second;
    }
    // The seventeenth category, numbered 16, is the first to enter the map, so the lookup above is
    // skipped until more than 16 exist.
    if (firsts_.size() >= kWalkedCategories) many_.emplace(entry.category.view(), firsts_.size());
    firsts_.push_back(&entry);
    return firsts_.size() - 1;
}

}  // namespace odovo::report
