/*
 * Loads and saves a logbook at an ordinary host path through the device's reader and writer. Both
 * directions first call bind, which splits the path into an object store root and a device file
 * name, then run the logbook code with prompts that record messages instead of showing them. The
 * first recorded access error goes into the returned reason, and an empty optional means success.
 * The store root is not part of state, so it is set anew for each call.
 */
#include "companion/host_logbook.h"

#include <system_error>

#include "logbook/entry_line.h"
#include "logbook/logbook_prompts.h"
#include "logbook/logbook_reader.h"
#include "logbook/logbook_writer.h"
#include "platform/files/files.h"
#include "platform/text/utf8.h"

namespace odovo::companion {

namespace {

// Copies each message, as a view does not own its text, and keeps them in order to be read after
// the load or save.
class CollectingPrompts : public LogbookPrompts {
public:
    void showDatabaseError(std::u16string_view text) override { databaseErrors.emplace_back(text); }
    bool runSetupDialog(LogbookHeader&) override {
        setupRequested = true;
        return false;  // these tools never create a logbook by the first-run path
    }
    void showAccessError(std::u16string_view text) override { accessErrors.emplace_back(text); }

    std::vector<std::u16string> databaseErrors;
    std::vector<std::u16string> accessErrors;
    bool setupRequested = false;
};

// The object store's root at the file's folder, the state's path at its name.
std::optional<std::string> bind(const std::filesystem::path& file, LogbookState& state) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    const std::string hostName = absolute.filename().string();
    const std::u16string name = ce::fromUtf8(hostName);
    // On the device a backslash separates folders, so it cannot stand in a name. Converting to
    // UTF-16 and back must give the same bytes, or the device path would name another file.
    if (error || hostName.empty() || name.find(u'\\') != std::u16string::npos || ce::toUtf8(name) != hostName) {
        return "cannot name the logbook on the device: " + file.string();
    }
    if (!state.logbookPath.assign(u"\\" + name)) return "logbook file name too long: " + file.string();
    state.caption.assign(ce::fromUtf8(absolute.stem().string()));
    // Set last, so a refused name leaves the previous root in place.
    ce::SetObjectStoreRoot(absolute.parent_path());
    return std::nullopt;
}

}  // namespace

bool somethingAt(const std::filesystem::path& file) {
    std::error_code error;
    // symlink_status looks at the link itself; status would follow it and report a dangling one as
    // missing.
    return std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found &&
           !error;
}

std::optional<std::string> loadHostLogbook(const std::filesystem::path& file, LogbookState& state,
                                           std::vector<std::u16string>* databaseErrors) {
    std::error_code error;
    // Follows links, so a link to a regular file is accepted and a dangling one counts as missing.
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return "no such logbook: " + file.string();
    if (!std::filesystem::is_regular_file(status)) return "not a logbook file: " + file.string();
    if (auto problem = bind(file, state)) return problem;
    CollectingPrompts prompts;
    LoadLogbook(state, prompts);
    if (prompts.setupRequested) return "no such logbook: " + file.string();
    if (!prompts.accessErrors.empty()) {
        return "cannot read the logbook: " + file.string() + ": " + ce::toUtf8(prompts.accessErrors.front());
    }
    // Reached only on success: a failed load leaves the caller's vector as it was.
    if (databaseErrors != nullptr) *databaseErrors = std::move(prompts.databaseErrors);
    return std::nullopt;
}

std::optional<std::string> saveHostLogbook(const std::filesystem::path& file, LogbookState& state) {
    if (auto problem = bind(file, state)) return problem;
    CollectingPrompts prompts;
    if (!SaveLogbook(state, prompts)) {
        std::string reason = prompts.accessErrors.empty() ? "" : ": " + ce::toUtf8(prompts.accessErrors.front());
        return "cannot save " + file.string() + reason;
    }
    return std::nullopt;
}

std::string entryLineOf(const LogEntry& entry) {
    // Loaded once, at the first call, and reused for later entries.
    static const EntryLineFormat format = loadEntryLineFormat();
    char bytes[kEntryLineCapacity];
    // A kept line is what the file holds and what a save writes again, not its reading.
    std::string line = entry.keptLine ? *entry.keptLine : std::string(bytes, formatEntryLine(format, entry, bytes));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace odovo::companion
