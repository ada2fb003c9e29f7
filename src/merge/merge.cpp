#include "merge/merge.h"

#include <map>
#include <memory>
#include <vector>

#include "host_logbook/host_logbook.h"
#include "logbook/logbook_state.h"
#include "platform/text/codepage.h"
#include "platform/text/utf8.h"

namespace odovo::merge {

namespace {

std::unique_ptr<LogbookState> load(const std::filesystem::path& file) {
    auto state = std::make_unique<LogbookState>();
    host_logbook::loadHostLogbook(file, *state);
    return state;
}

bool sameHeader(const LogbookHeader& a, const LogbookHeader& b) {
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
    return std::filesystem::equivalent(a, b, error) && !error;
}

std::string listed(const std::string& title, const std::vector<std::string>& lines) {
    std::string out = title + ": " + std::to_string(lines.size()) + "\n";
    for (const std::string& line : lines) out += "  " + ce::toUtf8(ce::fromCodePage(line)) + "\n";
    return out;
}

}  // namespace

std::string runMerge(const std::filesystem::path& logbook, const std::filesystem::path& other,
                     const std::filesystem::path& output) {
    if (host_logbook::somethingAt(output) && !sameFile(output, logbook) && !sameFile(output, other)) {
        throw host_logbook::Refusal(output.string() + " exists and is neither copy; name a new file");
    }
    std::unique_ptr<LogbookState> merged = load(logbook);
    const std::unique_ptr<LogbookState> second = load(other);
    if (!sameHeader(merged->header, second->header)) {
        throw host_logbook::Refusal("the headers differ:\n  " + logbook.string() + ": " + shown(merged->header) + "\n  " +
                           other.string() + ": " + shown(second->header));
    }
    // Each entry of the other copy is matched by one identical entry of the first, at most.
    std::map<std::string, int> unmatched;
    for (const LogEntry* e = merged->logbook.head; e != nullptr; e = e->next) ++unmatched[host_logbook::entryLineOf(*e)];
    std::vector<std::string> fromOther;
    int inBoth = 0;
    for (const LogEntry* e = second->logbook.head; e != nullptr; e = e->next) {
        const std::string line = host_logbook::entryLineOf(*e);
        if (auto found = unmatched.find(line); found != unmatched.end() && found->second > 0) {
            --found->second;
            ++inBoth;
            continue;
        }
        auto copy = std::make_unique<LogEntry>();
        copy->date = e->date;
        copy->odometer = e->odometer;
        copy->price = e->price;
        copy->volume = e->volume;
        copy->category = e->category;
        copy->keptLine = e->keptLine;  // a line the writer cannot make again keeps its bytes
        merged->logbook.insertByOdometer(std::move(copy));
        fromOther.push_back(line);
    }
    std::vector<std::string> fromFirst;
    for (const LogEntry* e = merged->logbook.head; e != nullptr; e = e->next) {
        const std::string line = host_logbook::entryLineOf(*e);
        if (auto found = unmatched.find(line); found != unmatched.end() && found->second > 0) {
            --found->second;
            fromFirst.push_back(line);
        }
    }
    host_logbook::saveHostLogbook(output, *merged);
    return "Wrote " + std::to_string(merged->logbook.count) + " entries to " + output.string() + "\n" +
           "In both copies: " + std::to_string(inBoth) + "\n" + listed("Only in " + logbook.string(), fromFirst) +
           listed("Only in " + other.string(), fromOther);
}

}  // namespace odovo::merge
