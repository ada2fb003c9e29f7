/*
 * Merges two changed copies of a logbook against their common base, writes the result and puts the
 * conflicts into words. Each loaded list is laid out as an array, so that the indices
 * mergeThreeWay answers with lead straight back to an entry and its line in the file. The arrays
 * point into the loaded inputs, which therefore have to live until the report is finished.
 * Conflicts do not stop the writing: they are described afterwards from the same arrays.
 */
#include "merge/merge_with_base.h"

#include <utility>
#include <vector>

#include "host_logbook/entry_texts.h"
#include "host_logbook/host_logbook.h"
#include "merge/three_way.h"
#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

namespace odovo::merge {

namespace {

// One copy's entries in file order, and their lines in the file.
struct CopyLines {
    // Borrowed from the MergeInput, like fileLines: neither may be used once that input is gone.
    std::vector<const LogEntry*> entries;
    const std::vector<std::int32_t>* fileLines = nullptr;
};

CopyLines linesOf(const MergeInput& input) {
    CopyLines copy;
    copy.fileLines = &input.entryLines;
    copy.entries.reserve(static_cast<std::size_t>(input.state->logbook.count));
    // Walks in list order, the order entryLines has too, so one index serves both.
    for (const LogEntry* e = input.state->logbook.head; e != nullptr; e = e->next) copy.entries.push_back(e);
    return copy;
}

// The lines the merge compares, their texts held by texts, in one walk of the copy.
MergeLines mergeLinesOf(const CopyLines& copy, host_logbook::EntryTexts& texts) {
    MergeLines lines;
    lines.reserve(copy.entries.size());
    for (const LogEntry* e : copy.entries) {
        texts.append(*e);
        // One number that is equal only for equal dates: 7 March 2024 gives 20240000 + 300 + 7 =
        // 20240307. It is for comparing, not for counting days.
        const std::int32_t day = e->date.wYear * 10000 + e->date.wMonth * 100 + e->date.wDay;
        // The line holds a view of the text just appended, so texts must outlive the lines
        // returned.
        lines.push_back({texts[texts.size() - 1], unsignedOdometer(*e), day});
    }
    return lines;
}

// The three copies matched by their lines, which are dropped before the merged copy is made:
// a copy's texts cost a quarter of its entries.
ThreeWayResult mergedByLines(const CopyLines& base, const CopyLines& ours, const CopyLines& theirs) {
    host_logbook::EntryTexts baseTexts(base.entries.size()), oursTexts(ours.entries.size()),
        theirsTexts(theirs.entries.size());
    // The three calls may be evaluated in any order, which is harmless as each fills its own
    // texts. The result holds indices only, so nothing in it refers to the texts once they are
    // dropped.
    return mergeThreeWay(mergeLinesOf(base, baseTexts), mergeLinesOf(ours, oursTexts),
                         mergeLinesOf(theirs, theirsTexts));
}

std::string shownLine(const std::string& text) { return ce::toUtf8(ce::fromCodePage(text)); }

std::string describe(const ThreeWayConflict& c, const CopyLines& base, const CopyLines& ours, const CopyLines& theirs,
                     const std::string& where, const std::string& oursName, const std::string& theirsName) {
    std::string what;
    // Has to be tested first: an addition conflict has lines on both sides and would otherwise be
    // reported as two changes to one entry.
    if (c.base.empty()) {
        what = "both copies added an entry at this reading and date";
    } else if (c.ours.empty()) {
        what = oursName + " deleted what " + theirsName + " changed";
    } else if (c.theirs.empty()) {
        what = theirsName + " deleted what " + oursName + " changed";
    } else {
        what = "both copies changed the same entry differently";
    }
    std::string out = "conflict" + (where.empty() ? "" : " in " + where) + ": " + what + "\n";
    auto lines = [&](const std::string& name, const std::vector<std::size_t>& indices, const CopyLines& copy) {
        if (indices.empty()) out += "  " + name + ": (deleted)\n";
        for (std::size_t i : indices) {
            // An entry without a recorded line number is shown without one, instead of reading
            // past the end of fileLines.
            const std::string at = i < copy.fileLines->size() ? " line " + std::to_string((*copy.fileLines)[i]) : "";
            out += "  " + name + at + ": " + shownLine(host_logbook::entryLineOf(*copy.entries[i])) + "\n";
        }
    };
    // Skipped for additions, which would otherwise show the base as "(deleted)" though it had no
    // such entry.
    if (!c.base.empty()) lines("base", c.base, base);
    lines(oursName, c.ours, ours);
    lines(theirsName, c.theirs, theirs);
    return out;
}

}  // namespace

BaseMergeOutcome runBaseMerge(const std::filesystem::path& base, const std::filesystem::path& logbook,
                              const std::filesystem::path& other, const std::filesystem::path& output,
                              const std::string& label) {
    requireFreeOutput(output, {base, logbook, other});
    // No other writer changes the output from before the copies are read until it is written.
    WriterLock lock = host_logbook::lockHostLogbook(output, u"odovo-merge");
    const MergeInput baseInput = loadMergeInput(base);
    const MergeInput oursInput = loadMergeInput(logbook);
    const MergeInput theirsInput = loadMergeInput(other);
    // An empty base, without even a header, is the ancestor git gives two copies that
    // were added apart: it holds no entries, and no units to compare.
    if (baseInput.state->header.headerLine.empty() && baseInput.state->logbook.count == 0) {
        requireOneHeader({&oursInput, &theirsInput});
    } else {
        requireOneHeader({&baseInput, &oursInput, &theirsInput});
    }
    const CopyLines baseLines = linesOf(baseInput);
    const CopyLines ours = linesOf(oursInput);
    const CopyLines theirs = linesOf(theirsInput);
    const ThreeWayResult result = mergedByLines(baseLines, ours, theirs);

    LogbookState merged;
    // Ours can stand for every copy because the units were found equal above; where the header
    // lines are worded differently, the wording of ours is kept.
    merged.header = oursInput.state->header;
    for (const Pick& pick : result.merged) {
        // A pick's index counts within its own side, so the side has to choose the array before
        // the index means anything.
        const CopyLines& from = pick.side == Side::Base ? baseLines : pick.side == Side::Ours ? ours : theirs;
        appendCopyOfEntry(merged.logbook, *from.entries[pick.index]);
    }
    // Handed over instead of taken anew, so the output stays locked between reading the inputs and
    // saving.
    merged.writerLock = std::move(lock);
    host_logbook::saveHostLogbook(output, merged);

    BaseMergeOutcome outcome;
    outcome.conflictCount = result.conflicts.size();
    const bool labelled = !label.empty();
    for (const ThreeWayConflict& c : result.conflicts) {
        // Without a label the place is passed as empty, which leaves out the " in ..." part, and
        // the file paths name the sides.
        outcome.conflicts += labelled ? describe(c, baseLines, ours, theirs, label, "ours", "theirs")
                                      : describe(c, baseLines, ours, theirs, "", logbook.string(), other.string());
    }
    outcome.summary = "Wrote " + std::to_string(merged.logbook.count) + " entries to " +
                      (labelled ? label : output.string()) + "\n" +
                      "Conflicts: " + std::to_string(result.conflicts.size()) +
                      (result.conflicts.empty() ? "\n" : ", each kept in both versions\n");
    // Conflicts are not thrown: the output is already written by now, so a caller learns of them
    // only from conflictCount and the texts.
    return outcome;
}

}  // namespace odovo::merge
