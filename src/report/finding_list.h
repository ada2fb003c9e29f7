// The findings of the check as the rules add them, most serious first: a logbook of broken
// lines has a finding on nearly every one, so beyond the ones the output lists only their
// number is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "report/logbook_check.h"

namespace odovo::report {

class FindingList {
public:
    // Keeps the `most` most serious findings; all of them by default.
    explicit FindingList(std::size_t most = std::numeric_limits<std::size_t>::max()) : most_(most) {}

    // What the rules add while `drop` says so is not found at all. It looks at a finding's
    // line and rule alone.
    void dropWhile(std::function<bool(const Finding&)> drop) { drop_ = std::move(drop); }
    void push_back(Finding finding);
    // The finding whose sentences make() returns ({what, fix}), which it calls only for a
    // finding that is kept: past the most serious few a finding is only counted, and a
    // logbook of broken lines would write a million sentences to count them.
    template <typename Make>
    void add(std::int32_t line, Severity severity, const char* rule, const Make& make) {
        if (!keeps(line, severity)) {
            countOnly(line, severity, rule);
            return;
        }
        auto [what, fix] = make();
        push_back({line, severity, rule, std::move(what), std::move(fix)});
    }

    // Every finding added and not dropped, kept or not.
    std::size_t count() const { return count_; }
    // The kept ones, most serious first, then in the order of the file, then in the order
    // they were added.
    std::vector<Finding> take();

private:
    struct Kept {
        Finding finding;
        std::size_t order = 0;
    };
    static bool before(const Kept& a, const Kept& b);
    // Whether a finding added now would be kept: one added later comes after any of its
    // severity and line.
    bool keeps(std::int32_t line, Severity severity) const;
    void countOnly(std::int32_t line, Severity severity, const char* rule);

    std::size_t most_;
    std::size_t count_ = 0;
    std::vector<Kept> kept_;  // a heap, the least serious on top, once full
    std::function<bool(const Finding&)> drop_;
};

}  // namespace odovo::report
