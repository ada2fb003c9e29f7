// The three-way merge on any three copies, held to its model read plainly: the same entries
// in the same order and the same conflicts. The input is a case file (three_way_model.h):
// the lines of the base, ours and theirs under their headings.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "merge/three_way.h"
#include "three_way_model.h"

namespace {

using namespace odovo::merge;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "three-way merge: %s\n", what);
        std::abort();
    }
}

// The plain model takes cubic time in the lines; beyond this many it is not asked.
constexpr std::size_t kModelLines = 48;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const model::CaseFile file =
        model::parseCaseFile(std::string_view(reinterpret_cast<const char*>(data), size));
    const MergeLines base = model::mergeLinesOf(file.base), ours = model::mergeLinesOf(file.ours),
                     theirs = model::mergeLinesOf(file.theirs);
    const ThreeWayResult result = mergeThreeWay(base, ours, theirs);
    for (const Pick& p : result.merged) {
        const MergeLines& from = p.side == Side::Base ? base : p.side == Side::Ours ? ours : theirs;
        check(p.index < from.size(), "a merged entry outside its copy");
    }
    if (base.size() <= kModelLines && ours.size() <= kModelLines && theirs.size() <= kModelLines) {
        check(model::normalised(result) == model::referenceMerge(base, ours, theirs), "another result than the model's");
    }
    return 0;
}
