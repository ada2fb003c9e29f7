/*
 * Collects findings up to a limit, in a plain list that becomes a heap once full. From then on a
 * newcomer must beat the top, the least serious, to replace it. Sorting waits until take().
 */
#include "report/finding_list.h"

#include <algorithm>

namespace odovo::report {

bool FindingList::before(const Kept& a, const Kept& b) {
    if (a.finding.severity != b.finding.severity) return a.finding.severity < b.finding.severity;
    if (a.finding.line != b.finding.line) return a.finding.line < b.finding.line;
    return a.order < b.order;
}

void FindingList::push_back(Finding finding) {
    if (drop_ && drop_(finding)) return;
    // The count so far is unique to each finding, so before() never ties.
    Kept next{std::move(finding), count_++};
    if (kept_.size() < most_) {
        kept_.push_back(std::move(next));
        if (kept_.size() == most_) std::make_heap(kept_.begin(), kept_.end(), before);
        return;
    }
    // A limit of 0 leaves no front to compare with.
    if (most_ == 0 || !before(next, kept_.front())) return;
    std::pop_heap(kept_.begin(), kept_.end(), before);
    // pop_heap has moved the least serious to the back.
    kept_.back() = std::move(next);
    std::push_heap(kept_.begin(), kept_.end(), before);
}

bool FindingList::keeps(std::int32_t line, Severity severity) const {
    if (kept_.size() < most_) return true;
    if (most_ == 0) return false;
    const Finding& least = kept_.front().finding;
    return severity != least.severity ? severity < least.severity : line < least.line;
}

void FindingList::countOnly(std::int32_t line, Severity severity, const char* rule) {
    if (drop_ && drop_(Finding{line, severity, rule, {}, {}})) return;
    ++count_;
}

std::vector<Finding> FindingList::take() {
    std::sort(kept_.begin(), kept_.end(), before);
    std::vector<Finding> findings;
    findings.reserve(kept_.size());
    for (Kept& k : kept_) findings.push_back(std::move(k.finding));
    kept_.clear();
    return findings;
}

}  // namespace odovo::report
