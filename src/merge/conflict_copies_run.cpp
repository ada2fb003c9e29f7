/*
 * Goes through the conflict copies of a folder one after another, and builds the report and the
 * list of problems on the way. resolveConflictCopies gives the sorted copies to one Run, whose
 * take looks for a common state, has the copy judged, and merges it when apply is set. A merge
 * writes into the logbook itself, so the next copy of that logbook is judged against the result. A
 * Refusal over one copy is recorded and the others still get their turn.
 */
#include "merge/conflict_copies_run.h"

#include <chrono>
#include <ctime>
#include <map>
#include <optional>
#include <system_error>

#include "host_logbook/host_logbook.h"
#include "host_logbook/shown_text.h"
#include "merge/before_merge_copy.h"
#include "merge/conflict_copies.h"
#include "merge/copy_verdict.h"
#include "merge/kept_versions.h"
#include "merge/merge.h"
#include "merge/merge_with_base.h"

namespace odovo::merge {

namespace {

constexpr char kUnion[] = "    no common state kept: the union, which cannot see deletions and corrections\n";

// Cuts the stamp by its length: 20240301101500 is shown as "2024-03-01 10:15:00", 20240301 as
// "2024-03-01". An empty stamp falls through to the file's modification time, marked "modified" to
// tell the two apart.
std::string shownStamp(const ConflictCopy& copy) {
    const std::string& s = copy.stamp;
    if (s.size() >= 8) {
        std::string date = s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2);
        if (s.size() >= 14) date += " " + s.substr(8, 2) + ":" + s.substr(10, 2) + ":" + s.substr(12, 2);
        return date;
    }
    // The name does not say when: the file's own time does.
    std::error_code error;
    const auto written = std::filesystem::last_write_time(copy.file, error);
    if (error) return "date unknown";
    // The file clock may count from another epoch than the system clock, so the time is converted
    // before to_time_t.
    const auto seconds = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    char text[32];
    std::tm local{};
    localtime_r(&seconds, &local);
    std::strftime(text, sizeof text, "modified %Y-%m-%d %H:%M:%S", &local);
    return text;
}

// A final newline gets no indent after it, so the next report line starts at its own margin:
// "a\nb" becomes two lines of four blanks each.
std::string indented(const std::string& text) {
    std::string out = "    ";
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '\n' && i + 1 < text.size()) out += "    ";
    }
    return out;
}

// Holds what one pass over the folder gathers: the outcome so far and which logbooks already have
// their copy from before the merge. Use one Run for the whole folder, or a logbook would be kept
// again halfway through its merges.
class Run {
public:
    explicit Run(bool apply) : apply_(apply) {}

    void take(const ConflictCopy& copy) {
        // The line is left open after the colon; whichever way the copy goes adds the verdict and
        // the newline.
        outcome_.report += "  " + copy.file.filename().string() + " (" + shownStamp(copy) + "): ";
        if (!copy.leftAlone.empty()) return leaveAlone(copy, copy.leftAlone);
        try {
            const std::optional<std::filesystem::path> base = lastCommonState(copy);
            // Judged against the logbook as it stands now, after the copies merged before it.
            const CopyVerdict verdict = judgeCopy(copy, base);
            if (verdict.kind == CopyVerdict::Kind::Refused) return refuse(copy, verdict.reason);
            outcome_.report += verdict.differences + "\n";
            if (verdict.kind == CopyVerdict::Kind::AlreadyMerged) {
                outcome_.report += "    already merged: the logbook holds all the copy has to give\n";
                ++outcome_.alreadyMerged;
                return;
            }
            outcome_.report += base ? "    last common state: " + base->string() + "\n" : kUnion;
            // A dry run stops here, so its later copies are judged against an unchanged logbook.
            if (apply_) merge(copy, base);
        } catch (const host_logbook::Refusal& refusal) {
            leaveAlone(copy, refusal.what());
        }
    }

    ConflictCopiesOutcome finish() && { return std::move(outcome_); }
    ConflictCopiesOutcome& outcome() { return outcome_; }

private:
    void leaveAlone(const ConflictCopy& copy, const std::string& why) {
        outcome_.report += "left alone\n";
        outcome_.problems += copy.file.string() + " left alone: " + why + "\n";
        ++outcome_.copiesLeft;
    }

    // Said alike in a dry run and with apply, which then writes nothing for it.
    void refuse(const ConflictCopy& copy, const std::string& why) {
        // This text continues a line already begun, so the first indent is cut off again; further
        // lines of the reason keep theirs.
        outcome_.report += "refused, " + indented(why).substr(4) + "\n";
        outcome_.problems += copy.file.string() + " refused: " + why + "\n";
        ++outcome_.copiesLeft;
    }

    void merge(const ConflictCopy& copy, const std::optional<std::filesystem::path>& base) {
        // Kept once for a logbook in a run, before its first merge: three copies of Odovo.txt
        // leave one kept file, holding the state before all three.
        if (!kept_.count(copy.logbook)) {
            // The right side of the assignment is evaluated first, so when keeping fails no empty
            // path stays in kept_, and the next copy of this logbook tries again before anything
            // is merged.
            kept_[copy.logbook] = keepBeforeMergeCopy(copy.logbook);
            outcome_.report += "    kept the logbook as it was in " + kept_[copy.logbook].string() + "\n";
        }
        if (base) {
            // The logbook is both first input and output, so the merge replaces it in place.
            const BaseMergeOutcome merged = runBaseMerge(*base, copy.logbook, copy.file, copy.logbook);
            outcome_.report += indented(merged.summary);
            outcome_.problems += merged.conflicts;
            outcome_.conflicts += merged.conflictCount;
        } else {
            outcome_.report += indented(runMerge(copy.logbook, copy.file, copy.logbook));
        }
        // Reached when the merge did not throw, so merged counts finished merges, including those
        // that left conflicts.
        ++outcome_.merged;
    }

    bool apply_;
    ConflictCopiesOutcome outcome_;
    std::map<std::filesystem::path, std::filesystem::path> kept_;
};

}  // namespace

ConflictCopiesOutcome resolveConflictCopies(const std::filesystem::path& folder, bool apply) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) throw host_logbook::Refusal("not a folder: " + host_logbook::shownName(folder));
    Run run(apply);
    const std::vector<ConflictCopy> copies = findConflictCopies(folder);
    std::filesystem::path logbook;
    for (const ConflictCopy& copy : copies) {
        // Prints a heading when the logbook changes. This gives one heading for a logbook because
        // the copies arrive sorted by it.
        if (copy.logbook != logbook) {
            logbook = copy.logbook;
            run.outcome().report += logbook.filename().string() + ":\n";
        }
        run.take(copy);
    }
    ConflictCopiesOutcome outcome = std::move(run).finish();
    if (copies.empty()) {
        outcome.report = "No conflict copies in " + folder.string() + "\n";
    } else if (!apply) {
        outcome.report += "Dry run: nothing written. --apply merges each copy into its logbook.\n";
    }
    return outcome;
}

}  // namespace odovo::merge
