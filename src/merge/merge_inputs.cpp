/*
 * Loads the copies of a logbook that a merge starts from, checks that they and the output fit
 * together, and copies entries from one list into another. Both checks only look and throw, so
 * they can run in any order before something is written. A MergeInput owns its loaded state, so an
 * entry that must outlive it has to be copied.
 */
#include "merge/merge_inputs.h"

#include <new>
#include <system_error>

#include "host_logbook/host_logbook.h"
#include "host_logbook/logbook_shape.h"
#include "host_logbook/shown_text.h"
#include "logbook/entry_line_numbers.h"
#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

namespace odovo::merge {

namespace {

bool sameHeader(const LogbookHeader& a, const LogbookHeader& b) {
    // Only the four parsed values count, not headerLine itself: two header lines worded
    // differently still match when these come out equal.
    return a.distanceUnit == b.distanceUnit.view() && a.currency == b.currency.view() &&
           a.volumeUnit == b.volumeUnit.view() && a.trackedCategory == b.trackedCategory.view();
}

std::string shown(const LogbookHeader& header) {
    std::string line = ce::toUtf8(ce::fromCodePage(header.headerLine.view()));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line.empty() ? "(no header line)" : line;
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // Compares what the paths lead to, so a relative path or a link to an input counts as that
    // input. A failure to look is answered with false, not an exception.
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

MergeInput loadMergeInput(const std::filesystem::path& file) {
    MergeInput input{file, std::make_unique<LogbookState>(), {}};
    EntryLineNumbers lines;
    host_logbook::LogbookShape shape(&lines);
    host_logbook::loadHostLogbook(file, *input.state, {}, &shape);
    // Asked only after the load, because shape is handed to the load and learns about the file
    // there; lines is filled the same way and emptied last.
    shape.refuseUnlessLogbook(file);
    input.entryLines = lines.take();
    return input;
}

void requireOneHeader(const std::vector<const MergeInput*>& inputs) {
    // A file without a header line is no logbook: merged with one, its entries would be lost.
    for (const MergeInput* input : inputs) host_logbook::requireHeaderLine(input->file, *input->state);
    bool same = true;
    for (const MergeInput* input : inputs) {
        // The first input is compared with itself too, which changes nothing, and with no inputs
        // front() is not reached.
        same = same && sameHeader(inputs.front()->state->header, input->state->header);
    }
    if (same) return;
    std::string text = "the headers differ:";
    for (const MergeInput* input : inputs) text += "\n  " + input->file.string() + ": " + shown(input->state->header);
    throw host_logbook::Refusal(text);
}

void requireFreeOutput(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs) {
    if (!host_logbook::somethingAt(output)) return;
    for (const std::filesystem::path& input : inputs) {
        if (sameFile(output, input)) return;
    }
    throw host_logbook::Refusal(host_logbook::shownName(output) + " exists and is none of the inputs; name a new file");
}

std::unique_ptr<LogEntry> copyOfEntry(const LogEntry& entry) {
    auto copy = std::make_unique<LogEntry>();
    copy->data() = entry.data();
    // The line's own bytes go with it, before the list that takes the copy counts them.
    copy->keptLine = entry.keptLine;
    return copy;
}

void appendCopyOfEntry(Logbook& list, const LogEntry& entry) {
    LogEntry* copy = list.allocateEntry();
    if (copy == nullptr) throw std::bad_alloc();
    copy->data() = entry.data();
    // Set before appendAllocated, for the same reason as in copyOfEntry.
    copy->keptLine = entry.keptLine;
    list.appendAllocated(copy);
}

}  // namespace odovo::merge
